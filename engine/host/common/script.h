#pragma once
// Input scripts for the headless runner: one command a line, "FRAME VERB ARGS…",
// frames ascending; blank lines and '#' comments are ignored.
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Engine;

// What a script command may touch when it runs.
struct ScriptHost {
    Engine& engine;
    std::ostream& out;  // standard output, for verbs that print
    bool quit = false;
};

using ScriptAction = std::function<void(ScriptHost&)>;

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// The verbs a script may use. A verb checks its arguments when the script is
// read (throwing std::invalid_argument with the reason) and returns what it does.
class ScriptVerbs {
public:
    using Parser = std::function<ScriptAction(const std::vector<std::string>& args)>;
    // The built-in input verbs: press, move, release, key-down, key-up, axis, quit.
    ScriptVerbs();
    void Register(const std::string& verb, Parser parser) { verbs_[verb] = std::move(parser); }
    const Parser* Find(const std::string& verb) const;

private:
    std::map<std::string, Parser> verbs_;
};

struct ScriptCommand {
    int line;
    long frame;
    ScriptAction action;
};

// Reads a whole script; the first bad line throws ScriptError.
std::vector<ScriptCommand> ParseScript(const std::string& text, const ScriptVerbs& verbs);

// Reads the script file at `path`; false, with the reason on `err`, when it
// cannot be read or has a bad line.
bool LoadScriptFile(const std::string& path, const ScriptVerbs& verbs, std::vector<ScriptCommand>& script,
                    std::ostream& err);

// Plays a script frame by frame: the commands of each frame in order.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    // Runs the commands of `frame`; false when one of them asked to quit.
    bool RunFrame(long frame, ScriptHost& host) {
        while (next_ < commands_.size() && commands_[next_].frame == frame) commands_[next_++].action(host);
        return !host.quit;
    }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
};

// Argument helpers for verb parsers; they throw std::invalid_argument.
float ParseFloatArg(const std::string& text, const char* what);
long ParseIntArg(const std::string& text, const char* what);
void ExpectArgs(const std::vector<std::string>& args, size_t min, size_t max);

}  // namespace engine
