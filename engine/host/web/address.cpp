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

// A copy needs a recent touch or the clipboard's permission. The page's own copy command
// says at once whether it worked; when it did not, the clipboard's promise may still, and
// the console says how it went. The address bar holds the link either way.
// clang-format off
EM_JS(int, tagalong_address_share, (const char* fragment), {
    history.replaceState(history.state, "", "#" + UTF8ToString(fragment));
    var link = window.location.href;
    var area = document.createElement("textarea");
    area.value = link;
    area.setAttribute("readonly", "");
    area.style.cssText = "position:fixed;top:0;left:0;opacity:0;pointer-events:none";
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try { copied = document.execCommand("copy"); } catch (e) {}
    document.body.removeChild(area);
    if (copied) return 1;
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(link).then(
            function() { console.log("log: link copied"); },
            function(e) { console.warn("warning: the link was not copied (" + e + "); it is in the address bar"); });
    return 0;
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
