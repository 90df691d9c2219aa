/*
 * Passes the game's requests to open addresses, vibrate and make share links on to the host
 * through optional hooks. Addresses are checked first, and accepted ones are recorded, as
 * vibrations are, even when no hook is set.
 */
#include "engine/core/screen.h"

#include <algorithm>
#include <cctype>

#include "engine/core/console.h"

namespace engine {

bool IsWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    size_t host = url.find("://") + 3;
    if (host >= url.size()) return false;
    // control characters could smuggle a second command or header into the opener
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        if (console) console->Error("OpenURL refused \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    openedUrls.push_back(url);
    if (openUrlHook) openUrlHook(url);
    return true;
}

void Application::Vibrate(int milliseconds) {
    vibrations.push_back(milliseconds);
    if (vibrateHook) vibrateHook(milliseconds);
}

std::optional<std::string> Application::ShareLink(const std::string& fragment) {
    if (!shareLinkHook) return std::nullopt;
    return shareLinkHook(fragment);
}

}  // namespace engine
