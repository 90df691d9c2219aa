#pragma once
#include <array>

#include "engine/core/component.h"
#include "game/flow/game_names.h"

namespace Tagalong {

// The player's switches on the pause screen. Each is kept in stored settings under its key
// ("on" or "off"; when never set, on, but for reduced motion, which follows the system's
// wish, and the larger board, off), shown and toggled through Game's store under the same
// key as a bool. Sound and vibration are applied to the engine's mixer and vibration switch,
// which every host's audio output and vibration hook go through; the level builder follows
// the bots' plans shown, the effects reduced motion and the board's framing the larger board.
// The LANGUAGE button's event chooses the next language (game/flow/language.h).
class PlayerSettings : public engine::Component {
    ENGINE_COMPONENT("Tagalong.PlayerSettings")
public:
    // Every switch, in the pause screen's order: a new one is a name here, a bind in OnWake
    // and a toggle on the screen.
    static constexpr std::array<const KestrelTools::Core::KeyName<bool>*, 5> kSwitches{
        &Keys::kSettingsSound, &Keys::kSettingsVibration, &Keys::kSettingsPlans, &Keys::kSettingsReducedMotion,
        &Keys::kSettingsLargerBoard};

    void OnWake() override;

private:
    template <const KestrelTools::Core::KeyName<bool>& Key>
    void Set(const bool& on);
    void NextLanguage(const KestrelTools::Core::Text&);
    // A switch never set.
    bool Unset(const KestrelTools::Core::KeyName<bool>& key);
    // The stored switch; a text other than "on" or "off" is reported and read as unset, and kept.
    bool Stored(const KestrelTools::Core::KeyName<bool>& key);
    void Store(const KestrelTools::Core::KeyName<bool>& key, bool on);
    void Apply();
};

}  // namespace Tagalong
