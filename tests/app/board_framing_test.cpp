// Every shipped level, as the renderer's camera draws it on phones and tablets of three
// shapes: the board lies wholly between the HUD's bars, centred, at the zoom the level asks.
#if TAGALONG_DESKTOP
#include <cmath>
#include <functional>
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
    // Plays every shipped level in turn and hands over where its board is drawn: its edges in
    // pixels from the screen's bottom-left corner, and the band between the bars.
    struct Drawn {
        float bottom, top, left, right;
        Tagalong::BoardFraming::Band band;
    };
    void ForEveryLevel(const std::function<void(const Drawn&)>& check) {
        const int levels = static_cast<int>(Game::Levels().size());
        ASSERT_GT(levels, 0);
        Game::Fsm().Signal("btn_play");
        for (int i = 0; i < levels; ++i) {
            SCOPED_TRACE(Game::Levels()[static_cast<size_t>(i)].name);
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
            check({OnScreen({0, 0, -half.y}).y, OnScreen({0, framing->standing, half.y}).y, OnScreen({-half.x, 0, 0}).x,
                   OnScreen({half.x, 0, 0}).x, framing->FreeBand()});
        }
    }
    static void ExpectCentredBetweenTheBars(const Drawn& d, float width) {
        EXPECT_GE(d.bottom, d.band.bottom - 0.5f);
        EXPECT_LE(d.top, d.band.top + 0.5f);
        EXPECT_NEAR(d.bottom + d.top, d.band.bottom + d.band.top, 2.0f) << "centred between the bars";
        EXPECT_NEAR(d.left + d.right, width, 1.0f);
    }
};

TEST_P(BoardFramingTest, EveryLevelSitsCentredBetweenTheBarsAndNoBarCoversACell) {
    const auto width = static_cast<float>(engine.screen.width);
    ForEveryLevel([&](const Drawn& d) {
        ExpectCentredBetweenTheBars(d, width);
        // the zoom is the level's own: camera_distance cells across the screen
        const float cells =
            static_cast<float>(engine.FindFirstObjectOfType<Tagalong::LevelBuilder>()->data->levelSize.x);
        EXPECT_NEAR((d.right - d.left) / cells * Game::Data().Get<float>("camera_distance", 0.0f), width, 1.0f);
    });
}

TEST_P(BoardFramingTest, TheLargerBoardSpansNineTenthsOfTheWidthOrTheWholeBandAndStaysBetweenTheBars) {
    engine.settings.SetString("settings_larger_board", "on");
    const auto width = static_cast<float>(engine.screen.width);
    ForEveryLevel([&](const Drawn& d) {
        ExpectCentredBetweenTheBars(d, width);
        const float cells =
            static_cast<float>(engine.FindFirstObjectOfType<Tagalong::LevelBuilder>()->data->levelSize.x);
        const float ownZoom = cells / Game::Data().Get<float>("camera_distance", 0.0f) * width;
        const float wide = d.right - d.left;
        EXPECT_GE(wide, ownZoom - 1.0f) << "never smaller than the level's own zoom";
        // nine tenths of the width unless the level's own zoom shows more, or the band's whole height
        const bool nineTenths = wide >= 0.9f * width - 2.0f;
        const bool wholeBand = std::abs((d.top - d.bottom) - (d.band.top - d.band.bottom)) < 2.0f;
        EXPECT_TRUE(nineTenths || wholeBand)
            << "the board is " << wide / width << " of the width and " << (d.top - d.bottom) << " px of a band of "
            << (d.band.top - d.band.bottom);
    });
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
