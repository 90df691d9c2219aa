// tagalong: the game. --headless runs the scripted runner; --check-levels the level
// checker; --generate-levels the level maker; --tidy-scenes and --describe-scene the scene files' writer and reader;
// otherwise a window; in a browser, the page's canvas.
#include <iostream>
#include <string>
#include <vector>

#include "app/check_levels.h"
#include "app/game_setup.h"
#include "app/generate_levels.h"
#include "app/scene_files.h"
#include "engine/host/common/content_folder.h"
#include "engine/host/headless/headless_host.h"
#ifdef TAGALONG_DESKTOP
#include "engine/host/sdl/sdl_host.h"
#endif
#ifdef __EMSCRIPTEN__
#include "engine/host/web/web_host.h"
#endif

namespace {

std::string Help() {
    return std::string(engine::RunUsage()) + "\nPlays the game in a window, or headless for tests and tools.\n" +
        engine::RunOptionsHelp() +
        "  --version             prints the version and exits\n"
        "  --help, -h            prints this and exits\n"
        "\n--check-levels " +
        tagalong_app::CheckLevelsHelp() + "\n--generate-levels " + tagalong_app::GenerateLevelsHelp() +
        "\n--generate " + tagalong_app::GenerateHelp();
}

}  // namespace

// Tries the tool modes first, then the lone help and version options, and only then parses the run
// options. The result is the exit status: 2 stands for a bad command line, 1 for a run that could
// not be done.
int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    (void)argc, (void)argv;
    // The page's address takes the place of the command line: the edit file stays empty and the
    // fragment carries the request.
    return engine::RunWeb(tagalong_app::MakeGameSetup({"", engine::PageAddressFragment()}), TAGALONG_WEB_CONTENT);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string content = engine::ContentBesideProgram(engine::ProgramFolder(argc > 0 ? argv[0] : nullptr));
    // A mode counts only as the first argument, and its runner gets what follows: "--generate 7
    // --json" passes on "7" and "--json". The whole word is compared, so "--generate" does not
    // catch "--generate-levels".
    if (!args.empty() && args[0] == "--check-levels")
        return tagalong_app::RunCheckLevels({args.begin() + 1, args.end()}, content, std::cout, std::cerr);
    if (!args.empty() && args[0] == "--generate")
        return tagalong_app::RunGenerate({args.begin() + 1, args.end()}, content, std::cout, std::cerr);
    if (!args.empty() && args[0] == "--generate-levels")
        return tagalong_app::RunGenerateLevels({args.begin() + 1, args.end()}, content, std::cout, std::cerr);
    if (!args.empty() && args[0] == "--tidy-scenes")
        return tagalong_app::RunTidyScenes({args.begin() + 1, args.end()}, content, std::cout, std::cerr);
    if (!args.empty() && args[0] == "--describe-scene")
        return tagalong_app::RunDescribeScene({args.begin() + 1, args.end()}, content, std::cout, std::cerr);
    // Only a lone --help lands here; after a mode's name it goes to that mode, and beside other
    // options to the run options' parser.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Help();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "tagalong " TAGALONG_VERSION "\n";
        return 0;
    }
    engine::RunOptions options;
    try {
        // Parsing comes before any host starts, so a bad option ends with the usage text and no
        // window.
        options = engine::ParseRunOptions(args);
    } catch (const engine::UsageError& e) {
        std::cerr << "tagalong: " << e.what() << "\n" << engine::RunUsage();
        return 2;
    }
    // A build without the desktop host still accepts the command line but returns 1 here, as only
    // headless runs are left to it.
    if (!options.headless) {
#ifdef TAGALONG_DESKTOP
        return engine::RunDesktop(options, tagalong_app::MakeGameSetup({options.edit, ""}), content, std::cout,
                                  std::cerr);
#else
        std::cerr << "tagalong: this build has no window; run it with --headless\n";
        return 1;
#endif
    }
    return engine::RunHeadless(options, tagalong_app::MakeGameSetup({options.edit, ""}), content, std::cout, std::cerr);
}
