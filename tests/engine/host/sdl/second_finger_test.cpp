// A second finger on the screen, end to end: the window's and the page's event mappers
// into the engine's one pointer and on to the game's joystick. Both hosts keep the pointer
// with the first finger until it lifts, so the joystick never sees a second press.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/sdl/event_mapper.h"
#include "engine/host/web/events/web_input_mapper.h"
#include "engine/ui/graphic_raycaster.h"
#include "tests/toolkit/ui/ui_fixture.h"
#include "toolkit/ui/z_joystick.h"

namespace ui_test {
namespace {

// One finger's event: which finger, down/move/up, where in screen pixels from the top-left.
struct Touch {
    int finger;
    engine::PointerPhase phase;
    glm::vec2 at;
};

class SecondFinger : public UiTest {
protected:
    SecondFinger() {
        engine.screen.width = 400;
        engine.screen.height = 800;
        engine.screen.dpi = 100.0f;
        auto& canvas = Ui("Canvas");
        Add<engine::GraphicRaycaster>(canvas);
        auto& pad = Ui("Joystick", &canvas);
        Rect(pad).anchorMin = {0, 0};
        Rect(pad).anchorMax = {1, 1};
        Rect(pad).sizeDelta = {0, 0};
        Add<engine::Image>(pad);
        Add<KestrelTools::Controls::ZJoystick>(pad);
    }
};

SDL_Event SdlTouch(const Touch& t) {
    SDL_Event e{};
    e.type = t.phase == engine::PointerPhase::Press ? SDL_FINGERDOWN
        : t.phase == engine::PointerPhase::Move     ? SDL_FINGERMOTION
                                                    : SDL_FINGERUP;
    e.tfinger.touchId = 1, e.tfinger.fingerId = t.finger, e.tfinger.x = t.at.x / 400, e.tfinger.y = t.at.y / 800;
    return e;
}

TEST_F(SecondFinger, IsIgnoredByBothHostsSoTheJoystickFollowsTheFirstFinger) {
    using P = engine::PointerPhase;
    const std::vector<Touch> touches{
        {1, P::Press, {200, 400}},   {1, P::Move, {200, 350}},  // half an inch up
        {2, P::Press, {100, 100}},   {2, P::Move, {100, 200}},  // a second finger comes and drags
        {1, P::Move, {200, 300}},                               // the first goes on up
        {2, P::Release, {100, 200}}, {1, P::Release, {200, 300}},
    };
    const std::vector<JoystickSignal> expected{{{0.0f, 0.0f}, JoystickState::Press},
                                               {{0.0f, 0.5f}, JoystickState::Move},
                                               {{0.0f, 1.0f}, JoystickState::Move},
                                               {{0.0f, 1.0f}, JoystickState::Release}};
    engine::EventMapper window;
    window.SetSizes(400, 800, 400, 800);
    engine::WebInputMapper page(engine.input);
    const std::vector<std::pair<const char*, std::function<void(const Touch&)>>> hosts{
        {"the window",
         [&](const Touch& t) {
             for (const engine::HostEvent& h : window.Map(SdlTouch(t)))
                 if (h.kind == engine::HostEvent::Kind::Pointer) engine.input.QueuePointer(h.pointer);
         }},
        {"the page",
         [&](const Touch& t) {
             if (t.phase == P::Press) page.TouchStart(t.finger, t.at);
             if (t.phase == P::Move) page.TouchMove(t.finger, t.at);
             if (t.phase == P::Release) page.TouchEnd(t.finger, t.at);
         }},
    };
    for (const auto& [name, feed] : hosts) {
        auto& rec = Record();
        for (const Touch& t : touches) feed(t);
        Frames(1);
        EXPECT_EQ(rec.joystick, expected) << name;
    }
}

}  // namespace
}  // namespace ui_test
