#pragma once

// The keys of the play field as the player is told them: in the windows'
// keys panel and below the options of --help, from these tables.

#include <array>
#include <string_view>

namespace tt {

struct KeyHelp {
    std::string_view keys;
    std::string_view does;
};

inline constexpr std::array kKeyHelp{
    KeyHelp{"Left / Right", "walk"},
    KeyHelp{"Z", "jump"},
    KeyHelp{"Up / Down", "climb"},
    KeyHelp{"Space", "pull, throw, lift"},
    KeyHelp{"F1", "game speed"},
    KeyHelp{"P", "pause and resume"},
    KeyHelp{"M", "sound on / off"},
};

// The keys of the windows around the game: the keys panel's second column.
inline constexpr std::array kWindowKeyHelp{
    KeyHelp{"F11, Alt+Enter", "fullscreen"},
    KeyHelp{"Esc", "leave fullscreen"},
    KeyHelp{"H", "this panel"},
    KeyHelp{"F12", "screenshot"},
    KeyHelp{"Ctrl+Plus / Minus", "zoom in / out"},
    KeyHelp{"Ctrl+0", "fit to the screen"},
};

}  // namespace tt
