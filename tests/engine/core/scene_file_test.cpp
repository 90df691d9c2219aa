/*
 * Checks how JSON scene and template files become live objects: filling fields, binding
 * references, waking, changing template instances and wording errors. The tests write their files
 * with WriteContent, and most then call LoadError, which loads scene S and hands back the first
 * logged error, or an empty string. After a good load they inspect the engine's objects; after a
 * bad one they look for a fragment of the message and count the roots. Content, log lines and
 * roots belong to one engine shared by all steps of a test, so loops over bad cases also depend on
 * a failed load leaving no roots for the next pass.
 */
#include <string>

#include "engine/core/scene_file.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Carries one field of each kind the loader is tested on: number, text, vector, object reference,
// transform reference, template and list.
struct Holder : engine::Component {
    // Files name this type without the prefix, as "Holder".
    ENGINE_COMPONENT("Tests.Holder")
public:
    int count = 0;
    float speed = 0;
    std::string label;
    glm::vec4 tint{0};
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> targetTransform;
    std::shared_ptr<const engine::Template> prefab;
    std::vector<int> numbers;
    // Not listed in SceneFields, so a file cannot set it; only OnWake does.
    bool wokeWithTarget = false;

    // Pairs a JSON key with the member it fills. A key that is not listed is an error, as "colour"
    // is in the cases below.
    template <class F>
    static void SceneFields(F& field) {
        // The bound is checked while loading: -1 is refused with "expected 0 or more, found -1".
        field("count", &Holder::count, engine::AtLeast(0));
        field("speed", &Holder::speed);
        field("label", &Holder::label);
        field("tint", &Holder::tint);
        field("target", &Holder::target);
        field("targetTransform", &Holder::targetTransform);
        field("prefab", &Holder::prefab);
        field("numbers", &Holder::numbers);
    }

    // Samples the reference at the moment of waking. Looking at target after the load could not
    // tell whether it was bound before or after this call.
    void OnWake() override { wokeWithTarget = static_cast<bool>(target); }
};

// Places its template as it wakes, as a level-template loader does.
struct Placer : engine::Component {
    ENGINE_COMPONENT("Tests.Placer")
public:
    std::shared_ptr<const engine::Template> prefab;

    template <class F>
    static void SceneFields(F& field) {
        field("prefab", &Placer::prefab);
    }

    void OnWake() override {
        // When prefab names the template this component belongs to, each copy would place another
        // as it wakes, without end, unless Instantiate refuses. A Placer without a prefab wakes
        // and does nothing.
        if (prefab) engine().Instantiate(*prefab);
    }
};

class SceneFileTest : public EngineTest {
protected:
    // Both types must be registered before a file uses them, since an unknown type name fails the
    // load. Box is the template most tests share: a placed root with one child, reached by path as
    // "Box/Lid".
    SceneFileTest() {
        engine.componentTypes.Add<Holder>();
        engine.componentTypes.Add<Placer>();
        WriteContent("templates/Box.json", R"({"object": {"name": "Box",
            "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
            "children": [{"name": "Lid"}]}})");
    }
    // Loads a one-scene file and returns the error line, or "" when it loaded.
    std::string LoadError(const std::string& objects) {
        // The list is pasted in as raw text, so a caller can pass malformed JSON as well as valid
        // entries. Each call overwrites the same scene file.
        WriteContent("scenes/S.json", "{\"objects\": " + objects + "}");
        // Without this, a later call in the same test would find the error of an earlier one.
        lines.clear();
        engine.scenes.LoadFirst("S");
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a "starts with" test. The 7 characters of "error: " are then cut off: "error: x" gives
        // "x".
        for (const auto& l : lines)
            if (l.rfind("error: ", 0) == 0) return l.substr(7);
        return "";
    }
};

// A refers to B and B/Deep, which stand after it in the list, so its references cannot be bound
// while A itself is being read. They have to wait until the later objects exist, yet still be
// ready before A wakes.
TEST_F(SceneFileTest, FillsFieldsAndResolvesReferencesBeforeWaking) {
    ASSERT_EQ(LoadError(R"([
        {"name": "A", "tag": "Player", "components": [{"type": "Holder", "count": 3, "speed": 1.5, "label": "hi",
            "tint": [1, 0.5, 0, 1], "target": "B/Deep", "targetTransform": "B", "prefab": "templates/Box",
            "numbers": [4, 5]}]},
        {"name": "B", "active": false, "children": [{"name": "Deep"}]}])"),
              "");
    auto* a = engine.FindObject("A");
    ASSERT_NE(a, nullptr);
    auto* h = a->GetComponent<Holder>();
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_EQ(h->tint, glm::vec4(1, 0.5f, 0, 1));
    // The path starts at a root's name and goes down through children, so "B/Deep" is the child
    // Deep of B.
    EXPECT_EQ(h->target->name(), "Deep");
    // A transform reference is written as the path of its object, here "B". B is inactive, and
    // both the path and FindObject still reach it.
    EXPECT_EQ(&h->targetTransform->object(), engine.FindObject("B"));
    EXPECT_TRUE(h->wokeWithTarget) << "references are resolved before anything wakes";
    EXPECT_EQ(h->numbers, (std::vector<int>{4, 5}));
    ASSERT_TRUE(h->prefab);

    auto* box = engine.Instantiate(*h->prefab, &a->transform());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), &a->transform());
    // Comparing a distance with a small tolerance allows for rounding in the computed position.
    EXPECT_NEAR(glm::distance(box->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f)
        << "a template's placement is taken in world terms";
    EXPECT_EQ(box->transform().GetChild(0)->object().name(), "Lid");
}

// Follows two components, one on the instance's root and one on its child, through hidden, woken
// and started.
TEST_F(SceneFileTest, AnInstanceMadeInactiveWakesWhenFirstShown) {
    WriteContent("templates/Held.json", R"({"object": {"name": "Held", "components": [{"type": "Holder"}],
        "children": [{"name": "Inner", "components": [{"type": "Holder"}]}]}})");
    const auto tpl = engine::LoadTemplate(engine, "templates/Held");
    ASSERT_TRUE(tpl);
    auto& parent = engine.CreateObject("Parent");
    // The last argument makes the instance inactive from the outset. Placing it active and hiding
    // it afterwards would be too late, as its components could already have woken.
    engine::SceneObject* held = engine.Instantiate(*tpl, &parent.transform(), false);
    ASSERT_NE(held, nullptr);
    auto* outer = held->GetComponent<Holder>();
    auto* inner = held->transform().GetChild(0)->object().GetComponent<Holder>();
    EXPECT_FALSE(held->activeSelf());
    EXPECT_EQ(held->transform().parent(), &parent.transform());
    // Gives the engine a whole frame in which it might wrongly wake something hidden.
    engine.Frame(0.1f);
    EXPECT_FALSE(outer->woken() || inner->woken()) << "nothing wakes while it is hidden";
    // Waking happens inside this call, as no frame runs before the next check. Inner was active
    // itself and only hidden by its parent, so it wakes too. Starting is checked only after the
    // following frame.
    held->SetActive(true);
    EXPECT_TRUE(outer->woken() && inner->woken());
    engine.Frame(0.1f);
    EXPECT_TRUE(outer->started() && inner->started());
}

TEST_F(SceneFileTest, ErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* objects;
        const char* error;
    };
    // The expected text leads from the file to the object's path, the component's index and type,
    // and then the field. A nested object is named by its full path, as in "A/B". In the "nme"
    // case the first object is valid, so the empty root list shows that objects already read are
    // dropped along with the bad one. The "../outside" name is refused by the resource lookup,
    // whose message has its own prefix.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "content/scenes/S.json: object \"A\" components[0]: unknown component type \"Nope\""},
        {R"([{"name": "A", "components": [{"type": "Holder", "colour": 1}]}])",
         "content/scenes/S.json: object \"A\" components[0] Holder: unknown field \"colour\" of Holder"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "count": "three"}]}]}])",
         "content/scenes/S.json: object \"A/B\" components[0] Holder field \"count\": expected an integer, found "
         "string"},
        {R"([{"name": "A", "components": [{"type": "Holder", "count": -1}]}])",
         "content/scenes/S.json: object \"A\" components[0] Holder field \"count\": expected 0 or more, found -1"},
        {R"([{"name": "A", "components": [{"type": "Holder", "tint": [1, 2]}]}])",
         "content/scenes/S.json: object \"A\" components[0] Holder field \"tint\": expected a list of 4 numbers"},
        {R"([{"name": "A", "components": [{"type": "Holder", "target": "A/Missing"}]}])",
         "content/scenes/S.json: object \"A\" components[0] Holder field \"target\": no object at the path "
         "\"A/Missing\" in this file"},
        {R"([{"name": "A", "components": [{"type": "Holder", "targetTransform": "A"}]}, {"nme": "B"}])",
         "content/scenes/S.json: objects: unknown member \"nme\" of an object"},
        {R"([{"name": "A", "components": [{"type": "Holder", "prefab": "../outside"}]}])",
         "Resources: refused the name \"../outside\": names are relative to the content folder and stay inside it"},
    };
    for (const auto& c : cases) {
        std::string err = LoadError(c.objects);
        // Searching for a fragment leaves room for other text around it; printing err shows the
        // whole message when the search fails.
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_TRUE(engine.roots().empty()) << "a bad file leaves nothing behind: " << c.objects;
    }
}

TEST_F(SceneFileTest, TemplateEntriesPlaceWholeFilesInAScene) {
    // Writing a bad template reports nothing by itself; the error comes when a scene places it.
    WriteContent("templates/Bad.json", R"({"object": {"name": "Bad", "components": [{"type": "Nope"}]}})");
    ASSERT_EQ(LoadError(R"([{"template": "templates/Box"},
        {"name": "A", "components": [{"type": "Holder", "target": "Box/Lid"}]}])"),
              "");
    EXPECT_EQ(engine.FindObject("A")->GetComponent<Holder>()->target->name(), "Lid")
        << "objects of the template are reached by path like the scene's own";
    // The message must name the template's file, where the mistake is, and not the scene that
    // placed it.
    std::string err = LoadError(R"([{"template": "templates/Bad"}])");
    EXPECT_NE(err.find("content/templates/Bad.json: object \"Bad\" components[0]: unknown component type"),
              std::string::npos)
        << err;
}

// A repeated piece lives in one template; its instances say only what differs.
TEST_F(SceneFileTest, TemplateInstancesChangeWhatDiffers) {
    // One Holder sits on the root and one on the inactive child, so a single template covers
    // changes at both levels.
    WriteContent("templates/Card.json", R"({"object": {"name": "Card", "components": [{"type": "Holder", "count": 1,
        "label": "card", "tint": [1, 1, 1, 1]}], "children": [{"name": "Face", "active": false,
        "components": [{"type": "Holder", "count": 2}]}]}})");
    // A set key is a component type, with a child's path in front when needed: "Holder" is the
    // root's, "Face/Holder" the child's. A set is matched against the template's own components,
    // so the Holder added under "components" does not make the key "Holder" ambiguous. Added
    // components use the new name in paths, hence "Ace/Face".
    ASSERT_EQ(LoadError(R"([{"template": "templates/Card", "name": "Ace", "tag": "Player",
        "set": {"Holder": {"count": 5, "enabled": false}, "Face/Holder": {"label": "ace"},
                "Transform": {"position": [1, 0, 0]}},
        "components": [{"type": "Holder", "speed": 2, "target": "Ace/Face"}],
        "children": [{"name": "Back"}, {"template": "templates/Box"}]},
        {"template": "templates/Card"}])"),
              "");
    auto* ace = engine.FindObject("Ace");
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(ace->tag(), "Player");
    EXPECT_EQ(ace->transform().localPosition, glm::vec3(1, 0, 0));
    // The order matters to the checks below: index 0 is the template's Holder changed by the set,
    // index 1 the added one.
    const auto holders = ace->GetComponents<Holder>();
    ASSERT_EQ(holders.size(), 2u) << "the template's own, then the one added";
    EXPECT_EQ(holders[0]->count, 5);
    EXPECT_FALSE(holders[0]->enabled());
    EXPECT_EQ(holders[0]->label, "card") << "what the instance does not set stays the template's";
    EXPECT_FLOAT_EQ(holders[1]->speed, 2.0f);
    EXPECT_EQ(holders[1]->target->name(), "Face") << "paths name the instance by its own name";
    engine::SceneObject& face = ace->transform().GetChild(0)->object();
    // The set touched only Face's label, so its inactive state and its count of 2 come through
    // from the template.
    EXPECT_FALSE(face.activeSelf());
    EXPECT_EQ(face.GetComponent<Holder>()->label, "ace");
    EXPECT_EQ(face.GetComponent<Holder>()->count, 2);
    // Face is child 0, Back is 1 and the nested Box is 2.
    ASSERT_EQ(ace->transform().childCount(), 3) << "the template's children, then the added ones";
    EXPECT_EQ(ace->transform().GetChild(2)->object().name(), "Box");

    // Ace was built first with count 5. A 1 here shows that its set did not alter the loaded
    // template.
    auto* plain = engine.FindObject("Card");
    ASSERT_NE(plain, nullptr) << "another instance keeps the template's name";
    EXPECT_EQ(plain->GetComponent<Holder>()->count, 1) << "and its values: the first instance changed only itself";
}

TEST_F(SceneFileTest, TemplateInstanceMistakesNameTheirFileAndPlace) {
    // Two Holders on one object make the set key "Holder" ambiguous, which a case below needs.
    WriteContent("templates/Two.json", R"({"object": {"name": "Two", "components": [{"type": "Holder"},
        {"type": "Holder"}], "children": [{"name": "Kid"}]}})");
    struct Case {
        const char* entry;
        const char* error;
    };
    // Messages use the instance's name, so the renamed Two is reported as "X". The path of a set
    // is checked even when it sets nothing, as "Cap/Transform" with an empty object shows.
    const Case cases[] = {
        {R"({"template": "templates/Box", "sets": {}})",
         "content/scenes/S.json: objects: unknown member \"sets\" of a template entry"},
        {R"({"template": "templates/Box", "name": 3})", "content/scenes/S.json: objects: \"name\" must be a text"},
        {R"({"template": "templates/Box", "set": {"Lid/Holder": {"count": 1}}})",
         "content/scenes/S.json: object \"Box\" set \"Lid/Holder\": object \"Lid\" has no Holder"},
        {R"({"template": "templates/Box", "set": {"Cap/Transform": {}}})",
         "content/scenes/S.json: object \"Box\" set \"Cap/Transform\": no object \"Cap\" under \"Box\""},
        {R"({"template": "templates/Box", "set": {"Holdr": {}}})",
         "content/scenes/S.json: object \"Box\" set \"Holdr\": unknown component type \"Holdr\""},
        {R"({"template": "templates/Box", "set": {"RectTransform": {}}})",
         "content/scenes/S.json: object \"Box\" set \"RectTransform\": unknown component type"},
        {R"({"template": "templates/Two", "set": {"Holder": {"count": 1}}})",
         "content/scenes/S.json: object \"Two\" set \"Holder\": object \"Two\" has 2 of Holder: a set names one"},
        {R"({"template": "templates/Two", "name": "X", "set": {"Kid/Transform": {"scale": 2}}})",
         "content/scenes/S.json: object \"X\" set \"Kid/Transform\" field \"scale\": expected a list of 3 numbers"},
        {R"({"template": "templates/Box", "set": {"Transform": {"colour": 1}}})",
         "content/scenes/S.json: object \"Box\" set \"Transform\": unknown field \"colour\" of Transform"},
        {R"({"template": "templates/Box", "set": [1]})",
         "content/scenes/S.json: object \"Box\": \"set\" must be an object of fields by component"},
        {R"({"template": "templates/Box", "children": [{"name": "X", "nope": 1}]})",
         "content/scenes/S.json: Box: unknown member \"nope\" of an object"},
    };
    for (const auto& c : cases) {
        // A case holds a single entry, so the brackets make it the list LoadError expects.
        const std::string err = LoadError(std::string("[") + c.entry + "]");
        EXPECT_NE(err.find(c.error), std::string::npos) << c.entry << "\n" << err;
        EXPECT_TRUE(engine.roots().empty()) << c.entry;
    }
}

TEST_F(SceneFileTest, InvalidJsonNamesTheLine) {
    std::string err = LoadError("[{\"name\": \"A\",\n }]");
    EXPECT_NE(err.find("content/scenes/S.json: invalid JSON"), std::string::npos) << err;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
}

TEST_F(SceneFileTest, TreesThatNeverEndAreRefused) {
    // Loop holds itself directly, while A and B hold each other, so the second case needs the
    // whole chain of open templates and not just the nearest one.
    WriteContent("templates/Loop.json", R"({"object": {"name": "L", "children": [{"template": "templates/Loop"}]}})");
    WriteContent("templates/A.json", R"({"object": {"name": "A", "children": [{"template": "templates/B"}]}})");
    WriteContent("templates/B.json", R"({"object": {"name": "B", "children": [{"template": "templates/A"}]}})");
    // T0 to T69 each hold the next and T70 ends the chain. No template repeats, so the check for
    // self-containment finds nothing and only the limit of 64 levels stops it.
    for (int i = 0; i < 70; ++i)
        WriteContent(
            "templates/T" + std::to_string(i) + ".json",
            R"({"object": {"name": "t", "children": [{"template": "templates/T)" + std::to_string(i + 1) + R"("}]}})");
    WriteContent("templates/T70.json", R"({"object": {"name": "end"}})");
    std::string deep;
    // Builds 2001 objects inside one another within a single file. The expected error is the
    // parser's, so the text is refused before objects are made from it.
    for (int i = 0; i < 2000; ++i) deep += R"({"name": "o", "children": [)";
    deep += R"({"name": "o"})";
    for (int i = 0; i < 2000; ++i) deep += "]}";
    struct Case {
        std::string objects;
        const char* error;
    };
    // The two large numbers fail at different stages. 1e400 does not fit a double, so parsing
    // fails; 1e39 does, but exceeds the largest float, about 3.4e38, so the error comes from the
    // position field and names its object.
    const Case cases[] = {
        {R"([{"template": "templates/Loop"}])",
         "content/templates/Loop.json: L: template \"templates/Loop\" contains itself (templates/Loop > "
         "templates/Loop)"},
        {R"([{"template": "templates/A"}])",
         "content/templates/B.json: A/B: template \"templates/A\" contains itself (templates/A > templates/B > "
         "templates/A)"},
        {R"([{"template": "templates/T0"}])", "objects nested deeper than 64 levels"},
        {"[" + deep + "]", "content/scenes/S.json: invalid JSON: objects and lists nested deeper than 64 levels"},
        {R"([{"name": "X", "transform": {"position": [0, 1e400, 0]}}])",
         "content/scenes/S.json: invalid JSON: number overflow parsing '1e400'"},
        {R"([{"name": "X", "transform": {"position": [0, 1e39, 0]}}])",
         "content/scenes/S.json: object \"X\" transform field \"position\": number out of range"},
    };
    for (const auto& c : cases) {
        std::string err = LoadError(c.objects);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_TRUE(engine.roots().empty()) << c.error;
    }
}

TEST_F(SceneFileTest, ATemplateThatPlacesItselfAsItWakesIsRefused) {
    // The file does not contain itself, so reading it succeeds; the repetition begins only when
    // Placer wakes. Q places P one level down, to show that the refusal does not depend on P being
    // a root.
    WriteContent("templates/P.json",
                 R"({"object": {"name": "P", "components": [{"type": "Placer", "prefab": "templates/P"}]}})");
    WriteContent("templates/Q.json", R"({"object": {"name": "Q", "children": [{"template": "templates/P"}]}})");
    for (const char* scene : {R"([{"template": "templates/P"}])", R"([{"template": "templates/Q"}])"}) {
        // Here the failure comes while waking, after the scene's objects are built, so the root
        // stays. The second pass therefore starts with the first one's root still there, and
        // counting from this value allows for it.
        const size_t before = engine.roots().size();
        const std::string err = LoadError(scene);
        EXPECT_NE(err.find("content/templates/P.json: placed again while its own objects wake"), std::string::npos)
            << err;
        EXPECT_EQ(engine.roots().size(), before + 1) << "the scene's own object stays: " << scene;
    }
}

TEST_F(SceneFileTest, AnEngineWithoutATransformTypeSaysSo) {
    // An empty registry lacks Transform as well as the test types. Object A mentions no transform,
    // yet loading it still needs that type.
    engine.componentTypes = engine::ComponentRegistry{};
    const std::string err = LoadError(R"([{"name": "A"}])");
    EXPECT_NE(err.find("content/scenes/S.json: object \"A\" transform: no transform type \"Transform\" is registered"),
              std::string::npos)
        << err;
    EXPECT_TRUE(engine.roots().empty());
}

}  // namespace
