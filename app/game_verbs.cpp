#include "app/game_verbs.h"

#include <ostream>

#include "game/flow/game.h"

namespace tagalong_app {

void RegisterGameVerbs(engine::ScriptVerbs& verbs) {
    verbs.Register("signal", [](const std::vector<std::string>& args) -> engine::ScriptAction {
        engine::ExpectArgs(args, 1, 1);
        const std::string& signal = args[0];
        return [signal](engine::ScriptHost&) { Game::Fsm().Signal(signal); };
    });
    verbs.Register("dump", [](const std::vector<std::string>& args) -> engine::ScriptAction {
        if (args.empty()) throw std::invalid_argument("expected at least one KEY");
        return [args](engine::ScriptHost& host) {
            for (const auto& key : args) {
                auto text = Game::Data().TextAt(key);
                host.out << "data: " << key << " = " << (text ? *text : std::string("(none)")) << "\n";
            }
        };
    });
}

}  // namespace tagalong_app
