#include "toolkit/core/log.h"

#include <iostream>

#include "engine/core/engine.h"
#include "toolkit/core/kestrel_helpers.h"

namespace KestrelTools::Core {

namespace {
// Log's state in one engine: made on first use, dropped with the engine.
struct LogSettings {
    explicit LogSettings(engine::Engine&) {}
    Log::LogLevel level = Log::LogLevel::Trace;
};
}  // namespace

Log::LogLevel Log::Level() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().Service<LogSettings>().level : LogLevel::Trace;
}

void Log::SetLevel(LogLevel level) { engine::Engine::Current().Service<LogSettings>().level = level; }

void Log::Init() {
    auto& console = engine::Engine::Current().console;
    console.SetStackTrace(engine::LogType::Warning, false);
    console.SetStackTrace(engine::LogType::Log, false);
}

void Log::Write(const char* colour, const char* levelName, engine::LogType output, const std::string& message,
                engine::SceneObject* context) {
    const std::string line = Utils::KestrelHelpers::Format(template_, colour, levelName, message);
    // a line written before the engine exists (or after it is gone) must not vanish
    if (!engine::Engine::HasCurrent()) {
        std::cerr << line << '\n';
        return;
    }
    engine::Engine::Current().console.Write(output, line, context);
}

}  // namespace KestrelTools::Core
