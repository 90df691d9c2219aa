#pragma once
#include "engine/core/component.h"
#include "game/flow/game_names.h"

namespace Tagalong {

// The player's sound and vibration switches. Each is kept in stored settings under its key
// ("on" or "off"; on when never set), shown and toggled through Game's store under the same
// key as a bool, and applied to the engine's mixer and vibration switch, which every host's
// audio output and vibration hook go through.
class PlayerSettings : public engine::Component {
    ENGINE_COMPONENT("Tagalong.PlayerSettings")
public:
    void OnWake() override;

private:
    void SetSound(const bool& on);
    void SetVibration(const bool& on);
    // The stored switch; a text other than "on" or "off" is reported and read as on, and kept.
    bool Stored(const KestrelTools::Core::KeyName<bool>& key);
    void Store(const KestrelTools::Core::KeyName<bool>& key, bool on);
    void Apply();
};

}  // namespace Tagalong
