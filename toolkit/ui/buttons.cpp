#include "toolkit/ui/buttons.h"

#include "engine/ui/canvas_renderer.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/log.h"
#include "toolkit/core/toolkit_names.h"
#include "toolkit/ui/game_links.h"
#include "toolkit/ui/own_element.h"

namespace KestrelTools::Controls {

using Core::Log;

void ZButtonAbstract::OnWake() {
    mat = OwnElement<engine::CanvasRenderer>(*this, "a CanvasRenderer");
    activityKey_ = Keys::kButtonActive.Of(key);
    GameLinks::Of(engine()).Data().Bind<bool>(activityKey_, Core::Handler<bool>::Of<&ZButtonAbstract::SetActive>(this));
}

void ZButtonAbstract::SetActive(bool) {
    // the store records a value before it notifies: this is the value just written
    interactable = GameLinks::Of(engine()).Data().Get<bool>(activityKey_, true);
    Tint(FaceInteractable() ? kNormal : kDisabled);
}

bool ZButtonAbstract::FaceInteractable() const {
    // a face carries its click's sound beside what it does: one of them disabled disables
    // the face, or a tap on a disabled HINT would click and light it up as if it worked
    // (without a list: every settle of a level writes the keys that call this)
    bool all = true;
    object().ForEachComponent<ZButtonAbstract>([&all](const ZButtonAbstract& b) { all = all && b.interactable; });
    return all;
}

void ZButtonAbstract::OnPointerPress(const engine::PointerEventData&) {
    if (FaceInteractable()) Tint(kPressed);
}

void ZButtonAbstract::OnPointerRelease(const engine::PointerEventData&) {
    if (FaceInteractable()) Tint(kNormal);
}

void ZButtonAbstract::Tint(const glm::vec4& tint) {
    if (mat) mat->color = tint;
}

void ZButtonData::OnPointerClick(const engine::PointerEventData&) {
    if (!FaceInteractable()) return;
    Log::TraceFormat(&object(), "{0}: {1} = {2}", *this, key, value);
    GameLinks::Of(engine()).Data().Set<bool>(key, value);
}

void ZButtonData::NamesUsed(std::vector<Core::NameInfo>& out) const {
    out.push_back(Core::InfoOf<bool>(Core::NameKind::Key, key, Core::kWrites));
}

void ZButtonDataToggle::OnPointerClick(const engine::PointerEventData&) {
    // A key that was never set, or that holds another type, reads as false, so the first click
    // stores true.
    const bool next = !GameLinks::Of(engine()).Data().Get<bool>(key, false);
    Log::TraceFormat(&object(), "{0}: {1} = {2}", *this, key, next);
    GameLinks::Of(engine()).Data().Set<bool>(key, next);
}

void ZButtonDataToggle::NamesUsed(std::vector<Core::NameInfo>& out) const {
    out.push_back(Core::InfoOf<bool>(Core::NameKind::Key, key, Core::kReads | Core::kWrites));
}

void ZButtonEvent::OnPointerClick(const engine::PointerEventData&) {
    if (!FaceInteractable()) return;
    Log::TraceFormat(&object(), "{0}: {1} - {2}", *this, key, arg);
    GameLinks::Of(engine()).Event().Invoke<std::string>(key, arg);
}

void ZButtonEvent::NamesUsed(std::vector<Core::NameInfo>& out) const {
    out.push_back(Core::InfoOf<Core::Text>(Core::NameKind::Event, key, Core::kRaises));
}

void ZButtonFSM::OnPointerClick(const engine::PointerEventData&) {
    if (!FaceInteractable()) return;
    Log::TraceFormat(&object(), "{0} FSM.Signal({1})", *this, key);
    GameLinks::Of(engine()).Signal(key);
}

void ZButtonFSM::NamesUsed(std::vector<Core::NameInfo>& out) const {
    out.push_back(Core::InfoOf<std::string>(Core::NameKind::Signal, key, Core::kSends));
}

}  // namespace KestrelTools::Controls
