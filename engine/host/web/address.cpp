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

// The address holds the link too, in the browser's bar; the page passes it on (web/page.js).
// clang-format off
EM_JS(char*, tagalong_address_share, (const char* fragment), {
    history.replaceState(history.state, "", "#" + UTF8ToString(fragment));
    var how = window.tagalongPage ? window.tagalongPage.share(window.location.href) : "none";
    var size = lengthBytesUTF8(how) + 1;
    var out = _malloc(size);
    stringToUTF8(how, out, size);
    return out;
});
// clang-format on

// The text with a link to this game's page as it was opened, whatever its address shows now.
// clang-format off
EM_JS(char*, tagalong_text_share, (const char* text, const char* fragment), {
    var link = window.location.origin + window.location.pathname + "#" + UTF8ToString(fragment);
    var how = window.tagalongPage ? window.tagalongPage.share(link, UTF8ToString(text)) : "none";
    var size = lengthBytesUTF8(how) + 1;
    var out = _malloc(size);
    stringToUTF8(how, out, size);
    return out;
});
// clang-format on

// What the player is told of the page's answer.
std::string ShareNote(const std::string& how) {
    const bool shown = how.size() > 6 && how.compare(how.size() - 6, 6, "+shown") == 0;
    const std::string way = shown ? how.substr(0, how.size() - 6) : how;
    if (way == "shared") return shown ? "sharing the link, also shown on screen" : "sharing the link";
    if (way == "copied") return shown ? "link copied, and shown on screen" : "link copied, and in the address bar";
    return shown ? "link shown on screen" : "link in the address bar";
}

std::string TextShareNote(const std::string& how) {
    if (how.rfind("shared", 0) == 0) return "sharing";
    if (how.rfind("copied", 0) == 0) return "copied";
    return how.size() > 6 && how.compare(how.size() - 6, 6, "+shown") == 0 ? "shown on screen" : "not copied";
}

}  // namespace

namespace engine::page {

std::string AddressFragment() {
    char* raw = tagalong_address_fragment();
    std::string text(raw);
    std::free(raw);
    return text;
}

std::string ShareFragment(const std::string& fragment) {
    char* raw = tagalong_address_share(fragment.c_str());
    const std::string how(raw);
    std::free(raw);
    return ShareNote(how);
}

std::string ShareText(const std::string& text, const std::string& fragment) {
    char* raw = tagalong_text_share(text.c_str(), fragment.c_str());
    const std::string how(raw);
    std::free(raw);
    return TextShareNote(how);
}

}  // namespace engine::page
