/*
 * Plays the stars of a win as a timed queue. OnStart collects the child images and hands Show to
 * the bool under `key`; a true value resets the whole row and queues a fresh run of pops, while a
 * false one changes nothing.
 */
#include "game/screens/result_stars.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::EZ;

void ResultStars::OnStart() {
    for (engine::Transform* child : transform().children())
        if (auto* image = child->object().GetComponent<engine::Image>()) stars.emplace_back(image);
    Game::Data().Bind<bool>(key, KestrelTools::Core::Handler<bool>::Of<&ResultStars::Show>(this));
}

void ResultStars::Show(bool visible) {
    if (!visible) return;
    // A queue left from an earlier show could still colour stars after the reset below, so it ends
    // first.
    if (ez) ez->Kill();
    for (const auto& star : stars)
        if (star) {
            star->color = empty;
            star->transform().localScale = glm::vec3(1.0f);
        }
    // The clamp keeps the loop's index inside `stars`: with three images a stored 5 gives 3, and
    // -1 gives 0.
    const int won = std::clamp(Game::Data().Get(Keys::kResultStars, 0), 0, static_cast<int>(stars.size()));
    ez = EZ::Spawn(false);
    ez->Wait(delay);
    for (int i = 0; i < won; ++i) {
        const engine::Ref<engine::Image> star = stars[static_cast<size_t>(i)];
        const glm::vec4 colour = earned;
        const std::string clip = sound;
        if (i > 0) ez->Wait(interval);
        // The queued steps outlive this loop's locals, so they capture copies, and they test the
        // star again in case its image has gone by then.
        ez->Add([star, colour, clip] {
            if (!star) return;
            star->color = colour;
            star->transform().localScale = glm::vec3(0.0f);
            Game::Event().Invoke(Events::kSoundPlay, clip);
        });
        ez->Add(popTime, [star](float t) {
            if (star) star->transform().localScale = glm::vec3(EZ::BackOut(t));
        });
    }
}

}  // namespace Tagalong
