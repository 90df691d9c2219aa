#pragma once
// Runs the built game binary and captures what it writes.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests/support/paths.h"
#include "tests/support/quoted.h"

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string out;  // standard output; standard error is folded in when asked
};

// The window on SDL's offscreen driver and Mesa's software rasteriser, no display needed.
// Mesa's drivers are unloaded by exit, so what they keep shows up under the leak checker
// as leaks from unknown modules that no suppression can name.
constexpr const char* kOffscreenWindow =
    "SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0";

// Runs `program` (a shell word, quoted) with `args`, also a shell's words: paths in them
// go through Quoted.
inline RunResult RunProgram(const std::string& program, const std::string& args, bool withStderr = false,
                            const std::string& env = "") {
    std::string cmd = env + (env.empty() ? "" : " ") + program + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The game built beside the tests.
inline RunResult RunTagalong(const std::string& args, bool withStderr = false, const std::string& env = "") {
    return RunProgram(Quoted(GameBinary()), args, withStderr, env);
}

}  // namespace testing_support
