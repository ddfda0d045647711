// One recording, one verdict: the headless driver, the replay the desktop's
// windows run and the page's replay through its C API agree on every
// recording, and a recording made through the session layer replays to a
// match in all three.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "forms/game_forms.h"
#include "script/driver.h"
#include "script/player_input.h"
#include "script/recording.h"
#include "script/replay.h"
#include "tests/core/script_run.h"
#include "web/page_api.h"
#include "web/picture_sizes.h"

namespace tt::testing {
namespace {

using Verdict = Replay::Verdict;

// With the pictures' sizes the page's game has, so that its states are the
// same as the page's.
std::unique_ptr<Game> startedGame() {
    auto game = std::make_unique<Game>(gameForms(), web::SizedPictures::instance());
    game->start();
    return game;
}

Verdict headlessVerdict(const std::string& recording) {
    const auto started = startedGame();
    Game& game = *started;
    const ScriptRun run = runScript(game, recording, "recording");
    if (run.status == 0) return Verdict::Matched;
    if (run.status == 2) return Verdict::BadLine;
    return run.err.find("shows nothing") != std::string::npos ? Verdict::NoCheck : Verdict::Differs;
}

// As the windows replay it: one step a clock tick.
Verdict windowsVerdict(const std::string& recording, long long* recordedTicks = nullptr) {
    const auto started = startedGame();
    Game& game = *started;
    PlayerInput input(game);
    Replay replay(game, input, std::make_unique<std::istringstream>(recording), "recording");
    if (recordedTicks) *recordedTicks = replay.ticksRecorded();
    replay.begin();
    for (int i = 0; i < 10'000 && replay.playing(); ++i) replay.step();
    replay.finish();
    return replay.verdict();
}

Verdict pageVerdict(const std::string& recording) {
    tt_replay(recording.c_str());
    for (int i = 0; i < 10'000 && std::string(tt_replay_outcome()).empty(); ++i) tt_tick();
    const std::string outcome = tt_replay_outcome();
    if (tt_replay_matched()) return Verdict::Matched;
    if (outcome.find("no state to compare") != std::string::npos) return Verdict::NoCheck;
    if (outcome.find("differs") != std::string::npos) return Verdict::Differs;
    return outcome.empty() ? Verdict::Playing : Verdict::BadLine;
}

// A session played through the session layer, as every front end plays:
// a character, GO!, a walk, a few seconds, and then, when asked, the play
// field closed and File / Exit.
std::string recordedSession(bool exit) {
    const auto started = startedGame();
    Game& game = *started;
    PlayerInput input(game);
    TextSink written;
    Recording recording(game, written, "test", "today");
    input.addLog(&recording);
    const auto ticks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            game.tick();
            recording.afterTicks();
        }
    };
    input.click(*findClickable(formDefinition(FormId::Main).layout, "Image4"));
    ticks(3);
    input.click(*findClickable(formDefinition(FormId::Main).layout, "Command1"));
    ticks(40);
    input.keyDown(FormId::Play, 39);
    ticks(100);
    if (exit) {
        input.closeBox(FormId::Play);
        ticks(2);
        input.click(*findClickable(formDefinition(FormId::Main).layout, "mnuExit"));
    }
    recording.finish();
    return written.text();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string withCrlf(const std::string& text) {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

TEST(ReplayVerdict, EveryFrontEndGivesTheSameVerdict) {
    const std::string played = recordedSession(false);
    const std::string exited = recordedSession(true);
    const std::string header = recordingHeader("test", 16, "today");
    const struct {
        const char* what;
        std::string recording;
        Verdict verdict;
    } cases[] = {
        {"matched", played, Verdict::Matched},
        {"an input moved by a tick", replaced(played, "tick 40\nkey Play 39\n", "tick 39\nkey Play 39\ntick 1\n"),
         Verdict::Differs},
        {"no check", header + "click Main.Image4\ntick 3\n", Verdict::NoCheck},
        {"ends with File / Exit", exited, Verdict::Matched},
        {"CRLF", withCrlf(played), Verdict::Matched},
        {"a billion ticks after the end", header + "expect Main.State=shown\nclick Main.mnuExit\ntick 1000000000\n",
         Verdict::Matched},
        {"a line it may not hold", header + "set Energy 9\nexpect Energy=9\n", Verdict::BadLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(headlessVerdict(c.recording), c.verdict) << c.recording;
        EXPECT_EQ(windowsVerdict(c.recording), c.verdict);
        EXPECT_EQ(pageVerdict(c.recording), c.verdict);
    }
}

// A `tick N` is counted down as the clock runs, never spelt out, however
// large N is.
TEST(ReplayVerdict, AHugeTickIsCountedDownNotSpeltOut) {
    const std::string recording = recordingHeader("test", 16, "today") + "tick 1000000000\nexpect Main.State=shown\n";
    const auto started = startedGame();
    Game& game = *started;
    PlayerInput input(game);
    Replay replay(game, input, std::make_unique<std::istringstream>(recording), "recording");
    EXPECT_EQ(replay.ticksRecorded(), 1'000'000'000);
    replay.begin();
    for (int i = 0; i < 1000; ++i) replay.step();
    EXPECT_TRUE(replay.playing());
    EXPECT_EQ(replay.ticksPlayed(), 1000);
    EXPECT_FALSE(input.click(*findClickable(formDefinition(FormId::Main).layout, "Image4")));
    replay.stop();
    EXPECT_EQ(replay.verdict(), Verdict::Stopped);
    EXPECT_EQ(replay.outcome(), "the player took over at tick 1000");
    EXPECT_TRUE(input.click(*findClickable(formDefinition(FormId::Main).layout, "Image4")));
}

}  // namespace
}  // namespace tt::testing
