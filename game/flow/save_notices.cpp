/*
 * Turns notices from the stored settings into words for the player: an alert, a console warning
 * and an event carrying the same line. A notice that comes before the first scene is up waits in a
 * queue, one entry per distinct line; the after-first-scene hook raises the flag and schedules the
 * queue, and later notices are told at once. Flag, queue and the last line told sit in one engine
 * service, which both callbacks and the telling share.
 */
#include "game/flow/save_notices.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/core/ez.h"

namespace Tagalong {

namespace {

constexpr float kPastTheLoader = 0.8f;  // seconds after the first scene, as a refused link's alert
constexpr float kShown = 3.5f;
constexpr int kFontSize = 44;  // the overlay's 80 fits a dozen letters; these take two lines

struct SaveNotices {
    explicit SaveNotices(engine::Engine&) {}
    bool sceneUp = false;
    std::vector<NoticeWords> waiting;
    std::string last;
    float lastAt = -1e9f;
};

void Tell(engine::Engine& engine, const NoticeWords& words) {
    SaveNotices& notices = engine.Service<SaveNotices>();
    const float now = engine.time.realtimeSinceStartup;
    // a win writes the progress and the stars: one failure is told once
    if (words.line == notices.last && now - notices.lastAt < kShown) return;
    // A dropped repeat returns before this, so the window runs from the last telling: a line told
    // at 10 s is silent at 12 s and told again from 13.5 s.
    notices.last = words.line;
    notices.lastAt = now;
    engine.console.Warning(words.line);
    KestrelTools::Utils::AlertParams::Build(words.alert)
        .SetColor({1.0f, 0.45f, 0.4f, 1.0f})
        .SetSize(kFontSize)
        .SetTime(kShown)
        .Show(Game::Event(engine));
    Game::Event(engine).Invoke(Events::kSavesNotice, KestrelTools::Core::Text(words.line));
}

}  // namespace

NoticeWords WordsFor(const engine::SettingsNotice& notice) {
    if (notice.kind == engine::SettingsNotice::Kind::AnotherWindow) {
        const std::string where = notice.tab ? "TAB" : "WINDOW";
        return {"ALSO OPEN IN\nANOTHER " + where,
                "also open in another " + std::string(notice.tab ? "tab" : "window") + "; each saves what it changes"};
    }
    // Both failures differ in their line, so a full storage and a refused write are told
    // separately, even within one window.
    if (notice.full)
        return {"progress is not being saved:\nstorage is full", "progress is not being saved: storage is full"};
    return {"progress is not being saved", "progress is not being saved"};
}

void WatchSaves(engine::Engine& engine) {
    engine.settings.OnNotice([&engine](const engine::SettingsNotice& notice) {
        SaveNotices& notices = engine.Service<SaveNotices>();
        const NoticeWords words = WordsFor(notice);
        if (notices.sceneUp)
            Tell(engine, words);
        else if (std::none_of(notices.waiting.begin(), notices.waiting.end(),
                              [&](const NoticeWords& w) { return w.line == words.line; }))
            notices.waiting.push_back(words);
    });
    engine.AddAfterFirstSceneHook([&engine] {
        SaveNotices& notices = engine.Service<SaveNotices>();
        notices.sceneUp = true;
        // one after another: a newer alert would replace the one shown
        float at = kPastTheLoader;
        for (const NoticeWords& words : notices.waiting) {
            // Two waiting notices are told at 0.8 s and 4.3 s. The words are captured by copy, as
            // the queue is cleared below before the waits end.
            KestrelTools::Core::EZ::Spawn(true)->Wait(at)->Add([&engine, words] { Tell(engine, words); });
            at += kShown;
        }
        notices.waiting.clear();
    });
}

}  // namespace Tagalong
