#include "game/feel/player_settings.h"

#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::Handler;
using KestrelTools::Core::Name;

void PlayerSettings::OnWake() {
    // shown first, then followed: the first write is the stored value, not a change to store
    for (const Name& key : kSwitches) Game::Data().Set<bool>(key, Stored(key));
    Apply();
    Game::Data().Bind<bool>(kSound, Handler<bool>::Of<&PlayerSettings::Set<kSound>>(this));
    Game::Data().Bind<bool>(kVibration, Handler<bool>::Of<&PlayerSettings::Set<kVibration>>(this));
    Game::Data().Bind<bool>(kPlans, Handler<bool>::Of<&PlayerSettings::Set<kPlans>>(this));
}

template <const Name& Key>
void PlayerSettings::Set(const bool& on) {
    Store(Key, on);
    Apply();
}

bool PlayerSettings::Stored(const Name& key) {
    const std::string name(key.text());
    const std::string text = engine().settings.GetString(name, "on");
    if (text == "on" || text == "off") return text == "on";
    engine().console.Error("stored setting \"" + name + "\" is \"" + text + "\", not \"on\" or \"off\"; taken as on",
                           &object());
    return true;
}

void PlayerSettings::Store(const Name& key, bool on) {
    engine().settings.SetString(std::string(key.text()), on ? "on" : "off");
}

void PlayerSettings::Apply() {
    engine::Engine& e = engine();
    e.Service<engine::Mixer>().SetMuted(!Game::Data().Get<bool>(kSound, true));
    e.application.vibrationEnabled = Game::Data().Get<bool>(kVibration, true);
}

}  // namespace Tagalong
