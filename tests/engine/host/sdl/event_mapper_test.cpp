/*
 * Feeds hand-made SDL events to an EventMapper and checks the host events that come out. The
 * mapper carries state from one event to the next, such as the pointer being held, the window
 * sizes and the controllers' sticks and buttons, so the order of a sequence matters and each test
 * starts with a mapper of its own. Pointer tests set the sizes first, since positions are scaled
 * by them. Controller tests go one step further and pass the mapped events to a real engine,
 * reading the result through its input.
 */
#include "engine/host/sdl/event_mapper.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::EventMapper;
using engine::HostEvent;
using engine::KeyCode;
using engine::PointerPhase;
using Kind = HostEvent::Kind;

// SDL_Event is a union, so motion and button events must be filled through their own members.
// Positions are in window units; which tells a real mouse from SDL_TOUCH_MOUSEID, the mouse SDL
// makes up from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's window units. The
// touch id tells a real touch device from SDL_MOUSE_TOUCHID, which marks touches made up from the
// mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = finger, e.tfinger.touchId = touch;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k, e.key.keysym.mod = mod, e.key.repeat = repeat;
    return e;
}

// The value runs from -32768 to 32767, and for a stick's vertical axis negative is up.
SDL_Event Axis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad, e.caxis.axis = axis, e.caxis.value = value;
    return e;
}

SDL_Event Button(SDL_JoystickID pad, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad, e.cbutton.button = button;
    return e;
}

// The mapped events of a whole sequence.
std::vector<HostEvent> MapAll(EventMapper& m, const std::vector<SDL_Event>& events) {
    std::vector<HostEvent> out;
    for (const SDL_Event& e : events)
        for (const HostEvent& h : m.Map(e)) out.push_back(h);
    return out;
}

struct Seen {
    PointerPhase phase;
    float x, y;
    bool operator==(const Seen&) const = default;
};
// Drops everything but pointer events, so a test can compare a whole gesture without listing the
// other kinds.
std::vector<Seen> Pointers(const std::vector<HostEvent>& events) {
    std::vector<Seen> out;
    for (const HostEvent& h : events)
        if (h.kind == Kind::Pointer) out.push_back({h.pointer.phase, h.pointer.position.x, h.pointer.position.y});
    return out;
}

TEST(EventMapper, AMouseDragIsPressMoveReleaseInDrawablePixels) {
    EventMapper m;
    m.SetSizes(450, 800, 900, 1600);  // a high-density display: two pixels a window unit
    auto events =
        MapAll(m,
               {Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 15, 25),
                Mouse(SDL_MOUSEBUTTONUP, 16, 26), Mouse(SDL_MOUSEMOTION, 30, 30)});
    EXPECT_EQ(Pointers(events),
              (std::vector<Seen>{
                  {PointerPhase::Press, 20, 40}, {PointerPhase::Move, 30, 50}, {PointerPhase::Release, 32, 52}}))
        << "moves without a button held are no pointer input";
}

TEST(EventMapper, TouchAndMouseAreOnePointerAndSynthesisedCopiesAreDropped) {
    EventMapper m;
    m.SetSizes(450, 800, 450, 800);
    // The first finger owns the pointer until it lifts, and all other presses, moves and releases
    // in between are ignored. Its fractions scale by the drawable size: 0.5 of 450 and 0.25 of 800
    // give 225, 200.
    auto events = MapAll(m,
                         {
                             Finger(SDL_FINGERDOWN, 0.5f, 0.25f),
                             Mouse(SDL_MOUSEBUTTONDOWN, 225, 200, SDL_TOUCH_MOUSEID),  // SDL's copy of the touch
                             Mouse(SDL_MOUSEBUTTONDOWN, 1, 1),       // a real mouse while the finger holds
                             Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2),  // a second finger
                             Finger(SDL_FINGERMOTION, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 2),
                             Finger(SDL_FINGERUP, 0.5f, 0.5f),
                             Mouse(SDL_MOUSEBUTTONUP, 1, 1),  // the ignored mouse press lets go: nothing
                             Finger(SDL_FINGERDOWN, 0.2f, 0.2f, 3, SDL_MOUSE_TOUCHID),  // SDL's copy of a mouse press
                         });
    EXPECT_EQ(Pointers(events),
              (std::vector<Seen>{
                  {PointerPhase::Press, 225, 200}, {PointerPhase::Move, 225, 400}, {PointerPhase::Release, 225, 400}}));
}

TEST(EventMapper, InALandscapeWindowPointersCountFromTheColumnAndPressesBesideItAreNone) {
    EventMapper m;
    m.SetSizes(640, 360, 1280, 720);  // two pixels a unit; the column is x 437 to 842
    // Window units are doubled, then the column's left edge is taken off: 320 becomes 640, and 640
    // - 437 is 203. Where the press lands decides for the whole gesture: a drag that began inside
    // goes on outside without being clamped, so 600 becomes 1200 - 437 = 763, beyond the column's
    // 405 pixels. Fingers count the same way, 0.5 of 1280 being 640 again.
    auto events = MapAll(m,
                         {
                             Mouse(SDL_MOUSEBUTTONDOWN, 100, 100),  // beside the column: no press
                             Mouse(SDL_MOUSEMOTION, 300, 100),
                             Mouse(SDL_MOUSEBUTTONUP, 300, 100),
                             Mouse(SDL_MOUSEBUTTONDOWN, 320, 180),  // its middle
                             Mouse(SDL_MOUSEMOTION, 600, 180),      // dragged out of it: still the drag
                             Mouse(SDL_MOUSEBUTTONUP, 600, 180),
                             Finger(SDL_FINGERDOWN, 0.9f, 0.5f),  // beside it again
                             Finger(SDL_FINGERUP, 0.9f, 0.5f),
                             Finger(SDL_FINGERDOWN, 0.5f, 0.25f),
                             Finger(SDL_FINGERUP, 0.5f, 0.25f),
                         });
    EXPECT_EQ(Pointers(events),
              (std::vector<Seen>{{PointerPhase::Press, 203, 360},
                                 {PointerPhase::Move, 763, 360},
                                 {PointerPhase::Release, 763, 360},
                                 {PointerPhase::Press, 203, 180},
                                 {PointerPhase::Release, 203, 180}}));
}

TEST(EventMapper, TheWheelTurnsInNotchesAwayFromTheUser) {
    EventMapper m;
    auto wheel = [](int y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y, e.wheel.direction = direction, e.wheel.which = which;
        return e;
    };
    // A flipped direction negates the count, so 1 becomes -1. The turn of 0 must yield no event at
    // all rather than a notch of zero, which would show up as a third entry.
    std::vector<float> notches;
    for (const HostEvent& h :
         MapAll(m,
                {wheel(2, SDL_MOUSEWHEEL_NORMAL), wheel(1, SDL_MOUSEWHEEL_FLIPPED), wheel(0, SDL_MOUSEWHEEL_NORMAL),
                 wheel(3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)}))
        if (h.kind == Kind::Wheel) notches.push_back(h.value);
    EXPECT_EQ(notches, (std::vector<float>{2.0f, -1.0f})) << "a sideways turn and a touch's copy are no wheel";
}

TEST(EventMapper, LosingFocusWhileHeldReleasesThePointer) {
    EventMapper m;
    m.SetSizes(100, 100, 100, 100);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    auto events = MapAll(
        m, {Mouse(SDL_MOUSEBUTTONDOWN, 3, 4), Mouse(SDL_MOUSEMOTION, 5, 6), focus, Mouse(SDL_MOUSEBUTTONUP, 7, 8)});
    // A focus event has no position, so the release takes the last one known, 5, 6 from the move.
    // The real button-up at 7, 8 then finds nothing held and adds no fourth pointer event.
    EXPECT_EQ(Pointers(events).back(), (Seen{PointerPhase::Release, 5, 6}));
    EXPECT_EQ(Pointers(events).size(), 3u);
    // The release comes before the focus event, so a listener sees the drag end first.
    EXPECT_EQ(events.back().kind, Kind::FocusLost);
}

TEST(EventMapper, KeysMapToKeyCodesAndFullScreenShortcutsStayWithTheHost) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<KeyCode> key;
    };
    // An empty key means that the mapper has no key code for it, as with F1. Both Return and the
    // keypad's Enter give the same code.
    for (const Case& c : std::vector<Case>{{SDLK_a, KeyCode::A},
                                           {SDLK_w, KeyCode::W},
                                           {SDLK_z, KeyCode::Z},
                                           {SDLK_0, KeyCode::Alpha0},
                                           {SDLK_9, KeyCode::Alpha9},
                                           {SDLK_UP, KeyCode::UpArrow},
                                           {SDLK_LEFT, KeyCode::LeftArrow},
                                           {SDLK_RETURN, KeyCode::Return},
                                           {SDLK_KP_ENTER, KeyCode::Return},
                                           {SDLK_ESCAPE, KeyCode::Escape},
                                           {SDLK_SPACE, KeyCode::Space},
                                           {SDLK_F1, std::nullopt},
                                           {SDLK_LSHIFT, KeyCode::LeftShift},
                                           {SDLK_RCTRL, KeyCode::RightControl},
                                           {SDLK_LGUI, KeyCode::LeftCommand}})
        EXPECT_EQ(engine::MapKey(c.sdl), c.key) << c.sdl;

    EventMapper m;
    auto events = MapAll(
        m,
        {Key(SDL_KEYDOWN, SDLK_r), Key(SDL_KEYDOWN, SDLK_r, 0, 1), Key(SDL_KEYUP, SDLK_r), Key(SDL_KEYDOWN, SDLK_F11),
         Key(SDL_KEYUP, SDLK_F11), Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT)});
    // Seven events go in and four come out: R down, R up and two toggles. The repeat is dropped,
    // and so are the releases of F11 and of Alt+Return, as a toggle happens on the press alone.
    ASSERT_EQ(events.size(), 4u) << "a held key's repeats are not new presses";
    EXPECT_TRUE(events[0].kind == Kind::Key && events[0].key == KeyCode::R && events[0].down);
    EXPECT_TRUE(events[1].kind == Kind::Key && events[1].key == KeyCode::R && !events[1].down);
    EXPECT_EQ(events[2].kind, Kind::ToggleFullScreen);
    EXPECT_EQ(events[3].kind, Kind::ToggleFullScreen) << "Alt+Return's Return never reaches the game";
}

class ControllerInput : public testing_support::EngineTest {
protected:
    // Applies the whole list before running a single frame, so its events count as simultaneous
    // and GetKeyDown or GetKeyUp can be asked right after the call. The mapper outlives the call:
    // sticks and buttons stay as they were until a later event changes them.
    void Feed(const std::vector<SDL_Event>& events) {
        for (const HostEvent& h : MapAll(mapper, events)) {
            if (h.kind == Kind::Axis) engine.input.SetAxisSource(h.axis, h.value);
            if (h.kind == Kind::Key) engine.input.QueueKey(h.key, h.down);
        }
        Frames(1);
    }
    float H() const { return engine.input.GetAxis("Horizontal"); }
    float V() const { return engine.input.GetAxis("Vertical"); }
    EventMapper mapper;
};

TEST_F(ControllerInput, TheLeftStickAndDPadDriveTheAxes) {
    // Both ends must give a full 1, although the negative range is one step longer than the
    // positive. The vertical sign is turned round on the way.
    Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767), Axis(1, SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    EXPECT_FLOAT_EQ(H(), 1.0f);
    EXPECT_FLOAT_EQ(V(), 1.0f) << "stick up is Vertical +1";
    // 6000 is about 18% of the full travel and must read as exactly 0, so a stick at rest cannot
    // drift.
    Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 6000), Axis(1, SDL_CONTROLLER_AXIS_LEFTY, -6000)});
    EXPECT_EQ(H(), 0.0f) << "inside the dead zone";
    EXPECT_EQ(V(), 0.0f);
    // About 61% of the full travel to the left. Only the horizontal axis is sent, and it stays
    // there for the steps below.
    Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, -20000)});
    EXPECT_LT(H(), -0.3f);
    EXPECT_GT(H(), -0.7f) << "past the dead zone the stick rises gradually";
    // The stick is still held left, so a full +1 shows that the d-pad replaces its value instead
    // of being added to it.
    Feed({Button(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), Button(2, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    EXPECT_FLOAT_EQ(H(), 1.0f) << "the d-pad wins over the stick";
    EXPECT_FLOAT_EQ(V(), -1.0f) << "a second controller counts too";
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 2;
    // No button-up arrives for the second controller, so its removal alone has to bring Vertical
    // back to 0. The first one lets go of its d-pad, which uncovers the stick's old value.
    Feed({Button(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), removed});
    EXPECT_LT(H(), -0.3f) << "back to the stick";
    EXPECT_EQ(V(), 0.0f) << "an unplugged controller lets go";
}

TEST_F(ControllerInput, AIsReturnAndStartIsEscape) {
    Feed({Button(1, SDL_CONTROLLER_BUTTON_A, true), Button(1, SDL_CONTROLLER_BUTTON_START, true)});
    EXPECT_TRUE(engine.input.GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(engine.input.GetKeyDown(KeyCode::Escape));
    // Start was not released, so Escape is still down in this frame while Return goes up.
    Feed({Button(1, SDL_CONTROLLER_BUTTON_A, false), Button(1, SDL_CONTROLLER_BUTTON_B, true)});
    EXPECT_TRUE(engine.input.GetKeyUp(KeyCode::Return));
    EXPECT_TRUE(engine.input.GetKey(KeyCode::Escape));
}

}  // namespace
