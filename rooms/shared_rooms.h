#pragma once

// The rooms' directory, news and history in memory: one relay alone uses it
// as its exchange, and the tests give two relays one of these to play two
// relays sharing a store, on the virtual clock, with a relay's store lost
// and found again at will.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rooms/room_exchange.h"

namespace tt::rooms {

class SharedRooms {
public:
    // A relay's way in, named `relay`; the relay stays a member (its seats
    // and heartbeat) after the exchange is gone, as a killed relay does.
    std::unique_ptr<RoomExchange> exchange(const std::string& relay);

    // The store out of the relay's reach, and back: meanwhile what it does
    // waits, and its news reaches its own players only.
    void cutOff(const std::string& relay);
    // Back at `now`, beating again.
    void reconnect(const std::string& relay, Millis now);
    // Everything lost, as by a store restarted with nothing kept.
    void restart() { rooms_.clear(); }

    std::size_t roomCount() const { return rooms_.size(); }

private:
    class Port;
    friend class Port;

    struct Seat {
        std::string name;
        std::string token;
        std::string relay;  // empty while dropped
        Millis droppedAt = 0;
    };
    struct Room {
        std::vector<Seat> seats;
        std::deque<ChatLine> history;
        Millis keptUntil = 0;
    };
    struct Member {
        RoomListener* listener = nullptr;
        std::set<std::string> rooms;
        Millis beatAt = 0;
        bool reachable = true;
        std::vector<std::function<void()>> waiting;
    };

    JoinOutcome join(const std::string& relay, const JoinRequest& request);
    Seated seated(const std::string& code, const Room& room, const Seat& seat, bool resumed) const;
    void drop(const std::string& relay, const std::string& room, const std::string& name, Millis now);
    void leave(const std::string& relay, const std::string& room, const std::string& name);
    void keepChat(const std::string& room, const ChatLine& line);
    void publish(const std::string& relay, const std::string& room, const ServerMessage& message);
    void beat(const std::string& relay, const std::vector<std::string>& rooms, Millis now);
    void sweep(const std::string& relay, const std::string& code, Millis now);
    void restore(const std::string& relay);
    // What a member does now, or once the store is back in its reach.
    void whenReachable(const std::string& relay, std::function<void()> change);

    std::map<std::string, Room> rooms_;
    std::map<std::string, Member> members_;
    Millis lastNow_ = 0;
};

}  // namespace tt::rooms
