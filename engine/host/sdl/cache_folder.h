#pragma once
#include <string>

namespace engine {

// The player's own folder for what the game keeps only to start sooner (the linked GL
// programs), named `what` under the game's: $XDG_CACHE_HOME/tagalong/WHAT, else
// ~/.cache/tagalong/WHAT (~/Library/Caches on a Mac, %LOCALAPPDATA% on Windows). Empty
// when the system names none.
std::string CacheFolder(const std::string& what);

}  // namespace engine
