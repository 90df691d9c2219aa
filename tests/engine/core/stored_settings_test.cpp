/*
 * Tests a key-value store kept in one JSON file, with most attention to what is on disk after
 * something goes wrong. A test usually opens the store, changes the file system around it, writes
 * or reopens, then compares file contents and the set of names in the folder. Reopening builds a
 * new backend on the same path, so values read afterwards come from disk and not from memory. The
 * rules checked are that old contents outlive a failed write, unreadable text is kept under
 * another name, and files the store did not make are left alone.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so before and after can be compared exactly. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes past `bytes` fail as on a full disk, for the life of the object.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so other files written while the object lives are cut
    // off too; keep its scope small.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default this signal ends the process. Ignored, the write returns an error that the
        // store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit is copied unchanged, which lets the
        // destructor raise the soft one again without special rights.
        rlimit low = saved_;
        low.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

class StoredSettingsTest : public EngineTest {
protected:
    void Open() { engine.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &engine.console); }
    // Lists the folder without the content directory, to show leftover temporary or renamed files.
    // A set is used because directory order is unspecified.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().filename() != "content") names.insert(e.path().filename().string());
        return names;
    }
    // The base class is built first, so dir() is ready when this initializer runs.
    fs::path file = dir() / "settings.json";
};

TEST_F(StoredSettingsTest, ValuesSurviveAReopen) {
    Open();
    // A missing key gives the caller's default and logs nothing, as the last check confirms.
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
    {
        // Eight bytes cannot hold even the key "prefs_data", so the write breaks off partway.
        FileSizeLimit full(8);  // the disk is full: root cannot write past it either
        EXPECT_FALSE(engine.settings.SetString("prefs_data", "new"));
    }
    EXPECT_TRUE(LoggedContaining("error: Stored settings"));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Names(), std::set<std::string>{"settings.json"}) << "a failed write leaves no temporary file";
    // The refused value stays in memory although SetString returned false, so this write saves
    // both keys. The reopen then proves that "new" reached the disk.
    EXPECT_TRUE(engine.settings.SetString("unrelated", "1")) << "the next write carries the earlier change";
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "new");
}

TEST_F(StoredSettingsTest, WritesNeverFollowAPlantedTemporaryLink) {
    const fs::path victim = dir() / "victim";
    std::ofstream(victim) << "precious";
    // A writer that opened the plain .tmp name would go through this link and overwrite victim.
    // The link must still be there after twenty writes, with no other leftovers.
    fs::create_symlink(victim, file.string() + ".tmp");
    Open();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(engine.settings.SetString("k", std::to_string(i)));
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(Names(), (std::set<std::string>{"settings.json", "settings.json.tmp", "victim"}))
        << "every write's temporary file is renamed into place";
}

TEST_F(StoredSettingsTest, ALinkToAFileIsWrittenThroughAndStaysALink) {
    const fs::path real = dir() / "real.json";
    std::ofstream(real) << R"({"prefs_data": "kept"})";
    // Sets the mode explicitly, so the later comparison does not depend on the umask.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative and is resolved from the link's own folder, not from the working
    // directory.
    fs::create_symlink("real.json", file);
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "kept");
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "new"));
    // Renaming a new file over the link's path would turn it into a regular file and leave
    // real.json with the old value.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_NE(ReadFile(real).find("\"new\""), std::string::npos);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "the file keeps its permissions";

    // an unreadable file behind the link is kept aside by itself; the link stays for the next write
    std::ofstream(real, std::ios::trunc) << "{torn";
    Open();
    // The name kept aside is built from the real file's path, which shows that the target was
    // moved and not the link.
    EXPECT_TRUE(LoggedContaining("kept aside as " + real.string() + ".unreadable-1"));
    EXPECT_TRUE(fs::is_symlink(file));
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "again"));
    EXPECT_NE(ReadFile(real).find("again"), std::string::npos);
}

TEST_F(StoredSettingsTest, OnlyARegularFileIsEverReadMovedOrReplaced) {
    fs::create_directory(dir() / "folder");
    // Gives the folder some content, so that moving or emptying it would be noticed at the end.
    std::ofstream(dir() / "folder" / "inside") << "x";
    ::mkfifo((dir() / "pipe").c_str(), 0644);
    struct Case {
        const char* name;
        fs::path path;
        const char* kind;
    };
    // Paths are only stored here, so the links can be created afterwards. The pipe has no writer:
    // a plain blocking open for reading would hang the test, so its kind must be known before it
    // is opened.
    const Case cases[] = {
        {"folder", dir() / "folder", "is a folder"},
        {"device", "/dev/null", "is not a regular file"},
        {"pipe", dir() / "pipe", "is not a regular file"},
        {"link to a folder", dir() / "to-folder", "is a folder"},
        {"link to a device", dir() / "to-device", "is not a regular file"},
        {"link loop", dir() / "loop-a", "loop"},
    };
    fs::create_directory_symlink(dir() / "folder", dir() / "to-folder");
    fs::create_symlink("/dev/null", dir() / "to-device");
    fs::create_symlink("loop-b", dir() / "loop-a");
    fs::create_symlink("loop-a", dir() / "loop-b");
    // Taken once everything is set up, so each later difference comes from the store.
    const auto before = Names();
    for (const auto& c : cases) {
        lines.clear();
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>(c.path.string()), &engine.console);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.kind), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("never read, kept aside or replaced"), std::string::npos) << lines[0];
        // Writing has to fail as well, and the unchanged names show that no temporary file was
        // left beside the target.
        EXPECT_FALSE(engine.settings.SetString("prefs_data", "x")) << c.name;
        EXPECT_EQ(Names(), before) << c.name;
    }
    EXPECT_EQ(ReadFile(dir() / "folder" / "inside"), "x");
    // A process running as root could replace the device with a regular file by renaming over it.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(StoredSettingsTest, TextThatIsNotUtf8IsRefusedNotWritten) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "good"));
    const std::string before = ReadFile(file);
    // The samples are a two-byte lead with nothing after it, a byte that UTF-8 does not use, and a
    // three-byte character cut after two.
    for (const std::string& bad : {std::string("{\"level\":\xcd"), std::string("\xff"), std::string("a\xe2\x82")}) {
        lines.clear();
        EXPECT_FALSE(engine.settings.SetString("prefs_data", bad));
        // Keys are checked like values, but the message leaves the key out, since its bytes cannot
        // be shown as text.
        EXPECT_FALSE(engine.settings.SetString(bad, "value"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "error: Stored settings: the value of \"prefs_data\" is not UTF-8 text; not stored");
        EXPECT_EQ(lines[1], "error: Stored settings: a key is not UTF-8 text; not stored");
    }
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "good");
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(StoredSettingsTest, ATornTemporaryFileIsIgnoredAndRemoved) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "kept"));
    std::ofstream(file.string() + ".tmp-abcd1234") << "{\"prefs_data\": \"ha";  // a write that died half-way
    std::ofstream(dir() / "mine.txt") << "not the game's";
    // The name fits the temporary pattern, but it is a link, so both it and the file behind it
    // must survive the cleanup done on opening.
    fs::create_symlink(dir() / "mine.txt", file.string() + ".tmp-link0000");
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "kept");
    EXPECT_EQ(Names(), (std::set<std::string>{"settings.json", "settings.json.tmp-link0000", "mine.txt"}))
        << "only the game's own temporary files go";
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Four kinds of unreadable text: broken syntax, a list at the top, a value that is not a
    // string, and a number too large for a double.
    for (const char* bad : {"{not json", "[1, 2]", "{\"prefs_data\": 5}", "{\"prefs_data\": 1e400}"}) {
        // Replaces the valid file that the previous round's SetString left behind.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
        lines.clear();
        Open();
        EXPECT_TRUE(engine.settings.values().empty()) << bad;
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find("cannot be read"), std::string::npos);
        // the unreadable text is still there, under another name, and is never overwritten
        bool keptAside = false;
        // The number at the end of the name is not assumed. Copies from earlier rounds are still
        // here, and since each bad text is different, equal contents identify this round's copy.
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().filename().string().rfind("settings.json.unreadable-", 0) == 0 && ReadFile(e.path()) == bad)
                keptAside = true;
        EXPECT_TRUE(keptAside) << bad;
        // The store must stay usable after setting the bad file aside.
        EXPECT_TRUE(engine.settings.SetString("k", "v"));
    }
}

}  // namespace
