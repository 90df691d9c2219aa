// `tagalong --tidy-scenes` and `--describe-scene` on a content folder of their own.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/scene_files.h"
#include "engine/core/json_record.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary content folder holding one template that loads but is loosely
// written and one scene that cannot load. The commands are called in-process, so a test judges
// them by the returned status, the text in the two streams and the bytes left on disk. Tests that
// compare files read them before the run, because a rewrite happens in place.
class TidyScenesTest : public ::testing::Test {
protected:
    TidyScenesTest() {
        // Loads, but spells out values the writer leaves out (active, the transform's type, a zero
        // position) and has 2.0 where the writer puts 2.
        Write("templates/Wide.json", R"({"object": {"name": "Wide", "active": true,
            "transform": {"type": "Transform", "scale": [2.0, 1, 1], "position": [0, 0, 0]}}})");
        Write("scenes/Broken.json", R"({"objects": [{"name": "B", "components": [{"type": "Nope"}]}]})");
    }
    void Write(const std::string& name, const std::string& text) {
        // An ofstream creates no folders, so the parent must exist first. Binary mode keeps line
        // ends as given, which the exact comparisons rely on.
        fs::create_directories((content() / name).parent_path());
        std::ofstream(content() / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(content() / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path content() const { return dir_ / "content"; }
    int Tidy(std::vector<std::string> args) {
        // Both streams are emptied first, so expectations see the latest run only; check a run's
        // output before calling this again.
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--content", content().string()});
        return tagalong_app::RunTidyScenes(args, "", out, err);
    }

    std::ostringstream out, err;

private:
    testing_support::TempDir dir_;
};

TEST_F(TidyScenesTest, RewritesWhatLoadsAndLeavesTheRestAlone) {
    const std::string wide = Read("templates/Wide.json"), broken = Read("scenes/Broken.json");
    // The one status covers both files: the loose template is reported on out and the broken scene
    // on err, so neither stops the other from being examined.
    EXPECT_EQ(Tidy({"--check"}), 1);
    EXPECT_NE(out.str().find("templates/Wide.json: not in the writer's form"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("scenes/Broken.json: object \"B\" components[0]: unknown component type \"Nope\""),
              std::string::npos)
        << err.str();
    EXPECT_EQ(Read("templates/Wide.json"), wide) << "a check changes nothing";

    EXPECT_EQ(Tidy({}), 1) << "a file that does not load fails the run";
    // The name stays, 2.0 becomes 2, the defaults are gone and the file ends in a newline.
    EXPECT_EQ(Read("templates/Wide.json"),
              "{\"object\": {\"name\": \"Wide\", \"transform\": {\"scale\": [2, 1, 1]}}}\n");
    EXPECT_EQ(Read("scenes/Broken.json"), broken) << "and is left as it was";

    fs::remove(content() / "scenes/Broken.json");
    // Only the rewritten template remains, so 0 shows that the writer accepts its own output.
    EXPECT_EQ(Tidy({"--check"}), 0) << out.str() << err.str();
    EXPECT_EQ(Tidy({(content() / "templates/Wide.json").string()}), 0) << "nothing left to rewrite";
    EXPECT_EQ(out.str(), "");
}

TEST_F(TidyScenesTest, DescribesWhatAFileMakesInFull) {
    std::ostringstream described, problems;
    ASSERT_EQ(
        tagalong_app::RunDescribeScene({"--content", content().string(), "templates/Wide"}, "", described, problems), 0)
        << problems.str();
    // The description parses as an array; its first element is the template's object.
    const engine::Json wide = engine::ParseJson(described.str())[0];
    EXPECT_EQ(wide["name"], "Wide");
    EXPECT_EQ(wide["transform"]["scale"], engine::Json::array({2, 1, 1}));
    EXPECT_EQ(wide["transform"]["position"], engine::Json::array({0, 0, 0})) << "defaults written out";
}

TEST_F(TidyScenesTest, RefusesABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool describe;
        const char* error;
    };
    // Status 2 marks a refused command line, apart from the 1 of a run that found something wrong
    // in the content.
    const Case cases[] = {
        {{"--nope"}, false, "tagalong --tidy-scenes: unknown option --nope"},
        {{"--content"}, false, "tagalong --tidy-scenes: --content needs a folder"},
        {{"--content", "/no/such/folder"}, false, "--content: /no/such/folder is no folder"},
        {{}, true, "tagalong --describe-scene: expected one scene or template name"},
        {{"--check", "templates/Wide"}, true, "tagalong --describe-scene: unknown option --check"},
    };
    for (const auto& c : cases) {
        std::ostringstream o, e;
        const int status = c.describe ? tagalong_app::RunDescribeScene(c.args, content().string(), o, e)
                                      : tagalong_app::RunTidyScenes(c.args, content().string(), o, e);
        EXPECT_EQ(status, 2) << c.error;
        EXPECT_NE(e.str().find(c.error), std::string::npos) << e.str();
    }
}

}  // namespace
