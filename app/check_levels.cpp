/*
 * Turns a command line into a list of level files, loads each through the game's loader, checks
 * and autoplays it, and reports the outcome as a table or as one JSON document. Anything wrong
 * with the command line is thrown as BadArgs and ends the run before a level is loaded. From then
 * on trouble is data: it is gathered in the settings' errors or the level's report, so one bad
 * file does not keep the others from being checked. The printers and the exit code draw on those
 * lists.
 */
#include "app/check_levels.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>
#include <tuple>

#include "engine/core/console.h"
#include "engine/core/json_record.h"
#include "engine/core/path_kind.h"
#include "engine/core/resources.h"
#include "engine/core/utf8_text.h"
#include "engine/host/common/content_folder.h"
#include "game/flow/collation.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_data.h"
#include "game/level/level_check.h"

namespace tagalong_app {

namespace {

namespace fs = std::filesystem;
using Tagalong::LevelIssue;

constexpr const char* kSynopsis =
    "usage: tagalong --check-levels [--seeds N] [--json] [--settings FILE] [FILE.json|DIR ...]\n";

std::string Usage() { return kSynopsis + CheckLevelsHelp(); }

// What was asked for, with defaults for the rest. Empty `settings` stands for the content's
// GameSettings.json, empty `paths` for the content's levels folder.
struct Args {
    int seeds = 100;
    bool json = false;
    bool help = false;
    std::string settings;
    std::vector<std::string> paths;
};

// Thrown by Parse and Sources and caught in RunCheckLevels. It does not derive from
// std::exception, so a handler for that would miss it.
struct BadArgs {
    std::string what;
};

Args Parse(const std::vector<std::string>& args) {
    Args a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        // Steps `i` on to the option's value, so that the loop's own ++i then passes it by. `s`
        // was bound before the step and still names the option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BadArgs{s + " needs a value"};
            return args[++i];
        };
        if (s == "--json") {
            a.json = true;
        } else if (s == "--help" || s == "-h") {
            a.help = true;
        } else if (s == "--seeds") {
            const std::string& v = value();
            int n = -1;
            // from_chars stops at the first character that does not fit: "12x" gives 12 with `end`
            // on the x, so the number counts only when `end` is the end of the text. A value too
            // large for an int shows in `ec`. 0 is allowed.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc{} || end != v.data() + v.size() || n < 0 || n > 100000)
                throw BadArgs{"--seeds: expected a whole number from 0 to 100000, got \"" + v + "\""};
            a.seeds = n;
        } else if (s == "--settings") {
            a.settings = value();
        } else if (s.rfind("--", 0) == 0) {
            throw BadArgs{"unknown option " + s};
        } else {
            a.paths.push_back(s);
        }
    }
    return a;
}

// A level file as the game's loader sees it: a content folder and a name in it. Names
// in the report are text; the loader is given the file's own bytes.
struct Source {
    std::string root;
    std::string file;     // the name in `root`, without ".json", as it is on disk
    std::string name;     // the same as text, for the report
    std::string display;  // the path, as the loader names it in its error lines
    std::string problem;  // in a folder, what stands there when it is no file
};

Source SourceOf(const fs::path& file) {
    // "levels/one.json" gives the root "levels" and the file "one". A bare "one.json" has no
    // parent path, so "." stands in and the loader still gets a folder as its root.
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string stem = file.stem().string();
    return {parent.string(), stem, engine::TextOf(stem), engine::PathText(parent / (stem + ".json")), ""};
}

// Level files in play order: a folder's in the game's name order, files as given.
std::vector<Source> Sources(const std::vector<std::string>& paths, const std::string& contentDir) {
    std::vector<Source> out;
    // Gathers one folder in a list of its own, so that the sort stays within it and folders keep
    // their order on the command line. Folders inside it are not entered.
    auto addFolder = [&](const fs::path& dir) {
        std::vector<Source> files;
        std::error_code ec;
        // With the error_code forms a failure ends the loop instead of throwing. Reaching the end
        // and failing halfway both leave the loop here, and `ec` is what tells them apart below.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            Source source = SourceOf(it->path());
            // a link round in a loop, to nothing, a pipe: a level of the folder that is no file
            source.problem = engine::Describe(engine::LookAt(it->path()));
            files.push_back(std::move(source));
        }
        if (ec) throw BadArgs{engine::PathText(dir) + ": cannot read the folder (" + ec.message() + ")"};
        // Stable, so names that compare as equal stay in the order the folder listed them.
        std::stable_sort(files.begin(), files.end(),
                         [](const Source& a, const Source& b) { return Tagalong::CompareNames(a.file, b.file) < 0; });
        // An empty folder is refused, since a run over no levels would find no level errors and
        // look like a pass.
        if (files.empty()) throw BadArgs{engine::PathText(dir) + ": no .json level files"};
        out.insert(out.end(), files.begin(), files.end());
    };
    if (paths.empty()) addFolder(fs::path(contentDir) / "levels");
    for (const std::string& p : paths) {
        // The order of the tests picks the message. Folders come first, so one called "pack.json"
        // is still read as a folder; the extension comes before existence, so a mistyped word is
        // told what is expected. A pipe named here ends the run, while one found in a folder
        // becomes that level's error.
        const engine::PathLook look = engine::LookAt(p);
        if (look.kind == engine::PathKind::Folder)
            addFolder(p);
        else if (fs::path(p).extension() != ".json")
            throw BadArgs{engine::PathText(p) + ": expected a .json level file or a folder of them"};
        else if (look.kind == engine::PathKind::Missing)
            throw BadArgs{engine::PathText(p) + ": no such file"};
        else if (look.kind != engine::PathKind::File)
            throw BadArgs{engine::PathText(p) + ": " + engine::Describe(look) + ", not a level file"};
        else
            out.push_back(SourceOf(p));
    }
    return out;
}

// Reads a record with the game's loader; its error lines name the file and the field.
template <class R>
std::optional<R> Load(const Source& source, std::vector<LevelIssue>& errors) {
    // Console and resources live for this one load, so the sink's references to `source` and
    // `errors` do not outlast the call.
    engine::Console console;
    console.SetSink([&](const engine::ConsoleEntry& e) {
        // the loader starts its lines with the file, which the report names already
        std::string what = e.text;
        // "levels/one.json: bad size" becomes "bad size"; a line that begins otherwise is kept
        // whole. The sink does not look at severity: each line the loader writes is kept as an
        // error.
        const std::string prefix = source.display + ": ";
        if (what.rfind(prefix, 0) == 0) what.erase(0, prefix.size());
        errors.push_back({"", what});
    });
    engine::Resources resources;
    resources.SetConsole(&console);
    resources.SetRoot(source.root);
    auto record = resources.LoadRecord<R>(source.file);
    // A failed load leaves at least one error even when the loader said nothing; without this the
    // level would have no data and yet pass.
    if (!record && errors.empty()) errors.push_back({"", "cannot be read"});
    return record;
}

struct Checked {
    Source source;
    std::optional<Tagalong::LevelData> level;
    Tagalong::LevelReport report;
};

std::string Line(const char* kind, const std::string& file, const LevelIssue& issue) {
    return std::string(kind) + ": " + file + ": " + Tagalong::IssueText(issue) + "\n";
}

engine::Json IssuesJson(const std::vector<LevelIssue>& issues) {
    engine::Json a = engine::Json::array();
    for (const auto& i : issues) a.push_back({{"where", i.where}, {"what", i.what}});
    return a;
}

// Keys drawn from the level's data, from size to pieces, are left out when it did not load. Errors
// and warnings are there for each level, as are autoplay, randomSwipes and suggested, which are
// null without a result.
void PrintJson(const Args& args, const Source& settings, const std::vector<LevelIssue>& settingsErrors,
               const std::vector<Checked>& levels, std::ostream& out) {
    engine::Json j;
    j["seeds"] = args.seeds;
    j["maxSwipes"] = Tagalong::kMaxAutoplaySwipes;
    j["settings"] = {{"file", settings.display}, {"errors", IssuesJson(settingsErrors)}};
    j["levels"] = engine::Json::array();
    for (const Checked& c : levels) {
        engine::Json l;
        l["file"] = c.source.display;
        l["name"] = c.source.name;
        if (c.level) {
            l["size"] = {{"x", c.level->levelSize.x}, {"y", c.level->levelSize.y}};
            l["walls"] = c.level->walls.size();
            l["bots"] = c.level->bots.size();
            l["coins"] = c.level->coins.size();
            l["moves"] = c.level->moves;
            l["stars"] = c.level->stars;
            l["pieces"] = {{"stops", c.level->stops.size()},
                           {"arrows", c.level->arrows.size()},
                           {"portals", c.level->portals.size()},
                           {"sleepers", c.level->sleepers.size()}};
        }
        l["errors"] = IssuesJson(c.report.errors);
        l["warnings"] = IssuesJson(c.report.warnings);
        if (const auto& a = c.report.autoplay) {
            l["autoplay"] = {
                {"seeds", a->seeds}, {"won", a->Won()}, {"median", a->Median()}, {"p90", a->Percentile90()}};
            if (c.level && c.level->moves > 0) l["autoplay"]["wonWithinMoves"] = a->WonWithin(c.level->moves);
            l["autoplay"]["coins"] = a->MedianCoins();
        } else {
            l["autoplay"] = nullptr;
        }
        if (const auto& r = c.report.randomSwipes) {
            l["randomSwipes"] = {{"seeds", r->seeds}, {"won", r->Won()}};
            if (c.level && c.level->moves > 0) l["randomSwipes"]["wonWithinMoves"] = r->WonWithin(c.level->moves);
        } else {
            l["randomSwipes"] = nullptr;
        }
        if (const auto& g = c.report.suggestion)
            l["suggested"] = {{"moves", g->moves}, {"stars", g->stars}};
        else
            l["suggested"] = nullptr;
        j["levels"].push_back(std::move(l));
    }
    out << j.dump(2) << "\n";
}

// "2 stops, 1 arrow": the pieces by count, "-" for none.
std::string PiecesText(const Tagalong::LevelData& l) {
    std::string text;
    for (const auto& [n, one, many] :
         {std::tuple{l.stops.size(), "stop", "stops"}, std::tuple{l.arrows.size(), "arrow", "arrows"},
          std::tuple{l.portals.size(), "portal", "portals"}, std::tuple{l.sleepers.size(), "sleeper", "sleepers"}})
        if (n > 0) text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
    return text.empty() ? "-" : text;
}

// Builds all the rows before printing, as a column is as wide as its longest cell. A row may have
// fewer cells than the header's 13 but not more, since `widths` has one entry for each header
// cell.
void PrintTable(const Args& args, const std::vector<Checked>& levels, std::ostream& out) {
    std::vector<std::vector<std::string>> rows{{"level", "size", "walls", "bots", "coins", "pieces", "moves", "won",
                                                "in moves", "random", "median", "p90", "suggested"}};
    int withErrors = 0, withWarnings = 0;
    // Whole-number division drops the fraction: 2 of 3 gives 200 / 3 = 66%, and 100% shows only
    // when all were won. `whole` must not be 0. With at most 100000 seeds, part * 100 stays within
    // 10000000, well inside an int.
    auto percent = [](int part, int whole) { return std::to_string(part * 100 / whole) + "%"; };
    for (const Checked& c : levels) {
        // Counts levels, not issues: a level adds 1 however many errors it has.
        withErrors += !c.report.errors.empty();
        withWarnings += !c.report.warnings.empty();
        std::vector<std::string> row{c.source.name};
        const int moves = c.level ? c.level->moves : 0;
        if (c.level) {
            const auto& l = *c.level;
            row.insert(row.end(),
                       {std::to_string(l.levelSize.x) + "x" + std::to_string(l.levelSize.y),
                        std::to_string(l.walls.size()), std::to_string(l.bots.size()), std::to_string(l.coins.size()),
                        PiecesText(l), moves > 0 ? std::to_string(moves) : "-"});
        } else {
            row.insert(row.end(), {"-", "-", "-", "-", "-", "-"});
        }
        if (!c.report.errors.empty()) {
            // Stands in the "won" column and ends the row, so a level with errors shows no
            // autoplay figures.
            row.push_back("error");
        } else if (const auto& a = c.report.autoplay) {
            row.push_back(percent(a->Won(), a->seeds));
            row.push_back(moves > 0 ? percent(a->WonWithin(moves), a->seeds) : "-");
            // swiping at random, within the budget (without one, within the autoplayer's swipes)
            const auto& r = *c.report.randomSwipes;
            row.push_back(percent(moves > 0 ? r.WonWithin(moves) : r.Won(), r.seeds));
            row.push_back(a->Won() ? std::to_string(a->Median()) : "-");
            row.push_back(a->Won() ? std::to_string(a->Percentile90()) : "-");
            const auto& g = c.report.suggestion;
            // For example "12 (8, 10)": the moves, then the two star figures.
            row.push_back(g ? std::to_string(g->moves) + " (" + std::to_string(g->stars[0]) + ", " +
                                  std::to_string(g->stars[1]) + ")"
                            : "-");
        }
        rows.push_back(std::move(row));
    }
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& r : rows)
        for (size_t i = 0; i < r.size(); ++i) widths[i] = std::max(widths[i], r[i].size());
    for (const auto& r : rows) {
        // Put together apart from `out`, so that left and right, which stay set on a stream, do
        // not stick to the caller's. The width lasts for one cell and is set anew for each.
        std::ostringstream line;
        for (size_t i = 0; i < r.size(); ++i) {
            if (i) line << "  ";
            // names to the left, figures to the right
            line << (i == 0 ? std::left : std::right) << std::setw(static_cast<int>(widths[i])) << r[i];
        }
        std::string text = line.str();
        // For a line of nothing but blanks find_last_not_of gives npos, and npos + 1 wraps to 0,
        // which erases it all.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << "\n";
    }
    out << levels.size() << " levels: " << withErrors << " with errors, " << withWarnings << " with warnings";
    if (args.seeds > 0)
        out << "; " << args.seeds << " autoplays each, given up after " << Tagalong::kMaxAutoplaySwipes << " swipes";
    out << "\n";
}

}  // namespace

std::string CheckLevelsHelp() {
    // The range and the defaults in parentheses repeat what Args and Parse hold, and have to be
    // changed along with them.
    return "checks level files, autoplays each and prints a table; exits with 1 when a level has an error.\n"
           "  --seeds N             autoplays of each level, 0 to 100000 (100)\n"
           "  --json                prints JSON instead of the table\n"
           "  --settings FILE       the tuning the bots play by (the content's GameSettings.json)\n"
           "  FILE.json|DIR ...     level files, and folders of them (the content's levels)\n";
}

int RunCheckLevels(const std::vector<std::string>& argList, const std::string& contentDir, std::ostream& out,
                   std::ostream& err) {
    Args args;
    std::vector<Source> sources;
    try {
        args = Parse(argList);
        // Comes before the test for content, so that help can be had without any.
        if (args.help) {
            out << Usage();
            return 0;
        }
        // without the shipped content only named levels and tuning can be checked
        if (contentDir.empty() && (args.paths.empty() || args.settings.empty()))
            throw BadArgs{std::string(engine::kNoContentBesideProgram) + "; name the levels and --settings FILE"};
        sources = Sources(args.paths, contentDir);
    } catch (const BadArgs& e) {
        err << "tagalong --check-levels: " << e.what << "\n" << kSynopsis;
        return 2;
    }

    // a tuning asset that cannot be read leaves the game on its defaults; so the checker
    const Source settingsSource =
        SourceOf(args.settings.empty() ? fs::path(contentDir) / "GameSettings.json" : fs::path(args.settings));
    // Errors gathered here do not stop the levels from being checked, but they do make the run
    // exit with 1.
    std::vector<LevelIssue> settingsErrors;
    const auto settings = Load<KestrelTools::Utils::GameSettings>(settingsSource, settingsErrors)
                              .value_or(KestrelTools::Utils::GameSettings{});

    std::vector<Checked> levels;
    for (const Source& s : sources) {
        Checked c{s, std::nullopt, {}};
        // What is known to be no file is not handed to the loader; its description becomes the
        // level's error.
        if (!s.problem.empty())
            c.report.errors.push_back({"", s.problem});
        else
            c.level = Load<Tagalong::LevelData>(s, c.report.errors);
        if (c.level) c.report = Tagalong::CheckLevel(*c.level, settings.suicideChance, args.seeds);
        levels.push_back(std::move(c));
    }

    bool failed = !settingsErrors.empty();
    for (const Checked& c : levels) failed = failed || !c.report.errors.empty();
    if (args.json) {
        // Nothing goes to `err` in this branch, as the issues are part of the JSON.
        PrintJson(args, settingsSource, settingsErrors, levels, out);
    } else {
        for (const auto& e : settingsErrors) err << Line("error", settingsSource.display, e);
        for (const Checked& c : levels) {
            for (const auto& e : c.report.errors) err << Line("error", c.source.display, e);
            for (const auto& w : c.report.warnings) err << Line("warning", c.source.display, w);
        }
        PrintTable(args, levels, out);
    }
    return failed ? 1 : 0;
}

}  // namespace tagalong_app
