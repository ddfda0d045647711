/*
 * Adapts the shared bindings to Qt. Presses become bound keys, presets are built with the key a US
 * layout types at each scan code, and reserved keys are recognized.
 */
#include "desktop/keys/key_bindings.h"

#include <array>
#include <utility>

namespace tt {
namespace {

// The key a US layout types at each place a preset uses.
constexpr std::array<std::pair<std::uint32_t, int>, 25> kPlaceKeys{{
    {113, Qt::Key_Left}, {114, Qt::Key_Right}, {111, Qt::Key_Up}, {116, Qt::Key_Down}, {52, Qt::Key_Z},
    {65, Qt::Key_Space}, {33, Qt::Key_P}, {127, Qt::Key_Pause}, {95, Qt::Key_F11}, {36, Qt::Key_Return},
    {43, Qt::Key_H}, {96, Qt::Key_F12}, {21, Qt::Key_Equal}, {86, Qt::Key_Plus}, {20, Qt::Key_Minus},
    {82, Qt::Key_Minus}, {19, Qt::Key_0}, {90, Qt::Key_0}, {25, Qt::Key_W}, {38, Qt::Key_A},
    {39, Qt::Key_S}, {40, Qt::Key_D}, {26, Qt::Key_E}, {105, Qt::Key_Control}, {62, Qt::Key_Shift},
}};

// Linear search; a scan code not in the table gives 0, no Qt key.
int usLayoutKey(std::uint32_t scanCode) {
    for (const auto& [place, key] : kPlaceKeys)
        if (place == scanCode) return key;
    return 0;
}

bool isModifierKey(int qtKey) {
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt ||
           qtKey == Qt::Key_Meta || qtKey == Qt::Key_AltGr;
}

}  // namespace

BoundKey pressedKey(std::uint32_t scanCode, int qtKey, Qt::KeyboardModifiers modifiers) {
    // The four-argument form also receives whether the pressed key is itself a modifier.
    return pressedKey(scanCode, qtKey, modifiers.toInt(), isModifierKey(qtKey));
}

KeyBindings presetBindings(KeyPreset preset) { return KeyBindings::preset(preset, usLayoutKey); }

bool isReservedKey(const BoundKey& key) {
    if (key.frontEndKey == Qt::Key_Escape) return true;
    const bool fixed = key.frontEndKey == Qt::Key_M || key.frontEndKey == Qt::Key_F1 || key.frontEndKey == Qt::Key_F2;
    // E.g. Ctrl+M may be bound, but plain M or Alt+M may not; Esc is refused even with Ctrl.
    return fixed && !(key.modifiers & Qt::ControlModifier);
}

}  // namespace tt
