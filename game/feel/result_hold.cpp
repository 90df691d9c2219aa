/*
 * Delays the result panel until the last catch is `hold` seconds old, and keeps the HUD up while
 * it waits. SetVisible either shows the panel or leaves it pending for OnFrame, which counts play
 * time and also lets the HUD go.
 */
#include "game/feel/result_hold.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::Handler;

void ResultHold::OnWake() {
    Game::Data().Bind<bool>(key, Handler<bool>::Of<&ResultHold::SetVisible>(this));
    Game::Data().Bind<bool>(hudKey, Handler<bool>::Of<&ResultHold::SetHud>(this));
    // Takes up the present value; if that is false, the HUD's key goes false on the next frame
    // with no panel waiting.
    SetHud(Game::Data().Get<bool>(hudKey, false));
    Game::Event().Bind(Events::kBotCaught, Handler<BotCatch>::Of<&ResultHold::OnCaught>(this));
}

void ResultHold::OnFrame() {
    playTime_ += engine().time.deltaTime;
    // Comes before the HUD check, so the panel shows and the HUD leaves in the same frame.
    if (pending_ && playTime_ >= showAt_) Show();
    // the play state leaves before the result state comes in: a frame later it is known
    // whether a panel waits
    if (hudLeaving_ && !pending_) {
        hudLeaving_ = false;
        Game::Data().Set<bool>(hudPanelKey, false);
    }
}

void ResultHold::SetHud(const bool& value) {
    hudLeaving_ = !value;
    if (value) Game::Data().Set<bool>(hudPanelKey, true);
}

void ResultHold::OnCaught(const BotCatch&) { lastCatch_ = playTime_; }

void ResultHold::SetVisible(const bool& value) {
    // A hide that arrives during the wait cancels the panel, and its sound with it.
    pending_ = false;
    if (!value) {
        Game::Data().Set<bool>(panelKey, false);
        return;
    }
    // A catch at 10.0 and a result at 10.2 with a hold of 0.7 show the panel at 10.7. With no
    // catch yet, lastCatch_ lies far in the past and the panel shows at once.
    showAt_ = std::max(playTime_, lastCatch_ + hold);
    if (showAt_ <= playTime_)
        Show();
    else
        pending_ = true;
}

void ResultHold::Show() {
    pending_ = false;
    Game::Data().Set<bool>(panelKey, true);
    if (!sound.empty()) Game::Event().Invoke(Events::kSoundPlay, sound);
}

}  // namespace Tagalong
