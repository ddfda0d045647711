#pragma once

// The forms of the game: each form's layout bound to the handlers of its
// timers, keys and clicks, one place above every rule folder.

#include <string_view>

#include "shell/form.h"

namespace tt {

// The table a Game runs.
const FormTable& gameForms();
// Every form of the game, by id.
const FormDefinition& formDefinition(FormId id);
// The form named so, or nullptr.
const FormDefinition* findForm(std::string_view name);

// Each form, defined in the file of its own tables.
extern const FormDefinition kMainForm;
extern const FormDefinition kPlayForm;
extern const FormDefinition kSpriteBankForm;
extern const FormDefinition kSettingsForm;
extern const FormDefinition kSayForm;

}  // namespace tt
