#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Tagalong {
struct GeneratedLevel;  // game/level/level_generator.h
}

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

// `tagalong --generate SEED [--recipe NAME] [--json]`: the level SEED makes of the content's
// recipe NAME (content/recipes/NAME.json, "medium" unless told), printed as a level file, or
// with --json as one line of GeneratedJson. Returns 1 when the seed makes no level, 2 for a
// bad command line or recipe, else 0.
int RunGenerate(const std::vector<std::string>& args, const std::string& contentDir, std::ostream& out,
                std::ostream& err);
std::string GenerateHelp();

// What a seed made of a recipe, as one line of JSON, the same on every build: {"seed": SEED,
// "recipe": NAME, "boards": …, "figures": {…}, "level": {…}}; the level null when none was
// made (`made` null).
std::string GeneratedJson(std::uint64_t seed, const std::string& recipe, const Tagalong::GeneratedLevel* made);

}  // namespace tagalong_app
