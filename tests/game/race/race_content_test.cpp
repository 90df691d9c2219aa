/*
 * Loads the Play scene and the racer template from the shipped content and checks what they show.
 * The board test puts a record list into the game's data store and reads the rows back through the
 * fixture's Shown, while the racer test compares the name label with the names file. Both also
 * expect `lines` to be empty after loading.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_file.h"
#include "engine/physics/body.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/flow/game.h"
#include "game/race/race_member.h"
#include "tests/game/race/race_fixture.h"
#include "tests/support/paths.h"

namespace race_test {
namespace {

// The shipped scoreboard and racer templates, on the shipped content.
class RaceContent : public RaceTest {
protected:
    RaceContent() { engine.resources.SetRoot(testing_support::ContentDir()); }
};

TEST_F(RaceContent, PlaySceneHasAnEmptyBoardOfFiveRows) {
    engine.Boot("Play");
    auto* board = engine.FindFirstObjectOfType<race::ZScoreboard>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(lines.empty()) << lines.front();
    const int order = engine::CanvasOf(board->object())->sortingOrder;
    EXPECT_GT(order, 0);
    EXPECT_LT(order, 9);  // below the alert overlay
    EXPECT_EQ(Shown(*board), (std::vector<std::optional<std::string>>(5)));

    Frames(1);
    auto list = std::make_shared<race::BotList>();
    // Records go in slowest first, from r0 with 60 s to r5 with 55 s, so the expected rows prove
    // both the sorting and the cut: r0 comes sixth and gets no row.
    for (int i = 0; i < 6; ++i) list->push_back(Record("r" + std::to_string(i), 60 - i));
    Game::Data().Set("scoreboard", list);
    EXPECT_EQ(Shown(*board),
              (std::vector<std::optional<std::string>>{"r5 00:55:000", "r4 00:56:000", "r3 00:57:000", "r2 00:58:000",
                                                       "r1 00:59:000"}));
}

TEST_F(RaceContent, RacerShowsTheFirstNameAndAFlag) {
    auto tpl = engine::LoadTemplate(engine, "templates/Racer");
    ASSERT_NE(tpl, nullptr);
    engine::SceneObject* racer = engine.Instantiate(*tpl);
    ASSERT_NE(racer, nullptr);
    EXPECT_FALSE(racer->GetComponent<engine::Body>()->useGravity);  // floats until play begins
    EXPECT_EQ(racer->GetComponent<engine::MeshRenderer>()->mesh, "figures/Bot");
    Frames(1);
    auto* member = racer->GetComponent<ZRaceMember>();
    const std::string names = engine.resources.LoadText("names").value_or("");
    // Cutting at either character keeps a \r out of the name when lines end in \r\n. A names file
    // that fails to load gives an empty string here, which the next check rejects.
    EXPECT_EQ(member->name_label->text, names.substr(0, names.find_first_of("\r\n")));
    EXPECT_FALSE(member->name_label->text->empty());
    EXPECT_NE(member->flag->sprite, nullptr);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace race_test
