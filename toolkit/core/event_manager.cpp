#include "toolkit/core/event_manager.h"

#include <vector>

#include "engine/core/engine.h"
#include "toolkit/core/kestrel_helpers.h"
#include "toolkit/core/log.h"

namespace KestrelTools::Core {

EventManager::EventManager(engine::Engine& engine) : self_(std::make_shared<EventManager*>(this)) {
    // the engine keeps its listeners for good; a bus that is gone is skipped
    std::weak_ptr<EventManager*> self = self_;
    engine.scenes.AddUnloadedListener([self](const std::string&) {
        auto alive = self.lock();
        if (!alive) return;
        // let go once the walk is over: a handler's destructor may bind or unbind
        std::vector<ListPtr> dropped;
        (*alive)->binds_.ForEachValue([&dropped](Lists& lists) {
            if (lists.scene.get()) dropped.push_back(std::move(lists.scene));
        });
    });
}

HandlerTypeError EventManager::TypeError(std::string_view name, const HandlerListBase& list, const char* what,
                                         const std::string& argType) {
    return HandlerTypeError(Utils::KestrelHelpers::Format("cannot {0} a Handler<{1}> on \"{2}\": its handlers are {3}",
                                                          what, argType, name, list.CallbackTypeName()));
}

// Reached for a non-empty list of another argument type; a reference argument gets here only after
// DeliverWide has refused it.
void EventManager::Mismatch(std::string_view name, const HandlerListBase& list, const std::string& argType) {
    Log::Fatal(Utils::KestrelHelpers::Format("type mismatch! {0} is {1}, expected {2}", name, list.CallbackTypeName(),
                                             argType));
}

}  // namespace KestrelTools::Core
