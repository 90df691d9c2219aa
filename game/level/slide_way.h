#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/grid_rules.h"

namespace Tagalong {

// A figure's way across the board as it is drawn: straight stretches in the units group's
// space, one after another, where one that starts elsewhere than the last ended follows a
// portal's jump. A slide runs along it at one speed; a move that takes over a slide still
// running goes on along what is left of it. A way is made again in place, so its storage
// serves every move of the figure once it has grown.
class SlideWay {
public:
    struct Stretch {
        glm::vec3 from;
        glm::vec3 to;
        float length;  // of to - from, worked out once: every frame of a slide reads it
    };
    // A jump on the way: where it leaves, how far it carries, and how far along the way it lies.
    struct Jump {
        glm::vec3 at;
        glm::vec3 by;
        float along;
    };

    // The legs of a slide on the grid, each cell (x, y) at (x, 0, y), in place of this way.
    void Assign(const GridRules::Leg* begin, const GridRules::Leg* end);
    // What is left of `way` from `along` on, starting where the figure then is, in place of
    // this way (which must not be `way`).
    void AssignRest(const SlideWay& way, float along);
    // The legs on from where this way ends: they start there, so no jump comes between. A
    // stretch along the line of the one before joins it, so a slide cut short that turns
    // back goes straight to its new end.
    void Append(const GridRules::Leg* begin, const GridRules::Leg* end);

    float Length() const { return length_; }
    glm::vec3 At(float along) const;
    // The way the figure faces there: along the stretch under way; nothing once the way ends.
    glm::vec3 Heading(float along) const;
    // Calls `f(const Jump&)` for each jump whose place lies in (from, to], in order.
    template <class F>
    void ForEachJumpBetween(float from, float to, F&& f) const {
        float along = 0.0f;
        for (size_t i = 0; i + 1 < stretches_.size(); ++i) {
            along += stretches_[i].length;
            const glm::vec3 by = stretches_[i + 1].from - stretches_[i].to;
            if (by != glm::vec3(0.0f) && along > from && along <= to) f(Jump{stretches_[i].to, by, along});
        }
    }
    bool Empty() const { return stretches_.empty(); }
    void Clear() {
        stretches_.clear();
        length_ = 0.0f;
    }
    // Room for ways of up to `stretches`, so that making them takes nothing from the heap.
    void Reserve(size_t stretches) { stretches_.reserve(stretches); }

private:
    void Push(glm::vec3 from, glm::vec3 to);
    void Total();

    std::vector<Stretch> stretches_;
    float length_ = 0.0f;
};

}  // namespace Tagalong
