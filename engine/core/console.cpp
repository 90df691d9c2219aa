/*
 * Packs each line into an entry with its context object and stack-trace setting, and hands it to
 * the host's sink.
 */
#include "engine/core/console.h"

#include "engine/core/scene_object.h"

namespace engine {

void Console::Write(LogType type, const std::string& text, SceneObject* context) {
    // Until a sink is set, lines are dropped, not kept for later.
    if (!sink_) return;
    sink_(ConsoleEntry{type, text, Ref<SceneObject>(context), StackTrace(type)});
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
