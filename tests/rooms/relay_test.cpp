// The room rules on the virtual clock: joining, names, chat, presence, seats
// kept for a reconnect, and every limit at its edge and one past it.

#include <gtest/gtest.h>

#include "relay_fixture.h"

namespace tt::rooms::test {
namespace {

using Rooms = RelayFixture;

const Presence kWalking{"EmberWalkRight", 1200, 1500, true, "hi"};

// One room holds two players. The first join without a code makes a room, and its Welcome lists no
// others. The second joins by that code, and the first hears Joined. A third is refused with both
// a Refused and a close saying "room full", nothing reaches the first, and no new room is made.
TEST_F(Rooms, ANewRoomThenAFriendByItsCodeThenNoThird) {
    const ConnectionId ana = join("Ana");
    const Welcome first = welcomeOf(ana);
    // The code the relay made reads back unchanged, so it is already in the capital form that
    // readRoomCode returns.
    EXPECT_EQ(readRoomCode(first.room), first.room);
    EXPECT_EQ(first.name, "Ana");
    EXPECT_TRUE(first.others.empty());

    const ConnectionId bo = join("Bo", first.room);
    const Welcome second = welcomeOf(bo);
    EXPECT_EQ(second.room, first.room);
    ASSERT_EQ(second.others.size(), 1u);
    EXPECT_EQ(second.others[0].name, "Ana");
    const auto joined = receivedOf<Joined>(ana);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].name, "Bo");

    const ConnectionId cy = join("Cy", first.room);
    EXPECT_EQ(closedWith(cy), "room full");
    EXPECT_EQ(receivedOf<Refused>(cy).at(0).reason, "room full");
    // The refused third is never announced to the room, so Ana has nothing more waiting.
    EXPECT_TRUE(received(ana).empty());
    EXPECT_EQ(relay.roomCount(), 1u);
}

TEST_F(Rooms, ANamedCodeMakesTheRoomInCapitals) {
    const ConnectionId ana = join("Ana", "abc234");
    EXPECT_EQ(welcomeOf(ana).room, "ABC234");
    const ConnectionId bo = join("Bo", "ABC234");
    EXPECT_EQ(welcomeOf(bo).others.size(), 1u);
    const ConnectionId cy = join("Cy", "ABC0OI");
    EXPECT_EQ(closedWith(cy), "bad room");
}

// The second name is cleaned like chat and cut to 16 characters. If it then matches the first
// name, ignoring case, it gets " 2" and is cut so the whole still fits in 16: "0123456789abcdef"
// becomes 14 characters plus " 2". A name that cleans to nothing is closed as "bad name".
TEST_F(Rooms, NamesAreCleanedAndMadeUnique) {
    struct Case {
        std::string first;
        std::string second;
        std::optional<std::string> known;  // none: refused
    };
    const Case cases[] = {
        {"Ana", "Bo", "Bo"},
        {"Ana", "Ana", "Ana 2"},
        {"Ana", "ana", "ana 2"},
        {"Ana", " \xE2\x80\xAE" "Ana\n", "Ana 2"},
        {"Ana", "Bo\xE2\x80\x8B" "b", "Bob"},
        {"Ana", "0123456789abcdefXYZ", "0123456789abcdef"},
        {"0123456789abcdef", "0123456789abcdef", "0123456789abcd 2"},
        {"Ana", "", std::nullopt},
        {"Ana", "\xE2\x80\x8B\xE2\x80\x8F ", std::nullopt},
    };
    // Gives each case its own last address byte, so no address holds more than the two connections
    // of one case.
    int address = 0;
    for (const Case& c : cases) {
        const std::string from = "10.0.0." + std::to_string(++address);
        const ConnectionId first = join(c.first, {}, from);
        const std::string room = welcomeOf(first).room;
        const ConnectionId second = join(c.second, room, from);
        if (c.known) EXPECT_EQ(welcomeOf(second).name, *c.known) << c.second;
        else EXPECT_EQ(closedWith(second), "bad name") << c.second;
    }
}

// A chat line is echoed to its sender, stamped with the sender's name. Line breaks and outer
// blanks are cut, and 201 characters become 200. A line that is blank after cleaning gives no chat
// line, so three says give two lines. Both lines are handed to a newcomer as the history in its
// Welcome.
TEST_F(Rooms, ChatIsStampedCleanedCappedAndKeptForNewcomers) {
    const ConnectionId ana = join("Ana");
    const std::string room = welcomeOf(ana).room;
    say(ana, Chat{"before you came\r\n"});
    say(ana, Chat{std::string(201, 'x')});
    say(ana, Chat{" \t "});
    const auto echoed = receivedOf<ChatLine>(ana);
    ASSERT_EQ(echoed.size(), 2u);
    EXPECT_EQ(echoed[0].from, "Ana");
    EXPECT_EQ(echoed[0].text, "before you came");
    EXPECT_EQ(echoed[1].text, std::string(200, 'x'));

    const ConnectionId bo = join("Bo", room);
    const Welcome welcome = welcomeOf(bo);
    ASSERT_EQ(welcome.history.size(), 2u);
    EXPECT_EQ(welcome.history[0].text, "before you came");
    say(bo, Chat{"hello"});
    EXPECT_EQ(receivedOf<ChatLine>(ana).at(0).from, "Bo");
}

TEST_F(Rooms, HistoryKeepsTheLastTwentyLines) {
    const ConnectionId ana = join("Ana");
    const std::string room = welcomeOf(ana).room;
    for (int i = 0; i < 25; ++i) {
        say(ana, Chat{"line " + std::to_string(i)});
        advance(kChatRefillMs);
    }
    const Welcome welcome = welcomeOf(join("Bo", room));
    ASSERT_EQ(welcome.history.size(), kHistoryLines);
    EXPECT_EQ(welcome.history.front().text, "line 5");
    EXPECT_EQ(welcome.history.back().text, "line 24");
}

// Up to kChatBurst lines go through at once, and the next one is refused "too fast". One
// millisecond before kChatRefillMs a line is still dropped. At exactly kChatRefillMs one line is
// allowed again. Refusals never close the connection.
TEST_F(Rooms, ChatComesInABurstOfFiveThenOneASecond) {
    const ConnectionId ana = join("Ana");
    received(ana);
    const auto lines = [&] { return receivedOf<ChatLine>(ana).size(); };
    for (int i = 0; i < kChatBurst; ++i) say(ana, Chat{"x"});
    EXPECT_EQ(lines(), static_cast<std::size_t>(kChatBurst));
    say(ana, Chat{"dropped"});
    EXPECT_EQ(receivedOf<Refused>(ana).at(0).reason, "too fast");
    advance(kChatRefillMs - 1);
    say(ana, Chat{"dropped"});
    // Neither dropped line reached Ana, because the burst was already counted and taken away.
    EXPECT_EQ(lines(), 0u);
    advance(1);
    say(ana, Chat{"a second on"});
    EXPECT_EQ(lines(), 1u);
    EXPECT_FALSE(closedWith(ana));
}

// Ana's presence reaches Bo under her name. Left -5000 and top 99999 are held to -390 and 2370,
// the field edges that clampLeft and clampTop keep, and the say line is cleaned like chat.
TEST_F(Rooms, PresenceReachesTheOtherHeldToTheFieldAndTheHeroes) {
    const ConnectionId ana = join("Ana");
    const ConnectionId bo = join("Bo", welcomeOf(ana).room);
    received(ana);
    received(bo);
    say(ana, Presence{"RookJumpLeft", -5000, 99999, true, "\xE2\x80\xAEwho?\n"});
    const auto seen = receivedOf<TheirPresence>(bo);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].from, "Ana");
    EXPECT_EQ(seen[0].presence.picture, "RookJumpLeft");
    EXPECT_EQ(seen[0].presence.left, -390);
    EXPECT_EQ(seen[0].presence.top, 2370);
    EXPECT_EQ(seen[0].presence.say, "who?");

    // After the spacing has passed, two refused presences are followed by an accepted one at the
    // same instant, so a refused presence does not use up the spacing.
    advance(kPresenceSpacingMs);
    say(ana, Presence{"MaskerLeft1", 0, 0, true, ""});
    say(ana, Presence{"", 0, 0, true, ""});
    EXPECT_EQ(receivedOf<Refused>(ana).size(), 2u);
    say(ana, Presence{"", 0, 0, false, ""});  // no picture while the field is closed
    EXPECT_FALSE(receivedOf<TheirPresence>(bo).at(0).presence.field);
}

// Ana sends a presence every 5 ms for one second, 200 in all, each with its own left. About one
// per kPresenceSpacingMs is relayed. Presences sent inside the spacing wait, and later ones
// replace them, so after the last wait Bo gets the final one sent, with left 995.
TEST_F(Rooms, PresenceComesAtMostThirtyTimesASecondAndTheLatestWins) {
    const ConnectionId ana = join("Ana");
    const ConnectionId bo = join("Bo", welcomeOf(ana).room);
    received(bo);
    int relayed = 0;
    Presence last = kWalking;
    for (int ms = 0; ms < 1000; ms += 5) {
        last.left = ms;
        say(ana, last);
        advance(5);
        relayed += static_cast<int>(receivedOf<TheirPresence>(bo).size());
    }
    advance(kPresenceSpacingMs);
    const auto tail = receivedOf<TheirPresence>(bo);
    relayed += static_cast<int>(tail.size());
    EXPECT_LE(relayed, 31);  // 30 in the second, and the one still waiting at its end
    EXPECT_GE(relayed, 28);
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail.back().presence.left, 995);
}

// The first presence goes at once, so nothing is due. One sent 10 ms later is held until
// kPresenceSpacingMs after the first, and presenceDue reports that time. A flush one millisecond
// early sends nothing. A flush at the due time sends the latest held presence, left 1300, and
// nothing stays due.
TEST_F(Rooms, WaitingPresenceSaysWhenItIsDue) {
    const ConnectionId ana = join("Ana");
    const ConnectionId bo = join("Bo", welcomeOf(ana).room);
    say(ana, kWalking);
    EXPECT_FALSE(relay.presenceDue());
    now += 10;
    Presence moved = kWalking;
    moved.left = 1300;
    say(ana, moved);
    ASSERT_EQ(relay.presenceDue(), now - 10 + kPresenceSpacingMs);
    received(bo);
    now = *relay.presenceDue() - 1;
    relay.flushPresence(now);
    // A flush before the due time produces no actions at all.
    EXPECT_TRUE(relay.takeActions().empty());
    relay.flushPresence(++now);
    // advance(0) collects what the flush sent without moving the clock.
    advance(0);
    EXPECT_EQ(receivedOf<TheirPresence>(bo).at(0).presence.left, 1300);
    EXPECT_FALSE(relay.presenceDue());
}

// The relay keeps each seat's last presence and gives it to a newcomer, so Bo sees Ana at 1200
// without Ana moving again.
TEST_F(Rooms, ANewcomerSeesWhereTheOtherStands) {
    const ConnectionId ana = join("Ana");
    const std::string room = welcomeOf(ana).room;
    say(ana, kWalking);
    const ConnectionId bo = join("Bo", room);
    EXPECT_EQ(receivedOf<TheirPresence>(bo).at(0).presence.left, 1200);
}

// closed() is a lost connection, unlike Leave. The other player hears Dropped, and the seat stays
// taken, so a third is still refused. One millisecond before kSeatKeptMs, a Hello with the room
// and token takes the seat back whatever name it gives. The player gets the old name and token,
// and the other hears a Joined marked resumed.
TEST_F(Rooms, ADroppedSeatIsKeptAMinuteForItsToken) {
    const ConnectionId ana = join("Ana");
    const Welcome welcome = welcomeOf(ana);
    const ConnectionId bo = join("Bo", welcome.room);
    received(bo);
    relay.closed(ana, now);
    advance(0);
    EXPECT_EQ(receivedOf<Dropped>(bo).at(0).name, "Ana");
    EXPECT_EQ(closedWith(join("Cy", welcome.room)), "room full");

    wait(kSeatKeptMs - 1, {bo});
    const ConnectionId back = connect();
    say(back, Hello{kProtocolVersion, "whatever", welcome.room, welcome.token});
    const Welcome resumed = welcomeOf(back);
    EXPECT_TRUE(resumed.resumed);
    EXPECT_EQ(resumed.name, "Ana");
    EXPECT_EQ(resumed.token, welcome.token);
    EXPECT_TRUE(receivedOf<Joined>(bo).at(0).resumed);
}

// At exactly kSeatKeptMs the seat is given up and the other player hears Left. The old token then
// counts only as a new join and receives a fresh token.
TEST_F(Rooms, ASeatNotTakenBackInAMinuteIsGiven) {
    const ConnectionId ana = join("Ana");
    const Welcome welcome = welcomeOf(ana);
    const ConnectionId bo = join("Bo", welcome.room);
    relay.closed(ana, now);
    wait(kSeatKeptMs, {bo});
    EXPECT_EQ(receivedOf<Left>(bo).at(0).name, "Ana");
    // The token of a given-up seat is only a new join.
    const ConnectionId late = connect();
    say(late, Hello{kProtocolVersion, "Ana", welcome.room, welcome.token});
    const Welcome again = welcomeOf(late);
    EXPECT_FALSE(again.resumed);
    EXPECT_NE(again.token, welcome.token);
}

// A token that does not match the held seat cannot take it. The seat still counts, so the room is
// full.
TEST_F(Rooms, AWrongTokenTakesNoSeat) {
    const ConnectionId ana = join("Ana");
    const Welcome welcome = welcomeOf(ana);
    join("Bo", welcome.room);
    relay.closed(ana, now);
    const ConnectionId thief = connect();
    say(thief, Hello{kProtocolVersion, "Ana", welcome.room, "not-the-token"});
    EXPECT_EQ(closedWith(thief), "room full");
}

// Leave closes with "bye", and the other player hears Left at once, with no seat kept. The room
// lasts while one player is in it. After the second leaves, no room or connection is counted.
TEST_F(Rooms, ARoomEndsWhenBothHaveLeft) {
    const ConnectionId ana = join("Ana");
    const ConnectionId bo = join("Bo", welcomeOf(ana).room);
    say(ana, Leave{});
    EXPECT_EQ(closedWith(ana), "bye");
    EXPECT_EQ(receivedOf<Left>(bo).at(0).name, "Ana");
    EXPECT_EQ(relay.roomCount(), 1u);
    say(bo, Leave{});
    EXPECT_EQ(relay.roomCount(), 0u);
    EXPECT_EQ(relay.connectionCount(), 0u);
}

// Before a Hello, the first frame decides. A Hello padded to exactly kMaxFrameBytes passes, and
// one byte more closes "too big". Anything else, readable or not, closes "not hello", and another
// protocol version closes "wrong version". A nullopt reason means the connection stays open. A
// binary frame closes even after a Hello.
TEST_F(Rooms, FramesAndFirstMessagesThatCloseTheConnection) {
    const std::string hello = encode(Hello{kProtocolVersion, "Ana", {}, {}});
    struct Case {
        std::string frame;
        std::optional<std::string> reason;
    };
    const Case cases[] = {
        {hello, std::nullopt},
        {hello + std::string(kMaxFrameBytes - hello.size(), ' '), std::nullopt},
        {hello + std::string(kMaxFrameBytes - hello.size() + 1, ' '), "too big"},
        {encode(Chat{"hi"}), "not hello"},
        {"garbage", "not hello"},
        {encode(Hello{kProtocolVersion + 1, "Ana", {}, {}}), "wrong version"},
    };
    for (const Case& c : cases) {
        const ConnectionId id = connect();
        frame(id, c.frame);
        EXPECT_EQ(closedWith(id), c.reason) << c.frame.substr(0, 60);
    }
    const ConnectionId binary = join("Bo");
    relay.binary(binary, now);
    advance(0);
    EXPECT_EQ(closedWith(binary), "binary");
}

// After the Hello, an unknown type and a second Hello are each answered with a Refused, but the
// connection stays open and Ping still gets Pong.
TEST_F(Rooms, AfterHelloABadMessageIsRefusedNotFatal) {
    const ConnectionId ana = join("Ana");
    received(ana);
    frame(ana, "{\"type\":\"dance\"}");
    say(ana, Hello{kProtocolVersion, "Again", {}, {}});
    EXPECT_EQ(receivedOf<Refused>(ana).size(), 2u);
    EXPECT_FALSE(closedWith(ana));
    say(ana, Ping{});
    EXPECT_EQ(receivedOf<Pong>(ana).size(), 1u);
}

// kMessageBurst counts every message, the Hello included. So kMessageBurst − 1 pings still pass,
// and one more closes the connection "too fast".
TEST_F(Rooms, AFloodOfMessagesClosesTheConnection) {
    const ConnectionId ana = join("Ana");
    for (int i = 1; i < kMessageBurst; ++i) say(ana, Ping{});  // the hello was one
    EXPECT_FALSE(closedWith(ana));
    say(ana, Ping{});
    EXPECT_EQ(closedWith(ana), "too fast");
}

// A connection that never sends a Hello closes "no hello" at exactly kHelloTimeoutMs. A joined one
// closes "silent" exactly kSilenceTimeoutMs after its last sign of life, which here is the alive()
// call.
TEST_F(Rooms, SilenceAndAMissingHelloTimeOut) {
    const ConnectionId quiet = connect();
    const ConnectionId ana = join("Ana");
    advance(kHelloTimeoutMs - 1);
    EXPECT_FALSE(closedWith(quiet));
    advance(1);
    EXPECT_EQ(closedWith(quiet), "no hello");
    relay.alive(ana, now);
    advance(kSilenceTimeoutMs - 1);
    EXPECT_FALSE(closedWith(ana));
    advance(1);
    EXPECT_EQ(closedWith(ana), "silent");
}

// The test below shows what these numbers allow: three connections per address, five in total, and
// two rooms.
class CappedRooms : public RelayFixture {
protected:
    CappedRooms() : RelayFixture(ServerLimits{3, 5, 2}) {}
};

TEST_F(CappedRooms, ConnectionsPerAddressTotalAndRoomsAreCapped) {
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(closedWith(connect("10.0.0.1")));
    EXPECT_EQ(closedWith(connect("10.0.0.1")), "too many connections");
    const ConnectionId fourth = connect("10.0.0.2");
    EXPECT_FALSE(closedWith(fourth));
    EXPECT_FALSE(closedWith(connect("10.0.0.3")));
    EXPECT_EQ(closedWith(connect("10.0.0.4")), "server full");
    // The two refused connections leave two log entries.
    EXPECT_EQ(relay.takeLog().size(), 2u);

    // Closing one connection frees a place under the total cap, so the address that was refused
    // now gets in.
    relay.closed(fourth, now);  // a place is free again
    EXPECT_FALSE(closedWith(connect("10.0.0.4")));
}

// Each join comes from its own address, so the room cap, not the address cap, refuses the third
// room as "server full".
TEST_F(CappedRooms, RoomsAreCapped) {
    join("A", {}, "10.0.0.1");
    join("B", {}, "10.0.0.2");
    EXPECT_EQ(closedWith(join("C", {}, "10.0.0.3")), "server full");
}

// Bo never has bytes reported written, so everything sent to Bo counts as backlog. With
// 150-character say lines the backlog soon passes its mark, and presence to Bo is held back. Only
// the latest held presence is kept, so presence alone never closes Bo. Once written() reports 1 <<
// 20 bytes, that latest one, left 399, goes out.
TEST_F(Rooms, ASlowReaderGetsTheLatestPresenceThenIsDropped) {
    const ConnectionId ana = join("Ana");
    const ConnectionId bo = join("Bo", welcomeOf(ana).room);
    received(bo);
    // Bo reads nothing: the relay hears of no bytes written.
    Presence moving = kWalking;
    moving.say = std::string(150, 's');
    int seen = 0;
    for (int i = 0; i < 400; ++i) {
        moving.left = i;
        say(ana, moving);
        // Keeps Bo from closing for silence, so only the backlog can end the connection.
        relay.alive(bo, now);
        advance(kPresenceSpacingMs);
        seen += static_cast<int>(receivedOf<TheirPresence>(bo).size());
    }
    EXPECT_LT(seen, 100);        // held once the backlog passed its mark
    EXPECT_FALSE(closedWith(bo));  // presence alone never overflows it
    relay.written(bo, 1 << 20);
    advance(0);
    EXPECT_EQ(receivedOf<TheirPresence>(bo).at(0).presence.left, 399);

    // Chat cannot be skipped the way presence can, so 200-character lines pile up for Bo until Bo
    // is closed "too slow" and Ana hears Dropped. Each line waits kChatRefillMs, so the chat rate
    // never refuses it, and the loop stops at the close.
    for (int i = 0; i < 2000 && !closedWith(bo); ++i) {
        say(ana, Chat{std::string(200, 'c')});
        relay.alive(bo, now);
        // Ana's writes are reported, so only Bo falls behind.
        relay.written(ana, 1 << 20);
        advance(kChatRefillMs);
    }
    EXPECT_EQ(closedWith(bo), "too slow");
    EXPECT_EQ(receivedOf<Dropped>(ana).at(0).name, "Bo");
}

// shutDown closes every connection with "shutting down", both joined ones and ones still waiting
// for a Hello, and leaves none counted.
TEST_F(Rooms, ShuttingDownClosesEveryone) {
    const ConnectionId ana = join("Ana");
    const ConnectionId waiting = connect();
    relay.shutDown();
    advance(0);
    EXPECT_EQ(closedWith(ana), "shutting down");
    EXPECT_EQ(closedWith(waiting), "shutting down");
    EXPECT_EQ(relay.connectionCount(), 0u);
}

}  // namespace
}  // namespace tt::rooms::test
