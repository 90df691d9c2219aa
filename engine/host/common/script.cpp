/*
 * Compiles an input script into a list of frame-stamped actions before any of them runs.
 * ParseScript splits each line into words, finds the verb's parser in ScriptVerbs and stores the
 * closure it returns; ScriptPlayer later calls those closures with a ScriptHost. Bad arguments
 * therefore surface at reading time: helpers throw std::invalid_argument, ParseScript adds the
 * line number and rethrows as ScriptError, and LoadScriptFile turns that into a message and false.
 */
#include "engine/host/common/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"

namespace engine {

// Throws std::invalid_argument because ParseScript catches that type around a verb's parser;
// `what` names the argument in the message.
float ParseFloatArg(const std::string& text, const char* what) {
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw std::invalid_argument(std::string("bad number for ") + what + ": \"" + text + "\"");
    return v;
}

long ParseIntArg(const std::string& text, const char* what) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw std::invalid_argument(std::string("bad whole number for ") + what + ": \"" + text + "\"");
    return v;
}

// Both bounds are inclusive. Equal bounds print one number, "expected 2 argument(s), got 1";
// otherwise the message gives a range such as "1 to 3".
void ExpectArgs(const std::vector<std::string>& args, size_t min, size_t max) {
    if (args.size() < min || args.size() > max) {
        std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
        throw std::invalid_argument("expected " + want + " argument(s), got " + std::to_string(args.size()));
    }
}

namespace {
// Works in two stages: the outer closure checks and converts the words while the script is read,
// the inner one queues the event when its frame comes. The inner closure holds copies, since
// `args` is gone by then.
ScriptVerbs::Parser PointerVerb(PointerPhase phase) {
    return [phase](const std::vector<std::string>& args) -> ScriptAction {
        ExpectArgs(args, 2, 2);
        glm::vec2 p{ParseFloatArg(args[0], "X"), ParseFloatArg(args[1], "Y")};
        return [phase, p](ScriptHost& h) { h.engine.input.QueuePointer({phase, p}); };
    };
}
// The key name is resolved at reading time, so a misspelt key stops the script from loading
// instead of failing midway through a run.
ScriptVerbs::Parser KeyVerb(bool down) {
    return [down](const std::vector<std::string>& args) -> ScriptAction {
        ExpectArgs(args, 1, 1);
        auto key = KeyFromName(args[0]);
        if (!key) throw std::invalid_argument("unknown key \"" + args[0] + "\"");
        KeyCode k = *key;
        return [down, k](ScriptHost& h) { h.engine.input.QueueKey(k, down); };
    };
}
}  // namespace

ScriptVerbs::ScriptVerbs() {
    Register("press", PointerVerb(PointerPhase::Press));
    Register("move", PointerVerb(PointerPhase::Move));
    Register("release", PointerVerb(PointerPhase::Release));
    Register("key-down", KeyVerb(true));
    Register("key-up", KeyVerb(false));
    Register("axis", [](const std::vector<std::string>& args) -> ScriptAction {
        ExpectArgs(args, 2, 2);
        const std::string& axis = args[0];
        float v = ParseFloatArg(args[1], "VALUE");
        return [axis, v](ScriptHost& h) { h.engine.input.SetAxisSource(axis, v); };
    });
    Register("wheel", [](const std::vector<std::string>& args) -> ScriptAction {
        ExpectArgs(args, 1, 1);
        float notches = ParseFloatArg(args[0], "NOTCHES");
        return [notches](ScriptHost& h) { h.engine.input.QueueWheel(notches); };
    });
    // Only raises a flag. ScriptPlayer::RunFrame still runs the remaining commands of the same
    // frame before it returns false.
    Register("quit", [](const std::vector<std::string>& args) -> ScriptAction {
        ExpectArgs(args, 0, 0);
        return [](ScriptHost& h) { h.quit = true; };
    });
}

// The pointer leads into the map and stays good while other verbs are registered, since std::map
// does not move its elements.
const ScriptVerbs::Parser* ScriptVerbs::Find(const std::string& verb) const {
    auto it = verbs_.find(verb);
    return it == verbs_.end() ? nullptr : &it->second;
}

std::vector<ScriptCommand> ParseScript(const std::string& text, const ScriptVerbs& verbs) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Starts below the lowest legal frame, so a first command at frame 0 passes the order test.
    long lastFrame = -1;
    while (std::getline(in, raw)) {
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A UTF-8 byte order mark would otherwise stick to the first word, making a frame number
        // unreadable or hiding a leading '#'.
        if (line == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        std::istringstream words(raw);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        // '#' starts a comment only as the line's first character after blanks. In "0 quit # done"
        // the words "#" and "done" become arguments, and quit refuses them with "expected 0
        // argument(s), got 2".
        if (parts.empty() || parts[0][0] == '#') continue;
        if (parts.size() < 2) throw ScriptError(line, "expected \"FRAME VERB ARGS…\"");
        long frame;
        try {
            frame = ParseIntArg(parts[0], "FRAME");
        } catch (const std::invalid_argument& e) {
            throw ScriptError(line, e.what());
        }
        if (frame < 0) throw ScriptError(line, "FRAME must be 0 or more");
        // Equal frames are allowed and keep their written order. A step back must be refused
        // because RunFrame only advances past a command whose frame equals the current one, so a
        // command whose frame had passed would hold up all those after it.
        if (frame < lastFrame)
            throw ScriptError(line,
                              "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame) +
                                  ": frames must be in ascending order");
        lastFrame = frame;
        const auto* parser = verbs.Find(parts[1]);
        if (!parser) throw ScriptError(line, "unknown verb \"" + parts[1] + "\"");
        std::vector<std::string> args(parts.begin() + 2, parts.end());
        try {
            out.push_back({line, frame, (*parser)(args)});
        } catch (const std::invalid_argument& e) {
            throw ScriptError(line, parts[1] + ": " + e.what());
        }
    }
    return out;
}

namespace fs = std::filesystem;

bool LoadScriptFile(const std::string& path, const ScriptVerbs& verbs, std::vector<ScriptCommand>& script,
                    std::ostream& err) {
    // a folder opens as a stream that reads as empty: a script that does nothing
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        err << "tagalong: --script: " << path << " is a folder, not a script\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "tagalong: cannot read the script " << path << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // `script` is assigned only once the whole text has parsed, so a bad line leaves the
        // caller's list as it was.
        script = ParseScript(text.str(), verbs);
    } catch (const ScriptError& e) {
        err << "tagalong: " << path << ": " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace engine
