#pragma once

// What a room says, as lines of game input: `them PICTURE LEFT TOP [SAY]`
// while the other player's field is open, `them` alone once it is not, and
// `chat TEXT` for the chat column. The driver reads them from a script or a
// recording, and every front end in a room applies them as they arrive, so
// an online session replays offline exactly.

#include <string>
#include <string_view>

#include "shell/game.h"

namespace tt {

// `rest` is what follows the command word. Each returns its error, empty
// when the line was applied.
std::string applyThem(Game& game, std::string_view rest);
std::string applyChat(Game& game, std::string_view rest);

// A whole line of the room's: empty, or why it is no such line.
std::string applyRoomLine(Game& game, std::string_view line);

}  // namespace tt
