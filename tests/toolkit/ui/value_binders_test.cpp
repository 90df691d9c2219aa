/*
 * Checks that binder components carry values from the game's keyed store, or from named events,
 * into the component or object they sit on. A binder gets its key and options before it wakes, so
 * they are in place when it binds. For store binders a frame then runs, after which the first
 * value must show. Later writes are checked straight after the call, with no frame between, so
 * delivery has to be immediate. Where the target alone cannot prove a result, the tests read the
 * captured log lines instead.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio/audio_playback.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/paths.h"
#include "tests/toolkit/ui/ui_fixture.h"
#include "toolkit/ui/value_binders.h"
#include "toolkit/ui/z_bind_audio_source.h"
#include "toolkit/ui/z_bind_particle_system.h"

namespace ui_test {
namespace {

using namespace KestrelTools::Binders;
using KestrelTools::Core::ObservableData;
using KestrelTools::Core::Text;

class BinderTest : public UiTest {
protected:
    // Every call makes a canvas of its own, so two labels never share a root object and can be
    // kept or destroyed separately. The text component is attached before the binder that writes
    // to it.
    engine::Text& Label(const std::string& key, const Text& fallback, bool global = false) {
        auto& o = Ui("Label", &Ui("Canvas"));
        auto& text = o.AddComponent<engine::Text>();
        Add<ZBindLabel>(o, [&](ZBindLabel& b) {
            b.key = key;
            b.defaultValue = fallback;
            b.global = global;
        });
        return text;
    }
};

TEST_F(BinderTest, FirstValueIsTheStoredOneOfTheRightKindOtherwiseTheDefault) {
    struct Case {
        const char* key;
        std::function<void(ObservableData&)> before;
        Text shown;
    };
    // Only a stored, non-null text replaces the default: int 7 under "another_type" gives
    // "fallback", and so does a stored null.
    const std::vector<Case> cases = {
        {"never_written", [](ObservableData&) {}, Text("fallback")},
        {"written_before", [](ObservableData& d) { d.Set<std::string>("written_before", "stored"); }, Text("stored")},
        {"another_type", [](ObservableData& d) { d.Set<int>("another_type", 7); }, Text("fallback")},
        {"null_text", [](ObservableData& d) { d.Set<Text>("null_text", std::nullopt); }, Text("fallback")},
    };
    std::vector<engine::Text*> labels;
    for (const auto& c : cases) {
        // The store is filled before the label exists, so the value can only arrive as the
        // binder's first one, not as a later write.
        c.before(Data());
        labels.push_back(&Label(c.key, Text("fallback")));
    }
    Frames(1);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(labels[i]->text, cases[i].shown) << cases[i].key;
    // the default is shown locally only
    EXPECT_EQ(Data().Get<std::string>("never_written", "mine"), "mine");
    EXPECT_EQ(Data().Get<int>("another_type", 0), 7);
}

// A null written after binding empties the label, whereas a null found at binding time gives way
// to the default. The int 4 is then reported as a mismatch and leaves the label null.
TEST_F(BinderTest, LaterWritesReachTheLabelNullIncludedAndOtherTypesDoNot) {
    auto& label = Label("title", Text("fallback"));
    Frames(1);
    Data().Set<std::string>("title", "LEVEL 3");
    EXPECT_EQ(label.text, Text("LEVEL 3"));
    EXPECT_TRUE(Logged("warning: Trace:    Label (KestrelTools.Binders.ZBindLabel): title = LEVEL 3"));
    Data().Set<Text>("title", std::nullopt);
    EXPECT_EQ(label.text, std::nullopt);
    Data().Set<int>("title", 4);
    EXPECT_EQ(label.text, std::nullopt);
    EXPECT_TRUE(LoggedContaining("type mismatch! title is"));
}

// A false value deactivates the very object that holds the binder, so the following true only
// works if the binder keeps listening while inactive.
TEST_F(BinderTest, ActiveFollowsTheValueOrItsInverseAndStaysBoundWhileHidden) {
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        // Each round needs its own key: the plain round ends with true stored, and with a shared
        // key the second badge would start from that instead of its default.
        const std::string key = invert ? "shown_inv" : "shown";
        auto& o = engine.CreateObject("Badge");
        Add<ZBindActive>(o, [&](ZBindActive& b) {
            b.key = key;
            b.defaultValue = true;
            b.invert = invert;
        });
        Frames(1);
        EXPECT_EQ(o.activeSelf(), !invert) << "first value: the default true";
        Data().Set<bool>(key, false);
        EXPECT_EQ(o.activeSelf(), invert);
        Data().Set<bool>(key, true);
        EXPECT_EQ(o.activeSelf(), !invert);
    }
}

// Only the right edge moves: 0.25 puts anchorMax at (0.25, 0.5) while anchorMin stays at (0, 0.5),
// so the bar spans the left quarter of its parent.
TEST_F(BinderTest, BarAnchorsAndFillFollowTheirKeysWithoutTraceLines) {
    auto& canvas = Ui("Canvas");
    auto& bar = Ui("Bar", &canvas);
    Rect(bar).anchorMin = {0.0f, 0.5f};
    Add<ZBindProgressBar>(bar, [](ZBindProgressBar& b) { b.key = "progress"; });
    auto& meter = Ui("Meter", &canvas);
    auto& image = meter.AddComponent<engine::Image>();
    Add<ZBindImageFill>(meter, [](ZBindImageFill& b) { b.key = "progress"; });
    Frames(1);
    for (float v : {0.25f, 1.0f}) {
        Data().Set<float>("progress", v);
        EXPECT_EQ(Rect(bar).anchorMax, glm::vec2(v, 0.5f));
        EXPECT_EQ(Rect(bar).anchorMin, glm::vec2(0.0f, 0.5f));
        EXPECT_EQ(image.fillAmount, v);
    }
    // Both binders listen to this key, so the zero covers four updates.
    EXPECT_EQ(TraceLinesWith("progress"), 0);
}

TEST_F(BinderTest, APlaceFollowsItsKeyFromTheFirstValueOn) {
    auto& canvas = Ui("Canvas");
    auto& pill = Ui("Pill", &canvas);
    Data().Set<bool>("limited", false);
    Add<ZBindPlace>(pill, [](ZBindPlace& b) {
        b.key = "limited";
        b.whenTrue = {145, 60};
        b.whenFalse = {0, 60};
    });
    Frames(1);
    EXPECT_EQ(Rect(pill).anchoredPosition, glm::vec2(0, 60)) << "the stored value, before any write";
    Data().Set<bool>("limited", true);
    EXPECT_EQ(Rect(pill).anchoredPosition, glm::vec2(145, 60));
}

// Two binders share "tint" but not a default: before any write the image is green and the sprite
// has all-zero colour, then one write turns both red.
TEST_F(BinderTest, ColoursAndSpritesReachTheirElements) {
    auto& o = Ui("Swatch", &Ui("Canvas"));
    auto& image = o.AddComponent<engine::Image>();
    Add<ZBindImageColor>(o, [](ZBindImageColor& b) {
        b.key = "tint";
        b.defaultValue = {0, 1, 0, 1};
    });
    Add<ZBindImageSprite>(o, [](ZBindImageSprite& b) { b.key = "flag"; });
    auto& world = engine.CreateObject("Figure");
    auto& sprite = world.AddComponent<engine::SpriteRenderer>();
    Add<ZBindSpriteColor>(world, [](ZBindSpriteColor& b) { b.key = "tint"; });
    Frames(1);
    EXPECT_EQ(image.color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(sprite.color, glm::vec4(0.0f)) << "its own default, not the other binder's";
    Data().Set<glm::vec4>("tint", {1, 0, 0, 1});
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(sprite.color, glm::vec4(1, 0, 0, 1));
    auto pic = std::make_shared<const engine::Sprite>(engine::Sprite{"flags/Red", 1, 1, {255, 0, 0, 255}});
    Data().Set<SpriteRef>("flag", pic);
    EXPECT_EQ(image.sprite, pic);
}

TEST_F(BinderTest, OnlyGlobalBindersOnSurvivingObjectsKeepUpdatingAfterASceneChange) {
    auto& scoped = Label("coins", Text("-"));
    auto& global = Label("coins", Text("-"), true);
    // Both roots are made persistent, so both labels outlive the unload and the global flag is the
    // only difference left between them.
    engine.MarkPersistent(scoped.object().transform().root().object());
    engine.MarkPersistent(global.object().transform().root().object());
    Frames(1);
    UnloadScene();
    Data().Set<std::string>("coins", "12");
    EXPECT_EQ(global.text, Text("12"));
    EXPECT_EQ(scoped.text, Text("-"));
}

TEST_F(BinderTest, DestroyedBinderIsUnbound) {
    auto& label = Label("gone", Text("-"));
    Frames(1);
    engine.Destroy(label.object());
    Frames(1);
    // Earlier lines are dropped so that the count covers this write alone. The label itself is
    // gone by now, and a bound label would have logged a trace line for the value.
    lines.clear();
    Data().Set<std::string>("gone", "x");
    EXPECT_EQ(TraceLinesWith("gone"), 0);
}

TEST_F(BinderTest, ParticleEventPlaysAndFalseClearsEveryParticleAtOnce) {
    auto& o = engine.CreateObject("Sparks");
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.burstCount = 20;
    // Long enough that no particle expires during the test, so an empty list at the end comes from
    // the false event.
    ps.lifetime = 5.0f;
    Add<ZBindParticleSystem>(o, [](ZBindParticleSystem& b) { b.key = "sparks"; });
    Frames(1);
    Game::Event().Invoke<bool>("sparks", true);
    Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.particles().empty());
    Game::Event().Invoke<bool>("sparks", false);
    // No frame runs after the false event, so stopping and clearing must both happen inside the
    // call.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_EQ(TraceLinesWith("Sparks (KestrelTools.Binders.ZBindParticleSystem): sparks = "), 2);
}

class SoundTest : public BinderTest {
protected:
    SoundTest() {
        std::ifstream in(std::string(testing_support::ContentDir()) + "/sounds/button.wav", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The file has to be in the test's content before the clip is loaded by name below.
        WriteContent("sounds/button.wav", bytes.str());
        auto& o = engine.CreateObject("Sounds");
        source = &o.AddComponent<engine::AudioSource>();
        auto clip = engine::LoadAudioClip(engine, "sounds/button");
        // The same clip is listed twice on purpose, to raise the duplicate name warning that the
        // first sound test expects.
        Add<KestrelTools::Utils::ZBindAudioSource>(o, [&](auto& b) { b.clips = {clip, clip}; });
    }
    const std::vector<engine::OneShot>& Played() { return engine.Service<engine::AudioPlayback>().played(); }
    engine::AudioSource* source = nullptr;
};

// At volume 0 the request is dropped, not played silently or kept for later: three requests leave
// two entries. The two at 0.5 come without a frame between them, and the second does not replace
// the first.
TEST_F(SoundTest, PlaysOverlappingOneShotsOnlyAboveVolumeZero) {
    EXPECT_TRUE(LoggedContaining("a second clip is named \"button\""));
    Data().Set<float>("sound_volume", 0.0f);
    Game::Event().Invoke<std::string>("sound_play", "button");
    EXPECT_TRUE(Played().empty());
    Data().Set<float>("sound_volume", 0.5f);
    Game::Event().Invoke<std::string>("sound_play", "button");
    Game::Event().Invoke<std::string>("sound_play", "button");
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[1].volume, 0.5f);
}

// Clip names are matched by case, so "Button" does not find "button".
TEST_F(SoundTest, AnUnknownNamePlaysNothingAndSaysSo) {
    Game::Event().Invoke<std::string>("sound_play", "Button");
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(LoggedContaining("Sounds (KestrelTools.Utils.ZBindAudioSource): no clip named \"Button\""));
}

}  // namespace
}  // namespace ui_test
