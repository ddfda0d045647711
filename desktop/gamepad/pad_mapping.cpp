/*
 * Asks padAction what a control means in the game's current state and feeds that to FormInput as a
 * key, click or scroll; Start runs the onStart callback if one was given.
 */
#include "desktop/gamepad/pad_mapping.h"

#include "dialogs/pad_actions.h"

namespace tt {

void PadMapping::press(PadControl control) {
    const PadAction action = padAction(game_, control);
    switch (action.kind) {
    case PadAction::Kind::Key: input_.keyDown(action.form, action.keyCode); break;
    case PadAction::Kind::Click: input_.click(action.click); break;
    case PadAction::Kind::Scroll: input_.scroll(action.bar, action.value); break;
    case PadAction::Kind::Start:
        if (start_) start_();
        break;
    case PadAction::Kind::Nothing: break;
    }
}

}  // namespace tt
