/*
 * Implements two command-line tools over scene and template files: one rewrites them in a
 * canonical layout, the other prints what a file makes. Both parse their arguments with the same
 * helper, then set up an engine whose root and component types must be in place before any file is
 * loaded. Bad arguments travel as a BadSceneArgs exception and end in status 2, while content that
 * does not load arrives as ContentError and ends in status 1.
 */
#include "app/scene_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_setup.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/scene_describe.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_writer.h"
#include "engine/core/stored_settings.h"

namespace tagalong_app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTidyUsage =
    "usage: tagalong --tidy-scenes [--check] [--content DIR] [FILE.json ...]\n"
    "  rewrites scene and template files (default: all of the content's scenes/ and\n"
    "  templates/) in the writer's form; --check lists those not in it and changes nothing\n";
constexpr const char* kDescribeUsage =
    "usage: tagalong --describe-scene [--content DIR] NAME\n"
    "  prints every object and field that the scene or template NAME (templates/screens/Lobby) makes\n";

// What both tools accept; `rest` holds file paths for the tidy tool and the one name for the
// describe tool.
struct SceneArgs {
    bool check = false;
    bool help = false;
    std::string content;
    std::vector<std::string> rest;
};

struct BadSceneArgs {
    std::string what;
};

SceneArgs ParseSceneArgs(const std::vector<std::string>& args, const std::string& contentDir, bool takesCheck) {
    SceneArgs a;
    a.content = contentDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        // Help does not stop the parse, so a bad option after it still throws and gives status 2.
        if (s == "--help" || s == "-h") {
            a.help = true;
        } else if (s == "--check" && takesCheck) {
            a.check = true;
        } else if (s == "--content") {
            if (i + 1 >= args.size()) throw BadSceneArgs{"--content needs a folder"};
            // Steps over the folder as well, so the loop does not take it for a file or name.
            a.content = args[++i];
            std::error_code ec;
            // The error_code overload reports a missing path as no directory instead of throwing a
            // filesystem exception, which the callers do not catch.
            if (!fs::is_directory(a.content, ec)) throw BadSceneArgs{"--content: " + a.content + " is no folder"};
        } else if (s.rfind("--", 0) == 0) {
            // This also refuses --check when takesCheck is false, as the describe tool asks.
            throw BadSceneArgs{"unknown option " + s};
        } else {
            a.rest.push_back(s);
        }
    }
    return a;
}

// An engine that knows every component type of the game and reads `content`.
void Prepare(engine::Engine& engine, const std::string& content, std::ostream& err) {
    engine.resources.SetRoot(content);
    // The sink keeps a reference to `err`, so the stream has to outlive the engine.
    engine.console.SetSink(
        [&err](const engine::ConsoleEntry& e) { err << engine::Console::Name(e.type) << ": " << e.text << "\n"; });
    RegisterAllComponents(engine);
}

std::vector<std::string> AllSceneFiles(const std::string& content) {
    std::vector<std::string> out;
    for (const char* folder : {"scenes", "templates"}) {
        std::error_code ec;
        // A folder that cannot be opened sets `ec` and adds no files; an error while stepping ends
        // that folder's walk and keeps what was found.
        for (auto it = fs::recursive_directory_iterator(fs::path(content) / folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path().string());
    }
    // Directory order is unspecified, so sorting keeps the order of work and messages the same
    // from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> ReadSceneText(const std::string& path) {
    // Binary mode keeps line endings as they are, since the caller compares this text byte for
    // byte with the writer's form.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The writer's form of one file, once it loads; throws ContentError.
std::string WritersForm(engine::Engine& engine, const std::string& path, const std::string& text) {
    const engine::Json doc = engine::ParseContentJson(text, path);
    // The callback does nothing because the call is made for its loading alone: a document that
    // fails to load throws here, before a form exists that could be written over the file.
    engine::InspectObjects(engine, engine::DocumentObjects(doc, path), path,
                           [](const std::vector<engine::SceneObject*>&) {});
    return engine::FormatSceneFile(engine::CanonicalFile(engine, doc, path));
}

}  // namespace

int RunTidyScenes(const std::vector<std::string>& args, const std::string& contentDir, std::ostream& out,
                  std::ostream& err) {
    SceneArgs a;
    try {
        a = ParseSceneArgs(args, contentDir, true);
    } catch (const BadSceneArgs& e) {
        err << "tagalong --tidy-scenes: " << e.what << "\n" << kTidyUsage;
        return 2;
    }
    if (a.help) {
        out << kTidyUsage;
        return 0;
    }
    engine::Engine engine;
    Prepare(engine, a.content, err);
    // Paths given by hand are opened as they stand, relative to the working folder and not to
    // --content.
    const std::vector<std::string> files = a.rest.empty() ? AllSceneFiles(a.content) : a.rest;
    // One failure sets the status for good but does not stop the loop: if the second of three
    // files does not load, the third is still handled and the result is 1.
    int status = 0;
    for (const std::string& path : files) {
        const auto text = ReadSceneText(path);
        if (!text) {
            err << path << ": cannot be read\n";
            status = 1;
            continue;
        }
        std::string form;
        try {
            form = WritersForm(engine, path, *text);
        } catch (const engine::ContentError& e) {
            err << "error: " << e.what() << "\n";
            status = 1;
            continue;
        }
        // A file already in form is neither written nor mentioned.
        if (form == *text) continue;
        if (a.check) {
            out << path << ": not in the writer's form\n";
            status = 1;
            continue;
        }
        engine::StorageFault fault;
        if (!engine::AtomicWriteFile(path, form, fault)) {
            err << path << ": " << fault.what << "\n";
            status = 1;
            continue;
        }
        out << path << ": rewritten, " << text->size() << " to " << form.size() << " bytes\n";
    }
    return status;
}

int RunDescribeScene(const std::vector<std::string>& args, const std::string& contentDir, std::ostream& out,
                     std::ostream& err) {
    SceneArgs a;
    try {
        a = ParseSceneArgs(args, contentDir, false);
        // Help needs no name, so it is exempt from the count; throwing inside the try shares the
        // usage message and status 2.
        if (!a.help && a.rest.size() != 1) throw BadSceneArgs{"expected one scene or template name"};
    } catch (const BadSceneArgs& e) {
        err << "tagalong --describe-scene: " << e.what << "\n" << kDescribeUsage;
        return 2;
    }
    if (a.help) {
        out << kDescribeUsage;
        return 0;
    }
    engine::Engine engine;
    Prepare(engine, a.content, err);
    try {
        // The text is complete before it reaches `out`, so a ContentError leaves no partial JSON
        // there.
        out << engine::DescribeFile(engine, a.rest[0]).dump(1) << "\n";
    } catch (const engine::ContentError& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tagalong_app
