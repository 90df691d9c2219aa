#include "game/level/board_framing.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game.h"
#include "game/flow/game_names.h"
#include "game/level/level_builder.h"
#include "game/level/level_view.h"
#include "toolkit/core/handler.h"

namespace Tagalong {

using KestrelTools::Core::Handler;

void BoardFraming::OnWake() {
    Game::Data().Bind(Keys::kCameraDistance, Handler<float>::Of<&BoardFraming::Frame>(this));
    Game::Data().Bind(Keys::kSettingsLargerBoard, Handler<bool>::Of<&BoardFraming::Reframe>(this));
}

BoardFraming::Band BoardFraming::FreeBand() const {
    const engine::Screen& screen = engine().screen;
    Band band{screen.safeArea.y, screen.safeArea.y + screen.safeArea.height};
    engine::SceneObject* hudObject = engine().FindObject(hud);
    if (!hudObject) return band;  // a play world without its screens (the level editor's)
    const float middle = static_cast<float>(screen.height) * 0.5f;
    // the HUD's bars may be panels of their own, each sliding its window in or out
    for (const engine::Canvas* canvas : hudObject->GetComponentsInChildren<engine::Canvas>(true)) {
        const engine::Transform& t = canvas->transform();
        float slide = 0.0f;  // where the window comes to rest
        if (t.childCount() > 0)
            if (const auto* window = dynamic_cast<const engine::RectTransform*>(t.GetChild(0)))
                slide = window->anchoredPosition.y * canvas->scaleFactor();
        for (const engine::Graphic* g : engine::GraphicsInDrawOrder(*canvas)) {
            if (g->drawColor().a <= 0.0f) continue;
            const engine::RectTransform* rt = g->rectTransform();
            const auto r = rt ? rt->ScreenRectangle() : std::nullopt;
            if (!r) continue;
            const float bottom = r->y - slide, top = bottom + r->height;
            if (bottom + top > 2.0f * middle)
                band.top = std::min(band.top, bottom);
            else
                band.bottom = std::max(band.bottom, top);
        }
    }
    return band;
}

float BoardFraming::LargerDistance(float distance, const Band& band) const {
    const auto* builder = engine().FindFirstObjectOfType<LevelBuilder>();
    if (!builder || !builder->data || !(band.top > band.bottom)) return distance;
    const glm::vec2 size(builder->data->levelSize);
    const float width = static_cast<float>(engine().screen.width);
    // drawn, the board is `depth` cells of the view's width high: its rows, and what stands on the far one
    const float depth = size.y * kRowHeight + standing * kRise;
    const float larger = std::max(size.x / kLargerShare, depth * width / (band.top - band.bottom));
    return std::min(distance, larger);
}

void BoardFraming::Frame(const float& asked) {
    distance_ = asked;
    engine::Camera* cam = engine::Camera::main(engine());
    if (!cam || !(asked > 0.0f)) return;
    const engine::Screen& screen = engine().screen;
    const Band band = FreeBand();
    float distance = asked;
    if (Game::Data().Get(Keys::kSettingsLargerBoard, false)) distance = LargerDistance(asked, band);
    cam->orthographicSize = distance / (2.0f * cam->aspect());  // as ZCameraDistance zooms
    // the view is `distance` cells wide
    const float pixelsPerCell = static_cast<float>(screen.width) / distance;
    const float up = ((band.bottom + band.top) - static_cast<float>(screen.height)) * 0.5f / pixelsPerCell;
    const float right =
        (screen.safeArea.x + screen.safeArea.width * 0.5f - static_cast<float>(screen.width) * 0.5f) / pixelsPerCell;
    // Drawn, a board centred on the world's origin spans from its near edge, -(rows/2)
    // rows down, to what stands on its far row, rows/2 rows and `standing` high up; the
    // camera's ground point goes where that span's middle is `up` above it.
    const float z = (standing * kRise * 0.5f - up) / kRowHeight;
    engine::Transform& t = cam->transform();
    t.SetPosition({-right, t.position().y, z});
}

}  // namespace Tagalong
