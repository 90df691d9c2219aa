#pragma once
// Numbers as text, the same on every build and in every locale.
#include <string>

namespace engine {

// The shortest text that reads back as the same value, in the form std::to_chars
// gives without a format: fixed or scientific, whichever is shorter.
std::string ShortestText(float value);
std::string ShortestText(double value);
// Fixed notation with `decimals` digits after the point.
std::string FixedText(double value, int decimals);

namespace detail {
// The same results built on printf and strtod, for standard libraries whose
// to_chars has no floating point (emscripten's); `isFloat` reads back as float.
std::string ShortestTextByPrintf(double value, bool isFloat);
}  // namespace detail

}  // namespace engine
