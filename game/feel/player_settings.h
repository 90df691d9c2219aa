#pragma once
#include "engine/core/component.h"
#include "game/flow/game_names.h"

namespace Tagalong {

// The player's switches: sound, vibration, reduced motion and a larger board. Each is kept in
// stored settings under its key ("on" or "off"; when never set, on for sound and vibration,
// the system's wish for reduced motion, off for the larger board), shown and toggled through
// Game's store under the same key as a bool. Sound and vibration are applied to the engine's
// mixer and vibration switch, which every host's audio output and vibration hook go through;
// the effects and the board's framing read the other two. The LANGUAGE button's event
// chooses the next language (game/flow/language.h).
class PlayerSettings : public engine::Component {
    ENGINE_COMPONENT("Tagalong.PlayerSettings")
public:
    void OnWake() override;

private:
    void SetSound(const bool& on);
    void SetVibration(const bool& on);
    void SetReducedMotion(const bool& on);
    void SetLargerBoard(const bool& on);
    void NextLanguage(const KestrelTools::Core::Text&);
    // The stored switch, `absent` when never set; a text other than "on" or "off" is reported
    // and read as `absent`, and kept.
    bool Stored(const KestrelTools::Core::KeyName<bool>& key, bool absent);
    void Store(const KestrelTools::Core::KeyName<bool>& key, bool on);
    void Apply();
};

}  // namespace Tagalong
