/*
 * Holds the references to one row's widgets and has no behaviour of its own;
 * ZScoreboard::BuildScoreboard writes into them.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Modules::RaceTools::Scripts {

// One row of a scoreboard; the board fills it.
class ZScoreboardEntry : public engine::Component {
    ENGINE_COMPONENT("Modules.RaceTools.Scripts.ZScoreboardEntry")
public:
    // Each of the three may be left unset: the board tests them one by one and fills those it
    // finds.
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> name_label;
    engine::Ref<engine::Text> score;

    template <class F>
    static void SceneFields(F& field) {
        field("flag", &ZScoreboardEntry::flag);
        field("name_label", &ZScoreboardEntry::name_label);
        field("score", &ZScoreboardEntry::score);
    }
};

}  // namespace Modules::RaceTools::Scripts
