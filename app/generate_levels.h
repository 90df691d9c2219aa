#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tagalong_app {

// `tagalong --generate-levels RECIPE.json [--seed N] [--count K] [--out DIR]`: makes K levels
// of the recipe (content/recipes/ holds the shipped ones), one from each seed N, N+1, …, each
// one the level checker accepts with no error or warning, its figures in the recipe's band
// and its budget and star marks the checker's; writes each to DIR (the working folder) as
// RECIPE-SEED.json in the shipped files' layout and prints a line of its figures on `out`.
// Returns 1 when a seed makes no level or a file cannot be written, 2 for a bad command
// line or recipe, else 0.
int RunGenerateLevels(const std::vector<std::string>& args, const std::string& contentDir, std::ostream& out,
                      std::ostream& err);

// What the mode does and one line an option, for `--help`.
std::string GenerateLevelsHelp();

}  // namespace tagalong_app
