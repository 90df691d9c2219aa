#pragma once
// Scene utilities placed in the editor: a level's template by the saved level,
// a component published by key, an object kept across scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "toolkit/core/typed_names.h"

namespace KestrelTools::Utils {

// Places levels[(saved level + 1) mod count] in the scene, unparented. A negative
// level counts on round the cycle; an empty list places nothing, with an error line.
class ZLevelPrefabLoader : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZLevelPrefabLoader")
public:
    std::vector<std::shared_ptr<const engine::Template>> levels;

    template <class F>
    static void SceneFields(F& field) {
        field("levels", &ZLevelPrefabLoader::levels);
    }

    static int IndexFor(int level, int count);
    void OnWake() override;
};

// Stores `value` under `key` in the game's data store for others to find.
class ZLinkComponent : public engine::Component, public Core::UsesNames {
    ENGINE_COMPONENT("KestrelTools.Utils.ZLinkComponent")
public:
    std::string key;
    engine::Ref<engine::Component> value;

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ZLinkComponent::key);
        field("value", &ZLinkComponent::value);
    }

    void OnWake() override;
    void NamesUsed(std::vector<Core::NameInfo>& out) const override {
        out.push_back(Core::InfoOf<engine::Ref<engine::Component>>(Core::NameKind::Key, key, Core::kWrites));
    }
};

// Keeps its object across scene loads.
class ZSetDdou : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Utils.ZSetDdou")
public:
    void OnWake() override;
};

}  // namespace KestrelTools::Utils
