/*
 * Makes levels from a recipe and a seed, for two commands: one prints a single level for a recipe
 * of the content, the other writes a run of levels to a folder from a recipe file named by path.
 * Both read their arguments, recipe and settings inside one try block, so that whatever is wrong
 * with these ends the run with 2 before a level is made. After that a seed that gives no level is
 * a failure of its own and leads to exit code 1.
 */
#include "app/generate_levels.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/console.h"
#include "engine/core/json_record.h"
#include "engine/core/resources.h"
#include "engine/core/utf8_text.h"
#include "game/editor/level_file.h"
#include "game/flow/game_settings.h"
#include "game/level/level_generator.h"

namespace tagalong_app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGenerateUsage =
    "usage: tagalong --generate-levels RECIPE.json [--seed N] [--count K] [--out DIR]\n";

// Thrown for a bad command line and also by ReadRecord for a file that cannot be read or parsed,
// so both end in the same handler.
struct BadGenerateArgs {
    std::string what;
};

// An empty `recipe` means that none has been named yet, which is how ParseGenerate notices a
// second one.
struct GenerateArgs {
    std::string recipe;
    std::uint64_t seed = 1;
    int count = 1;
    std::string out = ".";
    bool help = false;
};

std::uint64_t WholeNumber(const std::string& option, const std::string& v, std::uint64_t most) {
    std::uint64_t n = 0;
    // Read as unsigned, so a minus sign is refused by from_chars itself and a number too large
    // shows in `ec`. "7x" stops at the x and fails the test on `end`. 0 parses well and is turned
    // away by n < 1.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc{} || end != v.data() + v.size() || n < 1 || n > most)
        throw BadGenerateArgs{option + ": expected a whole number from 1 to " + std::to_string(most) + ", got \"" + v +
                              "\""};
    return n;
}

GenerateArgs ParseGenerate(const std::vector<std::string>& args) {
    GenerateArgs a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        // Moves `i` on to the value, which the loop then skips. `s` was bound earlier, so a
        // message from WholeNumber still names the option and not its value.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BadGenerateArgs{s + " needs a value"};
            return args[++i];
        };
        if (s == "--help" || s == "-h")
            a.help = true;
        else if (s == "--seed")
            a.seed = WholeNumber(s, value(), 1ull << 62);
        else if (s == "--count")
            a.count = static_cast<int>(WholeNumber(s, value(), 1000));
        else if (s == "--out")
            a.out = value();
        else if (s.rfind("--", 0) == 0)
            throw BadGenerateArgs{"unknown option " + s};
        else if (a.recipe.empty())
            a.recipe = s;
        else
            throw BadGenerateArgs{"one recipe at a time, not also \"" + engine::TextOf(s) + "\""};
    }
    // Help needs no recipe, so this waits until all arguments are read and it is known whether
    // help was asked for.
    if (!a.help && a.recipe.empty()) throw BadGenerateArgs{"no recipe named"};
    return a;
}

template <class R>
R ReadRecord(const fs::path& file) {
    // Opens the path as given, relative to the working folder, without the content's resolver. The
    // bytes are read in binary mode, so line ends reach the parser unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw BadGenerateArgs{engine::PathText(file) + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    R record;
    // The parser knows the text but not where it came from, so its error gets the file's path put
    // in front.
    try {
        engine::FromJsonText(text.str(), record);
    } catch (const engine::RecordError& e) {
        throw BadGenerateArgs{engine::PathText(file) + ": " + e.what()};
    }
    return record;
}

// Gives for example "8x8, 3 bots, 12 moves (8, 10); median 7, careful 80%, random 20%, first swipe
// 30%; 5 boards". "careful" is the figure wonInBudget and "boards" is `tries`; the percentages are
// printed as stored, without scaling.
std::string FiguresLine(const Tagalong::GeneratedLevel& g) {
    const Tagalong::LevelData& l = g.level;
    return std::to_string(l.levelSize.x) + "x" + std::to_string(l.levelSize.y) + ", " + std::to_string(l.bots.size()) +
        " bots, " + std::to_string(l.moves) + " moves (" + std::to_string(l.stars[0]) + ", " +
        std::to_string(l.stars[1]) + "); median " + std::to_string(g.figures.median) + ", careful " +
        std::to_string(g.figures.wonInBudget) + "%, random " + std::to_string(g.figures.random) + "%, first swipe " +
        std::to_string(g.figures.firstSwipe) + "%; " + std::to_string(g.tries) + " boards";
}

}  // namespace

std::string GeneratedJson(std::uint64_t seed, const std::string& recipe, const Tagalong::GeneratedLevel* made) {
    engine::Json j = {{"seed", seed}, {"recipe", recipe}};
    // Without a level, seed and recipe are still given and "level" is null, while "boards" and
    // "figures" are left out. A reader can test "level" alone.
    if (!made) {
        j["level"] = nullptr;
        return j.dump();
    }
    const Tagalong::LevelFigures& f = made->figures;
    j["boards"] = made->tries;
    j["figures"] = {
        {"median", f.median}, {"careful", f.wonInBudget}, {"random", f.random}, {"firstSwipe", f.firstSwipe}};
    j["level"] = engine::ToJson(made->level);
    // dump without an indent keeps the whole object on one line, as the callers print one line for
    // each result.
    return j.dump();
}

std::string GenerateHelp() {
    // "(medium)" repeats the default that RunGenerate gives `name`, and has to change with it.
    return "prints the level a seed makes of a recipe, one the level checker accepts whole.\n"
           "  SEED                  a whole number (a daily board's is its day's)\n"
           "  --recipe NAME         the content's recipes/NAME.json (medium)\n"
           "  --json                the level and its figures as one line of JSON\n";
}

int RunGenerate(const std::vector<std::string>& argList, const std::string& contentDir, std::ostream& out,
                std::ostream& err) {
    constexpr const char* kUsage = "usage: tagalong --generate SEED [--recipe NAME] [--json]\n";
    // Empty until a SEED is read. 0 is a seed here, so no number could stand for "not given".
    std::optional<std::uint64_t> seed;
    std::string name = "medium";
    bool json = false;
    Tagalong::LevelRecipe recipe;
    KestrelTools::Utils::GameSettings settings;
    try {
        for (size_t i = 0; i < argList.size(); ++i) {
            const std::string& s = argList[i];
            if (s == "--json") {
                json = true;
            } else if (s == "--recipe") {
                if (i + 1 >= argList.size()) throw BadGenerateArgs{"--recipe needs a value"};
                name = argList[++i];
            } else if (s.rfind("--", 0) == 0 || seed) {
                throw BadGenerateArgs{"unknown argument \"" + engine::TextOf(s) + "\""};
            } else {
                // Any whole number that fits 64 bits is taken, 0 included, whereas --seed of the
                // other command begins at 1.
                std::uint64_t n = 0;
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
                if (ec != std::errc{} || end != s.data() + s.size())
                    throw BadGenerateArgs{"SEED: expected a whole number, got \"" + engine::TextOf(s) + "\""};
                seed = n;
            }
        }
        if (!seed) throw BadGenerateArgs{"no SEED given"};
        if (contentDir.empty()) throw BadGenerateArgs{"no content beside the program"};
        // through the content's own resolver: a name may not lead out of its folder
        engine::Console console;
        std::string why;
        // Keeps only the last line written, which becomes the message when the recipe cannot be
        // found or read.
        console.SetSink([&why](const engine::ConsoleEntry& e) { why = e.text; });
        engine::Resources resources;
        resources.SetRoot(contentDir);
        resources.SetConsole(&console);
        const std::string path = "recipes/" + name;
        // The resolver may refuse a name with a reason of its own, and then that reason is shown.
        // When it said nothing, the path it looked for is named instead.
        if (!resources.Exists(path, ".json"))
            throw BadGenerateArgs{why.empty() ? resources.DisplayPath(path, ".json") + " is no recipe" : why};
        const auto read = resources.LoadRecord<Tagalong::LevelRecipe>(path);
        if (!read) throw BadGenerateArgs{why};
        recipe = *read;
        // Settings that cannot be read end the run, where the level checker would go on with the
        // defaults.
        settings = ReadRecord<KestrelTools::Utils::GameSettings>(fs::path(contentDir) / "GameSettings.json");
    } catch (const BadGenerateArgs& e) {
        err << "tagalong --generate: " << e.what << "\n" << kUsage;
        return 2;
    }
    const auto made = Tagalong::GenerateLevel(*seed, recipe, settings.suicideChance);
    // With --json a failed seed prints its line with a null level on `out` as well as the message
    // on `err`. Without it `out` stays empty, so no half a level is ever printed.
    if (json)
        out << GeneratedJson(*seed, name, made ? &*made : nullptr) << "\n";
    else if (made)
        out << Tagalong::LevelFileText(made->level);
    if (!made) err << "seed " << *seed << ": no board of the recipe's " << recipe.tries << " passes\n";
    return made ? 0 : 1;
}

std::string GenerateLevelsHelp() {
    // The defaults in parentheses repeat those of GenerateArgs and have to change along with them.
    return "makes levels from a recipe, each one the level checker accepts whole, and writes them.\n"
           "  RECIPE.json           what the levels hold and the band of figures they keep to\n"
           "  --seed N              the first seed, 1 or more (1)\n"
           "  --count K             how many levels, from the seeds N on (1)\n"
           "  --out DIR             the folder to write them to (the working folder)\n";
}

int RunGenerateLevels(const std::vector<std::string>& argList, const std::string& contentDir, std::ostream& out,
                      std::ostream& err) {
    GenerateArgs args;
    Tagalong::LevelRecipe recipe;
    KestrelTools::Utils::GameSettings settings;
    try {
        args = ParseGenerate(argList);
        if (args.help) {
            out << kGenerateUsage << GenerateLevelsHelp();
            return 0;
        }
        // Read only after the help test, since with --help there may be no recipe to open.
        recipe = ReadRecord<Tagalong::LevelRecipe>(args.recipe);
        // the bots play by the shipped tuning, as the checker's do
        if (!contentDir.empty())
            settings = ReadRecord<KestrelTools::Utils::GameSettings>(fs::path(contentDir) / "GameSettings.json");
        // The error_code form gives false instead of throwing when the folder cannot be looked at.
        // The test comes before the first level is made, so a wrong folder costs no generating,
        // and the folder is not created.
        std::error_code ec;
        if (!fs::is_directory(args.out, ec)) throw BadGenerateArgs{engine::PathText(args.out) + ": no such folder"};
    } catch (const BadGenerateArgs& e) {
        err << "tagalong --generate-levels: " << e.what << "\n" << kGenerateUsage;
        return 2;
    }
    // This form as text is for messages; the file name below is built from the stem's own bytes.
    const std::string stem = engine::TextOf(fs::path(args.recipe).stem().string());
    int failed = 0;
    for (int i = 0; i < args.count; ++i) {
        // The seed is at most 2^62 and `i` at most 999, so the sum cannot overflow 64 bits. --seed
        // 5 --count 3 tries the seeds 5, 6 and 7.
        const std::uint64_t seed = args.seed + static_cast<std::uint64_t>(i);
        const auto made = Tagalong::GenerateLevel(seed, recipe, settings.suicideChance);
        // A seed without a level is counted and passed over, not replaced by a further one, so
        // there may be fewer files than --count asks for.
        if (!made) {
            err << "seed " << seed << ": no board of " << recipe.tries << " passes\n";
            ++failed;
            continue;
        }
        // The seed is part of the name, which keeps the files of one run apart: "easy.json" with
        // seed 5 gives "easy-5.json".
        const fs::path file =
            fs::path(args.out) / (fs::path(args.recipe).stem().string() + "-" + std::to_string(seed) + ".json");
        std::string why;
        // A file that cannot be written counts as a failure too, and the seeds after it still get
        // their turn.
        if (!Tagalong::WriteLevelFile(file.string(), made->level, why)) {
            err << engine::PathText(file) << ": " << why << "\n";
            ++failed;
            continue;
        }
        out << stem << " seed " << seed << ": " << FiguresLine(*made) << " -> " << engine::PathText(file) << "\n";
    }
    return failed ? 1 : 0;
}

}  // namespace tagalong_app
