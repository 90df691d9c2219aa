/*
 * Fills the board's existing rows from the racer list when the scoreboard data changes, and
 * empties the board on a level reset. The reset touches no row itself: it publishes an empty list,
 * and BuildScoreboard, bound to that key, then hides the rows.
 */
#include "game/race/scoreboard.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/race/board_time.h"
#include "game/race/scoreboard_entry.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/time_span.h"

namespace Modules::RaceTools::Scripts {

using KestrelTools::Core::AnyObject;
using KestrelTools::Core::Handler;
using KestrelTools::Core::TimeSpan;

void ZScoreboard::OnWake() {
    Game::Data().BindGlobal(Tagalong::Keys::kScoreboard,
                            Handler<std::shared_ptr<BotList>>::Of<&ZScoreboard::BuildScoreboard>(this));
    Game::Event().BindGlobal(Tagalong::Events::kResetLevel,
                             Handler<AnyObject>::Of<&ZScoreboard::ResetScoreboard>(this));
}

void ZScoreboard::OnDestroyed() {
    // Each unbinding names the same key, method and object as its binding in OnWake; the two lists
    // have to change together.
    Game::Data().UnbindGlobal(Tagalong::Keys::kScoreboard,
                              Handler<std::shared_ptr<BotList>>::Of<&ZScoreboard::BuildScoreboard>(this));
    Game::Event().UnbindGlobal(Tagalong::Events::kResetLevel,
                               Handler<AnyObject>::Of<&ZScoreboard::ResetScoreboard>(this));
}

void ZScoreboard::ResetScoreboard(const AnyObject& obj) {
    (void)obj;
    // A new list takes the old one's place, so whoever still holds the old one keeps its records.
    Game::Data().Set(Tagalong::Keys::kScoreboard, std::make_shared<BotList>());
    Game::Data().Set(Tagalong::Keys::kRoundTime, TimeSpan{});
}

void ZScoreboard::BuildScoreboard(const std::shared_ptr<BotList>& list) {
    // Ranking works on a copy, so the published list keeps its own order; a null list counts as an
    // empty one.
    BotList sorted = list ? *list : BotList{};
    // a record that is none would have no time to rank by
    std::erase(sorted, nullptr);
    // Equal times keep the order they have in the list, so a tie does not swap rows between
    // rebuilds of the same list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->time.ticks < b->time.ticks; });
    const int rows = transform().childCount();
    for (int i = 0; i < rows; ++i) {
        auto* row = transform().GetChild(i)->object().GetComponent<ZScoreboardEntry>();
        if (!row) continue;
        // With five rows and three racers the last two rows are hidden; with more racers than rows
        // the slowest are not shown.
        if (static_cast<size_t>(i) >= sorted.size()) {
            row->object().SetActive(false);
            continue;
        }
        row->object().SetActive(true);
        const BotInfo& r = *sorted[static_cast<size_t>(i)];
        if (auto* label = row->name_label.get()) label->text = r.name;
        if (auto* image = row->flag.get()) image->sprite = r.flag;
        if (auto* score = row->score.get()) score->text = BoardTime(r.time);
    }
}

}  // namespace Modules::RaceTools::Scripts
