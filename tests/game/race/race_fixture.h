/*
 * Gives race tests an engine with its components registered and a board built in code instead of
 * loaded from a scene. MakeBoard hangs the rows under the board in index order and wires each
 * row's entry to its own image and labels. Record makes the data a board can be given, and Shown
 * walks the same children to turn the result into text that a test can compare in one go.
 */
#pragma once
// An engine with the component types of scene files registered, and helpers to
// build racers, boards and their records in code.
#include "app/game_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "toolkit/ui/register_ui_toolkit.h"
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "game/race/bot_info.h"
#include "game/race/register_race.h"
#include "game/race/scoreboard.h"
#include "game/race/scoreboard_entry.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace race_test {

namespace race = Modules::RaceTools::Scripts;

inline const std::filesystem::path kFixtureFlags = std::filesystem::path(testing_support::UiContent()) / "flags";

class RaceTest : public testing_support::EngineTest {
protected:
    RaceTest() { tagalong_app::RegisterAllComponents(engine); }

    // Puts one fixture flag into the test's own content directory. copy_file throws when the
    // target exists, so a test can copy each name only once.
    void CopyFlag(const std::string& name) {
        std::filesystem::create_directories(dir() / "content/flags");
        std::filesystem::copy_file(kFixtureFlags / (name + ".png"), dir() / "content/flags" / (name + ".png"));
    }

    // A board with `rows` rows, each with a flag image, a name label and a score label.
    race::ZScoreboard& MakeBoard(int rows) {
        engine::SceneObject& board = engine.CreateObject("Board");
        auto& component = board.AddComponent<race::ZScoreboard>();
        for (int i = 0; i < rows; ++i) {
            // The row's parent is the board's transform, which is where Shown looks for rows. With
            // 3 rows the children are Row0 to Row2, and Shown's index i is row i.
            engine::SceneObject& row = engine.CreateObject("Row" + std::to_string(i), &board.transform());
            auto& entry = row.AddComponent<race::ZScoreboardEntry>();
            entry.flag = &engine.CreateObject("Flag", &row.transform()).AddComponent<engine::Image>();
            entry.name_label = &engine.CreateObject("Name", &row.transform()).AddComponent<engine::Text>();
            entry.score = &engine.CreateObject("Score", &row.transform()).AddComponent<engine::Text>();
        }
        return component;
    }

    // Each row as "name score", or none when the row is hidden.
    static std::vector<std::optional<std::string>> Shown(const race::ZScoreboard& board) {
        std::vector<std::optional<std::string>> out;
        for (engine::Transform* child : board.transform().children()) {
            // Each child of the board must carry an entry, as the pointer is used unchecked for
            // active rows. Hidden rows give nullopt whatever their labels still hold, and a label
            // whose text was never set reads "?", which tells it apart from an empty one.
            auto* entry = child->object().GetComponent<race::ZScoreboardEntry>();
            if (!child->object().activeSelf())
                out.push_back(std::nullopt);
            else
                out.push_back(entry->name_label->text.value_or("?") + " " + entry->score->text.value_or("?"));
        }
        return out;
    }

    static std::shared_ptr<race::BotInfo> Record(const std::string& name, double seconds) {
        // Only the name and time are filled in; other fields keep their defaults. Seconds may be
        // fractional.
        auto r = std::make_shared<race::BotInfo>();
        r->name = name;
        r->time = KestrelTools::Core::TimeSpan::FromSeconds(seconds);
        return r;
    }
};

}  // namespace race_test
