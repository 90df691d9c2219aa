#pragma once
// Buttons outside the tinted family: a held flag and a web link.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "toolkit/core/typed_names.h"

namespace KestrelTools::Controls {

// True under `key` while pressed, false once released; every press and release writes.
class ZButtonDataFlag : public engine::Component,
                        public engine::PointerPressHandler,
                        public engine::PointerReleaseHandler,
                        public Core::UsesNames {
    ENGINE_COMPONENT("KestrelTools.Controls.ZButtonDataFlag")
public:
    std::string key;

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ZButtonDataFlag::key);
    }

    void OnPointerPress(const engine::PointerEventData& e) override;
    void OnPointerRelease(const engine::PointerEventData& e) override;
    void NamesUsed(std::vector<Core::NameInfo>& out) const override {
        out.push_back(Core::InfoOf<bool>(Core::NameKind::Key, key, Core::kWrites));
    }
};

// Opens `url`, or when it is empty the trimmed text of the label on its own object.
// Only web addresses reach the browser: the platform refuses anything else.
class ZButtonUrl : public engine::Component, public engine::PointerClickHandler {
    ENGINE_COMPONENT("KestrelTools.Controls.ZButtonUrl")
public:
    std::string url;

    template <class F>
    static void SceneFields(F& field) {
        field("url", &ZButtonUrl::url);
    }

    void OnPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace KestrelTools::Controls
