/*
 * Builds the path from environment variables alone, without creating the folder or checking that
 * it exists.
 */
#include "engine/host/sdl/cache_folder.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
namespace fs = std::filesystem;

// An environment variable that names an absolute folder, or empty.
fs::path Folder(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}
}  // namespace

std::string CacheFolder(const std::string& what) {
    fs::path base;
#if defined(_WIN32)
    base = Folder("LOCALAPPDATA");
#elif defined(__APPLE__)
    if (const fs::path home = Folder("HOME"); !home.empty()) base = home / "Library" / "Caches";
#else
    base = Folder("XDG_CACHE_HOME");
    // A relative value, say XDG_CACHE_HOME=cache, comes back empty too, so HOME decides.
    if (base.empty())
        if (const fs::path home = Folder("HOME"); !home.empty()) base = home / ".cache";
#endif
    // Joined onto an empty base, the result would be tagalong/WHAT, relative to wherever the
    // program was started.
    return base.empty() ? std::string() : (base / "tagalong" / what).string();
}

}  // namespace engine
