/*
 * Hands each console line to the host's sink as a ConsoleEntry marked with its type's stack trace
 * setting; with no sink set, the line is dropped.
 */
#include "engine/core/console.h"

#include "engine/core/scene_object.h"

namespace engine {

void Console::Write(LogType type, std::string_view text, SceneObject* context) {
    if (!sink_) return;
    // The outer call's sink may still be reading entry_, so a nested line must not write over it.
    if (writing_) {
        sink_(ConsoleEntry{type, std::string(text), Ref<SceneObject>(context), StackTrace(type)});
        return;
    }
    writing_ = true;
    entry_.type = type;
    entry_.text.assign(text);
    entry_.context = Ref<SceneObject>(context);
    entry_.stackTrace = StackTrace(type);
    // holds no object's life token between lines, also when the sink throws
    struct Done {
        Console& console;
        ~Done() {
            console.writing_ = false;
            console.entry_.context = nullptr;
        }
    } done{*this};
    sink_(entry_);
}

const char* Console::Name(LogType type) {
    switch (type) {
        case LogType::Log:
            return "log";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
    }
    return "log";
}

}  // namespace engine
