// Every shipped level, as the renderer's camera draws it on phones and tablets of three
// shapes: the board lies wholly between the HUD's bars, centred, at the zoom the level asks.
#if TAGALONG_DESKTOP
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/stored_settings.h"
#include "engine/physics/collider.h"
#include "engine/host/gl/camera.h"
#include "engine/host/gl/scene_pass.h"
#include "game/flow/game.h"
#include "game/level/board_framing.h"
#include "game/level/level_builder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class BoardFramingTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Shape> {
protected:
    BoardFramingTest() {
        engine.resources.SetRoot(testing_support::ContentDir());
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()),
                             &engine.console);
        engine.screen.width = GetParam().width;
        engine.screen.height = GetParam().height;
        engine.screen.safeArea = {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        Frames(3);  // in the lobby
    }
    // Where a world point is drawn, in pixels from the screen's bottom-left corner.
    glm::vec2 OnScreen(glm::vec3 world) {
        const auto view = engine::gl::ScenePass::ViewOf(engine);
        const float aspect = static_cast<float>(engine.screen.width) / static_cast<float>(engine.screen.height);
        const glm::vec4 p =
            engine::gl::ProjectionMatrix(view, aspect) * engine::gl::ViewMatrix(view) * glm::vec4(world, 1.0f);
        return (glm::vec2(p) / p.w + 1.0f) * 0.5f * glm::vec2(engine.screen.width, engine.screen.height);
    }
};

TEST_P(BoardFramingTest, EveryLevelSitsCentredBetweenTheBarsAndNoBarCoversACell) {
    const int levels = static_cast<int>(Game::Levels().size());
    ASSERT_GT(levels, 0);
    Game::Fsm().Signal("btn_play");
    for (int i = 0; i < levels; ++i) {
        const std::string name = Game::Levels()[static_cast<size_t>(i)].name;
        SCOPED_TRACE(name);
        Game::Prefs().level = i;
        Game::Fsm().Signal("restart");
        Frames(2);
        Game::Fsm().Signal("btn_play");
        Frames(1);
        const auto* builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
        const auto* framing = engine.FindFirstObjectOfType<Tagalong::BoardFraming>();
        ASSERT_NE(builder, nullptr);
        ASSERT_NE(framing, nullptr);
        const glm::vec2 half = glm::vec2(builder->data->levelSize) * 0.5f;
        // the near edge on the floor; the far edge as high as the walls that stand on it
        const float bottom = OnScreen({0, 0, -half.y}).y, top = OnScreen({0, framing->standing, half.y}).y;
        const glm::vec2 left = OnScreen({-half.x, 0, 0}), right = OnScreen({half.x, 0, 0});
        const auto band = framing->FreeBand();
        EXPECT_GE(bottom, band.bottom);
        EXPECT_LE(top, band.top);
        EXPECT_NEAR(bottom + top, band.bottom + band.top, 2.0f) << "centred between the bars";
        EXPECT_NEAR(left.x + right.x, static_cast<float>(engine.screen.width), 1.0f);
        // the zoom is the level's own: camera_distance cells across the screen
        EXPECT_NEAR((right.x - left.x) / half.x * 0.5f * Game::Data().Get<float>("camera_distance", 0.0f),
                    static_cast<float>(engine.screen.width), 1.0f);
    }
}

TEST_P(BoardFramingTest, ABotRightBehindAWallShowsThreeQuartersOfItselfAboveIt) {
    Game::Fsm().Signal("btn_play");
    Frames(1);
    const auto* builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
    ASSERT_NE(builder, nullptr);
    const engine::Transform* block = builder->transform().Find("StaticGroup")->GetChild(1)->GetChild(0);
    const float wallTop = block->position().y + block->lossyScale().y * 0.5f;
    const engine::Transform* bot = builder->transform().Find("UnitsGroup")->GetChild(0);
    const auto* body = bot->object().GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    const float botTop = (body->center.y + body->height * 0.5f) * bot->lossyScale().y;
    const float botFront = body->radius * bot->lossyScale().x;
    // a wall on the cell before the bot's, on the camera's side; the bot stands at z = 1
    const float wall = OnScreen({0, wallTop, 0.5f}).y;
    const float feet = OnScreen({0, 0, 1.0f - botFront}).y, head = OnScreen({0, botTop, 1.0f}).y;
    EXPECT_GT(head - wall, 0.75f * (head - feet));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardFramingTest,
                         ::testing::Values(Shape{"NineBySixteen", 720, 1280},
                                           Shape{"NineByNineteenAndAHalf", 720, 1560}, Shape{"ThreeByFour", 960, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif
