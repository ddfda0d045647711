#pragma once

// The game's windows: one for each form the game shows, kept in step with
// the game after every clock tick and every input. The game is the truth;
// the windows follow its form states, its modal show and its scene.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "desktop/windows/field_notes.h"
#include "desktop/windows/form_window.h"
#include "desktop/windows/form_windows.h"
#include "desktop/windows/game_pause.h"
#include "script/player_input.h"
#include "desktop/windows/window_keys.h"
#include "desktop/windows/window_places.h"
#include "desktop/windows/zoom_control.h"
#include "shell/game.h"

namespace tt {

class Preferences;

class WindowSet final : public QObject {
public:
    WindowSet(Game& game, int zoom);
    ~WindowSet() override;

    // Creates, shows, hides and destroys windows as the form states say and
    // brings every window's contents in step with the game.
    void sync();
    // The window of a form, or nullptr while the game does not show it.
    FormWindow* window(FormId form) const;
    // Runs once when the game has ended and every window is gone.
    void onEnded(std::function<void()> ended) { ended_ = std::move(ended); }
    // Where every window's input goes on to the game.
    PlayerInput& playerInput() { return playerInput_; }

    // The parts of the windows with jobs of their own.
    ZoomControl& zoom() { return zoom_; }
    const ZoomControl& zoom() const { return zoom_; }
    WindowKeys& keys() { return keys_; }
    const WindowKeys& keys() const { return keys_; }
    GamePause& pause() { return pause_; }
    const GamePause& pause() const { return pause_; }
    FieldNotes& notes() { return notes_; }
    const FieldNotes& notes() const { return notes_; }
    // Hears whether any window that shows the game moving (the play field,
    // the settings window) can be seen, each time that changes.
    void onMotionShown(std::function<void(bool shown)> changed) {
        motionShown_ = std::move(changed);
    }

    // Where the player's conveniences are remembered (the zoom, fullscreen,
    // the View menu's choices); nullptr, the default, for nowhere.
    void remember(Preferences* preferences);
    // The keys panel is not shown by itself, nor the game paused for the
    // player's first key, when the play field first opens (a replay is
    // being watched).
    void skipKeysPanelOffer() { keysPanelOffered_ = true; }
    // File / Play Together… on the start screen runs `chosen`.
    void onPlayTogether(std::function<void()> chosen) { playTogether_ = std::move(chosen); }
    // What every window's title says after the form's caption.
    void setTitleTail(const QString& tail);

    // A window destroyed by something other than its close box counts as a
    // click on its close box; if the game still shows the form, it gets a
    // new window.
    void lostFromOutside(FormId form);

protected:
    // Keeps every input away from a window the modal show blocks.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormWindow* create(FormId form);
    void destroy(FormId form);
    void activateModal();
    void bringPlayForward();
    bool showsMotion() const;
    std::optional<FormId> formOfWidget(QObject* object) const;
    void playFieldShown(FormWindow& play);
    void sayTaken();
    void keepPlayFieldPlace(const FormWindow& play);
    // Whether the player has left the game's windows for another program,
    // or minimised the play field.
    void checkAway();

    Game& game_;
    PlayerInput playerInput_{game_};
    FormWindows windows_;
    WindowPlaces places_{game_, windows_};
    ZoomControl zoom_;
    FieldNotes notes_{windows_};
    GamePause pause_{game_, playerInput_, notes_};
    WindowKeys keys_;
    std::optional<FormId> activeModal_;
    std::function<void()> ended_;
    std::function<void()> playTogether_;
    QString titleTail_;
    bool endReported_ = false;
    std::unique_ptr<class LostWindows> lostWindows_;
    bool keysPanelOffered_ = false;
    std::function<void(bool)> motionShown_;
    bool showedMotion_ = true;
    Preferences* preferences_ = nullptr;
    // The focus may leave one of the game's windows a moment before it
    // reaches another; only a loss that lasts counts as going away.
    QTimer awayDelay_;
    // The start screen activated while it takes no input, as a window
    // manager activates (and raises) a window clicked.
    QTimer mainActivated_;
};

}  // namespace tt
