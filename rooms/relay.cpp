#include "rooms/relay.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "rooms/clean_text.h"
#include "rooms/hero_pictures.h"
#include "rooms/overloaded.h"

namespace tt::rooms {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The first `chars` characters of clean UTF-8 text.
std::string firstChars(const std::string& text, std::size_t chars) {
    std::size_t end = 0;
    std::size_t seen = 0;
    while (end < text.size()) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == chars) break;
        ++end;
    }
    return text.substr(0, end);
}

}  // namespace

Relay::Relay(ServerLimits limits, RandomSource random)
    : limits_(limits), random_(std::move(random)) {}

bool Relay::open(ConnectionId id, const std::string& address, Millis now) {
    std::string refusal;
    if (std::cmp_greater_equal(connections_.size(), limits_.connections)) refusal = "server full";
    else if (perAddress_[address] >= limits_.connectionsPerAddress) refusal = "too many connections";
    if (!refusal.empty()) {
        if (perAddress_[address] == 0) perAddress_.erase(address);
        log_.push_back("refused " + address + ": " + refusal);
        outbox_.refuseAndClose(id, refusal);
        return false;
    }
    ++perAddress_[address];
    connections_.emplace(id, Connection{address, now, now, std::nullopt,
                                        TokenBucket{kMessageBurst, kMessageRefillMs, now}});
    return true;
}

void Relay::text(ConnectionId id, std::string_view frame, Millis now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    connection.heardAt = now;
    if (frame.size() > kMaxFrameBytes) return refuse(id, "too big");
    if (!connection.messages.take(now)) return refuse(id, "too fast");
    const auto message = decodeClient(frame);
    if (!connection.room) {
        const Hello* greeting = message ? std::get_if<Hello>(&*message) : nullptr;
        if (!greeting) return refuse(id, "not hello");
        return hello(id, connection, *greeting, now);
    }
    if (!message || std::holds_alternative<Hello>(*message)) return sendTo(id, Refused{"bad message"});
    seatedMessage(id, connection, *message, now);
}

void Relay::seatedMessage(ConnectionId id, Connection& connection, const ClientMessage& message,
                          Millis now) {
    Room* room = nullptr;
    Seat* seat = seatOf(id, &room);
    if (!seat) return;
    std::visit(Overloaded{
                   [&](const Presence& sent) { presence(*connection.room, *room, *seat, sent, now); },
                   [&](const Chat& said) { chat(*room, *seat, said, now); },
                   [&](const Leave&) { leave(id, connection); },
                   [&](const Ping&) { sendTo(id, Pong{}); },
                   [](const Hello&) {},
               },
               message);
}

void Relay::binary(ConnectionId id, Millis) {
    if (connections_.contains(id)) refuse(id, "binary");
}

void Relay::alive(ConnectionId id, Millis now) {
    const auto found = connections_.find(id);
    if (found != connections_.end()) found->second.heardAt = now;
}

void Relay::written(ConnectionId id, std::size_t bytes) { outbox_.written(id, bytes); }

void Relay::hello(ConnectionId id, Connection& connection, const Hello& greeting, Millis now) {
    if (greeting.version != kProtocolVersion) return refuse(id, "wrong version");
    if (greeting.token && greeting.room && resume(id, connection, greeting)) return;
    seat(id, connection, greeting, now);
}

bool Relay::resume(ConnectionId id, Connection& connection, const Hello& greeting) {
    const auto code = readRoomCode(*greeting.room);
    const auto found = code ? rooms_.find(*code) : rooms_.end();
    if (found == rooms_.end()) return false;
    Room& room = found->second;
    const auto seat = std::find_if(room.seats.begin(), room.seats.end(),
                                   [&](const Seat& s) { return s.token == *greeting.token; });
    if (seat == room.seats.end()) return false;
    // The same player on a new connection before the old one was noticed gone.
    if (seat->connection) {
        const ConnectionId old = *seat->connection;
        refuse(old, "replaced");
    }
    seat->connection = id;
    connection.room = *code;
    welcome(id, *code, *seat, true);
    toOthers(room, *seat, Joined{seat->name, true});
    return true;
}

void Relay::seat(ConnectionId id, Connection& connection, const Hello& greeting, Millis now) {
    const std::string name = cleanText(greeting.name, kNameMaxChars);
    if (charCount(name) < kNameMinChars) return refuse(id, "bad name");
    const auto code = roomFor(greeting, id);
    if (!code) return;
    Room& room = rooms_[*code];
    room.seats.push_back(Seat{uniqueName(room, name), newSeatToken(random_), id, 0,
                              TokenBucket{kChatBurst, kChatRefillMs, now}, {}, {}, -kPresenceSpacingMs});
    connection.room = *code;
    const Seat& seated = room.seats.back();
    welcome(id, *code, seated, false);
    toOthers(room, seated, Joined{seated.name, false});
}

// The room a hello asks for, made when it is new; nothing (and the refusal
// sent) when it cannot be had.
std::optional<std::string> Relay::roomFor(const Hello& greeting, ConnectionId id) {
    std::optional<std::string> code;
    if (greeting.room) {
        code = readRoomCode(*greeting.room);
        if (!code) return refuse(id, "bad room"), std::nullopt;
        const auto found = rooms_.find(*code);
        if (found != rooms_.end()) {
            if (found->second.seats.size() >= kSeatsPerRoom) return refuse(id, "room full"), std::nullopt;
            return code;
        }
    }
    if (std::cmp_greater_equal(rooms_.size(), limits_.rooms)) {
        log_.push_back("server full: " + std::to_string(rooms_.size()) + " rooms");
        return refuse(id, "server full"), std::nullopt;
    }
    // A code nobody uses; with 31^6 codes a few tries are plenty.
    for (int tries = 0; !code && tries < 100; ++tries) {
        std::string fresh = newRoomCode(random_);
        if (!rooms_.contains(fresh)) code = std::move(fresh);
    }
    if (!code) return refuse(id, "server full"), std::nullopt;
    return code;
}

std::string Relay::uniqueName(const Room& room, const std::string& wanted) const {
    const auto taken = [&](const std::string& name) {
        return std::any_of(room.seats.begin(), room.seats.end(),
                           [&](const Seat& seat) { return sameName(seat.name, name); });
    };
    if (!taken(wanted)) return wanted;
    for (int number = 2;; ++number) {
        const std::string suffix = " " + std::to_string(number);
        std::string name = firstChars(wanted, kNameMaxChars - suffix.size()) + suffix;
        if (!taken(name)) return name;
    }
}

void Relay::welcome(ConnectionId id, const std::string& code, const Seat& seat, bool resumed) {
    const Room& room = rooms_.at(code);
    Welcome message{code, seat.name, seat.token, {}, {room.history.begin(), room.history.end()}, resumed};
    for (const Seat& other : room.seats)
        if (&other != &seat) message.others.push_back({other.name, other.connection.has_value()});
    sendTo(id, message);
    for (const Seat& other : room.seats)
        if (&other != &seat && other.connection && other.latest)
            outbox_.sendPresence(id, TheirPresence{other.name, *other.latest});
}

void Relay::presence(const std::string& code, Room& room, Seat& seat, const Presence& sent, Millis now) {
    Presence clean{sent.picture, clampLeft(sent.left), clampTop(sent.top), sent.field,
                   cleanText(sent.say, kSayMaxChars)};
    const bool pictureFits = isHeroPicture(clean.picture) || (!clean.field && clean.picture.empty());
    if (!pictureFits) return sendTo(*seat.connection, Refused{"bad picture"});
    seat.waiting = std::move(clean);
    if (now - seat.presenceSentAt >= kPresenceSpacingMs) {
        seat.presenceSentAt = now;
        relayPresence(room, seat);
    } else {
        waitingRooms_.insert(code);
        const Millis turn = seat.presenceSentAt + kPresenceSpacingMs;
        presenceDue_ = presenceDue_ ? std::min(*presenceDue_, turn) : turn;
    }
}

void Relay::relayPresence(Room& room, Seat& from) {
    from.latest = std::move(from.waiting);
    from.waiting.reset();
    for (Seat& other : room.seats) {
        if (&other == &from || !other.connection) continue;
        const ConnectionId to = *other.connection;
        if (!outbox_.sendPresence(to, TheirPresence{from.name, *from.latest})) refuse(to, "too slow");
    }
}

void Relay::chat(Room& room, Seat& seat, const Chat& said, Millis now) {
    std::string text = cleanText(said.text, kChatMaxChars);
    if (text.empty()) return;
    if (!seat.chat.take(now)) return sendTo(*seat.connection, Refused{"too fast"});
    ChatLine line{seat.name, std::move(text)};
    room.history.push_back(line);
    if (room.history.size() > kHistoryLines) room.history.pop_front();
    // The sender sees its own line as the room has it: stamped, cleaned, in
    // the room's order.
    std::vector<ConnectionId> readers;
    for (const Seat& each : room.seats)
        if (each.connection) readers.push_back(*each.connection);
    for (ConnectionId reader : readers) sendTo(reader, line);
}

void Relay::leave(ConnectionId id, Connection& connection) {
    const std::string code = *connection.room;
    Room& room = rooms_.at(code);
    const auto seat = std::find_if(room.seats.begin(), room.seats.end(),
                                   [&](const Seat& s) { return s.connection == id; });
    const std::string name = seat->name;
    room.seats.erase(seat);
    connection.room.reset();
    for (const Seat& other : room.seats)
        if (other.connection) sendTo(*other.connection, Left{name});
    forgetEmptyRoom(code);
    refuse(id, "bye");
}

void Relay::closed(ConnectionId id, Millis now) { drop(id, now); }

// The connection is gone: its seat, if it has one, is kept for a while.
void Relay::drop(ConnectionId id, Millis now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Room* room = nullptr;
    if (Seat* seat = seatOf(id, &room)) {
        seat->connection.reset();
        seat->droppedAt = now;
        seat->waiting.reset();
        toOthers(*room, *seat, Dropped{seat->name});
    }
    const std::string address = found->second.address;
    connections_.erase(found);
    if (--perAddress_[address] <= 0) perAddress_.erase(address);
    outbox_.forget(id);
}

void Relay::refuse(ConnectionId id, const std::string& reason) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    if (reason != "bye" && reason != "replaced")
        log_.push_back("refused " + found->second.address + ": " + reason);
    outbox_.refuseAndClose(id, reason);
    drop(id, found->second.heardAt);
}

void Relay::tick(Millis now) {
    std::vector<std::pair<ConnectionId, std::string>> overdue;
    for (const auto& [id, connection] : connections_) {
        if (!connection.room && now - connection.openedAt >= kHelloTimeoutMs) overdue.push_back({id, "no hello"});
        else if (now - connection.heardAt >= kSilenceTimeoutMs) overdue.push_back({id, "silent"});
    }
    for (const auto& [id, reason] : overdue) refuse(id, reason);
    flushPresence(now);
    std::vector<std::string> emptied;
    for (auto& [code, room] : rooms_) {
        const auto expired = std::stable_partition(room.seats.begin(), room.seats.end(), [&](const Seat& seat) {
            return seat.connection || now - seat.droppedAt < kSeatKeptMs;
        });
        std::vector<std::string> gone;
        for (auto seat = expired; seat != room.seats.end(); ++seat) gone.push_back(seat->name);
        room.seats.erase(expired, room.seats.end());
        for (const std::string& name : gone)
            for (const Seat& other : room.seats)
                if (other.connection) sendTo(*other.connection, Left{name});
        if (room.seats.empty()) emptied.push_back(code);
    }
    for (const std::string& code : emptied) {
        rooms_.erase(code);
        waitingRooms_.erase(code);
    }
}

void Relay::flushPresence(Millis now) {
    presenceDue_.reset();
    for (auto code = waitingRooms_.begin(); code != waitingRooms_.end();) {
        const auto room = rooms_.find(*code);
        bool stillWaiting = false;
        if (room != rooms_.end())
            for (Seat& seat : room->second.seats) {
                if (!seat.connection || !seat.waiting) continue;
                const Millis turn = seat.presenceSentAt + kPresenceSpacingMs;
                if (now < turn) {
                    stillWaiting = true;
                    presenceDue_ = presenceDue_ ? std::min(*presenceDue_, turn) : turn;
                    continue;
                }
                seat.presenceSentAt = now;
                relayPresence(room->second, seat);
            }
        code = stillWaiting ? std::next(code) : waitingRooms_.erase(code);
    }
}

void Relay::shutDown() {
    std::vector<ConnectionId> everyone;
    for (const auto& entry : connections_) everyone.push_back(entry.first);
    for (ConnectionId id : everyone) {
        outbox_.refuseAndClose(id, "shutting down");
        connections_.erase(id);
    }
    perAddress_.clear();
    rooms_.clear();
    waitingRooms_.clear();
    presenceDue_.reset();
}

void Relay::sendTo(ConnectionId id, const ServerMessage& message) {
    if (!outbox_.send(id, message)) refuse(id, "too slow");
}

void Relay::toOthers(Room& room, const Seat& from, const ServerMessage& message) {
    std::vector<ConnectionId> readers;
    for (const Seat& other : room.seats)
        if (&other != &from && other.connection) readers.push_back(*other.connection);
    for (ConnectionId reader : readers) sendTo(reader, message);
}

void Relay::forgetEmptyRoom(const std::string& code) {
    const auto found = rooms_.find(code);
    if (found != rooms_.end() && found->second.seats.empty()) rooms_.erase(found);
}

Relay::Seat* Relay::seatOf(ConnectionId id, Room** into) {
    const auto connection = connections_.find(id);
    if (connection == connections_.end() || !connection->second.room) return nullptr;
    const auto room = rooms_.find(*connection->second.room);
    if (room == rooms_.end()) return nullptr;
    for (Seat& seat : room->second.seats)
        if (seat.connection == id) {
            if (into) *into = &room->second;
            return &seat;
        }
    return nullptr;
}

}  // namespace tt::rooms
