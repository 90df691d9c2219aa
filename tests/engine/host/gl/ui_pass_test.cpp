// What the interface pass leaves out: whatever an opaque plain image over the
// whole screen hides, the sky and the scene among it.
#include "engine/host/gl/ui_pass.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

namespace {

using engine::Image;
using engine::testing::AddCanvas;
using engine::testing::AddElement;

std::vector<std::string> Names(const engine::gl::UiPass& pass) {
    std::vector<std::string> names;
    for (const engine::Graphic* g : pass.shown()) names.push_back(g->object().name());
    return names;
}

TEST(UiPass, AnOpaquePlainImageOverTheWholeScreenHidesWhatIsUnderIt) {
    struct Case {
        const char* name;
        void (*change)(Image& cover);
        bool covers;
    };
    const Case cases[] = {
        {"opaque", [](Image&) {}, true},
        {"see-through", [](Image& i) { i.color.a = 0.99f; }, false},
        {"a sprite, whose pixels may be clear", [](Image& i) { i.sprite = std::make_shared<engine::Sprite>(); }, false},
        {"part of the screen", [](Image& i) { static_cast<engine::RectTransform&>(i.transform()).anchorMax.x = 0.9f; },
         false},
        {"partly filled", [](Image& i) { i.type = engine::ImageType::Filled, i.fillAmount = 0.5f; }, false},
        {"switched off", [](Image& i) { i.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        engine.screen.width = 400;
        engine.screen.height = 800;
        engine::Canvas& low = AddCanvas(engine, "Low", 0);
        AddElement(engine, low.transform(), "Board", nullptr, {0.1f, 0.1f}, {0.9f, 0.9f});
        engine::Canvas& middle = AddCanvas(engine, "Middle", 5);
        Image& cover = *AddElement(engine, middle.transform(), "Cover", nullptr).GetComponent<Image>();
        AddElement(engine, middle.transform(), "Dot", nullptr, {0.4f, 0.4f}, {0.6f, 0.6f});
        engine::Canvas& high = AddCanvas(engine, "High", 9);
        AddElement(engine, high.transform(), "Button", nullptr, {0.1f, 0.1f}, {0.3f, 0.2f});
        c.change(cover);
        engine::gl::UiPass pass;
        EXPECT_EQ(pass.Collect(engine), c.covers ? &cover : nullptr) << c.name;
        using Shown = std::vector<std::string>;
        const Shown all = c.covers ? Shown{"Dot", "Button"}
            : cover.enabled()      ? Shown{"Board", "Cover", "Dot", "Button"}
                                   : Shown{"Board", "Dot", "Button"};
        EXPECT_EQ(Names(pass), all) << c.name << ": each drawn once, bottom first; a cover is the clear colour";
    }
}

}  // namespace
