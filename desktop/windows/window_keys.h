#pragma once

// Where every key pressed on the game's windows goes: its meaning is decided
// once, then it does one of the windows' own things (the zoom steps,
// fullscreen, the pause, the keys panel, the screenshot, the sound key, the
// Controls window) or goes to the game. The keys the player binds, and the
// Controls window that binds them, are kept here.

#include <QPointer>

#include <functional>
#include <string>

#include "desktop/gamepad/pad_mapping.h"
#include "desktop/keys/front_end_keys.h"
#include "desktop/keys/key_bindings.h"
#include "shell/game.h"

class QKeyEvent;

namespace tt {

class FieldNotes;
class FormWindows;
class GamePause;
class PlayerInput;
class Preferences;
class ZoomControl;

// What in a window has the key: the client area, where the game's keys go,
// a text box, which keeps the start screen's arrows, or another control.
enum class KeyFocus { ClientArea, TextBox, Control };

class WindowKeys {
public:
    WindowKeys(const Game& game, FormWindows& windows, ZoomControl& zoom, PlayerInput& input,
               GamePause& pause, FieldNotes& notes);

    // Does what the key means and says whether it was used. On the start
    // screen the arrows choose the character, as a controller does.
    bool pressed(FormId form, const QKeyEvent& key, KeyFocus focus);
    // What a key, or the View menu's item for it, does.
    void act(FrontEndKey key);

    // Whether the sessions played are kept; `changed` hears of each change
    // the player makes.
    bool keepSessions() const { return keepSessions_; }
    void setKeepSessions(bool on);
    // This run keeps no session (--no-keep-sessions), whatever the choice
    // kept for the next runs, which stays as it was.
    void keepNoSessionThisRun() { keepSessions_ = false; }
    void onKeepSessionsChanged(std::function<void(bool)> changed) { keepSessionsChanged_ = std::move(changed); }
    // The keys bound to each action, and the Controls window that binds them.
    const KeyBindings& bindings() const { return bindings_; }
    void setBindings(const KeyBindings& bindings);
    void openControls();
    // Where the keys and the choice to keep sessions are remembered; nullptr
    // for nowhere.
    void remember(Preferences* preferences);
    // The zoom the keys step, for the View menu's items of them.
    const ZoomControl& zoom() const { return zoom_; }
    // Saves what the play field shows in the pictures folder and says where.
    void saveScreenshot();
    // The sound key on the play field runs `pressed`, which says what the
    // player is told.
    void onSoundKey(std::function<std::string()> pressed) { soundKey_ = std::move(pressed); }
    // Keys that something else (a replay being watched) takes first, before
    // the windows' own; `takes` says whether it took the key.
    void takeFirst(std::function<bool(const QKeyEvent&)> takes) { takeFirst_ = std::move(takes); }

private:
    bool startScreenKey(const QKeyEvent& key);
    bool leavesFullScreen(FormId form, const QKeyEvent& key);
    void hideKeysPanel(FormId form, const QKeyEvent& key, const KeyMeaning& meaning);

    const Game& game_;
    FormWindows& windows_;
    ZoomControl& zoom_;
    PlayerInput& input_;
    GamePause& pause_;
    FieldNotes& notes_;
    PadMapping startScreen_;
    std::function<std::string()> soundKey_;
    Preferences* preferences_ = nullptr;
    std::function<bool(const QKeyEvent&)> takeFirst_;
    bool keepSessions_ = true;
    std::function<void(bool)> keepSessionsChanged_;
    KeyBindings bindings_ = presetBindings(KeyPreset::Classic);
    QPointer<class ControlsWindow> controls_;
};

}  // namespace tt
