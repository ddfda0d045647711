#include "script/decimal.h"

#include <array>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tt {
namespace {

// A decimal number as its significant digits (no trailing zeros) and the
// power of ten of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

std::string printed(const char* format, int precision, double number) {
    std::array<char, 64> text{};
    const int length = std::snprintf(text.data(), text.size(), format, precision, number);
    return {text.data(), static_cast<std::size_t>(length)};
}

// "d.ddde+XX" from %e, split into its digits and exponent.
Digits split(const std::string& scientific) {
    Digits result;
    const std::size_t e = scientific.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (scientific[i] != '.') result.digits += scientific[i];
    result.exponent = std::atoi(scientific.c_str() + e + 1);
    return result;
}

Digits trimmed(Digits d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

bool readsBackAs(const Digits& candidate, float number) {
    const std::string text = candidate.digits + "e" + std::to_string(candidate.exponent -
                                                                      static_cast<int>(candidate.digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr) == number;
}

// The candidate's last digit moved by one, carrying as needed.
Digits nudged(Digits candidate, int by) {
    std::string& d = candidate.digits;
    std::size_t i = d.size();
    while (i-- > 0) {
        const int digit = d[i] - '0' + by;
        if (digit >= 0 && digit <= 9) {
            d[i] = static_cast<char>('0' + digit);
            break;
        }
        d[i] = by > 0 ? '0' : '9';
        if (i == 0) {
            if (by > 0) {
                d.insert(d.begin(), '1');
                ++candidate.exponent;
            }
            break;
        }
    }
    if (d.front() == '0') {
        // 1000 down by one is 0999: one digit fewer.
        d.erase(d.begin());
        d.push_back('9');
        --candidate.exponent;
    }
    return candidate;
}

// The shortest digits that read back as the number; of those, the nearest.
// The nearest with a given count of digits is what %e rounds to; at a power
// of two the float's neighbours are not evenly spaced, so the next one over
// may read back where the nearest does not.
Digits shortestDigits(float number) {
    for (int precision = 1; precision < 9; ++precision) {
        const Digits nearest = split(printed("%.*e", precision - 1, number));
        if (readsBackAs(nearest, number)) return trimmed(nearest);
        for (int by : {1, -1}) {
            const Digits next = nudged(nearest, by);
            if (readsBackAs(next, number)) return trimmed(next);
        }
    }
    return trimmed(split(printed("%.*e", 8, number)));
}

std::string scientific(const Digits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

std::string plain(const Digits& d, float number) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        // A whole number needing zeros after its digits is printed exactly,
        // every digit of its value.
        if (d.exponent >= count) return printed("%.*f", 0, std::fabs(number));
        return d.digits;
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

// How long the plain form is, counted as its shortest digits would be.
std::size_t plainLength(const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) return d.exponent + 1;
    if (d.exponent >= 0) return count + 1;
    return count + 1 - d.exponent;
}

}  // namespace

std::string shortestDecimalPortable(float number) {
    if (std::isnan(number)) return std::signbit(number) ? "-nan" : "nan";
    const std::string sign = std::signbit(number) ? "-" : "";
    if (std::isinf(number)) return sign + "inf";
    if (number == 0) return sign + "0";
    const Digits d = shortestDigits(std::fabs(number));
    const std::string exponentForm = scientific(d);
    if (plainLength(d) <= exponentForm.size()) return sign + plain(d, number);
    return sign + exponentForm;
}

FloatRead readFloatPortable(std::string_view text, float& number) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // strtof would also skip blanks and take a plus sign or hexadecimal.
    const bool plausible = start < text.size() &&
                           (std::isdigit(static_cast<unsigned char>(text[start])) ||
                            text[start] == '.' || std::isalpha(static_cast<unsigned char>(text[start])));
    if (!plausible) return {0, std::errc::invalid_argument};
    if (text.substr(start, 2) == "0x" || text.substr(start, 2) == "0X") {
        // from_chars takes the zero and stops at the x.
        number = start == 1 ? -0.0f : 0.0f;
        return {start + 1, {}};
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(copy.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - copy.c_str());
    if (used == 0) return {0, std::errc::invalid_argument};
    // Numbers read as subnormal floats stand, as they do for from_chars.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {used, std::errc::result_out_of_range};
    number = read;
    return {used, {}};
}

FloatRead readFloat(std::string_view text, float& number) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return {static_cast<std::size_t>(result.ptr - text.data()), result.ec};
#else
    return readFloatPortable(text, number);
#endif
}

std::string shortestDecimal(float number) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), number);
    return {text.data(), result.ptr};
#else
    return shortestDecimalPortable(number);
#endif
}

}  // namespace tt
