#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/civil_date.h"
#include "engine/core/screen.h"

namespace engine {

// A screen side beyond any display's, and far inside the int range that sizes are
// computed in.
constexpr long kMaxScreenSide = 16384;

// The command line shared by the runner and the window.
struct RunOptions {
    bool headless = false;
    int fps = 60;
    unsigned long long seed = 1;
    long frames = 600;
    bool framesGiven = false;
    int width = 720, height = 1280;
    bool screenGiven = false;
    float dpi = 320.0f;
    std::optional<ScreenRect> safeArea;  // whole screen when absent
    std::string content;                 // empty: the content beside the program
    std::string save;                    // empty: a new file in a temporary folder
    std::string scene;                   // empty: the game's first scene
    std::string edit;                    // a level file the game opens in its editor, and saves back to
    std::string script;
    std::string screenshot;         // desktop: write a PNG after `frames` frames
    std::string record;             // desktop: write the session's input as a script
    std::optional<CivilDate> date;  // today's date for the run; absent: the clock's
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError naming the option at fault.
RunOptions ParseRunOptions(const std::vector<std::string>& args);
// The synopsis of every mode, shown after a usage error too.
const char* RunUsage();
// One line a run option: its name, its value and what it does, from the table the parser reads.
std::string RunOptionsHelp();
// Where the help's descriptions start, so that the other modes' lines line up with these.
constexpr size_t kHelpColumn = 24;

}  // namespace engine
