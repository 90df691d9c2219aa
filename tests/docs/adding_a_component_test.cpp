// docs/adding-a-component.md as written: its class is tests/docs/z_bind_scale.h, and
// its scene file loads and shows the stored value.
#include <gtest/gtest.h>

#include "tests/docs/z_bind_scale.h"
#include "tests/support/file_text.h"
#include "tests/support/paths.h"
#include "tests/toolkit/ui/ui_fixture.h"

namespace ui_test {
namespace {

using testing_support::FencedBlocks;
using testing_support::FileText;

const std::filesystem::path kRoot = testing_support::SourceRoot();

// The first block fenced as `kind` on the page.
std::string Block(const std::string& page, const std::string& kind) {
    const auto blocks = FencedBlocks(page, kind);
    return blocks.empty() ? "" : blocks.front();
}

using AddingAComponentPage = UiTest;

TEST_F(AddingAComponentPage, WorksAsWritten) {
    const std::string page = FileText(kRoot / "docs/adding-a-component.md");
    EXPECT_EQ(Block(page, "cpp"), FileText(kRoot / "tests/docs/z_bind_scale.h")) << "the page shows the built class";

    engine.componentTypes.Add<KestrelTools::Binders::ZBindScale>();
    WriteContent("scenes/Badge.json", Block(page, "json"));
    engine.scenes.LoadFirst("Badge");
    Frames(1);
    ASSERT_NE(engine.FindObject("Badge"), nullptr) << lines.back();
    engine::Transform& badge = engine.FindObject("Badge")->transform();
    EXPECT_EQ(badge.localScale, glm::vec3(1.0f));
    Data().Set("badge_scale", 0.75f);
    EXPECT_EQ(badge.localScale, glm::vec3(1.5f));
    EXPECT_EQ(TraceLinesWith("badge_scale = 0.75"), 1);
}

}  // namespace
}  // namespace ui_test
