#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StoredSettingsTest : public EngineTest {
protected:
    void Open() { engine.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &engine.console); }
    fs::path file = dir() / "settings.json";
};

TEST_F(StoredSettingsTest, ValuesSurviveAReopen) {
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data", "{}"), "{}");
    EXPECT_TRUE(engine.settings.SetString("prefs_data", "{\"level\":3}"));
    EXPECT_TRUE(engine.settings.SetString("other", "x"));
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "{\"level\":3}");
    EXPECT_TRUE(engine.settings.DeleteKey("other"));
    Open();
    EXPECT_FALSE(engine.settings.HasKey("other"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(StoredSettingsTest, AFailedWriteKeepsThePreviousContents) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "old"));
    std::string before = ReadFile(file);
    fs::create_directory(file.string() + ".tmp");  // the temporary file cannot be made
    EXPECT_FALSE(engine.settings.SetString("prefs_data", "new"));
    EXPECT_TRUE(LoggedContaining("error: Stored settings"));
    EXPECT_EQ(ReadFile(file), before);
    fs::remove(file.string() + ".tmp");
    EXPECT_TRUE(engine.settings.SetString("unrelated", "1")) << "the next write carries the earlier change";
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "new");
}

TEST_F(StoredSettingsTest, ATornTemporaryFileIsIgnored) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "kept"));
    std::ofstream(file.string() + ".tmp") << "{\"prefs_data\": \"ha";  // a write that died half-way
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "kept");
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    for (const char* bad : {"{not json", "[1, 2]", "{\"prefs_data\": 5}"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
        lines.clear();
        Open();
        EXPECT_TRUE(engine.settings.values().empty()) << bad;
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find("cannot be read"), std::string::npos);
        // the unreadable text is still there, under another name, and is never overwritten
        bool keptAside = false;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().filename().string().rfind("settings.json.unreadable-", 0) == 0 && ReadFile(e.path()) == bad)
                keptAside = true;
        EXPECT_TRUE(keptAside) << bad;
        EXPECT_TRUE(engine.settings.SetString("k", "v"));
    }
}

}  // namespace
