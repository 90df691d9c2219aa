#include "engine/host/headless/headless_host.h"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/host/common/configure.h"
#include "engine/host/common/script.h"
#include "engine/host/common/startup_checks.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A save file in a fresh temporary folder, removed with the run.
class TempSave {
public:
    // False, with a line on `err`, when no folder could be made: the run must not fall back
    // on a relative path, which would be a save in whatever folder it was started from.
    bool Make(std::ostream& err) {
        std::error_code ec;
        const fs::path tmp = fs::temp_directory_path(ec);
        std::string tmpl = (tmp / "tagalong-XXXXXX").string();
        if (!ec)
            if (char* made = ::mkdtemp(tmpl.data())) dir_ = made;
        if (dir_.empty())
            err << "error: cannot make a temporary folder for the run's settings in \"" << tmp.string()
                << "\" (set TMPDIR, or name a file with --save)\n";
        return !dir_.empty();
    }
    ~TempSave() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    std::string file() const { return (fs::path(dir_) / "settings.json").string(); }

private:
    std::string dir_;
};

}  // namespace

int RunHeadless(const RunOptions& options, const ProgramHooks& setup, const std::string& defaultContent,
                std::ostream& out, std::ostream& err) {
    Startup startup;
    if (!CheckStartup(options, setup, defaultContent, startup, err)) return 2;

    TempSave temp;
    RunOptions o = options;
    if (o.save.empty()) {
        if (!temp.Make(err)) return 1;
        o.save = temp.file();
    }

    Engine engine;
    engine.console.SetSink([&out](const ConsoleEntry& e) { out << Console::Name(e.type) << ": " << e.text << "\n"; });
    // the manual clock has no display: the density and rate are the configured ones
    engine.screen.currentRefreshRate = 60;
    ConfigureEngine(engine, o, startup.content);
    engine.application.shareLinkHook = [&out](const std::string& fragment) {
        out << "link: #" << fragment << "\n";
        return std::string("link printed");
    };
    engine.application.shareTextHook = [&out](const std::string& text, const std::string& fragment) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) out << "share: " << line << "\n";
        out << "link: #" << fragment << "\n";
        return std::string("printed");
    };
    if (setup.install) setup.install(engine);
    engine.Boot(o.scene.empty() ? setup.firstScene : o.scene);

    ScriptHost host{engine, out};
    ScriptPlayer player(std::move(startup.script));
    const float dt = 1.0f / static_cast<float>(o.fps);
    for (long frame = 0; frame < o.frames; ++frame) {
        if (!player.RunFrame(frame, host)) break;
        engine.Frame(dt);
    }
    out.flush();
    return 0;
}

}  // namespace engine
