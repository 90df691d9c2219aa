// Choosing the level, the layout the builder leaves, the camera's zoom and the floor's tiling.
#include <ostream>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/game/level/level_fixture.h"

namespace level_test {
namespace {

// The drawing is four cells by two with row 0 at the bottom, so bot 0 is at (1, 0), bot 1 at (0,
// 1) and the runner at (3, 1). Centring puts cell (0, 0) at -1.5 in world x and -0.5 in z, and
// each cell adds one unit.
TEST_F(LevelTest, LaysOutTheGridCentredOnTheOrigin) {
    Play(Grid({"1..R", "#0.#"}));
    EXPECT_FLOAT_EQ(Value<float>("camera_distance"), 5.0f);
    auto* cam = engine::Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    // orthographicSize is half the view's height, so doubling it and multiplying by the aspect
    // gives the width: the four cells and one more, the same 5 as camera_distance.
    EXPECT_NEAR(cam->orthographicSize * 2.0f * cam->aspect(), 5.0f, 1e-4f) << "the view is five cells wide";

    engine::Transform& statics = *builder->transform().Find("StaticGroup");
    // The floor comes first, then a wall for each '#'; the indices below rest on that order.
    ASSERT_EQ(statics.childCount(), 3);
    engine::Transform& floor = *statics.GetChild(0);
    EXPECT_EQ(floor.localScale, glm::vec3(4, 1, 2));
    // One repeat of the texture spans two cells, so a floor of 4 by 2 takes 2 by 1.
    EXPECT_EQ(floor.object().GetComponent<engine::MeshRenderer>()->material().GetTextureScale("_MainTex"),
              glm::vec2(2, 1));
    EXPECT_EQ(statics.GetChild(1)->position(), glm::vec3(-1.5f, 0, -0.5f));
    EXPECT_EQ(statics.GetChild(2)->position(), glm::vec3(1.5f, 0, -0.5f));

    // Bots come in the order of their digits, not of the drawing, and the runner last, which the
    // fixture's Runner() relies on.
    ASSERT_EQ(Units().childCount(), 3);
    EXPECT_EQ(Units().position(), glm::vec3(-1.5f, 0, -0.5f));
    EXPECT_EQ(Units().GetChild(0)->localPosition, Cell(1, 0));
    EXPECT_EQ(Units().GetChild(1)->localPosition, Cell(0, 1));
    EXPECT_EQ(Units().GetChild(0)->localScale, glm::vec3(0.7f));
    EXPECT_EQ(Runner().position(), glm::vec3(1.5f, 0, 0.5f));
    EXPECT_EQ(Runner().localScale, glm::vec3(1.2f));
}

// The pieces lie on their cells, an arrow turned its way and a portal's two ends in their
// pair's colour; a sleeper's "Zzz" shows over it on the moves it sleeps through, and goes
// with it when it is caught.
TEST_F(LevelTest, ThePiecesLieOnTheBoardAndASleeperShowsItsZzz) {
    Tagalong::LevelData level = Grid({"#0#A.", ".#...", ">...*", "R1.A."});  // bot 0 walled in
    level.sleepers = {1};
    Play(level, 0.0f);
    engine::Transform& pieces = *builder->transform().Find("PiecesGroup");
    ASSERT_EQ(pieces.childCount(), 4) << "a stop, an arrow and a portal's two ends";
    EXPECT_EQ(pieces.GetChild(0)->localPosition, Cell(4, 1));
    EXPECT_EQ(pieces.GetChild(1)->localPosition, Cell(0, 1));
    // Cell() puts the board's y on world z, so +z points up the board; a dot product of 1 means
    // the arrow's forward has been turned onto +x.
    EXPECT_NEAR(glm::dot(pieces.GetChild(1)->localRotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 1.0f, 1e-5f)
        << "the arrow faces right";
    auto tint = [&](int i) {
        return pieces.GetChild(i)->object().GetComponentInChildren<engine::Renderer>()->material().color;
    };
    EXPECT_EQ(tint(2), tint(3));
    EXPECT_EQ(tint(2), builder->portalColors.at(0));

    engine::Transform& zzz = *builder->transform().Find("SleepGroup")->GetChild(0);
    EXPECT_TRUE(zzz.object().activeSelf()) << "asleep for the first move";
    EXPECT_EQ(zzz.localPosition, Cell(1, 0));
    Swipe({0.0f, 1.0f});  // up into the arrow: the runner turns right along row 1 and stops on the stop
    // Three frames are 0.05 s at the 60 a second Settle() counts on, less than one step of 0.1 s,
    // so the slide is still under way.
    Frames(3);
    EXPECT_TRUE(zzz.object().activeSelf()) << "still asleep while the move it skips plays";
    Settle();
    EXPECT_EQ(builder->rules().runner(), glm::ivec2(4, 1));
    EXPECT_FALSE(zzz.object().activeSelf()) << "awake for the second move";
    // The sleeping bot did not flee, and the runner's path, (0, 0) to (0, 1) and then right, does
    // not cross (1, 0), so it is neither moved nor caught.
    EXPECT_EQ(builder->rules().bots()[1], glm::ivec2(1, 0));
}

// Play() is not used, as the level comes from the builder's own data and not from Game::Levels().
// The saved progress of 3 must not choose the level: a camera distance of 7, the preset's six
// cells and one more, shows the preset is on.
TEST_F(LevelTest, APresetLevelIsPlayedFromACopy) {
    WriteContent("levels/Tiny.json", R"({"levelSize": {"x": 6, "y": 2}, "startPos": {"x": 0, "y": 0}})");
    WriteContent("scenes/LevelEditor.json", R"({"objects": [{"name": "Level", "components": [{"type": "LevelBuilder",
        "playerPrefab": "templates/Runner", "botPrefab": "templates/Bot", "wallPrefab": "templates/Wall",
        "floorPrefab": "templates/Floor", "data": "levels/Tiny"}]}]})");
    Boot("LevelEditor");
    Game::Prefs().level = 3;
    auto* b = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
    ASSERT_NE(b, nullptr);
    const std::shared_ptr<Tagalong::LevelData> asset = b->data;
    Game::Fsm().Go(std::make_shared<States::SPlay>());
    Frames(1);
    EXPECT_FLOAT_EQ(Value<float>("camera_distance"), 7.0f);
    Game::Fsm().Signal(JoystickSignal{{}, JoystickState::Press});
    Game::Fsm().Signal(JoystickSignal{{1, 0}, JoystickState::Move});
    // No frame has run since the swipe: the rules move the runner at once, and the 40 frames below
    // let the slide play out.
    EXPECT_EQ(b->rules().runner(), glm::ivec2(5, 0));
    EXPECT_EQ(asset->startPos, glm::ivec2(0, 0)) << "the asset keeps its cells for the next play";
    Frames(40);
    EXPECT_EQ(State(), "States.SResult") << "a level without bots is won by any move";
}

// No file is written for "levels/Nope", and the error must come out of Boot() alone, before any
// frame is asked for.
TEST_F(LevelTest, ABadPresetNamesTheSceneFileAndField) {
    WriteContent(
        "scenes/LevelEditor.json",
        R"({"objects": [{"name": "Level", "components": [{"type": "LevelBuilder", "data": "levels/Nope"}]}]})");
    Boot("LevelEditor");
    EXPECT_TRUE(LoggedContaining("LevelEditor.json")) << testing::PrintToString(lines);
    EXPECT_TRUE(LoggedContaining("level \"levels/Nope\" cannot be loaded")) << testing::PrintToString(lines);
}

struct ChoiceCase {
    const char* name;
    // May run past the number of levels; the choice then wraps, so 7 with 5 levels plays index 2.
    int saved;
    int levels;
    int played;  // index, or -1 for none
    bool error;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase; without it a failing case prints as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class LevelChoice : public LevelTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoice, CyclesThroughTheLevels) {
    const ChoiceCase& c = GetParam();
    Boot("LevelEditor");
    Game::Levels().clear();
    // Level i is i + 3 cells wide, its dots and the runner, so the width alone tells which one was
    // played. The list must be filled before the first frame, in which the builder starts and
    // chooses.
    for (int i = 0; i < c.levels; ++i)
        Game::Levels().push_back(Grid({std::string(static_cast<size_t>(i + 2), '.') + "R"}));
    Game::Prefs().level = c.saved;
    Frames(1);
    auto* b = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
    EXPECT_EQ(Errors(), c.error ? 1 : 0) << testing::PrintToString(lines);
    // A level without bots is won by any move, so the swipe checks that having no level at all
    // does not pass for one.
    if (c.played < 0) {
        EXPECT_EQ(b->transform().Find("UnitsGroup"), nullptr);
        Game::Fsm().Go(std::make_shared<States::SPlay>());
        Game::Fsm().Signal(JoystickSignal{{}, JoystickState::Press});
        Game::Fsm().Signal(JoystickSignal{{1, 0}, JoystickState::Move});
        EXPECT_EQ(State(), "States.SPlay") << "nothing to play, nothing won";
        return;
    }
    EXPECT_EQ(b->data->levelSize.x, c.played + 3);
    EXPECT_EQ(Game::Prefs().level, c.saved) << "the saved progress is left as it is";
}

INSTANTIATE_TEST_SUITE_P(Table, LevelChoice,
                         ::testing::Values(ChoiceCase{"SevenOfFivePlaysTwo", 7, 5, 2, false},
                                           ChoiceCase{"FiveOfFivePlaysZero", 5, 5, 0, false},
                                           ChoiceCase{"NoLevels", 0, 0, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
