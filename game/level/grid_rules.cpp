#include "game/level/grid_rules.h"

#include <algorithm>
#include <cstdlib>

#include <glm/glm.hpp>

namespace Tagalong {

namespace {

int Length(glm::ivec2 from, glm::ivec2 to) { return std::abs(to.x - from.x) + std::abs(to.y - from.y); }

glm::ivec2 Step(glm::ivec2 from, glm::ivec2 to) { return glm::sign(to - from); }

// Whether two figures, each sliding from a to b at one cell per unit of time and both
// starting at time 0, come closer than the catch reach. The offset between them is
// piecewise linear in time, a piece ending where one of them stops.
bool Meet(glm::ivec2 a0, glm::ivec2 a1, glm::ivec2 b0, glm::ivec2 b1) {
    const int la = Length(a0, a1), lb = Length(b0, b1);
    const glm::dvec2 va(Step(a0, a1)), vb(Step(b0, b1));
    const double reach2 = GridRules::kCatchReach * GridRules::kCatchReach;
    const int cuts[] = {0, std::min(la, lb), std::max(la, lb)};
    for (int k = 0; k < 2; ++k) {
        const double s = cuts[k], e = cuts[k + 1];
        if (k == 1 && e <= s) break;
        const glm::dvec2 a = glm::dvec2(a0) + va * std::min(s, static_cast<double>(la));
        const glm::dvec2 b = glm::dvec2(b0) + vb * std::min(s, static_cast<double>(lb));
        const glm::dvec2 d = a - b;
        const glm::dvec2 v = (s < la ? va : glm::dvec2(0.0)) - (s < lb ? vb : glm::dvec2(0.0));
        const double vv = glm::dot(v, v);
        // nearest point of this piece: its start when neither moves relative to the other
        const double t = vv > 0.0 ? std::clamp(-glm::dot(d, v) / vv, 0.0, e - s) : 0.0;
        const glm::dvec2 at = d + v * t;
        if (glm::dot(at, at) < reach2) return true;
    }
    return false;
}

}  // namespace

GridRules::GridRules(LevelData level, float suicideChance) : level_(std::move(level)), suicideChance_(suicideChance) {
    const glm::ivec2 size = glm::max(level_.levelSize, glm::ivec2(0));
    walls_.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), 0);
    for (const glm::ivec2& w : level_.walls)
        if (Inside(w)) walls_[static_cast<size_t>(CellIndex(w))] = 1;
}

bool GridRules::Inside(glm::ivec2 point) const {
    return point.x >= 0 && point.y >= 0 && point.x < level_.levelSize.x && point.y < level_.levelSize.y;
}

bool GridRules::IsFree(glm::ivec2 point) const {
    return Inside(point) && walls_[static_cast<size_t>(CellIndex(point))] == 0;
}

glm::ivec2 GridRules::GetMoveTarget(glm::ivec2 src, glm::ivec2 delta) const {
    glm::ivec2 cur = src;
    while (IsFree(cur + delta)) cur += delta;
    return cur;
}

glm::ivec2 GridRules::GetMoveTargetBot(glm::ivec2 src, glm::ivec2 delta, engine::Random& rng,
                                       const std::vector<glm::ivec2>& bots) const {
    const glm::ivec2 r = level_.startPos;
    glm::ivec2 cur = src;
    for (;;) {
        const glm::ivec2 next = cur + delta;
        if (!IsFree(next) || std::find(bots.begin(), bots.end(), next) != bots.end()) break;
        // a slide that would enter the runner's cell is not made at all
        if (next == r) return src;
        cur = next;
    }
    const float u = rng.Value();
    if (u < suicideChance_ && (cur.y == r.y || cur.x == r.x)) return src;
    return cur;
}

GridRules::Plan GridRules::PlanBots(engine::Random& rng) const {
    Plan plan;
    PlanBots(rng, plan);
    return plan;
}

void GridRules::PlanBots(engine::Random& rng, Plan& plan) const {
    plan.bots = level_.bots;
    plan.stuck.clear();
    plan.boxed.clear();
    for (size_t i = 0; i < plan.bots.size(); ++i) {
        const glm::ivec2 src = plan.bots[i];
        glm::ivec2 target = src;
        int k = 13;
        while (target == src) {
            // six random tries, then right, left, down and up
            const glm::ivec2 step = k >= 4 && k <= 7 ? moveDirs[static_cast<size_t>(k - 4)]
                                                     : moveDirs[static_cast<size_t>(rng.Range(0, 4))];
            target = GetMoveTargetBot(src, step, rng, plan.bots);
            --k;
            if (k == 3) {
                plan.stuck.push_back(static_cast<int>(i));
                break;
            }
        }
        if (target == src && Boxed(src, plan.bots)) plan.boxed.push_back(static_cast<int>(i));
        // written at once: later bots see this cell taken and the old one free
        plan.bots[i] = target;
    }
}

bool GridRules::Boxed(glm::ivec2 cell, const std::vector<glm::ivec2>& bots) const {
    for (const glm::ivec2& d : moveDirs) {
        const glm::ivec2 next = cell + d;
        if (IsFree(next) && next != level_.startPos && std::find(bots.begin(), bots.end(), next) == bots.end())
            return false;
    }
    return true;
}

glm::ivec2 GridRules::SlideRunner(glm::ivec2 dir) {
    level_.startPos = GetMoveTarget(level_.startPos, dir);
    return level_.startPos;
}

void GridRules::RemoveBot(int index) { level_.bots.erase(level_.bots.begin() + index); }

std::vector<int> GridRules::Catches(glm::ivec2 runnerFrom, glm::ivec2 runnerTo, const std::vector<glm::ivec2>& from,
                                    const std::vector<glm::ivec2>& to) {
    std::vector<int> caught;
    for (size_t i = 0; i < from.size(); ++i)
        if (Meet(runnerFrom, runnerTo, from[i], to[i])) caught.push_back(static_cast<int>(i));
    return caught;
}

GridRules::Outcome GridRules::Move(glm::ivec2 dir, engine::Random& rng) { return Move(dir, PlanBots(rng)); }

GridRules::Outcome GridRules::Move(glm::ivec2 dir, const Plan& plan) {
    Outcome out;
    out.botsFrom = level_.bots;
    out.stuck = plan.stuck;
    out.botsTo = plan.bots;
    level_.bots = plan.bots;
    out.runnerFrom = level_.startPos;
    out.runnerTo = SlideRunner(dir);
    out.caught = Catches(out.runnerFrom, out.runnerTo, out.botsFrom, out.botsTo);
    for (auto it = out.caught.rbegin(); it != out.caught.rend(); ++it) RemoveBot(*it);
    return out;
}

std::vector<bool> GridRules::Reachable(glm::ivec2 from, bool stopAnywhere) const {
    const glm::ivec2 size = level_.levelSize;
    std::vector<bool> crossed(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), false);
    if (!IsFree(from)) return crossed;
    std::vector<bool> stop(crossed.size(), false);
    std::vector<glm::ivec2> todo{from};
    stop[static_cast<size_t>(CellIndex(from))] = true;
    crossed[static_cast<size_t>(CellIndex(from))] = true;
    while (!todo.empty()) {
        const glm::ivec2 src = todo.back();
        todo.pop_back();
        for (const glm::ivec2& d : moveDirs) {
            glm::ivec2 cur = src;
            while (IsFree(cur + d)) {
                cur += d;
                const auto i = static_cast<size_t>(CellIndex(cur));
                crossed[i] = true;
                if ((stopAnywhere || !IsFree(cur + d)) && !stop[i]) {
                    stop[i] = true;
                    todo.push_back(cur);
                }
            }
        }
    }
    return crossed;
}

}  // namespace Tagalong
