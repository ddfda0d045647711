/*
 * Builds key bindings from the preset tables, matches pressed keys against them, and turns bound
 * keys into settings text and back, and into the game's key codes. `KeyBindings::preset` fills
 * each action's main and alternate slot from one hand's table and then from the shared window
 * keys. `bind` keeps a key in one slot only by swapping, and `actionOf` scans actions in enum
 * order. `gameKeyOf` resolves a press through `actionOf`, first with its held keys and then
 * without, before it falls back to the typed code.
 */
#include "bindings/key_bindings.h"

#include <algorithm>
#include <charconv>

#include "shell/game_keys.h"

namespace tt {
namespace {

// Places on the keyboard as X11 and Wayland number them.
constexpr std::uint32_t kLeft = 113, kRight = 114, kUp = 111, kDown = 116, kZ = 52, kSpace = 65, kP = 33,
                        kPause = 127, kF11 = 95, kReturn = 36, kH = 43, kF12 = 96, kEqual = 21,
                        kPadPlus = 86, kMinus = 20, kPadMinus = 82, kZero = 19, kPad0 = 90, kW = 25,
                        kA = 38, kS = 39, kD = 40, kE = 26, kRightCtrl = 105, kRightShift = 62, kNone = 0;

// One preset row: the action, then the main and alternate keys by place with their held keys;
// kNone leaves that slot empty.
struct PresetKey {
    KeyAction action;
    std::uint32_t main;
    std::uint32_t alternate;
    int mainModifiers = 0;
    int alternateModifiers = 0;
};

// What every preset shares: the windows' own keys.
constexpr std::array kWindowKeys{
    PresetKey{KeyAction::Pause, kP, kPause},
    PresetKey{KeyAction::FullScreen, kF11, kReturn, 0, kAltHeld},
    PresetKey{KeyAction::KeysPanel, kH, kNone},
    PresetKey{KeyAction::Screenshot, kF12, kNone},
    PresetKey{KeyAction::ZoomIn, kEqual, kPadPlus, kCtrlHeld, kCtrlHeld},
    PresetKey{KeyAction::ZoomOut, kMinus, kPadMinus, kCtrlHeld, kCtrlHeld},
    PresetKey{KeyAction::ZoomFit, kZero, kPad0, kCtrlHeld, kCtrlHeld},
};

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

// kNone gives an empty key; without `placeKeys` the front-end number stays 0, so such a key
// matches only presses that carry a scan code.
BoundKey boundAt(std::uint32_t place, int modifiers, const PlaceKeys& placeKeys) {
    if (place == kNone) return {};
    return BoundKey{place, placeKeys ? placeKeys(place) : 0, modifiers};
}

}  // namespace

const KeyActionRow& keyActionRow(KeyAction action) {
    return kKeyActions[static_cast<std::size_t>(action)];
}

std::optional<KeyAction> keyActionNamed(std::string_view name) {
    for (const KeyActionRow& row : kKeyActions)
        if (row.name == name) return row.action;
    return std::nullopt;
}

BoundKey pressedKey(std::uint32_t scanCode, int frontEndKey, int modifiers, bool isModifierKey) {
    // Only Ctrl, Alt and Meta are kept. A modifier key pressed alone drops its own held bit, so
    // right Ctrl pressed matches right Ctrl bound with no modifiers.
    return BoundKey{scanCode, frontEndKey, isModifierKey ? 0 : modifiers & kHeldKeys};
}

// Empty keys never match, and held keys must be equal. Scan codes decide whenever both sides have
// one; otherwise the front-end numbers must agree and be nonzero. For example, bound {113, 0, 0}
// never matches pressed {0, 16777234, 0}.
bool BoundKey::matches(const BoundKey& pressed) const {
    if (empty() || pressed.empty()) return false;
    if (modifiers != pressed.modifiers) return false;
    if (scanCode != 0 && pressed.scanCode != 0) return scanCode == pressed.scanCode;
    return frontEndKey != 0 && frontEndKey == pressed.frontEndKey;
}

KeyBindings KeyBindings::preset(KeyPreset preset, const PlaceKeys& placeKeys) {
    KeyBindings bindings;
    const auto apply = [&](const auto& rows) {
        for (const PresetKey& row : rows) {
            auto& keys = bindings.keys_[static_cast<std::size_t>(row.action)];
            keys[0] = boundAt(row.main, row.mainModifiers, placeKeys);
            keys[1] = boundAt(row.alternate, row.alternateModifiers, placeKeys);
        }
    };
    switch (preset) {
    case KeyPreset::Classic: apply(kClassic); break;
    case KeyPreset::LeftHand: apply(kLeftHand); break;
    case KeyPreset::RightHand: apply(kRightHand); break;
    }
    // The window keys come last; they touch only the window actions, so they never overwrite the
    // hand's game keys.
    apply(kWindowKeys);
    return bindings;
}

const BoundKey& KeyBindings::key(KeyAction action, int slot) const {
    return keys_[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)];
}

// Every other slot whose key matches the new one takes the slot's old key, which may be empty.
// When several match, the last action found is returned. An empty key matches nothing, so binding
// it just clears the slot.
std::optional<KeyAction> KeyBindings::bind(KeyAction action, int slot, const BoundKey& key) {
    BoundKey& target = keys_[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)];
    std::optional<KeyAction> movedFrom;
    for (std::size_t other = 0; other < kKeyActionCount; ++other)
        for (BoundKey& held : keys_[other])
            if (&held != &target && held.matches(key)) {
                held = target;
                movedFrom = kKeyActions[other].action;
            }
    target = key;
    return movedFrom;
}

// The first match wins, in enum order and main slot before alternate.
std::optional<KeyAction> KeyBindings::actionOf(const BoundKey& pressed) const {
    for (std::size_t action = 0; action < kKeyActionCount; ++action)
        for (const BoundKey& key : keys_[action])
            if (key.matches(pressed)) return kKeyActions[action].action;
    return std::nullopt;
}

std::string keyText(const BoundKey& key) {
    return std::to_string(key.scanCode) + ":" + std::to_string(key.frontEndKey) + ":" +
           std::to_string(key.modifiers);
}

// Accepts exactly three non-negative decimal numbers joined by single colons, with nothing after
// them. For example, "113:0:67108864" gives {113, 0, kCtrlHeld}.
std::optional<BoundKey> keyFromText(std::string_view text) {
    std::array<long long, 3> numbers{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto [next, problem] = std::from_chars(at, end, numbers[i]);
        if (problem != std::errc{} || numbers[i] < 0) return std::nullopt;
        at = next;
        if (i + 1 < numbers.size()) {
            if (at == end || *at != ':') return std::nullopt;
            ++at;
        }
    }
    // The scan code must fit 16 bits, the front-end key an int, and the held keys only Ctrl, Alt
    // and Meta bits.
    if (at != end || numbers[0] > 0xffff || numbers[1] > 0x7fffffff) return std::nullopt;
    if (numbers[2] > kHeldKeys || (numbers[2] & ~static_cast<long long>(kHeldKeys))) return std::nullopt;
    return BoundKey{static_cast<std::uint32_t>(numbers[0]), static_cast<int>(numbers[1]),
                    static_cast<int>(numbers[2])};
}

// Only the six game actions have a code; the window actions give nothing.
std::optional<std::int16_t> gameKeyCode(KeyAction action) {
    switch (action) {
    case KeyAction::WalkLeft: return keyCode(GameKey::Left);
    case KeyAction::WalkRight: return keyCode(GameKey::Right);
    case KeyAction::ClimbUp: return keyCode(GameKey::Up);
    case KeyAction::ClimbDown: return keyCode(GameKey::Down);
    case KeyAction::Jump: return keyCode(GameKey::Z);
    case KeyAction::Act: return keyCode(GameKey::Space);
    default: return std::nullopt;
    }
}

std::optional<std::int16_t> gameKeyOf(const KeyBindings& bindings, BoundKey pressed,
                                      std::optional<std::int16_t> typed) {
    // The retry without held keys lets Ctrl or Alt held with a walk key still walk when the
    // binding has no held keys.
    std::optional<KeyAction> action = bindings.actionOf(pressed);
    if (!action) {
        pressed.modifiers = 0;
        action = bindings.actionOf(pressed);
    }
    if (action) {
        if (const auto code = gameKeyCode(*action)) return code;
    }
    const auto isGameKey = [](std::int16_t code) {
        for (GameKey key : {GameKey::Space, GameKey::Left, GameKey::Up, GameKey::Right, GameKey::Down, GameKey::Z})
            if (code == keyCode(key)) return true;
        return false;
    };
    // A typed game key that is not bound here sends nothing. With the Left Hand preset, for
    // example, Space is bound to Jump and sends Z's code, so the game never sees a Space that
    // isn't E's Act.
    if (typed && isGameKey(*typed)) return std::nullopt;
    return typed;
}

}  // namespace tt
