#pragma once

#include <optional>
#include <string>
#include <vector>

#include "script/headless_options.h"

namespace tt {

class KeyBindings;

// The driver's own options, and the windows'.
struct Options : HeadlessOptions {
    bool help = false;
    bool version = false;
    bool gamepad = true;
    bool sound = true;
    bool force = false;  // --force: --record may replace a file that is no recording
    std::string record;        // --record FILE: write the session as a script
    std::string replay;        // --replay FILE: play a recording in the windows
    bool replayLast = false;   // --replay-last: the newest kept session
    bool keepSession = true;   // --no-keep-sessions turns it off
    // Playing together: --server HOST:PORT --room CODE [--name NAME].
    std::string server;
    std::string room;          // empty: a new room
    std::string name;          // empty: the account's name
};

extern const char* const kUsage;

// What --help prints: the usage, then the keys as they are bound.
std::string helpText(const KeyBindings& bindings);

// The options, or nullopt with a one-line `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);

}  // namespace tt
