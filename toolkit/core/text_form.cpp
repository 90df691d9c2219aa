/*
 * Appends numbers to a caller's string: integers go through a stack buffer and std::to_chars,
 * floating-point values through the engine's shortest-text conversion.
 */
#include "toolkit/core/text_form.h"

#include <charconv>

#include "engine/core/number_text.h"

namespace KestrelTools::Core {

namespace {
template <class T>
void AppendChars(std::string& out, T value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars has room.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}
}  // namespace

void AppendInteger(std::string& out, long long value) { AppendChars(out, value); }
void AppendUnsigned(std::string& out, unsigned long long value) { AppendChars(out, value); }
void AppendFloat(std::string& out, float value) { out += engine::ShortestText(value); }
void AppendDouble(std::string& out, double value) { out += engine::ShortestText(value); }

}  // namespace KestrelTools::Core
