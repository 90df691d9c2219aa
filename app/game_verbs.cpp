/*
 * Adds the game's verbs to the script language. Each verb works in two steps: its function checks
 * the arguments and throws when they are wrong, and the action it returns does the work later, on
 * the host it is given. Values the action needs are captured by copy, since the arguments may be
 * gone by then. What goes wrong during an action is written to the console as an error, and the
 * action ends there or, for a press that misses the board, carries on.
 */
#include "app/game_verbs.h"

#include <cstdlib>
#include <optional>
#include <ostream>

#include "app/generate_levels.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game.h"
#include "game/level/board_on_screen.h"
#include "game/level/level_generator.h"
#include "game/editor/level_editor.h"
#include "toolkit/ui/buttons.h"
#include "toolkit/ui/z_joystick.h"

namespace tagalong_app {

namespace {

// Far beyond any grid; keeps the numbers inside an int.
constexpr long kMaxCell = 1 << 20;

glm::ivec2 CellArgs(const std::vector<std::string>& args) {
    engine::ExpectArgs(args, 2, 2);
    const long x = engine::ParseIntArg(args[0], "X"), y = engine::ParseIntArg(args[1], "Y");
    // Tested while the numbers are still long, as the casts below could otherwise cut them short.
    // The limit is 1048576 either way, so negative cells pass here; whether the level has the cell
    // is settled by Aim when the action runs.
    if (std::labs(x) > kMaxCell || std::labs(y) > kMaxCell) throw std::invalid_argument("no grid has that cell");
    return {static_cast<int>(x), static_cast<int>(y)};
}

// Where a press on `cell` of the level on screen goes, in pointer pixels (origin top-left).
std::optional<glm::vec2> CellPointer(engine::Engine& engine, glm::ivec2 cell, std::string& why) {
    // Board and camera are looked up at each call, because the level on screen may have changed
    // since the script was read. When either is missing or Aim fails, the result is empty and
    // `why` holds the reason.
    const std::optional<Tagalong::BoardOnScreen> board = Tagalong::BoardOnScreen::Played(engine);
    const engine::Camera* camera = engine::Camera::main(engine);
    if (!board || !camera) {
        why = board ? "no camera shows the level" : "no level is on screen";
        return std::nullopt;
    }
    const std::optional<glm::vec2> at = board->Aim(*camera, cell, why);
    if (!at) return std::nullopt;
    // Aim answers in screen coordinates while the input queue takes pointer ones; BoardMisses
    // turns the point back for its raycast.
    return engine::ScreenToPointer(*at, engine.screen);
}

// Why a press at `at` (pointer pixels) would not reach what takes a finger on the board
// (the joystick in play, the editor's board), or empty when it would.
std::string BoardMisses(engine::Engine& engine, glm::vec2 at) {
    const engine::Graphic* hit =
        engine.Service<engine::PointerEvents>().RaycastAll(engine::PointerToScreen(at, engine.screen));
    if (!hit) return "nothing on screen takes the press";
    // Climbs from the graphic that was hit towards the root, and the nearest object that settles
    // the matter wins. A button lying inside the editor's board is met before the editor and is
    // reported, although the editor is further up.
    for (const engine::Transform* t = &hit->object().transform(); t; t = t->parent()) {
        const engine::SceneObject& o = t->object();
        if (o.GetComponent<KestrelTools::Controls::ZJoystick>() || o.GetComponent<Tagalong::LevelEditor>()) return "";
        if (o.GetComponent<KestrelTools::Controls::ZButtonAbstract>())
            return "the press lands on the button \"" + o.name() + "\"";
    }
    // Neither board nor button up to the root, so the graphic itself is named.
    return "the press lands on \"" + hit->object().name() + "\"";
}

}  // namespace

void RegisterGameVerbs(engine::ScriptVerbs& verbs) {
    verbs.Register("signal", [](const std::vector<std::string>& args) -> engine::ScriptAction {
        engine::ExpectArgs(args, 1, 1);
        const std::string& signal = args[0];
        // The text is passed on as it is, without a test that the state machine knows it.
        return [signal](engine::ScriptHost&) { Game::Fsm().Signal(signal); };
    });
    verbs.Register("dump", [](const std::vector<std::string>& args) -> engine::ScriptAction {
        if (args.empty()) throw std::invalid_argument("expected at least one KEY");
        return [args](engine::ScriptHost& host) {
            for (const auto& key : args) {
                auto text = Game::Data().TextAt(key);
                // A key without a value prints "(none)" and is no error, so a script can also show
                // that something is not set.
                host.out << "data: " << key << " = " << (text ? *text : std::string("(none)")) << "\n";
            }
        };
    });
    // what the level maker makes here of a seed and a shipped recipe, as `--generate --json`
    // prints it: a page's maker held to the desktop's
    verbs.Register("generate", [](const std::vector<std::string>& args) -> engine::ScriptAction {
        engine::ExpectArgs(args, 1, 2);
        const long seed = engine::ParseIntArg(args[0], "SEED");
        // Has to come before the cast to an unsigned number, which would turn -1 into
        // 18446744073709551615.
        if (seed < 0) throw std::invalid_argument("SEED: a whole number, 0 or more");
        const std::string recipe = args.size() > 1 ? args[1] : "medium";
        return [seed, recipe](engine::ScriptHost& h) {
            // The recipe is read when the action runs, since the resources belong to the host. An
            // unknown name is therefore an error on the console, not one in the arguments.
            const auto read = h.engine.resources.LoadRecord<Tagalong::LevelRecipe>("recipes/" + recipe);
            if (!read) {
                h.engine.console.Error("generate: no recipe \"" + recipe + "\" in the content's recipes/");
                return;
            }
            const auto s = static_cast<std::uint64_t>(seed);
            const auto made = Tagalong::GenerateLevel(s, *read, Game::Settings().suicideChance);
            // A seed that gives no level still prints its line, with null for the level.
            h.out << "generated: " << GeneratedJson(s, recipe, made ? &*made : nullptr) << "\n";
        };
    });
    verbs.Register("tap-cell", [](const std::vector<std::string>& args) -> engine::ScriptAction {
        const glm::ivec2 cell = CellArgs(args);
        return [cell](engine::ScriptHost& h) {
            const std::string verb = "tap-cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) + ": ";
            std::string why;
            const std::optional<glm::vec2> at = CellPointer(h.engine, cell, why);
            if (!at) {
                h.engine.console.Error(verb + why);
                return;
            }
            // the press goes ahead, as a finger's would, but never silently astray
            if (const std::string miss = BoardMisses(h.engine, *at); !miss.empty()) h.engine.console.Error(verb + miss);
            // Press and release are queued in this order at one and the same point, so the pointer
            // does not travel between them and the pair is a tap.
            h.engine.input.QueuePointer({engine::PointerPhase::Press, *at});
            h.engine.input.QueuePointer({engine::PointerPhase::Release, *at});
        };
    });
    verbs.Register("cell", [](const std::vector<std::string>& args) -> engine::ScriptAction {
        const glm::ivec2 cell = CellArgs(args);
        // Finds the point just as tap-cell does but presses nothing, and does not ask whether
        // something covers the cell.
        return [cell](engine::ScriptHost& h) {
            std::string why;
            const std::optional<glm::vec2> at = CellPointer(h.engine, cell, why);
            if (!at) {
                h.engine.console.Error("cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) + ": " + why);
                return;
            }
            h.out << "cell: " << cell.x << " " << cell.y << " at " << at->x << " " << at->y << "\n";
        };
    });
}

}  // namespace tagalong_app
