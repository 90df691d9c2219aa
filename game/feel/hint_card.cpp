/*
 * Hides the hint card at the first swipe, whether the move started or was blocked, by writing
 * false to its visibility key.
 */
#include "game/feel/hint_card.h"

#include "game/flow/game.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::Handler;

void HintCard::OnWake() {
    Game::Event().Bind(Events::kMoveStarted, Handler<glm::ivec2>::Of<&HintCard::OnSwipe>(this));
    Game::Event().Bind(Events::kMoveBlocked, Handler<glm::ivec2>::Of<&HintCard::OnSwipe>(this));
}

void HintCard::NamesUsed(std::vector<KestrelTools::Core::NameInfo>& out) const {
    using namespace KestrelTools::Core;
    out.push_back(InfoOf<bool>(NameKind::Key, Keys::kHintVisible.text(), kWrites));
}

void HintCard::OnSwipe(const glm::ivec2&) {
    // An absent key reads as hidden, so swipes with no card showing write nothing.
    if (Game::Data().Get(Keys::kHintVisible, false)) Game::Data().Set(Keys::kHintVisible, false);
}

}  // namespace Tagalong
