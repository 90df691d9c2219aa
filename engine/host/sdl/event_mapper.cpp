/*
 * Turns each SDL event into zero or more host events, keeping between calls the state that ties
 * them together. Map picks the case by event type; keys and the controller buttons that act as
 * keys share one set of held keys, mouse and touch share one press, and all pads merge into one
 * pair of axes. SetSizes must run before the first press and again after each size change, because
 * pointer positions are scaled and tested against the sizes it stored.
 */
#include "engine/host/sdl/event_mapper.h"

#include <cmath>

namespace engine {

std::optional<KeyCode> MapKey(SDL_Keycode k) {
    // SDL's letters, digits and control keys use the same codes as KeyCode
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    // Arrows, modifiers and the keypad's Enter have SDL codes made from scancodes, far outside the
    // character range, so they are matched by name rather than cast. Both Enter keys give Return.
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        default:
            return std::nullopt;
    }
}

float StickValue(Sint16 raw, float deadZone) {
    // Sint16 reaches one step further down than up: -32768 / 32767 falls just below -1, so it is
    // held at -1.
    float v = std::fmax(-1.0f, static_cast<float>(raw) / 32767.0f);
    float mag = std::fabs(v);
    if (mag <= deadZone) return 0.0f;
    // Rescaled so that the value starts from 0 at the dead zone's edge instead of jumping: with a
    // dead zone of 0.25, a magnitude of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The sign comes
    // back from v.
    return std::copysign((mag - deadZone) / (1.0f - deadZone), v);
}

void EventMapper::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Drawable pixels per window unit: a 450-unit window with 900 pixels gives 2. A window with no
    // size keeps 1, which avoids dividing by zero.
    windowScale_ = {windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f,
                    windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f};
    drawable_ = {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
    column_ = PortraitColumn::Of(drawableWidth, drawableHeight);
}

bool EventMapper::InColumn(glm::vec2 at) const {
    // The right edge is outside. A 1600x900 drawable has a column 506 wide starting at 547, so x
    // from 547 up to but not including 1053 is in. Height needs no test, as the column is as tall
    // as the window.
    return at.x >= static_cast<float>(column_.x) && at.x < static_cast<float>(column_.x + column_.width);
}

void EventMapper::Pointer(std::vector<HostEvent>& out, PointerPhase phase, glm::vec2 at) {
    // Kept before the column's offset is taken off, because the release on focus loss passes last_
    // through here again and would otherwise be shifted twice.
    last_ = at;
    at.x -= static_cast<float>(column_.x);
    HostEvent e{HostEvent::Kind::Pointer};
    e.pointer = {phase, at};
    out.push_back(e);
}

void EventMapper::Key(std::vector<HostEvent>& out, KeyCode key, bool down) {
    // only keys that went down come up: a shortcut's Return never reaches the game
    if (down ? !down_.insert(key).second : down_.erase(key) == 0) return;
    HostEvent e{HostEvent::Kind::Key};
    e.key = key;
    e.down = down;
    out.push_back(e);
}

void EventMapper::Axes(std::vector<HostEvent>& out) {
    float value[2] = {0, 0};
    // For each axis the pad pushed furthest wins; on a tie the lower instance id keeps it, since
    // the map is ordered and the comparison strict.
    for (const auto& [id, pad] : pads_) {
        float dpad[2] = {(pad.right ? 1.0f : 0.0f) - (pad.left ? 1.0f : 0.0f),
                         (pad.up ? 1.0f : 0.0f) - (pad.down ? 1.0f : 0.0f)};
        for (int a = 0; a < 2; ++a) {
            // A pressed d-pad overrides its own pad's stick; opposite directions held together
            // cancel to 0 and let the stick through.
            float v = dpad[a] != 0.0f ? dpad[a] : pad.stick[a];
            if (std::fabs(v) > std::fabs(value[a])) value[a] = v;
        }
    }
    static const char* const names[2] = {"Horizontal", "Vertical"};
    for (int a = 0; a < 2; ++a) {
        // Sends changes only. sent_ starts at 0, so an untouched pad sends nothing, and a return
        // to rest sends one 0.
        if (value[a] == sent_[a]) continue;
        sent_[a] = value[a];
        HostEvent e{HostEvent::Kind::Axis};
        e.axis = names[a];
        e.value = value[a];
        out.push_back(e);
    }
}

std::vector<HostEvent> EventMapper::Map(const SDL_Event& ev) {
    std::vector<HostEvent> out;
    switch (ev.type) {
        case SDL_QUIT:
            out.push_back({HostEvent::Kind::Quit});
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // a press held as the window goes is never released to us: end it here
                if (source_ != Source::None) Pointer(out, PointerPhase::Release, last_);
                // With the source cleared, a button-up or finger-up that does arrive later is
                // ignored, so the press ends just once.
                source_ = Source::None;
                out.push_back({HostEvent::Kind::FocusLost});
            } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.push_back({HostEvent::Kind::SizeChanged});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = ev.type == SDL_KEYDOWN;
            // Key would drop repeats anyway, but a held F11 would flip full screen over and over.
            if (down && ev.key.repeat) break;
            SDL_Keycode k = ev.key.keysym.sym;
            bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            // Return counts as the shortcut only on the way down: a Return pressed alone and let
            // go with Alt held must still reach Key, or it would stay in down_ and block the next
            // press.
            if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && alt && down)) {
                if (down) out.push_back({HostEvent::Kind::ToggleFullScreen});
                break;
            }
            if (auto key = MapKey(k)) Key(out, *key, down);
            break;
        }
        // the pointer belongs to whichever of mouse and touch pressed first;
        // the events SDL makes up from the other kind are dropped
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::None) {
                const glm::vec2 at =
                    glm::vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)) * windowScale_;
                // Leaves the source free, so a press beside the column does not shut out the next
                // one. Moves and releases are not tested: a drag that began inside may leave the
                // column, with x below 0 or past its width.
                if (!InColumn(at)) break;
                source_ = Source::Mouse;
                Pointer(out, PointerPhase::Press, at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse)
                Pointer(out, PointerPhase::Move,
                        glm::vec2(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)) * windowScale_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::Mouse) {
                source_ = Source::None;
                Pointer(out, PointerPhase::Release,
                        glm::vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)) * windowScale_);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which != SDL_TOUCH_MOUSEID && ev.wheel.y != 0) {
                HostEvent e{HostEvent::Kind::Wheel};
                // A flipped wheel reports its sign reversed; negating it keeps positive as away
                // from the user.
                e.value = static_cast<float>(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
                out.push_back(e);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            glm::vec2 at = glm::vec2(ev.tfinger.x, ev.tfinger.y) * drawable_;
            if (ev.type == SDL_FINGERDOWN) {
                if (source_ != Source::None || !InColumn(at)) break;
                source_ = Source::Touch;
                // Other fingers are ignored while this one is down, and none of them takes over
                // when it lifts: only a new finger-down starts a press.
                finger_ = ev.tfinger.fingerId;
                Pointer(out, PointerPhase::Press, at);
            } else if (source_ == Source::Touch && ev.tfinger.fingerId == finger_) {
                bool up = ev.type == SDL_FINGERUP;
                if (up) source_ = Source::None;
                Pointer(out, up ? PointerPhase::Release : PointerPhase::Move, at);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            HostEvent e{HostEvent::Kind::ControllerAdded};
            e.device = ev.cdevice.which;
            out.push_back(e);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The pad goes before Axes runs, so a direction it was holding falls back to 0 or to
            // what another pad holds; otherwise the game would keep moving.
            pads_.erase(ev.cdevice.which);
            Axes(out);
            HostEvent e{HostEvent::Kind::ControllerRemoved};
            e.device = ev.cdevice.which;
            out.push_back(e);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The first event from a pad creates its entry, at rest.
            Pad& pad = pads_[ev.caxis.which];
            // SDL's stick y grows downwards and Pad's upwards, hence the minus sign. Other axes,
            // such as the right stick and the triggers, are ignored.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad.stick[0] = StickValue(ev.caxis.value, kDeadZone);
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad.stick[1] = -StickValue(ev.caxis.value, kDeadZone);
            else
                break;
            Axes(out);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            Pad& pad = pads_[ev.cbutton.which];
            switch (ev.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    pad.up = down;
                    Axes(out);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    pad.down = down;
                    Axes(out);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    pad.left = down;
                    Axes(out);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    pad.right = down;
                    Axes(out);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    // Goes through Key like the keyboard, so a held button and the same key do not
                    // double up.
                    Key(out, KeyCode::Return, down);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    Key(out, KeyCode::Escape, down);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace engine
