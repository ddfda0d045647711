#pragma once

// What the room rules see of the rooms they share with other relays: a
// directory of rooms (who sits where, given out atomically, so that two
// relays never both seat a third player or hand out one code twice), news
// published per room to every relay with a player in it, each room's chat
// history, and each relay's heartbeat. One relay alone uses the in-memory
// exchange (shared_rooms.h); several relays share one through a store that
// the server provides.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rooms/limits.h"
#include "rooms/messages.h"

namespace tt::rooms {

// A relay that stops beating this long is taken for gone: its players'
// seats are kept for them as any dropped seat is.
inline constexpr Millis kRelayGoneMs = 3'000;
// A room nobody's relay keeps alive is forgotten after this.
inline constexpr Millis kRoomKeptMs = 2 * kSeatKeptMs;

struct JoinRequest {
    std::optional<std::string> room;   // none: a new room
    std::optional<std::string> token;  // a kept seat of `room` to take back
    // The name wanted, then what it becomes where the room has it already.
    std::vector<std::string> names;
    std::string newToken;              // the secret of a new seat
    std::vector<std::string> freshCodes;  // codes to try for a new room, in order
};

struct Seated {
    std::string room;
    std::string name;
    std::string token;
    bool resumed = false;
    std::vector<Other> others;
    std::vector<ChatLine> history;
};

struct NotSeated {
    std::string reason;  // a refusal of the protocol
};

using JoinOutcome = std::variant<Seated, NotSeated>;

// News of a room: a TheirPresence, ChatLine, Joined, Dropped or Left.
struct RoomEvent {
    std::string room;
    ServerMessage message;
    bool ours = false;  // published by this relay
    // The message as encoded, when it came so: a reader is sent it as it is.
    std::string encoded = {};
};

// A relay's own seats in a room, for a store that lost them.
struct KeptSeat {
    std::string name;
    std::string token;
    bool connected = true;
};

struct KeptRoom {
    std::string room;
    std::vector<KeptSeat> seats;
    std::vector<ChatLine> history;
};

class RoomListener {
public:
    virtual ~RoomListener() = default;
    // News of a room this relay subscribed to, its own included: every
    // relay delivers a room's news in the one order the exchange gives it
    // (its own presence, which needs no order, it may leave out).
    virtual void roomEvent(const RoomEvent& event) = 0;
    virtual std::vector<KeptRoom> keptRooms() const = 0;
};

class RoomExchange {
public:
    using JoinDone = std::function<void(JoinOutcome)>;

    virtual ~RoomExchange() = default;
    virtual void listen(RoomListener* listener) = 0;
    // A seat in a new room, in a room by its code, or a kept seat taken back
    // with its token. `done` may be called at once or later.
    virtual void join(const JoinRequest& request, JoinDone done) = 0;
    // The seat's connection is gone; the seat is kept a while.
    virtual void drop(const std::string& room, const std::string& name, Millis now) = 0;
    virtual void leave(const std::string& room, const std::string& name) = 0;
    virtual void keepChat(const std::string& room, const ChatLine& line) = 0;
    virtual void publish(const std::string& room, const ServerMessage& message) = 0;
    virtual void subscribe(const std::string& room) = 0;
    virtual void unsubscribe(const std::string& room) = 0;
    // Once a second: this relay lives, so do the rooms of its players, and
    // the seats given up in them (dropped a minute ago, or held by a relay
    // that stopped beating) are ended, with the news published.
    virtual void beat(const std::vector<std::string>& rooms, Millis now) = 0;
    // False while the store is out of reach: only what this relay holds
    // itself goes on.
    virtual bool shared() const = 0;
};

}  // namespace tt::rooms
