/*
 * Pointer events drive two buttons: one writes true and then false under its key as it is pressed
 * and released, the other opens a web address on a click.
 */
#include "toolkit/ui/flag_and_url_buttons.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "toolkit/core/log.h"
#include "toolkit/ui/game_links.h"
#include "toolkit/ui/own_element.h"

namespace KestrelTools::Controls {

using Core::Log;

namespace {
std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(blanks);
    // Text made only of blanks has no first character to keep and gives an empty string. For "  a
    // b " first is 2 and the last kept index is 4, so three characters, "a b", remain.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}
}  // namespace

void ZButtonDataFlag::OnPointerPress(const engine::PointerEventData&) {
    Log::TraceFormat(&object(), "{0}: {1} = true", *this, key);
    GameLinks::Of(engine()).Data().Set<bool>(key, true);
}

void ZButtonDataFlag::OnPointerRelease(const engine::PointerEventData&) {
    Log::TraceFormat(&object(), "{0}: {1} = false", *this, key);
    GameLinks::Of(engine()).Data().Set<bool>(key, false);
}

void ZButtonUrl::OnPointerClick(const engine::PointerEventData&) {
    // Working on a copy leaves `url` empty, so the label is read again at each click and may
    // change in between.
    std::string address = url;
    if (address.empty()) {
        auto* label = OwnElement<engine::Text>(*this, "a Text when its url is empty");
        if (!label) return;
        address = Trimmed(label->text.value_or(""));
    }
    engine().application.OpenURL(address);
}

}  // namespace KestrelTools::Controls
