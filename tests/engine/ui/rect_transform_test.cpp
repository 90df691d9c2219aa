/*
 * Checks how anchors, pivot, size and scale turn into pixel rectangles measured from the
 * bottom-left corner. Tests add elements under a canvas that fills a 1000 x 500 screen, then
 * compare the computed rectangle. Rectangles are worked out from the current fields, so a change
 * to the canvas or a parent shows in the next call. The last tests cover the canvas scale factor
 * and the conversion to and from host pointer coordinates.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

struct RectLayout : testing_support::EngineTest {
    Canvas* canvas = nullptr;

    void SetUp() override {
        engine.screen.width = 1000;
        engine.screen.height = 500;
        // The rect transform is handed over at creation, and the canvas is a root object without a
        // parent.
        SceneObject& c = engine.CreateObject("Canvas", std::make_unique<RectTransform>(), nullptr);
        canvas = &c.AddComponent<Canvas>();
    }
    RectTransform& Add(Transform& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pos, glm::vec2 size,
                       glm::vec2 pivot) {
        SceneObject& o = engine.CreateObject("Element", std::make_unique<RectTransform>(), &parent);
        // The cast is valid because the object was just created with a RectTransform.
        auto& rt = static_cast<RectTransform&>(o.transform());
        rt.anchorMin = aMin;
        rt.anchorMax = aMax;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        rt.pivot = pivot;
        return rt;
    }
};

// A failed ASSERT leaves only this helper, which is enough to keep the lines below from reading an
// empty optional.
void ExpectRect(const std::optional<ScreenRect>& r, ScreenRect want) {
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->x, want.x, 1e-3);
    EXPECT_NEAR(r->y, want.y, 1e-3);
    EXPECT_NEAR(r->width, want.width, 1e-3);
    EXPECT_NEAR(r->height, want.height, 1e-3);
}

TEST_F(RectLayout, AnchorsPivotAndSizeGiveBottomLeftPixelRectangles) {
    // The anchors span a part of the parent and size is added to that span: the inset case is 1000
    // - 20 = 980 wide. The pivot is the point of the element that sits at the anchored position.
    // The top-right case puts it at (990, 490), so the corner is at (890, 440). Nothing is clamped
    // to the screen, as the moved-up case shows.
    struct Case {
        const char* what;
        glm::vec2 aMin, aMax, pos, size, pivot;
        ScreenRect want;
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {.5f, .5f}, {450, 200, 100, 100}},
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}, {0, 0, 1000, 500}},
        {"stretched, inset", {0, 0}, {1, 1}, {0, 0}, {-20, -10}, {.5f, .5f}, {10, 5, 980, 490}},
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 20}, {50, 30}, {0, 0}, {10, 20, 50, 30}},
        {"top-right corner", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}, {890, 440, 100, 50}},
        {"top-left pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {0, 1}, {500, 200, 100, 50}},
        {"bar to a quarter", {0, 0}, {.25f, .5f}, {0, 0}, {0, 0}, {.5f, .5f}, {0, 0, 250, 250}},
        {"moved up", {.5f, .5f}, {.5f, .5f}, {0, 1000}, {100, 100}, {.5f, .5f}, {450, 1200, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Elements pile up under the same canvas, which is harmless as siblings do not affect each
        // other's layout.
        ExpectRect(Add(canvas->transform(), c.aMin, c.aMax, c.pos, c.size, c.pivot).ScreenRectangle(), c.want);
    }
}

TEST_F(RectLayout, ChildrenLayOutInTheirParentAndFollowItsScale) {
    // 800 x 400 with its corner at (100, 50).
    RectTransform& panel = Add(canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {-200, -100}, {.5f, .5f});
    RectTransform& left = Add(panel, {0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {.5f, .5f});
    ExpectRect(left.ScreenRectangle(), {100, 50, 400, 400});
    // a plain transform in between spans its parent's rectangle
    SceneObject& group = engine.CreateObject("Group", &panel);
    ExpectRect(Add(group.transform(), {0, 0}, {1, 0}, {0, 0}, {0, 10}, {.5f, 0}).ScreenRectangle(), {100, 50, 800, 10});

    panel.localScale = {0.5f, 0.5f, 1.0f};  // about the panel's pivot, the screen's centre
    // Half of 800 x 400 around (500, 250) starts at (300, 150). The child's own fields are
    // unchanged, yet its size halves too.
    ExpectRect(panel.ScreenRectangle(), {300, 150, 400, 200});
    ExpectRect(left.ScreenRectangle(), {300, 150, 200, 200});
}

TEST_F(RectLayout, ReferenceResolutionScalesCanvasUnitsToPixels) {
    RectTransform& box = Add(canvas->transform(), {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {.5f, .5f});
    // 1000 / 500 and 500 / 250 both give 2, so the blend plays no part. The canvas is then 500 x
    // 250 units, and the box's corner at (200, 75) lands on pixel (400, 150).
    canvas->referenceResolution = {500, 250};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    ExpectRect(box.CanvasRectangle(), {200, 75, 100, 100});
    ExpectRect(box.ScreenRectangle(), {400, 150, 200, 200});

    // Width alone gives scale 1 and height alone 0.5. Halfway is their geometric mean, about
    // 0.707, not the average 0.75.
    canvas->referenceResolution = {1000, 1000};  // wider screen than the layout
    struct {
        float match, scale;
    } blends[] = {{0.0f, 1.0f}, {1.0f, 0.5f}, {0.5f, std::sqrt(0.5f)}};
    for (auto b : blends) {
        canvas->matchWidthOrHeight = b.match;
        EXPECT_NEAR(canvas->scaleFactor(), b.scale, 1e-5) << "match " << b.match;
    }

    // fitting the whole layout takes the smaller scale, whichever side it is, blend aside
    canvas->fitWhole = true;
    // For 250 x 1000 the sides give 4 and 0.5, for 2000 x 250 they give 0.5 and 2; the smaller
    // wins both times. The match value left by the loop above must have no effect.
    struct {
        glm::vec2 reference;
        float scale;
    } fits[] = {{{1000, 1000}, 0.5f}, {{250, 1000}, 0.5f}, {{2000, 250}, 0.5f}, {{500, 250}, 2.0f}};
    for (auto f : fits) {
        canvas->referenceResolution = f.reference;
        EXPECT_NEAR(canvas->scaleFactor(), f.scale, 1e-5) << f.reference.x << "x" << f.reference.y;
    }
}

TEST_F(RectLayout, NoCanvasMeansNoRectangleAndPointerCoordinatesFlip) {
    SceneObject& loose = engine.CreateObject("Loose", std::make_unique<RectTransform>(), nullptr);
    EXPECT_FALSE(static_cast<RectTransform&>(loose.transform()).ScreenRectangle());
    // hosts report pointers from the top-left corner; UI math runs from the bottom-left
    EXPECT_EQ(PointerToScreen({10, 0}, engine.screen), glm::vec2(10, 500));
    // Only y flips, against the screen height: 500 - 400 = 100.
    EXPECT_EQ(ScreenToPointer({10, 400}, engine.screen), glm::vec2(10, 100));
}

}  // namespace
}  // namespace engine
