#pragma once
#include <string>

#include "engine/core/component.h"

namespace Tagalong {

// On the main camera, beside ZCameraDistance: leaves the zoom as that sets it and moves the
// camera sideways over the board, so that the board as drawn (tilted, with what stands on its
// far row) sits centred between the HUD's top and bottom bars, inside the safe area. The bars
// are whatever the HUD's canvases draw in the upper and in the lower half of the screen, taken
// where they come to rest, so a HUD that is still sliding in frames the board all the same.
class BoardFraming : public engine::Component {
    ENGINE_COMPONENT("Tagalong.BoardFraming")
public:
    std::string hud = "GameplayCanvas";  // the object of the bars' canvases
    float standing = 0.6f;               // world height of the tallest thing on the far row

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
};

}  // namespace Tagalong
