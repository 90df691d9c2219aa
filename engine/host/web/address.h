#pragma once
// The page's address as the game reads and writes it: the part after its '#'.
#include <string>

namespace engine::page {

// The address's fragment without its '#' ("editor", "level=…"), or empty.
std::string AddressFragment();
// Puts `fragment` in the page's address, in place of the one there (no new history
// entry, no reload), and passes the whole address on: the system's share sheet where
// there is one, else the clipboard; the installed app, which has no address bar, also
// shows it. Returns what the player is told of it.
std::string ShareFragment(const std::string& fragment);
// Passes on `text` and the page's address with `fragment`, the same ways, leaving the
// address as it is; the installed app shows both. Returns what the player is told of it.
std::string ShareText(const std::string& text, const std::string& fragment);

}  // namespace engine::page
