#pragma once
// A booted game on a scratch content folder: a first scene, an empty "Play"
// scene, three levels, the tuning asset and a shop of one look.
#include "app/game_setup.h"
#include "game/flow/game.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class FlowTest : public EngineTest {
protected:
    FlowTest() {
        WriteContent("scenes/Boot.json", R"({"objects": []})");
        WriteContent("scenes/Play.json", R"({"objects": []})");
        WriteContent("GameSettings.json", R"({"StepDuration": 0.1})");
        WriteContent("Shop.json", R"({"skins": [{"id": "classic", "name": "CLASSIC", "figure": "figures/Runner"}]})");
        for (const char* name : {"Level2", "Level10", "Level1"})
            WriteContent(
                std::string("levels/") + name + ".json",
                R"({"levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0}, "bots": [{"x": 2, "y": 2}]})");
        UseSave("");
    }
    // Starts the stored settings from a file holding `text` (none when empty).
    void UseSave(const std::string& text) {
        auto file = dir() / "save.json";
        std::filesystem::remove(file);
        if (!text.empty()) std::ofstream(file, std::ios::binary) << text;
        engine.settings.Open(std::make_unique<engine::FileSettingsBackend>(file.string()), &engine.console);
    }
    void Boot(const std::string& scene = "Boot") {
        tagalong_app::MakeGameSetup().install(engine);
        engine.Boot(scene);
    }
    // Boots and runs until the lobby (the "Play" scene loads at the end of the first frame).
    void BootToLobby() {
        Boot();
        Frames(2);
    }
    std::string State() const {
        auto& s = Game::Fsm().currentState();
        return s ? s->ToString() : "";
    }
    template <class T>
    T Value(const std::string& key, const T& fallback = T{}) {
        return Game::Data().Get<T>(key, fallback);
    }
};

}  // namespace testing_support
