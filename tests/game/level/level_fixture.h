#pragma once
// The shipped play world (templates, layers, controls) on a scratch content folder,
// playing a level drawn in the test.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json_record.h"
#include "game/flow/game_names.h"
#include "game/flow/states.h"
#include "game/level/level_builder.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/paths.h"
#include "toolkit/core/joystick_signal.h"

namespace level_test {

using KestrelTools::Controls::JoystickSignal;
using KestrelTools::Controls::JoystickState;

// Rows from the top (highest y) down: '#' wall, 'R' the runner, '0'-'9' bots by index, '$' a coin,
// '.' floor; the pieces: '*' a stop, '^' 'v' '<' '>' arrows, 'A' to 'H' portals (the two cells
// of a letter a pair).
inline Tagalong::LevelData Grid(const std::vector<std::string>& rows) {
    Tagalong::LevelData level;
    level.name = "Drawn";
    const int h = static_cast<int>(rows.size());
    level.levelSize = {static_cast<int>(rows[0].size()), h};
    std::vector<std::pair<int, glm::ivec2>> bots;
    std::vector<std::pair<char, glm::ivec2>> ends;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < rows[r].size(); ++x) {
            const glm::ivec2 cell{static_cast<int>(x), h - 1 - static_cast<int>(r)};
            const char c = rows[r][x];
            if (c == '#')
                level.walls.push_back(cell);
            else if (c == 'R')
                level.startPos = cell;
            else if (c >= '0' && c <= '9')
                bots.push_back({c - '0', cell});
            else if (c == '$')
                level.coins.push_back(cell);
            else if (c == '*')
                level.stops.push_back(cell);
            else if (c == '^' || c == 'v' || c == '<' || c == '>')
                level.arrows.push_back({cell.x, cell.y,
                                        c == '^'       ? "up"
                                            : c == 'v' ? "down"
                                            : c == '<' ? "left"
                                                       : "right"});
            else if (c >= 'A' && c <= 'H')
                ends.push_back({c, cell});
        }
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size(); ++j)
            if (ends[i].first == ends[j].first) level.portals.push_back({ends[i].second, ends[j].second});
    level.bots.resize(bots.size());
    for (auto& [i, cell] : bots) level.bots.at(static_cast<size_t>(i)) = cell;
    return level;
}

// A shipped level by its file's name ("Level42").
inline Tagalong::LevelData Shipped(const std::string& name) {
    std::ifstream in(std::filesystem::path(testing_support::ContentDir()) / "levels" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    Tagalong::LevelData level;
    engine::FromJsonText(text.str(), level);
    return level;
}

inline glm::vec3 Cell(int x, int y) { return {static_cast<float>(x), 0.0f, static_cast<float>(y)}; }

class LevelTest : public testing_support::FlowTest {
protected:
    LevelTest() {
        namespace fs = std::filesystem;
        for (const char* folder : {"templates", "materials"})
            fs::copy(fs::path(testing_support::ContentDir()) / folder, dir() / "content" / folder,
                     fs::copy_options::recursive);
        WriteContent("scenes/LevelEditor.json", R"({"objects": [{"template": "templates/PlayWorld"}]})");
    }

    // Boots into the play world (the flow is not started there) with `level` as the only level, then
    // plays, the game's draws made from `seed` (the first plan is drawn as the builder starts).
    void Play(const Tagalong::LevelData& level, float suicideChance = 0.5f, float stepDuration = 0.1f,
              std::uint64_t seed = 1) {
        // a board played before in the same test goes first: the game shows one at a time, and
        // one left would answer every swipe and write every key beside the new one
        if (builder) {
            engine.Destroy(builder->transform().root().object());
            Frames(1);
        }
        Boot("LevelEditor");
        Game::Levels() = {level};
        Game::Settings().suicideChance = suicideChance;
        Game::Settings().StepDuration = stepDuration;
        engine.random.Seed(seed);
        Game::Data().Set(Tagalong::Keys::kSettingsPlans, showPlans);
        Game::Fsm().Go(std::make_shared<States::SPlay>());
        Frames(1);  // the builder starts
        builder = engine.FindFirstObjectOfType<Tagalong::LevelBuilder>();
        ASSERT_NE(builder, nullptr);
    }
    // One gesture: a press, then a drag to `value`.
    void Swipe(glm::vec2 value) {
        Game::Fsm().Signal(JoystickSignal{{0.0f, 0.0f}, JoystickState::Press});
        Game::Fsm().Signal(JoystickSignal{value, JoystickState::Move});
    }
    void Settle() { Frames(90); }  // 1.5 s: every slide of a small level has ended

    engine::Transform& Units() const { return *builder->transform().Find("UnitsGroup"); }
    engine::Transform& Runner() const { return *Units().GetChild(Units().childCount() - 1); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    int Warnings() const { return Count("warning: Can't solve, moving bad"); }
    int Errors() const {
        int n = 0;
        for (const auto& l : lines) n += l.rfind("error: ", 0) == 0;
        return n;
    }

    // The bots' plan shown on the board, drawn as the board settles; off, it is drawn at the swipe.
    bool showPlans = true;
    Tagalong::LevelBuilder* builder = nullptr;
};

}  // namespace level_test
