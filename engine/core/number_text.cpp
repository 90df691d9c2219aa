/*
 * Turns floating-point numbers into text, either the shortest that reads back equal or one with a
 * set number of decimals. ShortestText goes through the Shortest template, which uses
 * std::to_chars where the library has it for floating point and otherwise hands the value to
 * ShortestTextByPrintf, so the two routes have to agree character for character. FixedText makes
 * the same choice by itself.
 */
#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace detail {

std::string ShortestTextByPrintf(double value, bool isFloat) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // the fewest significant digits that read back as the same value
    char sci[64];
    // Nine significant digits are enough to identify a float and 17 a double, so the last pass
    // reads back equal even when no shorter one does. p counts the digits after the point, so p =
    // 0 tries one digit.
    const int widest = isFloat ? 9 : 17;
    for (int p = 0; p < widest; ++p) {
        std::snprintf(sci, sizeof sci, "%.*e", p, value);
        double back = std::strtod(sci, nullptr);
        if (isFloat ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
    }
    // sci is "-d.ddde±XX": split into sign, digits and exponent
    std::string s(sci);
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // the point

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) {
        // Exponent -3 with the digits "12" puts two zeros after the point: 0.0012.
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
        // a whole number is written out exactly, not padded with zeros
        char whole[512];
        // The largest double has 309 digits before the point, which fits.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<size_t>(exponent) + 1);
    }
    // A tie goes to fixed: 10000 beats 1e+04, while 100000 becomes 1e+05.
    return (negative ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace detail

namespace {
template <class T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
#else
    return detail::ShortestTextByPrintf(static_cast<double>(value), sizeof(T) == sizeof(float));
#endif
}
}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::string FixedText(double value, int decimals) {
    char buf[512];
#if defined(__cpp_lib_to_chars)
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
#else
    // emscripten's printf knows no locales: always a point
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
#endif
}

}  // namespace engine
