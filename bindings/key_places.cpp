/*
 * Maps keyboard places between browser code names, scan codes and shown labels, all through one
 * fixed table searched from start to end. placeOfCode goes from a name to a scan code, while
 * codeOfPlace and placeLabel go from a scan code back through placeOf. A scan code with no row
 * gives an empty name or a numbered label. The table never changes, so the functions share no
 * changing state and may be called in any order.
 */
#include "bindings/key_places.h"

#include <algorithm>
#include <array>

namespace tt {
namespace {

struct Place {
    std::uint32_t scanCode;  // the Linux input code plus 8
    // Compared exactly and case-sensitively by placeOfCode: "KeyQ" finds 24, "keyq" finds nothing.
    std::string_view code;
    std::string_view label;
};

// Rows run in rising scan-code order with gaps, such as 92 and 93; no scan code or code appears
// twice, so each lookup has at most one match.
constexpr std::array kPlaces{
    Place{9, "Escape", "Esc"},         Place{10, "Digit1", "1"},           Place{11, "Digit2", "2"},
    Place{12, "Digit3", "3"},          Place{13, "Digit4", "4"},           Place{14, "Digit5", "5"},
    Place{15, "Digit6", "6"},          Place{16, "Digit7", "7"},           Place{17, "Digit8", "8"},
    Place{18, "Digit9", "9"},          Place{19, "Digit0", "0"},           Place{20, "Minus", "-"},
    Place{21, "Equal", "="},           Place{22, "Backspace", "Backspace"}, Place{23, "Tab", "Tab"},
    Place{24, "KeyQ", "Q"},            Place{25, "KeyW", "W"},             Place{26, "KeyE", "E"},
    Place{27, "KeyR", "R"},            Place{28, "KeyT", "T"},             Place{29, "KeyY", "Y"},
    Place{30, "KeyU", "U"},            Place{31, "KeyI", "I"},             Place{32, "KeyO", "O"},
    Place{33, "KeyP", "P"},            Place{34, "BracketLeft", "["},      Place{35, "BracketRight", "]"},
    Place{36, "Enter", "Enter"},       Place{37, "ControlLeft", "Left Ctrl"}, Place{38, "KeyA", "A"},
    Place{39, "KeyS", "S"},            Place{40, "KeyD", "D"},             Place{41, "KeyF", "F"},
    Place{42, "KeyG", "G"},            Place{43, "KeyH", "H"},             Place{44, "KeyJ", "J"},
    Place{45, "KeyK", "K"},            Place{46, "KeyL", "L"},             Place{47, "Semicolon", ";"},
    Place{48, "Quote", "'"},           Place{49, "Backquote", "`"},        Place{50, "ShiftLeft", "Left Shift"},
    Place{51, "Backslash", "\\"},      Place{52, "KeyZ", "Z"},             Place{53, "KeyX", "X"},
    Place{54, "KeyC", "C"},            Place{55, "KeyV", "V"},             Place{56, "KeyB", "B"},
    Place{57, "KeyN", "N"},            Place{58, "KeyM", "M"},             Place{59, "Comma", ","},
    Place{60, "Period", "."},          Place{61, "Slash", "/"},            Place{62, "ShiftRight", "Right Shift"},
    Place{63, "NumpadMultiply", "Num *"}, Place{64, "AltLeft", "Left Alt"}, Place{65, "Space", "Space"},
    Place{66, "CapsLock", "Caps Lock"}, Place{67, "F1", "F1"},             Place{68, "F2", "F2"},
    Place{69, "F3", "F3"},             Place{70, "F4", "F4"},              Place{71, "F5", "F5"},
    Place{72, "F6", "F6"},             Place{73, "F7", "F7"},              Place{74, "F8", "F8"},
    Place{75, "F9", "F9"},             Place{76, "F10", "F10"},            Place{77, "NumLock", "Num Lock"},
    Place{78, "ScrollLock", "Scroll Lock"}, Place{79, "Numpad7", "Num 7"}, Place{80, "Numpad8", "Num 8"},
    Place{81, "Numpad9", "Num 9"},     Place{82, "NumpadSubtract", "Num -"}, Place{83, "Numpad4", "Num 4"},
    Place{84, "Numpad5", "Num 5"},     Place{85, "Numpad6", "Num 6"},      Place{86, "NumpadAdd", "Num +"},
    Place{87, "Numpad1", "Num 1"},     Place{88, "Numpad2", "Num 2"},      Place{89, "Numpad3", "Num 3"},
    Place{90, "Numpad0", "Num 0"},     Place{91, "NumpadDecimal", "Num ."}, Place{94, "IntlBackslash", "<"},
    Place{95, "F11", "F11"},           Place{96, "F12", "F12"},            Place{104, "NumpadEnter", "Num Enter"},
    Place{105, "ControlRight", "Right Ctrl"}, Place{106, "NumpadDivide", "Num /"},
    Place{108, "AltRight", "Right Alt"}, Place{110, "Home", "Home"},       Place{111, "ArrowUp", "Up"},
    Place{112, "PageUp", "Page Up"},   Place{113, "ArrowLeft", "Left"},    Place{114, "ArrowRight", "Right"},
    Place{115, "End", "End"},          Place{116, "ArrowDown", "Down"},    Place{117, "PageDown", "Page Down"},
    Place{118, "Insert", "Insert"},    Place{119, "Delete", "Delete"},     Place{127, "Pause", "Pause"},
    Place{133, "MetaLeft", "Left Meta"}, Place{134, "MetaRight", "Right Meta"}, Place{135, "ContextMenu", "Menu"},
};

// Linear search; returns a pointer into the static table, which lasts for the whole program, or
// null for a gap such as 92.
const Place* placeOf(std::uint32_t scanCode) {
    const auto found = std::find_if(kPlaces.begin(), kPlaces.end(),
                                    [&](const Place& place) { return place.scanCode == scanCode; });
    return found == kPlaces.end() ? nullptr : &*found;
}

}  // namespace

// Walks the same table by name; an empty or unknown name matches no row and gives nullopt.
std::optional<std::uint32_t> placeOfCode(std::string_view code) {
    for (const Place& place : kPlaces)
        if (place.code == code) return place.scanCode;
    return std::nullopt;
}

std::string_view codeOfPlace(std::uint32_t scanCode) {
    const Place* place = placeOf(scanCode);
    // A scan code with no row, such as 92, gives an empty view.
    return place ? place->code : std::string_view{};
}

std::string placeLabel(const BoundKey& key) {
    // An empty key yields an empty string before any modifier is looked at.
    if (key.empty()) return {};
    std::string label;
    // Only these three modifiers get a prefix, always in this order: Ctrl and Alt held with scan
    // code 21 give "Ctrl+Alt+=".
    if (key.modifiers & kCtrlHeld) label += "Ctrl+";
    if (key.modifiers & kAltHeld) label += "Alt+";
    if (key.modifiers & kMetaHeld) label += "Meta+";
    const Place* place = placeOf(key.scanCode);
    // The row's label is made a std::string so both branches of the conditional have one type; a
    // scan code without a row, such as 200, shows as "Key 200".
    return label + (place ? std::string(place->label) : "Key " + std::to_string(key.scanCode));
}

}  // namespace tt
