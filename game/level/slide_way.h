#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/level/grid_rules.h"

namespace Tagalong {

// A figure's way across the board as it is drawn: straight stretches in the units group's
// space, one after another, where one that starts elsewhere than the last ended follows a
// portal's jump. A slide runs along it at one speed; a move that takes over a slide still
// running goes on along what is left of it.
class SlideWay {
public:
    struct Stretch {
        glm::vec3 from;
        glm::vec3 to;
    };
    // A jump on the way: where it leaves, how far it carries, and how far along the way it lies.
    struct Jump {
        glm::vec3 at;
        glm::vec3 by;
        float along;
    };

    SlideWay() = default;
    // The legs of a slide on the grid, each cell (x, y) at (x, 0, y).
    explicit SlideWay(const std::vector<GridRules::Leg>& legs);
    SlideWay(const GridRules::Leg* begin, const GridRules::Leg* end);

    // What is left of the way from `along` on, starting where the figure then is.
    SlideWay Rest(float along) const;
    // The way on from where this one ends: `next` starts there, so no jump comes between. A
    // stretch along the line of the one before joins it, so a slide cut short that turns
    // back goes straight to its new end.
    void Append(const SlideWay& next);

    float Length() const;
    glm::vec3 At(float along) const;
    // The way the figure faces there: along the stretch under way; nothing once the way ends.
    glm::vec3 Heading(float along) const;
    // The jumps whose place lies in (from, to].
    std::vector<Jump> JumpsBetween(float from, float to) const;
    bool Empty() const { return stretches_.empty(); }

private:
    std::vector<Stretch> stretches_;
};

}  // namespace Tagalong
