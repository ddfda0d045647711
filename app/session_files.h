#pragma once

// The files of `--record` and `--replay`, looked at before anything opens
// them: opening a FIFO would wait for its other end for ever, and a refused
// recording must leave nothing behind.

#include <string>

namespace tt {

// Why `--record FILE` may not write FILE, or an empty string. Only a regular
// file or a new one in a folder that can be written is taken, and a file
// that holds something other than a recording only when `force` is given.
std::string recordingProblem(const std::string& file, bool force);

// Why `--replay FILE` cannot read FILE, or an empty string.
std::string replayProblem(const std::string& file);

}  // namespace tt
