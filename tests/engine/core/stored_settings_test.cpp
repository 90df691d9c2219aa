/*
 * Exercises the engine's settings store against a real file in the test's own folder, then checks
 * what the store holds, what the file says and which names the folder contains. Opening the store
 * again stands in for a new run: a fresh backend reads the same path, so what is seen afterwards
 * came from disk. A second engine opened on that path plays another window. Failing writes are
 * real ones, brought about by a limit on file size, and messages are read back from the lines the
 * console logged.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/json_record.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

using testing_support::EngineTest;
using testing_support::FileSizeLimit;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so that comparisons with an earlier reading are exact.
// A file that cannot be opened reads as "", and a link is followed to its target.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StoredSettingsTest : public EngineTest {
protected:
    // Puts a new backend on the same path. The tests rely on this dropping what the store held in
    // memory, so a value found afterwards must have been written.
    void Open() { engine.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &engine.console); }
    // A set makes the comparison exact and free of the order in which the folder is listed: one
    // stray file, such as a temporary one, fails it. Links count under their own names, because
    // listing does not follow them.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().filename() != "content") names.insert(e.path().filename().string());
        return names;
    }
    // Set after the base class is built, so dir() can be used here. The file itself does not exist
    // until a test writes it.
    fs::path file = dir() / "settings.json";
};

TEST_F(StoredSettingsTest, ValuesSurviveAReopen) {
    Open();
    // Nothing is stored yet, so the fallback passed in comes back.
    EXPECT_EQ(engine.settings.GetString("prefs_data", "{}"), "{}");
    EXPECT_TRUE(engine.settings.SetString("prefs_data", "{\"level\":3}"));
    EXPECT_TRUE(engine.settings.SetString("other", "x"));
    // The store is not closed or flushed first: each change is expected to be on disk by the time
    // its call returns.
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "{\"level\":3}");
    EXPECT_TRUE(engine.settings.DeleteKey("other"));
    Open();
    EXPECT_FALSE(engine.settings.HasKey("other"));
    // Starting without a file is the normal first run, so even the first opening logs nothing.
    EXPECT_TRUE(lines.empty());
}

TEST_F(StoredSettingsTest, AFailedWriteKeepsThePreviousContents) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "old"));
    std::string before = ReadFile(file);
    {
        // Eight bytes cannot hold the text of a single entry such as prefs_data. The limit ends
        // with this block, which lets the later write succeed.
        FileSizeLimit full(8);  // the disk is full: root cannot write past it either
        // False means "not saved", not "not set": the new value stays in memory as a change still
        // to be written.
        EXPECT_FALSE(engine.settings.SetString("prefs_data", "new"));
    }
    EXPECT_TRUE(LoggedContaining("error: Stored settings"));
    // The old text must survive byte for byte, so the new text cannot be written straight over the
    // file.
    EXPECT_EQ(ReadFile(file), before);
    // The lock file belongs beside the settings and stays after a write; a temporary file does
    // not.
    EXPECT_EQ(Names(), (std::set<std::string>{"settings.json", "settings.json.lock"}))
        << "a failed write leaves no temporary file";
    EXPECT_TRUE(engine.settings.SetString("unrelated", "1")) << "the next write carries the earlier change";
    // Reopening shows that "new" reached the disk with the unrelated key, and was not merely still
    // in memory.
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "new");
}

TEST_F(StoredSettingsTest, WritesNeverFollowAPlantedTemporaryLink) {
    const fs::path victim = dir() / "victim";
    std::ofstream(victim) << "precious";
    // A writer that opened this fixed name would follow the link and overwrite the victim's text.
    fs::create_symlink(victim, file.string() + ".tmp");
    Open();
    // Repeated writes give a name clash twenty chances to happen, and would pile up temporary
    // files if any were left behind.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(engine.settings.SetString("k", std::to_string(i)));
    EXPECT_EQ(ReadFile(victim), "precious");
    // The link is listed as well: it is neither used nor cleared away.
    EXPECT_EQ(Names(), (std::set<std::string>{"settings.json", "settings.json.lock", "settings.json.tmp", "victim"}))
        << "every write's temporary file is renamed into place";
}

TEST_F(StoredSettingsTest, ALinkToAFileIsWrittenThroughAndStaysALink) {
    const fs::path real = dir() / "real.json";
    std::ofstream(real) << R"({"prefs_data": "kept"})";
    // Owner-only access is narrower than what a new file usually gets, so a replacement made with
    // default permissions would show.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative and is resolved from the link's own folder, while the message checked
    // below names the full path.
    fs::create_symlink("real.json", file);
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "kept");
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "new"));
    // Renaming a temporary file onto the link's own path would turn it into a regular file and
    // leave real.json with the old value.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_NE(ReadFile(real).find("\"new\""), std::string::npos);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "the file keeps its permissions";

    // an unreadable file behind the link may be anyone's: it is neither moved nor written over
    std::ofstream(real, std::ios::trunc) << "{torn";
    // Taken after the file is torn but before it is opened, so a copy kept aside would show up as
    // an extra name.
    const auto before = Names();
    Open();
    ASSERT_EQ(Errors().size(), 1u);
    // rfind with position 0 finds a match only at the start of the line. The parser's own wording,
    // between the colon and the bracket, is left unchecked.
    EXPECT_EQ(Errors()[0].rfind("Stored settings " + file.string() + " cannot be read (invalid JSON: ", 0), 0u);
    EXPECT_NE(Errors()[0].find(") and cannot be kept aside (it is a link to " + real.string() +
                               ", whose file is never moved or replaced): it is left as it is, and nothing is saved"),
              std::string::npos)
        << Errors()[0];
    // The store goes on in memory only: a set returns false, yet the value can be read back for
    // the rest of the run.
    EXPECT_FALSE(engine.settings.saving());
    EXPECT_FALSE(engine.settings.SetString("prefs_data", "again"));
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "again") << "the run keeps it in memory";
    EXPECT_EQ(ReadFile(real), "{torn");
    EXPECT_EQ(Names(), before);
}

TEST_F(StoredSettingsTest, OnlyARegularFileIsEverReadMovedOrReplaced) {
    fs::create_directory(dir() / "folder");
    // Something inside the folder, so that moving or replacing the folder would lose a text that
    // is checked at the end.
    std::ofstream(dir() / "folder" / "inside") << "x";
    ::mkfifo((dir() / "pipe").c_str(), 0644);
    struct Case {
        const char* name;
        fs::path path;
        const char* kind;
    };
    // Only paths are built here; the links they name are made below, before the first case is
    // opened. The kinds cannot be mistaken for one another: "is a folder" does not occur within
    // "is a link to a folder".
    const Case cases[] = {
        {"folder", dir() / "folder", "is a folder"},
        {"device", "/dev/null", "is a device"},
        {"pipe", dir() / "pipe", "is a pipe"},
        {"link to a folder", dir() / "to-folder", "is a link to a folder"},
        {"link to a device", dir() / "to-device", "is a link to a device"},
        {"link loop", dir() / "loop-a", "is a link that leads round in a loop"},
    };
    fs::create_directory_symlink(dir() / "folder", dir() / "to-folder");
    fs::create_symlink("/dev/null", dir() / "to-device");
    // Each link names the other, so following them never arrives at a file. A link may be made
    // before its target exists.
    fs::create_symlink("loop-b", dir() / "loop-a");
    fs::create_symlink("loop-a", dir() / "loop-b");
    const auto before = Names();
    for (const auto& c : cases) {
        lines.clear();
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>(c.path.string()), &engine.console);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.kind), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("never read, kept aside or replaced"), std::string::npos) << lines[0];
        // Refusing the path still leaves a usable store, one that reports each set as not saved.
        EXPECT_FALSE(engine.settings.SetString("prefs_data", "x")) << c.name;
        // Not even a lock file or a temporary file may appear in the folder on behalf of a refused
        // path.
        EXPECT_EQ(Names(), before) << c.name;
    }
    EXPECT_EQ(ReadFile(dir() / "folder" / "inside"), "x");
    // With enough rights a rename could put a regular file in the device's place, which this would
    // catch.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(StoredSettingsTest, TextThatIsNotUtf8IsRefusedNotWritten) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "good"));
    const std::string before = ReadFile(file);
    // The byte cd opens a two-byte sequence that never ends, ff occurs nowhere in UTF-8, and e2 82
    // are the first two bytes of a three-byte sequence. The plain text before two of them shows
    // that the whole string is examined.
    for (const std::string& bad : {std::string("{\"level\":\xcd"), std::string("\xff"), std::string("a\xe2\x82")}) {
        lines.clear();
        EXPECT_FALSE(engine.settings.SetString("prefs_data", bad));
        // The bad text is tried as a key too. That message leaves the key out, whereas the one for
        // a bad value can name its key.
        EXPECT_FALSE(engine.settings.SetString(bad, "value"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "error: Stored settings: the value of \"prefs_data\" is not UTF-8 text; not stored");
        EXPECT_EQ(lines[1], "error: Stored settings: a key is not UTF-8 text; not stored");
    }
    // Unlike a failed write, a refused text does not even change the value in memory.
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "good");
    EXPECT_EQ(ReadFile(file), before);
}

// Writes that died half-way leave temporary files, named by their writer's process: those
// of a writer that is gone are removed, a running one's stay, and nothing else is touched.
TEST_F(StoredSettingsTest, ATornTemporaryFileOfAWriterThatIsGoneIsRemoved) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("prefs_data", "kept"));
    // Yields a process number that was real but is no longer running. The child leaves through
    // _exit so that it runs none of the test program's cleanup, and waiting for it clears its
    // entry from the process table.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The test's own process is certainly running, so a file bearing its number counts as one
    // still being written.
    const std::string live = std::to_string(::getpid());
    // Three leftovers: one without a process number, one of the ended process and one of this
    // process. Only the last may stay.
    for (const std::string& suffix : {std::string("abcd1234"), std::to_string(gone) + "-abcd1234", live + "-abcd1234"})
        std::ofstream(file.string() + ".tmp-" + suffix) << "{\"prefs_data\": \"ha";
    std::ofstream(dir() / "mine.txt") << "not the game's";
    // The link's name fits the pattern of a temporary file without a process number, so only its
    // being a link spares it.
    fs::create_symlink(dir() / "mine.txt", file.string() + ".tmp-link0000");
    // Leftovers are cleared on opening, with no write needed.
    Open();
    EXPECT_EQ(engine.settings.GetString("prefs_data"), "kept");
    EXPECT_EQ(Names(),
              (std::set<std::string>{"settings.json", "settings.json.lock", "settings.json.tmp-link0000",
                                     "settings.json.tmp-" + live + "-abcd1234", "mine.txt"}))
        << "only the game's own temporary files of writers that are gone";
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Four ways to be unreadable: text that is not JSON, JSON that is not an object, a value that
    // is not a text, and a number beyond the largest double, which is about 1.8e308.
    for (const char* bad : {"{not json", "[1, 2]", "{\"prefs_data\": 5}", "{\"prefs_data\": 1e400}"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
        lines.clear();
        Open();
        // From the second round on, this also shows that the "k" set in the round before is
        // dropped from memory.
        EXPECT_TRUE(engine.settings.values().empty()) << bad;
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find("cannot be read"), std::string::npos);
        // the unreadable text is still there, under another name, and is never overwritten
        bool keptAside = false;
        // Searched by content because the end of the name is not fixed and files kept aside in
        // earlier rounds are still here.
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().filename().string().rfind("settings.json.unreadable-", 0) == 0 && ReadFile(e.path()) == bad)
                keptAside = true;
        EXPECT_TRUE(keptAside) << bad;
        // Once the bad file is out of the way, the store saves again under the usual name.
        EXPECT_TRUE(engine.settings.SetString("k", "v"));
    }
}

// Two windows on one file, each writing what it changed into what the other stored:
// neither takes back the other's entries, and each takes up the other's at its next write.
TEST_F(StoredSettingsTest, TwoWindowsOnOneFileKeepEachOthersChanges) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("mine", "1"));
    // A whole second engine with a console of its own, so the two windows share nothing but the
    // file.
    engine::Engine other;
    other.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &other.console);
    ASSERT_TRUE(other.settings.SetString("theirs", "2"));
    // This window has not read "theirs" yet. Writing just its own view of the entries would erase
    // it.
    ASSERT_TRUE(engine.settings.SetString("mine", "3"));
    EXPECT_EQ(engine.settings.GetString("theirs"), "2") << "taken up at the write";
    ASSERT_TRUE(other.settings.DeleteKey("theirs"));
    // Reads the file again without writing, so a deletion made elsewhere is taken up as well.
    engine.settings.Refresh();
    EXPECT_FALSE(engine.settings.HasKey("theirs")) << "taken up when read again";
    // The other window last held "1" or nothing for this key; its own delete was the write that
    // brought in "3".
    EXPECT_EQ(other.settings.GetString("mine"), "3");
    Open();
    EXPECT_EQ(engine.settings.values(), (engine::SettingsEntries{{"mine", "3"}}));
}

// Each write merges into the file as it is then: its text is parsed again whenever it is
// not the very text this window last read or wrote (an edit in place, of the same size, in
// the same instant included), and kept aside once it no longer reads; so is a refresh.
TEST_F(StoredSettingsTest, EachWriteTakesUpTheFileAsItIsNow) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("a", "1"));
    // Swaps the first occurrence of one character for another without truncating, so the file
    // keeps its size and identity and only its text differs. The character must occur in the file,
    // since the result of find is used unchecked as an index.
    const auto editInPlace = [&](char from, char to) {
        std::string text = ReadFile(file);
        text[text.find(from)] = to;
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << text;
    };
    editInPlace('1', '2');
    // The window last knew a as "1"; the write of b has to bring in "2" and must not put "1" back.
    ASSERT_TRUE(engine.settings.SetString("b", "x"));
    EXPECT_EQ(engine.settings.values(), (engine::SettingsEntries{{"a", "2"}, {"b", "x"}}));
    editInPlace('x', 'z');
    engine.settings.Refresh();
    EXPECT_EQ(engine.settings.GetString("b"), "z");

    std::ofstream(file, std::ios::trunc) << "{torn";
    // There is nothing readable to merge with, so a and b come from memory: "2" and "z", as last
    // taken up, and c joins them.
    ASSERT_TRUE(engine.settings.SetString("c", "y"));
    EXPECT_TRUE(LoggedContaining("written again from what this window holds"));
    Open();
    EXPECT_EQ(engine.settings.values(), (engine::SettingsEntries{{"a", "2"}, {"b", "z"}, {"c", "y"}}));
}

// The file is the JSON object the JSON library writes, each text escaped as it escapes
// them, so that builds and tools read it alike and every text reads back as it was.
TEST_F(StoredSettingsTest, TheFileIsJsonOfEveryTextAsItWas) {
    // Starting with some text shows that the function replaces what the string held and does not
    // append to it.
    std::string text = "old";
    engine::WriteEntriesText({}, text);
    EXPECT_EQ(text, "{}\n");
    // Covers quotes and backslashes, the short escapes, control characters that need a numeric
    // escape, 7f which JSON allows unescaped, letters beyond ASCII, a character of four UTF-8
    // bytes, and the empty text.
    const engine::SettingsEntries entries{{"plain", "level 3"},
                                          {"quotes \"and\" \\", "a\\\"b/"},
                                          {"controls", std::string("\b\f\n\r\t\x01\x1f\x7f", 8)},
                                          {"unicode", "Gr\u00f6\u00dfe \U0001F3B2"},
                                          {"empty", ""}};
    Open();
    engine::Json doc = engine::Json::object();
    for (const auto& [key, value] : entries) {
        ASSERT_TRUE(engine.settings.SetString(key, value));
        doc[key] = value;
    }
    // The expected text comes from the library, not from a literal, so the file must match its
    // escaping, order and indent of two, plus one final newline.
    EXPECT_EQ(ReadFile(file), doc.dump(2) + "\n");
    Open();
    EXPECT_EQ(engine.settings.values(), entries);
}

// A change of several entries is stored whole or not at all: a step that says no calls all
// of it off, and a write that fails keeps all of it for the next write.
TEST_F(StoredSettingsTest, AChangeOfSeveralEntriesIsStoredWholeOrNotAtAll) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("coins", "10"));
    // Builds a purchase from a step that checks and lowers the coins and a plain set of the item.
    // With 10 coins, a price of 11 makes the step return false, and a price of 4 leaves 6. The
    // coins must already hold a number, or stoi throws.
    const auto spend = [](int price) {
        return engine::SettingsChange()
            .Merge("coins",
                   [price](engine::SettingsEntries& e) {
                       const int coins = std::stoi(e["coins"]);
                       if (coins < price) return false;
                       e["coins"] = std::to_string(coins - price);
                       return true;
                   })
            .Set("item", "hat");
    };
    const std::string before = ReadFile(file);
    EXPECT_EQ(engine.settings.Write(spend(11)), engine::SettingsWrite::CalledOff);
    EXPECT_EQ(ReadFile(file), before);
    // The item needed no check of its own, but it belongs to the change that was called off.
    EXPECT_FALSE(engine.settings.HasKey("item"));
    {
        FileSizeLimit full(8);
        EXPECT_EQ(engine.settings.Write(spend(4)), engine::SettingsWrite::Failed);
    }
    EXPECT_FALSE(engine.settings.saving());
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(engine.settings.GetString("coins") + engine.settings.GetString("item"), "6hat") << "in memory";
    // Stored gives what the file holds and GetString what this window holds; after a failed write
    // the two differ.
    EXPECT_EQ(engine.settings.Stored("coins"), "10");
    ASSERT_TRUE(engine.settings.SetString("other", "x"));
    // One successful write ends the not-saving state and carries both waiting entries to disk.
    EXPECT_TRUE(engine.settings.saving());
    Open();
    EXPECT_EQ(engine.settings.GetString("coins") + engine.settings.GetString("item"), "6hat");
}

// A step merges into what is stored when the change is written, not what this window read.
TEST_F(StoredSettingsTest, AStepSeesWhatAnotherWindowStoredMeanwhile) {
    Open();
    ASSERT_TRUE(engine.settings.SetString("count", "1"));
    engine::Engine other;
    other.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &other.console);
    ASSERT_TRUE(other.settings.SetString("count", "5"));
    // The step runs when the change is written, not here. This window still holds "1", but the
    // file says "5" by then, so the result is 6 and not 2.
    const auto addOne = engine::SettingsChange().Merge("count", [](engine::SettingsEntries& e) {
        e["count"] = std::to_string(std::stoi(e["count"]) + 1);
        return true;
    });
    ASSERT_EQ(engine.settings.Write(addOne), engine::SettingsWrite::Written);
    EXPECT_EQ(engine.settings.GetString("count"), "6");
}

// The second window on a file hears of the first; the first hears nothing, and once it is
// gone a new window is alone again. Notices raised before a listener came are told to it.
TEST_F(StoredSettingsTest, ASecondWindowOnAFileIsToldOfTheFirst) {
    std::vector<std::string> heard;
    // The name is copied into the listener, which is kept by the store and outlives this call.
    const auto listen = [&](engine::StoredSettings& s, const std::string& who) {
        s.OnNotice([&heard, who](const engine::SettingsNotice& n) {
            heard.push_back(who + (n.kind == engine::SettingsNotice::Kind::AnotherWindow ? " another" : " not saving"));
        });
    };
    Open();
    listen(engine.settings, "first");
    {
        engine::Engine second;
        second.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &second.console);
        // The notice was raised by the opening above, before any listener was set, and has to be
        // handed over now.
        listen(second.settings, "second");
        EXPECT_TRUE(second.settings.SetString("k", "v"));
    }
    // Moving the first window to another file makes it let go of this one. The second window went
    // with its block, so the third finds itself alone.
    engine.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "elsewhere.json").string()),
                         &engine.console);
    engine::Engine third;
    third.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &third.console);
    listen(third.settings, "third");
    // The exact list also rules out a repeated notice and any "not saving" one.
    EXPECT_EQ(heard, std::vector<std::string>{"second another"});
}

}  // namespace
