#include "level/chat_column.h"

#include <algorithm>
#include <string>

#include "level/start_layout.h"

namespace tt {

void appendChatLine(Game& game, std::string_view line) {
    if (game.state(FormId::Main) == FormState::Unloaded) return;
    std::string& text = game[start::ChatDisplay].text;
    if (!text.empty()) text += "\r\n";
    text += line;
    // The oldest lines go once there are too many.
    while (std::count(text.begin(), text.end(), '\n') >= kChatColumnLines)
        text.erase(0, text.find('\n') + 1);
}

}  // namespace tt
