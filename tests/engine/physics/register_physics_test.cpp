/*
 * Builds objects from inline JSON with the physics component types registered and checks the
 * values that reach the components and the wording of load errors. Registration has to come before
 * any build, because the "type" names in the JSON are resolved through the engine's registry. Both
 * halves share one engine, and the failing builds come last.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/scene_file.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/register_physics.h"

namespace engine_test {
namespace {

// Wraps a component list in a one-object file and returns that object. The JSON comes from memory,
// so the path serves as the name that errors quote.
engine::SceneObject* Build(engine::Engine& eng, const std::string& components) {
    engine::Json j = engine::Json::parse(R"({"name": "bot", "components": )" + components + "}");
    return engine::BuildObjects(eng, {&j}, "templates/Bot.json", nullptr).front();
}

TEST(PhysicsRegistry, FieldsLoadFromFilesAndBadValuesAreNamed) {
    engine::Engine eng;
    engine::RegisterPhysicsComponents(eng.componentTypes);
    engine::SceneObject* bot = Build(eng, R"([
        {"type": "CapsuleCollider", "axis": "z", "radius": 0.3, "height": 1.5, "layer": 7, "isTrigger": true},
        {"type": "Body", "useGravity": false, "isKinematic": true, "mass": 2}])");
    auto* cap = bot->GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->axis, engine::CapsuleAxis::Z);
    EXPECT_EQ(cap->layer, 7);
    EXPECT_TRUE(cap->isTrigger);
    EXPECT_FALSE(bot->GetComponent<engine::Body>()->useGravity);

    // Each message is a fragment looked up inside the full error. Layer 7 loads above, while 32
    // must be refused.
    const std::pair<const char*, const char*> bad[] = {
        {R"([{"type": "SphereCollider", "layer": 32}])",
         "components[0] SphereCollider field \"layer\": expected a layer"},
        {R"([{"type": "CapsuleCollider", "axis": "w"}])", "field \"axis\": expected \"x\", \"y\" or \"z\""},
        {R"([{"type": "BoxCollider", "size": [1, 2]}])", "field \"size\": expected a list of 3 numbers"},
    };
    for (const auto& [json, message] : bad) {
        try {
            Build(eng, json);
            // Reached only if the build did not throw.
            ADD_FAILURE() << json;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("templates/Bot.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine_test
