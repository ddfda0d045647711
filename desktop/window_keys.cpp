// The windows' own keys and what they do: the zoom steps, fullscreen, the
// pause, the keys panel, the screenshot key and the sound key, with what is
// drawn over the play field for them.

#include "desktop/window_keys.h"

#include <QDateTime>
#include <QKeyEvent>

#include <iostream>

#include "desktop/controls_window.h"
#include "desktop/field_screenshot.h"
#include "desktop/key_labels.h"
#include "desktop/player_input.h"
#include "desktop/preferences.h"
#include "desktop/window_set.h"
#include "desktop/zoom_control.h"

namespace tt {

WindowKeys::WindowKeys(const Game& game, WindowSet& windows, ZoomControl& zoom, PlayerInput& input)
    : game_(game), windows_(windows), zoom_(zoom), input_(input), startScreen_(game, input) {
    noteTimer_.setSingleShot(true);
    QObject::connect(&noteTimer_, &QTimer::timeout, [this] {
        overlay_.note.clear();
        overlayChanged();
    });
    describeKeys();
}

void WindowKeys::togglePause() {
    if (!paused() && game_.state(FormId::Play) != FormState::Shown) return;
    setPaused(!paused());
}

void WindowKeys::setPaused(bool paused) {
    // Whoever pauses or resumes now, the game is no longer one paused
    // only because the player went away.
    pausedAway_ = false;
    if (!paused && overlay_.waiting) {
        overlay_.waiting = false;
        input_.waitForFirstKey(nullptr);
        overlayChanged();
    }
    if (paused == overlay_.paused) return;
    overlay_.paused = paused;
    input_.setPaused(paused);
    if (pauseChanged_) pauseChanged_(paused);
    overlayChanged();
    tellResting();
}

void WindowKeys::tellResting() {
    const bool resting = away_ && paused();
    if (resting == resting_) return;
    resting_ = resting;
    if (restingChanged_) restingChanged_(resting);
}

void WindowKeys::setAway(bool away) {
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

void WindowKeys::setPauseInBackground(bool on) {
    pauseInBackground_ = on;
    if (preferences_) preferences_->setPauseInBackground(on);
}

void WindowKeys::remember(Preferences* preferences) {
    preferences_ = preferences;
    if (!preferences_) return;
    pauseInBackground_ = preferences_->pauseInBackground();
    keepSessions_ = preferences_->keepSessions();
    setBindings(preferences_->keyBindings());
}

void WindowKeys::keepNoSessionThisRun() { keepSessions_ = false; }

void WindowKeys::setKeepSessions(bool on) {
    keepSessions_ = on;
    if (preferences_) preferences_->setKeepSessions(on);
    if (keepSessionsChanged_) keepSessionsChanged_(on);
}

void WindowKeys::setBindings(const KeyBindings& bindings) {
    bindings_ = bindings;
    describeKeys();
    overlayChanged();
}

// What the panel and the pause band tell follows the keys.
void WindowKeys::describeKeys() {
    overlay_.keyRows = gameKeyHelp(bindings_);
    const std::vector<KeyHelp> windowRows = windowKeyHelp(bindings_);
    overlay_.keyRows.insert(overlay_.keyRows.end(), windowRows.begin(), windowRows.end());
    overlay_.resumeKey = keyLabel(bindings_.key(KeyAction::Pause, 0));
}

// Over the play field, and once: F2 again brings it forward.
void WindowKeys::openControls() {
    FormWindow* play = windows_.window(FormId::Play);
    if (!controls_) {
        controls_ = new ControlsWindow(
            bindings_,
            [this](const KeyBindings& bindings) {
                setBindings(bindings);
                if (preferences_) preferences_->setKeyBindings(bindings);
            },
            play);
        controls_->setAttribute(Qt::WA_DeleteOnClose);
    }
    controls_->show();
    controls_->raise();
    controls_->activateWindow();
}

void WindowKeys::toggleKeysPanel() {
    overlay_.keysPanel = !overlay_.keysPanel;
    overlayChanged();
}

// The first key for the game starts it and goes on to it; the pause key
// starts it as it resumes any pause.
void WindowKeys::waitForFirstKey() {
    overlay_.keysPanel = true;
    overlay_.waiting = true;
    overlayChanged();
    setPaused(true);
    input_.waitForFirstKey([this] { setPaused(false); });
}

void WindowKeys::saveScreenshot() {
    FormWindow* play = windows_.window(FormId::Play);
    if (!play || !play->isVisible()) return;
    const SavedPicture saved = tt::saveScreenshot(play->grabClientArea().toImage(),
                                                  picturesFolder(), QDateTime::currentDateTime());
    if (saved.error.isEmpty()) {
        std::cout << "screenshot: " << saved.path.toStdString() << std::endl;
        showNote(QStringLiteral("Saved ") + saved.path);
    } else {
        std::cerr << "turnip-trek: screenshot: " << saved.error.toStdString() << std::endl;
        showNote(QStringLiteral("No screenshot: ") + saved.error);
    }
}

void WindowKeys::showNote(const QString& note, int seconds) {
    overlay_.note = FieldOverlay::noteThatFits(note);
    overlayChanged();
    noteTimer_.start(seconds * 1000);
}

void WindowKeys::setBand(const QString& band) {
    if (band == overlay_.band) return;
    overlay_.band = band;
    overlayChanged();
}

void WindowKeys::overlayChanged() {
    if (FormWindow* play = windows_.window(FormId::Play)) play->clientArea()->update();
}

bool WindowKeys::pressed(FormId form, const QKeyEvent& key, bool inTextBox) {
    if (takeFirst_ && takeFirst_(key)) return true;
    if (form == FormId::Main && startScreenKey(key, inTextBox)) return true;
    learnKeyLabel(key);
    const auto ours = frontEndKey(key, form == FormId::Play, bindings_);
    // The keys panel stays up until the player presses a key on the field.
    const bool modifier = key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control ||
                          key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta;
    if (form == FormId::Play && overlay_.keysPanel && !modifier && !key.isAutoRepeat() &&
        ours != FrontEndKey::KeysPanel) {
        overlay_.keysPanel = false;
        overlayChanged();
    }
    if (!ours) {
        // Esc, a key of the game's elsewhere, leaves a fullscreen field.
        const FormWindow* play = windows_.window(FormId::Play);
        if (form != FormId::Play || key.key() != Qt::Key_Escape || !play || !play->fullScreen())
            return false;
        if (!key.isAutoRepeat()) zoom_.toggleFullScreen();
        return true;
    }
    act(*ours);
    return true;
}

// The start screen's keys are the controller's: Left and Right click the
// picture beside the chosen character's. Enter presses the button with the
// focus, GO! unless the player has moved it; every key in a text box is the
// box's.
bool WindowKeys::startScreenKey(const QKeyEvent& key, bool inTextBox) {
    if (inTextBox || !game_.takesInput(FormId::Main)) return false;
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    // The arrows, and the keys bound to walk.
    const auto walk = bindings_.actionOf(pressedKey(key.nativeScanCode(), key.key(), key.modifiers()));
    if (key.key() == Qt::Key_Left || walk == KeyAction::WalkLeft) {
        startScreen_.press(PadControl::Left);
        return true;
    }
    if (key.key() == Qt::Key_Right || walk == KeyAction::WalkRight) {
        startScreen_.press(PadControl::Right);
        return true;
    }
    return false;
}

void WindowKeys::act(FrontEndKey key) {
    switch (key) {
    case FrontEndKey::ZoomIn:
        if (!zoom_.canZoomIn()) showNote(QStringLiteral("Largest zoom for this screen"));
        zoom_.zoomIn();
        break;
    case FrontEndKey::ZoomOut:
        if (!zoom_.canZoomOut()) showNote(QStringLiteral("Smallest zoom"));
        zoom_.zoomOut();
        break;
    case FrontEndKey::ZoomAutomatic: zoom_.setZoom(zoom_.automaticZoom()); break;
    case FrontEndKey::FullScreen: zoom_.toggleFullScreen(); break;
    case FrontEndKey::Pause: togglePause(); break;
    case FrontEndKey::KeysPanel: toggleKeysPanel(); break;
    case FrontEndKey::Screenshot: saveScreenshot(); break;
    case FrontEndKey::Controls: openControls(); break;
    case FrontEndKey::Sound:
        if (soundKey_) showNote(QString::fromStdString(soundKey_()));
        break;
    case FrontEndKey::Repeat: break;
    }
}

}  // namespace tt
