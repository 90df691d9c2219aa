#pragma once
#include <vector>

namespace engine {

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

}  // namespace engine
