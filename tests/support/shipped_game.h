#pragma once
// The shipped game, headless, on a save of the test's own, played through its screens.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/stored_settings.h"
#include "engine/host/common/ui_verbs.h"
#include "game/flow/game.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "toolkit/core/alert_params.h"

namespace testing_support {

class ShippedGameTest : public EngineTest {
protected:
    // Boots into the lobby on a save holding `save` (a settings file's text; none when empty);
    // the alerts shown from then on are kept in `alerts`.
    void Boot(const std::string& save = "") {
        const auto file = dir() / "save.json";
        if (!save.empty()) std::ofstream(file, std::ios::binary) << save;
        engine.resources.SetRoot(ContentDir());
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &engine.console);
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot("Boot");
        Frames(40);  // in the lobby
        Game::Event().BindGlobal(
            "show_alert",
            KestrelTools::Core::Handler<KestrelTools::Utils::AlertParams>::Of(
                this, 1, [this](const KestrelTools::Utils::AlertParams& a) { alerts.push_back(a.text); }));
    }
    // A press and a release on the shown object `name`, then `frames` frames.
    void Tap(const std::string& name, int frames = 30) {
        std::string why;
        const auto at = engine::ShownUiCentre(engine, name, why);
        ASSERT_TRUE(at) << name << ": " << why;
        engine.input.QueuePointer({engine::PointerPhase::Press, *at});
        engine.input.QueuePointer({engine::PointerPhase::Release, *at});
        Frames(frames);
    }
    static std::string State() { return Game::Fsm().currentState()->ToString(); }

    std::vector<std::string> alerts;
};

}  // namespace testing_support
