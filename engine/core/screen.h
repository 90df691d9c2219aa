#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Console;

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
};

struct ResolutionRequest {
    int width = 0, height = 0;
    bool fullScreen = false;
    int refreshRate = 0;
};

// What the host tells the game about its display.
struct Screen {
    int width = 720, height = 1280;  // pixels
    float dpi = 320.0f;
    ScreenRect safeArea{0, 0, 720, 1280};
    int currentRefreshRate = 60;  // Hz; hosts report 60 when the platform says 0
    int vSyncCount = 0;
    std::vector<ResolutionRequest> resolutionRequests;  // what the game asked for

    void SetResolution(int w, int h, bool fullScreen, int refreshRate) {
        resolutionRequests.push_back({w, h, fullScreen, refreshRate});
    }
};

// The application's name and its hooks into the platform.
class Application {
public:
    std::string productName = "Tagalong";
    // A folder of the player's own, where files made for them go (a level to pass on);
    // empty when the host has none.
    std::string playerFolder;

    // Opens http and https addresses only; anything else is refused with an error line.
    bool OpenURL(const std::string& url);
    // Asks the platform for a one-shot vibration, unless the player has switched vibration off.
    void Vibrate(int milliseconds);

    bool vibrationEnabled = true;
    // Passes on a link to this game with `fragment` after its '#', the host's own way:
    // the web page puts it in its address and copies it, the headless runner prints it.
    // What the player is told of it ("link copied"), or none when the host has no way.
    std::optional<std::string> ShareLink(const std::string& fragment);

    std::function<void(const std::string&)> openUrlHook;
    std::function<void(int)> vibrateHook;
    std::function<std::string(const std::string&)> shareLinkHook;
    std::vector<std::string> openedUrls;  // every address handed to the platform
    std::vector<int> vibrations;          // every vibration handed to the platform, in milliseconds

    Console* console = nullptr;
};

bool IsWebAddress(const std::string& url);

}  // namespace engine
