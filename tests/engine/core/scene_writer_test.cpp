/*
 * Checks the way back from scene documents to text. CanonicalFile drops what loading would supply
 * anyway, FormatSceneFile lays the result out, and InflatedFile does the reverse by writing fields
 * out in full. DescribeDocument and FirstDifference compare what two documents mean rather than
 * how they are written. The fixture supplies the style and template files that the documents,
 * parsed from strings in the tests, refer to.
 */
#include <string>

#include "engine/core/scene_describe.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_writer.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// The defaults of count, speed, label and tint are not zero or empty, so dropping a default can be
// told apart from dropping a zero: a count of 3 goes, a count of 4 stays.
struct Dial : engine::Component {
    ENGINE_COMPONENT("Tests.Dial")
public:
    int count = 3;
    float speed = 0.5f;
    std::string label = "dial";
    glm::vec4 tint{1.0f};
    engine::Ref<engine::SceneObject> target;
    std::vector<int> marks;

    // This order does not decide the written one: a document giving label, count, speed keeps that
    // order in the layout cases below.
    template <class F>
    static void SceneFields(F& field) {
        field("count", &Dial::count);
        field("speed", &Dial::speed);
        field("label", &Dial::label);
        field("tint", &Dial::tint);
        field("target", &Dial::target);
        field("marks", &Dial::marks);
    }
};

class SceneWriterTest : public EngineTest {
protected:
    SceneWriterTest() {
        engine.componentTypes.Add<Dial>();
        // "white" equals Dial's default tint, while "fast" moves speed from 0.5 to 4. Tests can
        // thus tell a type's default from a value given by name or by style.
        WriteContent("styles.json", R"({"colours": {"white": [1, 1, 1, 1], "sea": [0, 0.5, 1, 1]},
            "styles": {"fast": {"type": "Dial", "speed": 4}}})");
        WriteContent("templates/Knob.json", R"({"object": {"name": "Knob", "components": [{"type": "Dial"}]}})");
    }
    // Runs parsing, shortening and layout in one go, so a comparison of its result covers all
    // three.
    std::string Canonical(const std::string& text) {
        return engine::FormatSceneFile(engine::CanonicalFile(engine, engine::ParseJson(text), "S.json"));
    }
    engine::Json Describe(const engine::Json& doc) { return engine::DescribeDocument(engine, doc, "S.json"); }
};

// What loading gives anyway goes; what the author chose to name or set stays.
TEST_F(SceneWriterTest, LeavesOutWhatLoadingGivesAnyway) {
    // A value is measured against what would apply without it. In the second Dial that is the
    // style, so speed 4.0 goes although the type's default is 0.5, while count 4 differs from 3
    // and stays. On the instance, count 3 stays inside "set" but goes from the added Dial, whose
    // default is known.
    const std::string written = Canonical(R"({"objects": [
        {"name": "A", "tag": "", "active": true, "transform": {"type": "Transform", "position": [0, 0, 0],
            "scale": [2, 2, 2]},
         "components": [
            {"type": "Dial", "enabled": true, "count": 3, "speed": 0.5, "label": "other", "tint": "white",
             "target": "A/B", "marks": []},
            {"type": "Dial", "enabled": false, "style": "fast", "speed": 4.0, "count": 4, "target": null}],
         "children": [{"name": "B", "active": false, "transform": {}, "components": [], "children": []}]},
        {"template": "templates/Knob", "name": "K", "active": true, "set": {"Dial": {"count": 3, "speed": 18.0}},
         "components": [{"type": "Dial", "count": 3}]}]})");
    EXPECT_EQ(written, R"({
  "objects": [
    {
      "name": "A",
      "transform": {"scale": [2, 2, 2]},
      "components": [
        {"type": "Dial", "label": "other", "tint": "white", "target": "A/B"},
        {"type": "Dial", "enabled": false, "style": "fast", "count": 4}
      ],
      "children": [{"name": "B", "active": false}]
    },
    {
      "template": "templates/Knob",
      "name": "K",
      "active": true,
      "set": {"Dial": {"count": 3, "speed": 18}},
      "components": [{"type": "Dial"}]
    }
  ]
}
)") << "a named colour stays even at the default, so the style file still reaches it; "
       "an instance's set and activity stay as written, since the template may change";
    EXPECT_EQ(Canonical(written), written) << "the writer's form is its own form";
}

TEST_F(SceneWriterTest, LaysTheTextOutOneWay) {
    struct Case {
        const char* doc;
        const char* text;
    };
    // The first case fits on one line; 18.0 becomes 18 and 55.199999999999996 becomes 55.2, a
    // difference far below a float's precision. In the second, a list of numbers stays on one line
    // however long it is. In the third, a component too long for one line packs several members to
    // a line and breaks between members, never inside the tint list.
    const Case cases[] = {
        {R"({"object": {"name": "N", "transform": {"position": [18.0, 55.199999999999996, 0.1]}}})",
         "{\"object\": {\"name\": \"N\", \"transform\": {\"position\": [18, 55.2, 0.1]}}}\n"},
        {R"({"object": {"name": "N", "components": [{"type": "Dial", "marks": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
            13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36]}]}})",
         R"({
  "object": {
    "name": "N",
    "components": [
      {
        "type": "Dial",
        "marks": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36]
      }
    ]
  }
}
)"},
        {R"({"object": {"name": "N", "components": [{"type": "Dial", "label": "a label long enough to leave no room",
            "count": 12, "speed": 2, "tint": [0.25, 0.5, 0.75, 1], "marks": [1, 2]}]}})",
         R"({
  "object": {
    "name": "N",
    "components": [
      {
        "type": "Dial", "label": "a label long enough to leave no room", "count": 12, "speed": 2,
        "tint": [0.25, 0.5, 0.75, 1], "marks": [1, 2]
      }
    ]
  }
}
)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Canonical(c.doc), c.text) << c.doc;
}

// The full form loads as the short one does, and the writer finds the short one in it.
TEST_F(SceneWriterTest, TheFullFormLoadsTheSameAndWritesBackShort) {
    // Mixes values from a style, a named colour, a template and plain defaults, so the full form
    // has to draw on each of them.
    const engine::Json doc = engine::ParseJson(R"({"objects": [
        {"name": "A", "transform": {"rotation": [0, 90, 0]}, "components": [{"type": "Dial", "style": "fast",
            "tint": "sea", "target": "A/B", "marks": [2]}], "children": [{"name": "B"}]},
        {"template": "templates/Knob", "set": {"Dial": {"label": "k"}}, "children": [{"name": "C",
            "components": [{"type": "Dial", "count": 9}]}]}]})");
    const engine::Json full = engine::InflatedFile(engine, doc, "S.json");
    const engine::Json& dial = full["objects"][0]["components"][0];
    // The document gives no count, and the style sets only speed, so 3 is Dial's own default.
    EXPECT_EQ(dial["count"], 3) << "every field is written out";
    EXPECT_EQ(dial["speed"], 4) << "at what the style gives it";
    EXPECT_EQ(full["objects"][1]["children"][0]["components"][0]["label"], "dial");
    // Filling in the rest of a set would turn the template's values into the instance's own.
    EXPECT_EQ(full["objects"][1]["set"], doc["objects"][1]["set"]) << "what an instance sets is left alone";
    // An empty string means that no difference was found.
    EXPECT_EQ(engine::FirstDifference(Describe(full), Describe(doc)), "");
    // Shortening the full form must give exactly what shortening the original gives, so nothing
    // added by inflation may survive.
    EXPECT_EQ(engine::CanonicalFile(engine, full, "S.json"), engine::CanonicalFile(engine, doc, "S.json"));
}

TEST_F(SceneWriterTest, DifferencesNameTheObjectComponentAndField) {
    // Here count is left out, yet the message below reads "3 against 4": a description holds
    // defaults too, so a missing field compares as its value.
    const auto a = Describe(engine::ParseJson(
        R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Dial"}]}]}]})"));
    const auto b = Describe(engine::ParseJson(
        R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Dial", "count": 4}]}]}]})"));
    EXPECT_EQ(engine::FirstDifference(a, a), "");
    EXPECT_EQ(engine::FirstDifference(a, b), "A/B components[0] Dial count: 3 against 4");
    // B has no components here, so the lists differ in length and the message gives the two counts
    // instead of a field.
    const auto c = Describe(engine::ParseJson(R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})"));
    EXPECT_EQ(engine::FirstDifference(a, c), "A/B components: 1 items against 0");
}

}  // namespace
