/*
 * Keeps the start screen's chat display and passes the entry box's text to the other player's
 * outbox.
 */
#include "level/chat_column.h"

#include <algorithm>
#include <string>
#include <utility>

#include "level/start_layout.h"

namespace tt {

void appendChatLine(Game& game, std::string_view line) {
    // Lines that arrive after the start screen is unloaded are dropped.
    if (game.state(FormId::Main) == FormState::Unloaded) return;
    std::string& text = game[start::ChatDisplay].text;
    if (!text.empty()) text += "\r\n";
    text += line;
    // The oldest lines go once there are too many.
    while (std::count(text.begin(), text.end(), '\n') >= kChatColumnLines)
        text.erase(0, text.find('\n') + 1);
}

void level::sendClick(Game& game) {
    OtherPlayer& room = game.otherPlayer();
    if (!room.inRoom) return;
    std::string& text = game[start::ChatEntry].text;
    if (text.empty()) return;
    // std::exchange moves the text into the outbox and leaves the entry box empty in one step.
    room.outbox.push_back(std::exchange(text, {}));
}

}  // namespace tt
