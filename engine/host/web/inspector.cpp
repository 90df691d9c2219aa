/*
 * Lets JavaScript on the page run script verbs and find UI objects in the running game.
 * ExposeInspector allocates an Inspector and gives its address to two functions on Module, which
 * pass it back to the exported C functions with a text argument. Those leave their answer in the
 * shared `reply`, and the JavaScript side copies it into its own string before returning.
 */
#include "engine/host/web/inspector.h"

#include <memory>
#include <sstream>
#include <string>

#include <emscripten/emscripten.h>

#include "engine/core/engine.h"
#include "engine/host/common/ui_verbs.h"
#include "engine/host/web/page.h"

namespace engine {

namespace {

struct Inspector {
    Engine& engine;
    ScriptVerbs verbs;
    std::function<glm::vec2(glm::vec2)> toPage;
    // Owns the text whose pointer goes to JavaScript; a local string would be gone by then. The
    // next call overwrites it.
    std::string reply;
};
// `inspector` lives as long as the page; the page hands it back with every call.
// clang-format off
EM_JS(void, tagalong_inspector_expose, (void* inspector), {
    var call = function(fn, text) {
        var size = lengthBytesUTF8(text) + 1;
        // The argument is a heap copy that lasts for this call only; `finally` frees it even when
        // the call throws.
        var arg = _malloc(size);
        stringToUTF8(text, arg, size);
        try {
            return UTF8ToString(fn(inspector, arg));
        } finally {
            _free(arg);
        }
    };
    Module.tagalongCommand = function(line) {
        var reply = call(_tagalong_inspector_command, String(line));
        // Both outcomes carry a one-character mark, which is cut off here.
        if (reply[0] === "!") throw new Error(reply.slice(1));
        return reply.slice(1);
    };
    Module.tagalongLocate = function(name) { return JSON.parse(call(_tagalong_inspector_locate, String(name))); };
});
// clang-format on

}  // namespace

void ExposeInspector(Engine& engine, const std::function<void(ScriptVerbs&)>& addVerbs,
                     std::function<glm::vec2(glm::vec2)> toPage) {
    auto* inspector = new Inspector{engine, {}, std::move(toPage), {}};
    // Verbs must be in place before the page can send a command, since each line is parsed against
    // them.
    if (addVerbs) addVerbs(inspector->verbs);
    tagalong_inspector_expose(inspector);
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE const char* tagalong_inspector_command(void* inspector, const char* line) {
    using namespace engine;
    Inspector& in = *static_cast<Inspector*>(inspector);
    // the reply's first character tells a refusal ("!" and why) from what was printed
    std::ostringstream out;
    try {
        // "dump level_cur" is parsed as "0 dump level_cur", and each resulting action runs at once
        // in this loop. If one throws, the output gathered so far is dropped and only the reason
        // is returned.
        for (const ScriptCommand& c : ParseScript(std::string("0 ") + line, in.verbs)) {
            ScriptHost host{in.engine, out};
            c.action(host);
        }
    } catch (const std::exception& e) {
        in.reply = std::string("!") + e.what();
        return in.reply.c_str();
    }
    // The leading space keeps printed text that itself starts with "!" from being read as a
    // refusal.
    in.reply = " " + out.str();
    std::istringstream printed(out.str());
    for (std::string text; std::getline(printed, text);) page::WriteConsoleRaw(text);
    return in.reply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tagalong_inspector_locate(void* inspector, const char* name) {
    using namespace engine;
    Inspector& in = *static_cast<Inspector*>(inspector);
    std::string why;
    auto at = ShownUiCentre(in.engine, name, why);
    std::ostringstream json;
    if (at) {
        const glm::vec2 page = in.toPage(*at);
        json << "{\"x\":" << page.x << ",\"y\":" << page.y << "}";
    } else {
        std::string quoted;
        // Quotes and backslashes are escaped and control characters become spaces, so that
        // JSON.parse accepts the text. The unsigned cast keeps UTF-8 bytes above 0x7F, negative
        // where char is signed, from counting as control characters.
        for (char c : why) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        json << "{\"why\":\"" << quoted << "\"}";
    }
    in.reply = json.str();
    return in.reply.c_str();
}
