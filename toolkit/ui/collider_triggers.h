#pragma once
// Triggers that answer the first contact of an object tagged "Player".
#include <string>

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"
#include "toolkit/core/typed_names.h"

namespace KestrelTools::Controls {

// A collision and a trigger entry count alike; only the exact tag "Player" counts.
class ZColliderTrigger : public engine::Component, public engine::ContactListener {
public:
    void OnTriggerEnter(engine::Collider& other) override { Touched(other); }
    void OnCollisionEnter(engine::Collider& other) override { Touched(other); }

private:
    void Touched(engine::Collider& other);
    virtual void OnPlayer(engine::SceneObject& player) = 0;
};

// Writes the text `value` under `key`.
class ZColliderData : public ZColliderTrigger, public Core::UsesNames {
    ENGINE_COMPONENT("KestrelTools.Controls.ZColliderData")
public:
    std::string key;
    std::string value;

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ZColliderData::key);
        field("value", &ZColliderData::value);
    }
    void NamesUsed(std::vector<Core::NameInfo>& out) const override {
        out.push_back(Core::InfoOf<Core::Text>(Core::NameKind::Key, key, Core::kWrites));
    }

private:
    void OnPlayer(engine::SceneObject& player) override;
};

// Sends `key` to the game's state machine.
class ZColliderFSM : public ZColliderTrigger, public Core::UsesNames {
    ENGINE_COMPONENT("KestrelTools.Controls.ZColliderFSM")
public:
    std::string key;

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ZColliderFSM::key);
    }
    void NamesUsed(std::vector<Core::NameInfo>& out) const override {
        out.push_back(Core::InfoOf<std::string>(Core::NameKind::Signal, key, Core::kSends));
    }

private:
    void OnPlayer(engine::SceneObject& player) override;
};

// Sends the message "Message" with `key` to the player's object and its parents.
class ZColliderMessage : public ZColliderTrigger {
    ENGINE_COMPONENT("KestrelTools.Controls.ZColliderMessage")
public:
    std::string key;

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ZColliderMessage::key);
    }

private:
    void OnPlayer(engine::SceneObject& player) override;
};

}  // namespace KestrelTools::Controls
