/*
 * Turns grid legs into a chain of straight stretches and answers where a figure is, and which way
 * it faces, at a distance along that chain. Assign, AssignRest and Append each finish with Total,
 * so the stored length matches the stretches when they return. At and Heading walk the list in
 * order, taking each stretch's length off the distance until what is left falls inside one.
 */
#include "game/level/slide_way.h"

#include "game/level/level_view.h"

namespace Tagalong {

void SlideWay::Push(glm::vec3 from, glm::vec3 to) { stretches_.push_back({from, to, glm::length(to - from)}); }

// Summed in the stretches' order, as every reading of a way walks them.
void SlideWay::Total() {
    length_ = 0.0f;
    for (const Stretch& s : stretches_) length_ += s.length;
}

void SlideWay::Assign(const GridRules::Leg* begin, const GridRules::Leg* end) {
    stretches_.clear();
    for (const GridRules::Leg* l = begin; l != end; ++l) Push(OnCell(l->from), OnCell(l->to));
    Total();
}

glm::vec3 SlideWay::At(float along) const {
    if (stretches_.empty()) return glm::vec3(0.0f);
    // With stretches of 2 and 3, a distance of 4 leaves 2 for the second, two thirds along it. A
    // distance of exactly 2 already gives the second's start, so at a portal the figure is on the
    // far side.
    for (const Stretch& s : stretches_) {
        if (along < s.length) return s.from + (s.to - s.from) * (glm::max(along, 0.0f) / s.length);
        along -= s.length;
    }
    return stretches_.back().to;
}

glm::vec3 SlideWay::Heading(float along) const {
    for (const Stretch& s : stretches_) {
        if (along < s.length) return s.to - s.from;
        along -= s.length;
    }
    return glm::vec3(0.0f);
}

void SlideWay::AssignRest(const SlideWay& way, float along) {
    stretches_.clear();
    for (const Stretch& s : way.stretches_) {
        // Only the first stretch kept is cut, at the figure's place; once it is in, the later ones
        // are copied whole.
        if (!Empty() || along < s.length)
            Push(Empty() ? s.from + (s.to - s.from) * (glm::max(along, 0.0f) / s.length) : s.from, s.to);
        along -= s.length;
    }
    // A way already run to its end leaves a stretch of no length there, so Append still has a
    // place to go on from.
    if (Empty() && !way.stretches_.empty()) Push(way.stretches_.back().to, way.stretches_.back().to);
    Total();
}

void SlideWay::Append(const GridRules::Leg* begin, const GridRules::Leg* end) {
    for (const GridRules::Leg* l = begin; l != end; ++l) {
        const glm::vec3 from = OnCell(l->from), to = OnCell(l->to);
        if (from == to && !Empty()) continue;
        // on along the same line (back, say, after a move's slide was cut short): one stretch
        if (!Empty()) {
            Stretch& last = stretches_.back();
            const glm::vec3 a = last.to - last.from, b = to - from;
            // The cross product is zero for opposite directions too, and for a last stretch of no
            // length, which the new leg then absorbs: 2.5 to 3 followed by 3 to 0 becomes 2.5 to
            // 0.
            if (last.to == from && glm::length(glm::cross(a, b)) == 0.0f) {
                last.to = to;
                last.length = glm::length(last.to - last.from);
                continue;
            }
        }
        Push(from, to);
    }
    Total();
}

}  // namespace Tagalong
