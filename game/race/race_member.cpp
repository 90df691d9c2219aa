/*
 * Gives a racer figure a new BotInfo at start, writes its name and flag to whichever of the two
 * widgets are set, and switches its body's gravity with the playing state. The finish signal
 * carries the shared pointer made in OnStart, so its receiver gets this racer's own record, not a
 * copy.
 */
#include "game/race/race_member.h"

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "toolkit/core/a_signal.h"
#include "toolkit/core/handler.h"

using KestrelTools::Core::AnyObject;
using KestrelTools::Core::ASignal;
using KestrelTools::Core::Handler;
using Modules::RaceTools::Scripts::BotInfo;

void ZRaceMember::OnStart() {
    info = BotInfo::Create(engine());
    if (auto* label = name_label.get()) label->text = info->name;
    if (auto* image = flag.get()) image->sprite = info->flag;
    Game::Data().Bind(Tagalong::Keys::kIsPlaying, Handler<bool>::Of<&ZRaceMember::SetPlaying>(this));
}

void ZRaceMember::SetPlaying(bool val) {
    if (auto* body = object().GetComponent<engine::Body>()) body->useGravity = val;
}

void ZRaceMember::OnCollisionEnter(engine::Collider& other) {
    (void)other;
    Game::Fsm().Signal(ASignal(std::string(Tagalong::Signals::kFinish.text()), AnyObject::From(info)));
}
