// docs/designing-screens.md as written: its button loads from the real templates and
// style file, and one change of a named colour reaches it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/file_text.h"
#include "tests/support/paths.h"
#include "tests/toolkit/ui/ui_fixture.h"
#include "toolkit/ui/buttons.h"

namespace ui_test {
namespace designing_screens {

namespace fs = std::filesystem;

using testing_support::FencedBlocks;
using testing_support::FileText;

// Fills the fixture's content with the game's own interface templates, two sprites and style file,
// so the page's button is built from the same files a real screen uses. `styles` keeps the style
// text as it was copied: the test edits a copy of it and compares the page with the original.
class DesigningScreensPage : public UiTest {
protected:
    DesigningScreensPage() {
        // the pieces the page names, from the game's own content
        const fs::path content = testing_support::ContentDir();
        for (const auto& entry : fs::directory_iterator(content / "templates/ui"))
            WriteContent("templates/ui/" + entry.path().filename().string(), FileText(entry.path()));
        for (const char* sprite : {"ui/button.png", "ui/pill.png"}) WriteContent(sprite, FileText(content / sprite));
        styles = FileText(content / "styles.json");
        WriteContent("styles.json", styles);
    }
    // Writes a scene whose one canvas has `entry` as its only child, loads it and looks the child
    // up as HelpButton, so the entry must produce an object of that name. Gives null when the
    // canvas or the button is not there. It can be called again after a content file has changed.
    engine::SceneObject* LoadButton(const std::string& entry) {
        WriteContent("scenes/Help.json",
                     R"({"objects": [{"name": "Canvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas"}], "children": [)" +
                         entry + "]}]}");
        // The old scene goes first so that the Canvas found below is the new one, and the cache is
        // emptied so that a rewritten styles.json is read again.
        engine.DestroySceneObjectsNow();
        engine.resources.ClearCache();
        engine.scenes.LoadFirst("Help");
        engine::SceneObject* canvas = engine.FindObject("Canvas");
        engine::Transform* button = canvas ? canvas->transform().Find("HelpButton") : nullptr;
        return button ? &button->object() : nullptr;
    }

    std::string styles;
};

TEST_F(DesigningScreensPage, WorksAsWritten) {
    const std::vector<std::string> blocks =
        FencedBlocks(FileText(testing_support::SourceRoot() / "docs/designing-screens.md"), "json");
    ASSERT_EQ(blocks.size(), 3u) << "the button, a colour, a style";

    engine::SceneObject* button = LoadButton(blocks[0]);
    ASSERT_NE(button, nullptr) << (Errors().empty() ? "" : Errors().front());
    const engine::Json colours = engine::ParseJson(styles)["colours"];
    const engine::Json& purple = colours["purple"];
    EXPECT_EQ(
        button->GetComponent<engine::Image>()->color,
        glm::vec4(purple[0].get<float>(), purple[1].get<float>(), purple[2].get<float>(), purple[3].get<float>()));
    EXPECT_EQ(button->transform().Find("Label")->object().GetComponent<engine::Text>()->text, "HELP");
    ASSERT_NE(button->GetComponent<KestrelTools::Controls::ZButtonFSM>(), nullptr);
    EXPECT_EQ(button->GetComponent<KestrelTools::Controls::ZButtonFSM>()->key, "btn_help");

    // The block is a bare member, so braces are put around it to make an object that parses.
    const engine::Json page = engine::ParseJson("{" + blocks[1] + "}");
    EXPECT_EQ(page["purple"], purple) << "the page shows the style file's purple";
    std::string changed = styles;
    // The block's first line is searched for as plain text, so its spacing must match the style
    // file as well as its values. A block without a line break is taken whole, since find then
    // gives npos.
    const std::string line = blocks[1].substr(0, blocks[1].find('\n'));
    ASSERT_NE(changed.find(line), std::string::npos) << "the style file has the page's line: " << line;
    changed.replace(changed.find(line), line.size(), R"("purple": [0.5, 0.2, 0.7, 1])");
    WriteContent("styles.json", changed);
    button = LoadButton(blocks[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<engine::Image>()->color, glm::vec4(0.5f, 0.2f, 0.7f, 1.0f))
        << "one change in the style file reaches the button";

    EXPECT_EQ(engine::ParseJson("{" + blocks[2] + "}")["styles"], engine::ParseJson(styles)["styles"])
        << "the page shows the style file's styles";
}

}  // namespace designing_screens
}  // namespace ui_test
