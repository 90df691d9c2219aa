/*
 * Writes small name lists and flag images into the test's content folder, asks race::BotInfo for
 * records and checks the names, flags and logged lines that come back. The place in the name list
 * is state kept with an engine and moved on by each record made, so the cases that need a fresh
 * start build another engine on the same folder.
 */
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "tests/game/race/race_fixture.h"

namespace race_test {
namespace {

using Names = std::vector<std::string>;

// Making a record moves the engine's rotation on, so a second call with the same engine continues
// where the first one stopped.
std::vector<std::string> Created(engine::Engine& engine, int n) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(race::BotInfo::Create(engine)->name);
    return out;
}

struct NamesCase {
    const char* name;
    const char* file;
    // Its length also sets how many records are made, so it must run past the last name for the
    // restart to show: three names with five expected end in alpha, beta again.
    Names expected;  // successive names
    friend void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }
};

class NameRotation : public RaceTest, public testing::WithParamInterface<NamesCase> {};

// Names come in file order and start over after the last; two-character line
// ends leave an empty name between every two.
TEST_P(NameRotation, FollowsTheFile) {
    // A missing flag pool would log a line and fail the check for silence below.
    CopyFlag("Red");
    WriteContent("names.txt", GetParam().file);
    EXPECT_EQ(Created(engine, static_cast<int>(GetParam().expected.size())), GetParam().expected);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, NameRotation,
    testing::Values(NamesCase{"LineFeed", "alpha\nbeta\ngamma", {"alpha", "beta", "gamma", "alpha", "beta"}},
                    NamesCase{"CarriageReturn", "alpha\rbeta\rgamma", {"alpha", "beta", "gamma", "alpha"}},
                    NamesCase{"Both", "alpha\r\nbeta\r\ngamma", {"alpha", "", "beta", "", "gamma", "alpha"}},
                    NamesCase{"TrailingLineEnd", "alpha\nbeta\n", {"alpha", "beta", "", "alpha"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceTest, FlagsComeFromTheFolderInLoaderOrder) {
    CopyFlag("Red");
    CopyFlag("Blue");
    WriteContent("names.txt", "a");
    const auto& flags = race::BotInfo::flags(engine);
    ASSERT_EQ(flags.size(), 2u);
    // Red was copied first and is still expected second, so the order does not follow the copying.
    EXPECT_EQ(flags[0]->name, "flags/Blue");
    EXPECT_EQ(flags[1]->name, "flags/Red");
    // Which flag a record gets is left open; both must merely turn up within 40 records.
    bool seen[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
        auto info = race::BotInfo::Create(engine);
        auto at = std::find(flags.begin(), flags.end(), info->flag);
        // Must stop the test here: with end() the index below would be 2, one past the array.
        ASSERT_NE(at, flags.end());
        seen[at - flags.begin()] = true;
        EXPECT_EQ(info->time.ticks, 0);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(RaceTest, MissingPoolsStillMakeRecords) {
    for (const char* names :
         std::array<const char*, 2>{"", nullptr}) {  // a names file with no name in it, or none at all
        SCOPED_TRACE(names ? "empty file" : "no file");
        // Drops the two lines of the previous pass, which would otherwise make the count below
        // four.
        lines.clear();
        engine::Engine fresh;  // pools belong to their engine
        fresh.resources.SetRoot((dir() / "content").string());
        fresh.console.SetSink([this](const engine::ConsoleEntry& e) { lines.push_back(e.text); });
        if (names)
            WriteContent("names.txt", names);
        else
            std::filesystem::remove(dir() / "content/names.txt");
        for (int i = 1; i <= 3; ++i) {
            auto info = race::BotInfo::Create(fresh);
            EXPECT_EQ(info->name, "Racer " + std::to_string(i));
            EXPECT_EQ(info->flag, nullptr);
        }
        // one line for each missing pool, however many records follow
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("\"flags\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("names.txt"), std::string::npos) << lines[1];
    }
}

TEST_F(RaceTest, EachEngineStartsItsOwnRotation) {
    WriteContent("names.txt", "alpha\nbeta");
    EXPECT_EQ(Created(engine, 1), Names{"alpha"});
    engine::Engine next;
    next.resources.SetRoot((dir() / "content").string());
    // No flags were copied in this test, so the line about the missing pool is swallowed here.
    next.console.SetSink([](const engine::ConsoleEntry&) {});
    EXPECT_EQ(Created(next, 1), Names{"alpha"});
    EXPECT_EQ(Created(engine, 1), Names{"beta"}) << "the first engine's rotation goes on";
}

}  // namespace
}  // namespace race_test
