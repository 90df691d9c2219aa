/*
 * Builds scene objects from JSON text and checks the components that come out, then feeds in bad
 * values and checks the error text. The fixture registers the sprite and UI component types and
 * sets the content root before any test body runs, as the JSON names both component types and
 * sprites. Each test goes through Build, which either returns the root object or lets the loader's
 * ContentError through.
 */
#include "engine/ui/ui_components.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/content_error.h"
#include "tests/support/engine_fixture.h"
#include "engine/core/scene_file.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/paths.h"

namespace engine {
namespace {

struct UiFile : testing_support::EngineTest {
    UiFile() {
        RegisterSpriteComponents(engine.componentTypes);
        RegisterUiComponents(engine.componentTypes);
        engine.resources.SetRoot(testing_support::UiContent());
    }
    SceneObject& Build(const std::string& text) {
        Json j = Json::parse(text);
        // The name "test.json" is what errors quote as their source. The result is the first
        // object built, here the only top-level one; its children are reached through its
        // transform.
        return *BuildObjects(engine, {&j}, "test.json", nullptr).front();
    }
};

TEST_F(UiFile, SceneFilesDescribeCanvasesRectanglesAndGraphics) {
    SceneObject& root = Build(R"({"name": "Canvas", "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas", "sortingOrder": 9, "referenceResolution": [360, 640], "enabled": false},
                       {"type": "GraphicRaycaster"}],
        "children": [
          {"name": "Flag", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
                                         "sizeDelta": [0, 0], "pivot": [0, 0], "anchoredPosition": [0, 0]},
           "components": [{"type": "Image", "sprite": "flags/Red", "imageType": "Filled", "fillAmount": 0.25,
                           "color": [1, 0.5, 0.5, 1]},
                          {"type": "CanvasRenderer", "color": [0.5, 0.5, 0.5, 1], "alpha": 0.5}]},
          {"name": "Label", "transform": {"type": "RectTransform"},
           "components": [{"type": "Text", "text": null, "alignment": "MiddleCenter", "fontSize": 30,
                           "raycastTarget": false}]},
          {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": null}]}]})");
    Canvas* canvas = root.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(canvas->sortingOrder, 9);

    SceneObject& flag = root.transform().GetChild(0)->object();
    // transform() gives the base type, so the cast shows that the "type" key chose a
    // RectTransform. A pointer cast yields null on a mismatch, which the assertion turns into a
    // plain failure.
    auto* rt = dynamic_cast<RectTransform*>(&flag.transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0.5f));
    // The colour expected below is worked out per channel: red 1 * 0.5 = 0.5, green and blue 0.5 *
    // 0.5 = 0.25, and alpha 1 * 1 * 0.5 = 0.5, the last factor being the renderer's separate
    // "alpha".
    Image* image = flag.GetComponent<Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->width, 2);
    EXPECT_EQ(image->type, ImageType::Filled);
    // the image draws with its colour times its canvas renderer's
    EXPECT_EQ(image->drawColor(), glm::vec4(0.5f, 0.25f, 0.25f, 0.5f));

    // Children keep the order of the file, so index 1 is "Label".
    Text* label = root.transform().GetChild(1)->object().GetComponent<Text>();
    EXPECT_FALSE(label->text.has_value());  // null stays null, not ""
    EXPECT_EQ(label->alignment, TextAlignment::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget);
}

TEST_F(UiFile, BadValuesNameTheFileAndField) {
    // Each row holds one component with a single bad value and a fragment its message must
    // contain.
    struct {
        const char* component;
        const char* expect;
    } cases[] = {
        {R"({"type": "Image", "sprite": "flags/Nope"})", "sprite \"flags/Nope\" cannot be loaded"},
        {R"({"type": "Image", "imageType": "Tiled"})", "expected one of \"Simple\", \"Filled\""},
        {R"({"type": "Text", "alignment": 3})", "expected one of \"UpperLeft\""},
        {R"({"type": "Canvas", "enabled": "no"})", "\"enabled\" must be true or false"},
    };
    for (const auto& c : cases) {
        try {
            // The component is the only one in its object, hence the components[0] expected in
            // every message.
            Build(std::string(R"({"name": "A", "components": [)") + c.component + "]}");
            // Reached only when Build did not throw. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << c.component << " was accepted";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("test.json: object \"A\" components[0]"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace engine
