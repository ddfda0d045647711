// A client's side of a room: what the room says becomes game input lines,
// and those lines, recorded, play back to the same state.

#include <gtest/gtest.h>

#include <sstream>

#include "forms/game_forms.h"
#include "online/room_client.h"
#include "level/start_layout.h"
#include "script/driver.h"
#include "script/player_input.h"
#include "tests/core/layout_pictures.h"

namespace tt::online {
namespace {

using namespace rooms;

// Feeds the client a Welcome that lists Ana as present and holds one chat line containing a
// newline, and returns the input lines it produces.
std::vector<std::string> afterWelcome(RoomClient& client) {
    return client.receive(encode(Welcome{"TRK234", "Bo", "secret", {{"Ana", true}}, {{"Ana", "hi\nthere"}}, false}));
}

TEST(RoomClient, WhatTheRoomSaysBecomesInputLines) {
    RoomClient client("Bo", "trk234");
    // The lines come in this order: the chat history first, with its newline removed ("hi\nthere"
    // becomes "hithere"), then the client's own room line using the Welcome's upper-case room,
    // then who is present.
    EXPECT_EQ(afterWelcome(client),
              (std::vector<std::string>{"chat Ana: hithere", "chat You are Bo in room TRK234", "chat Ana is here"}));
    struct Case {
        ServerMessage message;
        std::vector<std::string> lines;
    };
    // Coordinates of 1e9 and -1e9 come out as 3825 and -480, and only the x of that say text
    // survives. A presence off the field or with the picture "Door" gives a bare "them". Dropped
    // and Left send a bare "them" before their chat line, and a Pong gives no lines.
    const Case cases[] = {
        {TheirPresence{"Ana", {"RookLeft", 1200.5, 1500, true, "hello there"}}, {"them RookLeft 1200.5 1500 hello there"}},
        {TheirPresence{"Ana", {"RookLeft", 1e9, -1e9, true, "\xE2\x80\xAEx"}}, {"them RookLeft 3825 -480 x"}},
        {TheirPresence{"Ana", {"RookLeft", 1, 2, false, "hidden"}}, {"them"}},
        {TheirPresence{"Ana", {"Door", 1, 2, true, ""}}, {"them"}},
        {ChatLine{"Ana", "one\r\ntwo"}, {"chat Ana: onetwo"}},
        {Joined{"Cy", false}, {"chat Cy joined"}},
        {Joined{"Ana", true}, {"chat Ana is back"}},
        {Dropped{"Ana"}, {"them", "chat Ana lost the connection"}},
        {Left{"Ana"}, {"them", "chat Ana left"}},
        {Refused{"too fast"}, {"chat The room refused: too fast"}},
        {Pong{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(client.receive(encode(c.message)), c.lines) << encode(c.message);
    EXPECT_TRUE(client.receive("{not json").empty());
    // Losing the connection also clears the other player with a bare "them", and the chat line
    // names the reason.
    EXPECT_EQ(client.lost("server gone"), (std::vector<std::string>{"them", "chat Connection lost (server gone): playing on alone"}));
}

TEST(RoomClient, AReconnectionTakesTheSeatBackWithTheToken) {
    RoomClient client("Bo", "");
    // Before any welcome, hello carries no room and no token; after one, it carries the room and
    // token that the welcome gave.
    EXPECT_EQ(client.hello(), encode(Hello{kProtocolVersion, "Bo", std::nullopt, std::nullopt}));
    afterWelcome(client);
    EXPECT_EQ(client.hello(), encode(Hello{kProtocolVersion, "Bo", "TRK234", "secret"}));
    // When the welcome's last flag is true, a single "Back in the room" line is produced and the
    // history line "old" is not replayed.
    const auto back = client.receive(encode(Welcome{"TRK234", "Bo", "secret", {}, {{"Ana", "old"}}, true}));
    EXPECT_EQ(back, (std::vector<std::string>{"chat Back in the room as Bo in room TRK234"}));
}

TEST(RoomClient, RetriesWaitLongerEachTimeUpToHalfAMinute) {
    // The delay doubles from 1000 ms with each try and stops at 30000: try 5 would be 32000 but
    // gives 30000, and try 50 still gives 30000.
    const std::pair<int, Millis> cases[] = {{0, 1000}, {1, 2000}, {2, 4000}, {3, 8000}, {4, 16000}, {5, 30000}, {50, 30000}};
    for (const auto& [tries, delay] : cases) EXPECT_EQ(retryDelay(tries), delay) << tries;
}

// A game played by the driver, line by line.
struct PlayedGame {
    PlayedGame() : game(gameForms(), testing::LayoutPictures::instance()) { game.start(); }
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        // The driver writes results to out and errors to err; a nonzero exit fails the test and
        // prints err.
        Driver driver(game, out, err, "test");
        EXPECT_EQ(driver.run(in), 0) << err.str();
        return out.str();
    }
    Game game;
};

class Played : public ::testing::Test, protected PlayedGame {};

TEST_F(Played, PresenceIsSentWhenItChangesAtMostTwentyTimesASecond) {
    RoomClient client("Bo", "TRK234");
    // Image2 then Command1 picks Ember and presses GO, then five ticks run.
    run("click Main.Image2\nclick Main.Command1\ntick 5\n");
    EXPECT_FALSE(client.presence(game, 0));  // not in the room yet
    afterWelcome(client);
    const auto first = client.presence(game, 0);
    ASSERT_TRUE(first);
    const auto sent = decodeClient(*first);
    ASSERT_TRUE(sent && std::holds_alternative<Presence>(*sent));
    EXPECT_TRUE(std::get<Presence>(*sent).field);
    EXPECT_FALSE(client.presence(game, 100));  // nothing changed
    // Key 39 on Play and three ticks change the presence, so one is waiting. It is not sent one
    // millisecond before the spacing from the send at time 0, only once the full spacing has
    // passed.
    run("key Play 39\ntick 3\n");
    EXPECT_TRUE(client.presenceWaiting(game));
    EXPECT_FALSE(client.presence(game, kPresenceSpacingMs - 1));
    EXPECT_TRUE(client.presence(game, kPresenceSpacingMs));
}

TEST_F(Played, RecordedRoomLinesPlayBackToTheSameState) {
    const std::string session =
        "click Main.Image2\nclick Main.Command1\ntick 5\n"
        "chat Ana joined\nthem VoltJumpLeft 900 1400 hey you\ntick 3\nchat Ana: hi\n"
        "them\ntick 2\nthem PipRight 100 200\ntick\n";
    const std::string targets =
        "print Play.Them.Picture Play.Them.Left Play.Them.Top Play.TheySay.Caption Play.TheySay.Left "
        "Main.txtDisplay.Text\n";
    // The last full "them" line decides Them's picture and place. With no say text the caption is
    // empty, and the chat lines are joined by CRLF in the display.
    const std::string once = run(session + targets);
    EXPECT_EQ(once,
              "Play.Them.Picture=PipRight\nPlay.Them.Left=100\nPlay.Them.Top=200\nPlay.TheySay.Caption=\n"
              "Play.TheySay.Left=-150\nMain.txtDisplay.Text=Ana joined\r\nAna: hi\n");
    // A fresh game fed the same lines prints the same state, so the recorded lines alone settle
    // it.
    PlayedGame again;
    EXPECT_EQ(again.run(session + targets), once);
}

TEST_F(Played, TheyGoBackAsTheRulesHaveItAndOfflineSendDoesNothing) {
    // Offline, Send leaves "hello" in the box and queues nothing; once inRoom is set, the same
    // click empties the box and queues the text.
    run("type Main.txtSend hello\nclick Main.btnSend\n");
    EXPECT_EQ(game[start::ChatEntry].text, "hello");
    EXPECT_TRUE(game.otherPlayer().outbox.empty());
    game.otherPlayer().inRoom = true;
    run("click Main.btnSend\n");
    EXPECT_EQ(game[start::ChatEntry].text, "");
    EXPECT_EQ(game.otherPlayer().outbox, std::vector<std::string>{"hello"});
    // After the bare "them", the printed values are not those of the "RookLeft 1000 1000" line.
    EXPECT_EQ(run("click Main.Image2\nclick Main.Command1\ntick 2\nthem RookLeft 1000 1000 x\ntick\nthem\ntick\n"
                  "print Play.Them.Picture Play.Them.Left Play.Them.Top Play.TheySay.Caption\n"),
              "Play.Them.Picture=FennelLeft\nPlay.Them.Left=3120\nPlay.Them.Top=1560\nPlay.TheySay.Caption=\n");
}

// The lines a front end records, as it hears them.
struct HeardLines final : InputLog {
    void beforeInput(InputKind) override {}
    // Only lines that are taken reach the log; beforeInput is ignored.
    void inputTaken(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST_F(Played, TheRoomsLinesComeThroughThePlayersInputAndAreRecorded) {
    PlayerInput input(game);
    HeardLines heard;
    input.addLog(&heard);
    struct Case {
        std::string line;
        bool taken;
    };
    // A line that is not the room's, or not well made, changes nothing: not
    // even whether the game is in a room.
    for (const Case& c : {Case{"them NoSuchPicture 1 2", false}, Case{"them RookLeft x 2", false}, Case{"them RookLeft 1", false},
                          Case{"key Play 39", false}, Case{"tick 5", false}}) {
        // An unknown picture, a left that is not a number, a missing top, and non-room lines such
        // as key and tick are all refused.
        EXPECT_EQ(input.roomLine(c.line), c.taken) << c.line;
        EXPECT_FALSE(game.otherPlayer().inRoom) << c.line;
    }
    // This room line is what puts the game in the room.
    EXPECT_TRUE(input.roomLine("chat You are Bo in room TRK234"));
    EXPECT_TRUE(game.otherPlayer().inRoom);
    EXPECT_TRUE(input.roomLine("them RookLeft 10 20 hi there"));
    // A replay holds the room back as it holds the player.
    input.holdBack(true);
    EXPECT_FALSE(input.roomLine("chat Ana: not now"));
    // The held-back chat is neither taken nor logged, so the display shows only the first chat
    // line.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"chat You are Bo in room TRK234", "them RookLeft 10 20 hi there"}));
    EXPECT_EQ(game[start::ChatDisplay].text, "You are Bo in room TRK234");
}

// Send in a room empties the box; the recording of it, replayed offline,
// must do the same, so the room's first line puts the replay in the room.
TEST_F(Played, SendInARoomReplaysOfflineAsItPlayed) {
    // The room line comes first in the recording, so in the offline replay Send empties the box,
    // and "hello" never reaches the display.
    EXPECT_EQ(run("chat You are Bo in room TRK234\ntype Main.txtSend hello\nclick Main.btnSend\n"
                  "print Main.txtSend.Text Main.txtDisplay.Text\n"),
              "Main.txtSend.Text=\nMain.txtDisplay.Text=You are Bo in room TRK234\n");
}

}  // namespace
}  // namespace tt::online
