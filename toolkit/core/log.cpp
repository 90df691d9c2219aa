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
    std::string message, line;  // the kept buffers of Log::Buffers
    bool writing = false;       // they hold a line in the making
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

Log::Buffers::Buffers() {
    if (!engine::Engine::HasCurrent()) return;
    LogSettings& settings = engine::Engine::Current().Service<LogSettings>();
    if (settings.writing) return;
    settings.writing = true;
    busy_ = &settings.writing;
    message_ = &settings.message;
    line_ = &settings.line;
    message_->clear();
    line_->clear();
}

Log::Buffers::~Buffers() {
    if (busy_) *busy_ = false;
}

void Log::Write(const char* colour, const char* levelName, engine::LogType output, Buffers& buffers,
                engine::SceneObject* context) {
    std::string& line = buffers.line();
    Utils::KestrelHelpers::FormatTo(line, template_, colour, levelName, buffers.message());
    // a line written before the engine exists (or after it is gone) must not vanish
    if (!engine::Engine::HasCurrent()) {
        std::cerr << line << '\n';
        return;
    }
    engine::Engine::Current().console.Write(output, line, context);
}

}  // namespace KestrelTools::Core
