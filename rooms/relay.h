#pragma once

// The rules of a room server, with no socket in it: the socket layer tells
// the relay what happened (a connection opened, a text frame arrived, a
// connection went away, the clock moved) and carries out the actions it asks
// for. Everything a client says is judged here: its hello, its name, its
// rate, the size and shape of what it sends, where its figure may stand.

#include <deque>
#include <map>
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
#include "rooms/token_bucket.h"

namespace tt::rooms {

class Relay {
public:
    Relay(ServerLimits limits, RandomSource random);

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
    std::size_t roomCount() const { return rooms_.size(); }

private:
    struct Seat {
        std::string name;
        std::string token;
        std::optional<ConnectionId> connection;
        Millis droppedAt = 0;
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
    };

    void hello(ConnectionId id, Connection& connection, const Hello& hello, Millis now);
    bool resume(ConnectionId id, Connection& connection, const Hello& hello);
    void seat(ConnectionId id, Connection& connection, const Hello& hello, Millis now);
    std::optional<std::string> roomFor(const Hello& hello, ConnectionId id);
    void welcome(ConnectionId id, const std::string& code, const Seat& seat, bool resumed);
    void presence(const std::string& code, Room& room, Seat& seat, const Presence& presence, Millis now);
    void relayPresence(Room& room, Seat& from);
    void chat(Room& room, Seat& seat, const Chat& chat, Millis now);
    void leave(ConnectionId id, Connection& connection);
    void seatedMessage(ConnectionId id, Connection& connection, const ClientMessage& message,
                       Millis now);

    void refuse(ConnectionId id, const std::string& reason);
    void drop(ConnectionId id, Millis now);
    void sendTo(ConnectionId id, const ServerMessage& message);
    void toOthers(Room& room, const Seat& from, const ServerMessage& message);
    void forgetEmptyRoom(const std::string& code);
    Seat* seatOf(ConnectionId id, Room** room = nullptr);
    std::string uniqueName(const Room& room, const std::string& wanted) const;

    ServerLimits limits_;
    RandomSource random_;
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
