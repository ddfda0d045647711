/*
 * Builds key bindings from presets, matches pressed keys against them, and stores them as text.
 * Each action has two slots, a main and an alternate, each holding a BoundKey. Keys are compared
 * by scan code when both sides have one and by Qt key otherwise, always with equal modifiers. bind
 * swaps on a clash: the slot that held the key gets the target's old key. keyText and keyFromText
 * write and read "scan:key:modifiers", and gameKeyCode gives the game's code for a movement
 * action.
 */
#include "desktop/key_bindings.h"

#include <algorithm>
#include <charconv>

#include "shell/game_keys.h"

namespace tt {
namespace {

// Places on the keyboard as X11 and Wayland number them (the Linux input
// code plus 8), with the key each gives on a US layout.
struct Place {
    std::uint32_t scanCode;
    int qtKey;
};
// kNone has qtKey 0, which boundAt turns into a default BoundKey, an unbound slot.
constexpr Place kLeft{113, Qt::Key_Left}, kRight{114, Qt::Key_Right}, kUp{111, Qt::Key_Up},
    kDown{116, Qt::Key_Down}, kZ{52, Qt::Key_Z}, kSpace{65, Qt::Key_Space}, kP{33, Qt::Key_P},
    kPause{127, Qt::Key_Pause}, kF11{95, Qt::Key_F11}, kReturn{36, Qt::Key_Return},
    kH{43, Qt::Key_H}, kF12{96, Qt::Key_F12}, kEqual{21, Qt::Key_Equal},
    kPadPlus{86, Qt::Key_Plus}, kMinus{20, Qt::Key_Minus}, kPadMinus{82, Qt::Key_Minus},
    kZero{19, Qt::Key_0}, kPad0{90, Qt::Key_0}, kW{25, Qt::Key_W}, kA{38, Qt::Key_A},
    kS{39, Qt::Key_S}, kD{40, Qt::Key_D}, kE{26, Qt::Key_E}, kRightCtrl{105, Qt::Key_Control},
    kRightShift{62, Qt::Key_Shift}, kNone{0, 0};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// Each row fills both slots of its action; modifiers default to none.
struct PresetKey {
    KeyAction action;
    Place main;
    Place alternate;
    Qt::KeyboardModifiers mainModifiers = {};
    Qt::KeyboardModifiers alternateModifiers = {};
};

// What every preset shares: the windows' own keys.
constexpr std::array kWindowKeys{
    PresetKey{KeyAction::Pause, kP, kPause},
    PresetKey{KeyAction::FullScreen, kF11, kReturn, {}, kAlt},
    PresetKey{KeyAction::KeysPanel, kH, kNone},
    PresetKey{KeyAction::Screenshot, kF12, kNone},
    PresetKey{KeyAction::ZoomIn, kEqual, kPadPlus, kCtrl, kCtrl},
    PresetKey{KeyAction::ZoomOut, kMinus, kPadMinus, kCtrl, kCtrl},
    PresetKey{KeyAction::ZoomFit, kZero, kPad0, kCtrl, kCtrl},
};

// Arrows to walk and climb, Z to jump and Space to act, with no alternates.
constexpr std::array kClassic{
    PresetKey{KeyAction::WalkLeft, kLeft, kNone},   PresetKey{KeyAction::WalkRight, kRight, kNone},
    PresetKey{KeyAction::ClimbUp, kUp, kNone},      PresetKey{KeyAction::ClimbDown, kDown, kNone},
    PresetKey{KeyAction::Jump, kZ, kNone},          PresetKey{KeyAction::Act, kSpace, kNone},
};
// W A S D under the left hand, the arrows kept as alternates.
constexpr std::array kLeftHand{
    PresetKey{KeyAction::WalkLeft, kA, kLeft},  PresetKey{KeyAction::WalkRight, kD, kRight},
    PresetKey{KeyAction::ClimbUp, kW, kUp},     PresetKey{KeyAction::ClimbDown, kS, kDown},
    PresetKey{KeyAction::Jump, kSpace, kZ},     PresetKey{KeyAction::Act, kE, kNone},
};
// The arrows, with the keys beside them (the right Ctrl and Shift) to jump
// and act, and the classic keys as alternates.
constexpr std::array kRightHand{
    PresetKey{KeyAction::WalkLeft, kLeft, kNone},   PresetKey{KeyAction::WalkRight, kRight, kNone},
    PresetKey{KeyAction::ClimbUp, kUp, kNone},      PresetKey{KeyAction::ClimbDown, kDown, kNone},
    PresetKey{KeyAction::Jump, kRightCtrl, kZ},     PresetKey{KeyAction::Act, kRightShift, kSpace},
};

BoundKey boundAt(Place place, Qt::KeyboardModifiers modifiers) {
    // A place with no key gives a default-constructed BoundKey rather than one with scan code 0.
    if (place.qtKey == 0) return {};
    return BoundKey{place.scanCode, place.qtKey, modifiers};
}

bool isModifierKey(int qtKey) {
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt ||
           qtKey == Qt::Key_Meta || qtKey == Qt::Key_AltGr;
}

// Only Ctrl, Alt and Meta count as held; Shift is masked out by pressedKey, so Shift+H matches a
// binding of plain H.
constexpr Qt::KeyboardModifiers kHeld = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

const KeyActionRow& keyActionRow(KeyAction action) {
    return kKeyActions[static_cast<std::size_t>(action)];
}

// Example: the right Ctrl pressed alone has qtKey Control, a modifier key, so it binds with no
// modifiers even though Qt reports Control held.
BoundKey pressedKey(std::uint32_t scanCode, int qtKey, Qt::KeyboardModifiers modifiers) {
    // A modifier key pressed alone holds itself; it is bound as the key.
    return BoundKey{scanCode, qtKey, isModifierKey(qtKey) ? Qt::KeyboardModifiers{} : modifiers & kHeld};
}

bool BoundKey::matches(const BoundKey& pressed) const {
    if (empty() || pressed.empty()) return false;
    // Modifiers must be equal: Ctrl+= does not match a plain =.
    if (modifiers != pressed.modifiers) return false;
    // The scan code decides when both sides have one, so a binding follows the physical key across
    // layouts; a zero on either side falls back to the Qt key.
    if (scanCode != 0 && pressed.scanCode != 0) return scanCode == pressed.scanCode;
    return qtKey == pressed.qtKey;
}

KeyBindings KeyBindings::preset(KeyPreset preset) {
    KeyBindings bindings;
    // apply overwrites both slots of each action in its rows; actions in no row keep default,
    // unbound keys.
    const auto apply = [&bindings](const auto& rows) {
        for (const PresetKey& row : rows) {
            auto& keys = bindings.keys_[static_cast<std::size_t>(row.action)];
            keys[0] = boundAt(row.main, row.mainModifiers);
            keys[1] = boundAt(row.alternate, row.alternateModifiers);
        }
    };
    switch (preset) {
    case KeyPreset::Classic: apply(kClassic); break;
    case KeyPreset::LeftHand: apply(kLeftHand); break;
    case KeyPreset::RightHand: apply(kRightHand); break;
    }
    // The window keys are applied after the movement preset for every preset; they bind other
    // actions, so neither overwrites the other.
    apply(kWindowKeys);
    return bindings;
}

const BoundKey& KeyBindings::key(KeyAction action, int slot) const {
    // Unchecked indexing: action and slot must both be in range.
    return keys_[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)];
}

std::optional<KeyAction> KeyBindings::bind(KeyAction action, int slot, const BoundKey& key) {
    BoundKey& target = keys_[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)];
    std::optional<KeyAction> movedFrom;
    // Every other slot whose key matches gets the target's old key. Example, Classic: binding Z to
    // Act's main slot gives Jump's main slot Space and Act's main slot Z. The action moved from
    // last is returned.
    for (std::size_t other = 0; other < kKeyActionCount; ++other)
        for (BoundKey& held : keys_[other])
            if (&held != &target && held.matches(key)) {
                // Copied before target is overwritten below, so the other slot takes the target's
                // previous key.
                held = target;
                movedFrom = kKeyActions[other].action;
            }
    target = key;
    return movedFrom;
}

std::optional<KeyAction> KeyBindings::actionOf(const BoundKey& pressed) const {
    // The first match wins, in action order and then in slot order.
    for (std::size_t action = 0; action < kKeyActionCount; ++action)
        for (const BoundKey& key : keys_[action])
            if (key.matches(pressed)) return kKeyActions[action].action;
    return std::nullopt;
}

bool isReservedKey(const BoundKey& key) {
    // Escape is reserved whatever the modifiers; M, F1 and F2 are reserved only without Ctrl.
    if (key.qtKey == Qt::Key_Escape) return true;
    const bool fixed = key.qtKey == Qt::Key_M || key.qtKey == Qt::Key_F1 || key.qtKey == Qt::Key_F2;
    return fixed && !(key.modifiers & Qt::ControlModifier);
}

std::string keyText(const BoundKey& key) {
    // Example: scan code 52, Qt::Key_Z (90) with Ctrl gives "52:90:67108864".
    return std::to_string(key.scanCode) + ":" + std::to_string(key.qtKey) + ":" +
           std::to_string(key.modifiers.toInt());
}

std::optional<BoundKey> keyFromText(std::string_view text) {
    std::array<long long, 3> numbers{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto [next, problem] = std::from_chars(at, end, numbers[i]);
        // from_chars takes no sign or spaces; a negative number is rejected.
        if (problem != std::errc{} || numbers[i] < 0) return std::nullopt;
        at = next;
        if (i + 1 < numbers.size()) {
            if (at == end || *at != ':') return std::nullopt;
            ++at;
        }
    }
    // Trailing text fails, as does a scan code above 0xffff or a Qt key that does not fit an int.
    if (at != end || numbers[0] > 0xffff || numbers[1] > 0x7fffffff) return std::nullopt;
    const auto modifiers = Qt::KeyboardModifiers::fromInt(static_cast<int>(numbers[2]));
    // Only combinations of Ctrl, Alt and Meta pass; any other bit, such as Shift's, or a value
    // above their sum fails.
    if (numbers[2] > kHeld.toInt() || (modifiers & ~kHeld)) return std::nullopt;
    return BoundKey{static_cast<std::uint32_t>(numbers[0]), static_cast<int>(numbers[1]), modifiers};
}

std::optional<std::int16_t> gameKeyCode(KeyAction action) {
    switch (action) {
    case KeyAction::WalkLeft: return keyCode(GameKey::Left);
    case KeyAction::WalkRight: return keyCode(GameKey::Right);
    case KeyAction::ClimbUp: return keyCode(GameKey::Up);
    case KeyAction::ClimbDown: return keyCode(GameKey::Down);
    case KeyAction::Jump: return keyCode(GameKey::Z);
    case KeyAction::Act: return keyCode(GameKey::Space);
    // Pause, zoom and the other window actions have no game key and give nullopt.
    default: return std::nullopt;
    }
}

}  // namespace tt
