/*
 * Applies a room server's rules to connection events and turns them into outbox actions, log lines
 * and exchange calls. open checks the server and per-address limits, text rate-limits and decodes
 * frames, and a connection's first frame must be a hello that asks the exchange for a seat. While
 * that join waits, later frames are held and then replayed by joined(). Seats here mirror the
 * exchange's rooms: this relay publishes presence, chat, joins, drops and leaves, and roomEvent
 * applies the exchange's news to local seats and passes it to connected readers. Every refusal
 * goes through refuse, which queues a refusal and a close and then drops the connection.
 */
#include "rooms/relay.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "rooms/clean_text.h"
#include "rooms/hero_pictures.h"
#include "rooms/overloaded.h"

namespace tt::rooms {
namespace {

// The first `chars` characters of clean UTF-8 text.
std::string firstChars(const std::string& text, std::size_t chars) {
    std::size_t end = 0;
    std::size_t seen = 0;
    // Only lead bytes (those not of the form 10xxxxxx) are counted, and the loop stops at the lead
    // byte of character chars+1, so the cut never splits a character; for "héllo" and chars 2 it
    // stops at the first "l", giving "hé".
    while (end < text.size()) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == chars) break;
        ++end;
    }
    return text.substr(0, end);
}

// At most this many frames sent while joining are kept; any beyond that are dropped without a
// reply.
constexpr std::size_t kHeldFrames = 16;
// Candidate room codes sent with a request that makes a new room.
constexpr int kFreshCodes = 8;

}  // namespace

// A relay alone owns its SharedRooms and the exchange made from it; they are declared before
// exchange_, so both exist when exchange_ binds to the owned exchange.
Relay::Relay(ServerLimits limits, RandomSource random)
    : limits_(limits),
      random_(std::move(random)),
      ownRooms_(std::make_unique<SharedRooms>()),
      ownExchange_(ownRooms_->exchange("alone")),
      exchange_(*ownExchange_) {
    // Registers for the exchange's news; the destructor undoes this by listening with null.
    exchange_.listen(this);
}

Relay::Relay(ServerLimits limits, RandomSource random, RoomExchange& exchange)
    : limits_(limits), random_(std::move(random)), exchange_(exchange) {
    exchange_.listen(this);
}

Relay::~Relay() { exchange_.listen(nullptr); }

bool Relay::open(ConnectionId id, const std::string& address, Millis now) {
    lastNow_ = std::max(lastNow_, now);
    std::string refusal;
    // cmp_greater_equal compares the unsigned size with the limit without a signed/unsigned
    // mismatch.
    if (std::cmp_greater_equal(connections_.size(), limits_.connections)) refusal = "server full";
    else if (perAddress_[address] >= limits_.connectionsPerAddress) refusal = "too many connections";
    if (!refusal.empty()) {
        // The second check's operator[] may have created a zero entry, which is erased so the map
        // holds only addresses that have connections.
        if (perAddress_[address] == 0) perAddress_.erase(address);
        log_.push_back("refused " + address + ": " + refusal);
        // No Connection exists for this id, so the refusal goes straight to the outbox; refuse()
        // would ignore an unknown id.
        outbox_.refuseAndClose(id, refusal);
        return false;
    }
    ++perAddress_[address];
    // Starts with opened and heard times both at now, a full message bucket, no room and nothing
    // held.
    connections_.emplace(id, Connection{address, now, now, std::nullopt,
                                        TokenBucket{kMessageBurst, kMessageRefillMs, now}, false, {}});
    return true;
}

void Relay::text(ConnectionId id, std::string_view frame, Millis now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    lastNow_ = std::max(lastNow_, now);
    // Any frame, even one refused next, counts as a sign of life for the silence timeout.
    connection.heardAt = now;
    if (frame.size() > kMaxFrameBytes) return refuse(id, "too big");
    // Every frame takes a token, held frames included, so a client cannot flood while its join
    // waits.
    if (!connection.messages.take(now)) return refuse(id, "too fast");
    // What a client says before its seat is given is said once it is.
    if (connection.joining) {
        if (connection.held.size() < kHeldFrames) connection.held.emplace_back(frame);
        return;
    }
    const auto message = decodeClient(frame);
    // Without a room, the first decoded frame must be a Hello; anything else, undecodable frames
    // included, closes the connection.
    if (!connection.room) {
        const Hello* greeting = message ? std::get_if<Hello>(&*message) : nullptr;
        if (!greeting) return refuse(id, "not hello");
        return hello(id, connection, *greeting);
    }
    // Once the client is seated, a bad frame or a second hello only gets a refusal message, and
    // the connection stays open.
    if (!message || std::holds_alternative<Hello>(*message)) return sendTo(id, Refused{"bad message"});
    seatedMessage(id, connection, *message, now);
}

void Relay::seatedMessage(ConnectionId id, Connection& connection, const ClientMessage& message,
                          Millis now) {
    Room* room = nullptr;
    Seat* seat = seatOf(id, &room);
    // No seat means the connection has no room here or its seat is gone; the message is then
    // ignored.
    if (!seat) return;
    std::visit(Overloaded{
                   [&](const Presence& sent) { presence(*connection.room, *room, *seat, sent, now); },
                   [&](const Chat& said) { chat(*connection.room, *seat, said, now); },
                   [&](const Leave&) { leave(id, connection); },
                   [&](const Ping&) { sendTo(id, Pong{}); },
                   [](const Hello&) {},
               },
               message);
}

void Relay::binary(ConnectionId id, Millis) {
    // Any binary frame from a known connection closes it.
    if (connections_.contains(id)) refuse(id, "binary");
}

void Relay::alive(ConnectionId id, Millis now) {
    const auto found = connections_.find(id);
    if (found != connections_.end()) found->second.heardAt = now;
}

void Relay::written(ConnectionId id, std::size_t bytes) { outbox_.written(id, bytes); }

void Relay::hello(ConnectionId id, Connection& connection, const Hello& greeting) {
    if (greeting.version != kProtocolVersion) return refuse(id, "wrong version");
    // With the store out of reach, a player of this relay still takes back
    // its own seat here.
    if (!exchange_.shared()) {
        if (const auto kept = resumeHere(greeting)) return seated(id, connection, *kept);
    }
    auto request = joinRequest(id, greeting);
    if (!request) return;
    // Makes text() hold frames until joined() runs; the callback captures only the id because the
    // connection may be gone by the time it is called.
    connection.joining = true;
    exchange_.join(*request, [this, id](JoinOutcome outcome) { joined(id, std::move(outcome)); });
}

// What a hello asks of the exchange; nothing (and the refusal sent) when it
// cannot be asked.
std::optional<JoinRequest> Relay::joinRequest(ConnectionId id, const Hello& greeting) {
    JoinRequest request;
    if (greeting.room) {
        request.room = readRoomCode(*greeting.room);
        // The comma expression sends the refusal and returns no request.
        if (!request.room) return refuse(id, "bad room"), std::nullopt;
        request.token = greeting.token;
    }
    const std::string name = cleanText(greeting.name, kNameMaxChars);
    // A bad name may still take back a kept seat, which has its name.
    if (charCount(name) < kNameMinChars && !request.token) return refuse(id, "bad name"), std::nullopt;
    if (charCount(name) >= kNameMinChars) {
        request.names.push_back(name);
        // A room of n seats has at most n - 1 other names to step around.
        for (int number = 2; number <= kSeatsPerRoom; ++number) {
            const std::string suffix = " " + std::to_string(number);
            // For "Ann" with kSeatsPerRoom 4 the names are "Ann", "Ann 2", "Ann 3" and "Ann 4";
            // the base is cut by the suffix's length, so a suffixed name stays within
            // kNameMaxChars.
            request.names.push_back(firstChars(name, kNameMaxChars - suffix.size()) + suffix);
        }
    }
    // Only a request that may create a room counts against limits_.rooms; joining a room already
    // known here does not.
    const bool mayMakeARoom = !request.room || !rooms_.contains(*request.room);
    if (mayMakeARoom && std::cmp_greater_equal(rooms_.size(), limits_.rooms)) {
        log_.push_back("server full: " + std::to_string(rooms_.size()) + " rooms");
        return refuse(id, "server full"), std::nullopt;
    }
    request.newToken = newSeatToken(random_);
    // With 31^6 codes a few are plenty.
    if (!request.room)
        for (int tries = 0; tries < kFreshCodes; ++tries) request.freshCodes.push_back(newRoomCode(random_));
    return request;
}

std::optional<Seated> Relay::resumeHere(const Hello& greeting) const {
    if (!greeting.room || !greeting.token) return std::nullopt;
    const auto code = readRoomCode(*greeting.room);
    const auto room = code ? rooms_.find(*code) : rooms_.end();
    if (room == rooms_.end()) return std::nullopt;
    const auto seat = std::find_if(room->second.seats.begin(), room->second.seats.end(),
                                   [&](const Seat& s) { return s.ours && s.token == *greeting.token; });
    if (seat == room->second.seats.end()) return std::nullopt;
    // The kept seat is returned with resumed set, along with the room's whole history.
    Seated kept{*code, seat->name, seat->token, true, {}, {room->second.history.begin(), room->second.history.end()}};
    for (const Seat& other : room->second.seats)
        if (&other != &*seat) kept.others.push_back({other.name, other.ours ? other.connection.has_value() : other.connected});
    return kept;
}

void Relay::joined(ConnectionId id, JoinOutcome outcome) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        // Gone while the exchange seated it: a taken-back seat is kept again,
        // a new one nobody heard of is given up.
        if (const auto* given = std::get_if<Seated>(&outcome)) {
            if (given->resumed) exchange_.drop(given->room, given->name, lastNow_);
            else exchange_.leave(given->room, given->name);
        }
        return;
    }
    Connection& connection = found->second;
    // Cleared before either outcome so that refuse or seated sees a connection that is no longer
    // waiting.
    connection.joining = false;
    if (const auto* refused = std::get_if<NotSeated>(&outcome)) {
        // Only this reason is logged, as the exchange running out of codes to give.
        if (refused->reason == "server full") log_.push_back("server full: no room code left to give");
        return refuse(id, refused->reason);
    }
    seated(id, connection, std::get<Seated>(outcome));
    // seated may have refused this connection (for example, a welcome that overflowed its
    // backlog), so it is looked up again.
    const auto still = connections_.find(id);
    if (still == connections_.end()) return;
    // Held frames are replayed in arrival order, stamped with lastNow_ because their own times
    // were not kept; the loop stops as soon as one of them ends the connection.
    for (const std::string& frame : std::exchange(still->second.held, {})) {
        const auto message = decodeClient(frame);
        if (!message || std::holds_alternative<Hello>(*message)) sendTo(id, Refused{"bad message"});
        else seatedMessage(id, still->second, *message, lastNow_);
        if (!connections_.contains(id)) return;
    }
}

void Relay::seated(ConnectionId id, Connection& connection, const Seated& outcome) {
    // The exchange is subscribed only the first time this relay learns of the room.
    const bool newHere = !rooms_.contains(outcome.room);
    Room& room = rooms_[outcome.room];
    if (newHere) exchange_.subscribe(outcome.room);
    // Local history is replaced by the exchange's copy from the outcome.
    room.history.assign(outcome.history.begin(), outcome.history.end());
    Seat& seat = mirror(room, outcome);
    connection.room = outcome.room;
    welcome(id, outcome.room, seat, outcome.resumed);
    // The seat's old connection, if it had one here, sees its seat taken.
    seat.connection = id;
    // Published after the welcome, so other readers hear of the join once the newcomer has the
    // room's state.
    exchange_.publish(outcome.room, Joined{outcome.name, outcome.resumed});
}

// The room as the exchange has it, with this player's seat in it, ready for
// its new connection.
Relay::Seat& Relay::mirror(Room& room, const Seated& outcome) {
    std::vector<Seat> seats;
    // Seats are rebuilt in the outcome's order, others first and this player's last; known seats
    // keep their buckets and positions, and seats missing from the outcome are dropped.
    for (const Other& other : outcome.others) {
        Seat* known = seatNamed(room, other.name);
        Seat theirs = known ? std::move(*known) : newSeat(other.name, false, {});
        // Connectedness is taken from the exchange only for other relays' seats; this relay's own
        // seats go by their connection.
        if (!theirs.ours) theirs.connected = other.connected;
        seats.push_back(std::move(theirs));
    }
    Seat* known = seatNamed(room, outcome.name);
    Seat mine = known ? std::move(*known) : newSeat(outcome.name, true, outcome.token);
    // A seat that belonged to another relay becomes this relay's, and the position last heard from
    // there is cleared.
    if (!mine.ours) {
        mine.ours = true;
        mine.latest.reset();
    }
    mine.token = outcome.token;
    seats.push_back(std::move(mine));
    room.seats = std::move(seats);
    // back() is this player's seat; the reference stays valid until room.seats is next changed.
    Seat& seat = room.seats.back();
    if (seat.connection) replaced(seat);
    return seat;
}

// The seat goes back to this relay's player, and the room hears it is back.
void Relay::reclaim(const std::string& code, const Seat& seat) {
    // Rejoins with the seat's own token and no names, so only the kept seat can be given.
    JoinRequest request{code, seat.token, {}, {}, {}};
    exchange_.join(request, [this, code, name = seat.name](JoinOutcome outcome) {
        const auto room = rooms_.find(code);
        Seat* mine = room == rooms_.end() ? nullptr : seatNamed(room->second, name);
        // Joined is published only if, when the exchange answers, the seat is still here, still
        // this relay's and still connected.
        if (std::holds_alternative<Seated>(outcome) && mine && mine->ours && mine->connection)
            exchange_.publish(code, Joined{name, true});
    });
}

Relay::Seat Relay::newSeat(std::string name, bool ours, std::string token) const {
    // presenceSentAt starts at -kPresenceSpacingMs, so the first presence at any time from zero on
    // goes out at once; the chat bucket is filled as of lastNow_.
    return Seat{std::move(name), ours, std::move(token), {}, true,
                TokenBucket{kChatBurst, kChatRefillMs, lastNow_}, {}, {}, -kPresenceSpacingMs};
}

// The same player on a new connection before the old one was noticed gone.
void Relay::replaced(Seat& seat) {
    const ConnectionId old = *seat.connection;
    // Cleared before refusing, so drop() finds no seat for the old connection and does not report
    // the seat as dropped.
    seat.connection.reset();
    refuse(old, "replaced");
}

void Relay::welcome(ConnectionId id, const std::string& code, const Seat& seat, bool resumed) {
    const Room& room = rooms_.at(code);
    Welcome message{code, seat.name, seat.token, {}, {room.history.begin(), room.history.end()}, resumed};
    for (const Seat& other : room.seats)
        if (&other != &seat)
            message.others.push_back({other.name, other.ours ? other.connection.has_value() : other.connected});
    sendTo(id, message);
    // Positions of connected others go out through sendPresence, so a reader already behind gets
    // them held.
    for (const Seat& other : room.seats)
        if (&other != &seat && (other.ours ? other.connection.has_value() : other.connected) && other.latest)
            outbox_.sendPresence(id, TheirPresence{other.name, *other.latest});
}

void Relay::presence(const std::string& code, Room& room, Seat& seat, const Presence& sent, Millis now) {
    Presence clean{sent.picture, clampLeft(sent.left), clampTop(sent.top), sent.field,
                   cleanText(sent.say, kSayMaxChars)};
    // A picture must be a hero picture, or it must be empty when field is not set.
    const bool pictureFits = isHeroPicture(clean.picture) || (!clean.field && clean.picture.empty());
    if (!pictureFits) return sendTo(*seat.connection, Refused{"bad picture"});
    // Only the newest waiting presence is kept; an earlier one that had not yet had its turn is
    // replaced.
    seat.waiting = std::move(clean);
    // With a spacing of 100, presenceSentAt 1000 and a presence at 1050, the presence waits and
    // presenceDue_ becomes 1100, or stays earlier if something else is due sooner.
    if (now - seat.presenceSentAt >= kPresenceSpacingMs) {
        seat.presenceSentAt = now;
        relayPresence(code, room, seat);
    } else {
        waitingRooms_.insert(code);
        const Millis turn = seat.presenceSentAt + kPresenceSpacingMs;
        presenceDue_ = presenceDue_ ? std::min(*presenceDue_, turn) : turn;
    }
}

void Relay::relayPresence(const std::string& code, Room& room, Seat& from) {
    // The waiting presence becomes the one that later joiners are shown.
    from.latest = std::move(from.waiting);
    from.waiting.reset();
    const TheirPresence news{from.name, *from.latest};
    // Presence needs no one order: this relay's players see it at once, and
    // the exchange carries it only to a room with players elsewhere.
    deliverPresence(room, news);
    if (std::any_of(room.seats.begin(), room.seats.end(), [](const Seat& seat) { return !seat.ours; }))
        exchange_.publish(code, news);
}

void Relay::deliverPresence(Room& room, const TheirPresence& presence, const std::string& encoded) {
    // Readers are collected before sending because a refusal while sending resets seats'
    // connections.
    std::vector<ConnectionId> readers;
    for (const Seat& other : room.seats)
        if (other.connection && other.name != presence.from) readers.push_back(*other.connection);
    for (ConnectionId to : readers)
        if (!outbox_.sendPresence(to, presence, encoded)) refuse(to, "too slow");
}

void Relay::chat(const std::string& code, Seat& seat, const Chat& said, Millis now) {
    std::string text = cleanText(said.text, kChatMaxChars);
    // A line that is empty after cleaning is ignored without a reply.
    if (text.empty()) return;
    // Chat has its own bucket on the seat, separate from the connection's message bucket.
    if (!seat.chat.take(now)) return sendTo(*seat.connection, Refused{"too fast"});
    // The sender sees its own line as the room has it: stamped, cleaned, in
    // the room's order, which the exchange gives every relay alike.
    ChatLine line{seat.name, std::move(text)};
    exchange_.keepChat(code, line);
    exchange_.publish(code, line);
}

void Relay::leave(ConnectionId id, Connection& connection) {
    const std::string code = *connection.room;
    Room& room = rooms_.at(code);
    // seatedMessage calls this only after seatOf found a seat for this connection, so find_if has
    // a match.
    const auto seat = std::find_if(room.seats.begin(), room.seats.end(),
                                   [&](const Seat& s) { return s.connection == id; });
    const std::string name = seat->name;
    room.seats.erase(seat);
    // The room is cleared before refuse, so drop() finds no seat and publishes no Dropped after
    // the Left.
    connection.room.reset();
    exchange_.leave(code, name);
    exchange_.publish(code, Left{name});
    forgetEmptyRoom(code);
    // "bye" is not logged by refuse.
    refuse(id, "bye");
}

void Relay::roomEvent(const RoomEvent& event) {
    const auto found = rooms_.find(event.room);
    // News for rooms not known here is ignored.
    if (found == rooms_.end()) return;
    Room& room = found->second;
    std::visit(Overloaded{
                   [&](const TheirPresence& presence) {
                       // This relay's own presence was already delivered locally by relayPresence.
                       if (event.ours) return;
                       Seat* from = seatNamed(room, presence.from);
                       // Positions are stored only for other relays' seats; this relay's seats set
                       // theirs in relayPresence.
                       if (from && !from->ours) from->latest = presence.presence;
                       deliverPresence(room, presence, event.encoded);
                   },
                   [&](const ChatLine& line) {
                       room.history.push_back(line);
                       // History is capped at kHistoryLines, with the oldest line dropped first.
                       if (room.history.size() > kHistoryLines) room.history.pop_front();
                       std::vector<ConnectionId> readers;
                       for (const Seat& each : room.seats)
                           if (each.connection) readers.push_back(*each.connection);
                       // Every connected reader gets the line, the sender included.
                       for (ConnectionId reader : readers) sendTo(reader, line);
                   },
                   [&](const Joined& joined) { theirJoin(event.room, room, joined, event.ours); },
                   [&](const Dropped& dropped) {
                       Seat* seat = seatNamed(room, dropped.name);
                       // Another relay took this one for gone (it was slow
                       // to beat) while its player is here all along.
                       if (seat && seat->ours && seat->connection) {
                           if (!event.ours) reclaim(event.room, *seat);
                           return;
                       }
                       // Other readers hear of the drop unless the seat is this relay's and still
                       // connected.
                       if (seat && !seat->ours) seat->connected = false;
                       toOthers(room, dropped.name, dropped);
                   },
                   [&](const Left& left) { theirLeave(event.room, room, left.name, event.ours); },
                   [](const auto&) {},
               },
               event.message);
}

void Relay::theirJoin(const std::string& code, Room& room, const Joined& joined, bool ours) {
    Seat* seat = seatNamed(room, joined.name);
    // News of this relay's own join changes no seat; it was already mirrored in seated.
    if (!ours) {
        if (!seat) {
            room.seats.push_back(newSeat(joined.name, false, {}));
            seat = &room.seats.back();
        } else if (seat->ours) {
            // Taken back through another relay: the player is theirs now.
            if (seat->connection) replaced(*seat);
            seat->ours = false;
            seat->token.clear();
            seat->latest.reset();
        }
        seat->connected = true;
    }
    // Everyone except the newcomer hears the Joined, even when this relay sent it.
    toOthers(room, joined.name, joined);
    if (ours) return;
    // The newcomer's relay has not seen where this relay's players stand.
    for (const Seat& mine : room.seats)
        if (mine.ours && mine.connection && mine.latest)
            exchange_.publish(code, TheirPresence{mine.name, *mine.latest});
    // A seat of this relay may have just become another relay's, which can leave the room with no
    // seat of this relay's.
    forgetEmptyRoom(code);
}

void Relay::theirLeave(const std::string& code, Room& room, const std::string& name, bool ours) {
    const auto seat = std::find_if(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.name == name; });
    if (seat != room.seats.end()) {
        // Only this relay ends a seat it holds a connection for.
        if (!ours && seat->ours && seat->connection) return;
        // A seat is erased whether the news came from this relay or from another one.
        room.seats.erase(seat);
    }
    // Others hear the Left even when no seat by that name was known here.
    toOthers(room, name, Left{name});
    forgetEmptyRoom(code);
}

std::vector<KeptRoom> Relay::keptRooms() const {
    std::vector<KeptRoom> kept;
    for (const auto& [code, room] : rooms_) {
        KeptRoom each{code, {}, {room.history.begin(), room.history.end()}};
        for (const Seat& seat : room.seats)
            if (seat.ours) each.seats.push_back({seat.name, seat.token, seat.connection.has_value()});
        kept.push_back(std::move(each));
    }
    return kept;
}

void Relay::closed(ConnectionId id, Millis now) {
    lastNow_ = std::max(lastNow_, now);
    drop(id, now);
}

// The connection is gone: its seat, if it has one, is kept for a while.
void Relay::drop(ConnectionId id, Millis now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Room* room = nullptr;
    if (Seat* seat = seatOf(id, &room)) {
        // The seat keeps its latest position but loses any presence still waiting for its turn.
        seat->connection.reset();
        seat->waiting.reset();
        const std::string& code = *found->second.room;
        exchange_.drop(code, seat->name, now);
        exchange_.publish(code, Dropped{seat->name});
    }
    const std::string address = found->second.address;
    connections_.erase(found);
    // The count is decremented and the entry erased at zero, matching the increment in open.
    if (--perAddress_[address] <= 0) perAddress_.erase(address);
    // The outbox forgets the reader's backlog and any held presence.
    outbox_.forget(id);
}

void Relay::refuse(ConnectionId id, const std::string& reason) {
    const auto found = connections_.find(id);
    // Unknown ids are ignored, so refusing a connection twice is harmless.
    if (found == connections_.end()) return;
    if (reason != "bye" && reason != "replaced")
        log_.push_back("refused " + found->second.address + ": " + reason);
    outbox_.refuseAndClose(id, reason);
    // The connection's last heard time is used as the drop time, since refuse is not given the
    // clock.
    drop(id, found->second.heardAt);
}

void Relay::tick(Millis now) {
    lastNow_ = std::max(lastNow_, now);
    std::vector<std::pair<ConnectionId, std::string>> overdue;
    for (const auto& [id, connection] : connections_) {
        // A connection with no room, including one whose join still waits, is timed against its
        // opening; a seated one is timed against its last sign of life.
        if (!connection.room && now - connection.openedAt >= kHelloTimeoutMs) overdue.push_back({id, "no hello"});
        else if (now - connection.heardAt >= kSilenceTimeoutMs) overdue.push_back({id, "silent"});
    }
    // Refused after the loop because refuse erases from connections_.
    for (const auto& [id, reason] : overdue) refuse(id, reason);
    flushPresence(now);
    // Seats given up end through the exchange, whose news ends them here.
    std::vector<std::string> codes;
    for (const auto& entry : rooms_) codes.push_back(entry.first);
    // The exchange is given every room code known here.
    exchange_.beat(codes, now);
}

void Relay::flushPresence(Millis now) {
    // Reset and then rebuilt from the seats that still wait.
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
                relayPresence(*code, room->second, seat);
            }
        // A room leaves the waiting set once nothing in it waits, or if it is no longer known
        // here.
        code = stillWaiting ? std::next(code) : waitingRooms_.erase(code);
    }
}

void Relay::shutDown() {
    std::vector<ConnectionId> everyone;
    for (const auto& entry : connections_) everyone.push_back(entry.first);
    for (ConnectionId id : everyone) {
        // Refusals go straight to the outbox without drop(), and the tables are then cleared
        // wholesale.
        outbox_.refuseAndClose(id, "shutting down");
        connections_.erase(id);
    }
    perAddress_.clear();
    rooms_.clear();
    waitingRooms_.clear();
    presenceDue_.reset();
}

void Relay::sendTo(ConnectionId id, const ServerMessage& message) {
    // A reader too far behind is closed as "too slow".
    if (!outbox_.send(id, message)) refuse(id, "too slow");
}

void Relay::toOthers(Room& room, const std::string& from, const ServerMessage& message) {
    std::vector<ConnectionId> readers;
    for (const Seat& other : room.seats)
        if (other.name != from && other.connection) readers.push_back(*other.connection);
    for (ConnectionId reader : readers) sendTo(reader, message);
}

// A room stays known here while a player of this relay has a seat in it.
void Relay::forgetEmptyRoom(const std::string& code) {
    const auto found = rooms_.find(code);
    if (found == rooms_.end()) return;
    const auto& seats = found->second.seats;
    // The room is kept while any seat of this relay remains in it, connected or not.
    if (std::any_of(seats.begin(), seats.end(), [](const Seat& seat) { return seat.ours; })) return;
    rooms_.erase(found);
    waitingRooms_.erase(code);
    // The room is also removed from the waiting set and unsubscribed from the exchange's news.
    exchange_.unsubscribe(code);
}

Relay::Seat* Relay::seatNamed(Room& room, const std::string& name) {
    for (Seat& seat : room.seats)
        if (seat.name == name) return &seat;
    return nullptr;
}

Relay::Seat* Relay::seatOf(ConnectionId id, Room** into) {
    const auto connection = connections_.find(id);
    if (connection == connections_.end() || !connection->second.room) return nullptr;
    const auto room = rooms_.find(*connection->second.room);
    if (room == rooms_.end()) return nullptr;
    for (Seat& seat : room->second.seats)
        if (seat.connection == id) {
            // The room is written only when a seat is found.
            if (into) *into = &room->second;
            return &seat;
        }
    return nullptr;
}

}  // namespace tt::rooms
