#pragma once

// The keys the player has bound to each action, a main and an alternate
// one each: the game's six actions and the windows' own keys. A key is kept
// by its place on the keyboard (its scan code), so that a preset sits under
// the same fingers on every layout; the front end turns a bound key into the
// game's own key code before the game sees it, so recordings hold the
// game's codes whatever anyone's bindings.

#include <Qt>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

enum class KeyAction : std::uint8_t {
    // The game's.
    WalkLeft,
    WalkRight,
    ClimbUp,
    ClimbDown,
    Jump,
    Act,  // pull, throw, lift
    // The windows'.
    Pause,
    FullScreen,
    KeysPanel,
    Screenshot,
    ZoomIn,
    ZoomOut,
    ZoomFit,
};

struct KeyActionRow {
    KeyAction action;
    std::string_view name;   // in the settings file
    std::string_view label;  // in the Controls window
};

inline constexpr std::array kKeyActions{
    KeyActionRow{KeyAction::WalkLeft, "walk-left", "Walk left"},
    KeyActionRow{KeyAction::WalkRight, "walk-right", "Walk right"},
    KeyActionRow{KeyAction::ClimbUp, "climb-up", "Climb up"},
    KeyActionRow{KeyAction::ClimbDown, "climb-down", "Climb down"},
    KeyActionRow{KeyAction::Jump, "jump", "Jump"},
    KeyActionRow{KeyAction::Act, "act", "Pull, throw, lift"},
    KeyActionRow{KeyAction::Pause, "pause", "Pause"},
    KeyActionRow{KeyAction::FullScreen, "fullscreen", "Fullscreen"},
    KeyActionRow{KeyAction::KeysPanel, "keys-panel", "Keys panel"},
    KeyActionRow{KeyAction::Screenshot, "screenshot", "Screenshot"},
    KeyActionRow{KeyAction::ZoomIn, "zoom-in", "Zoom in"},
    KeyActionRow{KeyAction::ZoomOut, "zoom-out", "Zoom out"},
    KeyActionRow{KeyAction::ZoomFit, "zoom-fit", "Fit to screen"},
};
inline constexpr std::size_t kKeyActionCount = kKeyActions.size();

const KeyActionRow& keyActionRow(KeyAction action);

// A key by its place: the scan code the window system gives it (0 where it
// gives none, as on Qt's offscreen platform), the Qt key it gave when it
// was bound (which stands in for the place where either side has no scan
// code), and Ctrl, Alt or Meta held with it. Shift is left out: it is part
// of what a key types (Ctrl and the key that types + is Ctrl+Shift+= on
// many layouts).
struct BoundKey {
    std::uint32_t scanCode = 0;
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;

    bool empty() const { return scanCode == 0 && qtKey == 0; }
    bool matches(const BoundKey& pressed) const;
    friend bool operator==(const BoundKey&, const BoundKey&) = default;
};

// The key as a press gives it.
BoundKey pressedKey(std::uint32_t scanCode, int qtKey, Qt::KeyboardModifiers modifiers);

// Keys with a meaning of their own that no action may take, as the Controls
// window refuses them: M (the sound), F1 (the game's settings) and F2 (the
// Controls window) unless Ctrl is held with them, and Esc in any case.
bool isReservedKey(const BoundKey& key);

enum class KeyPreset { Classic, LeftHand, RightHand };
struct KeyPresetRow {
    KeyPreset preset;
    std::string_view label;
};
inline constexpr std::array kKeyPresets{
    KeyPresetRow{KeyPreset::Classic, "Classic"},
    KeyPresetRow{KeyPreset::LeftHand, "Left Hand"},
    KeyPresetRow{KeyPreset::RightHand, "Right Hand"},
};

class KeyBindings {
public:
    // No key bound at all; a preset binds them. Classic is the keys the game
    // has always had.
    KeyBindings() = default;
    static KeyBindings preset(KeyPreset preset);

    static constexpr int kSlots = 2;  // main and alternate
    const BoundKey& key(KeyAction action, int slot) const;
    // Binds the key to that slot. A key bound elsewhere is never kept twice:
    // it changes places with the key the slot had, and the action it came
    // from is returned.
    std::optional<KeyAction> bind(KeyAction action, int slot, const BoundKey& key);
    // The action a pressed key is bound to, if any.
    std::optional<KeyAction> actionOf(const BoundKey& pressed) const;

    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;

private:
    std::array<std::array<BoundKey, kSlots>, kKeyActionCount> keys_{};
};

// A bound key in the settings file ("SCAN:QTKEY:MODIFIERS"), and back;
// nothing when the text is no key.
std::string keyText(const BoundKey& key);
std::optional<BoundKey> keyFromText(std::string_view text);

// The game key code a game action sends, or nothing for the windows' own.
std::optional<std::int16_t> gameKeyCode(KeyAction action);

}  // namespace tt
