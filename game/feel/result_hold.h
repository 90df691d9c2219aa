#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/flow/game_names.h"
#include "toolkit/core/typed_names.h"

namespace Tagalong {

// Between the result state and its panel: the win is signalled and taken at once, but the
// panel (and its fanfare) waits until the last knocked-out bot has had its flight, `hold`
// seconds of play time after its catch. Hiding is never held. The HUD stays meanwhile:
// it shows by `hudPanelKey`, which follows `hudKey` but, once that goes false, keeps true
// until a waiting panel is shown, so the counters leave as the result arrives.
class ResultHold : public engine::Component, public KestrelTools::Core::UsesNames {
    ENGINE_COMPONENT("Tagalong.ResultHold")
public:
    std::string key{Keys::kCanvasResultVisible.text()};      // what the result state writes
    std::string panelKey{Keys::kResultPanelVisible.text()};  // what the panel shows
    float hold = 0.7f;
    std::string sound = "win";  // a clip of the scene's sound player, played as the panel shows
    std::string hudKey{Keys::kCanvasGameplayVisible.text()};  // what the play state writes
    std::string hudPanelKey{Keys::kHudVisible.text()};        // what the HUD shows

    template <class F>
    static void SceneFields(F& field) {
        field("key", &ResultHold::key);
        field("panelKey", &ResultHold::panelKey);
        field("hold", &ResultHold::hold);
        field("sound", &ResultHold::sound);
        field("hudKey", &ResultHold::hudKey);
        field("hudPanelKey", &ResultHold::hudPanelKey);
    }

    void OnWake() override;
    void OnFrame() override;
    void NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const override {
        using namespace KestrelTools::Core;
        for (const std::string* k : {&key, &hudKey}) out.push_back(InfoOf<bool>(NameKind::Key, *k, kReads));
        for (const std::string* k : {&panelKey, &hudPanelKey}) out.push_back(InfoOf<bool>(NameKind::Key, *k, kWrites));
    }

private:
    void SetVisible(const bool& value);
    void SetHud(const bool& value);
    void OnCaught(const BotCatch&);
    void Show();

    float playTime_ = 0.0f;  // scaled seconds since this scene began
    float lastCatch_ = -1e9f;
    float showAt_ = 0.0f;
    bool pending_ = false;
    bool hudLeaving_ = false;  // the play state hid it; it goes once no panel waits
};

}  // namespace Tagalong
