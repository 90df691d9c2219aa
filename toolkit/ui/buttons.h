#pragma once
// Buttons that send a data value, an event or a state-machine signal on click,
// with a press tint and an activity key through which any code can disable them.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "toolkit/core/typed_names.h"

namespace engine {
class CanvasRenderer;
}

namespace KestrelTools::Controls {

class ZButtonAbstract : public engine::Component,
                        public engine::PointerPressHandler,
                        public engine::PointerReleaseHandler,
                        public engine::PointerClickHandler,
                        public Core::UsesNames {
public:
    std::string key;

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ZButtonAbstract::key);
    }

    static constexpr glm::vec4 kNormal{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kPressed{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 kDisabled{0.25f, 0.25f, 0.25f, 0.5f};

    void OnWake() override;
    void OnPointerPress(const engine::PointerEventData& e) override;
    void OnPointerRelease(const engine::PointerEventData& e) override;

protected:
    // Whether every button on this object is enabled: they press and click as one face.
    bool FaceInteractable() const;

    bool interactable = true;

private:
    void SetActive(bool value);
    void Tint(const glm::vec4& tint);

    engine::Ref<engine::CanvasRenderer> mat;
    std::string activityKey_;
};

// Writes `value` under `key`.
class ZButtonData : public ZButtonAbstract {
    ENGINE_COMPONENT("KestrelTools.Controls.ZButtonData")
public:
    bool value = false;

    template <class F>
    static void SceneFields(F& field) {
        ZButtonAbstract::SceneFields(field);
        field("value", &ZButtonData::value);
    }

    void OnPointerClick(const engine::PointerEventData& e) override;
    void NamesUsed(std::vector<Core::NameInfo>& out) const override;
};

// Inverts the bool under `key`, interactable or not.
class ZButtonDataToggle : public ZButtonAbstract {
    ENGINE_COMPONENT("KestrelTools.Controls.ZButtonDataToggle")
public:
    void OnPointerClick(const engine::PointerEventData& e) override;
    void NamesUsed(std::vector<Core::NameInfo>& out) const override;
};

// Raises the event `key` with the text `arg`.
class ZButtonEvent : public ZButtonAbstract {
    ENGINE_COMPONENT("KestrelTools.Controls.ZButtonEvent")
public:
    std::string arg;

    template <class F>
    static void SceneFields(F& field) {
        ZButtonAbstract::SceneFields(field);
        field("arg", &ZButtonEvent::arg);
    }

    void OnPointerClick(const engine::PointerEventData& e) override;
    void NamesUsed(std::vector<Core::NameInfo>& out) const override;
};

// Sends `key` to the game's state machine.
class ZButtonFSM : public ZButtonAbstract {
    ENGINE_COMPONENT("KestrelTools.Controls.ZButtonFSM")
public:
    void OnPointerClick(const engine::PointerEventData& e) override;
    void NamesUsed(std::vector<Core::NameInfo>& out) const override;
};

}  // namespace KestrelTools::Controls
