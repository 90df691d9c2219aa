/*
 * Runs the game in a browser page. RunWeb opens the GL context, fills one heap-allocated WebRun,
 * connects the engine to the page and boots the first scene, then leaves the work to browser
 * callbacks, which get that WebRun as their user pointer. Input callbacks pass events to the
 * mapper; OnFrame fits the canvas, runs an engine frame, whose Draw phase calls the renderer, and
 * advances the audio. A lost GL context empties the renderer until the browser restores it, so
 * code that draws has to check for null.
 */
#include "engine/host/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <set>

#include <emscripten/html5.h>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/text_catalogue.h"
#include "engine/host/gl/renderer.h"
#include "engine/host/web/address.h"
#include "engine/host/web/events/web_input_mapper.h"
#include "engine/host/web/inspector.h"
#include "engine/host/web/local_storage_backend.h"
#include "engine/host/web/other_tabs.h"
#include "engine/host/web/page.h"
#include "engine/host/web/web_audio.h"
#include "engine/host/web/webgl_context.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kStorageKey = "tagalong.settings";
constexpr const char* kFontFile = "/fonts/DejaVuSans-Bold.ttf";
constexpr float kMaxDelta = 0.1f;  // a stalled frame (or a hidden page) counts as this long
// CSS counts 96 pixels to the inch, so a device pixel ratio of 2 is reported as 192 dpi.
constexpr float kCssDpi = 96.0f;

// Everything of a run; it lives as long as the page.
struct WebRun {
    ProgramHooks setup;
    std::string content;
    Engine engine;
    WebInputMapper mapper{engine.input};
    std::unique_ptr<WebAudio> audio;
    std::unique_ptr<gl::Renderer> renderer;  // none while the GL context is lost
    std::set<std::string> reported;
    double lastMs = -1;
    page::Placement placed;
    double placedRatio = 0;
    float cssPerPixel = 1.0f;
    bool drawn = false;
    unsigned pageLanguageGeneration = ~0u;  // the catalogue the page was last told of

    // Logs a text the first time its key is seen in this run; later calls with that key do
    // nothing, so a hook called often does not flood the console.
    void Once(const std::string& key, const std::string& text) {
        if (reported.insert(key).second) engine.console.Log(text);
    }
};

bool operator==(const page::Placement& a, const page::Placement& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
        a.pageWidth == b.pageWidth && a.pageHeight == b.pageHeight;
}

// The canvas's backing store follows its CSS size times the device pixel ratio, so
// it is never stretched; the safe area is the part of the page's that the canvas covers.
void FitCanvas(WebRun& run) {
    const page::Placement at = page::CanvasPlacement(kCanvas);
    const double ratio = emscripten_get_device_pixel_ratio();
    // This runs every frame, and setting a canvas's size clears it even when the size is the same,
    // so an unchanged placement must stop here.
    if (run.placedRatio == ratio && run.placed == at) return;
    run.placed = at;
    run.placedRatio = ratio;
    // At least one pixel, so that a collapsed canvas still has a size. A width of 390 CSS pixels
    // at a ratio of 3 gives 1170.
    const int w = std::max(1, static_cast<int>(std::lround(at.width * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(at.height * ratio)));
    emscripten_set_canvas_element_size(kCanvas, w, h);
    Screen& screen = run.engine.screen;
    screen.width = w;
    screen.height = h;
    screen.dpi = static_cast<float>(ratio) * kCssDpi;
    // Taken from the rounded width rather than from the ratio, so pointer positions match the real
    // store; a zero width cannot be divided by and gets 1.
    const float scale = at.width > 0 ? static_cast<float>(w) / at.width : 1.0f;
    run.mapper.SetPlacement({at.left, at.top}, scale);
    run.cssPerPixel = 1.0f / scale;
    const page::Insets in = page::SafeAreaInsets();
    // The canvas is cut to the page's safe part in CSS pixels, then turned into canvas pixels with
    // y counted up from its bottom edge. For a canvas filling a 390 by 844 page, insets of 47 at
    // the top and 34 at the bottom and a scale of 3, the edges are 0, 47, 390 and 810, and the
    // area is x 0, y 102, width 1170, height 2289. No overlap gives a size of 0, not a negative
    // one.
    const float left = std::max(in.left, at.left), top = std::max(in.top, at.top);
    const float right = std::min(at.pageWidth - in.right, at.left + at.width);
    const float bottom = std::min(at.pageHeight - in.bottom, at.top + at.height);
    screen.safeArea = {(left - at.left) * scale, (at.top + at.height - bottom) * scale,
                       std::max(0.0f, right - left) * scale, std::max(0.0f, bottom - top) * scale};
}

glm::vec2 At(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists fingers that are merely resting too; those have no news for the mapper.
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

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    static_cast<WebRun*>(user)->mapper.Wheel(e->deltaY, static_cast<int>(e->deltaMode));
    return EM_TRUE;  // the page itself does not scroll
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
    // Runs for showing as well as hiding, so sound comes back with the page; the rest is for
    // hiding alone.
    if (run.audio) run.audio->SetPaused(e->hidden != 0);
    if (!e->hidden) return EM_FALSE;
    run.mapper.ReleaseAll();
    if (run.setup.onFocusLost) run.setup.onFocusLost(run.engine);
    return EM_FALSE;
}

EM_BOOL OnFrame(double nowMs, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    // The first frame has no predecessor and counts as a sixtieth of a second; a gap of 2 seconds
    // is cut to 0.1. A timestamp that steps back gives a negative value, which the engine gets as
    // 0.
    const float dt =
        run.lastMs < 0 ? 1.0f / 60.0f : std::min(kMaxDelta, static_cast<float>((nowMs - run.lastMs) / 1000.0));
    run.lastMs = nowMs;
    try {
        FitCanvas(run);
        run.engine.Frame(std::max(0.0f, dt));
    } catch (const std::exception& e) {
        page::Fail(std::string("The game stopped: ") + e.what());
        // EM_FALSE ends the animation loop, so no further frame runs after a failure.
        return EM_FALSE;
    }
    if (run.audio) run.audio->Advance(dt);
    // A frame without a renderer drew nothing, so the loading screen stays until one has drawn.
    if (!run.drawn && run.renderer) {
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
    emscripten_set_wheel_callback(kCanvas, u, EM_FALSE, &OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, &OnBlur);
    emscripten_set_visibilitychange_callback(u, EM_FALSE, &OnVisibility);
}

// Made at start and again when a lost GL context comes back; false (the page saying
// why) when it cannot be.
bool MakeRenderer(WebRun& run) {
    try {
        // The member changes only once the constructor has succeeded; when it throws, the renderer
        // stays empty, as it is at both calls.
        run.renderer =
            std::make_unique<gl::Renderer>(gl::Dialect::WebEs300, run.content + kFontFile, run.engine.console);
    } catch (const std::exception& e) {
        page::Fail(std::string("The game cannot draw here: ") + e.what());
        return false;
    }
    return true;
}

// The browser may take the GL context away (a GPU reset, memory pressure, a phone
// putting the page aside). Its objects are dropped at once, while every GL call is a
// no-op; the game pauses and says so until the context is back, then is drawn anew.
EM_BOOL OnContextLost(int, const void*, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    run.renderer.reset();
    run.mapper.ReleaseAll();
    if (run.setup.onFocusLost) run.setup.onFocusLost(run.engine);
    run.engine.console.Warning("the WebGL context was lost; the game waits for it");
    page::ShowNotice(run.engine.Service<TextCatalogue>().Shown("Getting the picture back\u2026"));
    return EM_TRUE;  // the browser restores only a context whose loss was handled
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    auto& run = *static_cast<WebRun*>(user);
    if (!MakeRenderer(run)) return EM_TRUE;
    run.engine.console.Log("the WebGL context is back; drawing again");
    page::ShowNotice("");
    return EM_TRUE;
}

void WatchContext(WebRun& run) {
    emscripten_set_webglcontextlost_callback(kCanvas, &run, EM_FALSE, &OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, &run, EM_FALSE, &OnContextRestored);
}

}  // namespace

std::string PageAddressFragment() { return page::AddressFragment(); }

int RunWeb(const ProgramHooks& setup, const std::string& content) {
    std::string error;
    if (!OpenWebGl2(kCanvas, error)) {
        page::Fail("Tagalong needs WebGL 2, and " + error + ".");
        return 1;
    }

    auto* run = new WebRun;  // the page's for good: the browser calls back into it
    run->setup = setup;
    run->content = content;
    Engine& engine = run->engine;
    // Set before the first Log, so that the start's own lines reach the browser's console.
    engine.console.SetSink([](const ConsoleEntry& e) { page::WriteConsole(e.type, e.text); });
    engine.console.Log(std::string("WebGL: ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));

    // Done early so that install and Boot find the screen's size already set.
    FitCanvas(*run);
    // Without a usable seed parameter the run is seeded with 1, and so starts from the same random
    // state as the last such run.
    engine.random.Seed(page::SeedParameter().value_or(1));
    engine.application.fixedToday = page::DateParameter();
    engine.resources.SetRoot(content);
    engine.settings.Open(std::make_unique<LocalStorageBackend>(kStorageKey), &engine.console);
    // Needs the key the backend was given, or changes stored by other tabs go unnoticed.
    WatchOtherTabs(engine.settings, kStorageKey);
    engine.screen.currentRefreshRate = 60;  // browsers do not say; frames follow the display anyway

    engine.application.vibrateHook = [run](int ms) {
        // A negative length is passed on as 0, which in browsers stops a running vibration.
        if (!page::Vibrate(ms > 0 ? ms : 0))
            run->Once("vibrate", "vibration: this browser has none; vibration is left out");
    };
    engine.application.openUrlHook = [](const std::string& url) { page::OpenInNewTab(url); };
    engine.application.shareLinkHook = [](const std::string& fragment) { return page::ShareFragment(fragment); };
    engine.application.shareTextHook = [](const std::string& text, const std::string& fragment) {
        return page::ShareText(text, fragment);
    };
    engine.application.keepSavesHook = [] { page::KeepSaves(); };
    engine.application.preferredLanguages = page::Languages();
    engine.application.prefersReducedMotion = page::PrefersReducedMotion();

    run->audio = std::make_unique<WebAudio>(engine.Service<Mixer>());
    if (!run->audio->available()) run->Once("audio", "audio: " + run->audio->error() + "; running muted");

    if (!MakeRenderer(*run)) return 1;
    // While the context is lost only the drawing is skipped; the language is still followed. The
    // starting generation of ~0u makes the first draw tell the page, unless the catalogue has that
    // very number.
    engine.AddPhaseHook(FramePhase::Draw, [run] {
        if (run->renderer) run->renderer->Draw(run->engine);
        // the page's own words and its lang follow the game's language
        const TextCatalogue& words = run->engine.Service<TextCatalogue>();
        if (words.generation() != run->pageLanguageGeneration) {
            run->pageLanguageGeneration = words.generation();
            page::UseLanguage(words.language());
        }
    });

    Listen(*run);
    WatchContext(*run);
    // Goes from canvas back to page with the placement as it is at the call: for a canvas at left
    // 100 with a scale of 2, canvas x 300 is 100 + 300 * 0.5 = 250 on the page.
    ExposeInspector(engine, setup.verbs, [run](glm::vec2 at) {
        return glm::vec2(run->placed.left, run->placed.top) + at * run->cssPerPixel;
    });
    // Runs after the hooks, settings and renderer are in place and before the first scene is
    // booted.
    if (setup.install) setup.install(engine);
    try {
        engine.Boot(setup.firstScene);
    } catch (const std::exception& e) {
        page::Fail(std::string("The game cannot start: ") + e.what());
        return 1;
    }
    // Only registers the callback and returns, so the 0 means that the game has started, not that
    // it is over; WebRun has to outlive this function.
    emscripten_request_animation_frame_loop(&OnFrame, run);
    return 0;
}

}  // namespace engine
