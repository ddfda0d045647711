#pragma once

// The rules of a room server, with no socket in it: the socket layer tells
// the relay what happened (a connection opened, a text frame arrived, a
// connection went away, the clock moved) and carries out the actions it asks
// for. Everything a client says is judged here: its hello, its name, its
// rate, the size and shape of what it sends, where its figure may stand.
// Who sits in which room, the rooms' news and their history go through an
// exchange: in memory for a relay alone, a shared store for several.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rooms/limits.h"
#include "rooms/messages.h"
#include "rooms/outbox.h"
#include "rooms/room_codes.h"
#include "rooms/room_exchange.h"
#include "rooms/shared_rooms.h"
#include "rooms/token_bucket.h"

namespace tt::rooms {

class Relay : public RoomListener {
public:
    // A relay alone, its rooms in memory.
    Relay(ServerLimits limits, RandomSource random);
    // A relay sharing rooms through `exchange`, which outlives it.
    Relay(ServerLimits limits, RandomSource random, RoomExchange& exchange);
    ~Relay() override;
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // A new connection; false when it is refused (its refusal is among the
    // actions).
    bool open(ConnectionId id, const std::string& address, Millis now);
    void text(ConnectionId id, std::string_view frame, Millis now);
    void binary(ConnectionId id, Millis now);
    // Any sign of life that is not a message (a pong).
    void alive(ConnectionId id, Millis now);
    // The socket is gone, whoever closed it.
    void closed(ConnectionId id, Millis now);
    void written(ConnectionId id, std::size_t bytes);
    // Time-outs, seats given up, presence that waited for its turn: once a
    // second is enough for all but the last.
    void tick(Millis now);
    // Presence that waited for its turn, and when the next is due: the
    // socket layer wakes for it then, not on a fast beat that would cost
    // every connection a look.
    void flushPresence(Millis now);
    std::optional<Millis> presenceDue() const { return presenceDue_; }
    // Every connection is refused and closed.
    void shutDown();

    std::vector<Action> takeActions() { return outbox_.take(); }
    // Lines for the server's log: refusals of connections and a full server.
    std::vector<std::string> takeLog() { return std::exchange(log_, {}); }

    std::size_t connectionCount() const { return connections_.size(); }
    // The rooms with a player of this relay in them.
    std::size_t roomCount() const { return rooms_.size(); }

    void roomEvent(const RoomEvent& event) override;
    std::vector<KeptRoom> keptRooms() const override;

private:
    // A seat of a room as this relay knows it: its own players' in full, the
    // others' (on other relays) as the room's news tells of them.
    struct Seat {
        std::string name;
        bool ours = false;
        std::string token;                       // ours only
        std::optional<ConnectionId> connection;  // ours, while connected
        bool connected = true;                   // theirs
        TokenBucket chat;
        std::optional<Presence> latest;   // what the other saw last
        std::optional<Presence> waiting;  // came before its turn
        Millis presenceSentAt = -kPresenceSpacingMs;
    };
    struct Room {
        std::vector<Seat> seats;
        std::deque<ChatLine> history;
    };
    struct Connection {
        std::string address;
        Millis openedAt = 0;
        Millis heardAt = 0;
        std::optional<std::string> room;  // seated there after a hello
        TokenBucket messages;
        bool joining = false;             // its hello waits for the exchange
        std::vector<std::string> held;    // what it said meanwhile
    };

    void hello(ConnectionId id, Connection& connection, const Hello& hello);
    std::optional<JoinRequest> joinRequest(ConnectionId id, const Hello& hello);
    std::optional<Seated> resumeHere(const Hello& hello) const;
    void joined(ConnectionId id, JoinOutcome outcome);
    void seated(ConnectionId id, Connection& connection, const Seated& outcome);
    Seat& mirror(Room& room, const Seated& outcome);
    void welcome(ConnectionId id, const std::string& code, const Seat& seat, bool resumed);
    void presence(const std::string& code, Room& room, Seat& seat, const Presence& presence, Millis now);
    void relayPresence(const std::string& code, Room& room, Seat& from);
    void deliverPresence(Room& room, const TheirPresence& presence, const std::string& encoded = {});
    void chat(const std::string& code, Seat& seat, const Chat& chat, Millis now);
    void leave(ConnectionId id, Connection& connection);
    void seatedMessage(ConnectionId id, Connection& connection, const ClientMessage& message,
                       Millis now);
    void theirJoin(const std::string& code, Room& room, const Joined& joined, bool ours);
    void theirLeave(const std::string& code, Room& room, const std::string& name, bool ours);
    Seat newSeat(std::string name, bool ours, std::string token) const;
    void replaced(Seat& seat);
    void reclaim(const std::string& code, const Seat& seat);

    void refuse(ConnectionId id, const std::string& reason);
    void drop(ConnectionId id, Millis now);
    void sendTo(ConnectionId id, const ServerMessage& message);
    void toOthers(Room& room, const std::string& from, const ServerMessage& message);
    void forgetEmptyRoom(const std::string& code);
    Seat* seatOf(ConnectionId id, Room** room = nullptr);
    static Seat* seatNamed(Room& room, const std::string& name);

    ServerLimits limits_;
    RandomSource random_;
    std::unique_ptr<SharedRooms> ownRooms_;
    std::unique_ptr<RoomExchange> ownExchange_;
    RoomExchange& exchange_;
    Millis lastNow_ = 0;
    std::unordered_map<ConnectionId, Connection> connections_;
    std::unordered_map<std::string, int> perAddress_;
    std::map<std::string, Room> rooms_;
    // Rooms with presence waiting for its turn, with the earliest turn.
    std::set<std::string> waitingRooms_;
    std::optional<Millis> presenceDue_;
    Outbox outbox_;
    std::vector<std::string> log_;
};

}  // namespace tt::rooms
