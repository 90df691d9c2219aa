#include "engine/host/sdl/sdl_host.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include <SDL.h>

#include "engine/audio/mixer.h"
#include "engine/audio/mixer_feed.h"
#include "engine/core/engine.h"
#include "engine/host/gl/capture.h"
#include "engine/host/gl/frame_fence.h"
#include "engine/host/gl/gl_api.h"
#include "engine/host/gl/renderer.h"
#include "engine/host/headless/script.h"
#include "engine/host/sdl/audio_device.h"
#include "engine/host/sdl/display_facts.h"
#include "engine/host/sdl/event_mapper.h"
#include "engine/host/sdl/gl_window.h"
#include "engine/host/sdl/frame_clock.h"
#include "engine/host/sdl/input_recorder.h"
#include "engine/host/sdl/once_log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultWidth = 450, kDefaultHeight = 800;
constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Taken before main, as early as the program can take it.
const auto kProgramStart = std::chrono::steady_clock::now();

// Once the first frame's pixels are drawn: how long the start took, which
// tools/measure-desktop.sh compares with a bare window's.
void ReportFirstFrame(Console& console) {
    gl::Finish();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - kProgramStart;
    char text[64];
    std::snprintf(text, sizeof text, "first frame drawn %.1f ms after the start", ms.count());
    console.Log(text);
}

// SDL, the window and its GL context, torn down in reverse.
struct Platform {
    bool sdl = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    ~Platform() {
        for (auto& [id, c] : controllers) SDL_GameControllerClose(c);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdl) SDL_Quit();
    }
};

// SDL falls back to its offscreen driver when no display answers; that counts
// as a display only when asked for by name.
bool OnlyAFallbackDriver() {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(asked && driver == asked);
}

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void* GlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// A content folder without the font (a test scene's) borrows the game's own.
std::string FontPath(const std::string& content, const std::string& defaultContent, Console& console) {
    fs::path font = fs::path(content) / kFontFile;
    std::error_code ec;
    if (fs::exists(font, ec)) return font.string();
    fs::path shipped = fs::path(defaultContent) / kFontFile;
    if (fs::exists(shipped, ec)) return shipped.string();
    if (!fs::exists(kSystemFont, ec)) return font.string();
    console.Warning(font.string() + " is missing; using " + std::string(kSystemFont));
    return kSystemFont;
}

void UpdateScreen(Engine& engine, Platform& p, EventMapper& mapper) {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(p.window, &ww, &wh);
    SDL_GL_GetDrawableSize(p.window, &dw, &dh);
    mapper.SetSizes(ww, wh, dw, dh);
    engine.screen.width = dw;
    engine.screen.height = dh;
    engine.screen.safeArea = {0, 0, static_cast<float>(dw), static_cast<float>(dh)};
}

}  // namespace

int RunDesktop(const RunOptions& options, const GameSetup& setup, const std::string& defaultContent, std::ostream& out,
               std::ostream& err) {
    // a script replaces the player only where time is exact: headless, or a screenshot run
    if (!options.script.empty() && options.screenshot.empty()) {
        err << "tagalong: --script needs --headless or --screenshot\n";
        return 2;
    }
    ScriptVerbs verbs;
    if (setup.verbs) setup.verbs(verbs);
    std::vector<ScriptCommand> script;
    if (!options.script.empty() && !LoadScriptFile(options.script, verbs, script, err)) return 2;
    if (!options.screenshot.empty() && options.frames < 1) {
        err << "tagalong: --screenshot needs --frames of at least 1\n";
        return 2;
    }
    const std::string content = options.content.empty() ? defaultContent : options.content;
    std::error_code ec;
    if (!fs::is_directory(content, ec)) {
        err << "tagalong: --content: no folder at " << content << "\n";
        return 2;
    }

    Platform p;
    if (SDL_Init(kSdlSubsystems) != 0) {
        err << "tagalong: no display to open a window on (" << SDL_GetError() << "); run it with --headless\n";
        return 1;
    }
    p.sdl = true;
    if (OnlyAFallbackDriver()) {
        err << "tagalong: no display to open a window on; run it with --headless\n";
        return 1;
    }
    p.window = OpenGlWindow(options.screenGiven ? options.width : kDefaultWidth,
                            options.screenGiven ? options.height : kDefaultHeight);
    if (!p.window) {
        err << "tagalong: cannot open a window (" << SDL_GetError() << "); run it with --headless\n";
        return 1;
    }
    p.context = SDL_GL_CreateContext(p.window);
    if (!p.context) {
        err << "tagalong: cannot make an OpenGL 3.3 core context (" << SDL_GetError() << ")\n";
        return 1;
    }
    const char* missing = nullptr;
    if (!gl::LoadFunctions(&GlProc, &missing)) {
        err << "tagalong: the OpenGL driver lacks " << missing << "\n";
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    RunOptions o = options;
    if (o.save.empty()) {
        char* prefs = SDL_GetPrefPath("Tagalong", "Tagalong");
        if (!prefs) {
            err << "tagalong: no folder for stored settings (" << SDL_GetError() << "); give one with --save FILE\n";
            return 1;
        }
        o.save = (fs::path(prefs) / "settings.json").string();
        SDL_free(prefs);
    }

    Engine engine;
    engine.console.SetSink([&out](const ConsoleEntry& e) { out << Console::Name(e.type) << ": " << e.text << "\n"; });
    OnceLog once(engine.console);
    engine.console.Log(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
                       reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));

    EventMapper mapper;
    const DisplayFacts facts = ResolveDisplay(QueryDisplay(p.window), options.dpi, once);
    o.dpi = facts.dpi;
    ConfigureEngine(engine, o, defaultContent);
    UpdateScreen(engine, p, mapper);
    engine.screen.currentRefreshRate = facts.refreshRate;

    engine.application.vibrateHook = [&](int ms) {
        bool felt = false;
        for (auto& [id, c] : p.controllers)
            felt |= SDL_GameControllerRumble(c, 0xC000, 0xC000, static_cast<Uint32>(ms > 0 ? ms : 0)) == 0;
        if (!felt) once.Log("vibrate", "vibration: no controller that rumbles; vibration is left out");
    };
    engine.application.openUrlHook = [&](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) engine.console.Warning("cannot open " + url + ": " + SDL_GetError());
    };

    AudioDevice audio(engine.Service<Mixer>());
    if (!audio.open()) once.Log("audio", "audio: no output device (" + audio.error() + "); running muted");

    std::unique_ptr<gl::Renderer> renderer;
    try {
        renderer = std::make_unique<gl::Renderer>(gl::Dialect::Desktop330,
                                                  FontPath(content, defaultContent, engine.console), engine.console);
    } catch (const gl::ShaderError& e) {
        err << "tagalong: " << e.what() << "\n";
        return 1;
    }
    engine.AddPhaseHook(FramePhase::Draw, [&] { renderer->Draw(engine); });
    gl::FrameFence fence;

    if (setup.install) setup.install(engine);
    engine.Boot(o.scene.empty() ? setup.firstScene : o.scene);

    const bool screenshot = !o.screenshot.empty();
    const bool limited = o.framesGiven || screenshot;
    InputRecorder recorder;
    FrameClock clock(facts.refreshRate, Now());
    long frame = 0;
    ScriptHost scriptHost{engine, out};
    ScriptPlayer player(std::move(script));
    for (bool running = true; running && !(limited && frame >= o.frames); ++frame) {
        if (!player.RunFrame(frame, scriptHost)) break;
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
            for (const HostEvent& e : mapper.Map(ev)) {
                switch (e.kind) {
                    case HostEvent::Kind::Key:
                        engine.input.QueueKey(e.key, e.down);
                        break;
                    case HostEvent::Kind::Pointer:
                        engine.input.QueuePointer(e.pointer);
                        break;
                    case HostEvent::Kind::Axis:
                        engine.input.SetAxisSource(e.axis, e.value);
                        break;
                    case HostEvent::Kind::ToggleFullScreen: {
                        bool full = (SDL_GetWindowFlags(p.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                        SDL_SetWindowFullscreen(p.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        break;
                    }
                    case HostEvent::Kind::Quit:
                        running = false;
                        break;
                    case HostEvent::Kind::FocusLost:
                        if (setup.onFocusLost) setup.onFocusLost(engine);
                        break;
                    case HostEvent::Kind::SizeChanged:
                        UpdateScreen(engine, p, mapper);
                        break;
                    case HostEvent::Kind::ControllerAdded:
                        if (SDL_GameController* c = SDL_GameControllerOpen(e.device))
                            p.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                        break;
                    case HostEvent::Kind::ControllerRemoved:
                        if (auto it = p.controllers.find(e.device); it != p.controllers.end()) {
                            SDL_GameControllerClose(it->second);
                            p.controllers.erase(it);
                        }
                        break;
                }
                if (!o.record.empty()) recorder.Record(frame, e);
            }
        }
        if (!running) break;
        const float dt = screenshot ? 1.0f / static_cast<float>(o.fps) : clock.Tick(Now());
        engine.Frame(dt);
        engine.Service<MixerFeed>().Pump();
        if (!audio.open()) audio.AdvanceMuted(dt);
        if (screenshot && frame == o.frames - 1) {
            std::string error;
            if (!gl::WritePng(gl::ReadFramebuffer(engine.screen.width, engine.screen.height), o.screenshot, error)) {
                err << "tagalong: " << error << "\n";
                return 1;
            }
        }
        fence.EndFrame();
        SDL_GL_SwapWindow(p.window);
        if (frame == 0) ReportFirstFrame(engine.console);
        if (!screenshot) {
            double wait = clock.WaitBeforeNext(Now());
            if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }

    out.flush();
    if (!o.record.empty()) {
        std::string error;
        std::string text = recorder.Script(engine.screen.width, engine.screen.height, o.seed, o.fps, frame);
        if (!AtomicWriteFile(o.record, text, error)) {
            err << "tagalong: --record: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
