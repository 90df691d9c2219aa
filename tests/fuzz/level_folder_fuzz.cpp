// A folder of level files of any names: files, links (round in a loop, to nothing), pipes
// and folders, as a player's or a designer's disk may hold them. The checker reports
// them all as JSON, and the game loads them and keeps stars under their names, without
// an exception.
//
// An input is entries split by NUL: the first byte says what the entry is ('l' a link to
// the name after the '/', 'p' a pipe, 'd' a folder, anything else a file holding what
// follows the '/'), then its name (".json" is put after it), then '/' and the rest.
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "app/check_levels.h"
#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "tests/fuzz/fuzz_run.h"

namespace {

void Make(const fuzz::fs::path& dir, std::string_view entry) {
    if (entry.empty()) return;
    const char kind = entry.front();
    entry.remove_prefix(1);
    const size_t slash = entry.find('/');
    std::string name(entry.substr(0, slash));
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : entry.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") name = "_";
    const fuzz::fs::path path = dir / (name + ".json");
    std::error_code ec;
    // a later entry of the same name takes its place: a file written through a pipe made
    // before it would wait for a reader for ever
    fuzz::fs::remove(path, ec);
    switch (kind) {
        case 'l':
            fuzz::fs::create_symlink(std::string(rest.substr(0, rest.find('/'))) + ".json", path, ec);
            break;
        case 'p':
            ::mkfifo(path.c_str(), 0600);
            break;
        case 'd':
            fuzz::fs::create_directory(path, ec);
            break;
        default:
            fuzz::Write(path, rest);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto root = fuzz::Scratch::Get().dir() / "folder";
    const auto levels = root / "levels";
    fuzz::fs::remove_all(root);
    fuzz::fs::create_directories(levels);
    const std::string input = fuzz::Text(data, size);
    for (size_t at = 0; at <= input.size();) {
        const size_t end = std::min(input.find('\0', at), input.size());
        Make(levels, std::string_view(input).substr(at, end - at));
        at = end + 1;
    }

    std::ostringstream out, err;
    tagalong_app::RunCheckLevels({"--json", "--seeds", "0", levels.string()}, root.string(), out, err);
    if (!out.str().empty() && !nlohmann::json::accept(out.str())) std::abort();  // the report is JSON, every byte
    tagalong_app::RunCheckLevels({"--seeds", "0", levels.string()}, root.string(), out, err);

    engine::Engine engine;
    engine.screen.width = 720;
    engine.screen.height = 1280;
    engine.resources.SetRoot(root.string());
    Game::Load(engine);
    for (const Tagalong::LevelData& level : Game::Levels(engine)) Game::Stars().Record(level.name, 3, 1);
    if (!Game::Levels(engine).empty() && !Game::Stars().Save()) std::abort();
    return 0;
}
