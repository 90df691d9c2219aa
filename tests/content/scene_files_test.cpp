// Every scene and template file is in the writer's form, so the screens stay small and
// read one way: no default restated, every repeated piece a template, one layout. And
// that form is faithful: written out in full (every default back in place) a file makes
// the same objects, field by field.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/content_error.h"
#include "engine/core/scene_describe.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_writer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/paths.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SceneFiles() {
    std::vector<fs::path> out;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(testing_support::ContentDir()) / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The first line where two texts part, for the failure's message.
std::string FirstOtherLine(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string p, q;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, p)), moreToo = static_cast<bool>(std::getline(y, q));
        if (!more && !moreToo) return "";
        if (p != q || more != moreToo) return "line " + std::to_string(line) + ": " + p + "\n    the writer: " + q;
    }
}

class SceneFilesTest : public testing_support::EngineTest {
protected:
    SceneFilesTest() {
        engine.resources.SetRoot(testing_support::ContentDir());
        tagalong_app::RegisterAllComponents(engine);
    }
};

TEST_F(SceneFilesTest, AreInTheWritersFormAndMakeWhatTheirFullFormMakes) {
    const std::vector<fs::path> files = SceneFiles();
    ASSERT_GT(files.size(), 20u);
    for (const fs::path& path : files) {
        const std::string file =
            fs::relative(path, fs::path(testing_support::ContentDir()).parent_path()).generic_string();
        SCOPED_TRACE(file);
        try {
            const std::string text = testing_support::FileText(path);
            const engine::Json doc = engine::ParseContentJson(text, file);
            const engine::Json full = engine::InflatedFile(engine, doc, file);
            const std::string form = engine::FormatSceneFile(engine::CanonicalFile(engine, full, file));
            EXPECT_TRUE(text == form) << file << " is not in the writer's form (tagalong --tidy-scenes " << file
                                      << " rewrites it)\n  " << FirstOtherLine(text, form);
            EXPECT_EQ(engine::FirstDifference(engine::DescribeDocument(engine, doc, file),
                                              engine::DescribeDocument(engine, full, file)),
                      "")
                << "written out in full, " << file << " makes other objects";
        } catch (const engine::ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
