#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/paths.h"

namespace {

TEST(CurrentEngine, IsTheNewestEngineStillAlive) {
    auto first = std::make_unique<engine::Engine>();
    auto second = std::make_unique<engine::Engine>();
    EXPECT_EQ(&engine::Engine::Current(), second.get());
    first.reset();  // out of order: the newest stays current
    EXPECT_EQ(&engine::Engine::Current(), second.get());
    second.reset();
    EXPECT_FALSE(engine::Engine::HasCurrent());
}

// The accessor exists for the static facades Log, EZ, Game and Locale, whose callers name
// no engine; everything else is handed the engine it works with.
TEST(CurrentEngine, OnlyTheStaticFacadesReachIt) {
    const std::filesystem::path& root = testing_support::SourceRoot();
    const std::set<std::string> facades = {"engine/core/engine.h", "engine/core/engine.cpp",  "toolkit/core/log.cpp",
                                           "toolkit/core/ez.cpp",  "toolkit/core/locale.cpp", "game/flow/game.cpp"};
    std::vector<std::string> others;
    for (const char* layer : {"app", "engine", "game", "toolkit"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
            if (text.str().find("Current()") != std::string::npos && !facades.count(name)) others.push_back(name);
        }
    EXPECT_EQ(others, std::vector<std::string>{});
}

}  // namespace
