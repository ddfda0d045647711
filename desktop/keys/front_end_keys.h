#pragma once

// The keys the windows keep for themselves: zooming, fullscreen, pause, the
// keys panel, the screenshot, the sound and the Controls window. The game
// never sees them; it has no use for those codes, and a recording of play
// leaves them out. Most are bound by the player (see key_bindings.h); the
// sound key M and the Controls window's F2 are fixed.

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace tt {

class KeyBindings;

enum class FrontEndKey {
    ZoomIn,
    ZoomOut,
    ZoomAutomatic,
    FullScreen,
    Pause,
    KeysPanel,
    Screenshot,
    Sound,
    Controls,
    // An auto-repeat of one of the keys above: it does nothing, and it
    // reaches the game no more than the first press did.
    Repeat,
};

// What a key press means, decided once from the bindings: one of the
// windows' own keys, or else the game's key code for a form that takes keys,
// or neither.
struct KeyMeaning {
    // The windows' key. The zoom works on every window; the rest only on the
    // play field. A held key switches once.
    std::optional<FrontEndKey> window;
    // The game's code: that of the game's action the key is bound to
    // (whatever else is held with it, as the game has always taken its
    // keys); none for a key of the game's that is bound to nothing; any
    // other key's own code.
    std::optional<std::int16_t> game;
};

KeyMeaning keyMeaning(const QKeyEvent& event, bool onPlayField, const KeyBindings& bindings);

}  // namespace tt
