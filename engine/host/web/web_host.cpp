#include "engine/host/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <set>

#include <emscripten/html5.h>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/host/gl/renderer.h"
#include "engine/host/web/address.h"
#include "engine/host/web/events/web_input_mapper.h"
#include "engine/host/web/inspector.h"
#include "engine/host/web/local_storage_backend.h"
#include "engine/host/web/page.h"
#include "engine/host/web/web_audio.h"
#include "engine/host/web/webgl_context.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kStorageKey = "tagalong.settings";
constexpr const char* kFontFile = "/fonts/DejaVuSans-Bold.ttf";
constexpr float kMaxDelta = 0.1f;  // a stalled frame (or a hidden page) counts as this long
constexpr float kCssDpi = 96.0f;

// Everything of a run; it lives as long as the page.
struct WebRun {
    GameSetup setup;
    Engine engine;
    WebInputMapper mapper{engine.input};
    std::unique_ptr<WebAudio> audio;
    std::unique_ptr<gl::Renderer> renderer;
    std::set<std::string> reported;
    double lastMs = -1;
    float cssPerPixel = 1.0f;
    bool fitted = false, drawn = false;

    void Once(const std::string& key, const std::string& text) {
        if (reported.insert(key).second) engine.console.Log(text);
    }
};

// The canvas's backing store follows its CSS size times the device pixel ratio.
void FitCanvas(WebRun& run) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    Screen& screen = run.engine.screen;
    const float dpi = static_cast<float>(ratio) * kCssDpi;
    if (run.fitted && w == screen.width && h == screen.height && dpi == screen.dpi) return;
    run.fitted = true;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    screen.width = w;
    screen.height = h;
    screen.dpi = dpi;
    const float scale = cssW > 0 ? static_cast<float>(w / cssW) : 1.0f;
    run.mapper.SetScale(scale);
    run.cssPerPixel = 1.0f / scale;
    const page::Insets in = page::SafeAreaInsets();
    screen.safeArea = {in.left * scale, in.bottom * scale,
                       std::max(0.0f, static_cast<float>(w) - (in.left + in.right) * scale),
                       std::max(0.0f, static_cast<float>(h) - (in.top + in.bottom) * scale)};
}

glm::vec2 At(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const glm::vec2 at = At(t.clientX, t.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                run.mapper.TouchStart(t.identifier, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                run.mapper.TouchMove(t.identifier, at);
                break;
            default:
                run.mapper.TouchEnd(t.identifier, at);
                break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming or made-up mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    const glm::vec2 at = At(e->clientX, e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            run.mapper.MouseDown(e->button, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            run.mapper.MouseMove(at);
            return EM_FALSE;
        default:
            run.mapper.MouseUp(e->button, at);
            return EM_FALSE;
    }
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    return run.mapper.Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebRun*>(user)->mapper.ReleaseAll();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    if (run.audio) run.audio->SetPaused(e->hidden != 0);
    if (!e->hidden) return EM_FALSE;
    run.mapper.ReleaseAll();
    if (run.setup.onFocusLost) run.setup.onFocusLost(run.engine);
    return EM_FALSE;
}

EM_BOOL OnFrame(double nowMs, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    const float dt =
        run.lastMs < 0 ? 1.0f / 60.0f : std::min(kMaxDelta, static_cast<float>((nowMs - run.lastMs) / 1000.0));
    run.lastMs = nowMs;
    try {
        FitCanvas(run);
        run.engine.Frame(std::max(0.0f, dt));
    } catch (const std::exception& e) {
        page::Fail(std::string("The game stopped: ") + e.what());
        return EM_FALSE;
    }
    if (run.audio) run.audio->Advance(dt);
    if (!run.drawn) {
        run.drawn = true;
        page::FirstFrameDrawn();
    }
    return EM_TRUE;
}

void Listen(WebRun& run) {
    void* u = &run;
    emscripten_set_touchstart_callback(kCanvas, u, EM_FALSE, &OnTouch);
    emscripten_set_touchmove_callback(kCanvas, u, EM_FALSE, &OnTouch);
    emscripten_set_touchend_callback(kCanvas, u, EM_FALSE, &OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, u, EM_FALSE, &OnTouch);
    // presses start on the canvas; moves and releases are followed past its edge
    emscripten_set_mousedown_callback(kCanvas, u, EM_FALSE, &OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnBlur);
    emscripten_set_visibilitychange_callback(u, EM_FALSE, &OnVisibility);
}

}  // namespace

std::string PageAddressFragment() { return page::AddressFragment(); }

int RunWeb(const GameSetup& setup, const std::string& content) {
    std::string error;
    if (!OpenWebGl2(kCanvas, error)) {
        page::Fail("Tagalong needs WebGL 2, and " + error + ".");
        return 1;
    }

    auto* run = new WebRun;  // the page's for good: the browser calls back into it
    run->setup = setup;
    Engine& engine = run->engine;
    engine.console.SetSink([](const ConsoleEntry& e) { page::WriteConsole(e.type, e.text); });
    engine.console.Log(std::string("WebGL: ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));

    FitCanvas(*run);
    engine.random.Seed(page::SeedParameter().value_or(1));
    engine.resources.SetRoot(content);
    engine.settings.Open(std::make_unique<LocalStorageBackend>(kStorageKey), &engine.console);
    engine.screen.currentRefreshRate = 60;  // browsers do not say; frames follow the display anyway

    engine.application.vibrateHook = [run](int ms) {
        if (!page::Vibrate(ms > 0 ? ms : 0))
            run->Once("vibrate", "vibration: this browser has none; vibration is left out");
    };
    engine.application.openUrlHook = [](const std::string& url) { page::OpenInNewTab(url); };
    engine.application.shareLinkHook = [](const std::string& fragment) { return page::ShareFragment(fragment); };

    run->audio = std::make_unique<WebAudio>(engine.Service<Mixer>());
    if (!run->audio->available()) run->Once("audio", "audio: " + run->audio->error() + "; running muted");

    try {
        run->renderer = std::make_unique<gl::Renderer>(gl::Dialect::WebEs300, content + kFontFile, engine.console);
    } catch (const std::exception& e) {
        page::Fail(std::string("The game cannot draw here: ") + e.what());
        return 1;
    }
    engine.AddPhaseHook(FramePhase::Draw, [run] { run->renderer->Draw(run->engine); });

    Listen(*run);
    ExposeInspector(engine, setup.verbs, [run] { return run->cssPerPixel; });
    if (setup.install) setup.install(engine);
    try {
        engine.Boot(setup.firstScene);
    } catch (const std::exception& e) {
        page::Fail(std::string("The game cannot start: ") + e.what());
        return 1;
    }
    emscripten_request_animation_frame_loop(&OnFrame, run);
    return 0;
}

}  // namespace engine
