#pragma once
#include <string_view>

namespace Tagalong {

// The default text order for asset names: like a dictionary, not by code
// point — letters compare without case first (lower case first on a tie),
// punctuation before digits before letters. Digits compare as characters,
// so "Level10" comes before "Level2".
int CompareNames(std::string_view a, std::string_view b);

}  // namespace Tagalong
