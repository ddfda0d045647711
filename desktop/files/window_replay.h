#pragma once

// `--replay FILE`: a recording played in the windows at its own pace, by
// the session layer's replay (script/replay.h), each clock tick of the
// windows one step of it. At the end one line on standard output says
// whether the game arrived at the recorded state; then the player plays on.
// The file is read exactly as `--headless --recording FILE` reads it:
// whatever its first line, it may only play.

#include <memory>
#include <ostream>
#include <string>

#include "script/player_input.h"
#include "script/replay.h"

namespace tt {

// Opens the recording; nullptr with `error` set when it cannot be read. The
// replay's outcome is reported on `report` as `replay: ...`.
std::unique_ptr<Replay> openWindowReplay(Game& game, PlayerInput& input, const std::string& file,
                                         std::ostream& report, std::string& error);

}  // namespace tt
