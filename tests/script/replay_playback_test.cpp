// Watching a replay: pause, step, speed and stop as every front end has
// them, and the band that says how far the replay has come.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "forms/game_forms.h"
#include "script/player_input.h"
#include "script/replay.h"
#include "script/replay_playback.h"
#include "web/picture_sizes.h"

namespace tt::testing {
namespace {

// Two seconds of a recording at 16 ms a tick.
class Watched : public ::testing::Test {
protected:
    // The recording is 125 ticks at 16 ms, that is 2000 ms, which is the two seconds the band
    // counts down. begin() has to run before the playback is made over the replay.
    Watched() : game(gameForms(), web::SizedPictures::instance()), input(game) {
        game.start();
        replay = std::make_unique<Replay>(
            game, input, std::make_unique<std::istringstream>("clock 16\ntick 125\nexpect Energy=4\n"),
            "recording");
        replay->begin();
        playback = std::make_unique<ReplayPlayback>(*replay);
    }
    // Declared before `input`, which is built from it in the initializer list.
    Game game;
    PlayerInput input;
    // Held by pointer because both can only be built after game.start().
    std::unique_ptr<Replay> replay;
    std::unique_ptr<ReplayPlayback> playback;
};

TEST_F(Watched, TheBandSaysHowFarAndHowFast) {
    // At the start, the full 2 s remain.
    EXPECT_EQ(playback->band(16), "Replay  0:00 played, 0:02 left, 1×");
    // After 70 steps, 1120 ms have played and 880 ms remain. The band shows whole seconds rounded
    // down: 0:01 played, 0:00 left.
    for (int i = 0; i < 70; ++i) replay->step();
    EXPECT_EQ(playback->press(PlaybackKey::PauseResume), PlaybackChange::Paused);
    EXPECT_EQ(playback->band(16), "Replay paused  0:01 played, 0:00 left, 1×");
}

TEST_F(Watched, StepsOnlyWhilePaused) {
    // Stepping works only while paused. Otherwise the key changes nothing.
    EXPECT_EQ(playback->press(PlaybackKey::Step), PlaybackChange::Nothing);
    playback->press(PlaybackKey::PauseResume);
    EXPECT_EQ(playback->press(PlaybackKey::Step), PlaybackChange::StepOnce);
    EXPECT_EQ(playback->press(PlaybackKey::PauseResume), PlaybackChange::Resumed);
}

// Speed counts in quarters, with 4 being 1×. Faster reaches at most 32 (8×), one Slower from 4
// gives 2 (½×), and Slower stops at 1 (¼×).
TEST_F(Watched, TheSpeedStaysBetweenAQuarterAndEightTimes) {
    const struct {
        PlaybackKey key;
        int presses;
        int quarters;
        std::string shown;
    } cases[] = {{PlaybackKey::Faster, 10, 32, "8×"}, {PlaybackKey::Slower, 1, 2, "½×"},
                 {PlaybackKey::Slower, 10, 1, "¼×"}};
    for (const auto& c : cases) {
        // reset() puts the speed back at 1× before each case.
        playback->reset();
        for (int i = 0; i < c.presses; ++i) playback->press(c.key);
        EXPECT_EQ(playback->speedQuarters(), c.quarters);
        EXPECT_TRUE(playback->band(16).ends_with(", " + c.shown)) << playback->band(16);
    }
    // Already at ¼×, another Slower reports that nothing changed.
    EXPECT_EQ(playback->press(PlaybackKey::Slower), PlaybackChange::Nothing);
}

TEST_F(Watched, StopHandsTheGameOverAndTheKeysThenDoNothing) {
    // Stop ends the replay, clears the band and leaves the game to the player.
    EXPECT_EQ(playback->press(PlaybackKey::Stop), PlaybackChange::Stopped);
    EXPECT_FALSE(replay->playing());
    EXPECT_EQ(playback->band(16), "");
    // Once stopped, PauseResume is ignored and does not set paused().
    EXPECT_EQ(playback->press(PlaybackKey::PauseResume), PlaybackChange::Nothing);
    EXPECT_FALSE(playback->paused());
}

}  // namespace
}  // namespace tt::testing
