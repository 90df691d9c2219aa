#include "engine/host/web/address.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(char*, tagalong_address_fragment, (), {
    var text = window.location.hash.replace(/^#/, "");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// The copy needs the clipboard's permission or a recent touch; when it fails the address
// bar still holds the link, and the console says so.
// clang-format off
EM_JS(int, tagalong_address_share, (const char* fragment), {
    history.replaceState(history.state, "", "#" + UTF8ToString(fragment));
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(window.location.href).then(
        function() { console.log("log: link copied"); },
        function(e) { console.warn("warning: the link was not copied (" + e + "); it is in the address bar"); });
    return 1;
});
// clang-format on

}  // namespace

namespace engine::page {

std::string AddressFragment() {
    char* raw = tagalong_address_fragment();
    std::string text(raw);
    std::free(raw);
    return text;
}

std::string ShareFragment(const std::string& fragment) {
    return tagalong_address_share(fragment.c_str()) ? "link copied, and in the address bar" : "link in the address bar";
}

}  // namespace engine::page
