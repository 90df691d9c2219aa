#include "engine/host/common/startup_checks.h"

#include <filesystem>

#include "engine/core/path_kind.h"
#include "engine/core/resources.h"
#include "engine/core/stored_settings.h"
#include "engine/core/utf8_text.h"
#include "engine/host/common/content_folder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Options that only one kind of host takes.
std::string HostProblem(const RunOptions& o) {
    if (o.headless) {
        if (!o.screenshot.empty()) return "--screenshot needs the window; it cannot be used with --headless";
        if (!o.record.empty()) return "--record needs the window; it cannot be used with --headless";
        return "";
    }
    // a script replaces the player only where time is exact: headless, or a screenshot run
    if (!o.script.empty() && o.screenshot.empty()) return "--script needs --headless or --screenshot";
    if (!o.screenshot.empty() && o.frames < 1) return "--screenshot needs --frames of at least 1";
    return "";
}

std::string SceneProblem(const std::string& scene, const std::string& content) {
    Resources resources;
    resources.SetRoot(content);
    if (Resources::IsSafeName(scene) && resources.Exists("scenes/" + scene, ".json")) return "";
    return "--scene: no scene named \"" + TextOf(scene) + "\" in " + PathText(fs::path(content) / "scenes");
}

// Why `path` cannot be a file that `option` writes, or empty when it can: a regular file
// (or a link to one), or a new file (or a link to one still to be made) in a folder that
// exists. A `--save` link to a file that cannot be read as settings is refused too: what is
// unreadable is kept aside by moving it, and the file behind a link is never moved.
std::string FileProblem(const std::string& option, const std::string& path, const char* whyAFile, bool settings) {
    const PathLook look = LookAt(path);
    const std::string at = PathText(path);
    switch (look.kind) {
        case PathKind::Missing:
        case PathKind::Dangling: {
            const fs::path file = look.link ? look.end : fs::path(path);
            const fs::path folder = file.parent_path();
            std::error_code ec;
            if (folder.empty() || fs::is_directory(folder, ec)) return "";
            return option + ": no folder at " + PathText(folder) + " to keep " + at +
                (look.link ? " (a link to " + PathText(file) + ")" : "") + " in";
        }
        case PathKind::File: {
            const std::string unreadable = settings && look.link ? SettingsReadProblem(path) : "";
            if (unreadable.empty()) return "";
            return option + ": " + at + " is a link to " + PathText(look.end) + ", which cannot be read as settings (" +
                unreadable + "); the file behind a link is never moved or replaced";
        }
        case PathKind::Unknown:
            return option + ": cannot look at " + at + " (" + look.why + ")";
        default:
            return option + ": " + at + " " + Describe(look) + "; " + whyAFile;
    }
}

std::string EditProblem(const RunOptions& o) {
    if (!o.scene.empty()) return "--edit opens the level editor; it cannot be used with --scene";
    return FileProblem("--edit", o.edit, "a level is a file of its own", false);
}

}  // namespace

std::string SaveFileProblem(const std::string& path) {
    return FileProblem("--save", path, "the settings go in a file of their own", true);
}

bool CheckStartup(const RunOptions& o, const ProgramHooks& setup, const std::string& defaultContent, Startup& startup,
                  std::ostream& err) {
    startup.content = o.content.empty() ? defaultContent : o.content;
    std::error_code ec;
    std::string problem = HostProblem(o);
    if (problem.empty() && startup.content.empty())
        problem = std::string(kNoContentBesideProgram) + "; name one with --content DIR";
    if (problem.empty() && !fs::is_directory(startup.content, ec))
        problem = "--content: no folder at " + PathText(startup.content);
    if (problem.empty() && !o.scene.empty()) problem = SceneProblem(o.scene, startup.content);
    if (problem.empty() && !o.save.empty()) problem = SaveFileProblem(o.save);
    if (problem.empty() && !o.edit.empty()) problem = EditProblem(o);
    if (problem.empty() && setup.checkOptions) problem = setup.checkOptions(o);
    if (!problem.empty()) {
        err << "tagalong: " << problem << "\n";
        return false;
    }
    if (o.script.empty()) return true;
    ScriptVerbs verbs;
    if (setup.verbs) setup.verbs(verbs);
    return LoadScriptFile(o.script, verbs, startup.script, err);
}

}  // namespace engine
