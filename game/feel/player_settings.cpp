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
    Game::Data().Set(Keys::kSettingsSound, Stored(Keys::kSettingsSound, true));
    Game::Data().Set(Keys::kSettingsVibration, Stored(Keys::kSettingsVibration, true));
    Game::Data().Set(Keys::kSettingsReducedMotion,
                     Stored(Keys::kSettingsReducedMotion, engine().application.prefersReducedMotion));
    Game::Data().Set(Keys::kSettingsLargerBoard, Stored(Keys::kSettingsLargerBoard, false));
    Apply();
    Game::Data().Bind(Keys::kSettingsSound, Handler<bool>::Of<&PlayerSettings::SetSound>(this));
    Game::Data().Bind(Keys::kSettingsVibration, Handler<bool>::Of<&PlayerSettings::SetVibration>(this));
    Game::Data().Bind(Keys::kSettingsReducedMotion, Handler<bool>::Of<&PlayerSettings::SetReducedMotion>(this));
    Game::Data().Bind(Keys::kSettingsLargerBoard, Handler<bool>::Of<&PlayerSettings::SetLargerBoard>(this));
    Game::Event().Bind(Events::kSettingsLanguageNext,
                       Handler<KestrelTools::Core::Text>::Of<&PlayerSettings::NextLanguage>(this));
}

void PlayerSettings::SetSound(const bool& on) {
    Store(Keys::kSettingsSound, on);
    Apply();
}

void PlayerSettings::SetVibration(const bool& on) {
    Store(Keys::kSettingsVibration, on);
    Apply();
}

void PlayerSettings::SetReducedMotion(const bool& on) { Store(Keys::kSettingsReducedMotion, on); }

void PlayerSettings::SetLargerBoard(const bool& on) { Store(Keys::kSettingsLargerBoard, on); }

void PlayerSettings::NextLanguage(const KestrelTools::Core::Text&) { ChooseNextLanguage(engine()); }

bool PlayerSettings::Stored(const KeyName<bool>& key, bool absent) {
    const std::string name(key.text());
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
    e.Service<engine::Mixer>().SetMuted(!Game::Data().Get(Keys::kSettingsSound, true));
    e.application.vibrationEnabled = Game::Data().Get(Keys::kSettingsVibration, true);
}

}  // namespace Tagalong
