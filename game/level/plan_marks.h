#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/level/grid_rules.h"

namespace Tagalong {

// The bots' plan drawn on the board: for every bot an arrow along its way to the cell it
// will slide to (one a leg, round the arrows and on past the portals it takes), a ring
// round one that will stay, a lock on one walled in; a sleeper's own look says it sleeps; and
// the runner's way for a hint. Marks are made with the level, as many as its plans are
// likely to show, and kept for it; a plan that shows more makes the rest from their
// templates then, and keeps them too.
class PlanMarks {
public:
    struct Looks {
        std::shared_ptr<const engine::Template> slide;  // children "Shaft" and "Head", facing +z
        std::shared_ptr<const engine::Template> stay;
        std::shared_ptr<const engine::Template> boxed;
        std::shared_ptr<const engine::Template> hint;  // as `slide`: the swipe a hint gives
    };

    // The marks go under `group`, which lies as the figures' group does: a cell (x, y) at (x, 0, y).
    PlanMarks(engine::Engine& engine, engine::Transform& group, Looks looks);

    // Makes marks, hidden, until each kind has as many as given: arrows for the plan's legs,
    // rings, locks, and arrows for a hint's legs.
    void Reserve(size_t slides, size_t stays, size_t boxed, size_t hints);
    // `from` holds the bots' cells, `plan` their plan for the next move, in the same order.
    void Show(const std::vector<glm::ivec2>& from, const GridRules::Plan& plan);
    void Hide();
    // The runner's way for the swipe a hint gives, an arrow a leg; apart from the plan's marks.
    void ShowHint(const std::vector<GridRules::Leg>& way);
    void HideHint() { HideAll(hint_); }

private:
    struct Kind {
        std::shared_ptr<const engine::Template> look;
        std::vector<engine::Ref<engine::SceneObject>> made;
        size_t shown = 0;
    };
    // The next mark of a kind, active; none without a template or when it cannot be made.
    engine::SceneObject* Next(Kind& kind);
    // One more mark of a kind, hidden; false without a template or when it cannot be made.
    bool Make(Kind& kind);
    static void HideAll(Kind& kind);
    // One leg of a way: the first starts clear of the figure, the last carries the head; `lift` above the floor.
    void PlaceArrow(engine::SceneObject& arrow, glm::ivec2 from, glm::ivec2 to, bool first, bool last,
                    float lift) const;

    engine::Engine& engine_;
    engine::Ref<engine::Transform> group_;
    Kind slide_, stay_, boxed_, hint_;
};

}  // namespace Tagalong
