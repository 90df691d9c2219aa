/*
 * Plays a sliding panel, an alert overlay and a loader overlay through simulated frames, and
 * checks positions, scales, alphas and canvas state at chosen moments. Each test builds its
 * overlay and runs one frame before driving it through a data key or an event. An animation that
 * is turned round goes on from where it stands, and the end step of the one it replaces must not
 * run. A canvas stays enabled until its way out has ended, while the panel and the loader stop
 * taking presses as soon as it begins.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic_raycaster.h"
#include "tests/toolkit/ui/ui_fixture.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/ui/z_bind_canvas.h"
#include "toolkit/ui/z_canvas_alerts.h"
#include "toolkit/ui/z_canvas_loader.h"

namespace ui_test {
namespace {

using KestrelTools::Binders::ZBindCanvas;
using KestrelTools::Utils::AlertParams;
using KestrelTools::Utils::ZCanvasAlerts;
using KestrelTools::Utils::ZCanvasLoader;

class PanelTest : public UiTest {
protected:
    // With defaultValue the panel counts as shown before its key is ever written. Without a fader,
    // image stays null, so such a test must not read it.
    void MakePanel(bool fader = true, bool defaultValue = false) {
        auto& o = Ui("Lobby");
        canvas = o.GetComponent<engine::Canvas>();
        if (fader) image = &o.AddComponent<engine::Image>();
        // The fader starts unseen, with three different colour values, so that a fade which
        // changed more than the alpha would show.
        if (image) image->color = {0.1f, 0.2f, 0.3f, 0.0f};
        window = &Rect(Ui("Window", &o));
        window->anchorMin = {0, 0};
        window->anchorMax = {1, 1};
        Add<ZBindCanvas>(o, [&](ZBindCanvas& p) {
            p.key = "canvas_lobby_visible";
            p.defaultValue = defaultValue;
        });
        Frames(1);
    }
    void Show(bool v) { Data().Set<bool>("canvas_lobby_visible", v); }
    engine::Canvas* canvas = nullptr;
    engine::Image* image = nullptr;
    engine::RectTransform* window = nullptr;
};

TEST_F(PanelTest, UnwrittenHiddenPanelStaysOffAndAwayWithARaycaster) {
    MakePanel();
    // Six frames make 0.1 s, so this waits half a second, longer than a slide takes, without any
    // write to the key.
    Frames(30);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(window->anchoredPosition, glm::vec2(0, 1000));
    EXPECT_NE(canvas->object().GetComponent<engine::GraphicRaycaster>(), nullptr);
}

TEST_F(PanelTest, ShowSlidesInAndFadesToSeventyPercentOnce) {
    MakePanel();
    Show(true);
    // The repeated true is traced again, hence the two lines counted at the end, yet the slide
    // still finishes in the same time.
    Show(true);
    EXPECT_TRUE(canvas->enabled());
    Frames(6);  // 0.1 s
    EXPECT_GT(window->anchoredPosition.y, 0.0f);
    EXPECT_LT(window->anchoredPosition.y, 1000.0f);
    Seconds(0.3f);
    EXPECT_EQ(window->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(image->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.7f));
    EXPECT_EQ(TraceLinesWith("Lobby (KestrelTools.Binders.ZBindCanvas): canvas_lobby_visible = True"), 2);
}

TEST_F(PanelTest, HideDuringShowSlidesBackFromWhereItWasAndDisablesLater) {
    MakePanel();
    Show(true);
    // Nine frames are 0.15 s, which leaves the window between its two resting places when the
    // direction is turned.
    Frames(9);
    const float halfway = window->anchoredPosition.y;
    ASSERT_GT(halfway, 0.0f);
    ASSERT_LT(halfway, 1000.0f);
    Show(false);
    Frames(1);
    EXPECT_GT(window->anchoredPosition.y, halfway) << "back out, from where it was";
    EXPECT_TRUE(canvas->enabled()) << "the show's end step never runs";
    // With the frame above, about 0.27 s have passed since the hide began and the canvas is still
    // on. After 0.1 s more, at about 0.37 s, it has to be off, so the end of the hide lies between
    // these two checks.
    Seconds(0.25f);
    EXPECT_TRUE(canvas->enabled());
    Seconds(0.1f);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(window->anchoredPosition, glm::vec2(0, 1000));
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(PanelTest, ShowDuringHideKeepsTheCanvasAndReturnsToTheCentre) {
    MakePanel(true, true);
    Show(true);  // first transition: no movement, the fader still fades in
    Seconds(0.4f);
    EXPECT_EQ(image->color.a, 0.7f);
    Show(false);
    Frames(9);
    Show(true);
    // Long enough to pass the moment when the interrupted hide would have switched the canvas off,
    // so an end step left behind would be caught.
    Seconds(0.5f);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(window->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(image->color.a, 0.7f);
}

TEST_F(PanelTest, TakesPressesFromTheStartOfItsShowToTheStartOfItsHide) {
    MakePanel();
    const auto* raycaster = canvas->object().GetComponent<engine::GraphicRaycaster>();
    EXPECT_FALSE(raycaster->enabled()) << "hidden from the start";
    Show(true);
    EXPECT_TRUE(raycaster->enabled()) << "still sliding in";
    Seconds(0.4f);
    Show(false);
    EXPECT_TRUE(canvas->enabled()) << "still seen, sliding out";
    EXPECT_FALSE(raycaster->enabled()) << "but a press goes to what lies below";
}

TEST_F(PanelTest, APanelWithoutFaderOnlySlides) {
    MakePanel(false);
    Show(true);
    Seconds(0.4f);
    EXPECT_EQ(window->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(PanelTest, SafeAreaPullsAnchorsInwardOnly) {
    engine.screen.width = 1080;
    engine.screen.height = 2400;
    // The area begins 100 above the bottom and is 2200 high, which leaves 100 free at each end of
    // the 2400. It covers the full width, so the horizontal anchors have no reason to move.
    engine.screen.safeArea = {0, 100, 1080, 2200};
    struct Case {
        glm::vec2 min, max, wantMin, wantMax;
    };
    // An anchor moves only where it lies outside the safe area. The full stretch is pulled in to
    // between 100 / 2400 and 2300 / 2400, while 0.2 to 0.8 is inside already and is kept.
    const std::vector<Case> cases = {
        {{0, 0}, {1, 1}, {0, 100.0f / 2400}, {1, 2300.0f / 2400}},
        {{0.1f, 0.2f}, {0.9f, 0.8f}, {0.1f, 0.2f}, {0.9f, 0.8f}},
    };
    for (const auto& c : cases) {
        auto& rt = Rect(Ui("Window", &Ui("Canvas")));
        rt.anchorMin = c.min;
        rt.anchorMax = c.max;
        ZBindCanvas::ApplySafeArea(rt);
        EXPECT_EQ(rt.anchorMin, c.wantMin);
        EXPECT_EQ(rt.anchorMax, c.wantMax);
    }
    EXPECT_NEAR(100.0f / 2400, 0.041667f, 1e-6f);
    EXPECT_NEAR(2300.0f / 2400, 0.958333f, 1e-6f);
}

class AlertTest : public UiTest {
protected:
    AlertTest() {
        auto& o = Ui("Alerts");
        canvas = o.GetComponent<engine::Canvas>();
        auto& l = Ui("Label", &o);
        label = &l.AddComponent<engine::Text>();
        Add<ZCanvasAlerts>(o, [&](ZCanvasAlerts& a) { a.label = label; });
        Frames(1);
    }
    engine::Canvas* canvas = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(AlertTest, AnAlertPopsStaysAndShrinksOverItsTime) {
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(canvas->sortingOrder, 9);
    for (float time : {1.0f, 2.0f}) {
        SCOPED_TRACE(time);
        int hidden = 0;
        AlertParams::Build("Great!").SetTime(time).OnHide([&] { ++hidden; }).Show(Game::Event());
        EXPECT_EQ(label->text, std::optional<std::string>("Great!"));
        EXPECT_TRUE(canvas->enabled());
        // The phases are shares of the alert's time: a quarter to pop in, half standing still, a
        // quarter to shrink. For a time of 2 this stops at 0.52 s, just after the pop-in, and the
        // next step ends at 1.48 s, just before the shrinking starts at 1.5 s.
        Seconds(time * 0.25f + 0.02f);
        EXPECT_EQ(label->color, glm::vec4(1.0f)) << "fully shown after the pop-in";
        Seconds(time * 0.5f - 0.04f);
        EXPECT_EQ(label->transform().localScale, glm::vec3(1.0f)) << "still";
        Seconds(0.1f);
        EXPECT_LT(label->transform().localScale.x, 1.0f) << "shrinking";
        EXPECT_TRUE(canvas->enabled());
        // The small offsets add up to 0.08 s, so this lands shortly after the alert's full time,
        // at 2.08 s for a time of 2.
        Seconds(time * 0.25f);
        EXPECT_FALSE(canvas->enabled());
        EXPECT_EQ(hidden, 1);
        // More time passes to show that the completion isn't called again on later frames.
        Seconds(0.5f);
        EXPECT_EQ(hidden, 1);
    }
}

TEST_F(AlertTest, PopInOvershootsAndTheColourIsClamped) {
    AlertParams::Build("Nice").SetColor({1, 0.8f, 0, 1}).Show(Game::Event());
    float biggest = 0.0f;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        // The largest scale is kept because the overshoot may peak in any frame. Scale may go
        // beyond 1, but alpha is held to 1 at each step.
        biggest = std::max(biggest, label->transform().localScale.x);
        EXPECT_LE(label->color.a, 1.0f);
    }
    EXPECT_GT(biggest, 1.05f);
    EXPECT_EQ(label->color, glm::vec4(1, 0.8f, 0, 1));
}

TEST_F(AlertTest, AReplacedAlertNeverRunsItsCompletion) {
    int first = 0, second = 0;
    AlertParams::Build("One").OnHide([&] { ++first; }).Show(Game::Event());
    Seconds(0.5f);
    // The first alert is still up, so the second takes over its label and its completion is
    // dropped. Code that must run in any case can't rely on OnHide.
    AlertParams::Build("Two").OnHide([&] { ++second; }).Show(Game::Event());
    EXPECT_EQ(label->text, std::optional<std::string>("Two"));
    Seconds(1.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(AlertTest, ABackdropFadesWithTheTextAndSitsWhereTheAlertAsks) {
    auto& o = Ui("Backed");
    auto& band = Ui("Band", &o);
    Rect(band).anchoredPosition = {0, 300};
    Rect(band).anchorMin = {0.0f, 0.5f};  // across the screen, 120 high
    Rect(band).anchorMax = {1.0f, 0.5f};
    Rect(band).sizeDelta = {0.0f, 120.0f};
    auto* back = &band.AddComponent<engine::Image>();
    back->color = {0.1f, 0.1f, 0.3f, 0.8f};
    auto* text = &Ui("Text", &band).AddComponent<engine::Text>();
    // The band is fully set up before the overlay is added, because the overlay treats that
    // placement and alpha as the ones to return to.
    Add<ZCanvasAlerts>(o, [&](ZCanvasAlerts& a) {
        a.label = text;
        a.backdrop = back;
    });
    Frames(1);
    EXPECT_EQ(back->color.a, 0.0f) << "unseen until an alert";

    AlertParams::Build("Good!").Show(Game::Event());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(back->color.a, 0.8f) << "at its own alpha while the text is full";
    EXPECT_EQ(text->color, glm::vec4(1.0f)) << "the text keeps the colour asked for";
    EXPECT_EQ(Rect(band).anchoredPosition, glm::vec2(0, 300)) << "where it was made";
    Seconds(0.6f);
    EXPECT_EQ(back->color.a, 0.0f) << "gone with the text";

    AlertParams::Build("ROUND 2").At({0, -500}).Show(Game::Event());
    EXPECT_EQ(Rect(band).anchoredPosition, glm::vec2(0, -500));
    AlertParams::Build("Good!").Show(Game::Event());
    EXPECT_EQ(Rect(band).anchoredPosition, glm::vec2(0, 300)) << "and back home for the next";

    // a small badge under the top edge: the band takes its size
    AlertParams::Build("Coin").AtTop({0, -200}).Sized({300, 60}).Show(Game::Event());
    // Both anchors are on the middle of the top edge, so the offset of -200 counts downwards from
    // there. Anchors that meet in one point also make sizeDelta the whole size.
    EXPECT_EQ(Rect(band).anchorMin, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(Rect(band).anchorMax, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(Rect(band).sizeDelta, glm::vec2(300, 60));
    EXPECT_EQ(Rect(band).anchoredPosition, glm::vec2(0, -200));
    AlertParams::Build("Good!").Show(Game::Event());
    EXPECT_EQ(Rect(band).anchorMin, glm::vec2(0.0f, 0.5f)) << "the band again";
    // With anchors from 0 to 1 across, a width of 0 here means as wide as the parent, so the
    // badge's 300 must not be left behind.
    EXPECT_EQ(Rect(band).sizeDelta, glm::vec2(0.0f, 120.0f));
}

class LoaderTest : public UiTest {
protected:
    LoaderTest() {
        auto& o = Ui("Loader");
        canvas = o.GetComponent<engine::Canvas>();
        own = &o.AddComponent<engine::CanvasRenderer>();
        child = &Ui("Bar", &o).AddComponent<engine::CanvasRenderer>();
        auto& hidden = Ui("Hidden", &o);
        // Switched off before the overlay is added, as that is when the overlay settles which
        // renderers it fades. The alpha of 0.5 is a mark that shows whether this one was ever
        // touched.
        hidden.SetActive(false);
        inactive = &hidden.AddComponent<engine::CanvasRenderer>();
        inactive->alpha = 0.5f;
        Add<ZCanvasLoader>(o);
        Frames(1);
    }
    void Visible(bool v) { Data().Set<bool>("loader_visible", v); }
    engine::Canvas* canvas = nullptr;
    engine::CanvasRenderer *own = nullptr, *child = nullptr, *inactive = nullptr;
};

TEST_F(LoaderTest, FirstTrueChangesNothingFalseFadesOutThenTrueFadesBack) {
    EXPECT_EQ(canvas->sortingOrder, 10);
    Visible(true);
    Seconds(0.2f);
    EXPECT_EQ(own->alpha, 1.0f);
    EXPECT_TRUE(canvas->enabled());

    // Added after the overlay has started, so the overlay has to find it when the visibility
    // changes and not just once at its creation.
    auto& raycaster = canvas->object().AddComponent<engine::GraphicRaycaster>();
    Visible(false);
    Visible(false);
    EXPECT_FALSE(raycaster.enabled()) << "while it fades out, presses reach the game below";
    // The repeated false must not start the fade over: these frames and the 0.1 s after them, 0.15
    // s in all, have to bring the alpha down to 0.
    Frames(3);
    EXPECT_GT(own->alpha, 0.0f);
    EXPECT_LT(own->alpha, 1.0f);
    Seconds(0.1f);
    EXPECT_EQ(own->alpha, 0.0f);
    EXPECT_EQ(child->alpha, 0.0f);
    EXPECT_EQ(inactive->alpha, 0.5f) << "not faded: inactive when the overlay was made";
    EXPECT_FALSE(canvas->enabled());

    // The object itself is switched off as well, so showing has to restore both its active state
    // and the canvas.
    canvas->object().SetActive(false);
    Visible(true);
    EXPECT_TRUE(raycaster.enabled());
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(canvas->object().activeSelf());
    Seconds(0.15f);
    EXPECT_EQ(own->alpha, 1.0f);
    EXPECT_EQ(child->alpha, 1.0f);
}

TEST_F(LoaderTest, ShowingDuringAFadeOutStartsFromTheCurrentAlphaAndKeepsTheCanvas) {
    Visible(false);
    Frames(3);
    const float mid = own->alpha;
    Visible(true);
    // Comparing after a single frame tells a fade that carries on upwards from one that starts
    // again at 0.
    Frames(1);
    EXPECT_GT(own->alpha, mid);
    // Longer than the rest of the cancelled fade-out, whose end step would otherwise have disabled
    // the canvas by now.
    Seconds(0.3f);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(own->alpha, 1.0f);
}

TEST_F(LoaderTest, OverlaysSurviveSceneLoads) {
    // The scene goes before the key is written, so the overlay must be alive and still bound for
    // the fade to happen.
    UnloadScene();
    Visible(false);
    Seconds(0.2f);
    EXPECT_FALSE(canvas->enabled());
}

}  // namespace
}  // namespace ui_test
