#pragma once

// How an error message quotes what the player wrote: on one line, however
// many line ends it holds, and short, however long it is.

#include <string>
#include <string_view>

namespace tt {

// At most this many characters of a word are quoted; the rest is cut to
// "...".
inline constexpr std::size_t kQuotedCharacters = 60;

// The text with control characters (C0, DEL and C1) written as \n, \r, \t
// or \xHH, the bidirectional marks and U+FEFF as the \xHH of their bytes,
// each byte that is no UTF-8 character as \xHH, and cut after
// kQuotedCharacters characters (never inside one). Every word of the
// player's that a message repeats goes through here, so no message runs
// over lines or gives a terminal orders.
std::string escaped(std::string_view text);

// The escaped text between single quotes.
std::string quote(std::string_view text);

}  // namespace tt
