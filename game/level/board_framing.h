#pragma once
#include <string>

#include "engine/core/component.h"

namespace Tagalong {

// On the main camera, beside ZCameraDistance: leaves the zoom as that sets it and moves the
// camera sideways over the board, so that the board as drawn (tilted, with what stands on its
// far row) sits centred between the HUD's top and bottom bars, inside the safe area. The bars
// are whatever the HUD's canvases draw in the upper and in the lower half of the screen, taken
// where they come to rest, so a HUD that is still sliding in frames the board all the same.
// With the player's "larger board" switch on, it also zooms in (after ZCameraDistance, which
// sits before it on the camera), so that the board spans about 90% of the screen's width, or
// as much as fits between the bars, but never less than the level's own zoom shows.
class BoardFraming : public engine::Component {
    ENGINE_COMPONENT("Tagalong.BoardFraming")
public:
    std::string hud = "GameplayCanvas";          // the object of the bars' canvases
    float standing = 0.6f;                       // world height of the tallest thing on the far row
    static constexpr float kLargerShare = 0.9f;  // of the screen's width, for the larger board

    template <class F>
    static void SceneFields(F& field) {
        field("hud", &BoardFraming::hud);
        field("standing", &BoardFraming::standing);
    }

    void OnWake() override;

    struct Band {
        float bottom, top;  // screen pixels from the bottom edge
    };
    // The screen between the bars, inside the safe area.
    Band FreeBand() const;

private:
    void Frame(const float& distance);
    void Reframe(const bool&) { Frame(distance_); }
    // The view's width in cells that shows the larger board.
    float LargerDistance(float distance, const Band& band) const;

    float distance_ = 0.0f;
};

}  // namespace Tagalong
