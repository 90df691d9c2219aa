#pragma once
// The interface over the 3D view: shown canvases by sorting order (higher on
// top), each canvas's images and text labels in hierarchy order, then the
// immediate-mode labels. A software rasteriser pays for every pixel, so plain
// images over the whole screen are not drawn as quads: what an opaque one (a
// loading screen) hides is left out and the screen cleared to its colour; a
// see-through one with nothing of the interface under it (a screen's backdrop) is
// folded into what is drawn before the interface, as a tint.
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/screen.h"

namespace engine {
class Canvas;
class Engine;
class FigureImage;
class Graphic;
class Image;
class SceneObject;
class Text;
class TextCatalogue;
}  // namespace engine

namespace engine::gl {

class Batcher2D;
class FontAtlas;
class FontSet;
class TextureCache;

class UiPass {
public:
    // Draws what the 2D batch cannot, in its place among the quads: a figure in its
    // rectangle (pixels, origin bottom-left).
    class FigureDrawer {
    public:
        virtual void DrawFigure(const engine::FigureImage& figure, const ScreenRect& rect) = 0;

    protected:
        ~FigureDrawer() = default;
    };

    // What lies under the graphics Draw draws.
    struct Underlay {
        const engine::Image* cover = nullptr;  // hides all below it; a clear to its colour draws it
        // Mixed into every colour drawn under the interface (the rgb, by the alpha);
        // 0 alpha for none.
        glm::vec4 tint{0.0f};
    };
    // Finds what the interface shows this frame.
    Underlay Collect(Engine& engine);
    // The graphics Draw draws, bottom first: those above the cover and the tint.
    std::span<const Graphic* const> shown() const;
    // Collects the shown graphics' quads into `batch`; the caller flushes. Without
    // `fonts` no text is drawn; figures go to `figures`.
    void Draw(Engine& engine, Batcher2D& batch, TextureCache& textures, FontSet* fonts, FigureDrawer& figures);

    // Pixel size of immediate-mode labels on a screen of the given size.
    static float LabelSize(int width, int height);
    // The pixel size `text` is drawn at when it shows `shown`: its font size on its canvas,
    // smaller when that would be wider than its box; 0 when it has no box on a canvas.
    static float DrawnSize(const Text& text, const std::string& shown, const FontAtlas& font);

private:
    void CollectCanvases(const SceneObject& object);
    void CollectGraphics(const SceneObject& object, const Canvas& canvas);
    // A plain image over the whole screen: its colour, or none.
    static const engine::Image* FullScreenPlain(const Graphic& graphic, const Engine& engine);
    void DrawImage(const engine::Image& image, Batcher2D& batch, TextureCache& textures, float screenHeight);
    void DrawText(const Text& text, const TextCatalogue& catalogue, Batcher2D& batch, FontSet& fonts,
                  float screenHeight);
    static void DrawFigureImage(const FigureImage& figure, FigureDrawer& figures);

    // kept between frames so that drawing allocates nothing once warm
    std::vector<Canvas*> canvases_;
    std::vector<const Graphic*> graphics_;  // of every shown canvas, bottom first
    std::size_t first_ = 0;                 // the first one to draw
};

}  // namespace engine::gl
