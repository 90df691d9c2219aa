/*
 * Carries calls between C++ and the page's JavaScript: the EM_JS bodies run in the browser, and
 * the functions of engine::page wrap them in C++ types. Measurements come back through float
 * arrays on the caller's stack, text as a malloc'd copy that the C++ side frees. No state is kept
 * on the C++ side. Calls to window.tagalongPage are skipped when the page has not defined that
 * object, so those requests then go no further.
 */
#include "engine/host/web/page.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, tagalong_page_console, (int type, const char* text), {
    var line = UTF8ToString(text);
    if (type === 2) console.error("error: " + line);
    else if (type === 1) console.warn("warning: " + line);
    else console.log("log: " + line);
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_page_console_raw, (const char* text), { console.log(UTF8ToString(text)); });
// clang-format on

// clang-format off
EM_JS(int, tagalong_page_vibrate, (int ms), {
    if (!navigator.vibrate) return 0;
    navigator.vibrate(ms);
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_page_open, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

// A hidden element padded by the insets turns env() into pixels.
// clang-format off
EM_JS(void, tagalong_page_insets, (float* out), {
    var probe = document.getElementById("tagalong-safe-area");
    if (!probe) {
        // Made on the first call and found by its id afterwards, so that repeated calls do not
        // pile up elements.
        probe = document.createElement("div");
        probe.id = "tagalong-safe-area";
        probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
            "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    HEAPF32[(out >> 2) + 0] = parseFloat(style.paddingTop) || 0;
    HEAPF32[(out >> 2) + 1] = parseFloat(style.paddingRight) || 0;
    HEAPF32[(out >> 2) + 2] = parseFloat(style.paddingBottom) || 0;
    HEAPF32[(out >> 2) + 3] = parseFloat(style.paddingLeft) || 0;
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_page_placement, (const char* canvas, float* out), {
    var box = document.querySelector(UTF8ToString(canvas)).getBoundingClientRect();
    var at = out >> 2;
    HEAPF32[at + 0] = box.left;
    HEAPF32[at + 1] = box.top;
    HEAPF32[at + 2] = box.width;
    HEAPF32[at + 3] = box.height;
    HEAPF32[at + 4] = document.documentElement.clientWidth;
    HEAPF32[at + 5] = document.documentElement.clientHeight;
});
// clang-format on

// clang-format off
EM_JS(char*, tagalong_page_parameter, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

std::optional<std::string> Parameter(const char* name) {
    // Null means the parameter is absent; a present but empty one, as in "?seed=", comes back as
    // an empty text. The copy is this function's to free, once it is in the string.
    char* raw = tagalong_page_parameter(name);
    if (!raw) return std::nullopt;
    std::string text(raw);
    std::free(raw);
    return text;
}

// clang-format off
EM_JS(void, tagalong_page_first_frame, (), {
    performance.mark("tagalong-first-frame");
    if (window.tagalongPage) window.tagalongPage.ready();
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_page_fail, (const char* message), {
    var text = UTF8ToString(message);
    console.error("error: " + text);
    if (window.tagalongPage) window.tagalongPage.fail(text);
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_page_notice, (const char* text), {
    if (window.tagalongPage) window.tagalongPage.notice(UTF8ToString(text));
});
// clang-format on

// clang-format off
EM_JS(char*, tagalong_page_languages, (), {
    var text = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]).join(",");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// clang-format off
EM_JS(int, tagalong_page_reduced_motion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_page_language, (const char* language), {
    if (window.tagalongPage) window.tagalongPage.language(UTF8ToString(language));
});
// clang-format on

// clang-format off
EM_JS(void, tagalong_page_keep_saves, (), {
    if (window.tagalongPage) window.tagalongPage.keepSaves();
});
// clang-format on

}  // namespace

namespace engine::page {

// The number of the type picks the prefix in the script: 2 is an error, 1 a warning, any other a
// plain log, so LogType's values must keep to that.
void WriteConsole(LogType type, const std::string& text) {
    tagalong_page_console(static_cast<int>(type), text.c_str());
}

void WriteConsoleRaw(const std::string& text) { tagalong_page_console_raw(text.c_str()); }

// True says that the browser has the call, not that the device shook: the script does not look at
// what navigator.vibrate returns.
bool Vibrate(int milliseconds) { return tagalong_page_vibrate(milliseconds) != 0; }

void OpenInNewTab(const std::string& url) { tagalong_page_open(url.c_str()); }

// The order top, right, bottom, left is shared by the script and the fields of Insets; change them
// together.
Insets SafeAreaInsets() {
    float v[4] = {0, 0, 0, 0};
    tagalong_page_insets(v);
    return {v[0], v[1], v[2], v[3]};
}

// The selector has to match an element, since the script measures the result at once. The six
// floats follow the order of Placement's fields.
Placement CanvasPlacement(const char* canvas) {
    float v[6] = {0, 0, 0, 0, 0, 0};
    tagalong_page_placement(canvas, v);
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::optional<unsigned long long> SeedParameter() {
    const std::optional<std::string> given = Parameter("seed");
    if (!given) return std::nullopt;
    const std::string& text = *given;
    unsigned long long seed = 0;
    // from_chars stops at the first character that is no digit, so the end is checked as well:
    // "42" gives 42, while "42x", "-1" and a number too large for the type give nothing.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return seed;
}

std::optional<CivilDate> DateParameter() {
    const std::optional<std::string> given = Parameter("date");
    return given ? ParseDate(*given) : std::nullopt;
}

void FirstFrameDrawn() { tagalong_page_first_frame(); }

void Fail(const std::string& message) { tagalong_page_fail(message.c_str()); }

void ShowNotice(const std::string& text) { tagalong_page_notice(text.c_str()); }

void KeepSaves() { tagalong_page_keep_saves(); }

std::vector<std::string> Languages() {
    char* raw = tagalong_page_languages();
    const std::string text(raw);
    std::free(raw);
    std::vector<std::string> languages;
    // For "de-DE,en" the first comma is at 5, giving "de-DE" and a new start of 6; no comma
    // follows, so min turns npos into the size, 8, giving "en", and start 9 ends the loop. Empty
    // parts are left out, so a browser that names no language gives an empty list.
    for (size_t start = 0; start < text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) languages.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return languages;
}

bool PrefersReducedMotion() { return tagalong_page_reduced_motion() != 0; }

void UseLanguage(const std::string& language) { tagalong_page_language(language.c_str()); }

}  // namespace engine::page
