/*
 * Turns frames from the room server into lines of game input, and the hero's state into frames to
 * send, keeping per-connection state between calls. receive decodes a frame and dispatches on its
 * kind. A welcome stores the room, name and token, and once a non-empty token is held, presence
 * may send. presence compares the hero's picture, place, field flag and say line with the last one
 * sent and spaces sends by kPresenceSpacingMs; welcome and lost clear the last sent one so the
 * next call sends again. Server names and texts pass through cleanText before they reach a line.
 */
#include "online/room_client.h"

#include <algorithm>

#include "level/play_layout.h"
#include "rooms/clean_text.h"
#include "rooms/hero_pictures.h"
#include "rooms/overloaded.h"
#include "script/decimal.h"

namespace tt::online {
namespace {

using namespace rooms;

// Allows twice kChatMaxChars, so a full 200-character message still fits behind a 16-character
// name and ": ": 16 + 2 + 200 is under 400.
std::string chatLine(std::string_view text) { return "chat " + cleanText(text, kChatMaxChars * 2); }

std::string cleanName(std::string_view text) { return cleanText(text, kNameMaxChars); }

std::string themLine(const Presence& presence) {
    // A bare "them" means no figure, the same line lost uses: it is sent when their field is
    // closed or the picture isn't a hero sprite.
    if (!presence.field || !isHeroPicture(presence.picture)) return "them";
    // Places are clamped before formatting, so a left of 1e9 from the server becomes the field's
    // client width.
    return "them " + presence.picture + ' ' +
           shortestDecimal(static_cast<float>(clampLeft(presence.left))) + ' ' +
           shortestDecimal(static_cast<float>(clampTop(presence.top))) + ' ' +
           cleanText(presence.say, kSayMaxChars);
}

bool samePresence(const Presence& a, const Presence& b) {
    return a.picture == b.picture && a.left == b.left && a.top == b.top && a.field == b.field &&
           a.say == b.say;
}

}  // namespace

// Doubles from 1000 ms per failed try, capped at 30000: 0 tries give 1000, 3 give 8000, and 5
// reach 32000, which is cut to 30000. The loop stops once delay reaches the cap, so a huge count
// can't overflow; a negative count gives 1000.
Millis retryDelay(int failedTries) {
    Millis delay = kFirstRetryMs;
    for (int i = 0; i < failedTries && delay < kLongestRetryMs; ++i) delay *= 2;
    return std::min(delay, kLongestRetryMs);
}

RoomClient::RoomClient(std::string name, std::string room)
    : name_(std::move(name)), room_(std::move(room)) {}

std::string RoomClient::hello() const {
    Hello greeting{kProtocolVersion, name_, std::nullopt, std::nullopt};
    if (!room_.empty()) greeting.room = room_;
    if (!token_.empty()) greeting.token = token_;
    return encode(greeting);
}

std::vector<std::string> RoomClient::receive(std::string_view frame) {
    const auto message = decodeServer(frame);
    if (!message) return {};
    return std::visit(
        Overloaded{
            [&](const Welcome& welcomed) { return welcome(welcomed); },
            [](const TheirPresence& theirs) { return std::vector<std::string>{themLine(theirs.presence)}; },
            [](const ChatLine& line) {
                return std::vector<std::string>{chatLine(cleanName(line.from) + ": " + line.text)};
            },
            [&](const Joined& joined) {
                other_ = cleanName(joined.name);
                return std::vector<std::string>{chatLine(cleanName(joined.name) + (joined.resumed ? " is back" : " joined"))};
            },
            [](const Dropped& dropped) {
                // A drop removes their figure but keeps other_, since the seat is still theirs for
                // a while.
                return std::vector<std::string>{"them", chatLine(cleanName(dropped.name) + " lost the connection")};
            },
            [&](const Left& left) {
                other_.clear();
                return std::vector<std::string>{"them", chatLine(cleanName(left.name) + " left")};
            },
            [&](const Refused& refused) {
                refusal_ = cleanText(refused.reason, kChatMaxChars);
                return std::vector<std::string>{chatLine("The room refused: " + refusal_)};
            },
            [](const Pong&) { return std::vector<std::string>{}; },
        },
        *message);
}

std::vector<std::string> RoomClient::welcome(const Welcome& welcomed) {
    // Read before token_ is overwritten: only the first welcome replays the room's history, so a
    // reconnection doesn't repeat earlier chat.
    const bool first = token_.empty();
    ++welcomes_;
    room_ = cleanText(welcomed.room, kRoomCodeLength);
    name_ = cleanName(welcomed.name);
    token_ = welcomed.token;
    // Presence starts again on a new connection: the room knows nothing yet.
    sent_.reset();
    std::vector<std::string> lines;
    if (first)
        for (const ChatLine& line : welcomed.history) lines.push_back(chatLine(cleanName(line.from) + ": " + line.text));
    lines.push_back(chatLine((first ? "You are " : "Back in the room as ") + name_ + " in room " + room_));
    other_.clear();
    // With several others listed, other_ ends as the last one's name; with none it stays empty.
    for (const Other& other : welcomed.others) {
        other_ = cleanName(other.name);
        lines.push_back(chatLine(other_ + " is here"));
    }
    return lines;
}

std::vector<std::string> RoomClient::lost(std::string_view why) {
    sent_.reset();
    return {"them", chatLine("Connection lost (" + std::string(why) + "): playing on alone")};
}

Presence RoomClient::heroOf(Game& game) {
    // While the play field isn't shown, this empty presence at 0,0 differs from a shown one, so
    // closing the field is sent once.
    if (game.state(FormId::Play) != FormState::Shown) return Presence{"", 0, 0, false, ""};
    const Image& you = game[play::You];
    const Picture* picture = you.picture();
    return Presence{picture ? picture->name : "", you.left, you.top, picture != nullptr,
                    game[play::YouSay].caption};
}

bool RoomClient::presenceWaiting(Game& game) const {
    return welcomed() && (!sent_ || !samePresence(*sent_, heroOf(game)));
}

std::optional<std::string> RoomClient::presence(Game& game, Millis now) {
    // sentAt_ starts at -kPresenceSpacingMs so a first call at now 0 passes: 0 - (-50) = 50 is not
    // below 50.
    if (!presenceWaiting(game) || now - sentAt_ < kPresenceSpacingMs) return std::nullopt;
    sent_ = heroOf(game);
    sentAt_ = now;
    return encode(*sent_);
}

std::string RoomClient::chat(std::string_view text) const { return encode(Chat{std::string(text)}); }

std::string RoomClient::leave() const { return encode(Leave{}); }

}  // namespace tt::online
