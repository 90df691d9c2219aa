#include "engine/host/sdl/sdl_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/host/common/configure.h"
#include "engine/host/common/script.h"
#include "engine/host/common/startup_checks.h"
#include "engine/host/gl/capture.h"
#include "engine/host/gl/frame_fence.h"
#include "engine/host/gl/gl_api.h"
#include "engine/host/gl/program_cache.h"
#include "engine/host/gl/renderer.h"
#include "engine/host/sdl/audio_device.h"
#include "engine/host/sdl/cache_folder.h"
#include "engine/host/sdl/display_facts.h"
#include "engine/host/sdl/event_mapper.h"
#include "engine/host/sdl/gl_window.h"
#include "engine/host/sdl/frame_clock.h"
#include "engine/host/sdl/input_recorder.h"
#include "engine/host/sdl/once_log.h"
#include "engine/host/sdl/portrait_column.h"
#include "engine/host/sdl/safe_area.h"
#include "engine/host/sdl/window_identity.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultWidth = 450, kDefaultHeight = 800;
constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// beside the portrait column of a landscape window: the web page's own colour
constexpr float kBesideColumn[3] = {0.114f, 0.141f, 0.2f};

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

// One run of the window: the platform, the engine and what feeds and draws it,
// torn down in reverse, the platform last.
struct Desktop {
    Desktop(const RunOptions& options, const ProgramHooks& setup, std::ostream& out, std::ostream& err)
        : o(options), setup(setup), out(out), err(err) {}
    RunOptions o;
    const ProgramHooks& setup;
    std::ostream& out;
    std::ostream& err;
    Platform p;
    std::optional<Engine> engine;
    std::optional<OnceLog> once;
    EventMapper mapper;
    SafeAreaMargins safeArea;
    int drawableWidth = 0, drawableHeight = 0;
    PortraitColumn column;
    DisplayFacts facts{60, 0};
    std::optional<AudioDevice> audio;
    std::unique_ptr<gl::Renderer> renderer;
    gl::FrameFence fence;
    InputRecorder recorder;
    long frame = 0;
};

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

// The system's languages, most preferred first ("de-DE"), which the game's words follow.
std::vector<std::string> SystemLanguages() {
    std::vector<std::string> languages;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l)
            languages.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : ""));
        SDL_free(locales);
    }
    return languages;
}

void UpdateScreen(Desktop& d) {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(d.p.window, &ww, &wh);
    SDL_GL_GetDrawableSize(d.p.window, &dw, &dh);
    d.mapper.SetSizes(ww, wh, dw, dh);
    d.drawableWidth = dw;
    d.drawableHeight = dh;
    d.column = PortraitColumn::Of(dw, dh);
    d.engine->screen.width = d.column.width;
    d.engine->screen.height = d.column.height;
    d.engine->screen.safeArea = d.column.Clip(d.safeArea.In(ww, wh, dw, dh));
}

// The game in its column; beside a narrower column the window's plain colour.
void DrawFrame(Desktop& d) {
    if (d.column.width < d.drawableWidth) {
        gl::ClearColor(kBesideColumn[0], kBesideColumn[1], kBesideColumn[2], 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    d.renderer->Draw(*d.engine, d.column.x, 0);
}

// SDL, the window at its first size and an OpenGL 3.3 core context with its entry
// points; 0, or the exit status with the reason on `err`.
int OpenWindow(Desktop& d) {
    NameTheWindowsApp();
    if (SDL_Init(kSdlSubsystems) != 0) {
        d.err << "tagalong: no display to open a window on (" << SDL_GetError() << "); run it with --headless\n";
        return 1;
    }
    d.p.sdl = true;
    if (OnlyAFallbackDriver()) {
        d.err << "tagalong: no display to open a window on; run it with --headless\n";
        return 1;
    }
    const int width = d.o.screenGiven ? d.o.width : kDefaultWidth;
    const int height = d.o.screenGiven ? d.o.height : kDefaultHeight;
    if (d.o.safeArea) d.safeArea = SafeAreaMargins(*d.o.safeArea, width, height);
    d.p.window = OpenGlWindow(width, height);
    if (!d.p.window) {
        d.err << "tagalong: cannot open a window (" << SDL_GetError() << "); run it with --headless\n";
        return 1;
    }
    d.p.context = SDL_GL_CreateContext(d.p.window);
    if (!d.p.context) {
        d.err << "tagalong: cannot make an OpenGL 3.3 core context (" << SDL_GetError() << ")\n";
        return 1;
    }
    const char* missing = nullptr;
    if (!gl::LoadFunctions(&GlProc, &missing)) {
        d.err << "tagalong: the OpenGL driver lacks " << missing << "\n";
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    return 0;
}

// Without --save, the player's own settings folder; false with the reason on `err`.
bool ChooseSaveFile(Desktop& d) {
    if (!d.o.save.empty()) return true;
    char* prefs = SDL_GetPrefPath("Tagalong", "Tagalong");
    if (!prefs) {
        d.err << "tagalong: no folder for stored settings (" << SDL_GetError() << "); give one with --save FILE\n";
        return false;
    }
    d.o.save = (fs::path(prefs) / "settings.json").string();
    SDL_free(prefs);
    return true;
}

// The engine on this display, with the platform's vibration, browser and sound;
// 0, or the exit status with the reason on `err`.
int SetUpEngine(Desktop& d, const std::string& content, const std::string& defaultContent) {
    Engine& engine = d.engine.emplace();
    engine.console.SetSink(
        [&out = d.out](const ConsoleEntry& e) { out << Console::Name(e.type) << ": " << e.text << "\n"; });
    OnceLog& once = d.once.emplace(engine.console);
    engine.console.Log(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
                       reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    d.facts = ResolveDisplay(QueryDisplay(d.p.window), d.o.dpi, once);
    d.o.dpi = d.facts.dpi;
    ConfigureEngine(engine, d.o, content);
    SetWindowIcon(d.p.window, content, defaultContent, engine.console);
    engine.application.preferredLanguages = SystemLanguages();
    UpdateScreen(d);
    engine.screen.currentRefreshRate = d.facts.refreshRate;

    engine.application.vibrateHook = [&d](int ms) {
        bool felt = false;
        for (auto& [id, c] : d.p.controllers)
            felt |= SDL_GameControllerRumble(c, 0xC000, 0xC000, static_cast<Uint32>(ms > 0 ? ms : 0)) == 0;
        if (!felt) d.once->Log("vibrate", "vibration: no controller that rumbles; vibration is left out");
    };
    engine.application.openUrlHook = [&engine](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) engine.console.Warning("cannot open " + url + ": " + SDL_GetError());
    };
    // the desktop has no address of its own: the link's part after the web game's address
    engine.application.shareTextHook = [&engine](const std::string& text, const std::string& fragment) {
        if (SDL_SetClipboardText((text + "\n#" + fragment).c_str()) == 0) return std::string("copied");
        engine.console.Warning(std::string("cannot copy to the clipboard: ") + SDL_GetError());
        return std::string("not copied");
    };

    AudioDevice& audio = d.audio.emplace(engine.Service<Mixer>());
    if (!audio.open()) once.Log("audio", "audio: no output device (" + audio.error() + "); running muted");

    gl::ProgramCache programs(CacheFolder("gl"));
    try {
        d.renderer = std::make_unique<gl::Renderer>(
            gl::Dialect::Desktop330, FontPath(content, defaultContent, engine.console), engine.console, &programs);
    } catch (const gl::ShaderError& e) {
        d.err << "tagalong: " << e.what() << "\n";
        return 1;
    }
    if (programs.enabled())
        engine.console.Log("GL programs: " + std::to_string(programs.loaded()) + " linked from the cache, " +
                           std::to_string(programs.stored()) + " compiled and kept");
    engine.AddPhaseHook(FramePhase::Draw, [&d] { DrawFrame(d); });
    return 0;
}

// One mapped event: input goes to the engine, the rest to the window. False on a quit.
bool HandleEvent(Desktop& d, const HostEvent& e) {
    Engine& engine = *d.engine;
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
        case HostEvent::Kind::Wheel:
            engine.input.QueueWheel(e.value);
            break;
        case HostEvent::Kind::ToggleFullScreen: {
            bool full = (SDL_GetWindowFlags(d.p.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(d.p.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        }
        case HostEvent::Kind::Quit:
            return false;
        case HostEvent::Kind::FocusLost:
            if (d.setup.onFocusLost) d.setup.onFocusLost(engine);
            break;
        case HostEvent::Kind::SizeChanged:
            UpdateScreen(d);
            break;
        case HostEvent::Kind::ControllerAdded:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.device))
                d.p.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            break;
        case HostEvent::Kind::ControllerRemoved:
            if (auto it = d.p.controllers.find(e.device); it != d.p.controllers.end()) {
                SDL_GameControllerClose(it->second);
                d.p.controllers.erase(it);
            }
            break;
    }
    return true;
}

// Every event waiting, mapped, handled and recorded; false when one was a quit.
bool PumpEvents(Desktop& d) {
    bool running = true;
    for (SDL_Event ev; SDL_PollEvent(&ev);) {
        for (const HostEvent& e : d.mapper.Map(ev)) {
            running = HandleEvent(d, e) && running;
            if (!d.o.record.empty()) d.recorder.Record(d.frame, e);
        }
    }
    return running;
}

// The frame just drawn as the PNG asked for; false with the reason on `err`.
bool WriteScreenshot(Desktop& d) {
    std::string error;
    if (gl::WritePng(gl::ReadFramebuffer(d.drawableWidth, d.drawableHeight), d.o.screenshot, error)) return true;
    d.err << "tagalong: " << error << "\n";
    return false;
}

// The session's input as a script; false with the reason on `err`.
bool WriteRecord(Desktop& d) {
    StorageFault fault;
    std::string text = d.recorder.Script(d.engine->screen.width, d.engine->screen.height, d.o.seed, d.o.fps, d.frame);
    if (AtomicWriteFile(d.o.record, text, fault)) return true;
    d.err << "tagalong: --record: " << fault.what << "\n";
    return false;
}

// Frames until the window closes, the script quits or --frames have run; the exit status.
int FrameLoop(Desktop& d, std::vector<ScriptCommand> script) {
    const bool screenshot = !d.o.screenshot.empty();
    const bool limited = d.o.framesGiven || screenshot;
    FrameClock clock(d.facts.refreshRate, Now());
    ScriptHost scriptHost{*d.engine, d.out};
    ScriptPlayer player(std::move(script));
    for (; !(limited && d.frame >= d.o.frames); ++d.frame) {
        if (!player.RunFrame(d.frame, scriptHost) || !PumpEvents(d)) break;
        const float dt = screenshot ? 1.0f / static_cast<float>(d.o.fps) : clock.Tick(Now());
        d.engine->Frame(dt);
        if (!d.audio->open()) d.audio->AdvanceMuted(dt);
        if (screenshot && d.frame == d.o.frames - 1 && !WriteScreenshot(d)) return 1;
        d.fence.EndFrame();
        SDL_GL_SwapWindow(d.p.window);
        if (d.frame == 0) ReportFirstFrame(d.engine->console);
        if (!screenshot) {
            double wait = clock.WaitBeforeNext(Now());
            if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    if (screenshot && d.frame < d.o.frames) {
        d.err << "tagalong: --screenshot: the run ended at frame " << d.frame << ", before frame " << d.o.frames - 1
              << " that was to be written; no PNG was made\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunDesktop(const RunOptions& options, const ProgramHooks& setup, const std::string& defaultContent,
               std::ostream& out, std::ostream& err) {
    Startup startup;
    if (!CheckStartup(options, setup, defaultContent, startup, err)) return 2;
    Desktop d(options, setup, out, err);
    if (int status = OpenWindow(d)) return status;
    if (!ChooseSaveFile(d)) return 1;
    if (int status = SetUpEngine(d, startup.content, defaultContent)) return status;
    // files for the player go to their home folder, or beside a save they named (a test's)
    const char* home = std::getenv("HOME");
    d.engine->application.playerFolder = !options.save.empty() ? fs::absolute(options.save).parent_path().string()
        : home                                                 ? home
                                                               : "";
    if (setup.install) setup.install(*d.engine);
    d.engine->Boot(d.o.scene.empty() ? setup.firstScene : d.o.scene);

    const int status = FrameLoop(d, std::move(startup.script));
    out.flush();
    if (status != 0) return status;
    return d.o.record.empty() || WriteRecord(d) ? 0 : 1;
}

}  // namespace engine
