/*
 * Passes the game's requests to the platform through hooks that a host may leave unset. OpenURL
 * hands on an address only after IsWebAddress has accepted its scheme, its characters and its
 * host. Addresses, vibrations and requests to keep saves are recorded even without a hook, while
 * the share calls then return none.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/console.h"

namespace engine {

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A host name or address, and an optional port: "example.org", "[::1]:8080". Bytes
// above ASCII are let through for international names.
bool IsHostAndPort(std::string_view authority) {
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        // A closing bracket at position 1 means "[]", an empty address.
        if (close == std::string_view::npos || close == 1) return false;
        host = authority.substr(1, close - 1);
        port = authority.substr(close + 1);
        if (!std::all_of(host.begin(), host.end(),
                         [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
            return false;
    } else {
        auto colon = authority.find(':');
        host = authority.substr(0, colon);
        // The port keeps its colon, so the check at the end can tell no port at all from a bare
        // ":", which is refused. After a bracket it also refuses "[::1]8080".
        port = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
        if (host.empty()) return false;
        if (!std::all_of(host.begin(), host.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' || c >= 0x80;
            }))
            return false;
    }
    if (port.empty()) return true;
    return port.front() == ':' && port.size() > 1 &&
        std::all_of(port.begin() + 1, port.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The address as a console line may show it: control characters as escapes, so a
// newline in an address cannot forge a second line.
std::string Printable(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Doubled, so a backslash in the address cannot be mistaken for the start of an escape
        // written below.
        if (c == '\\') {
            out += "\\\\";
        } else if (IsControl(c)) {
            out += "\\x";
            // High half of the byte, then the low one: a newline comes out as \x0a.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    // control characters could smuggle a second command or header into the opener
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return IsControl(c) || c == ' '; })) return false;
    const size_t start = url.find("://") + 3;
    const size_t end = url.find_first_of("/?#\\", start);
    return IsHostAndPort(
        std::string_view(url).substr(start, end == std::string::npos ? std::string::npos : end - start));
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        if (console)
            console->Error("OpenURL refused \"" + Printable(url) +
                           "\": only http and https addresses that name a host are opened");
        return false;
    }
    openedUrls.push_back(url);
    if (openUrlHook) openUrlHook(url);
    return true;
}

void Application::Vibrate(int milliseconds) {
    if (!vibrationEnabled) return;
    // Letting 128 go at once means the rest are shifted once in 128 calls, not on each one. With
    // vibration off, nothing is recorded.
    if (vibrations.size() == kKeptVibrations)
        vibrations.erase(vibrations.begin(), vibrations.begin() + kKeptVibrations / 2);
    vibrations.push_back(milliseconds);
    if (vibrateHook) vibrateHook(milliseconds);
}

std::optional<std::string> Application::ShareLink(const std::string& fragment) {
    // Calling an empty std::function would throw.
    if (!shareLinkHook) return std::nullopt;
    return shareLinkHook(fragment);
}

std::optional<std::string> Application::ShareText(const std::string& text, const std::string& fragment) {
    if (!shareTextHook) return std::nullopt;
    return shareTextHook(text, fragment);
}

void Application::KeepSaves() {
    ++keepSavesAsked;
    if (keepSavesHook) keepSavesHook();
}

}  // namespace engine
