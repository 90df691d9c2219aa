/*
 * Routes the toolkit's calls to whichever links were installed. Each accessor asks Has first: a
 * present link is used directly, while a missing one is replaced by this object's own bus or
 * store, a dropped signal or level 0, so callers need no null test.
 */
#include "toolkit/ui/game_links.h"

#include "engine/core/engine.h"

namespace KestrelTools {

namespace {
// Indexed by Link, so the order must follow that enum. Both signal links share one name, so the
// same text can appear twice, once for each.
constexpr const char* kLinkNames[] = {"event bus", "data store", "state machine", "state machine", "saved level"};
}  // namespace

GameLinks::GameLinks(engine::Engine& engine) : engine_(engine), unlinkedEvent_(engine), unlinkedData_(engine) {}

GameLinks& GameLinks::Of(engine::Engine& engine) { return engine.Service<GameLinks>(); }

bool GameLinks::Has(bool linked, Link link) {
    if (linked) return true;
    if (!reported_[link]) {
        reported_[link] = true;
        engine_.console.Error(std::string("The screens have no link to the game's ") + kLinkNames[link] +
                              "; they go on without it");
    }
    return false;
}

Core::EventManager& GameLinks::Event() { return Has(links_.event, kEvent) ? *links_.event : unlinkedEvent_; }

Core::ObservableData& GameLinks::Data() { return Has(links_.data, kData) ? *links_.data : unlinkedData_; }

void GameLinks::Signal(const std::string& signal) {
    if (Has(links_.signal.has_value(), kSignal)) (*links_.signal)(signal);
}

void GameLinks::Signal(const Controls::JoystickSignal& signal) {
    if (Has(links_.swipe.has_value(), kJoystick)) (*links_.swipe)(signal);
}

int GameLinks::SavedLevel() { return Has(links_.savedLevel, kSavedLevel) ? links_.savedLevel(engine_) : 0; }

}  // namespace KestrelTools
