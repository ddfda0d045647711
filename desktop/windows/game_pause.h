#pragma once

// The pause and the player's being away. A paused game's clock stands still
// and it takes no input but the close boxes. Going to another program, or
// minimising the play field, pauses the game as P does, where the player
// wants that; coming back resumes a game paused so, and only such a game.

#include <functional>

#include "shell/game.h"

namespace tt {

class FieldNotes;
class PlayerInput;
class Preferences;

class GamePause {
public:
    GamePause(const Game& game, PlayerInput& input, FieldNotes& notes);

    // P: pauses a play field that shows, or resumes.
    void togglePause();
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // `changed` hears of each pause and resume.
    void onPauseChanged(std::function<void(bool paused)> changed) { pauseChanged_ = std::move(changed); }
    // The player has gone to another program or minimised the play field
    // (`away`), or is back.
    void setAway(bool away);
    // The game stands paused while the player is away: nothing needs it
    // until the player is back. `changed` hears when that starts and ends.
    bool resting() const { return resting_; }
    void onRestingChanged(std::function<void(bool resting)> changed) {
        restingChanged_ = std::move(changed);
    }
    bool pauseInBackground() const { return pauseInBackground_; }
    void setPauseInBackground(bool on);
    // The keys panel over a field the player has not played yet, and the
    // game paused under it, as P pauses it, until the player's first key.
    void waitForFirstKey();
    // Where the choice to pause in the background is remembered; nullptr
    // for nowhere.
    void remember(Preferences* preferences);

private:
    void tellResting();

    const Game& game_;
    PlayerInput& input_;
    FieldNotes& notes_;
    Preferences* preferences_ = nullptr;
    bool paused_ = false;
    bool waiting_ = false;
    std::function<void(bool)> pauseChanged_;
    bool pauseInBackground_ = true;
    bool away_ = false;
    bool pausedAway_ = false;
    bool resting_ = false;
    std::function<void(bool)> restingChanged_;
};

}  // namespace tt
