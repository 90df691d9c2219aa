/*
 * Colours the child images by the int under `key`, through the same Show at start and from the
 * binding; an absent value counts as 0.
 */
#include "game/screens/star_row.h"

#include "game/flow/game.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

void StarRow::OnStart() {
    for (engine::Transform* child : transform().children())
        if (auto* image = child->object().GetComponent<engine::Image>()) stars_.emplace_back(image);
    Game::Data().Bind<int>(key, KestrelTools::Core::Handler<int>::Of<&StarRow::Show>(this));
    Show(Game::Data().Get<int>(key, 0));
}

void StarRow::Show(const int& count) {
    // A count of 2 fills indexes 0 and 1; one beyond the row fills all of it.
    for (size_t i = 0; i < stars_.size(); ++i)
        if (stars_[i]) stars_[i]->color = static_cast<int>(i) < count ? earned : empty;
}

}  // namespace Tagalong
