#include "desktop/windows/game_pause.h"

#include "desktop/files/preferences.h"
#include "desktop/windows/field_notes.h"
#include "script/player_input.h"

namespace tt {

GamePause::GamePause(const Game& game, PlayerInput& input, FieldNotes& notes)
    : game_(game), input_(input), notes_(notes) {}

void GamePause::togglePause() {
    if (!paused() && game_.state(FormId::Play) != FormState::Shown) return;
    setPaused(!paused());
}

void GamePause::setPaused(bool paused) {
    // Whoever pauses or resumes now, the game is no longer one paused
    // only because the player went away.
    pausedAway_ = false;
    if (!paused && waiting_) {
        waiting_ = false;
        input_.waitForFirstKey(nullptr);
        notes_.setWaiting(false);
    }
    if (paused == paused_) return;
    paused_ = paused;
    input_.setPaused(paused);
    if (pauseChanged_) pauseChanged_(paused);
    notes_.setPaused(paused);
    tellResting();
}

void GamePause::tellResting() {
    const bool resting = away_ && paused();
    if (resting == resting_) return;
    resting_ = resting;
    if (restingChanged_) restingChanged_(resting);
}

void GamePause::setAway(bool away) {
    if (away == away_) return;
    away_ = away;
    if (!away) {
        if (pausedAway_) setPaused(false);
    } else if (pauseInBackground_ && !paused() && game_.state(FormId::Play) == FormState::Shown) {
        setPaused(true);
        pausedAway_ = true;
    }
    tellResting();
}

void GamePause::setPauseInBackground(bool on) {
    pauseInBackground_ = on;
    if (preferences_) preferences_->setPauseInBackground(on);
}

void GamePause::remember(Preferences* preferences) {
    preferences_ = preferences;
    if (preferences_) pauseInBackground_ = preferences_->pauseInBackground();
}

// The first key for the game starts it and goes on to it; the pause key
// starts it as it resumes any pause.
void GamePause::waitForFirstKey() {
    notes_.setKeysPanel(true);
    waiting_ = true;
    notes_.setWaiting(true);
    setPaused(true);
    input_.waitForFirstKey([this] { setPaused(false); });
}

}  // namespace tt
