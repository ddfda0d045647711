/*
 * Keeps the game's five form definitions in one table and finds them by id or by layout name.
 */
#include "forms/game_forms.h"

namespace tt {

const FormTable& gameForms() {
    static const FormTable forms{&kMainForm, &kPlayForm, &kSpriteBankForm, &kSettingsForm,
                                 &kSayForm};
    return forms;
}

const FormDefinition& formDefinition(FormId id) {
    // Indexes by the enum's value, so the table's order must follow FormId's.
    return *gameForms()[static_cast<std::size_t>(id)];
}

const FormDefinition* findForm(std::string_view name) {
    for (const FormDefinition* form : gameForms())
        if (form->layout.name == name) return form;
    return nullptr;
}

}  // namespace tt
