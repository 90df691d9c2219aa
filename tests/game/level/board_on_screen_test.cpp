#include "game/level/board_on_screen.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/json_record.h"
#include "engine/render/camera.h"
#include "tests/game/level/level_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace {

using Tagalong::BoardOnScreen;

// A phone's screen and the play world's camera, looking straight down on the origin.
class BoardOnScreenTest : public testing_support::EngineTest {
protected:
    BoardOnScreenTest() {
        engine.screen.width = 390;
        engine.screen.height = 844;
        auto& o = engine.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.transform().localPosition = {0.5f, 20.0f, -0.3f};
        o.transform().localRotation = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f)));
        camera = &o.AddComponent<engine::Camera>();
        camera->orthographicSize = 7.0f;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(BoardOnScreenTest, EveryCellsAimPicksItThroughTheTiltedView) {
    // walls stand in front of floor cells and of other walls
    const Tagalong::LevelData level = level_test::Grid({"..#..", ".##..", "..#.#", "R...#"});
    const BoardOnScreen board(level, {-2.0f, 0.0f, -1.5f});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            std::string why;
            const auto at = board.Aim(*camera, {x, y}, why);
            ASSERT_TRUE(at) << x << "," << y << ": " << why;
            EXPECT_EQ(board.Pick(*camera, *at), glm::ivec2(x, y)) << x << "," << y;
        }
    // the back of a wall's top is drawn over the floor cell behind it, and is the wall's
    const glm::vec2 top = camera->WorldToScreen(glm::vec3(-2.0f + 1, Tagalong::kWallHeight, -1.5f + 2.45f));
    EXPECT_EQ(board.Pick(*camera, top), glm::ivec2(1, 2));
    // the near part of that floor cell is out of sight behind the wall
    const glm::vec2 hidden = camera->WorldToScreen(glm::vec3(-2.0f + 1, 0.0f, -1.5f + 2.6f));
    EXPECT_EQ(board.Pick(*camera, hidden), glm::ivec2(1, 2));
}

TEST(BoardOnScreen, TakesTheWallsAsHighAsTheirTemplateDrawsThem) {
    std::ifstream in(std::filesystem::path(testing_support::ContentDir()) / "templates" / "Wall.json");
    const engine::Json wall = engine::Json::parse(in)["object"]["children"][0]["transform"];
    // a unit cube, raised and scaled
    EXPECT_FLOAT_EQ(wall["position"][1].get<float>() + wall["scale"][1].get<float>() * 0.5f, Tagalong::kWallHeight);
}

TEST_F(BoardOnScreenTest, OffTheGridOrTheScreenThereIsNoCell) {
    const BoardOnScreen board(level_test::Grid({"R..", "..0"}), {-1.0f, 0.0f, -0.5f});
    std::string why;
    EXPECT_FALSE(board.Aim(*camera, {3, 0}, why));
    EXPECT_EQ(why, "cell (3, 0) is outside the 3x2 grid");
    EXPECT_EQ(board.Pick(*camera, {5.0f, 5.0f}), std::nullopt) << "the screen's corner is off the board";
    camera->orthographicSize = 0.5f;  // zoomed in past the grid's edge
    EXPECT_FALSE(board.Aim(*camera, {2, 1}, why));
    EXPECT_EQ(why, "cell (2, 1) is off the screen");
}

}  // namespace
