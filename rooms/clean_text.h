#pragma once

// What a client writes reaches another player's screen only through here:
// text is read as UTF-8 (what is not UTF-8 is dropped), loses every control
// and formatting character (C0, C1, bidirectional controls, zero-width
// characters, line breaks) and its blanks at either end, and is cut to a
// number of characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace tt::rooms {

std::string cleanText(std::string_view text, std::size_t maxChars);

// The number of characters (code points) of valid UTF-8 text.
std::size_t charCount(std::string_view utf8);

}  // namespace tt::rooms
