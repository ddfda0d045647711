#include "script/room_lines.h"

#include "level/chat_column.h"
#include "script/numbers.h"
#include "script/quote.h"
#include "script/words.h"
#include "world/second_figure.h"

namespace tt {

// Only a room speaks these lines, so the game that hears one is in a room,
// live or replayed: Send sends from then on.
std::string applyThem(Game& game, std::string_view rest) {
    std::string error;
    std::string_view after;
    const std::string_view picture = firstWord(trimmed(rest), after);
    OtherPlayer& other = game.otherPlayer();
    if (picture.empty()) {
        other.inRoom = true;
        other.hero.reset();
        if (other.shown) placeSecondFigure(game);
        return {};
    }
    const std::string_view leftText = firstWord(trimmed(after), after);
    const std::string_view topText = firstWord(trimmed(after), after);
    if (topText.empty()) return "them needs PICTURE LEFT TOP [SAY], or nothing";
    if (!game.picture(picture)) return "no picture named " + quote(picture);
    const auto left = parseNumber<float>(leftText, error);
    if (!left) return error;
    const auto top = parseNumber<float>(topText, error);
    if (!top) return error;
    // The say line is the rest after one blank, as typed text is.
    other.inRoom = true;
    other.hero = TheirHero{std::string(picture), *left, *top, std::string(after)};
    placeSecondFigure(game);
    return {};
}

std::string applyChat(Game& game, std::string_view rest) {
    game.otherPlayer().inRoom = true;
    appendChatLine(game, rest);
    return {};
}

std::string applyRoomLine(Game& game, std::string_view line) {
    std::string_view rest;
    const std::string_view command = firstWord(line, rest);
    if (command == "them") return applyThem(game, rest);
    if (command == "chat") return applyChat(game, rest);
    return "not a line of the room's: " + quote(line);
}

}  // namespace tt
