/*
 * Builds a grid of day cells once, then repaints it for the current month each time the screen is
 * shown. Build keeps pointers to the parts of each cell in cells_; Show maps cells to days,
 * colours them from the stored daily results and publishes the month's title. Building has to come
 * first, since Show only walks the cells that exist: without a prefab or a grid there are none,
 * and just the title is set.
 */
#include "game/screens/daily_calendar.h"

#include <string>

#include "engine/core/civil_date.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/screens/tile_parts.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

namespace {

constexpr const char* kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

}  // namespace

void DailyCalendar::OnStart() {
    Build();
    Game::Data().Bind(Keys::kCanvasDailyVisible, KestrelTools::Core::Handler<bool>::Of<&DailyCalendar::Show>(this));
    // the lobby may open the screen as the scene starts, before this component has
    Show(Game::Data().Get(Keys::kCanvasDailyVisible, false));
}

void DailyCalendar::Build() {
    engine::Transform* grid = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    if (!dayPrefab || !grid) {
        engine().console.Error("DailyCalendar: needs its dayPrefab set and a first child to hold the days", &object());
        return;
    }
    for (int i = 0; i < 7 * kWeeks; ++i) {
        engine::SceneObject* o = engine().Instantiate(*dayPrefab, grid);
        // Cells made before a failure stay in use, as Show goes by the size of cells_.
        if (!o) return;
        o->SetName("Day" + std::to_string(i + 1));
        const int week = i / 7, weekday = i % 7;
        // Centres the grid on its parent: columns lie from -3 to 3 pitches, and with six weeks,
        // say, the rows would go from 2.5 pitches down to -2.5.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&o->transform()))
            rt->anchoredPosition = {(static_cast<float>(weekday) - 3.0f) * pitch.x,
                                    (static_cast<float>(kWeeks - 1) * 0.5f - static_cast<float>(week)) * pitch.y};
        // Show tests each of these pointers before using it, so a part may be null.
        Cell cell{o, o->GetComponent<engine::Image>(), Part<engine::Text>(*o, "Number"), nullptr, {}};
        if (engine::Transform* row = o->transform().Find("Stars")) cell.starRow = &row->object();
        for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"})
            cell.stars.push_back(Part<engine::Image>(*o, star));
        cells_.push_back(std::move(cell));
    }
}

void DailyCalendar::Show(const bool& visible) {
    if (!visible) return;
    const engine::CivilDate today = engine().application.Today();
    const DailyData& daily = Game::Daily();
    const int lead = engine::Weekday({today.year, today.month, 1});  // the cells before the 1st
    const int days = engine::DaysInMonth(today.year, today.month);
    // a day gone by unplayed is missed only once the player has begun: the days before their
    // first daily were none of theirs (a new player's month is not grey with misses)
    std::string first;  // ISO dates: their text sorts as the days do
    for (const DailyData::Day& d : daily.days)
        if (first.empty() || d.date < first) first = d.date;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell& c = cells_[i];
        // If three cells come before the 1st, cell 0 works out as day -2 and cell 3 as day 1;
        // results outside the month are hidden below.
        const int day = static_cast<int>(i) - lead + 1;
        const bool inMonth = day >= 1 && day <= days;
        if (c.object) c.object->SetActive(inMonth);
        if (!inMonth) continue;
        const engine::CivilDate date{today.year, today.month, day};
        const DailyData::Day* played = daily.Find(date);
        const bool won = played && played->stars > 0;
        // The first case that fits wins, so today's cell loses its own colour once it has been
        // played. If the first daily was on the 10th and today is the 15th, an unplayed 12th
        // counts as missed while the 8th stays plain.
        if (c.back)
            c.back->color = won                                                       ? wonColor
                : played                                                              ? playedColor
                : date == today                                                       ? todayColor
                : day < today.day && !first.empty() && engine::DateText(date) > first ? missedColor
                                                                                      : dayColor;
        if (c.number) c.number->text = std::to_string(day);
        if (c.starRow) c.starRow->SetActive(won);
        // A day with two stars lights the first two and dims the third. An unplayed day's stars
        // keep their old colours, which do not show because its row is hidden.
        for (size_t s = 0; s < c.stars.size(); ++s)
            if (c.stars[s] && played) c.stars[s]->color = static_cast<int>(s) < played->stars ? starColor : noStarColor;
    }
    // Months count from 1 and the table from 0, hence the step back.
    Game::Data().Set(Keys::kDailyMonth, std::string(kMonths[today.month - 1]) + " " + std::to_string(today.year));
}

}  // namespace Tagalong
