#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tagalong_app {

// `tagalong --check-levels [--seeds N] [--json] [--settings FILE] [FILE|DIR…]`: checks level
// files through the game's own loader and rules, and prints a difficulty table (or JSON) on
// `out`, errors and warnings on `err`. Returns 1 when a level or the settings have an error,
// 2 for a bad command line, else 0. `args` follow "--check-levels"; `contentDir` is the
// shipped content (empty: none, so levels and --settings must be named).
int RunCheckLevels(const std::vector<std::string>& args, const std::string& contentDir, std::ostream& out,
                   std::ostream& err);

// What the mode does and one line an option, for `--help`.
std::string CheckLevelsHelp();

}  // namespace tagalong_app
