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
        if (Level() <= LogLevel::Trace) Compose("cyan", "Trace", engine::LogType::Warning, context, Text(message));
    }
    // As Trace and Debug with the message KestrelHelpers::Format(format, args…), made only
    // when the level shows the line: a quieter level costs the arguments nothing.
    template <class... A>
    static void TraceFormat(engine::SceneObject* context, std::string_view format, const A&... args) {
        if (Level() <= LogLevel::Trace)
            Compose("cyan", "Trace", engine::LogType::Warning, context, Formatted(format, args...));
    }
    template <class... A>
    static void DebugFormat(std::string_view format, const A&... args) {
        if (Level() <= LogLevel::Debug)
            Compose("blue", "Debug", engine::LogType::Log, nullptr, Formatted(format, args...));
    }
    template <class... A>
    static void InfoFormat(std::string_view format, const A&... args) {
        if (Level() <= LogLevel::Info)
            Compose("green", "Info", engine::LogType::Log, nullptr, Formatted(format, args...));
    }
    template <class M>
    static void Debug(const M& message) {
        if (Level() <= LogLevel::Debug) Compose("blue", "Debug", engine::LogType::Log, nullptr, Text(message));
    }
    template <class M>
    static void Info(const M& message) {
        if (Level() <= LogLevel::Info) Compose("green", "Info", engine::LogType::Log, nullptr, Text(message));
    }
    template <class M>
    static void Error(const M& message) {
        if (Level() <= LogLevel::Error) Compose("red", "Error", engine::LogType::Error, nullptr, Text(message));
    }
    // Only writes: nothing is raised or stopped.
    template <class M>
    static void Fatal(const M& message) {
        if (Level() <= LogLevel::Fatal) Compose("purple", "Fatal", engine::LogType::Error, nullptr, Text(message));
    }

    // Trace, debug and info lines go without stack traces; error lines keep them.
    static void Init();

private:
    // The two texts a line is made in (its message, then the whole line): the engine's
    // kept pair, so that a line takes nothing from the heap once they have grown, or a
    // pair of its own while another line is being written (a console sink that logs).
    class Buffers {
    public:
        Buffers();
        Buffers(const Buffers&) = delete;
        Buffers& operator=(const Buffers&) = delete;
        ~Buffers();
        std::string& message() { return *message_; }
        std::string& line() { return *line_; }

    private:
        std::string* message_ = &ownMessage_;
        std::string* line_ = &ownLine_;
        bool* busy_ = nullptr;
        std::string ownMessage_, ownLine_;
    };
    template <class M>
    static auto Text(const M& message) {
        return [&message](std::string& out) { AppendTextOf(out, message); };
    }
    template <class... A>
    static auto Formatted(std::string_view format, const A&... args) {
        return [format, &args...](std::string& out) { Utils::KestrelHelpers::FormatTo(out, format, args...); };
    }
    template <class F>
    static void Compose(const char* colour, const char* levelName, engine::LogType output, engine::SceneObject* context,
                        const F& message) {
        Buffers buffers;
        message(buffers.message());
        Write(colour, levelName, output, buffers, context);
    }
    static void Write(const char* colour, const char* levelName, engine::LogType output, Buffers& buffers,
                      engine::SceneObject* context);

    static inline const std::string template_ = "{1}:    {2}";
};

}  // namespace KestrelTools::Core
