#pragma once
#include <string>
#include <string_view>

namespace KestrelTools::Core {

// The localisation hook: texts are written in English where they are used, so a key is its own text.
struct Locale {
    static std::string Get(std::string_view key) { return std::string(key); }
};

}  // namespace KestrelTools::Core
