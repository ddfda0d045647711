#pragma once

// The keys the player has bound to each action, a main and an alternate
// one each: the game's six actions and the windows' own keys. A key is kept
// by its place on the keyboard (its scan code as X11 and Wayland number
// them, the Linux input code plus 8), so that a preset sits under the same
// fingers on every layout; the front end turns a bound key into the game's
// own key code before the game sees it, so recordings hold the game's codes
// whatever anyone's bindings. Every front end keeps its keys here: the
// windows by the scan codes the window system gives, the page by the places
// the browser names (key_places.h).

#include <array>
#include <cstdint>
#include <functional>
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
std::optional<KeyAction> keyActionNamed(std::string_view name);

// Ctrl, Alt and Meta held with a key, by the numbers the desktop's settings
// files have always kept them with. Shift is left out: it is part of what a
// key types (Ctrl and the key that types + is Ctrl+Shift+= on many layouts).
inline constexpr int kCtrlHeld = 0x04000000;
inline constexpr int kAltHeld = 0x08000000;
inline constexpr int kMetaHeld = 0x10000000;
inline constexpr int kHeldKeys = kCtrlHeld | kAltHeld | kMetaHeld;

// A key by its place: its scan code (0 where the window system gives none,
// as on Qt's offscreen platform), the front end's own number for the key it
// typed when it was bound (which stands in for the place where either side
// has no scan code; 0 where the front end has none), and the keys held with
// it.
struct BoundKey {
    std::uint32_t scanCode = 0;
    int frontEndKey = 0;
    int modifiers = 0;

    bool empty() const { return scanCode == 0 && frontEndKey == 0; }
    bool matches(const BoundKey& pressed) const;
    friend bool operator==(const BoundKey&, const BoundKey&) = default;
};

// The key as a press gives it; a modifier key pressed alone holds itself,
// and is bound as the key.
BoundKey pressedKey(std::uint32_t scanCode, int frontEndKey, int modifiers, bool isModifierKey);

enum class KeyPreset { Classic, LeftHand, RightHand };
struct KeyPresetRow {
    KeyPreset preset;
    std::string_view name;  // in the page's keep
    std::string_view label;
};
inline constexpr std::array kKeyPresets{
    KeyPresetRow{KeyPreset::Classic, "classic", "Classic"},
    KeyPresetRow{KeyPreset::LeftHand, "left-hand", "Left Hand"},
    KeyPresetRow{KeyPreset::RightHand, "right-hand", "Right Hand"},
};

// The front end's number for the key at a place on a US layout, or 0.
using PlaceKeys = std::function<int(std::uint32_t scanCode)>;

class KeyBindings {
public:
    // No key bound at all; a preset binds them. Classic is the keys the game
    // has always had.
    KeyBindings() = default;
    static KeyBindings preset(KeyPreset preset, const PlaceKeys& placeKeys = {});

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

// A bound key as it is kept ("SCAN:KEY:MODIFIERS"), and back; nothing when
// the text is no key.
std::string keyText(const BoundKey& key);
std::optional<BoundKey> keyFromText(std::string_view text);

// The game key code a game action sends, or nothing for the windows' own.
std::optional<std::int16_t> gameKeyCode(KeyAction action);

// The key code the game gets for a press: that of the game action the key
// is bound to (tried again without the held keys), or else the key's own
// (`typed`, the game's code for the key it types) unless that is one of the
// game's own keys, which only their bindings send.
std::optional<std::int16_t> gameKeyOf(const KeyBindings& bindings, BoundKey pressed,
                                      std::optional<std::int16_t> typed);

}  // namespace tt
