#pragma once
// A level carried in a web address: the text after "#level=" is the level's record, in
// the level files' JSON, written in base64url. Whoever opens such an address is handed
// whatever someone put there, so a link is read whole and checked before anything of it
// is used: a text too long, not base64url, not a level record, or a level the checker
// finds an error in, is refused with the reason.
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/level_data.h"

namespace Tagalong {

// The prefix of a level in the address's fragment.
constexpr std::string_view kLevelLinkPrefix = "level=";
// Far above any level a phone shows (its record takes about 4 KiB as base64url at most).
constexpr size_t kMaxLevelLink = 16384;

// "level=…", the fragment of a link to `level`.
std::string LevelLinkFragment(const LevelData& level);
// The level a fragment's text after "level=" holds, named `name`; none, with the reason
// in `why`, when it must not be played.
std::optional<LevelData> LevelFromLink(std::string_view code, const std::string& name, float suicideChance,
                                       std::string& why);

std::string Base64UrlEncode(std::string_view bytes);
// None when `text` holds anything but the base64url alphabet, or a length no encoding has.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace Tagalong
