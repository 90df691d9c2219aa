/*
 * Holds one shared context per engine and fills it at start-up. Install stores the level check and
 * hooks Load before the first scene and AfterLoad after it; Load reads the saves, the tuning, the
 * shop, the levels and the chapters, and AfterLoad starts the state machine. The accessors hand
 * out references into that context, and those for the saved data build it on first use if Load has
 * not run yet. Level indices are positions in the sorted level list, so the gates and PlayIndex
 * depend on its order.
 */
#include "game/flow/game.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/json_record.h"
#include "engine/core/utf8_text.h"
#include "game/flow/collation.h"
#include "game/flow/save_notices.h"
#include "game/flow/game_names.h"
#include "game/flow/language.h"
#include "game/flow/states.h"
#include "toolkit/core/log.h"

using KestrelTools::Core::Log;

struct Game::Context {
    explicit Context(engine::Engine& e) : engine(e), fsm(e), event(e), data(e) {}
    engine::Engine& engine;
    StateMachine fsm;
    KestrelTools::Core::EventManager event;
    KestrelTools::Core::ObservableData data;
    // These four stay null until Load or their own accessor builds them from the engine. Load
    // replaces what was built before it, so a reference taken earlier must not be kept across it.
    std::unique_ptr<PrefsManager> prefs;
    std::unique_ptr<StarsData> stars;
    std::unique_ptr<DailyData> daily;
    std::unique_ptr<Tagalong::ShopData> shop;
    KestrelTools::Utils::GameSettings settings;
    Tagalong::ShopCatalogue catalogue;
    std::vector<Tagalong::LevelData> levels;
    std::vector<Tagalong::Chapter> chapters;
    LevelCheck levelCheck;
};

namespace {

// A save from before chapters had gates holds no "opened" beside its stars: every level it
// had reached stays open, and the save says so from now on. A new save writes it with its
// first win's stars.
void OpenWhatWasReached(engine::Engine& e, const PrefsManager& prefs, StarsData& stars) {
    if (prefs.level <= 0 || prefs.level <= stars.opened) return;
    if (e.settings.HasKey(StarsData::kKey)) {
        try {
            // The raw text is read because the loaded number cannot show whether "opened" was in
            // the save. Where it was, later progress must not raise it: opened 12 with level 13
            // ends here.
            const engine::Json stored = engine::ParseJson(e.settings.GetString(StarsData::kKey));
            if (!stored.is_object() || stored.contains("opened")) return;
        } catch (const engine::RecordError&) {
            return;  // kept aside as it was read: the stars start over, and so does what they open
        }
    }
    stars.opened = prefs.level;
    stars.Save();
}

}  // namespace

Game::Context& Game::context() { return context(engine::Engine::Current()); }
Game::Context& Game::context(engine::Engine& engine) { return engine.Service<Context>(); }

Game::StateMachine& Game::Fsm() { return context().fsm; }
Game::StateMachine& Game::Fsm(engine::Engine& engine) { return context(engine).fsm; }
KestrelTools::Core::EventManager& Game::Event() { return context().event; }
KestrelTools::Core::EventManager& Game::Event(engine::Engine& engine) { return context(engine).event; }
KestrelTools::Core::ObservableData& Game::Data() { return context().data; }
KestrelTools::Core::ObservableData& Game::Data(engine::Engine& engine) { return context(engine).data; }
KestrelTools::Utils::GameSettings& Game::Settings() { return context().settings; }
std::vector<Tagalong::LevelData>& Game::Levels() { return context().levels; }
std::vector<Tagalong::LevelData>& Game::Levels(engine::Engine& engine) { return context(engine).levels; }
const std::vector<Tagalong::Chapter>& Game::Chapters() { return context().chapters; }

int Game::ChapterOfLevel(int index) { return Tagalong::ChapterOf(Chapters(), index); }

std::string Game::GateSaying(int chapter) {
    const auto& chapters = Chapters();
    if (chapter < 0 || static_cast<size_t>(chapter) >= chapters.size()) return "";
    const Tagalong::Chapter& c = chapters[static_cast<size_t>(chapter)];
    // A chapter asking for 12 stars with 11 won before it gives 1, and so the singular wording.
    const int more = c.stars - Tagalong::StarsBefore(chapters, static_cast<size_t>(chapter), Levels(), Stars());
    const std::string needed = more == 1 ? "1 MORE STAR NEEDED" : std::to_string(more) + " MORE STARS NEEDED";
    // and, at the gate, how they are won: every level before it won once, only a better win adds
    const int n = static_cast<int>(Levels().size());
    // The progress can run past the last level, so it is taken within the cycle: 30 with 20 levels
    // is 10, which is at the gate of a chapter beginning at 10. The test of n comes first because
    // a remainder by 0 is undefined.
    const bool atTheGate = n > 0 && Prefs().level % n >= c.begin;
    return atTheGate ? needed + "\nREPLAY LEVELS IN FEWER MOVES" : needed;
}

bool Game::ChapterOpen(int chapter) {
    // A negative chapter counts as open, and is tested first because the cast to size_t would turn
    // it into a huge index.
    return chapter < 0 || Tagalong::ChapterOpen(Chapters(), static_cast<size_t>(chapter), Levels(), Prefs(), Stars());
}

PrefsManager& Game::Prefs() { return Prefs(engine::Engine::Current()); }

PrefsManager& Game::Prefs(engine::Engine& engine) {
    auto& c = context(engine);
    if (!c.prefs) c.prefs = std::make_unique<PrefsManager>(c.engine);
    return *c.prefs;
}

StarsData& Game::Stars() {
    auto& c = context();
    if (!c.stars) c.stars = std::make_unique<StarsData>(c.engine);
    return *c.stars;
}

DailyData& Game::Daily() {
    auto& c = context();
    if (!c.daily) c.daily = std::make_unique<DailyData>(c.engine);
    return *c.daily;
}

Tagalong::ShopData& Game::Shop() { return Shop(engine::Engine::Current()); }

Tagalong::ShopData& Game::Shop(engine::Engine& engine) {
    auto& c = context(engine);
    if (!c.shop) c.shop = std::make_unique<Tagalong::ShopData>(c.engine);
    return *c.shop;
}

const Tagalong::ShopCatalogue& Game::Catalogue() { return context().catalogue; }
const Tagalong::ShopCatalogue& Game::Catalogue(engine::Engine& engine) { return context(engine).catalogue; }

int Game::PlayIndex() {
    const int n = static_cast<int>(Levels().size());
    if (n == 0) return -1;
    // A picked level is used while it is in range: with 12 levels, 5 plays 5, while 12 or the
    // default -1 falls back to the progress, where 14 gives 2.
    const int replay = Data().Get(Tagalong::Keys::kReplayLevel, -1);
    if (replay >= 0 && replay < n) return replay;
    return Prefs().level % n;  // never negative: the saved progress refuses that
}

int Game::RequestedHeight(int width, int height) {
    // Scales the screen to a width of 720 in its own proportions and drops any fraction: 1080 x
    // 1920 asks for 1280.
    return static_cast<int>(static_cast<float>(height) * 720.0f / static_cast<float>(width));
}

// A rate of 60 or 70 gives 1; 90 or 120 gives 2, one frame for two refreshes.
int Game::VSyncCountFor(int refreshRate) { return refreshRate > 70 ? 2 : 1; }

void Game::Load(engine::Engine& e) {
    Context& c = context(e);
    e.screen.SetResolution(720, RequestedHeight(e.screen.width, e.screen.height), true, 60);
    e.screen.vSyncCount = VSyncCountFor(e.screen.currentRefreshRate);

    c.prefs = std::make_unique<PrefsManager>(e);
    c.stars = std::make_unique<StarsData>(e);
    c.daily = std::make_unique<DailyData>(e);
    c.shop = std::make_unique<Tagalong::ShopData>(e);
    Tagalong::UseChosenLanguage(e);

    if (auto settings = e.resources.LoadRecord<KestrelTools::Utils::GameSettings>("GameSettings")) {
        c.settings = *settings;
    } else {
        // Reports a missing file alone, since the loader itself names the fault in one that is
        // there but cannot be read. In both cases the defaults replace whatever an earlier Load
        // left.
        if (!e.resources.Exists("GameSettings", ".json"))
            e.console.Error("The tuning asset \"GameSettings\" is missing (" +
                            e.resources.DisplayPath("GameSettings", ".json") + "); playing with the default values");
        c.settings = KestrelTools::Utils::GameSettings{};
    }

    if (auto catalogue = e.resources.LoadRecord<Tagalong::ShopCatalogue>("Shop")) {
        c.catalogue = *catalogue;
    } else {
        if (!e.resources.Exists("Shop", ".json"))
            e.console.Error("The shop's catalogue \"Shop\" is missing (" + e.resources.DisplayPath("Shop", ".json") +
                            "); the shop offers the runner's own look alone");
        c.catalogue = Tagalong::ShopCatalogue{};
    }

    // Load fills the list from nothing, so running it again does not double the levels.
    c.levels.clear();
    for (const std::string& name : e.resources.List("levels", ".json")) {
        auto level = e.resources.LoadRecord<Tagalong::LevelData>(name);
        if (!level) continue;  // the loader has named the file and the fault
        // Calling an empty std::function throws, so it is tested first; with no check installed, a
        // level that could be read is kept.
        const std::vector<std::string> faults = c.levelCheck ? c.levelCheck(*level) : std::vector<std::string>{};
        for (const std::string& fault : faults) e.console.Error(e.resources.DisplayPath(name, ".json") + ": " + fault);
        if (!faults.empty()) continue;
        level->name = engine::TextOf(engine::ResourceStem(name));  // a key of the stars, written as JSON
        c.levels.push_back(std::move(*level));
    }
    // Stable, so names that compare equal keep the order they were listed in. The saved progress
    // and a replay are positions in this list, so a level added in the middle shifts the ones
    // after it, while stars go by name.
    std::stable_sort(c.levels.begin(), c.levels.end(),
                     [](const auto& a, const auto& b) { return Tagalong::CompareNames(a.name, b.name) < 0; });
    if (c.levels.empty())
        e.console.Error("No level assets in the folder \"levels\" (" + e.resources.DisplayPath("levels", "") +
                        "); there is nothing to play");
    for (const auto& level : c.levels) Log::Debug(level.name);

    // without a chapters file, one chapter of every level, open
    Tagalong::ChapterList chapters;
    // The file is optional, so it is looked for first and its absence raises no error line.
    if (e.resources.Exists("Chapters", ".json"))
        if (auto read = e.resources.LoadRecord<Tagalong::ChapterList>("Chapters")) chapters = *read;
    // Must follow the sort, as chapters refer to levels by position.
    c.chapters = Tagalong::ChaptersOf(c.levels, chapters);
    OpenWhatWasReached(e, *c.prefs, *c.stars);
}

void Game::AfterLoad(engine::Engine& engine) {
    if (engine.scenes.activeSceneName() == "LevelEditor") return;
    Fsm(engine).Go(std::make_shared<States::SInit>());
}

void Game::Install(engine::Engine& engine, LevelCheck check) {
    // Stored before the hooks are added, as Load reads it when it goes through the level files.
    context(engine).levelCheck = std::move(check);
    Tagalong::WatchSaves(engine);
    // Both hooks hold the engine by reference, so it must still exist when they run.
    engine.AddBeforeFirstSceneHook([&engine] { Game::Load(engine); });
    engine.AddAfterFirstSceneHook([&engine] { Game::AfterLoad(engine); });
}
