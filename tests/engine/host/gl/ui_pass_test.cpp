// What the interface pass leaves to the clear and the tint: plain images over the
// whole screen, and whatever an opaque one hides (the sky and the scene among it).
#include "engine/host/gl/ui_pass.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

namespace {

using engine::Image;
using engine::testing::AddCanvas;
using engine::testing::AddElement;
using Shown = std::vector<std::string>;

// Keeps the pass's order and any repeats, so comparing the result checks both the drawing order
// and that nothing is drawn twice. Call it after Collect and while the engine still lives, because
// the pass hands out pointers to the scene's graphics.
Shown Names(const engine::gl::UiPass& pass) {
    Shown names;
    for (const engine::Graphic* g : pass.shown()) names.push_back(g->object().name());
    return names;
}

// The cast is unchecked, so it holds only for images whose transform really is a RectTransform.
engine::RectTransform& Rect(Image& i) { return static_cast<engine::RectTransform&>(i.transform()); }

// The cases alter one base scene, from the bottom up: Board on part of the screen, an opaque Cover
// over all of it, then Dot and Button. Unchanged, Cover becomes the clear, Board is hidden by it,
// and only Dot and Button are left to draw.
TEST(UiPass, PlainImagesOverTheWholeScreenBecomeTheClearOrATintAndHideWhatIsUnder) {
    struct Case {
        const char* name;
        void (*change)(Image& board, Image& cover, Image& dot);
        bool covered;
        float tint;  // alpha
        Shown shown;
    };
    // A see-through image becomes the tint only if no graphic still to be drawn lies below it. The
    // tint goes under everything in the shown list, so Board would otherwise end up above the
    // shade that should dim it.
    const Case cases[] = {
        {"opaque: a loading screen", [](Image&, Image&, Image&) {}, true, 0.0f, {"Dot", "Button"}},
        {"see-through over the board",
         [](Image&, Image& c, Image&) { c.color.a = 0.5f; },
         false,
         0.0f,
         {"Board", "Cover", "Dot", "Button"}},
        {"see-through and lowest: a backdrop",
         [](Image& b, Image& c, Image&) {
             b.SetEnabled(false);
             c.color.a = 0.5f;
         },
         false,
         0.5f,
         {"Dot", "Button"}},
        {"a backdrop over what draws nothing",
         [](Image& b, Image& c, Image&) {
             // Board stays enabled, but at alpha 0 it draws nothing, so Cover counts as the lowest
             // image.
             b.color.a = 0.0f;
             c.color.a = 0.5f;
         },
         false,
         0.5f,
         {"Dot", "Button"}},
        {"a backdrop over a loading screen",
         [](Image&, Image&, Image& d) {
             // Stretches Dot over the screen: Cover stays the clear, Dot's 0.25 becomes the tint
             // above it, and Button alone is drawn.
             Rect(d).anchorMin = {0, 0}, Rect(d).anchorMax = {1, 1};
             d.color.a = 0.25f;
         },
         true,
         0.25f,
         {"Button"}},
        {"a sprite, whose pixels may be clear",
         [](Image&, Image& c, Image&) { c.sprite = std::make_shared<engine::Sprite>(); },
         false,
         0.0f,
         {"Board", "Cover", "Dot", "Button"}},
        {"part of the screen",
         [](Image&, Image& c, Image&) { Rect(c).anchorMax.x = 0.9f; },
         false,
         0.0f,
         {"Board", "Cover", "Dot", "Button"}},
        {"partly filled",
         [](Image&, Image& c, Image&) {
             c.type = engine::ImageType::Filled;
             // The rectangle still spans the screen, but half of it is left open, so Board must be
             // drawn.
             c.fillAmount = 0.5f;
         },
         false,
         0.0f,
         {"Board", "Cover", "Dot", "Button"}},
        {"switched off",
         [](Image&, Image& c, Image&) { c.SetEnabled(false); },
         false,
         0.0f,
         {"Board", "Dot", "Button"}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        engine.screen.width = 400;
        engine.screen.height = 800;
        engine::Canvas& low = AddCanvas(engine, "Low", 0);
        Image& board =
            *AddElement(engine, low.transform(), "Board", nullptr, {0.1f, 0.1f}, {0.9f, 0.9f}).GetComponent<Image>();
        engine::Canvas& middle = AddCanvas(engine, "Middle", 5);
        // No anchors are passed: the cases rely on the helper's default being the whole screen.
        Image& cover = *AddElement(engine, middle.transform(), "Cover", nullptr).GetComponent<Image>();
        Image& dot =
            *AddElement(engine, middle.transform(), "Dot", nullptr, {0.4f, 0.4f}, {0.6f, 0.6f}).GetComponent<Image>();
        engine::Canvas& high = AddCanvas(engine, "High", 9);
        AddElement(engine, high.transform(), "Button", nullptr, {0.1f, 0.1f}, {0.3f, 0.2f});
        c.change(board, cover, dot);
        engine::gl::UiPass pass;
        const auto under = pass.Collect(engine);
        EXPECT_EQ(under.cover, c.covered ? &cover : nullptr) << c.name;
        // 0.5 and 0.25 are exact in binary, so plain equality is enough.
        EXPECT_EQ(under.tint.a, c.tint) << c.name;
        EXPECT_EQ(Names(pass), c.shown) << c.name << ": each drawn once, bottom first";
    }
}

}  // namespace
