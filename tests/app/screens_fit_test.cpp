// Every screen of the play scene on phones and tablets of every shape the game is held in:
// each button a player can press and each card, ribbon or pill lies inside the safe area,
// clear of its edges.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/scene_object.h"
#include "engine/core/stored_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "game/flow/game.h"
#include "game/screens/level_map.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "toolkit/ui/buttons.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
    engine::ScreenRect safe;  // none: the whole screen
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// canvas units a button keeps from the safe area's edges
constexpr float kMargin = 12.0f;

class ScreensFitTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Shape> {
protected:
    ScreensFitTest() {
        engine.resources.SetRoot(testing_support::ContentDir());
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>((dir() / "save.json").string()),
                             &engine.console);
        const Shape& s = GetParam();
        engine.screen.width = s.width;
        engine.screen.height = s.height;
        engine.screen.safeArea = s.safe.width > 0
            ? s.safe
            : engine::ScreenRect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        Frames(3);  // in the lobby
    }

    // Every button and image of a fixed size on the screens that take presses now, except
    // the map's tiles, which scroll.
    void ExpectInside(const std::string& screen, const std::string& shownBy) {
        SCOPED_TRACE(screen);
        Frames(50);  // past every slide and fade
        ASSERT_TRUE(Game::Data().Get<bool>(shownBy, false)) << "the screen is up";
        int seen = 0;
        for (engine::SceneObject* root : engine.roots()) {
            for (auto* button : root->GetComponentsInChildren<KestrelTools::Controls::ZButtonAbstract>())
                seen += Inside(button->object());
            // cards, ribbons, pills, icons; a backdrop or a bar stretched to the edges is meant to reach them
            for (auto* image : root->GetComponentsInChildren<engine::Image>()) {
                const auto* rt = dynamic_cast<const engine::RectTransform*>(&image->transform());
                if (rt && rt->anchorMin == rt->anchorMax) Inside(image->object());
            }
        }
        EXPECT_GT(seen, 0) << "a screen with a button";
    }
    // Whether `o` is shown on a screen that takes presses; if so, it is expected inside.
    bool Inside(const engine::SceneObject& o) {
        engine::Canvas* canvas = engine::CanvasOf(o);
        if (!o.activeInHierarchy() || !canvas || !canvas->IsShown()) return false;
        auto* raycaster = canvas->rootCanvas().object().GetComponent<engine::GraphicRaycaster>();
        if (!raycaster || !raycaster->IsActiveAndEnabled()) return false;  // a screen on its way out
        if (o.GetComponentInParent<Tagalong::LevelMap>()) return false;
        const auto* rt = dynamic_cast<const engine::RectTransform*>(&o.transform());
        const auto r = rt ? rt->ScreenRectangle() : std::nullopt;
        if (!r) {
            ADD_FAILURE() << o.name() << " has no rectangle on a canvas";
            return false;
        }
        const engine::ScreenRect& safe = engine.screen.safeArea;
        const float m = kMargin * canvas->scaleFactor();
        EXPECT_GE(r->x, safe.x + m) << o.name();
        EXPECT_LE(r->x + r->width, safe.x + safe.width - m) << o.name();
        EXPECT_GE(r->y, safe.y + m) << o.name();
        EXPECT_LE(r->y + r->height, safe.y + safe.height - m) << o.name();
        return true;
    }
    void Signal(const char* signal) { Game::Fsm().Signal(signal); }
    void ShowMap(bool shown) { Game::Data().Set("canvas_map_visible", shown); }
};

TEST_P(ScreensFitTest, EveryButtonAndCardOfEveryScreenIsInsideTheSafeArea) {
    ExpectInside("lobby", "canvas_lobby_visible");
    ShowMap(true);
    ExpectInside("map", "canvas_map_visible");
    ShowMap(false);
    Signal("btn_play");
    ExpectInside("play", "canvas_gameplay_visible");
    Signal("pause");
    ExpectInside("pause", "canvas_message_visible");
    Game::Data().Set("settings_sheet_visible", true);
    ExpectInside("the pause's settings", "settings_sheet_visible");
    Signal("pause");
    Signal("lose");
    ExpectInside("loss", "canvas_message_visible");
    Signal("msg_ok");
    Frames(3);
    Signal("btn_play");  // from the lobby, when the loss led there
    Frames(1);
    Signal("win");
    ExpectInside("result", "result_panel_visible");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensFitTest,
                         ::testing::Values(Shape{"NineBySixteen", 720, 1280, {}},
                                           Shape{"SmallNineBySixteen", 360, 640, {}},
                                           Shape{"NineByNineteenAndAHalf", 720, 1560, {}},
                                           Shape{"ThreeByFour", 768, 1024, {}},
                                           Shape{"PhoneWithANotch", 1080, 2400, {0, 60, 1080, 2250}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
