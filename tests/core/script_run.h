#pragma once

// Runs driver commands on a game as the program runs a script file, and
// keeps what the run printed and the status it would exit with.

#include <sstream>
#include <string>
#include <string_view>

#include "script/driver.h"
#include "shell/game.h"

namespace tt::testing {

struct ScriptRun {
    int status;
    std::string out;
    std::string err;
};

// With `onlyPlay`, the script is run as a received recording is.
inline ScriptRun runScript(Game& game, std::string_view script,
                           std::string scriptName = "test", bool onlyPlay = false) {
    std::istringstream in{std::string(script)};
    std::ostringstream out;
    std::ostringstream err;
    Driver driver(game, out, err, std::move(scriptName));
    if (onlyPlay) driver.onlyPlay();
    const int status = driver.run(in);
    return {status, out.str(), err.str()};
}

}  // namespace tt::testing
