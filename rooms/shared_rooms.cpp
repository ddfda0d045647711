/*
 * Keeps the room directory shared among relays in memory. Each relay reaches it through a Port,
 * and the Port forwards to SharedRooms. SharedRooms holds rooms by code (seats, chat history,
 * expiry) and members by relay name (listener, subscriptions, heartbeat, reachability, queued
 * changes). While a relay is cut off, its drop, leave and keepChat calls wait in its member, join
 * is refused, beat is skipped and its news reaches only its own listener. On reconnect the waiting
 * changes run, then restore puts back what the relay still holds. Beats refresh the named rooms,
 * sweep seats whose relay stopped beating or whose keep ran out, and forget rooms no relay kept
 * alive.
 */
#include "rooms/shared_rooms.h"

#include <algorithm>
#include <utility>

namespace tt::rooms {
namespace {

// Case is ignored for ASCII letters only. A new seat's name clashes with "ANN" when "Ann" sits
// there, but drop and leave match names exactly.
bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

class SharedRooms::Port : public RoomExchange {
public:
    Port(SharedRooms& rooms, std::string relay) : rooms_(rooms), relay_(std::move(relay)) {}
    // Only the listener is cleared: the member, with its seats and heartbeat, stays until sweeps
    // on other relays' beats end those seats.
    ~Port() override { rooms_.members_[relay_].listener = nullptr; }

    void listen(RoomListener* listener) override { rooms_.members_[relay_].listener = listener; }
    void join(const JoinRequest& request, JoinDone done) override {
        // Refused at once rather than queued, because the caller waits on `done` for an outcome.
        if (!shared()) return done(NotSeated{"rooms unavailable"});
        done(rooms_.join(relay_, request));
    }
    void drop(const std::string& room, const std::string& name, Millis now) override {
        // While the store is out of reach this waits in the member's queue, to run in order on
        // reconnect.
        rooms_.whenReachable(relay_, [this, room, name, now] { rooms_.drop(relay_, room, name, now); });
    }
    void leave(const std::string& room, const std::string& name) override {
        rooms_.whenReachable(relay_, [this, room, name] { rooms_.leave(relay_, room, name); });
    }
    void keepChat(const std::string& room, const ChatLine& line) override {
        rooms_.whenReachable(relay_, [this, room, line] { rooms_.keepChat(room, line); });
    }
    void publish(const std::string& room, const ServerMessage& message) override {
        // Not queued: publish itself decides who hears a cut-off relay's news.
        rooms_.publish(relay_, room, message);
    }
    // Subscriptions live in the member, and publish uses them to choose which listeners hear a
    // room's news.
    void subscribe(const std::string& room) override { rooms_.members_[relay_].rooms.insert(room); }
    void unsubscribe(const std::string& room) override { rooms_.members_[relay_].rooms.erase(room); }
    void beat(const std::vector<std::string>& rooms, Millis now) override {
        if (shared()) rooms_.beat(relay_, rooms, now);
    }
    bool shared() const override { return rooms_.members_.at(relay_).reachable; }

private:
    SharedRooms& rooms_;
    std::string relay_;
};

std::unique_ptr<RoomExchange> SharedRooms::exchange(const std::string& relay) {
    // A new member's heartbeat is stamped with the latest time any beat or reconnect reported.
    members_[relay].beatAt = lastNow_;
    return std::make_unique<Port>(*this, relay);
}

void SharedRooms::cutOff(const std::string& relay) { members_.at(relay).reachable = false; }

void SharedRooms::reconnect(const std::string& relay, Millis now) {
    // lastNow_ only moves forward, even if a relay reports an older time.
    lastNow_ = std::max(lastNow_, now);
    Member& member = members_.at(relay);
    member.reachable = true;
    member.beatAt = now;
    // std::exchange empties the queue before the changes run, so each runs once, in order. They
    // run before restore, so a seat dropped or left while away is settled before kept seats are
    // put back.
    for (auto& change : std::exchange(member.waiting, {})) change();
    restore(relay);
}

void SharedRooms::whenReachable(const std::string& relay, std::function<void()> change) {
    Member& member = members_.at(relay);
    if (member.reachable) change();
    else member.waiting.push_back(std::move(change));
}

// A named room that exists is searched for the token's seat, then a free name is sought for a new
// seat. A named room that is gone is made again under that code, and with no room named the first
// unused fresh code is taken.
JoinOutcome SharedRooms::join(const std::string& relay, const JoinRequest& request) {
    if (request.room) {
        const auto found = rooms_.find(*request.room);
        if (found != rooms_.end()) {
            Room& room = found->second;
            // The token takes back its seat wherever it is, dropped or held by another relay, and
            // moves it to this relay.
            for (Seat& seat : room.seats)
                if (request.token && seat.token == *request.token) {
                    seat.relay = relay;
                    return seated(*request.room, room, seat, true);
                }
            if (room.seats.size() >= static_cast<std::size_t>(kSeatsPerRoom)) return NotSeated{"room full"};
            // The first wanted name no seat holds, case aside, is used. For example, names
            // {"Ann","Ann2"} with "Ann" seated gives "Ann2".
            const auto name = std::find_if(request.names.begin(), request.names.end(), [&](const std::string& wanted) {
                return std::none_of(room.seats.begin(), room.seats.end(),
                                    [&](const Seat& seat) { return sameName(seat.name, wanted); });
            });
            // With every offered name taken, the refusal is the same as for a full room.
            if (name == request.names.end()) return NotSeated{"room full"};
            room.seats.push_back(Seat{*name, request.newToken, relay, 0});
            return seated(*request.room, room, room.seats.back(), false);
        }
    }
    // Fresh codes are used only when no room was named. For example, {"AAA","BBB"} with AAA in use
    // gives BBB.
    std::optional<std::string> code = request.room;
    for (const std::string& fresh : request.freshCodes)
        if (!code && !rooms_.contains(fresh)) code = fresh;
    // No free code, or no name to sit under, refuses the join.
    if (!code || request.names.empty()) return NotSeated{"server full"};
    Room& room = rooms_[*code];
    // A new room lives kRoomKeptMs past the latest known time until a beat names it.
    room.keptUntil = lastNow_ + kRoomKeptMs;
    room.seats.push_back(Seat{request.names.front(), request.newToken, relay, 0});
    return seated(*code, room, room.seats.back(), false);
}

Seated SharedRooms::seated(const std::string& code, const Room& room, const Seat& seat, bool resumed) const {
    Seated outcome{code, seat.name, seat.token, resumed, {}, {room.history.begin(), room.history.end()}};
    for (const Seat& other : room.seats)
        if (&other != &seat) outcome.others.push_back({other.name, !other.relay.empty()});
    return outcome;
}

void SharedRooms::drop(const std::string& relay, const std::string& code, const std::string& name, Millis now) {
    const auto room = rooms_.find(code);
    if (room == rooms_.end()) return;
    for (Seat& seat : room->second.seats)
        // A seat another relay took back meanwhile is theirs now.
        if (seat.name == name && seat.relay == relay) {
            // An empty relay marks the seat dropped, and droppedAt starts the kSeatKeptMs wait
            // that sweep measures.
            seat.relay.clear();
            seat.droppedAt = now;
        }
}

void SharedRooms::leave(const std::string& relay, const std::string& code, const std::string& name) {
    const auto room = rooms_.find(code);
    if (room == rooms_.end()) return;
    // Only a seat this relay holds goes; a room left with no seats is forgotten at once.
    std::erase_if(room->second.seats, [&](const Seat& seat) { return seat.name == name && seat.relay == relay; });
    if (room->second.seats.empty()) rooms_.erase(room);
}

void SharedRooms::keepChat(const std::string& code, const ChatLine& line) {
    const auto room = rooms_.find(code);
    if (room == rooms_.end()) return;
    room->second.history.push_back(line);
    // The history holds at most kHistoryLines, losing its oldest line first.
    if (room->second.history.size() > kHistoryLines) room->second.history.pop_front();
}

void SharedRooms::publish(const std::string& relay, const std::string& room, const ServerMessage& message) {
    // A cut-off relay's news reaches its own listener only. A reachable relay's news reaches every
    // reachable member subscribed to the room. Listeners are gathered before any is called, so a
    // listener changing subscriptions while handling an event does not disturb the loop over
    // members_.
    const bool reachable = members_.at(relay).reachable;
    std::vector<std::pair<RoomListener*, bool>> readers;
    for (const auto& [name, member] : members_)
        if (member.listener && member.rooms.contains(room) && (name == relay || (reachable && member.reachable)))
            readers.push_back({member.listener, name == relay});
    for (const auto& [listener, ours] : readers) listener->roomEvent(RoomEvent{room, message, ours});
}

void SharedRooms::beat(const std::string& relay, const std::vector<std::string>& rooms, Millis now) {
    // For example, a beat at 10000 keeps each named room until 10000 + kRoomKeptMs, then sweeps
    // it.
    lastNow_ = std::max(lastNow_, now);
    members_.at(relay).beatAt = now;
    for (const std::string& code : rooms) {
        const auto room = rooms_.find(code);
        // A named room the store no longer has is skipped, not made again; restore is what puts
        // lost rooms back.
        if (room == rooms_.end()) continue;
        room->second.keptUntil = now + kRoomKeptMs;
        sweep(relay, code, now);
    }
    // Any room whose keep has run out is forgotten, seats and all, including rooms this relay did
    // not name.
    std::erase_if(rooms_, [&](const auto& entry) { return entry.second.keptUntil <= now; });
}

// Ends the given-up seats of one room and publishes the news through the beating relay. Any
// relay's beat sweeps seats held by other relays in the rooms it names.
void SharedRooms::sweep(const std::string& relay, const std::string& code, Millis now) {
    std::vector<ServerMessage> news;
    {
        Room& room = rooms_.at(code);
        for (Seat& seat : room.seats) {
            const auto holder = members_.find(seat.relay);
            // A relay gone for kRelayGoneMs loses its seats to dropped. For example, a last beat
            // at 5000 and now 8000 gives 3000, which is gone. Seats whose relay is not a member
            // are left alone here.
            if (!seat.relay.empty() && holder != members_.end() && now - holder->second.beatAt >= kRelayGoneMs) {
                seat.relay.clear();
                seat.droppedAt = now;
                news.push_back(Dropped{seat.name});
            }
        }
        for (const Seat& seat : room.seats)
            if (seat.relay.empty() && now - seat.droppedAt >= kSeatKeptMs) news.push_back(Left{seat.name});
        std::erase_if(room.seats, [&](const Seat& seat) { return seat.relay.empty() && now - seat.droppedAt >= kSeatKeptMs; });
        // The room may be erased here, which is why the block ends before publishing and the
        // reference is not used again.
        if (room.seats.empty()) rooms_.erase(code);
    }
    // News goes out only after the directory is settled, so a listener sees seats as they now are.
    for (const ServerMessage& message : news) publish(relay, code, message);
}

// A store that comes back may have lost what the relay holds: its seats go
// back where they are missing, and the history where it is empty. A player
// the others were told had dropped is back.
void SharedRooms::restore(const std::string& relay) {
    const Member& member = members_.at(relay);
    // Without a listener there is nothing to ask for kept rooms.
    if (!member.listener) return;
    for (const KeptRoom& kept : member.listener->keptRooms()) {
        // operator[] makes the room again when the store lost it.
        Room& room = rooms_[kept.room];
        room.keptUntil = lastNow_ + kRoomKeptMs;
        std::vector<std::string> back;
        for (const KeptSeat& seat : kept.seats) {
            const auto found = std::find_if(room.seats.begin(), room.seats.end(),
                                            [&](const Seat& s) { return s.token == seat.token; });
            if (found != room.seats.end()) {
                // A seat another relay took back meanwhile stays theirs.
                if (seat.connected && found->relay.empty()) {
                    found->relay = relay;
                    back.push_back(seat.name);
                }
            } else if (room.seats.size() < static_cast<std::size_t>(kSeatsPerRoom)) {
                room.seats.push_back(Seat{seat.name, seat.token, seat.connected ? relay : "", lastNow_});
            }
        }
        if (room.history.empty()) room.history.assign(kept.history.begin(), kept.history.end());
        // Joined goes out only for dropped seats taken back; seats added anew publish nothing.
        for (const std::string& name : back) publish(relay, kept.room, Joined{name, true});
    }
}

}  // namespace tt::rooms
