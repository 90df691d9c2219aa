/*
 * Turns numbers into text for the TextOf templates, integers through std::to_chars and
 * floating-point values through the engine's shortest form.
 */
#include "toolkit/core/text_form.h"

#include <charconv>

#include "engine/core/number_text.h"

namespace KestrelTools::Core {

namespace {
template <class T>
std::string ToChars(T value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so res.ptr marks the end.
    return std::string(buf, res.ptr);
}
}  // namespace

std::string TextOfInteger(long long value) { return ToChars(value); }
std::string TextOfUnsigned(unsigned long long value) { return ToChars(value); }
std::string TextOfFloat(float value) { return engine::ShortestText(value); }
std::string TextOfDouble(double value) { return engine::ShortestText(value); }

}  // namespace KestrelTools::Core
