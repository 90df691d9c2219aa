/*
 * Carries the player's switches between stored settings, Game's store and the engine. OnWake
 * copies the stored values into Game's store, applies them and only then binds the handlers. From
 * there on a change runs Set, which stores it as text and applies sound and vibration again.
 */
#include "game/feel/player_settings.h"

#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "game/flow/game.h"
#include "game/flow/language.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::Handler;
using KestrelTools::Core::KeyName;

void PlayerSettings::OnWake() {
    // shown first, then followed: the first write is the stored value, not a change to store
    for (const KeyName<bool>* key : kSwitches) Game::Data().Set(*key, Stored(*key));
    // Needs the values written just above, since Apply reads Game's store and not the stored
    // settings.
    Apply();
    Game::Data().Bind(Keys::kSettingsSound, Handler<bool>::Of<&PlayerSettings::Set<Keys::kSettingsSound>>(this));
    Game::Data().Bind(Keys::kSettingsVibration,
                      Handler<bool>::Of<&PlayerSettings::Set<Keys::kSettingsVibration>>(this));
    Game::Data().Bind(Keys::kSettingsPlans, Handler<bool>::Of<&PlayerSettings::Set<Keys::kSettingsPlans>>(this));
    Game::Data().Bind(Keys::kSettingsReducedMotion,
                      Handler<bool>::Of<&PlayerSettings::Set<Keys::kSettingsReducedMotion>>(this));
    Game::Data().Bind(Keys::kSettingsLargerBoard,
                      Handler<bool>::Of<&PlayerSettings::Set<Keys::kSettingsLargerBoard>>(this));
    Game::Event().Bind(Events::kSettingsLanguageNext,
                       Handler<KestrelTools::Core::Text>::Of<&PlayerSettings::NextLanguage>(this));
}

// The handler is given only the new value, so the key is a template argument and each switch has
// its own instance.
template <const KeyName<bool>& Key>
void PlayerSettings::Set(const bool& on) {
    Store(Key, on);
    Apply();
}

void PlayerSettings::NextLanguage(const KestrelTools::Core::Text&) { ChooseNextLanguage(engine()); }

// Keys are compared by address, so pass the objects in Keys themselves: a copy would match neither
// test and come out as on.
bool PlayerSettings::Unset(const KeyName<bool>& key) {
    if (&key == &Keys::kSettingsReducedMotion) return engine().application.prefersReducedMotion;
    return &key != &Keys::kSettingsLargerBoard;
}

bool PlayerSettings::Stored(const KeyName<bool>& key) {
    const bool absent = Unset(key);
    const std::string name(key.text());
    // The unset value goes in as the default text, so a missing setting takes the same path as a
    // stored one. A sound setting of "yes" is reported and read as on.
    const std::string text = engine().settings.GetString(name, absent ? "on" : "off");
    if (text == "on" || text == "off") return text == "on";
    engine().console.Error("stored setting \"" + name + "\" is \"" + text + "\", not \"on\" or \"off\"; taken as " +
                               (absent ? "on" : "off"),
                           &object());
    return absent;
}

void PlayerSettings::Store(const KeyName<bool>& key, bool on) {
    engine().settings.SetString(std::string(key.text()), on ? "on" : "off");
}

void PlayerSettings::Apply() {
    engine::Engine& e = engine();
    // The mixer holds the opposite sense: sound on means not muted.
    e.Service<engine::Mixer>().SetMuted(!Game::Data().Get(Keys::kSettingsSound, true));
    e.application.vibrationEnabled = Game::Data().Get(Keys::kSettingsVibration, true);
}

}  // namespace Tagalong
