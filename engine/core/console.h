#pragma once
#include <functional>
#include <string>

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

    void Log(const std::string& text, SceneObject* context = nullptr) { Write(LogType::Log, text, context); }
    void Warning(const std::string& text, SceneObject* context = nullptr) { Write(LogType::Warning, text, context); }
    void Error(const std::string& text, SceneObject* context = nullptr) { Write(LogType::Error, text, context); }
    void Write(LogType type, const std::string& text, SceneObject* context);

    static const char* Name(LogType type);

private:
    Sink sink_;
    bool trace_[3] = {true, true, true};
};

}  // namespace engine
