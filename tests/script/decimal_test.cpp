// The portable float reading and printing, which the WebAssembly build uses,
// against the standard library's, which the native build uses: the driver
// must read and print every number the same in both.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "script/decimal.h"

namespace {

std::string standardText(float number) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return {text, result.ptr};
}

std::vector<float> testedFloats() {
    std::vector<float> floats;
    // A spread over every bit pattern: both signs, subnormals, NaNs, infinities.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521)
        floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    // Powers of two, where the neighbouring floats are unevenly spaced, and
    // their neighbours.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        floats.push_back(power);
        floats.push_back(std::nextafter(power, 0.0f));
        floats.push_back(std::nextafter(power, std::numeric_limits<float>::infinity()));
    }
    // What the game's numbers mostly are: whole and fractional twips.
    for (int i = -70000; i <= 70000; i += 7) {
        floats.push_back(static_cast<float>(i));
        floats.push_back(i / 15.0f);
        floats.push_back(i * 1000.0f);
    }
    floats.push_back(std::numeric_limits<float>::max());
    floats.push_back(std::numeric_limits<float>::denorm_min());
    return floats;
}

TEST(Decimal, PrintsEveryFloatAsToCharsDoes) {
    int differences = 0;
    for (const float number : testedFloats()) {
        const std::string expected = standardText(number);
        const std::string got = tt::shortestDecimalPortable(number);
        if (got != expected && ++differences <= 10)
            ADD_FAILURE() << std::hexfloat << number << ": " << got << ", not " << expected;
    }
    EXPECT_EQ(differences, 0);
}

TEST(Decimal, ReadsEveryTextAsFromCharsDoes) {
    std::vector<std::string> texts = {
        "0", "-0", "1.5", "1.", ".5", "-.5", "00012", "1E5", "1e+5", "1e-0", "1e", "1e+", "5e",
        "1.5e-3x", "3.4e38", "3.4028235e38", "3.40282357e38", "1e39", "1e400", "-1e400",
        "1e-38", "1.17549435e-38", "1e-45", "8e-46", "7e-46", "1e-50", "nan", "NaN", "-nan",
        "nan(123)", "inf", "-inf", "infinity", "in", "", " ", " 1", "+1", "-", "-.", ".", "--1",
        "-+1", "0x10", "-0x1", "e5", "-e5", "1..2", "99999999999999999999", "32767", "-32769.5",
    };
    for (const float number : testedFloats()) texts.push_back(standardText(number));
    for (const std::string& text : texts) {
        float expected = -7, got = -7;
        const auto standard = std::from_chars(text.data(), text.data() + text.size(), expected);
        const tt::FloatRead portable = tt::readFloatPortable(text, got);
        SCOPED_TRACE(text);
        EXPECT_EQ(portable.used, static_cast<std::size_t>(standard.ptr - text.data()));
        EXPECT_EQ(portable.error, standard.ec);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected));
    }
}

}  // namespace
