#pragma once

// The player's keys (bindings/key_bindings.h) as the windows read them: a
// Qt key press as a bound key, the presets with the keys a US layout types
// at their places (which stand in for the places where the window system
// gives no scan code), and the keys the Controls window refuses.

#include <Qt>

#include <cstdint>

#include "bindings/key_bindings.h"

namespace tt {

// The key as a press gives it.
BoundKey pressedKey(std::uint32_t scanCode, int qtKey, Qt::KeyboardModifiers modifiers);

KeyBindings presetBindings(KeyPreset preset);

// Keys with a meaning of their own that no action may take, as the Controls
// window refuses them: M (the sound), F1 (the game's settings) and F2 (the
// Controls window) unless Ctrl is held with them, and Esc in any case.
bool isReservedKey(const BoundKey& key);

}  // namespace tt
