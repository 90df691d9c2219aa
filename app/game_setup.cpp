/*
 * Builds the set of hooks through which the engine's host starts and runs the game. Nothing is
 * installed while the set is made: its functions do their work when they are called with an
 * engine, a table of verbs or the parsed options. The install hook registers the component types,
 * then the game's hooks, then what the launch adds.
 */
#include "app/game_setup.h"

#include "app/game_verbs.h"
#include "app/ui_links.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/host/common/options.h"
#include "engine/host/common/ui_verbs.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_components.h"
#include "game/editor/register_editor.h"
#include "game/feel/register_feel.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/level/level_check.h"
#include "game/level/register_level.h"
#include "game/race/register_race.h"
#include "game/screens/register_screens.h"
#include "toolkit/core/ez.h"
#include "toolkit/core/log.h"
#include "toolkit/ui/register_ui_toolkit.h"

namespace tagalong_app {

// A new family of components is added here, in the engine's own registry. The toolkit's links are
// set for this same engine, so each engine needs its own call.
void RegisterAllComponents(engine::Engine& engine) {
    engine::ComponentRegistry& registry = engine.componentTypes;
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterSpriteComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    KestrelTools::RegisterUiToolkitComponents(registry);
    Tagalong::RegisterLevelComponents(registry);
    Tagalong::RegisterFeelComponents(registry);
    Modules::RaceTools::Scripts::RegisterRaceComponents(registry);
    Tagalong::RegisterEditorComponents(registry);
    Tagalong::RegisterScreenComponents(registry);
    KestrelTools::GameLinks::Of(engine).Install(GameUiLinks(engine));
}

engine::ProgramHooks MakeGameSetup(const Launch& launch) {
    engine::ProgramHooks setup;
    setup.firstScene = launch.FirstScene();
    // `launch` is captured by copy, because the hook outlives this call and the argument may be
    // the temporary of the default value.
    setup.install = [launch](engine::Engine& engine) {
        RegisterAllComponents(engine);
        // the game's own hooks first: Load must run before anything else of the system
        Game::Install(engine, &Tagalong::PlayErrors);
        engine.AddAfterFirstSceneHook(&KestrelTools::Core::Log::Init);
        engine.AddAfterFirstSceneHook([] { KestrelTools::Core::EZ::Init(); });
        // Comes last, when the component types and the game's hooks are already in place for it.
        launch.Install(engine);
    };
    // Without a file to edit the answer is empty and EditFileProblem is not asked.
    setup.checkOptions = [](const engine::RunOptions& o) { return o.edit.empty() ? "" : EditFileProblem(o.edit); };
    // a game left in the background pauses rather than playing on unseen
    setup.onFocusLost = [](engine::Engine& engine) {
        // A store without the key counts as not playing, so no pause is signalled before play has
        // begun.
        if (Game::Data(engine).Get(Tagalong::Keys::kIsPlaying, false))
            Game::Fsm(engine).Signal(Tagalong::Signals::kPause);
    };
    setup.verbs = [](engine::ScriptVerbs& verbs) {
        engine::RegisterUiVerbs(verbs);
        RegisterGameVerbs(verbs);
    };
    return setup;
}

}  // namespace tagalong_app
