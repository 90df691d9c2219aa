#pragma once
// The interface over the 3D view: shown canvases by sorting order (higher on
// top), each canvas's images and text labels in hierarchy order, then the
// immediate-mode labels. What an opaque plain image over the whole screen hides
// is left out: it cannot show, and a software rasteriser pays for every pixel.
// Such an image is itself drawn as the screen's clear colour.
#include <span>
#include <vector>

namespace engine {
class Canvas;
class Engine;
class Graphic;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace engine::gl {

class Batcher2D;
class FontSet;
class TextureCache;

class UiPass {
public:
    // Finds what the interface shows this frame. Returns the topmost opaque plain
    // image that covers the whole screen, if any: nothing under it needs drawing,
    // and clearing the screen to its colour draws it.
    const engine::Image* Collect(Engine& engine);
    // The graphics Draw draws, bottom first: those above the covering image.
    std::span<const Graphic* const> shown() const;
    // Collects the shown graphics' quads into `batch`; the caller flushes. Without
    // `fonts` no text is drawn.
    void Draw(Engine& engine, Batcher2D& batch, TextureCache& textures, FontSet* fonts);

    // Pixel size of immediate-mode labels on a screen of the given size.
    static float LabelSize(int width, int height);

private:
    void CollectCanvases(const SceneObject& object);
    void CollectGraphics(const SceneObject& object, const Canvas& canvas);
    static bool CoversScreen(const Graphic& graphic, const Engine& engine);
    void DrawImage(const engine::Image& image, Batcher2D& batch, TextureCache& textures, float screenHeight);
    void DrawText(const Text& text, Batcher2D& batch, FontSet& fonts, float screenHeight);

    // kept between frames so that drawing allocates nothing once warm
    std::vector<Canvas*> canvases_;
    std::vector<const Graphic*> graphics_;  // of every shown canvas, bottom first
    std::size_t first_ = 0;                 // the first one to draw
};

}  // namespace engine::gl
