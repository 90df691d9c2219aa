#include "game/level/grid_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <glm/glm.hpp>

namespace Tagalong {

namespace {

bool Holds(const std::vector<glm::ivec2>& cells, glm::ivec2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

int DirIndex(glm::ivec2 d) {
    for (size_t i = 0; i < GridRules::moveDirs.size(); ++i)
        if (GridRules::moveDirs[i] == d) return static_cast<int>(i);
    return 0;
}

// Where a figure sliding along legs [leg, end) is at time `t` from the start of its slide,
// and how it moves then: along the leg under way, or standing where the last one ended.
struct Cursor {
    const GridRules::Leg* leg;
    const GridRules::Leg* end;
    double start = 0.0;  // when `leg` begins

    // Moves on to the leg under way at `t`: at a jump, the one after it.
    void To(double t) {
        while (leg + 1 != end && start + leg->Cells() <= t) {
            start += leg->Cells();
            ++leg;
        }
    }
    bool Moving(double t) const { return t < start + leg->Cells(); }
    glm::dvec2 Velocity(double t) const {
        return Moving(t) ? glm::dvec2(glm::sign(leg->to - leg->from)) : glm::dvec2(0.0);
    }
    glm::dvec2 At(double t) const {
        if (!Moving(t)) return glm::dvec2(leg->to);
        return glm::dvec2(leg->from) + glm::dvec2(glm::sign(leg->to - leg->from)) * (t - start);
    }
    // When the leg under way ends; never while standing.
    double Next(double t) const { return Moving(t) ? start + leg->Cells() : std::numeric_limits<double>::infinity(); }
};

// Slides are straight and take one unit of time per cell, so this is both a slide's length and its
// duration.
int Length(glm::ivec2 from, glm::ivec2 to) { return std::abs(to.x - from.x) + std::abs(to.y - from.y); }

// Whether two figures, each sliding straight from a to b at one cell per unit of time and
// both starting at time 0, come closer than the catch reach: the slides of a board without
// pieces. The offset between them is piecewise linear in time, a piece ending where one of
// them stops.
bool MeetStraight(glm::ivec2 a0, glm::ivec2 a1, glm::ivec2 b0, glm::ivec2 b1) {
    const int la = Length(a0, a1), lb = Length(b0, b1);
    const glm::dvec2 va(glm::sign(a1 - a0)), vb(glm::sign(b1 - b0));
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

// Whether two figures, each sliding along its legs at one cell per unit of time and both
// starting at time 0, come closer than the catch reach. Between two moments where either
// turns, jumps or stops, the offset between them is linear in time.
bool Meet(const GridRules::Leg* a0, const GridRules::Leg* a1, const GridRules::Leg* b0, const GridRules::Leg* b1) {
    if (a0 == a1 || b0 == b1) return false;
    if (a0 + 1 == a1 && b0 + 1 == b1) return MeetStraight(a0->from, a0->to, b0->from, b0->to);
    const double reach2 = GridRules::kCatchReach * GridRules::kCatchReach;
    Cursor a{a0, a1}, b{b0, b1};
    double t = 0.0;
    for (;;) {
        a.To(t);
        b.To(t);
        const double until = std::min(a.Next(t), b.Next(t));
        const glm::dvec2 d = a.At(t) - b.At(t);
        const glm::dvec2 v = a.Velocity(t) - b.Velocity(t);
        const double vv = glm::dot(v, v);
        const double span = std::isinf(until) ? 0.0 : until - t;
        // the nearest point of this piece: its start when neither moves relative to the other
        const double s = vv > 0.0 ? std::clamp(-glm::dot(d, v) / vv, 0.0, span) : 0.0;
        const glm::dvec2 at = d + v * s;
        if (glm::dot(at, at) < reach2) return true;
        if (std::isinf(until)) return false;
        t = until;
    }
}

}  // namespace

int GridRules::Leg::Cells() const { return std::abs(to.x - from.x) + std::abs(to.y - from.y); }

int GridRules::Routes::Cells(size_t i) const {
    int cells = 0;
    for (const Leg* l = begin(i); l != end(i); ++l) cells += l->Cells();
    return cells;
}

void GridRules::Routes::Clear() {
    legs.clear();
    first.assign(1, 0);
}

GridRules::GridRules(LevelData level, float suicideChance) : level_(std::move(level)), suicideChance_(suicideChance) {
    const glm::ivec2 size = glm::max(level_.levelSize, glm::ivec2(0));
    const size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    cells_.assign(count, kFloor);
    for (const glm::ivec2& w : level_.walls)
        if (Inside(w)) cells_[static_cast<size_t>(CellIndex(w))] = kWall;
    // on a cell that holds more than one piece (a fault the checker names), the first placed wins
    auto place = [&](glm::ivec2 c, Cell kind, int link) {
        if (!IsFree(c) || cells_[static_cast<size_t>(CellIndex(c))] != kFloor) return;
        if (links_.empty()) links_.assign(count, 0);
        cells_[static_cast<size_t>(CellIndex(c))] = kind;
        links_[static_cast<size_t>(CellIndex(c))] = link;
        pieces_ = true;
    };
    for (const glm::ivec2& s : level_.stops) place(s, kStop, 0);
    for (const LevelPortal& p : level_.portals)
        if (IsFree(p.a) && IsFree(p.b) && p.a != p.b && cells_[static_cast<size_t>(CellIndex(p.a))] == kFloor &&
            cells_[static_cast<size_t>(CellIndex(p.b))] == kFloor) {
            place(p.a, kPortal, CellIndex(p.b));
            place(p.b, kPortal, CellIndex(p.a));
        }
    for (const LevelArrow& a : level_.arrows)
        if (a.step() != glm::ivec2(0, 0)) place(a.cell(), kArrow, DirIndex(a.step()));
    sleeper_.assign(level_.bots.size(), 0);
    for (int i : level_.sleepers)
        if (i >= 0 && static_cast<size_t>(i) < sleeper_.size()) sleeper_[static_cast<size_t>(i)] = 1;
}

std::optional<glm::ivec2> GridRules::StraightBot(glm::ivec2 src, glm::ivec2 delta,
                                                 const std::vector<glm::ivec2>& bots) const {
    glm::ivec2 cur = src;
    for (;;) {
        const glm::ivec2 next = cur + delta;
        if (!IsFree(next) || Holds(bots, next)) return cur;
        if (next == level_.startPos) return std::nullopt;
        cur = next;
    }
}

bool GridRules::FirstTime(int cell, int dir) const {
    const int mark = cell * 4 + dir;
    if (std::find(passed_.begin(), passed_.end(), mark) != passed_.end()) return false;
    passed_.push_back(mark);
    return true;
}

std::optional<glm::ivec2> GridRules::Follow(glm::ivec2 src, glm::ivec2 delta, const std::vector<glm::ivec2>* bots,
                                            std::vector<Leg>* legs) const {
    const glm::ivec2 r = level_.startPos;
    auto open = [&](glm::ivec2 c) { return IsFree(c) && !(bots && Holds(*bots, c)); };
    if (!pieces_) {
        // straight to a wall, the edge or a bot: the board without pieces, as it always played
        const std::optional<glm::ivec2> end = bots ? StraightBot(src, delta, *bots) : Straight(src, delta);
        if (end && legs) legs->push_back({src, *end});
        return end;
    }
    const size_t mark = legs ? legs->size() : 0;
    glm::ivec2 cur = src, legFrom = src, d = delta;
    passed_.clear();
    for (;;) {
        const glm::ivec2 next = cur + d;
        if (!open(next)) break;
        // a bot's slide that would enter the runner's cell is not made at all
        if (bots && next == r) {
            if (legs) legs->resize(mark);
            return std::nullopt;
        }
        cur = next;
        const auto at = static_cast<size_t>(CellIndex(cur));
        const std::uint8_t kind = cells_[at];
        if (kind == kStop) break;
        if (kind == kArrow) {
            const int turn = links_[at];
            if (!FirstTime(static_cast<int>(at), turn)) break;
            const glm::ivec2 way = moveDirs[static_cast<size_t>(turn)];
            if (way != d) {
                if (legs) legs->push_back({legFrom, cur});
                legFrom = cur;
                d = way;
            }
        } else if (kind == kPortal) {
            const glm::ivec2 exit{links_[at] % level_.levelSize.x, links_[at] / level_.levelSize.x};
            // no room on the other side, or a round begun again: the slide ends where it entered
            if (!open(exit) || !open(exit + d) || !FirstTime(static_cast<int>(at), DirIndex(d))) break;
            if (bots && exit == r) {
                if (legs) legs->resize(mark);
                return std::nullopt;
            }
            if (legs) legs->push_back({legFrom, cur});
            legFrom = cur = exit;
        }
    }
    if (legs && (legFrom != cur || legs->size() == mark)) legs->push_back({legFrom, cur});
    return cur;
}

glm::ivec2 GridRules::GetMoveTarget(glm::ivec2 src, glm::ivec2 delta) const {
    return pieces_ ? *Follow(src, delta, nullptr, nullptr) : Straight(src, delta);
}

glm::ivec2 GridRules::RunnerSlide(glm::ivec2 src, glm::ivec2 delta, std::vector<Leg>& legs) const {
    legs.clear();
    if (pieces_) return *Follow(src, delta, nullptr, &legs);
    const glm::ivec2 end = Straight(src, delta);
    legs.push_back({src, end});
    return end;
}

glm::ivec2 GridRules::GetMoveTargetBot(glm::ivec2 src, glm::ivec2 delta, engine::Random& rng,
                                       const std::vector<glm::ivec2>& bots) const {
    const glm::ivec2 r = level_.startPos;
    const std::optional<glm::ivec2> end = pieces_ ? Follow(src, delta, &bots, nullptr) : StraightBot(src, delta, bots);
    if (!end) return src;  // refused before it ends: nothing drawn
    const glm::ivec2 cur = *end;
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
    plan.asleep.clear();
    plan.boxed.clear();
    plan.routes.Clear();
    for (size_t i = 0; i < plan.bots.size(); ++i) {
        const glm::ivec2 src = plan.bots[i];
        if (Asleep(i)) {
            // a sleeper stays, and draws nothing
            plan.asleep.push_back(static_cast<int>(i));
            plan.routes.legs.push_back({src, src});
            plan.routes.Close();
            continue;
        }
        glm::ivec2 target = src, step{0, 0};
        int k = 13;
        while (target == src) {
            // six random tries, then right, left, down and up
            step = k >= 4 && k <= 7 ? moveDirs[static_cast<size_t>(k - 4)]
                                    : moveDirs[static_cast<size_t>(rng.Range(0, 4))];
            target = GetMoveTargetBot(src, step, rng, plan.bots);
            --k;
            if (k == 3) {
                plan.stuck.push_back(static_cast<int>(i));
                break;
            }
        }
        if (target == src || !pieces_)
            plan.routes.legs.push_back({src, target});
        else
            Follow(src, step, &plan.bots, &plan.routes.legs);
        plan.routes.Close();
        if (target == src && Boxed(src, plan.bots)) plan.boxed.push_back(static_cast<int>(i));
        // written at once: later bots see this cell taken and the old one free
        plan.bots[i] = target;
    }
}

bool GridRules::Boxed(glm::ivec2 cell, const std::vector<glm::ivec2>& bots) const {
    for (const glm::ivec2& d : moveDirs) {
        const glm::ivec2 next = cell + d;
        if (IsFree(next) && next != level_.startPos && !Holds(bots, next)) return false;
    }
    return true;
}

void GridRules::SetFigures(const GridRules& other) {
    level_.startPos = other.level_.startPos;
    level_.bots = other.level_.bots;
    sleeper_ = other.sleeper_;
    moves_ = other.moves_;
}

void GridRules::TakePlan(const Plan& plan) {
    level_.bots = plan.bots;
    ++moves_;
}

glm::ivec2 GridRules::SlideRunner(glm::ivec2 dir, std::vector<Leg>& legs) {
    level_.startPos = RunnerSlide(level_.startPos, dir, legs);
    return level_.startPos;
}

void GridRules::RemoveBot(int index) {
    level_.bots.erase(level_.bots.begin() + index);
    sleeper_.erase(sleeper_.begin() + index);
}

std::vector<int> GridRules::Catches(const std::vector<Leg>& runner, const Routes& bots) {
    std::vector<int> caught;
    const Leg* r0 = runner.data();
    const Leg* r1 = r0 + runner.size();
    for (size_t i = 0; i < bots.size(); ++i)
        if (Meet(r0, r1, bots.begin(i), bots.end(i))) caught.push_back(static_cast<int>(i));
    return caught;
}

GridRules::Outcome GridRules::Move(glm::ivec2 dir, engine::Random& rng) { return Move(dir, PlanBots(rng)); }

GridRules::Outcome GridRules::Move(glm::ivec2 dir, const Plan& plan) {
    Outcome out;
    out.botsFrom = level_.bots;
    out.stuck = plan.stuck;
    out.botsTo = plan.bots;
    TakePlan(plan);
    out.runnerFrom = level_.startPos;
    out.runnerTo = SlideRunner(dir, out.runnerRoute);
    out.caught = Catches(out.runnerRoute, plan.routes);
    for (auto it = out.caught.rbegin(); it != out.caught.rend(); ++it) RemoveBot(*it);
    return out;
}

std::vector<bool> GridRules::Reachable(glm::ivec2 from, bool stopAnywhere) const {
    const glm::ivec2 size = level_.levelSize;
    std::vector<bool> crossed(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), false);
    if (!IsFree(from)) return crossed;
    std::vector<bool> stop(crossed.size(), false);
    std::vector<glm::ivec2> todo{from};
    std::vector<Leg> legs;
    stop[static_cast<size_t>(CellIndex(from))] = true;
    crossed[static_cast<size_t>(CellIndex(from))] = true;
    auto stopOn = [&](glm::ivec2 cell) {
        const auto i = static_cast<size_t>(CellIndex(cell));
        if (!stop[i]) {
            stop[i] = true;
            todo.push_back(cell);
        }
    };
    while (!todo.empty()) {
        const glm::ivec2 src = todo.back();
        todo.pop_back();
        for (const glm::ivec2& d : moveDirs) {
            const glm::ivec2 end = RunnerSlide(src, d, legs);
            for (const Leg& leg : legs) {
                const glm::ivec2 step = glm::sign(leg.to - leg.from);
                for (glm::ivec2 c = leg.from;; c += step) {
                    crossed[static_cast<size_t>(CellIndex(c))] = true;
                    if (stopAnywhere) stopOn(c);
                    if (c == leg.to) break;
                }
            }
            stopOn(end);
        }
    }
    return crossed;
}

}  // namespace Tagalong
