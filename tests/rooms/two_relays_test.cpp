// Two relays sharing one store of rooms, on one virtual clock: players on
// either relay meet in a room, a relay that stops beating leaves its
// players' seats kept for them, codes are never given twice, and a store
// out of reach leaves each relay's own rooms going.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rooms/relay.h"
#include "rooms/shared_rooms.h"

namespace tt::rooms::test {
namespace {

// The same walking presence as the single-relay tests, standing inside the field.
const Presence kWalking{"EmberWalkRight", 1200, 1500, true, "hi"};

// One relay of the two, with what its clients were sent.
struct Side {
    // The relay is given a reference to the exchange and draws from this side's own generator. The
    // members are declared in the order exchange, random, relay, so both exist before the relay is
    // built.
    Side(SharedRooms& store, const std::string& name, std::uint64_t seed)
        : exchange(store.exchange(name)),
          random(seed),
          relay(std::make_unique<Relay>(ServerLimits{}, [this] { return random(); }, *exchange)) {}

    // Moves the relay's pending actions into per-connection inboxes and keeps the latest close
    // reason for each connection. A killed side has no relay and collects nothing.
    void collect() {
        if (!relay) return;
        for (Action& action : relay->takeActions()) {
            if (auto* send = std::get_if<Send>(&action)) inbox[send->to].push_back(std::move(send->text));
            else if (auto* close = std::get_if<Close>(&action)) closes[close->who] = close->reason;
        }
    }

    // The relay killed: gone without a word, its seats left in the store.
    void kill() {
        // The relay is destroyed before the exchange it refers to.
        relay.reset();
        exchange.reset();
    }

    std::unique_ptr<RoomExchange> exchange;
    std::mt19937_64 random;
    std::unique_ptr<Relay> relay;
    std::map<ConnectionId, std::vector<std::string>> inbox;
    std::map<ConnectionId, std::string> closes;
};

class TwoRelays : public ::testing::Test {
protected:
    // Both relays draw the same random numbers: they try the same codes.
    TwoRelays() : a(store, "a", 7), b(store, "b", 7) {}

    // Ids are unique across both relays. The address cycles over 200 values, so even the 300-room
    // test puts at most two connections on one address.
    ConnectionId join(Side& side, const std::string& name, std::optional<std::string> room = {},
                      std::optional<std::string> token = {}) {
        const ConnectionId id = ++lastId;
        side.relay->open(id, "10.0.0." + std::to_string(id % 200), now);
        say(side, id, Hello{kProtocolVersion, name, std::move(room), std::move(token)});
        return id;
    }

    // Both sides are collected after every message, because a message on one relay can make the
    // other relay send.
    void say(Side& side, ConnectionId id, const ClientMessage& message) {
        side.relay->text(id, encode(message), now);
        collectAll();
    }

    // Time passes on the relays' clocks (a relay left out is stalled), every
    // client alive.
    void advance(Millis ms, std::initializer_list<Side*> ticking = {}) {
        // With no sides named, both relays tick. Naming only one leaves the other without ticks,
        // like a stalled relay.
        const std::vector<Side*> sides = ticking.size() ? std::vector<Side*>(ticking) : std::vector<Side*>{&a, &b};
        for (Millis step = 0; step < ms;) {
            // Moves the clock in steps of at most a second, so 2'500 ms ticks at 1'000, 1'000 and
            // 500.
            const Millis next = std::min<Millis>(1'000, ms - step);
            now += next;
            step += next;
            for (Side* side : sides)
                if (side->relay) {
                    // Every connection with an inbox is marked alive, so silence never closes the
                    // players under test.
                    for (const auto& entry : side->inbox) side->relay->alive(entry.first, now);
                    side->relay->tick(now);
                }
            collectAll();
        }
    }

    void collectAll() {
        a.collect();
        b.collect();
    }

    // What `id` was sent of one type since the last look for it.
    template <class T>
    std::vector<T> receivedOf(Side& side, ConnectionId id) {
        std::vector<T> found;
        // Matching messages are removed and the rest are kept, so a later look for another type
        // still finds its own.
        std::erase_if(side.inbox[id], [&](const std::string& text) {
            const auto message = decodeServer(text);
            const T* wanted = message ? std::get_if<T>(&*message) : nullptr;
            if (wanted) found.push_back(*wanted);
            return wanted != nullptr;
        });
        return found;
    }

    // Expects exactly one Welcome. If there is none, it returns an empty Welcome so the test can
    // go on and fail on its fields.
    Welcome welcomeOf(Side& side, ConnectionId id) {
        const auto welcomes = receivedOf<Welcome>(side, id);
        EXPECT_EQ(welcomes.size(), 1u);
        return welcomes.empty() ? Welcome{} : welcomes.front();
    }

    std::vector<std::string> chatTexts(Side& side, ConnectionId id) {
        std::vector<std::string> texts;
        for (const ChatLine& line : receivedOf<ChatLine>(side, id)) texts.push_back(line.from + ": " + line.text);
        return texts;
    }

    // Declared before a and b, so the store exists when their exchanges are made from it.
    SharedRooms store;
    Side a;
    Side b;
    Millis now = 1'000;
    ConnectionId lastId = 0;
};

// Bo joins on relay b the room that was made on a. The name "ana" meets "Ana" and becomes "ana 2".
// The history and Ana's last presence cross over to b, and each chat line reaches both players in
// the same order. Bo's presence reaches Ana and is not echoed back to Bo. A third player is
// refused on either relay. After Bo leaves, b no longer counts the room, but a still does.
TEST_F(TwoRelays, PlayersOnEitherRelayMeetTalkAndSeeEachOther) {
    const ConnectionId ana = join(a, "Ana");
    const Welcome first = welcomeOf(a, ana);
    say(a, ana, Chat{"before you came"});
    EXPECT_EQ(chatTexts(a, ana), std::vector<std::string>{"Ana: before you came"});
    say(a, ana, kWalking);

    const ConnectionId bo = join(b, "ana", first.room);
    const Welcome second = welcomeOf(b, bo);
    EXPECT_EQ(second.name, "ana 2");
    ASSERT_EQ(second.history.size(), 1u);
    EXPECT_EQ(second.history[0].text, "before you came");
    ASSERT_EQ(second.others.size(), 1u);
    EXPECT_EQ(second.others[0].name, "Ana");
    const auto joined = receivedOf<Joined>(a, ana);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].name, "ana 2");
    // Where Ana stood before Bo came reaches Bo through her relay.
    const auto seen = receivedOf<TheirPresence>(b, bo);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].presence.left, 1200);

    say(b, bo, Chat{"hello from b"});
    say(a, ana, Chat{"hello from a"});
    const std::vector<std::string> both{"ana 2: hello from b", "Ana: hello from a"};
    EXPECT_EQ(chatTexts(a, ana), both);
    EXPECT_EQ(chatTexts(b, bo), both);
    now += kPresenceSpacingMs;
    say(b, bo, Presence{"EmberWalkRight", 50, 60, true, ""});
    const auto theirs = receivedOf<TheirPresence>(a, ana);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0].from, "ana 2");
    EXPECT_TRUE(receivedOf<TheirPresence>(b, bo).empty());

    for (Side* side : {&a, &b}) {
        const ConnectionId cy = join(*side, "Cy", first.room);
        EXPECT_EQ(side->closes[cy], "room full");
    }
    say(b, bo, Leave{});
    EXPECT_EQ(receivedOf<Left>(a, ana).at(0).name, "ana 2");
    EXPECT_EQ(b.relay->roomCount(), 0u);
    EXPECT_EQ(a.relay->roomCount(), 1u);
}

// Three hundred rooms are made on the two relays in turn, and both draw identical random numbers.
// The codes still all differ, and the store holds every room.
TEST_F(TwoRelays, ACodeIsNeverGivenTwice) {
    std::set<std::string> codes;
    const int rooms = 300;
    for (int i = 0; i < rooms; ++i) {
        Side& side = i % 2 ? b : a;
        const ConnectionId id = join(side, "P");
        codes.insert(welcomeOf(side, id).room);
    }
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(rooms));
    EXPECT_EQ(store.roomCount(), static_cast<std::size_t>(rooms));
}

// With a killed, b reports Ana as Dropped once kRelayGoneMs passes. Within kSeatKeptMs her token
// takes the seat back on b, with her name and the history. The seat then lives on b, so a later
// kSeatKeptMs gives no Left and Bo stays connected.
TEST_F(TwoRelays, AKilledRelaysPlayerComesBackThroughTheOther) {
    const ConnectionId ana = join(a, "Ana");
    const Welcome kept = welcomeOf(a, ana);
    const ConnectionId bo = join(b, "Bo", kept.room);
    say(a, ana, Chat{"line one"});
    receivedOf<ChatLine>(b, bo);
    a.kill();

    advance(kRelayGoneMs);
    EXPECT_EQ(receivedOf<Dropped>(b, bo).at(0).name, "Ana");
    // Stopping 2'000 ms short of kSeatKeptMs leaves room for the one-second ticks.
    advance(kSeatKeptMs - 2'000);
    EXPECT_EQ(b.closes.count(bo), 0u);
    const ConnectionId back = join(b, "someone", kept.room, kept.token);
    const Welcome resumed = welcomeOf(b, back);
    EXPECT_TRUE(resumed.resumed);
    EXPECT_EQ(resumed.name, "Ana");
    ASSERT_EQ(resumed.history.size(), 1u);
    EXPECT_TRUE(receivedOf<Joined>(b, bo).at(0).resumed);
    say(b, back, Chat{"line two"});
    EXPECT_EQ(chatTexts(b, bo), std::vector<std::string>{"Ana: line two"});
    advance(kSeatKeptMs);
    EXPECT_TRUE(receivedOf<Left>(b, bo).empty());
    EXPECT_EQ(b.closes.count(bo), 0u);
}

// Only b ticks, so a looks gone and Ana is dropped. Ana's connection on a was never closed, so a
// resumed Joined follows, her seat is never given up, and the room stays full.
TEST_F(TwoRelays, ARelayThatWasSlowToBeatTakesItsPlayersSeatBack) {
    const ConnectionId ana = join(a, "Ana");
    const std::string room = welcomeOf(a, ana).room;
    const ConnectionId bo = join(b, "Bo", room);
    advance(kRelayGoneMs, {&b});
    EXPECT_EQ(receivedOf<Dropped>(b, bo).at(0).name, "Ana");
    EXPECT_TRUE(receivedOf<Joined>(b, bo).at(0).resumed);
    advance(kSeatKeptMs);
    EXPECT_TRUE(receivedOf<Left>(b, bo).empty());
    EXPECT_EQ(b.closes[join(b, "Cy", room)], "room full");
    EXPECT_EQ(a.closes.count(ana), 0u);
}

// With a dead, the seat is given up once kRelayGoneMs plus kSeatKeptMs have passed, and Bo hears
// Left.
TEST_F(TwoRelays, ASeatNotTakenBackAfterItsRelayDiedIsGiven) {
    const ConnectionId ana = join(a, "Ana");
    const ConnectionId bo = join(b, "Bo", welcomeOf(a, ana).room);
    a.kill();
    advance(kRelayGoneMs + kSeatKeptMs);
    EXPECT_EQ(receivedOf<Left>(b, bo).at(0).name, "Ana");
}

// The store restarted with nothing kept: both relays lose it at once.
TEST_F(TwoRelays, WithTheStoreGoneEachRelaysOwnRoomsGoOnAndSplitOnesComeBack) {
    // Al and Ed share a room that only relay a holds. Ana on a and Bo on b share a room split
    // across both relays.
    const ConnectionId al = join(a, "Al");
    const std::string local = welcomeOf(a, al).room;
    const ConnectionId ed = join(a, "Ed", local);
    const Welcome edWelcome = welcomeOf(a, ed);
    const ConnectionId ana = join(a, "Ana");
    const std::string split = welcomeOf(a, ana).room;
    say(a, ana, Chat{"kept line"});
    const ConnectionId bo = join(b, "Bo", split);
    const Welcome boWelcome = welcomeOf(b, bo);

    // With the store cut off from both relays, a's own room still chats and even resumes Ed by
    // token. New rooms and joins to the split room are refused "rooms unavailable", and the two
    // halves of the split room stop hearing each other.
    store.cutOff("a");
    store.cutOff("b");
    EXPECT_FALSE(a.exchange->shared());
    say(a, al, Chat{"still here"});
    EXPECT_EQ(chatTexts(a, ed), std::vector<std::string>{"Al: still here"});
    // Ed's connection drops and comes back through its own relay.
    a.relay->closed(ed, now);
    collectAll();
    const ConnectionId edBack = join(a, "Ed", local, edWelcome.token);
    EXPECT_TRUE(welcomeOf(a, edBack).resumed);
    EXPECT_EQ(a.closes[join(a, "Cy")], "rooms unavailable");
    EXPECT_EQ(b.closes[join(b, "Cy", split)], "rooms unavailable");
    // Clears Ana's earlier chat, so only the next line is compared.
    chatTexts(a, ana);
    say(a, ana, Chat{"anyone?"});
    EXPECT_EQ(chatTexts(a, ana), std::vector<std::string>{"Ana: anyone?"});
    EXPECT_TRUE(chatTexts(b, bo).empty());
    advance(5'000);

    // After the restart and reconnect, the split room joins up again. The relays keep its history
    // and both seats, and neither seat is dropped or given up.
    store.restart();
    store.reconnect("a", now);
    store.reconnect("b", now);
    collectAll();
    say(b, bo, Chat{"back"});
    EXPECT_EQ(chatTexts(a, ana), std::vector<std::string>{"Bo: back"});
    say(a, al, Chat{"and here"});
    EXPECT_EQ(chatTexts(a, edBack), (std::vector<std::string>{"Al: and here"}));
    // The restarted store has the room again, with the history the relays
    // kept, and no third player gets in.
    const ConnectionId late = join(b, "Cy", split);
    EXPECT_EQ(b.closes[late], "room full");
    advance(kSeatKeptMs);
    for (auto [side, id] : {std::pair{&a, ana}, std::pair{&b, bo}}) {
        EXPECT_TRUE(receivedOf<Dropped>(*side, id).empty());
        EXPECT_TRUE(receivedOf<Left>(*side, id).empty());
    }
    b.relay->closed(bo, now);
    collectAll();
    // Bo comes back through the other relay and still gets the history from before the cut.
    const ConnectionId boBack = join(a, "Bo", split, boWelcome.token);
    EXPECT_EQ(welcomeOf(a, boBack).history.front().text, "kept line");
}

// One relay out of the store's reach while the other keeps it: the other
// takes it for gone, and it claims its players' seats back once it is back.
TEST_F(TwoRelays, ARelayCutOffAWhileTakesItsPlayersSeatsBack) {
    // Only a is cut off, so b drops Ana after kRelayGoneMs. When a reconnects it claims her seat
    // back, Bo hears a resumed Joined, no Left follows, and Ana's connection is never closed.
    const ConnectionId ana = join(a, "Ana");
    const std::string split = welcomeOf(a, ana).room;
    const ConnectionId bo = join(b, "Bo", split);
    store.cutOff("a");
    advance(kRelayGoneMs);
    EXPECT_EQ(receivedOf<Dropped>(b, bo).at(0).name, "Ana");
    store.reconnect("a", now);
    collectAll();
    EXPECT_TRUE(receivedOf<Joined>(b, bo).at(0).resumed);
    advance(kSeatKeptMs);
    EXPECT_TRUE(receivedOf<Left>(b, bo).empty());
    EXPECT_EQ(a.closes.count(ana), 0u);
}

}  // namespace
}  // namespace tt::rooms::test
