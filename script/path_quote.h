#pragma once

// How a message names a file the game refused or could not use: long
// enough to find it again, short enough for one line.

#include <string>
#include <string_view>

namespace tt {

// Paths up to this many bytes are shown whole; a longer one keeps its start
// and its end, where the file's own name is, with "..." between.
inline constexpr std::size_t kWholePathBytes = 160;

// The path between single quotes, escaped as quote() escapes a word (no
// control character or stray byte reaches the terminal), and shortened in
// the middle when it is longer than kWholePathBytes.
std::string quotePath(std::string_view path);

}  // namespace tt
