#include "game/flow/guest_level.h"

#include <memory>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/states.h"

namespace Tagalong {

namespace {

struct GuestSlot {
    explicit GuestSlot(engine::Engine&) {}
    std::optional<GuestLevel> guest;
};

GuestSlot& Slot() { return engine::Engine::Get().Service<GuestSlot>(); }

// A scene that started without the flow (the editor as first scene) starts it here.
void Load() {
    if (Game::Fsm().currentState())
        Game::Fsm().Go(std::make_shared<States::SLoad>());
    else
        Game::Fsm().Go(std::make_shared<States::SInit>());
}

}  // namespace

const GuestLevel* CurrentGuest() {
    const auto& g = Slot().guest;
    return g ? &*g : nullptr;
}

void SetGuest(std::optional<GuestLevel> guest) { Slot().guest = std::move(guest); }

void PlayGuest(LevelData level, bool fromEditor) {
    SetGuest(GuestLevel{std::move(level), fromEditor});
    Load();
}

void OpenEditor() { Game::Fsm().Go(std::make_shared<States::SEdit>()); }

void LeaveEditor() {
    SetGuest(std::nullopt);
    Load();
}

}  // namespace Tagalong
