#include "app/generate_levels.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json_record.h"
#include "engine/core/utf8_text.h"
#include "game/editor/level_file.h"
#include "game/flow/game_settings.h"
#include "game/level/level_generator.h"

namespace tagalong_app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGenerateUsage =
    "usage: tagalong --generate-levels RECIPE.json [--seed N] [--count K] [--out DIR]\n";

struct BadGenerateArgs {
    std::string what;
};

struct GenerateArgs {
    std::string recipe;
    std::uint64_t seed = 1;
    int count = 1;
    std::string out = ".";
    bool help = false;
};

std::uint64_t WholeNumber(const std::string& option, const std::string& v, std::uint64_t most) {
    std::uint64_t n = 0;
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
    if (!a.help && a.recipe.empty()) throw BadGenerateArgs{"no recipe named"};
    return a;
}

template <class R>
R ReadRecord(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw BadGenerateArgs{engine::PathText(file) + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    R record;
    try {
        engine::FromJsonText(text.str(), record);
    } catch (const engine::RecordError& e) {
        throw BadGenerateArgs{engine::PathText(file) + ": " + e.what()};
    }
    return record;
}

std::string FiguresLine(const Tagalong::GeneratedLevel& g) {
    const Tagalong::LevelData& l = g.level;
    return std::to_string(l.levelSize.x) + "x" + std::to_string(l.levelSize.y) + ", " + std::to_string(l.bots.size()) +
        " bots, " + std::to_string(l.moves) + " moves (" + std::to_string(l.stars[0]) + ", " +
        std::to_string(l.stars[1]) + "); median " + std::to_string(g.figures.median) + ", careful " +
        std::to_string(g.figures.wonInBudget) + "%, random " + std::to_string(g.figures.random) + "%, first swipe " +
        std::to_string(g.figures.firstSwipe) + "%; " + std::to_string(g.tries) + " boards";
}

}  // namespace

std::string GenerateLevelsHelp() {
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
        recipe = ReadRecord<Tagalong::LevelRecipe>(args.recipe);
        // the bots play by the shipped tuning, as the checker's do
        if (!contentDir.empty())
            settings = ReadRecord<KestrelTools::Utils::GameSettings>(fs::path(contentDir) / "GameSettings.json");
        std::error_code ec;
        if (!fs::is_directory(args.out, ec)) throw BadGenerateArgs{engine::PathText(args.out) + ": no such folder"};
    } catch (const BadGenerateArgs& e) {
        err << "tagalong --generate-levels: " << e.what << "\n" << kGenerateUsage;
        return 2;
    }
    const std::string stem = engine::TextOf(fs::path(args.recipe).stem().string());
    int failed = 0;
    for (int i = 0; i < args.count; ++i) {
        const std::uint64_t seed = args.seed + static_cast<std::uint64_t>(i);
        const auto made = Tagalong::GenerateLevel(seed, recipe, settings.suicideChance);
        if (!made) {
            err << "seed " << seed << ": no board of " << recipe.tries << " passes\n";
            ++failed;
            continue;
        }
        const fs::path file =
            fs::path(args.out) / (fs::path(args.recipe).stem().string() + "-" + std::to_string(seed) + ".json");
        std::string why;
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
