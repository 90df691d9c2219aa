/*
 * Turns a start request, an edit file or the page's address fragment, into a first scene's name
 * and work hooked onto the engine's start. Install opens an edit file at once, but leaves a shared
 * level to a hook that either hands it over as the guest level or logs the refusal and queues an
 * alert.
 */
#include "app/launch.h"

#include "engine/core/engine.h"
#include "game/editor/editor_session.h"
#include "game/editor/level_file.h"
#include "game/level/level_link.h"
#include "game/flow/game.h"
#include "game/flow/guest_level.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/alert_params.h"

namespace tagalong_app {

namespace {

constexpr const char* kEditorFragment = "editor";
constexpr float kRefusalDelay = 0.8f;  // seconds: past the loading screen, so the player sees it

// Searching backwards from position 0 can match only at the very start, so a prefix further along
// does not count.
bool IsLevelLink(const std::string& fragment) { return fragment.rfind(Tagalong::kLevelLinkPrefix, 0) == 0; }

}  // namespace

std::string Launch::FirstScene() const {
    // Either condition alone picks the editor; a level link matches neither and starts in "Boot".
    return !editFile.empty() || addressFragment == kEditorFragment ? "LevelEditor" : "Boot";
}

std::string EditFileProblem(const std::string& path) { return Tagalong::ReadLevelFile(path).why; }

void Launch::Install(engine::Engine& engine) const {
    if (!editFile.empty()) Tagalong::EditorSession::Get(engine).OpenFile(editFile);
    if (!IsLevelLink(addressFragment)) return;
    const std::string code = addressFragment.substr(Tagalong::kLevelLinkPrefix.size());
    // after the tuning is loaded, whose bots' rule the checker plays by; before the flow starts
    engine.AddBeforeFirstSceneHook([code, &engine] {
        // The hook runs after Install has returned, so it holds its own copy of the code.
        std::string why;
        if (auto level = Tagalong::LevelFromLink(code, "SHARED", Game::Settings().suicideChance, why)) {
            Tagalong::SetGuest(engine, Tagalong::GuestLevel{std::move(*level), false, std::nullopt});
            return;
        }
        engine.console.Error("The level link in the address is refused: " + why);
        engine.AddAfterFirstSceneHook([&engine] {
            KestrelTools::Core::EZ::Spawn(true)->Wait(kRefusalDelay)->Add([&engine] {
                KestrelTools::Utils::AlertParams::Build("LINK REFUSED")
                    .SetColor({1.0f, 0.45f, 0.4f, 1.0f})
                    .SetTime(3.0f)
                    .Show(Game::Event(engine));
            });
        });
    });
}

}  // namespace tagalong_app
