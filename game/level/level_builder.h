#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/core/transform.h"
#include "game/flow/level_data.h"
#include "game/level/grid_rules.h"
#include "toolkit/core/joystick_signal.h"

namespace Tagalong {

// Builds the chosen level's figures and plays it: every swipe slides the runner,
// gives each bot one move of its own, and a move that leaves no bot wins the level.
// Every decision is the grid rules' on their copy of the level; the figures only follow.
class LevelBuilder : public engine::Component {
    ENGINE_COMPONENT("Tagalong.LevelBuilder")
public:
    std::shared_ptr<const engine::Template> playerPrefab;
    std::shared_ptr<const engine::Template> botPrefab;
    std::shared_ptr<const engine::Template> wallPrefab;
    std::shared_ptr<const engine::Template> floorPrefab;
    // A level preset in the editor, if any; once started, the level being played as it was loaded.
    std::shared_ptr<LevelData> data;

    template <class F>
    static void SceneFields(F& field) {
        field("playerPrefab", &LevelBuilder::playerPrefab);
        field("botPrefab", &LevelBuilder::botPrefab);
        field("wallPrefab", &LevelBuilder::wallPrefab);
        field("floorPrefab", &LevelBuilder::floorPrefab);
        field("data", &LevelBuilder::data);
    }

    void OnStart() override;
    // A builder may go before its scene does (the editor replaces its board at every change).
    void OnDestroyed() override;

    // Knocks out the bot at `index` of the bots still in play.
    void KillBot(int index);

    // The working copy: the runner's and the bots' current cells. Only while the level is played.
    const GridRules& rules() const { return *rules_; }

private:
    bool ChooseLevel();
    bool BuildLevel();

    void ProcessInput(const KestrelTools::Controls::JoystickSignal& obj);
    void Move(glm::ivec2 dir);
    // Starts every bot's slide towards its planned cell; returns the longest slide in seconds.
    float AnimateBots();
    // The figure's side of a knock-out: detached, flying, grey, and removed after a while.
    void KnockOut(engine::Transform& bot);

    std::optional<GridRules> rules_;
    engine::Ref<engine::Transform> Player;
    std::vector<engine::Ref<engine::Transform>> Bots;
    bool isMoving = false;
    bool moveDone = false;
    int pendingWinTests = 0;  // moves whose win test has not run yet
    int catches = 0;          // bots knocked out since the current move began
};

}  // namespace Tagalong
