#pragma once
// Bytes from outside (a file's name, its text, a parse error quoting either) become text
// here, once, before any JSON writer or error line sees them: valid UTF-8 stays as it is,
// and every byte that is not, and every control character, is written "\xHH".
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whether `bytes` is UTF-8 text as JSON allows it (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);
// `bytes` as text any writer takes; the same bytes always give the same text.
std::string TextOf(std::string_view bytes);
// A path as an error line or a report names it.
std::string PathText(const std::filesystem::path& path);

}  // namespace engine
