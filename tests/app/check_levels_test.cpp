// The level checker's command line: the shipped levels, a folder of faulty ones, JSON, bad arguments.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/check_levels.h"
#include "tests/support/paths.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

// What one run of the checker leaves behind, the two streams kept apart so that a test can say
// which of them a message went to.
struct Checked {
    int status;
    std::string out, err;
};

// Runs the checker inside the test's own process; with no path in `args` it checks the shipped
// levels.
Checked Check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = tagalong_app::RunCheckLevels(args, testing_support::ContentDir(), out, err);
    return {status, out.str(), err.str()};
}

class CheckLevels : public ::testing::Test {
protected:
    // Good is a strip of three cells with the runner at one end and the bot at the other, so one
    // swipe right wins it. The JSON test's median of 1 rests on that.
    CheckLevels() {
        // played in name order: Broken, Good, Pocket, Typo
        Write("Good.json",
              R"({"levelSize": {"x": 3, "y": 1}, "startPos": {"x": 0, "y": 0}, "bots": [{"x": 2, "y": 0}]})");
        // The two walls fill column 2 from top to bottom, which shuts the bot at (3, 1) off from
        // the runner at (0, 0).
        Write("Pocket.json", R"({"levelSize": {"x": 4, "y": 2}, "startPos": {"x": 0, "y": 0},
            "walls": [{"x": 2, "y": 0}, {"x": 2, "y": 1}], "bots": [{"x": 3, "y": 1}]})");
        // Well-formed JSON with a quoted number, so the fault is the value's type and not the
        // syntax.
        Write("Typo.json", R"({"levelSize": {"x": 3, "y": 1}, "bots": [{"x": "2", "y": 0}]})");
        // The text stops inside an object, so parsing itself fails.
        Write("Broken.json", R"({"levelSize": {"x": 3,)");
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::string Dir() const { return dir_.path().generic_string(); }
    const std::filesystem::path& dir_path() const { return dir_.path(); }

private:
    testing_support::TempDir dir_;
};

TEST(CheckShippedLevels, PrintsTheTableWithoutErrors) {
    // The seed count shapes the table below: 33% in the random column is one win in three.
    const Checked r = Check({"--seeds", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("error: "), std::string::npos) << r.err;
    // A search backwards from position 0 can match only at the very start, so the header and first
    // row must open the output exactly, spaces included.
    EXPECT_EQ(
        r.out.rfind(
            "level    size  walls  bots  coins  pieces  moves   won  in moves  random  median  p90    suggested\n"
            "Level01   5x5      5     1      1       -      4  100%      100%     33%       1    4     4 (1, 4)\n",
            0),
        0u)
        << r.out;
    EXPECT_NE(r.out.find("\nLevel42 "), std::string::npos);
    EXPECT_NE(r.out.find("levels: 0 with errors"), std::string::npos);
}

TEST_F(CheckLevels, NamesTheFileAndPlaceOfEveryErrorAndFails) {
    // through the program itself, as CI runs it
    const auto r = testing_support::RunTagalong("--check-levels --seeds 2 " + testing_support::Quoted(Dir()), true);
    // Status 1 means that the check ran and found errors; a command line it refuses gives 2.
    EXPECT_EQ(r.status, 1);
    for (const std::string& line : {"error: " + Dir() + "/Broken.json: invalid JSON",
                                    "error: " + Dir() + "/Pocket.json: bots[0]: the runner can never reach (3, 1)",
                                    "error: " + Dir() + "/Typo.json: bots[0].x: expected an integer, found string"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    const auto broken = r.out.find("\nBroken "), good = r.out.find("\nGood "), pocket = r.out.find("\nPocket "),
               typo = r.out.find("\nTypo ");
    // npos is the largest size_t, so with Typo known to be found, the comparisons below also fail
    // if any earlier name is missing.
    ASSERT_NE(typo, std::string::npos) << r.out;
    EXPECT_LT(broken, good);
    EXPECT_LT(good, pocket);
    EXPECT_LT(pocket, typo);
    EXPECT_NE(r.out.find("4 levels: 3 with errors"), std::string::npos) << r.out;
}

TEST_F(CheckLevels, JsonForTools) {
    const Checked r = Check({"--json", "--seeds", "4", Dir() + "/Good.json", Dir() + "/Pocket.json"});
    EXPECT_EQ(r.status, 1);
    // With --json the faults are told in the report itself, so the error stream stays empty even
    // though the status is 1.
    EXPECT_EQ(r.err, "");
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["seeds"], 4);
    ASSERT_EQ(j["levels"].size(), 2u);
    const auto& good = j["levels"][0];
    EXPECT_EQ(good["name"], "Good");
    EXPECT_EQ(good["size"], nlohmann::json({{"x", 3}, {"y", 1}}));
    EXPECT_EQ(good["autoplay"], nlohmann::json({{"seeds", 4}, {"won", 4}, {"median", 1}, {"p90", 1}, {"coins", 0}}));
    EXPECT_EQ(good["suggested"], nlohmann::json::parse(R"({"moves": 2, "stars": [1, 2]})"));
    EXPECT_EQ(good["randomSwipes"], nlohmann::json({{"seeds", 4}, {"won", 4}})) << "swiping right at last wins";
    const auto& pocket = j["levels"][1];
    // The raw string needs its own delimiter, j, because the text holds a bracket followed by a
    // quote, which would end a plain one early.
    EXPECT_EQ(pocket["errors"],
              nlohmann::json::parse(R"j([{"where": "bots[0]", "what": "the runner can never reach (3, 1)"}])j"));
    // A level with an error has null here rather than a count of zero wins.
    EXPECT_TRUE(pocket["autoplay"].is_null());
    EXPECT_EQ(pocket["warnings"].size(), 1u);
}

TEST_F(CheckLevels, RefusesABadCommandLine) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--seeds", "-1"}, "--seeds: expected a whole number from 0 to 100000, got \"-1\""},
        {{"--seeds"}, "--seeds needs a value"},
        {{"--fast"}, "unknown option --fast"},
        {{Dir() + "/Missing.json"}, Dir() + "/Missing.json: no such file"},
        {{Dir() + "/notes.txt"}, Dir() + "/notes.txt: expected a .json level file or a folder of them"},
    };
    // The fixed cases are copied into a vector so that those whose messages depend on links and
    // pipes made below can join the same loop.
    std::vector<std::pair<std::vector<std::string>, std::string>> named(std::begin(cases), std::end(cases));
    // what stands at a given path is said as what it is
    const std::filesystem::path other = Dir() + "/other";
    std::filesystem::create_directory(other);
    // A relative target is resolved from the link's own folder, so A and B lead to each other
    // inside `other`, and C leads to a file that is never made.
    std::filesystem::create_symlink("B.json", other / "A.json");
    std::filesystem::create_symlink("A.json", other / "B.json");
    std::filesystem::create_symlink("gone.json", other / "C.json");
    ::mkfifo((other / "D.json").c_str(), 0600);
    named.push_back({{(other / "A.json").string()},
                     (other / "A.json").string() + ": is a link that leads round in a loop, not a level file"});
    named.push_back({{(other / "C.json").string()},
                     (other / "C.json").string() + ": is a link to " + (other / "gone.json").string() +
                         ", which does not exist, not a level file"});
    // An ordinary open of a pipe for reading waits for a writer, and there is none here, so the
    // type has to be known before the file is read.
    named.push_back({{(other / "D.json").string()}, (other / "D.json").string() + ": is a pipe, not a level file"});
    for (const auto& [args, message] : named) {
        const Checked r = Check(args);
        EXPECT_EQ(r.status, 2) << message;
        // Only the start of the error stream is pinned, so more text may follow the message.
        EXPECT_EQ(r.err.rfind("tagalong --check-levels: " + message + "\n", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CheckLevels, AnUnreadableTuningAssetIsAnError) {
    Write("Tuning.json", R"({"suicideChance": "half"})");
    // Good.json has no fault and no seeds are played, so the status of 1 can come only from the
    // settings file.
    const Checked r = Check({"--seeds", "0", "--settings", Dir() + "/Tuning.json", Dir() + "/Good.json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("error: " + Dir() + "/Tuning.json: suicideChance: expected a number, found string"),
              std::string::npos)
        << r.err;
}

// Bytes that are not UTF-8, in a file's text or its name, and entries of a folder that are
// no files: the report is JSON all the same, each name written as text and each such
// entry an error of its own that says what it is.
TEST_F(CheckLevels, AnyNameOrByteIsReportedAsTextAndEveryEntryAsWhatItIs) {
    // The byte 0xFF never occurs in UTF-8. The level inside is sound, so only its name puts the
    // report to the test.
    Write(std::string("Bad\xff.json"), R"({"levelSize": {"x": 3, "y": 1}, "bots": [{"x": 2, "y": 0}]})");
    // 0xB3 is a continuation byte with no lead byte before it, so here the file's text is what
    // cannot be copied raw into the report.
    Write("Byte.json", "{\"levelSize\": \xb3}");
    std::filesystem::create_symlink("Loop2.json", dir_path() / "Loop1.json");
    std::filesystem::create_symlink("Loop1.json", dir_path() / "Loop2.json");
    ::mkfifo((dir_path() / "Pipe.json").c_str(), 0600);
    const Checked r = Check({"--json", "--seeds", "0", Dir()});
    EXPECT_EQ(r.status, 1);
    // The parser rejects strings that are not valid UTF-8, so a raw byte let through into the
    // report would fail the test here.
    const auto j = nlohmann::json::parse(r.out);
    std::map<std::string, std::string> errors;
    // Keeps the first error of each level under its name, or an empty text for a level without
    // one. The lookups below use at(), which throws if an entry was left out of the report.
    for (const auto& l : j["levels"]) errors[l["name"]] = l["errors"].empty() ? "" : l["errors"][0]["what"];
    // The name is expected as plain characters, a backslash, x and two hex digits in place of the
    // byte.
    EXPECT_EQ(errors.at("Bad\\xFF"), "");
    EXPECT_EQ(errors.at("Loop1"), "is a link that leads round in a loop");
    EXPECT_EQ(errors.at("Pipe"), "is a pipe");
    EXPECT_EQ(errors.at("Byte").rfind("invalid JSON: ", 0), 0u);
    EXPECT_NE(errors.at("Byte").find("\\xB3"), std::string::npos) << errors.at("Byte");
}

}  // namespace
