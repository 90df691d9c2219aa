/*
 * Turns the words of the command line into a RunOptions and builds the option help from the same
 * table. ParseRunOptions walks the arguments left to right, looks each one up in kOptions and
 * hands its value to that row's apply function, which converts the text and stores it. Bad input
 * throws UsageError from wherever it is noticed, so the caller gets a complete result or none. An
 * option given twice keeps the later value. The one check that needs two options waits until the
 * walk is over.
 */
#include "engine/host/common/options.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Three kinds of bad text need three tests: "12x" leaves end short of the terminator, a number too
// large for long sets ERANGE, and an empty string would otherwise pass as 0. Leading spaces and a
// plus sign are accepted.
long ToLong(const std::string& opt, const std::string& v, long min) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    long x = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno == ERANGE || x < min)
        throw UsageError(opt + ": expected a whole number of at least " + std::to_string(min) + ", got \"" + v + "\"");
    return x;
}

int ToSide(const std::string& v, const char* side) {
    long x = ToLong("--screen", v, 1);
    // Compared while still a long, so the cast below only sees 1 to 16384.
    if (x > kMaxScreenSide)
        throw UsageError(std::string("--screen: the ") + side + " is at most " + std::to_string(kMaxScreenSide) +
                         " pixels, got " + v);
    return static_cast<int>(x);
}

float ToFloat(const std::string& opt, const std::string& v) {
    char* end = nullptr;
    errno = 0;
    float x = std::strtof(v.c_str(), &end);
    // strtof reads "inf" and "nan" as numbers without an error, so isfinite has to turn them away
    // before they reach any size or density.
    if (v.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(x))
        throw UsageError(opt + ": expected a number, got \"" + v + "\"");
    return x;
}

// Keeps empty parts, so a caller's count covers every separator: "1,,3" gives three parts with an
// empty middle one, and an empty string gives one empty part. ToLong and ToFloat then refuse the
// empty part.
std::vector<std::string> Split(const std::string& v, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = v.find(sep, start);
        out.push_back(v.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// One line a run option, in the order the help lists them; the parser reads this table,
// so an option cannot be taken without being described.
struct OptionSpec {
    const char* name;
    const char* value;  // null for a switch
    const char* help;
    // A plain function pointer, so the rows' lambdas cannot capture; opt brings them the option's
    // name for their error messages.
    void (*apply)(RunOptions& o, const std::string& opt, const std::string& value);
};

const OptionSpec kOptions[] = {
    {"--headless", nullptr, "runs without a window, on a manual clock (for tests, tools and CI)",
     [](RunOptions& o, const std::string&, const std::string&) { o.headless = true; }},
    {"--fps", "N", "frames a second of the manual clock: each frame advances 1/N s (60)",
     [](RunOptions& o, const std::string& a, const std::string& v) {
         o.fps = static_cast<int>(ToLong(a, v, 1));
         if (o.fps > 1000) throw UsageError("--fps: at most 1000");
     }},
    {"--seed", "N", "seed of the random generator (1)",
     [](RunOptions& o, const std::string& a, const std::string& v) {
         o.seed = static_cast<unsigned long long>(ToLong(a, v, 0));
     }},
    {"--frames", "N", "frames to run (headless 600; the window runs until it is closed)",
     [](RunOptions& o, const std::string& a, const std::string& v) {
         o.frames = ToLong(a, v, 0);
         // Records that a count was typed, since 600 given and 600 by default look the same in
         // frames.
         o.framesGiven = true;
     }},
    {"--screen", "WxH", "screen size in pixels, 1 to 16384 a side (headless 720x1280, the window 450x800)",
     [](RunOptions& o, const std::string&, const std::string& v) {
         auto parts = Split(v, 'x');
         if (parts.size() != 2) throw UsageError("--screen: expected WxH, got \"" + v + "\"");
         o.width = ToSide(parts[0], "width");
         o.height = ToSide(parts[1], "height");
         o.screenGiven = true;
     }},
    {"--dpi", "D", "screen density (headless 320; the window asks the display)",
     [](RunOptions& o, const std::string& a, const std::string& v) {
         o.dpi = ToFloat(a, v);
         if (!(o.dpi > 0)) throw UsageError("--dpi: must be above 0");
     }},
    {"--safe-area", "X,Y,W,H", "the safe area in pixels, origin bottom-left (the whole screen)",
     [](RunOptions& o, const std::string& a, const std::string& v) {
         auto parts = Split(v, ',');
         if (parts.size() != 4) throw UsageError("--safe-area: expected X,Y,W,H, got \"" + v + "\"");
         ScreenRect r{ToFloat(a, parts[0]), ToFloat(a, parts[1]), ToFloat(a, parts[2]), ToFloat(a, parts[3])};
         // x and y may be negative here; whether the area meets the screen is checked after the
         // last option is read.
         if (!(r.width > 0 && r.height > 0)) throw UsageError("--safe-area: width and height must be above 0");
         o.safeArea = r;
     }},
    {"--content", "DIR", "the game's resources (the content installed beside the program)",
     [](RunOptions& o, const std::string&, const std::string& v) { o.content = v; }},
    {"--save", "FILE", "the stored-settings file (the window: the player's own; headless: a temporary one)",
     [](RunOptions& o, const std::string&, const std::string& v) { o.save = v; }},
    {"--scene", "NAME", "the scene to start in, a file of the content's scenes/ (the game's first)",
     [](RunOptions& o, const std::string&, const std::string& v) { o.scene = v; }},
    {"--script", "FILE", "an input script, \"FRAME VERB ARGS\" a line, played first (the window: with --screenshot)",
     [](RunOptions& o, const std::string&, const std::string& v) { o.script = v; }},
    {"--screenshot", "FILE", "the window: runs --frames frames and writes the last one as a PNG",
     [](RunOptions& o, const std::string&, const std::string& v) { o.screenshot = v; }},
    {"--record", "FILE", "the window: writes the session's input as a script that replays it",
     [](RunOptions& o, const std::string&, const std::string& v) { o.record = v; }},
    {"--date", "YYYY-MM-DD", "today's date for the run: the daily board and its streak (the clock's)",
     [](RunOptions& o, const std::string&, const std::string& v) {
         o.date = ParseDate(v);
         if (!o.date) throw UsageError("--date: expected a date as YYYY-MM-DD, got \"" + v + "\"");
     }},
    {"--edit", "LEVEL.json", "opens a level file in the level editor and saves back to it",
     [](RunOptions& o, const std::string&, const std::string& v) { o.edit = v; }},
};

}  // namespace

const char* RunUsage() {
    return "usage: tagalong [--headless] [--fps N] [--seed N] [--frames N] [--screen WxH] [--dpi D]\n"
           "                [--safe-area X,Y,W,H] [--content DIR] [--save FILE] [--scene NAME]\n"
           "                [--script FILE] [--screenshot FILE] [--record FILE] [--date YYYY-MM-DD]\n"
           "                [--edit LEVEL.json]\n"
           "       tagalong --check-levels [--seeds N] [--json] [--settings FILE] [FILE.json|DIR ...]\n"
           "       tagalong --generate SEED [--recipe NAME] [--json]\n"
           "       tagalong --generate-levels RECIPE.json [--seed N] [--count K] [--out DIR]\n"
           "       tagalong --tidy-scenes [--check] [--content DIR] [FILE.json ...]\n"
           "       tagalong --describe-scene [--content DIR] NAME\n"
           "       tagalong --version\n"
           "       tagalong --help\n";
}

std::string RunOptionsHelp() {
    std::string text;
    for (const OptionSpec& spec : kOptions) {
        std::string head = std::string("  ") + spec.name + (spec.value ? std::string(" ") + spec.value : "");
        // Pads the head to 24 characters, or to two spaces past its end if that is longer: "
        // --fps N" has 9 and grows to 24, while a head of 23 would grow to 25.
        head.resize(std::max<size_t>(head.size() + 2, kHelpColumn), ' ');
        text += head + spec.help + "\n";
    }
    return text;
}

RunOptions ParseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The whole word must match a name, so "--fps=30" is unknown.
        const auto spec =
            std::find_if(std::begin(kOptions), std::end(kOptions), [&a](const OptionSpec& s) { return a == s.name; });
        if (spec == std::end(kOptions)) throw UsageError("unknown argument \"" + a + "\"");
        std::string value;
        if (spec->value) {
            if (i + 1 >= args.size()) throw UsageError(a + ": missing value");
            // Advancing i here keeps the loop from looking the value up as an option. The word is
            // taken whatever it looks like, even when it begins with a dash.
            value = args[++i];
        }
        spec->apply(o, a, value);
    }
    // checked once the screen is known, whichever of the two came first
    if (const auto& r = o.safeArea) {
        const float w = static_cast<float>(o.width), h = static_cast<float>(o.height);
        // The area has to overlap the screen, not fit inside it. On 720x1280, -10,0,20,50 passes
        // because its right edge, 10, is above 0; 720,0,10,10 fails because its x is not below
        // 720.
        if (!(r->x < w && r->y < h && r->x + r->width > 0 && r->y + r->height > 0))
            throw UsageError("--safe-area: the area lies outside the " + std::to_string(o.width) + "x" +
                             std::to_string(o.height) + " screen");
    }
    return o;
}

}  // namespace engine
