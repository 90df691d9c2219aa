#include "game/level/slide_way.h"

#include "game/level/level_view.h"

namespace Tagalong {

SlideWay::SlideWay(const std::vector<GridRules::Leg>& legs) : SlideWay(legs.data(), legs.data() + legs.size()) {}

SlideWay::SlideWay(const GridRules::Leg* begin, const GridRules::Leg* end) {
    for (const GridRules::Leg* l = begin; l != end; ++l) stretches_.push_back({OnCell(l->from), OnCell(l->to)});
}

float SlideWay::Length() const {
    float length = 0.0f;
    for (const Stretch& s : stretches_) length += glm::length(s.to - s.from);
    return length;
}

glm::vec3 SlideWay::At(float along) const {
    if (stretches_.empty()) return glm::vec3(0.0f);
    for (const Stretch& s : stretches_) {
        const float l = glm::length(s.to - s.from);
        if (along < l) return s.from + (s.to - s.from) * (glm::max(along, 0.0f) / l);
        along -= l;
    }
    return stretches_.back().to;
}

glm::vec3 SlideWay::Heading(float along) const {
    for (const Stretch& s : stretches_) {
        const float l = glm::length(s.to - s.from);
        if (along < l) return s.to - s.from;
        along -= l;
    }
    return glm::vec3(0.0f);
}

SlideWay SlideWay::Rest(float along) const {
    SlideWay rest;
    for (const Stretch& s : stretches_) {
        const float l = glm::length(s.to - s.from);
        if (!rest.Empty() || along < l) {
            rest.stretches_.push_back(
                {rest.Empty() ? s.from + (s.to - s.from) * (glm::max(along, 0.0f) / l) : s.from, s.to});
        }
        along -= l;
    }
    if (rest.Empty() && !stretches_.empty()) rest.stretches_.push_back({stretches_.back().to, stretches_.back().to});
    return rest;
}

void SlideWay::Append(const SlideWay& next) {
    for (const Stretch& s : next.stretches_) {
        if (s.from == s.to && !stretches_.empty()) continue;
        // on along the same line (back, say, after a move's slide was cut short): one stretch
        if (!stretches_.empty()) {
            Stretch& last = stretches_.back();
            const glm::vec3 a = last.to - last.from, b = s.to - s.from;
            if (last.to == s.from && glm::length(glm::cross(a, b)) == 0.0f) {
                last.to = s.to;
                continue;
            }
        }
        stretches_.push_back(s);
    }
}

std::vector<SlideWay::Jump> SlideWay::JumpsBetween(float from, float to) const {
    std::vector<Jump> jumps;
    float along = 0.0f;
    for (size_t i = 0; i < stretches_.size(); ++i) {
        along += glm::length(stretches_[i].to - stretches_[i].from);
        if (i + 1 == stretches_.size()) break;
        const glm::vec3 by = stretches_[i + 1].from - stretches_[i].to;
        if (by != glm::vec3(0.0f) && along > from && along <= to) jumps.push_back({stretches_[i].to, by, along});
    }
    return jumps;
}

}  // namespace Tagalong
