#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "toolkit/core/ez_queue.h"

namespace Tagalong {

// On the runner's figure: how a move looks around its fixed slide. The visible body (the
// figure's drawn root bone) squashes as the runner sets off and lands, and bumps towards a
// wall it cannot leave; puffs trail it while it slides and dust flies where it stops. Only
// the body moves: the runner itself, and its trigger, keep to the slide. When the level is
// lost, the body sinks and the loss is heard while the bots left cheer.
class RunnerFeel : public engine::Component {
    ENGINE_COMPONENT("Tagalong.RunnerFeel")
public:
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::ParticleSystem> trail;  // played while sliding
    engine::Ref<engine::ParticleSystem> dust;   // one burst on arrival, ahead of the feet
    std::string blockedSound = "blocked";       // a clip of the scene's sound player
    std::string loseSound = "lose";
    float bump = 0.18f;  // cells the body leans towards the wall

    template <class F>
    static void SceneFields(F& field) {
        field("body", &RunnerFeel::body);
        field("trail", &RunnerFeel::trail);
        field("dust", &RunnerFeel::dust);
        field("blockedSound", &RunnerFeel::blockedSound);
        field("loseSound", &RunnerFeel::loseSound);
        field("bump", &RunnerFeel::bump);
    }

    void OnWake() override;

private:
    void OnBlocked(const glm::ivec2& dir);
    void OnStarted(const glm::ivec2& dir);
    void OnEnded(const glm::ivec2& dir);
    void OnLost(const int& botsLeft);
    // Squashes the body by `amount` (0.2: a fifth lower, a tenth wider) and lets it wobble
    // back over `seconds` (or follow `curve`, 0 to 1 and back); with an `offset`, it also
    // leans that far (in its parent's space) and back.
    void Wobble(float amount, float seconds, glm::vec3 offset = glm::vec3(0.0f), float (*curve)(float) = nullptr);

    glm::vec3 restPosition_{0.0f}, restScale_{1.0f};
    std::shared_ptr<KestrelTools::Core::EZ::EZQueue> ez_;
};

}  // namespace Tagalong
