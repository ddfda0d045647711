#pragma once

// The windows' own keys and what they do: the zoom steps, fullscreen, the
// pause, the keys panel, the screenshot key and the sound key, with what is
// drawn over the play field for them. The game never sees these keys.

#include <QString>
#include <QTimer>

#include <functional>
#include <string>

#include <QPointer>

#include "desktop/paint/field_overlay.h"
#include "desktop/keys/front_end_keys.h"
#include "desktop/keys/key_bindings.h"
#include "desktop/gamepad/pad_mapping.h"
#include "shell/game.h"

class QKeyEvent;

namespace tt {

class PlayerInput;
class Preferences;
class FormWindows;
class ZoomControl;

class WindowKeys {
public:
    WindowKeys(const Game& game, FormWindows& windows, ZoomControl& zoom, PlayerInput& input);

    // Does what the key does if it is one of the windows' own, and says
    // whether it was. On the start screen the arrows and Enter choose the
    // character and press GO!, as a controller does; a text box keeps them.
    bool pressed(FormId form, const QKeyEvent& key, bool inTextBox = false);
    // What a key, or the View menu's item for it, does.
    void act(FrontEndKey key);

    // A paused game's clock stands still and it takes no input but the
    // close boxes. `changed` hears of each pause and resume.
    void togglePause();
    void setPaused(bool paused);
    bool paused() const { return overlay_.paused; }
    void onPauseChanged(std::function<void(bool paused)> changed) {
        pauseChanged_ = std::move(changed);
    }
    // The player has gone to another program or minimised the play field
    // (`away`), or is back. Going away pauses the game as P does, where the
    // player wants that; coming back resumes a game paused so, and only
    // such a game.
    void setAway(bool away);
    // The game stands paused while the player is away: nothing needs it
    // until the player is back. `changed` hears when that starts and ends.
    bool resting() const { return resting_; }
    void onRestingChanged(std::function<void(bool resting)> changed) {
        restingChanged_ = std::move(changed);
    }
    bool pauseInBackground() const { return pauseInBackground_; }
    void setPauseInBackground(bool on);
    // Whether the sessions played are kept; `changed` hears of each change
    // the player makes.
    bool keepSessions() const { return keepSessions_; }
    void setKeepSessions(bool on);
    // This run keeps no session (--no-keep-sessions), whatever the choice
    // kept for the next runs, which stays as it was.
    void keepNoSessionThisRun();
    void onKeepSessionsChanged(std::function<void(bool)> changed) { keepSessionsChanged_ = std::move(changed); }
    // The keys bound to each action, and the Controls window that binds them.
    const KeyBindings& bindings() const { return bindings_; }
    void setBindings(const KeyBindings& bindings);
    void openControls();
    // Where the View menu's choices and the keys are remembered; nullptr for
    // nowhere.
    void remember(Preferences* preferences);
    // The zoom the keys step, for the View menu's items of them.
    const ZoomControl& zoom() const { return zoom_; }
    // What the windows draw over the play field.
    const FieldOverlay& overlay() const { return overlay_; }
    void toggleKeysPanel();
    // The keys panel over a field the player has not played yet, and the
    // game paused under it, as P pauses it, until the player's first key.
    void waitForFirstKey();
    // Saves what the play field shows in the pictures folder and says where.
    void saveScreenshot();
    // The sound key on the play field runs `pressed`, which says what the
    // player is told.
    void onSoundKey(std::function<std::string()> pressed) { soundKey_ = std::move(pressed); }
    // A line over the play field for a few seconds, or for `seconds`.
    void showNote(const QString& note, int seconds = 4);
    // A band across the top of the play field while `band` is not empty.
    void setBand(const QString& band);
    // Keys that something else (a replay being watched) takes first, before
    // the windows' own; `takes` says whether it took the key.
    void takeFirst(std::function<bool(const QKeyEvent&)> takes) { takeFirst_ = std::move(takes); }

private:
    bool startScreenKey(const QKeyEvent& key, bool inTextBox);
    void overlayChanged();
    void tellResting();
    void describeKeys();

    const Game& game_;
    FormWindows& windows_;
    ZoomControl& zoom_;
    PlayerInput& input_;
    FieldOverlay overlay_;
    QTimer noteTimer_;
    std::function<void(bool)> pauseChanged_;
    std::function<std::string()> soundKey_;
    PadMapping startScreen_;
    Preferences* preferences_ = nullptr;
    bool pauseInBackground_ = true;
    bool away_ = false;
    bool resting_ = false;
    std::function<void(bool)> restingChanged_;
    bool pausedAway_ = false;
    std::function<bool(const QKeyEvent&)> takeFirst_;
    bool keepSessions_ = true;
    std::function<void(bool)> keepSessionsChanged_;
    KeyBindings bindings_ = presetBindings(KeyPreset::Classic);
    QPointer<class ControlsWindow> controls_;
};

}  // namespace tt
