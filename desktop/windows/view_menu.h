#pragma once

// The play field's View menu: the windows' own keys as menu items, each
// showing its key, and the choice of pausing while the player is away. It
// belongs to the windows, not to the game: nothing in it reaches the game
// or a recording.

#include <array>
#include <optional>
#include <string_view>

#include "desktop/keys/front_end_keys.h"
#include "desktop/keys/key_bindings.h"

namespace tt {

class FormWindow;
class FieldNotes;
class GamePause;
class WindowKeys;

// The menu's choices, which are not keys.
enum class ViewChoice { None, PauseInBackground, KeepSessions };

// One item of the menu: its text, the key shown beside it (the one bound to
// `boundTo`, else `key`), and what it does; a separator where it has no
// text. New items go in this table.
struct ViewItem {
    std::string_view text;
    std::string_view key;
    std::optional<FrontEndKey> does;
    bool checkable = false;
    std::optional<KeyAction> boundTo = std::nullopt;
    ViewChoice choice = ViewChoice::None;
};

inline constexpr std::array kViewItems{
    ViewItem{"&Fullscreen", "", FrontEndKey::FullScreen, true, KeyAction::FullScreen},
    ViewItem{"Zoom &In", "", FrontEndKey::ZoomIn, false, KeyAction::ZoomIn},
    ViewItem{"Zoom &Out", "", FrontEndKey::ZoomOut, false, KeyAction::ZoomOut},
    ViewItem{"Fit to &Screen", "", FrontEndKey::ZoomAutomatic, false, KeyAction::ZoomFit},
    ViewItem{},
    ViewItem{"&Pause", "", FrontEndKey::Pause, true, KeyAction::Pause},
    ViewItem{"&Keys Panel", "", FrontEndKey::KeysPanel, true, KeyAction::KeysPanel},
    ViewItem{"Screens&hot", "", FrontEndKey::Screenshot, false, KeyAction::Screenshot},
    ViewItem{"&Controls…", "F2", FrontEndKey::Controls},
    ViewItem{},
    ViewItem{"Pause in the &Background", "", std::nullopt, true, std::nullopt, ViewChoice::PauseInBackground},
    ViewItem{"Keep the Last &Ten Sessions", "", std::nullopt, true, std::nullopt, ViewChoice::KeepSessions},
};

// Adds the menu to the play field's menu bar.
void addViewMenu(FormWindow& play, WindowKeys& keys, GamePause& pause, const FieldNotes& notes);

}  // namespace tt
