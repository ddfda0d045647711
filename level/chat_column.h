#pragma once

// The start screen's chat column: the room's lines in txtDisplay, the
// newest at the bottom.

#include <string_view>

#include "shell/game.h"

namespace tt {

inline constexpr int kChatColumnLines = 100;

// Adds a line at the bottom, keeping the last kChatColumnLines. Nothing
// happens once the start screen is gone (the game is ending).
void appendChatLine(Game& game, std::string_view line);

namespace level {
// Send: in a room, the entry box's text goes to the outbox and the box is
// emptied; offline it does nothing.
void sendClick(Game& game);
}  // namespace level

}  // namespace tt
