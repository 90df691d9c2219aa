/*
 * Pins the text that engine number formatting must produce. Hand-picked doubles fix the expected
 * characters for both shortest-text functions; seeded random bits then compare the printf-based
 * one with std::to_chars, reached through Reference. The flag given to ShortestTextByPrintf is
 * true for float values and false for double values, so a float is held to float digits even after
 * widening. Rounding to a fixed number of decimals is checked apart.
 */
#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::detail::ShortestTextByPrintf;

template <class T>
std::string Reference(T v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

TEST(NumberText, ShortestFormsChooseTheShorterNotation) {
    // The shorter spelling wins: 100000 takes six characters and 1e+05 five, while 123456 stays
    // plain because 1.23456e+05 is longer.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},        {1.0, "1"},           {-2.5, "-2.5"},    {100000.0, "1e+05"}, {123456.0, "123456"},
        {0.0001, "1e-04"},   {0.00123, "0.00123"}, {1e300, "1e+300"}, {-0.0, "-0"},        {0.0, "0"},
        {1.5e-7, "1.5e-07"}, {12.345, "12.345"},   {1e21, "1e+21"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ShortestText(c.value), c.text) << c.value;
        EXPECT_EQ(ShortestTextByPrintf(c.value, false), c.text) << c.value;
    }
    EXPECT_EQ(ShortestTextByPrintf(std::numeric_limits<double>::infinity(), false), "inf");
    EXPECT_EQ(ShortestTextByPrintf(-std::numeric_limits<double>::infinity(), false), "-inf");
    EXPECT_EQ(ShortestTextByPrintf(std::numeric_limits<double>::quiet_NaN(), false), "nan");
}

// The printf form stands in for to_chars on the web build: it has to agree everywhere.
TEST(NumberText, PrintfFormAgreesWithToCharsOnRandomBits) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits64 = rng();
        double d;
        std::memcpy(&d, &bits64, sizeof d);
        // The float reuses the upper half of the same draw. Raw bits reach subnormals and extreme
        // exponents; infinities and NaNs are skipped below.
        auto bits32 = static_cast<std::uint32_t>(bits64 >> 32);
        float f;
        std::memcpy(&f, &bits32, sizeof f);
        if (std::isfinite(d)) {
            ASSERT_EQ(ShortestTextByPrintf(d, false), Reference(d)) << bits64;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(ShortestTextByPrintf(f, true), Reference(f)) << bits32;
        }
        // game-sized values as well: coins, seconds, positions
        float small = static_cast<float>(static_cast<int>(bits32 % 200000) - 100000) / 64.0f;
        // The range is -100000 to 99999 in steps of 1/64, so about -1562.5 to 1562.48, each exact
        // in a float.
        ASSERT_EQ(ShortestTextByPrintf(small, true), Reference(small)) << small;
    }
}

TEST(NumberText, FixedTextRoundsToTheDecimalsAsked) {
    // 0.25 is an exact tie in binary and goes to the even digit, 0.2; -0.96 carries into the whole
    // part.
    EXPECT_EQ(engine::FixedText(0.25, 1), "0.2");
    EXPECT_EQ(engine::FixedText(-0.96, 1), "-1.0");
    EXPECT_EQ(engine::FixedText(3.0, 2), "3.00");
}

}  // namespace
