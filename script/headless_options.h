#pragma once

// The options of the headless driver, read the same by the program and by
// the driver under Node: `--headless`, `--clock-ms N`, `--zoom N`, SCRIPT
// and `--recording FILE`.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shell/game.h"

namespace tt {

struct HeadlessOptions {
    bool headless = false;
    int clockMs = Game::kDefaultClockMs;
    std::optional<int> zoom;   // none: the largest that fits the screen
    std::string script = "-";  // standard input
    bool onlyPlay = false;     // --recording FILE: the SCRIPT may only play
    bool haveScript = false;   // SCRIPT or --recording was given
};

enum class OptionRead { Taken, NotOurs, Bad };

// Reads arguments[i] when it is one of the driver's options or its SCRIPT,
// moving `i` past the value it takes; Bad with a one-line `error`.
OptionRead readHeadlessOption(const std::vector<std::string>& arguments, std::size_t& i,
                              HeadlessOptions& options, std::string& error);

// The FILE an option takes at arguments[i + 1], moving `i` to it; nullopt
// with `error` set when it is missing, empty or another option (./-name
// names such a file).
std::optional<std::string> fileOfOption(const std::vector<std::string>& arguments, std::size_t& i,
                                        std::string& error);

}  // namespace tt
