#pragma once

// A driver line's words: split at blanks and tabs, never at a carriage
// return, which ends a line only before a line feed.

#include <string_view>

namespace tt {

inline constexpr std::string_view kBlanks = " \t";

inline std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Splits off the first word; `rest` starts after the one blank that ends it.
inline std::string_view firstWord(std::string_view text, std::string_view& rest) {
    const std::size_t end = text.find_first_of(kBlanks);
    if (end == std::string_view::npos) {
        rest = {};
        return text;
    }
    rest = text.substr(end + 1);
    return text.substr(0, end);
}

}  // namespace tt
