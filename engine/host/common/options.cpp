#include "engine/host/common/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

long ToLong(const std::string& opt, const std::string& v, long min) {
    char* end = nullptr;
    errno = 0;
    long x = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno == ERANGE || x < min)
        throw UsageError(opt + ": expected a whole number of at least " + std::to_string(min) + ", got \"" + v + "\"");
    return x;
}

int ToSide(const std::string& v, const char* side) {
    long x = ToLong("--screen", v, 1);
    if (x > kMaxScreenSide)
        throw UsageError(std::string("--screen: the ") + side + " is at most " + std::to_string(kMaxScreenSide) +
                         " pixels, got " + v);
    return static_cast<int>(x);
}

float ToFloat(const std::string& opt, const std::string& v) {
    char* end = nullptr;
    errno = 0;
    float x = std::strtof(v.c_str(), &end);
    if (v.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(x))
        throw UsageError(opt + ": expected a number, got \"" + v + "\"");
    return x;
}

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

}  // namespace

const char* RunUsage() {
    return "usage: tagalong [--headless] [--fps N] [--seed N] [--frames N] [--screen WxH] [--dpi D]\n"
           "                [--safe-area X,Y,W,H] [--content DIR] [--save FILE] [--scene NAME]\n"
           "                [--script FILE] [--screenshot FILE] [--record FILE] [--edit LEVEL.json]\n"
           "       tagalong --check-levels [--seeds N] [--json] [--settings FILE] [FILE.json|DIR ...]\n"
           "       tagalong --tidy-scenes [--check] [--content DIR] [FILE.json ...]\n"
           "       tagalong --describe-scene [--content DIR] NAME\n"
           "       tagalong --help\n";
}

RunOptions ParseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError(a + ": missing value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fps") {
            o.fps = static_cast<int>(ToLong(a, value(), 1));
            if (o.fps > 1000) throw UsageError("--fps: at most 1000");
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned long long>(ToLong(a, value(), 0));
        } else if (a == "--frames") {
            o.frames = ToLong(a, value(), 0);
            o.framesGiven = true;
        } else if (a == "--screen") {
            std::string v = value();
            auto parts = Split(v, 'x');
            if (parts.size() != 2) throw UsageError("--screen: expected WxH, got \"" + v + "\"");
            o.width = ToSide(parts[0], "width");
            o.height = ToSide(parts[1], "height");
            o.screenGiven = true;
        } else if (a == "--dpi") {
            o.dpi = ToFloat(a, value());
            if (!(o.dpi > 0)) throw UsageError("--dpi: must be above 0");
        } else if (a == "--safe-area") {
            std::string v = value();
            auto parts = Split(v, ',');
            if (parts.size() != 4) throw UsageError("--safe-area: expected X,Y,W,H, got \"" + v + "\"");
            ScreenRect r{ToFloat(a, parts[0]), ToFloat(a, parts[1]), ToFloat(a, parts[2]), ToFloat(a, parts[3])};
            if (!(r.width > 0 && r.height > 0)) throw UsageError("--safe-area: width and height must be above 0");
            o.safeArea = r;
        } else if (a == "--content") {
            o.content = value();
        } else if (a == "--save") {
            o.save = value();
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--edit") {
            o.edit = value();
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--record") {
            o.record = value();
        } else {
            throw UsageError("unknown argument \"" + a + "\"");
        }
    }
    // checked once the screen is known, whichever of the two came first
    if (const auto& r = o.safeArea) {
        const float w = static_cast<float>(o.width), h = static_cast<float>(o.height);
        if (!(r->x < w && r->y < h && r->x + r->width > 0 && r->y + r->height > 0))
            throw UsageError("--safe-area: the area lies outside the " + std::to_string(o.width) + "x" +
                             std::to_string(o.height) + " screen");
    }
    return o;
}

}  // namespace engine
