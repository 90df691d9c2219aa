#pragma once
// Paths on a shell's command line.
#include <filesystem>
#include <string>

namespace testing_support {

// `path` as one word of a shell's command line, whatever it holds.
inline std::string Quoted(const std::filesystem::path& path) {
    std::string out = "'";
    for (char c : path.string()) {
        if (c == '\'')
            out += "'\\''";  // close the quote, an escaped quote, open again
        else
            out += c;
    }
    return out + "'";
}

}  // namespace testing_support
