/*
 * Answers each catch event with a sound, a tint for the burst and, from the second catch of a move
 * on, an alert with the count.
 */
#include "game/feel/catch_feel.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/kestrel_helpers.h"
#include "toolkit/core/alert_params.h"

namespace Tagalong {

using KestrelTools::Core::Handler;
using KestrelTools::Utils::AlertParams;
using KestrelTools::Utils::KestrelHelpers;

void CatchFeel::OnWake() { Game::Event().Bind(Events::kBotCaught, Handler<BotCatch>::Of<&CatchFeel::OnCaught>(this)); }

void CatchFeel::OnCaught(const BotCatch& caught) {
    if (!sounds.empty()) {
        // With three sounds, catch 1 plays index 0 and catch 5 index 2. The list must not be empty
        // here, as clamp needs its upper bound to be at least 1.
        const size_t i = static_cast<size_t>(std::clamp(caught.number, 1, static_cast<int>(sounds.size()))) - 1;
        Game::Event().Invoke(Events::kSoundPlay, sounds[i]);
    }
    if (burst && caught.bot)
        if (const auto* mesh = caught.bot->object().GetComponentInChildren<engine::SkinnedMeshRenderer>())
            if (const engine::Material* m = mesh->drawnMaterial()) burst->color = glm::vec4(glm::vec3(m->color), 1.0f);
    // A single catch gets no alert; the second shows as "COMBO x2!" with the default text.
    if (caught.number >= 2)
        AlertParams::Build(KestrelHelpers::Format(comboText, caught.number))
            .SetColor(comboColor)
            .Show(Game::Event(engine()));
}

}  // namespace Tagalong
