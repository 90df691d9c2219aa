#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/core/transform.h"
#include "game/flow/level_data.h"
#include "toolkit/core/joystick_signal.h"

namespace Tagalong {

// Builds the chosen level's figures and plays it: every swipe slides the runner,
// gives each bot one move of its own, and a move that leaves no bot wins the level.
// The grid rules work on a private copy of the level; the figures only follow.
class LevelBuilder : public engine::Component {
    ENGINE_COMPONENT("Tagalong.LevelBuilder")
public:
    std::shared_ptr<const engine::Template> playerPrefab;
    std::shared_ptr<const engine::Template> botPrefab;
    std::shared_ptr<const engine::Template> wallPrefab;
    std::shared_ptr<const engine::Template> floorPrefab;
    // A level preset in the editor, if any; the working copy once the component has started.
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

    // Knocks out the bot at `index` of the bots still in play.
    void KillBot(int index);

private:
    static const std::array<glm::ivec2, 4> moveDirs;

    bool ChooseLevel();
    bool BuildLevel();

    void ProcessInput(const KestrelTools::Controls::JoystickSignal& obj);
    void Move(glm::ivec2 dir);
    void PlanBots();
    // Starts every bot's slide towards its planned cell; returns the longest slide in seconds.
    float AnimateBots();
    glm::ivec2 GetMoveTargetBot(glm::ivec2 src, glm::ivec2 delta);
    glm::ivec2 GetMoveTarget(glm::ivec2 src, glm::ivec2 delta) const;
    bool IsFree(glm::ivec2 point) const;
    bool BotCaught(glm::ivec2 point) const;

    engine::Ref<engine::Transform> Player;
    std::vector<engine::Ref<engine::Transform>> Bots;
    bool isMoving = false;
    bool moveDone = false;
};

}  // namespace Tagalong
