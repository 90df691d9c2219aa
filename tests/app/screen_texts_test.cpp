// Every text a player reads on every screen, on the smallest phone the game is made for
// (360 × 640 CSS pixels), in every language the content has: it has words in that language,
// it is drawn at 12 px or more, it stands out from what lies under it, 4.5:1 for small
// text and 3:1 for large (14 pt bold, the font's only weight, and up), and nothing of its
// screen is drawn over it (a longer translation running under the button beside it).
#if TAGALONG_DESKTOP
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/scene_object.h"
#include "engine/core/stored_settings.h"
#include "engine/core/text_catalogue.h"
#include "engine/host/gl/font_atlas.h"
#include "engine/host/gl/renderer.h"
#include "engine/host/gl/ui_pass.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/screens/level_map.h"
#include "toolkit/core/alert_params.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"

namespace {

constexpr float kSmallest = 12.0f;  // px at 360 × 640, the CSS pixels of the smallest phone
constexpr float kLarge = 18.66f;    // 14 pt: bold text from here on reads as large
constexpr float kSmallContrast = 4.5f, kLargeContrast = 3.0f;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(glm::vec3 c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
glm::vec3 Over(glm::vec4 top, glm::vec3 under) { return glm::mix(under, glm::vec3(top), top.a); }

bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

class ScreenTextsTest : public testing_support::EngineTest {
protected:
    ScreenTextsTest()
        : font(engine::gl::FontAtlas::FromFile(testing_support::ContentDir() + "/fonts/DejaVuSans-Bold.ttf")) {
        engine.resources.SetRoot(testing_support::ContentDir());
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()),
                             &engine.console);
        engine.screen.width = 360;
        engine.screen.height = 640;
        engine.screen.safeArea = {0, 0, 360, 640};
        tagalong_app::MakeGameSetup().install(engine);
    }

    // What lies under a point of the screen, drawn before `text`: every shown canvas's
    // images, bottom first, over the sky.
    glm::vec3 Under(const engine::Text& text, glm::vec2 at) {
        const float y = 1.0f - at.y / static_cast<float>(engine.screen.height);
        glm::vec3 colour =
            glm::mix(glm::vec3(engine::gl::Renderer::kSkyTop), glm::vec3(engine::gl::Renderer::kSkyBottom), y);
        for (engine::Canvas* canvas : engine::CanvasesInDrawOrder(engine)) {
            for (engine::Graphic* g : engine::GraphicsInDrawOrder(*canvas)) {
                if (g == &text) return colour;
                const auto* image = dynamic_cast<const engine::Image*>(g);
                const engine::RectTransform* rt = g->rectTransform();
                const auto r = rt ? rt->ScreenRectangle() : std::nullopt;
                if (!image || !r || at.x < r->x || at.x > r->x + r->width || at.y < r->y || at.y > r->y + r->height)
                    continue;
                colour = Over(image->drawColor(), colour);
            }
        }
        return colour;
    }

    // Every text shown now, checked in every language; `screen` names them in a failure.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        Frames(60);  // past every slide and fade
        engine::TextCatalogue& catalogue = engine.Service<engine::TextCatalogue>();
        const std::string inUse = catalogue.language();
        std::vector<std::string> names;
        for (const std::string& language : catalogue.Available()) names.push_back(catalogue.NameOf(language));
        int seen = 0;
        for (engine::SceneObject* root : engine.roots())
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
                const engine::Canvas* canvas = engine::CanvasOf(text->object());
                const engine::RectTransform* rt = text->rectTransform();
                const auto r = rt ? rt->ScreenRectangle() : std::nullopt;
                const std::string written = text->text.value_or("");
                if (!canvas || !canvas->IsShown() || !r || text->drawColor().a < 0.05f || Blank(written)) continue;
                const std::string& name = text->object().name();
                const bool shadow = name.size() > 6 && name.compare(name.size() - 6, 6, "Shadow") == 0;
                if (r->y + r->height < 0 || r->y > 640 || r->x + r->width < 0 || r->x > 360) continue;  // scrolled away
                // the map's tiles pass under its bars and floating buttons as they scroll
                const bool scrolls = text->object().GetComponentInParent<Tagalong::LevelMap>() != nullptr;
                ++seen;
                const std::string what = text->object().name() + " \"" + written + "\"";
                for (const std::string& language : catalogue.Available()) {
                    catalogue.Use(language);
                    const std::string shown = text->Shown(catalogue);
                    const bool ownName = std::find(names.begin(), names.end(), written) != names.end();
                    if (language != engine::TextCatalogue::kEnglish && !ownName && HasWords(written)) {
                        EXPECT_TRUE(catalogue.Covers(written)) << what << " has no words in " << language;
                    }
                    EXPECT_GE(engine::gl::UiPass::DrawnSize(*text, shown, font), kSmallest - 0.01f)
                        << what << " in " << language << ", shown as \"" << shown << "\"";
                    // a shadow is the text's own decoration
                    if (!shadow) CheckContrast(*text, shown, *r, what + " in " + language);
                    if (!scrolls) CheckUncovered(*text, shown, *r, what + " in " + language);
                    if (!scrolls) CheckClearOfTheEdges(*text, shown, *r, what + " in " + language);
                }
                catalogue.Use(inUse);
            }
        EXPECT_GT(seen, 0);
    }

    void CheckContrast(const engine::Text& text, const std::string& shown, const engine::ScreenRect& r,
                       const std::string& what) {
        const float size = engine::gl::UiPass::DrawnSize(text, shown, font);
        const float needed = size >= kLarge ? kLargeContrast : kSmallContrast;
        const float x = r.x + r.width * 0.5f;
        float worst = 100.0f;
        // the middle of the line and a little above and below it, where a shine or an edge may lie
        for (float part : {0.5f, 0.35f, 0.65f}) {
            const glm::vec2 at{x, r.y + r.height * part};
            const glm::vec3 under = Under(text, at);
            worst = std::min(worst, Contrast(Over(text.drawColor(), under), under));
        }
        EXPECT_GE(worst, needed) << what << " at " << size << " px";
    }

    // The box the text's lines take, aligned in its rectangle (y up, as the rectangle's).
    engine::ScreenRect Ink(const engine::Text& text, const std::string& shown, const engine::ScreenRect& r) {
        const glm::vec2 m = font.Measure(shown, engine::gl::UiPass::DrawnSize(text, shown, font));
        const int a = static_cast<int>(text.alignment), column = a % 3, row = a / 3;  // upper, middle, lower
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - m.x) * 0.5f : r.x + r.width - m.x;
        const float y = row == 0 ? r.y + r.height - m.y : row == 1 ? r.y + (r.height - m.y) * 0.5f : r.y;
        return {x, y, m.x, m.y};
    }

    // No image of the text's screen drawn after it lies over a part of its lines.
    void CheckUncovered(const engine::Text& text, const std::string& shown, const engine::ScreenRect& r,
                        const std::string& what) {
        constexpr float kSlack = 1.0f;  // px: antialiased edges may touch
        const engine::ScreenRect ink = Ink(text, shown, r);
        const engine::Canvas& screen = engine::CanvasOf(text.object())->rootCanvas();
        bool after = false;
        for (engine::Canvas* canvas : engine::CanvasesInDrawOrder(engine)) {
            if (&canvas->rootCanvas() != &screen) continue;
            for (engine::Graphic* g : engine::GraphicsInDrawOrder(*canvas)) {
                if (g == &text) after = true;
                const auto* image = dynamic_cast<const engine::Image*>(g);
                const engine::RectTransform* rt = g->rectTransform();
                const auto o = rt ? rt->ScreenRectangle() : std::nullopt;
                if (!after || !image || !o || image->drawColor().a < 0.5f) continue;
                const float dx = std::min(ink.x + ink.width, o->x + o->width) - std::max(ink.x, o->x);
                const float dy = std::min(ink.y + ink.height, o->y + o->height) - std::max(ink.y, o->y);
                // a sheet over the whole text hides it on purpose, with all else under it; one over a
                // part of it cuts it
                if (dx >= ink.width - kSlack && dy >= ink.height - kSlack) return;
                EXPECT_FALSE(dx > kSlack && dy > kSlack) << what << " runs under " << image->object().name();
            }
        }
    }

    // Its lines keep clear of the screen's sides, where a phone's rounded corners and its
    // case cut into them.
    void CheckClearOfTheEdges(const engine::Text& text, const std::string& shown, const engine::ScreenRect& r,
                              const std::string& what) {
        constexpr float kClear = 4.0f;  // px at 360 × 640
        const engine::ScreenRect ink = Ink(text, shown, r);
        EXPECT_GE(ink.x, kClear) << what;
        EXPECT_LE(ink.x + ink.width, 360.0f - kClear) << what;
    }

    void Signal(const char* signal) { Game::Fsm().Signal(signal); }

    engine::gl::FontAtlas font;
};

TEST_F(ScreenTextsTest, EveryScreenOfPlay) {
    engine.Boot("Boot");
    Frames(3);
    Check("lobby");
    // a band across the screen, as a shut chapter's gate says it
    KestrelTools::Utils::AlertParams::Build(Game::GateSaying(1)).SetTime(2.0f).Show(Game::Event());
    Check("an alert");
    Game::Data().Set("canvas_map_visible", true);
    Check("map");
    Game::Data().Set("canvas_map_visible", false);
    Game::Data().Set("canvas_daily_visible", true);
    Check("daily");
    Game::Data().Set("canvas_daily_visible", false);
    Game::Data().Set("canvas_shop_visible", true);
    Check("shop");
    Game::Data().Set("canvas_shop_visible", false);
    Signal("btn_play");
    Check("play");
    Signal("pause");
    Check("pause");
    Game::Data().Set("settings_sheet_visible", true);
    Check("the pause's settings");
    Signal("pause");
    Game::Data().Set("can_continue", true);  // the loss offers more moves
    Signal("lose");
    Check("loss");
    Signal("msg_ok");
    Frames(3);
    Signal("btn_play");
    Frames(1);
    Signal("win");
    Check("result");
    // the daily board's first try, won: its result offers SHARE
    Game::Event().Invoke(Tagalong::Events::kDailyPlay, KestrelTools::Core::Text(""));
    Frames(3);
    Game::Event().Invoke(Tagalong::Events::kMoveBlocked, glm::ivec2(1, 0));
    Signal("win");
    Check("daily result");
    Signal("result_ok");
    Frames(3);
    Check("daily, played");
}

TEST_F(ScreenTextsTest, TheLevelEditor) {
    engine.Boot("LevelEditor");
    Frames(3);
    Check("editor");
}

}  // namespace
#endif
