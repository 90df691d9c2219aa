#include "game/level/plan_marks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/engine.h"
#include "game/level/level_view.h"

namespace Tagalong {

namespace {

// Lengths along an arrow, in cells from the bot's centre: the shaft starts clear of the
// figure, and the head's tip stops a little past the centre of the cell it points to.
constexpr float kShaftStart = 0.32f;
constexpr float kHeadLength = 0.42f;
constexpr float kTipBeyond = 0.12f;
constexpr float kAboveFloor = 0.02f;  // over the floor and the figures' shadows
constexpr float kAbovePlan = 0.04f;   // a hint's arrow, over the bots' where their ways cross

bool Listed(const std::vector<int>& list, int i) { return std::find(list.begin(), list.end(), i) != list.end(); }

}  // namespace

PlanMarks::PlanMarks(engine::Engine& engine, engine::Transform& group, Looks looks)
    : engine_(engine),
      group_(&group),
      slide_{std::move(looks.slide), {}, 0},
      stay_{std::move(looks.stay), {}, 0},
      boxed_{std::move(looks.boxed), {}, 0},
      hint_{std::move(looks.hint), {}, 0} {}

void PlanMarks::Show(const std::vector<glm::ivec2>& from, const GridRules::Plan& plan) {
    Hide();
    for (size_t i = 0; i < from.size() && i < plan.bots.size(); ++i) {
        const glm::ivec2 to = plan.bots[i];
        if (to != from[i]) {
            // one arrow a leg, along turns and on past a portal's jump; the head on the last
            const GridRules::Leg* first = plan.routes.begin(i);
            const GridRules::Leg* last = plan.routes.end(i) - 1;
            for (const GridRules::Leg* leg = first; leg <= last; ++leg)
                if (leg->from != leg->to)
                    if (engine::SceneObject* arrow = Next(slide_))
                        PlaceArrow(*arrow, leg->from, leg->to, leg == first, leg == last, kAboveFloor);
            continue;
        }
        // a sleeper's own look says it stays
        if (Listed(plan.asleep, static_cast<int>(i))) continue;
        Kind& kind = Listed(plan.boxed, static_cast<int>(i)) ? boxed_ : stay_;
        if (engine::SceneObject* mark = Next(kind))
            mark->transform().localPosition = OnCell(to) + glm::vec3(0.0f, kAboveFloor, 0.0f);
    }
}

void PlanMarks::ShowHint(const std::vector<GridRules::Leg>& way) {
    HideHint();
    for (size_t i = 0; i < way.size(); ++i)
        if (way[i].from != way[i].to)
            if (engine::SceneObject* arrow = Next(hint_))
                PlaceArrow(*arrow, way[i].from, way[i].to, i == 0, i + 1 == way.size(), kAbovePlan);
}

void PlanMarks::Hide() {
    HideAll(slide_);
    HideAll(stay_);
    HideAll(boxed_);
}

void PlanMarks::HideAll(Kind& kind) {
    for (size_t i = 0; i < kind.shown && i < kind.made.size(); ++i)
        if (kind.made[i]) kind.made[i]->SetActive(false);
    kind.shown = 0;
}

void PlanMarks::Reserve(size_t slides, size_t stays, size_t boxed, size_t hints) {
    for (auto [kind, count] : {std::pair{&slide_, slides}, {&stay_, stays}, {&boxed_, boxed}, {&hint_, hints}}) {
        kind->made.reserve(count);
        while (kind->made.size() < count)
            if (!Make(*kind)) break;
    }
}

bool PlanMarks::Make(Kind& kind) {
    if (!kind.look || !group_) return false;
    // inactive from the start: nothing of it wakes, or waits to start, until it is shown
    engine::SceneObject* made = engine_.Instantiate(*kind.look, group_.get(), false);
    if (!made) return false;
    kind.made.emplace_back(made);
    return true;
}

engine::SceneObject* PlanMarks::Next(Kind& kind) {
    if (kind.shown == kind.made.size() && !Make(kind)) return nullptr;
    engine::SceneObject* mark = kind.made[kind.shown++].get();
    if (mark) mark->SetActive(true);
    return mark;
}

void PlanMarks::PlaceArrow(engine::SceneObject& arrow, glm::ivec2 from, glm::ivec2 to, bool first, bool last,
                           float lift) const {
    const glm::ivec2 step = to - from;
    const float cells = static_cast<float>(std::abs(step.x) + std::abs(step.y));
    // a leg after a turn starts on its cell, and one before a turn reaches the next one's start
    const float start = first ? kShaftStart : 0.0f;
    const float length = last ? cells + kTipBeyond : cells;
    engine::Transform& t = arrow.transform();
    t.localPosition = OnCell(from) + glm::vec3(0.0f, lift, 0.0f);
    t.localRotation = engine::LookRotation(glm::vec3(static_cast<float>(step.x), 0.0f, static_cast<float>(step.y)),
                                           {0.0f, 1.0f, 0.0f});
    if (engine::Transform* shaft = t.Find("Shaft")) {
        const float shaftEnd = std::max(last ? length - kHeadLength * 0.5f : length, start);
        shaft->localPosition = {0.0f, 0.0f, (start + shaftEnd) * 0.5f};
        shaft->localScale.z = shaftEnd - start;
    }
    if (engine::Transform* head = t.Find("Head")) {
        head->object().SetActive(last);
        head->localPosition = {0.0f, 0.0f, length - kHeadLength * 0.5f};
        head->localScale = {kHeadLength, 1.0f, kHeadLength};
    }
}

}  // namespace Tagalong
