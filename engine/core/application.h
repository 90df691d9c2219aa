#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/civil_date.h"

namespace engine {

class Console;

// The application's name and its hooks into the platform.
class Application {
public:
    Application() { vibrations.reserve(kKeptVibrations); }
    std::string productName = "Tagalong";
    // A folder of the player's own, where files made for them go (a level to pass on);
    // empty when the host has none.
    std::string playerFolder;

    // Opens http and https addresses only; anything else is refused with an error line.
    bool OpenURL(const std::string& url);
    // Asks the platform for a one-shot vibration, unless the player has switched vibration off.
    void Vibrate(int milliseconds);

    bool vibrationEnabled = true;
    // The player's local date now, or the one the run was given (a test's, a screenshot's).
    CivilDate Today() const { return fixedToday ? *fixedToday : LocalToday(); }
    std::optional<CivilDate> fixedToday;
    // The system's languages, most preferred first ("de-DE", "en"), as the host finds them;
    // none headless, so that a run reads the same everywhere.
    std::vector<std::string> preferredLanguages;
    // The system asks for less motion on screen (a browser's prefers-reduced-motion).
    bool prefersReducedMotion = false;
    // Passes on a link to this game with `fragment` after its '#', the host's own way:
    // the web page puts it in its address and copies it, the headless runner prints it.
    // What the player is told of it ("link copied"), or none when the host has no way.
    std::optional<std::string> ShareLink(const std::string& fragment);
    // Passes on `text` (a result, a line or two) with a link to this game with `fragment`
    // after its '#', leaving the page's address as it is: the web page through the system's
    // share sheet, else the clipboard; the desktop copies both, the headless runner prints
    // them. What the player is told of it, or none when the host has no way.
    std::optional<std::string> ShareText(const std::string& text, const std::string& fragment);
    // The stored settings now hold something the player would miss: asks the platform to
    // keep them when it runs short of room (a browser may clear a site's storage).
    void KeepSaves();

    std::function<void(const std::string&)> openUrlHook;
    std::function<void(int)> vibrateHook;
    std::function<std::string(const std::string&)> shareLinkHook;
    std::function<std::string(const std::string& text, const std::string& fragment)> shareTextHook;
    std::function<void()> keepSavesHook;
    std::vector<std::string> openedUrls;  // every address handed to the platform
    // the vibrations handed to the platform, in milliseconds: the last kKeptVibrations at least
    // (the older half is let go when full, so a long session neither grows it nor allocates)
    static constexpr std::size_t kKeptVibrations = 256;
    std::vector<int> vibrations;
    int keepSavesAsked = 0;  // how often the platform was asked to keep the saves

    Console* console = nullptr;
};

bool IsWebAddress(const std::string& url);

}  // namespace engine
