// The names that screens and templates give their components, set against each other and
// against the code's lists (toolkit/core/toolkit_names.h, game/flow/game_names.h): every key
// a binder binds is written by some code or content, every key a button writes is read,
// every event raised has a receiver, every signal a button or key sends is answered by a
// state, and each at one type. Every file is read through the real loader, so a name given
// through a template's override is seen as the game sees it.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "game/flow/game_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/core/typed_names.h"

namespace {

namespace fs = std::filesystem;
using KestrelTools::Core::NameInfo;
using KestrelTools::Core::NameKind;
using KestrelTools::Core::UsesNames;
namespace Use = KestrelTools::Core;

// One name as some code or some component uses it, and where.
struct NameUse {
    NameKind kind;
    std::string text;
    const void* type;
    std::string typeName;
    unsigned uses;
    std::string where;  // "game/flow/game_names.h", or "templates/screens/Lobby: PlayButton (…ZButtonFSM)"

    bool Does(unsigned use) const { return (uses & use) != 0; }
    // A key of this entry: the same text, or a member of this family.
    bool Names(NameKind k, const std::string& key) const {
        if (k == NameKind::Key && kind == NameKind::KeyFamily) return Use::InFamily(text, key);
        return kind == k && text == key;
    }
};

NameUse From(const NameInfo& n, std::string where) {
    return {n.kind, std::string(n.text), n.type, n.typeName(), n.uses, std::move(where)};
}

std::vector<NameUse> CodeUses() {
    std::vector<NameUse> out;
    for (const NameInfo& n : KestrelTools::kToolkitNames) out.push_back(From(n, "toolkit/core/toolkit_names.h"));
    for (const NameInfo& n : Tagalong::kGameNames) out.push_back(From(n, "game/flow/game_names.h"));
    return out;
}

// Every scene and template of `content`, each loaded on its own in a fresh engine as the game
// loads it: what their components report, and each line the loading wrote.
struct ContentNames {
    std::vector<NameUse> uses;
    std::vector<std::string> errors;
};

ContentNames ReadContent(const fs::path& content) {
    ContentNames out;
    std::vector<std::string> files;
    for (const char* folder : {"scenes", "templates"}) {
        if (!fs::is_directory(content / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(content / folder))
            if (entry.path().extension() == ".json")
                files.push_back(fs::relative(entry.path(), content).replace_extension().generic_string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        engine::Engine engine;
        engine.console.SetSink([&](const engine::ConsoleEntry& e) {
            if (e.type == engine::LogType::Error) out.errors.push_back(file + ": " + e.text);
        });
        engine.resources.SetRoot(content.string());
        tagalong_app::RegisterAllComponents(engine);
        if (file.rfind("scenes/", 0) == 0) {
            engine.scenes.LoadSceneAsync(file.substr(7));
            engine.scenes.ProcessPending();
        } else if (auto tpl = engine::LoadTemplate(engine, file)) {
            engine.Instantiate(*tpl);
        }
        std::vector<NameInfo> reported;
        for (engine::SceneObject* root : engine.roots())
            for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(true))
                if (const auto* user = dynamic_cast<const UsesNames*>(c)) {
                    reported.clear();
                    user->NamesUsed(reported);
                    for (const NameInfo& n : reported) out.uses.push_back(From(n, file + ": " + c->ToString()));
                }
    }
    return out;
}

std::string Describe(const NameUse& u, const char* verb) {
    return u.where + " " + verb + " \"" + u.text + "\" (" + u.typeName + ")";
}

// What is wrong between the uses: each a line naming the use and what it lacks.
std::vector<std::string> Faults(const std::vector<NameUse>& uses) {
    std::vector<std::string> faults;
    // `u` needs a use `wanted` of its name, at its own type
    auto need = [&](const NameUse& u, unsigned wanted, const char* verb, const std::string& lacking) {
        bool found = false;
        for (const NameUse& other : uses) {
            if (!other.Does(wanted) || !other.Names(u.kind, u.text)) continue;
            found = true;
            if (other.type != u.type)
                faults.push_back(Describe(u, verb) + ", but " + other.where + " takes it as " + other.typeName);
        }
        if (!found) faults.push_back(Describe(u, verb) + ", which " + lacking);
    };
    for (const NameUse& u : uses) {
        const bool content = u.where.find(": ") != std::string::npos;
        if (u.kind == NameKind::Key && content && u.Does(Use::kReads) && !u.Does(Use::kWrites))
            need(u, Use::kWrites, "binds", "nothing writes");
        if (u.kind == NameKind::Key && content && u.Does(Use::kWrites) && !u.Does(Use::kReads))
            need(u, Use::kReads, "writes", "nothing reads");
        if (u.kind == NameKind::Event && u.Does(Use::kRaises)) need(u, Use::kReceives, "raises", "nothing receives");
        if (u.kind == NameKind::Signal && content && u.Does(Use::kSends))
            need(u, Use::kAnswers, "sends", "no state answers");
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

std::vector<std::string> FaultsOf(const fs::path& content) {
    std::vector<NameUse> uses = CodeUses();
    ContentNames read = ReadContent(content);
    uses.insert(uses.end(), read.uses.begin(), read.uses.end());
    std::vector<std::string> faults = Faults(uses);
    faults.insert(faults.end(), read.errors.begin(), read.errors.end());
    return faults;
}

TEST(NamesContract, EveryNameOfTheShippedScreensAndTemplatesIsAnswered) {
    const std::vector<std::string> faults = FaultsOf(testing_support::ContentDir());
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A component that takes a name from its scene file must say so, or the contract cannot see it.
TEST(NamesContract, EveryComponentWithANameFieldReportsItsNames) {
    engine::Engine engine;
    tagalong_app::RegisterAllComponents(engine);
    // its key is a message to the object it touches, no name of the store, the bus or the flow
    const std::vector<std::string> notNames = {"ZColliderMessage"};
    for (const std::string& type : engine.componentTypes.Names()) {
        const engine::ComponentRegistry::TypeEntry* entry = engine.componentTypes.Find(type);
        const bool hasName = std::any_of(entry->fields.begin(), entry->fields.end(), [](const auto& f) {
            return f.name == "key" || f.name == "signal" || (f.name.size() > 3 && f.name.ends_with("Key"));
        });
        if (!hasName || entry->transform || std::find(notNames.begin(), notNames.end(), type) != notNames.end())
            continue;
        EXPECT_NE(dynamic_cast<UsesNames*>(entry->make().get()), nullptr) << type << " takes a name but reports none";
    }
}

// The faults the contract finds, each in a template of its own beside a scene that is fine.
class NamesContractFaults : public testing_support::EngineTest {};

TEST_F(NamesContractFaults, EachBrokenNameIsOneLineThatNamesItsFileAndObject) {
    auto object = [](const std::string& name, const std::string& components) {
        return R"({"object": {"name": ")" + name +
            R"(", "components": [{"type": "CanvasRenderer"}, {"type": "Text"}, )" + components + "]}}";
    };
    struct Case {
        const char* file;
        std::string text;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"templates/Unwritten", object("Title", R"({"type": "ZBindLabel", "key": "never_written"})"),
         "templates/Unwritten: Title (KestrelTools.Binders.ZBindLabel) binds \"never_written\" (string), which "
         "nothing writes"},
        {"templates/WrongType", object("Coins", R"({"type": "ZBindActive", "key": "total_coins"})"),
         "templates/WrongType: Coins (KestrelTools.Binders.ZBindActive) binds \"total_coins\" (bool), but "
         "game/flow/game_names.h takes it as string"},
        {"templates/Unread", object("Open", R"({"type": "ZButtonData", "key": "nobody_reads"})"),
         "templates/Unread: Open (KestrelTools.Controls.ZButtonData) writes \"nobody_reads\" (bool), which nothing "
         "reads"},
        {"templates/Unheard", object("Go", R"({"type": "ZButtonEvent", "key": "map_teleport"})"),
         "templates/Unheard: Go (KestrelTools.Controls.ZButtonEvent) raises \"map_teleport\" (string), which "
         "nothing receives"},
        {"templates/Unanswered", object("Quit", R"({"type": "ZButtonFSM", "key": "btn_quit"})"),
         "templates/Unanswered: Quit (KestrelTools.Controls.ZButtonFSM) sends \"btn_quit\" (string), which no "
         "state answers"},
    };
    // written and read within the content, answered by the flow, a member of the editor's tool keys
    WriteContent("scenes/Fine.json", R"({"objects": [{"template": "templates/Fine"}]})");
    WriteContent("templates/Fine.json", object("Fine", R"({"type": "ZButtonData", "key": "panel_open"},
                                   {"type": "ZBindActive", "key": "panel_open"},
                                   {"type": "ZBindActive", "key": "editor_tool_wall"},
                                   {"type": "ZButtonFSM", "key": "btn_play"})"));
    const fs::path content = dir() / "content";
    EXPECT_EQ(FaultsOf(content), std::vector<std::string>());
    for (const Case& c : cases) {
        WriteContent(std::string(c.file) + ".json", c.text);
        EXPECT_EQ(FaultsOf(content), std::vector<std::string>{c.fault}) << c.file;
        fs::remove(content / (std::string(c.file) + ".json"));
    }
}

}  // namespace
