// A web address for the URL button: what opens is an http(s) address naming a host,
// and no refusal line carries a raw control character.
#include <algorithm>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/console.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Console console;
    std::string line;
    console.SetSink([&](const engine::ConsoleEntry& e) { line += e.text; });
    engine::Application app;
    app.console = &console;
    const std::string url = fuzz::Text(data, size);
    auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (app.OpenURL(url)) {
        std::string lower = url.substr(0, 8);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const size_t host = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
        if (host == 0 || host >= url.size() || std::string("/?#\\").find(url[host]) != std::string::npos) std::abort();
        if (std::any_of(url.begin(), url.end(), control)) std::abort();
    }
    if (std::any_of(line.begin(), line.end(), control)) std::abort();
    return 0;
}
