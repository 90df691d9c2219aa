/*
 * Holds the guest level and the level meant for the editor in one slot per engine, and asks the
 * state machine for the state that uses them. PlayGuest, OpenEditor and LeaveEditor fill or clear
 * the slot before they change state, so the scene that follows finds it ready. The guest stays
 * until SetGuest replaces it, while the editor's level is handed over once.
 */
#include "game/flow/guest_level.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/states.h"

namespace Tagalong {

namespace {

struct GuestSlot {
    explicit GuestSlot(engine::Engine&) {}
    std::optional<GuestLevel> guest;
    std::optional<LevelData> toEdit;
};

GuestSlot& Slot(engine::Engine& engine) { return engine.Service<GuestSlot>(); }

// A scene that started without the flow (the editor as first scene) starts it here.
void Load() {
    if (Game::Fsm().currentState())
        Game::Fsm().Go(std::make_shared<States::SLoad>());
    else
        Game::Fsm().Go(std::make_shared<States::SInit>());
}

}  // namespace

// Points into the slot, so don't hold the result across a SetGuest.
const GuestLevel* CurrentGuest(engine::Engine& engine) {
    const auto& g = Slot(engine).guest;
    return g ? &*g : nullptr;
}

void SetGuest(engine::Engine& engine, std::optional<GuestLevel> guest) { Slot(engine).guest = std::move(guest); }

std::string BarTitle(const std::string& name) {
    // counted in characters, not bytes, and never cut inside one
    size_t chars = 0, keep = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and aren't counted. keep stops where
    // character 10 starts, so a 13-character name keeps 9 and gains three dots, 12 in all.
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && ++chars == kTitleChars - 2) keep = i;
    return chars <= kTitleChars ? name : name.substr(0, keep) + "...";
}

void PlayGuest(engine::Engine& engine, LevelData level, bool fromEditor, std::optional<engine::CivilDate> daily) {
    level.name = BarTitle(level.name);
    SetGuest(engine, GuestLevel{std::move(level), fromEditor, daily});
    Load();
}

void OpenEditor(engine::Engine& engine, std::optional<LevelData> level) {
    Slot(engine).toEdit = std::move(level);
    Game::Fsm().Go(std::make_shared<States::SEdit>());
}

std::optional<LevelData> TakeLevelToEdit(engine::Engine& engine) { return std::exchange(Slot(engine).toEdit, {}); }

void LeaveEditor(engine::Engine& engine) {
    SetGuest(engine, std::nullopt);
    Load();
}

}  // namespace Tagalong
