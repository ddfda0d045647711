#pragma once

// What the player can do while a recording replays in the windows (the
// session layer's ReplayPlayback): Space or P pauses and resumes, the right
// arrow steps one clock tick while paused, + and - set the speed from a
// quarter to eight times real time, and Esc ends the replay and hands the
// game over. A band over the play field says that a replay is playing, how
// far it has come and how much is left. None of these keys reaches the game
// or a recording.

#include <QString>

#include <functional>

#include "script/replay_playback.h"
#include "shell/game.h"

class QKeyEvent;

namespace tt {

class GameClock;
class FieldNotes;
class Replay;

class ReplayControls {
public:
    ReplayControls(const Game& game, Replay& replay, GameClock& clock, FieldNotes& notes);

    // Does what the key does while the replay plays, and says whether it was
    // one of the replay's keys.
    bool pressed(const QKeyEvent& key);
    // After clock ticks: brings the band up to date.
    void afterTicks();
    // Hears of each pause and resume of the replay.
    void onPauseChanged(std::function<void(bool)> changed) { pauseChanged_ = std::move(changed); }

    bool paused() const { return playback_.paused(); }
    // The speed in quarters of real time.
    int speedQuarters() const { return playback_.speedQuarters(); }
    // What the band over the play field says now; empty once the replay is over.
    QString band() const;

private:
    void carryOut(PlaybackChange change);
    void replayEnded(const std::string& outcome, bool matched);
    void showBand();

    const Game& game_;
    Replay& replay_;
    GameClock& clock_;
    FieldNotes& notes_;
    std::function<void(bool)> pauseChanged_;
    ReplayPlayback playback_;
};

}  // namespace tt
