#pragma once

// The play field's View menu: the windows' own keys as menu items, each
// showing its key, and the choice of pausing while the player is away. It
// belongs to the windows, not to the game: nothing in it reaches the game
// or a recording.

#include <array>
#include <optional>
#include <string_view>

#include "desktop/front_end_keys.h"

namespace tt {

class FormWindow;
class WindowKeys;

// One item of the menu: its text, the key shown beside it, and what it
// does; a separator where it has no text. New items go in this table.
struct ViewItem {
    std::string_view text;
    std::string_view key;
    std::optional<FrontEndKey> does;
    bool checkable = false;
};

inline constexpr std::array kViewItems{
    ViewItem{"&Fullscreen", "F11", FrontEndKey::FullScreen, true},
    ViewItem{"Zoom &In", "Ctrl++", FrontEndKey::ZoomIn},
    ViewItem{"Zoom &Out", "Ctrl+-", FrontEndKey::ZoomOut},
    ViewItem{"Fit to &Screen", "Ctrl+0", FrontEndKey::ZoomAutomatic},
    ViewItem{},
    ViewItem{"&Pause", "P", FrontEndKey::Pause, true},
    ViewItem{"&Keys Panel", "H", FrontEndKey::KeysPanel, true},
    ViewItem{"Screens&hot", "F12", FrontEndKey::Screenshot},
    ViewItem{},
    // The one item that is a choice rather than a key.
    ViewItem{"Pause in the &Background", "", std::nullopt, true},
};

// Adds the menu to the play field's menu bar.
void addViewMenu(FormWindow& play, WindowKeys& keys);

}  // namespace tt
