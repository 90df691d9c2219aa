/*
 * Covers two sides of materials: copying on demand in renderers and loading from JSON files. A
 * renderer draws the shared asset until its own material is first asked for, then draws a private
 * copy until a shared one is assigned again. Loaded assets are cached by name, and failures yield
 * null with a console entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "tests/support/temp_dir.h"

namespace engine_test {
namespace {

using engine::Material;
using engine::MeshRenderer;

TEST(Material, OwnCopiesLeaveTheSharedAssetAlone) {
    engine::Engine eng;
    auto shared = std::make_shared<Material>();
    shared->color = {1, 0, 0, 1};
    auto& a = eng.CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = eng.CreateObject("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // Asking for the material makes the copy, so code that only wants to look should use
    // drawnMaterial.
    Material& own = a.material();
    own.color = {0.5f, 0.5f, 0.5f, 1};
    own.SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(&a.material(), &own);  // made once
    EXPECT_EQ(a.drawnMaterial(), &own);
    EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), glm::vec2(1, 1));
    EXPECT_EQ(b.drawnMaterial(), shared.get());
    EXPECT_EQ(a.sharedMaterial(), shared);

    // b copies from the untouched shared asset, so neither private copy sees the other's edits.
    b.material().color = {0, 0, 1, 1};
    EXPECT_EQ(a.material().color, glm::vec4(0.5f, 0.5f, 0.5f, 1));

    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_EQ(a.drawnMaterial()->color, glm::vec4(1, 0, 0, 1));
}

TEST(Material, AssetsLoadOnceAndBadOnesAreNamed) {
    namespace fs = std::filesystem;
    const testing_support::TempDir dir;
    fs::create_directories(dir / "materials");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "materials/Floor.json") << R"({"color": [0.2, 0.4, 0.6, 1], "texture": "tiles",
        "textureScale": [4, 2]})";
    // The misspelt key must be an error rather than be ignored.
    std::ofstream(dir / "materials/Bad.json") << R"({"colour": [1, 1, 1, 1]})";
    engine::Engine eng;
    eng.resources.SetRoot(dir.path().string());
    std::vector<std::string> errors;
    eng.console.SetSink([&](const engine::ConsoleEntry& e) { errors.push_back(e.text); });

    auto floor = engine::LoadMaterial(eng, "materials/Floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(floor->texture, "tiles");
    EXPECT_EQ(floor->GetTextureScale("_MainTex"), glm::vec2(4, 2));
    // Compares pointers: the second load must return the same object.
    EXPECT_EQ(engine::LoadMaterial(eng, "materials/Floor"), floor);

    EXPECT_FALSE(engine::LoadMaterial(eng, "materials/Bad"));
    EXPECT_FALSE(engine::LoadMaterial(eng, "materials/Missing"));
    // One entry for each failed load, in call order; the good loads above added none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"colour\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Missing.json"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace engine_test
