#pragma once
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace KestrelTools::Core {

// The localisation hook. Texts are written in English where they are used, and the English
// text is the key: with no language chosen (English) a key is its own text; otherwise it is
// what the engine's catalogue in use shows for it (engine/core/text_catalogue.h), which is
// also how every label is drawn.
struct Locale {
    static std::string Get(std::string_view key);
    static std::string Get(engine::Engine& engine, std::string_view key);
};

}  // namespace KestrelTools::Core
