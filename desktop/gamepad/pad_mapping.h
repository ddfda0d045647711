#pragma once

// A controller's presses put into the game as the keyboard and the mouse
// would put them, each meaning what the game's pad actions say it means.

#include <functional>

#include "shell/game.h"
#include "script/form_input.h"
#include "dialogs/pad_control.h"

namespace tt {

class PadMapping {
public:
    PadMapping(const Game& game, FormInput& input) : game_(game), input_(input) {}

    // A button pressed, or a direction's key-down, first or repeated.
    void press(PadControl control);
    // What Start does on the play field; nothing until it is given.
    void onStart(std::function<void()> start) { start_ = std::move(start); }

private:
    const Game& game_;
    FormInput& input_;
    std::function<void()> start_;
};

}  // namespace tt
