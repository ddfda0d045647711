#pragma once

// What a player watching a replay can do, in every front end alike: pause
// and resume it, step one clock tick while it is paused, set its speed from
// a quarter to eight times real time, and stop it to play on from there.
// The front end turns its own keys into these, paces its clock as told, and
// shows the band that says how far the replay has come. None of it reaches
// the game or a recording.

#include <string>

namespace tt {

class Replay;

enum class PlaybackKey { PauseResume, Step, Faster, Slower, Stop };

// What the front end's clock has to do after a key.
enum class PlaybackChange { Nothing, Paused, Resumed, StepOnce, Speed, Stopped };

class ReplayPlayback {
public:
    static constexpr int kRealTime = 4;  // speeds are in quarters of real time
    static constexpr int kSlowest = 1;
    static constexpr int kFastest = 32;
    // The replay's keys, as the front ends name them to the player.
    static constexpr const char* kKeysHelp = "Space pause, → step, + − speed, Esc play yourself";

    explicit ReplayPlayback(Replay& replay) : replay_(replay) {}

    // Nothing happens once the replay is over.
    PlaybackChange press(PlaybackKey key);
    // Back to real time and running, as the game is handed to the player.
    void reset();

    bool paused() const { return paused_; }
    int speedQuarters() const { return speedQuarters_; }
    // The band over the play field: "Replay  0:05 played, 1:10 left, 2×";
    // empty once the replay is over.
    std::string band(int clockMs) const;

private:
    Replay& replay_;
    bool paused_ = false;
    int speedQuarters_ = kRealTime;
};

}  // namespace tt
