#pragma once
// What the host asks of the page around the canvas (web/index.html).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/civil_date.h"
#include "engine/core/console.h"

namespace engine::page {

// Console lines reach the browser's console as "log: TEXT", "warning: TEXT",
// "error: TEXT", as the headless runner prints them.
void WriteConsole(LogType type, const std::string& text);
// A line as it is, for verbs that print.
void WriteConsoleRaw(const std::string& text);
// False when the browser has no vibration.
bool Vibrate(int milliseconds);
// A new tab, with no way back to this page.
void OpenInNewTab(const std::string& url);

struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;  // CSS pixels
};
// The page's env(safe-area-inset-*) values.
Insets SafeAreaInsets();

// Where the canvas sits on the page (the page may hold it in a portrait column) and the
// page's own size, in CSS pixels.
struct Placement {
    float left = 0, top = 0, width = 0, height = 0;
    float pageWidth = 0, pageHeight = 0;
};
Placement CanvasPlacement(const char* canvas);

// The page's `seed` query parameter, when it holds a whole number.
std::optional<unsigned long long> SeedParameter();
// The page's `date` query parameter (YYYY-MM-DD), when it holds a date: today's, for tests.
std::optional<CivilDate> DateParameter();

// The first frame is drawn: the loading screen goes, and the moment is marked
// for measurements as "tagalong-first-frame".
void FirstFrameDrawn();
// The game cannot run here: the page says why instead of the canvas.
void Fail(const std::string& message);
// A short word over the canvas while the game waits for something; empty takes it away.
void ShowNotice(const std::string& text);
// Asks the browser, once a page, to keep the site's storage when it runs short of room.
void KeepSaves();
// The browser's languages, most preferred first (navigator.languages: "de-DE", "en").
std::vector<std::string> Languages();
// The page's prefers-reduced-motion.
bool PrefersReducedMotion();
// The game's language ("de"): the page's lang and its own words follow it.
void UseLanguage(const std::string& language);

}  // namespace engine::page
