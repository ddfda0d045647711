/*
 * Decides what one key press means: a windows' key, a game key code, or neither. keyMeaning looks
 * the press up in the bindings and tries the bound window key, then the fixed F2 and M keys. It
 * then retries the game lookup without modifiers, and last falls back to the key's own virtual-key
 * code, which it withholds when that code is one of the game's six.
 */
#include "desktop/keys/front_end_keys.h"

#include <QKeyEvent>

#include "desktop/keys/key_bindings.h"
#include "desktop/keys/key_codes.h"
#include "shell/game_keys.h"

namespace tt {
namespace {

std::optional<FrontEndKey> boundWindowKey(KeyAction action, bool onPlayField) {
    switch (action) {
    case KeyAction::ZoomIn: return FrontEndKey::ZoomIn;
    case KeyAction::ZoomOut: return FrontEndKey::ZoomOut;
    case KeyAction::ZoomFit: return FrontEndKey::ZoomAutomatic;
    default: break;
    }
    // Zoom actions answer on every window; the others below need the play field, and game actions
    // end here with nothing.
    if (!onPlayField) return std::nullopt;
    switch (action) {
    case KeyAction::FullScreen: return FrontEndKey::FullScreen;
    case KeyAction::Pause: return FrontEndKey::Pause;
    case KeyAction::KeysPanel: return FrontEndKey::KeysPanel;
    case KeyAction::Screenshot: return FrontEndKey::Screenshot;
    default: return std::nullopt;
    }
}

// The keys nobody binds: F2 on every window, M on the play field (elsewhere
// a letter to type); Alt, Control and Meta with them belong to the menus
// and the desktop.
std::optional<FrontEndKey> fixedKey(int key, Qt::KeyboardModifiers modifiers, bool onPlayField) {
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return std::nullopt;
    if (key == Qt::Key_F2) return FrontEndKey::Controls;
    if (key == Qt::Key_M && onPlayField) return FrontEndKey::Sound;
    return std::nullopt;
}

BoundKey pressed(const QKeyEvent& event) {
    return pressedKey(event.nativeScanCode(), event.key(), event.modifiers());
}

bool isGameKey(std::int16_t code) {
    for (GameKey key : {GameKey::Space, GameKey::Left, GameKey::Up, GameKey::Right, GameKey::Down, GameKey::Z})
        if (code == keyCode(key)) return true;
    return false;
}

}  // namespace

KeyMeaning keyMeaning(const QKeyEvent& event, bool onPlayField, const KeyBindings& bindings) {
    BoundKey key = pressed(event);
    std::optional<KeyAction> action = bindings.actionOf(key);
    std::optional<FrontEndKey> window;
    if (action) window = boundWindowKey(*action, onPlayField);
    // The keypad flag is dropped so that it alone does not stop F2 or M; any Alt, Ctrl or Meta
    // still does.
    if (!window) window = fixedKey(event.key(), event.modifiers() & ~Qt::KeypadModifier, onPlayField);
    if (window) return {event.isAutoRepeat() ? FrontEndKey::Repeat : *window, std::nullopt};
    // Only a press that matched nothing with its modifiers is retried without them, so it can
    // still reach an action bound to the bare key.
    if (!action) {
        key.modifiers = {};
        action = bindings.actionOf(key);
    }
    if (action) {
        if (const auto code = gameKeyCode(*action)) return {std::nullopt, code};
    }
    const auto code = virtualKeyCode(event.key(), event.modifiers());
    // A game key whose own code gets this far is bound to no game action, so nothing goes to the
    // game: with Jump moved off Z, pressing Z sends no code.
    if (code && isGameKey(*code)) return {};
    return {std::nullopt, code};
}

}  // namespace tt
