#include "toolkit/core/log.h"

#include <iostream>

#include "engine/core/engine.h"
#include "toolkit/core/kestrel_helpers.h"

namespace KestrelTools::Core {

void Log::Init() {
    auto& console = engine::Engine::Get().console;
    console.SetStackTrace(engine::LogType::Warning, false);
    console.SetStackTrace(engine::LogType::Log, false);
}

void Log::Write(const char* colour, const char* levelName, engine::LogType output, const std::string& message,
                engine::SceneObject* context) {
    const std::string line = Utils::KestrelHelpers::Format(template_, colour, levelName, message);
    // a line written before the engine exists (or after it is gone) must not vanish
    if (!engine::Engine::Exists()) {
        std::cerr << line << '\n';
        return;
    }
    engine::Engine::Get().console.Write(output, line, context);
}

}  // namespace KestrelTools::Core
