/*
 * Looks keys up in the text catalogue of the given or current engine.
 */
#include "toolkit/core/locale.h"

#include "engine/core/engine.h"
#include "engine/core/text_catalogue.h"

namespace KestrelTools::Core {

std::string Locale::Get(std::string_view key) {
    // With no current engine to ask, the key comes back unchanged.
    return engine::Engine::HasCurrent() ? Get(engine::Engine::Current(), key) : std::string(key);
}

std::string Locale::Get(engine::Engine& engine, std::string_view key) {
    return engine.Service<engine::TextCatalogue>().Shown(key);
}

}  // namespace KestrelTools::Core
