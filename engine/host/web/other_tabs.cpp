#include "engine/host/web/other_tabs.h"

#include <emscripten/emscripten.h>

#include "engine/core/stored_settings.h"

namespace {

// A new tab asks "open?" on the channel named after the key; every tab already open
// answers "open", and the asking tab is told once.
// clang-format off
EM_JS(void, tagalong_tabs_watch, (void* settings, const char* key), {
    var name = UTF8ToString(key);
    window.addEventListener("storage", function(e) {
        if (e.key === name || e.key === null) _tagalong_tabs_stored(settings);
    });
    if (typeof BroadcastChannel === "undefined") return;
    var channel = new BroadcastChannel(name);
    var told = false;
    channel.onmessage = function(e) {
        if (e.data === "open?") {
            channel.postMessage("open");
        } else if (e.data === "open" && !told) {
            told = true;
            _tagalong_tabs_another(settings);
        }
    };
    channel.postMessage("open?");
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tagalong_tabs_stored(void* settings) {
    static_cast<engine::StoredSettings*>(settings)->Refresh();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tagalong_tabs_another(void* settings) {
    static_cast<engine::StoredSettings*>(settings)->NoteAnotherWindow(true);
}

namespace engine {

void WatchOtherTabs(StoredSettings& settings, const std::string& key) { tagalong_tabs_watch(&settings, key.c_str()); }

}  // namespace engine
