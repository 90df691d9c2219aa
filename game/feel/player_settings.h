#pragma once
#include <array>

#include "engine/core/component.h"
#include "toolkit/core/name.h"

namespace Tagalong {

// The player's switches on the pause screen. Each is kept in stored settings under its key
// ("on" or "off"; on when never set), shown and toggled through Game's store under the same
// key as a bool. Sound and vibration are applied to the engine's mixer and vibration switch,
// which every host's audio output and vibration hook go through; the bots' plans are read by
// the level builder.
class PlayerSettings : public engine::Component {
    ENGINE_COMPONENT("Tagalong.PlayerSettings")
public:
    static constexpr KestrelTools::Core::Name kSound{"settings_sound"};
    static constexpr KestrelTools::Core::Name kVibration{"settings_vibration"};
    static constexpr KestrelTools::Core::Name kPlans{"settings_plans"};
    // Every switch, in the pause screen's order; a new one is a name here and a toggle there.
    static constexpr std::array<KestrelTools::Core::Name, 3> kSwitches{kSound, kVibration, kPlans};

    void OnWake() override;

private:
    template <const KestrelTools::Core::Name& Key>
    void Set(const bool& on);
    // The stored switch; a text other than "on" or "off" is reported and read as on, and kept.
    bool Stored(const KestrelTools::Core::Name& key);
    void Store(const KestrelTools::Core::Name& key, bool on);
    void Apply();
};

}  // namespace Tagalong
