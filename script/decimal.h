#pragma once

// Floats to and from the driver's text, exactly as std::from_chars and
// std::to_chars read and print them. The WebAssembly build's C++ library has
// neither for floating point, so it takes the portable way, which is built
// everywhere so that the native tests hold the two to the same results.

#include <charconv>
#include <string>
#include <string_view>

namespace tt {

// Reads a float from the start of the text as std::from_chars does: the
// same text accepted (no plus sign, no blanks, no hexadecimal), and a number
// too large, or too small to be anything but zero, refused as out of range.
// How many characters it took, and errc{} on success.
struct FloatRead {
    std::size_t used = 0;
    std::errc error{};
};
FloatRead readFloat(std::string_view text, float& number);
FloatRead readFloatPortable(std::string_view text, float& number);

// A float as the driver prints it: the fewest digits that read back as the
// same float, in plain or exponent form, whichever is shorter (plain on a
// tie).
std::string shortestDecimal(float number);
std::string shortestDecimalPortable(float number);

}  // namespace tt
