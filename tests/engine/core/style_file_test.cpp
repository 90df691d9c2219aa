/*
 * Loads scenes of one object whose components name colours and styles kept in content/styles.json,
 * then checks either the loaded fields or the wording of the first error. A test writes the style
 * file first; the load helper then writes the scene, clears what the previous load left and starts
 * it, so one test can run many cases on a single engine. Successful loads are inspected through
 * the component found on the object.
 */
#include <string>

#include "engine/core/scene_file.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Has a colour, an integer and a text, so a style can be tried on each kind of field. The defaults
// differ from the values in the tests, so a field that was not set is noticed.
struct Swatch : engine::Component {
    ENGINE_COMPONENT("Tests.Swatch")
public:
    glm::vec4 color{1.0f};
    int size = 10;
    std::string label;

    // Gives the loader the names that scenes and styles may use for the fields; a name not listed
    // here, such as "sise", is reported as unknown.
    template <class F>
    static void SceneFields(F& field) {
        field("color", &Swatch::color);
        field("size", &Swatch::size);
        field("label", &Swatch::label);
    }
};

// Has no fields: it is there so that a style can belong to a different component from the one that
// asks for it.
struct Other : engine::Component {
    ENGINE_COMPONENT("Tests.Other")
};

class StyleFileTest : public EngineTest {
protected:
    // The types must be known before a scene names them. Scenes use the short names Swatch and
    // Other, without the "Tests." in front.
    StyleFileTest() {
        engine.componentTypes.Add<Swatch>();
        engine.componentTypes.Add<Other>();
    }
    // Loads one object with the given components; the error line, or "" when it loaded.
    std::string LoadError(const std::string& components) {
        // The components are pasted in as JSON text, so a case can hold any mistake it likes.
        WriteContent("scenes/S.json", R"({"objects": [{"name": "A", "components": )" + components + "}]}");
        lines.clear();
        // The objects of the previous load go at once, so that a search for "A" cannot find the
        // old one.
        engine.DestroySceneObjectsNow();
        engine.resources.ClearCache();  // each case has a style file of its own
        engine.scenes.LoadFirst("S");
        // Returns the first error only, without its leading "error: ", which is 7 characters long.
        for (const auto& l : lines)
            if (l.rfind("error: ", 0) == 0) return l.substr(7);
        return "";
    }
    // Valid only after a load that succeeded with a Swatch on the object, since neither pointer is
    // checked.
    Swatch& Loaded() { return *engine.FindObject("A")->GetComponent<Swatch>(); }
};

TEST_F(StyleFileTest, FieldsNameColoursAndComponentsNameStyles) {
    WriteContent("styles.json", R"({"colours": {"sea": [0.1, 0.5, 0.9, 1], "sun": [1, 0.8, 0, 1]},
        "styles": {"big": {"type": "Swatch", "size": 40, "color": "sun", "label": "styled"}}})");
    // A colour name may stand wherever the field would take its four numbers.
    ASSERT_EQ(LoadError(R"([{"type": "Swatch", "color": "sea"}])"), "");
    EXPECT_EQ(Loaded().color, glm::vec4(0.1f, 0.5f, 0.9f, 1.0f));
    // The style sets size, colour and label, and the component sets only the label. So 40 replaces
    // the default 10, and "own" wins over "styled".
    ASSERT_EQ(LoadError(R"([{"type": "Swatch", "style": "big", "label": "own"}])"), "");
    EXPECT_EQ(Loaded().size, 40) << "the style's fields";
    EXPECT_EQ(Loaded().color, glm::vec4(1.0f, 0.8f, 0.0f, 1.0f)) << "a style names colours too";
    EXPECT_EQ(Loaded().label, "own") << "the component's own fields come after its style's";
}

TEST_F(StyleFileTest, MistakesNameTheFileAndThePlace) {
    // The expected line is split in two where the style file's absolute path begins, because the
    // temporary folder in it differs from run to run.
    struct Case {
        const char* styles;  // nullptr: no style file
        const char* components;
        const char* error;
        const char* then = "";  // what follows the style file's path, when the line names it
    };
    // A mistake in the scene is reported by scene file, object and component index; one inside the
    // style file by that file and the entry's name, even though a scene's use of it brought it to
    // light. In the last case the first component is sound, so the index must be 1.
    const Case cases[] = {
        {R"({"colours": {"sea": [0, 0, 1, 1]}})", R"([{"type": "Swatch", "color": "see"}])",
         "content/scenes/S.json: object \"A\" components[0] Swatch field \"color\": no colour \"see\" in /",
         "content/styles.json;"},
        {nullptr, R"([{"type": "Swatch", "color": "sea"}])",
         "content/scenes/S.json: object \"A\" components[0] Swatch field \"color\": the colour \"sea\" needs the style "
         "file /",
         "content/styles.json, which is missing"},
        {R"({"colours": {"sea": [0, 0, 1]}})", R"([{"type": "Swatch", "color": "sea"}])",
         "content/styles.json: colours \"sea\": expected a list of 4 numbers"},
        {R"({"colours": {"sea": "sky"}})", R"([{"type": "Swatch", "color": "sea"}])",
         "content/styles.json: colours \"sea\": a colour is [r, g, b, a], not another's name"},
        {R"({"colors": {}})", R"([{"type": "Swatch", "color": "sea"}])",
         "content/styles.json: unknown member \"colors\""},
        {R"({"styles": {"big": {"size": 4}}})", R"([{"type": "Swatch", "style": "big"}])",
         "content/styles.json: styles \"big\": a style is {\"type\": COMPONENT, fields…}"},
        {R"({"styles": {"big": {"type": "Swatch", "style": "x"}}})", R"([{"type": "Swatch", "style": "big"}])",
         "content/styles.json: styles \"big\": a style holds fields, not \"style\""},
        {R"({"styles": {"big": {"type": "Swatch", "size": "large"}}})", R"([{"type": "Swatch", "style": "big"}])",
         "content/styles.json: styles \"big\" field \"size\": expected an integer, found string"},
        {R"({"styles": {"big": {"type": "Swatch", "sise": 4}}})", R"([{"type": "Swatch", "style": "big"}])",
         "content/styles.json: styles \"big\": unknown field \"sise\" of Swatch"},
        {R"({"styles": {"big": {"type": "Other"}}})", R"([{"type": "Swatch", "style": "big"}])",
         "content/scenes/S.json: object \"A\" components[0] Swatch: the style \"big\" in /",
         "content/styles.json is for Other, not Swatch"},
        {R"({"styles": {}})", R"([{"type": "Swatch", "style": "huge"}])",
         "content/scenes/S.json: object \"A\" components[0] Swatch: no style \"huge\" in /", "content/styles.json;"},
        {R"({"styles": {}})", R"([{"type": "Swatch", "style": 3}])",
         "content/scenes/S.json: object \"A\" components[0] Swatch: \"style\" must be a style's name"},
        {R"({"colours": {}})", R"([{"type": "Swatch", "color": [1, 1, 1, 1]}, {"type": "Swatch", "color": "x"}])",
         "content/scenes/S.json: object \"A\" components[1] Swatch field \"color\": no colour \"x\""},
    };
    for (const auto& c : cases) {
        // The style file of the case before is still in place, so a case without one has to remove
        // it. Removing a file that is not there is no error.
        if (c.styles)
            WriteContent("styles.json", c.styles);
        else
            std::filesystem::remove(dir() / "content/styles.json");
        const std::string err = LoadError(c.components);
        EXPECT_NE(err.find(c.error), std::string::npos) << c.components << "\n" << err;
        // An empty text is found at position 0 of any string, so cases without a second part pass
        // here.
        EXPECT_NE(err.find(c.then), std::string::npos) << c.components << "\n" << err;
        // The load is whole or nothing: even an object whose first component was fine must not
        // stay.
        EXPECT_TRUE(engine.roots().empty()) << "a bad file leaves nothing behind: " << c.components;
    }
}

}  // namespace
