/*
 * Builds objects from inline JSON with the render component types registered, then checks loaded
 * fields and error texts. Types have to be registered before the build that names them. No frame
 * is run, so what is checked is the state straight after building.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/scene_file.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/register_render.h"
#include "engine/render/renderer.h"

namespace engine_test {
namespace {

// The object belongs to the engine, so the pointer is good only while that engine lives. The file
// name is just what errors would quote.
engine::SceneObject* Build(engine::Engine& eng, const std::string& components) {
    engine::Json j = engine::Json::parse(R"({"name": "bot", "components": )" + components + "}");
    return engine::BuildObjects(eng, {&j}, "templates/Bot.json", nullptr).front();
}

TEST(RenderRegistry, FieldsLoadFromFilesAndBadValuesAreNamed) {
    engine::Engine eng;
    engine::RegisterRenderComponents(eng.componentTypes);
    engine::SceneObject* bot = Build(eng, R"([
        {"type": "Animator", "states": ["Run", "Idle"], "defaultState": "Idle", "clock": "unscaled"},
        {"type": "SkinnedMeshRenderer", "mesh": "bot", "material": null},
        {"type": "ParticleSystem", "burstCount": 30, "color": [0.8, 0, 0, 1], "gravity": 1}])");
    auto* anim = bot->GetComponent<engine::Animator>();
    ASSERT_TRUE(anim);
    // Idle is second in the list, so this shows defaultState overriding the usual first state.
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(anim->clock, engine::AnimatorClock::Unscaled);
    // The build got this far with a null material, which therefore counts as a valid value, unlike
    // a name that fails to load below.
    EXPECT_EQ(bot->GetComponent<engine::SkinnedMeshRenderer>()->mesh, "bot");
    EXPECT_EQ(bot->GetComponent<engine::ParticleSystem>()->burstCount, 30);

    const std::pair<const char*, const char*> bad[] = {
        {R"([{"type": "Animator", "clock": "fast"}])", "field \"clock\": expected \"scaled\" or \"unscaled\""},
        {R"([{"type": "MeshRenderer", "material": "materials/None"}])", "material \"materials/None\" cannot be loaded"},
    };
    for (const auto& [json, message] : bad) {
        try {
            Build(eng, json);
            ADD_FAILURE() << json;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine_test
