#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/race/bot_info.h"

// A racer figure: shows its racer's name and flag, falls only while the game is
// in play and reports "finish" with its record whenever a collision begins.
class ZRaceMember : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT("ZRaceMember")
public:
    engine::Ref<engine::Text> name_label;
    engine::Ref<engine::Image> flag;

    template <class F>
    static void SceneFields(F& field) {
        field("name_label", &ZRaceMember::name_label);
        field("flag", &ZRaceMember::flag);
    }

    void OnStart() override;
    void OnCollisionEnter(engine::Collider& other) override;

private:
    void SetPlaying(bool val);

    std::shared_ptr<Modules::RaceTools::Scripts::BotInfo> info;
};
