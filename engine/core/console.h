#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class SceneObject;

enum class LogType { Log, Warning, Error };

struct ConsoleEntry {
    LogType type;
    std::string text;
    Ref<SceneObject> context;  // the object the line is about, or empty
    bool stackTrace;           // whether this output carries stack traces
};

// The engine's console: three outputs; the host decides where entries go.
class Console {
public:
    using Sink = std::function<void(const ConsoleEntry&)>;

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    void SetStackTrace(LogType type, bool enabled) { trace_[static_cast<int>(type)] = enabled; }
    bool StackTrace(LogType type) const { return trace_[static_cast<int>(type)]; }

    // The text is copied into the console's own entry: a literal or a kept buffer costs no string.
    void Log(std::string_view text, SceneObject* context = nullptr) { Write(LogType::Log, text, context); }
    void Warning(std::string_view text, SceneObject* context = nullptr) { Write(LogType::Warning, text, context); }
    void Error(std::string_view text, SceneObject* context = nullptr) { Write(LogType::Error, text, context); }
    void Write(LogType type, std::string_view text, SceneObject* context);

    static const char* Name(LogType type);

private:
    Sink sink_;
    bool trace_[3] = {true, true, true};
    // The entry handed to the sink, kept: its text is written over, so a line takes nothing
    // from the heap once the text has grown. A line written from the sink itself gets its own.
    ConsoleEntry entry_{LogType::Log, {}, {}, false};
    bool writing_ = false;
};

}  // namespace engine
