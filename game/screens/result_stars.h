#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/flow/game_names.h"
#include "toolkit/core/typed_names.h"
#include "toolkit/core/ez_queue.h"

namespace Tagalong {

// The result screen's stars, the images on its children in the order they fill: each time
// the screen shows (`key`), the stars the win earned ("result_stars") pop in one after
// another, each with a sound, over the places of all three.
class ResultStars : public engine::Component, public KestrelTools::Core::UsesNames {
    ENGINE_COMPONENT("Tagalong.ResultStars")
public:
    std::string key{Keys::kCanvasResultVisible.text()};  // the bool that shows the result panel
    glm::vec4 earned{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 empty{0.84f, 0.87f, 0.93f, 1.0f};
    float delay = 0.35f;    // seconds from the screen showing to the first star, as the panel slides in
    float interval = 0.3f;  // seconds between stars
    float popTime = 0.25f;  // seconds of one star's pop
    std::string sound = "star";

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ResultStars::key);
        field("earned", &ResultStars::earned);
        field("empty", &ResultStars::empty);
        field("delay", &ResultStars::delay);
        field("interval", &ResultStars::interval);
        field("popTime", &ResultStars::popTime);
        field("sound", &ResultStars::sound);
    }

    void OnStart() override;
    void NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const override {
        using namespace KestrelTools::Core;
        out.push_back(InfoOf<bool>(NameKind::Key, key, kReads));
    }

private:
    void Show(bool visible);

    std::vector<engine::Ref<engine::Image>> stars;
    std::shared_ptr<KestrelTools::Core::EZ::EZQueue> ez;
};

}  // namespace Tagalong
