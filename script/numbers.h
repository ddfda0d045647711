#pragma once

// Numbers as the command line and the driver's scripts write them: the whole
// text is one decimal number (a minus sign allowed, no plus sign, no blanks),
// finite, and within the range the caller allows.

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "script/decimal.h"
#include "script/quote.h"

namespace tt {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text, std::string& error,
                                  Number lowest = std::numeric_limits<Number>::lowest(),
                                  Number highest = std::numeric_limits<Number>::max()) {
    Number number{};
    std::errc failure{};
    std::size_t used = 0;
    if constexpr (std::is_same_v<Number, float>) {
        const FloatRead read = readFloat(text, number);
        failure = read.error;
        used = read.used;
    } else {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        failure = result.ec;
        used = static_cast<std::size_t>(result.ptr - text.data());
    }
    bool bad = text.empty() || failure != std::errc{} || used != text.size();
    if constexpr (std::is_floating_point_v<Number>) bad = bad || !std::isfinite(number);
    if (bad) {
        error = "bad number " + quote(text);
        return std::nullopt;
    }
    if (number < lowest || number > highest) {
        // The number itself, not its text, which may be padded with zeros.
        error = "number " + std::to_string(number) + " is outside " + std::to_string(lowest) + ".." +
                std::to_string(highest);
        return std::nullopt;
    }
    return number;
}

}  // namespace tt
