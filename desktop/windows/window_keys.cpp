#include "desktop/windows/window_keys.h"

#include <QDateTime>
#include <QKeyEvent>

#include <iostream>

#include "desktop/files/field_screenshot.h"
#include "desktop/files/preferences.h"
#include "desktop/keys/key_labels.h"
#include "desktop/windows/controls_window.h"
#include "desktop/windows/field_notes.h"
#include "desktop/windows/form_windows.h"
#include "desktop/windows/game_pause.h"
#include "desktop/windows/zoom_control.h"
#include "forms/game_forms.h"
#include "script/player_input.h"

namespace tt {

WindowKeys::WindowKeys(const Game& game, FormWindows& windows, ZoomControl& zoom, PlayerInput& input,
                       GamePause& pause, FieldNotes& notes)
    : game_(game), windows_(windows), zoom_(zoom), input_(input), pause_(pause), notes_(notes),
      startScreen_(game, input) {
    notes_.describeKeys(bindings_);
}

bool WindowKeys::pressed(FormId form, const QKeyEvent& key, KeyFocus focus) {
    if (takeFirst_ && takeFirst_(key)) return true;
    if (form == FormId::Main && focus != KeyFocus::TextBox && startScreenKey(key)) return true;
    learnKeyLabel(key);
    const KeyMeaning meaning = keyMeaning(key, form == FormId::Play, bindings_);
    hideKeysPanel(form, key, meaning);
    if (meaning.window) {
        act(*meaning.window);
        return true;
    }
    if (leavesFullScreen(form, key)) return true;
    // The game decides whether the form takes the key now; only a form
    // that answers keys is given them, from its client area.
    if (focus != KeyFocus::ClientArea || !meaning.game || !formDefinition(form).behaviour.keyDown)
        return false;
    input_.keyDown(form, *meaning.game);
    return true;
}

// The keys panel stays up until the player presses a key on the field.
void WindowKeys::hideKeysPanel(FormId form, const QKeyEvent& key, const KeyMeaning& meaning) {
    const bool modifier = key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control ||
                          key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta;
    if (form == FormId::Play && !modifier && !key.isAutoRepeat() && meaning.window != FrontEndKey::KeysPanel)
        notes_.setKeysPanel(false);
}

// Esc, a key of the game's elsewhere, leaves a fullscreen field.
bool WindowKeys::leavesFullScreen(FormId form, const QKeyEvent& key) {
    const FormWindow* play = windows_.window(FormId::Play);
    if (form != FormId::Play || key.key() != Qt::Key_Escape || !play || !play->fullScreen()) return false;
    if (!key.isAutoRepeat()) zoom_.toggleFullScreen();
    return true;
}

// The start screen's keys are the controller's: Left and Right click the
// picture beside the chosen character's. Enter presses the button with the
// focus, GO! unless the player has moved it; every key in a text box is the
// box's.
bool WindowKeys::startScreenKey(const QKeyEvent& key) {
    if (!game_.takesInput(FormId::Main)) return false;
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
        if (!zoom_.canZoomIn()) notes_.showNote(QStringLiteral("Largest zoom for this screen"));
        zoom_.zoomIn();
        break;
    case FrontEndKey::ZoomOut:
        if (!zoom_.canZoomOut()) notes_.showNote(QStringLiteral("Smallest zoom"));
        zoom_.zoomOut();
        break;
    case FrontEndKey::ZoomAutomatic: zoom_.setZoom(zoom_.automaticZoom()); break;
    case FrontEndKey::FullScreen: zoom_.toggleFullScreen(); break;
    case FrontEndKey::Pause: pause_.togglePause(); break;
    case FrontEndKey::KeysPanel: notes_.toggleKeysPanel(); break;
    case FrontEndKey::Screenshot: saveScreenshot(); break;
    case FrontEndKey::Controls: openControls(); break;
    case FrontEndKey::Sound:
        if (soundKey_) notes_.showNote(QString::fromStdString(soundKey_()));
        break;
    case FrontEndKey::Repeat: break;
    }
}

void WindowKeys::remember(Preferences* preferences) {
    preferences_ = preferences;
    if (!preferences_) return;
    keepSessions_ = preferences_->keepSessions();
    setBindings(preferences_->keyBindings());
}

void WindowKeys::setKeepSessions(bool on) {
    keepSessions_ = on;
    if (preferences_) preferences_->setKeepSessions(on);
    if (keepSessionsChanged_) keepSessionsChanged_(on);
}

void WindowKeys::setBindings(const KeyBindings& bindings) {
    bindings_ = bindings;
    notes_.describeKeys(bindings_);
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

void WindowKeys::saveScreenshot() {
    FormWindow* play = windows_.window(FormId::Play);
    if (!play || !play->isVisible()) return;
    const SavedPicture saved = tt::saveScreenshot(play->grabClientArea().toImage(),
                                                  picturesFolder(), QDateTime::currentDateTime());
    if (saved.error.isEmpty()) {
        std::cout << "screenshot: " << saved.path.toStdString() << std::endl;
        notes_.showNote(QStringLiteral("Saved ") + saved.path);
    } else {
        std::cerr << "turnip-trek: screenshot: " << saved.error.toStdString() << std::endl;
        notes_.showNote(QStringLiteral("No screenshot: ") + saved.error);
    }
}

}  // namespace tt
