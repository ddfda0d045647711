#pragma once

// What a window passes on to the game: the player's input, already
// translated into the game's terms.

#include <cstdint>
#include <string_view>

#include "shell/layout.h"

namespace tt {

// Each returns whether the game took the input.
class FormInput {
public:
    virtual ~FormInput() = default;
    virtual bool click(ClickRef target) = 0;
    virtual bool keyDown(FormId form, std::int16_t code) = 0;
    virtual bool typeText(TextBoxRef box, std::string_view text) = 0;
    virtual bool scroll(ScrollBarRef bar, int value) = 0;
    virtual bool closeBox(FormId form) = 0;
    // The player is done typing into a text box for now: it lost the focus,
    // or Enter was pressed in it.
    virtual void typingSettled() {}
};

}  // namespace tt
