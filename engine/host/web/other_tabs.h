#pragma once
// The page's word with other tabs of the game in the same browser: what they store
// arrives as the page's storage event, on which the settings are read again; a tab that
// opens while another is open hears so on a BroadcastChannel, and its settings tell the game.
#include <string>

namespace engine {

class StoredSettings;

// `settings` lives as long as the page; `key` is the storage key they are kept under.
void WatchOtherTabs(StoredSettings& settings, const std::string& key);

}  // namespace engine
