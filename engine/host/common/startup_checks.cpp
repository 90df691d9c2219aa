#include "engine/host/common/startup_checks.h"

#include <filesystem>

#include "engine/core/resources.h"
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
    return "--scene: no scene named \"" + scene + "\" in " + (fs::path(content) / "scenes").string();
}

// What stands at a path that is no regular file, as an error line names it.
const char* KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "something other than a regular file";
    }
}

// Why `path` cannot be a file that `option` writes, or empty when it can: a regular file
// (or a link to one), or a new file in a folder that exists.
std::string FileProblem(const std::string& option, const std::string& path, const char* whyAFile) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    if (own.type() == fs::file_type::none) return option + ": cannot look at " + path + " (" + ec.message() + ")";
    if (own.type() == fs::file_type::not_found) {
        fs::path folder = fs::path(path).parent_path();
        if (folder.empty() || fs::is_directory(folder, ec)) return "";
        return option + ": no folder at " + folder.string() + " to keep " + path + " in";
    }
    const fs::file_status target = fs::status(path, ec);
    // a link that leads nowhere names a file still to be made
    if (target.type() == fs::file_type::regular || target.type() == fs::file_type::not_found) return "";
    const bool link = own.type() == fs::file_type::symlink;
    return option + ": " + path + " is " + (link ? "a link to " : "") + KindOf(target.type()) + "; " + whyAFile;
}

std::string EditProblem(const RunOptions& o) {
    if (!o.scene.empty()) return "--edit opens the level editor; it cannot be used with --scene";
    return FileProblem("--edit", o.edit, "a level is a file of its own");
}

}  // namespace

std::string SaveFileProblem(const std::string& path) {
    return FileProblem("--save", path, "the settings go in a file of their own");
}

bool CheckStartup(const RunOptions& o, const ProgramHooks& setup, const std::string& defaultContent, Startup& startup,
                  std::ostream& err) {
    startup.content = o.content.empty() ? defaultContent : o.content;
    std::error_code ec;
    std::string problem = HostProblem(o);
    if (problem.empty() && startup.content.empty())
        problem = std::string(kNoContentBesideProgram) + "; name one with --content DIR";
    if (problem.empty() && !fs::is_directory(startup.content, ec))
        problem = "--content: no folder at " + startup.content;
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
