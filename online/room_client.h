#pragma once

// A client's side of a room, with no socket in it: what the room says
// becomes lines of game input (`them ...`, `chat ...`) that a front end
// applies at the current tick and records like any other input, and what
// the player does becomes the presence and chat frames the front end sends.
// The desktop, the page and the headless driver share it; each only carries
// the frames. It trusts the server no more than the server trusts it: every
// name and text is cleaned again before it reaches a line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/limits.h"
#include "rooms/messages.h"
#include "shell/game.h"

namespace tt::online {

using rooms::Millis;

// A hero's presence is sent when it changed, at most this often.
inline constexpr Millis kPresenceSpacingMs = 50;
// A lost connection is tried again after 1, 2, 4 ... seconds, then every 30.
inline constexpr Millis kFirstRetryMs = 1'000;
inline constexpr Millis kLongestRetryMs = 30'000;
Millis retryDelay(int failedTries);

class RoomClient {
public:
    // `room` empty: a new room.
    RoomClient(std::string name, std::string room);

    // The first frame of every connection: after a welcome it takes the
    // seat back with the room's token.
    std::string hello() const;
    // A frame that came; the game input it makes, in order.
    std::vector<std::string> receive(std::string_view frame);
    // The connection is gone: the other player's hero leaves the field and
    // the chat column says so.
    std::vector<std::string> lost(std::string_view why);

    // The hero's presence as the game shows it now, when it differs from
    // the last sent and the last was sent long enough ago (real time).
    std::optional<std::string> presence(Game& game, Millis now);
    // Whether a changed presence is waiting for its turn.
    bool presenceWaiting(Game& game) const;
    std::string chat(std::string_view text) const;
    std::string leave() const;

    bool welcomed() const { return !token_.empty(); }
    // How many welcomes have come: one more after each (re)joining.
    int welcomes() const { return welcomes_; }
    const std::string& room() const { return room_; }
    const std::string& name() const { return name_; }
    // The other player's name while they hold the room's other seat.
    const std::string& other() const { return other_; }
    // The reason of the last refusal, if any.
    const std::string& refusal() const { return refusal_; }

private:
    std::vector<std::string> welcome(const rooms::Welcome& welcome);
    static rooms::Presence heroOf(Game& game);

    std::string name_;
    std::string room_;
    std::string token_;
    std::string refusal_;
    std::string other_;
    std::optional<rooms::Presence> sent_;
    Millis sentAt_ = -kPresenceSpacingMs;
    int welcomes_ = 0;
};

}  // namespace tt::online
