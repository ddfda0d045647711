#pragma once

// What a controller's press does on each window, in the game's terms: a
// key-down on the play field, a click or a scroll-bar move elsewhere. The
// window that takes the controller is the one in front of the game's modal
// shows: the settings window over the play field over the start screen.
// Every front end reads its controllers its own way and asks here what a
// press means, so the game is played with a controller alike everywhere.

#include <cstdint>

#include "dialogs/pad_control.h"
#include "shell/game.h"

namespace tt {

struct PadAction {
    enum class Kind : std::uint8_t {
        Nothing,
        Key,     // a key-down with `keyCode` on `form`
        Click,   // a click on `click`
        Scroll,  // the scroll bar `bar` moved to `value`
        Start,   // the front end's own Start (the desktop and the page pause)
    };
    Kind kind = Kind::Nothing;
    FormId form = FormId::Main;
    std::int16_t keyCode = 0;
    ClickRef click = ButtonRef{FormId::Main, 0};
    ScrollBarRef bar{FormId::Main, 0};
    int value = 0;
};

PadAction padAction(const Game& game, PadControl control);

}  // namespace tt
