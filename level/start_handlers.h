#pragma once

#include <cstddef>

namespace tt {
class Game;
}

namespace tt::level {

// A click on the portrait of the character at that place in the roster.
void chooseCharacter(Game& game, std::size_t choice);
// GO!: the play field, modal to the start screen.
void goClick(Game& game);
// File / Exit.
void exitClick(Game& game);

}  // namespace tt::level
