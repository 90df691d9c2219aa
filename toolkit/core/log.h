#pragma once
#include <cstdint>
#include <string>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "toolkit/core/kestrel_helpers.h"
#include "toolkit/core/text_form.h"

namespace KestrelTools::Core {

// The one way the system writes diagnostics: a level filter, one line
// template, and the engine console's outputs.
class Log {
public:
    enum class LogLevel : std::int32_t { Trace = 1, Debug = 2, Info = 3, Error = 4, Fatal = 5, Mute = 6 };

    // The current engine's level (Trace without an engine): each engine keeps its own,
    // so two engines in one process never see each other's. The game runs at Trace
    // from start to end; tests and tools may change it.
    static LogLevel Level();
    static void SetLevel(LogLevel level);
    static const std::string& Template() { return template_; }

    // Written as a warning; `context` leads the console to the scene object concerned.
    template <class M>
    static void Trace(const M& message, engine::SceneObject* context = nullptr) {
        if (Level() <= LogLevel::Trace) Write("cyan", "Trace", engine::LogType::Warning, TextOf(message), context);
    }
    // As Trace and Debug with the message KestrelHelpers::Format(format, args…), made only
    // when the level shows the line: a quieter level costs the arguments nothing.
    template <class... A>
    static void TraceFormat(engine::SceneObject* context, std::string_view format, const A&... args) {
        if (Level() <= LogLevel::Trace)
            Write("cyan", "Trace", engine::LogType::Warning, Utils::KestrelHelpers::Format(format, args...), context);
    }
    template <class... A>
    static void DebugFormat(std::string_view format, const A&... args) {
        if (Level() <= LogLevel::Debug)
            Write("blue", "Debug", engine::LogType::Log, Utils::KestrelHelpers::Format(format, args...), nullptr);
    }
    template <class M>
    static void Debug(const M& message) {
        if (Level() <= LogLevel::Debug) Write("blue", "Debug", engine::LogType::Log, TextOf(message), nullptr);
    }
    template <class M>
    static void Info(const M& message) {
        if (Level() <= LogLevel::Info) Write("green", "Info", engine::LogType::Log, TextOf(message), nullptr);
    }
    template <class M>
    static void Error(const M& message) {
        if (Level() <= LogLevel::Error) Write("red", "Error", engine::LogType::Error, TextOf(message), nullptr);
    }
    // Only writes: nothing is raised or stopped.
    template <class M>
    static void Fatal(const M& message) {
        if (Level() <= LogLevel::Fatal) Write("purple", "Fatal", engine::LogType::Error, TextOf(message), nullptr);
    }

    // Trace, debug and info lines go without stack traces; error lines keep them.
    static void Init();

private:
    static void Write(const char* colour, const char* levelName, engine::LogType output, const std::string& message,
                      engine::SceneObject* context);

    static inline const std::string template_ = "{1}:    {2}";
};

}  // namespace KestrelTools::Core
