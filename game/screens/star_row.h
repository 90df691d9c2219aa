#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/flow/game_names.h"
#include "toolkit/core/typed_names.h"

namespace Tagalong {

// A row of star images, its children in order, showing a count from the store: the first
// `key` many in `earned`, the rest in `empty`. Beside MOVES LEFT it shows the stars a win can
// still earn ("stars_in_reach"), so the player sees the target before the move that misses it.
class StarRow : public engine::Component, public KestrelTools::Core::UsesNames {
    ENGINE_COMPONENT("Tagalong.StarRow")
public:
    std::string key{Keys::kStarsInReach.text()};
    glm::vec4 earned{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 empty{1.0f, 1.0f, 1.0f, 0.25f};

    template <class F>
    static void SceneFields(F& field) {
        field("key", &StarRow::key);
        field("earned", &StarRow::earned);
        field("empty", &StarRow::empty);
    }

    void OnStart() override;
    void NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const override {
        using namespace KestrelTools::Core;
        out.push_back(InfoOf<int>(NameKind::Key, key, kReads));
    }

private:
    void Show(const int& count);

    std::vector<engine::Ref<engine::Image>> stars_;
};

}  // namespace Tagalong
