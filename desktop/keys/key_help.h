#pragma once

// The keys as the player is told them, as they are bound: in the windows'
// keys panel and below the options of --help.

#include <string>
#include <vector>

namespace tt {

class KeyBindings;

struct KeyHelp {
    std::string keys;
    std::string does;
};

// The game's keys, with the settings and the sound keys.
std::vector<KeyHelp> gameKeyHelp(const KeyBindings& bindings);
// The keys of the windows around the game.
std::vector<KeyHelp> windowKeyHelp(const KeyBindings& bindings);

}  // namespace tt
