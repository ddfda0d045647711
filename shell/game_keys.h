#pragma once

// The keys the play field answers, by the virtual-key codes the game reads
// them as: the same codes in a script's `key` line, a recording, the
// keyboard's and the game controllers' translations.

#include <cstdint>

namespace tt {

enum class GameKey : std::int16_t {
    Space = 32,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Z = 90,
};

constexpr std::int16_t keyCode(GameKey key) { return static_cast<std::int16_t>(key); }

}  // namespace tt
