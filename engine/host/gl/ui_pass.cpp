/*
 * Decides each frame which graphics of the interface need drawing, then turns them into quads,
 * text and figure calls. Collect has to run before shown and Draw: it lists the graphics bottom
 * first and sets first_, where drawing starts. Of what lies below that point, it hands back a
 * cover and a tint for the caller to draw beneath the interface. The lists hold plain pointers
 * into the scene, so those objects must live until Draw is done. Layout rectangles count y from
 * the bottom and the batch from the top, so images and texts are flipped by the screen height.
 */
#include "engine/host/gl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/text_catalogue.h"
#include "engine/host/gl/batcher.h"
#include "engine/host/gl/font_set.h"
#include "engine/host/gl/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/figure_image.h"
#include "engine/ui/image.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::gl {

namespace {

// One alignment is split into its column here and its row in Vertical: UpperCenter gives Center
// and Top.
HAlign Horizontal(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return HAlign::Left;
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return HAlign::Center;
        default:
            return HAlign::Right;
    }
}

VAlign Vertical(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return VAlign::Top;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            return VAlign::Middle;
        default:
            return VAlign::Bottom;
    }
}

// The scale a label's rectangle takes from its own and its parents' transforms,
// which the glyphs follow (an alert that pops in grows its text).
float LayoutScale(const Graphic& g) {
    // Starts at the graphic itself, so its own scale counts too. A label at 1 in a panel at 0.5
    // under a nested canvas at 2 comes to 1.
    float s = 1.0f;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const Canvas* c = t->object().GetComponent<Canvas>();
        // Stops before the outermost canvas's own scale is taken: the callers multiply by the
        // canvas's scaleFactor separately.
        if (c && !c->parentCanvas()) break;
        // A mirrored parent has a negative scale, which must not make the font size negative.
        s *= std::fabs(t->localScale.y);
    }
    return s;
}

}  // namespace

// 16 pixels until the shorter side passes 480, then in proportion: 1920 × 1080 gives 16 × 2.25 =
// 36.
float UiPass::LabelSize(int width, int height) {
    return 16.0f * std::max(1.0f, static_cast<float>(std::min(width, height)) / 480.0f);
}

// An inactive or destroyed object cuts off everything beneath it. Nested canvases get entries of
// their own, to be sorted like the rest.
void UiPass::CollectCanvases(const SceneObject& o) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& c : o.components())
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->IsShown()) canvases_.push_back(canvas);
    for (const Transform* child : o.transform().children()) CollectCanvases(child->object());
}

// An object's graphics go in before its children's, so children are drawn over their parent. A
// nested canvas that is not shown hides its whole branch: the walk turns back at it, and
// CollectCanvases has not listed it.
void UiPass::CollectGraphics(const SceneObject& o, const Canvas& canvas) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (const Canvas* own = o.GetComponent<Canvas>(); own && own != &canvas) return;  // a nested canvas draws its own
    for (const auto& c : o.components())
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled()) graphics_.push_back(g);
    for (const Transform* child : o.transform().children()) CollectGraphics(child->object(), canvas);
}

// Says nothing of the colour's alpha: Collect decides by that whether the image is a cover or a
// tint.
const engine::Image* UiPass::FullScreenPlain(const Graphic& g, const Engine& engine) {
    const auto* image = dynamic_cast<const engine::Image*>(&g);
    if (!image || image->sprite) return nullptr;
    // A partly filled image leaves a strip of the screen uncovered.
    if (image->type == ImageType::Filled && image->clampedFill() < 1.0f) return nullptr;
    const RectTransform* rt = image->rectTransform();
    const auto r = rt ? rt->ScreenRectangle() : std::nullopt;
    // The rectangle may overhang the screen, but falling short by a fraction of a pixel is enough
    // to refuse it. It is then drawn as an ordinary quad.
    const bool whole = r && r->x <= 0.0f && r->y <= 0.0f &&
        r->x + r->width >= static_cast<float>(engine.screen.width) &&
        r->y + r->height >= static_cast<float>(engine.screen.height);
    return whole ? image : nullptr;
}

// With a hidden label, an opaque cover, a see-through veil and a button, bottom first, the cover
// sets first_ to 2, the veil becomes the tint and moves it to 3, and the button alone is left to
// draw.
UiPass::Underlay UiPass::Collect(Engine& engine) {
    canvases_.clear();
    graphics_.clear();
    for (const SceneObject* root : engine.roots()) CollectCanvases(*root);
    // serials are unique, so this order is total and needs no stable sort's buffer
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    for (const Canvas* canvas : canvases_) CollectGraphics(canvas->object(), *canvas);
    Underlay under;
    first_ = 0;
    // Searched from the top, so that the highest opaque image wins and the most is left out.
    // Testing before the decrement keeps the unsigned index from wrapping on an empty list.
    for (std::size_t i = graphics_.size(); i-- > 0;) {
        const engine::Image* plain = FullScreenPlain(*graphics_[i], engine);
        if (plain && plain->drawColor().a >= 1.0f) {
            under.cover = plain;
            first_ = i + 1;
            break;
        }
    }
    // what draws nothing is left out, so that a backdrop above it still counts as the lowest
    while (first_ < graphics_.size() && graphics_[first_]->drawColor().a <= 0.0f) ++first_;
    // Just the lowest visible graphic can become the tint. With a label beneath it, the veil has
    // to dim that label too, so it stays a quad, as does any second veil. Its alpha lies between 0
    // and 1 here: the searches above have already dealt with both ends.
    if (first_ < graphics_.size())
        if (const engine::Image* veil = FullScreenPlain(*graphics_[first_], engine)) {
            under.tint = veil->drawColor();
            ++first_;
        }
    return under;
}

// Points into graphics_, so the next Collect makes it invalid. first_ is at most the size, and an
// empty span is a normal result.
std::span<const Graphic* const> UiPass::shown() const {
    return std::span<const Graphic* const>(graphics_).subspan(first_);
}

void UiPass::Draw(Engine& engine, Batcher2D& batch, TextureCache& textures, FontSet* fonts, FigureDrawer& figures) {
    const auto screenHeight = static_cast<float>(engine.screen.height);
    const TextCatalogue& catalogue = engine.Service<TextCatalogue>();
    for (const Graphic* g : shown()) {
        if (const auto* image = dynamic_cast<const engine::Image*>(g))
            DrawImage(*image, batch, textures, screenHeight);
        else if (const auto* text = dynamic_cast<const Text*>(g); text && fonts)
            DrawText(*text, catalogue, batch, *fonts, screenHeight);
        else if (const auto* figure = dynamic_cast<const FigureImage*>(g))
            DrawFigureImage(*figure, figures);
    }
    // Only text needs fonts: images and figures have been handled by now.
    if (!fonts) return;
    // These labels come after every canvas and so lie on top. They share one size and face, and
    // their rectangles already count from the top, so they are not flipped.
    const float size = LabelSize(engine.screen.width, engine.screen.height);
    const FontSet::Face& face = fonts->For(size);
    for (const GuiLabel& label : engine.Service<ImmediateGui>().labels()) {
        if (label.color.a <= 0.0f || label.text.empty()) continue;
        batch.Text(face.atlas, face.texture->id(), label.text, size,
                   {label.rect.x, label.rect.y, label.rect.width, label.rect.height}, HAlign::Left, VAlign::Top,
                   label.color);
    }
}

// A font size of 20 on a canvas scaled by 1.5, in a panel at 0.5, asks for 15 pixels; the fitting
// then weighs that against the box's width. The atlas passed in does the measuring.
float UiPass::DrawnSize(const Text& text, const std::string& shown, const FontAtlas& font) {
    const RectTransform* rt = text.rectTransform();
    const Canvas* canvas = CanvasOf(text.object());
    const auto r = rt ? rt->ScreenRectangle() : std::nullopt;
    if (!canvas || !r) return 0.0f;
    const float size = static_cast<float>(text.fontSize) * canvas->scaleFactor() * LayoutScale(text);
    return font.FittedSize(shown, size, r->width);
}

void UiPass::DrawImage(const engine::Image& image, Batcher2D& batch, TextureCache& textures, float screenHeight) {
    const glm::vec4 color = image.drawColor();
    const RectTransform* rt = image.rectTransform();
    if (color.a <= 0.0f || !rt) return;
    const auto r = rt->ScreenRectangle();
    if (!r || r->width <= 0.0f || r->height <= 0.0f) return;
    const float fill = image.type == ImageType::Filled ? image.clampedFill() : 1.0f;
    if (fill <= 0.0f) return;
    // Top and bottom swap in the flip: on a screen 600 high, a box at y 50 and 100 high runs from
    // 450 to 550.
    const glm::vec2 min{r->x, screenHeight - (r->y + r->height)};
    // The fill shortens the quad and its texture span alike, so a sprite is cut off and not
    // squeezed: 200 pixels at 0.25 draw 50, with u from 0 to 0.25.
    const glm::vec2 max{r->x + r->width * fill, screenHeight - r->y};
    const GLuint texture = image.sprite ? textures.OfSprite(image.sprite).id() : Batcher2D::kPlain;
    batch.Quad(texture, min, max, {0.0f, 0.0f}, {fill, 1.0f}, color);
}

void UiPass::DrawFigureImage(const FigureImage& figure, FigureDrawer& figures) {
    const RectTransform* rt = figure.rectTransform();
    const auto r = rt ? rt->ScreenRectangle() : std::nullopt;
    // A rectangle thinner than a pixel is skipped, so the drawer is not given one with a zero
    // side.
    if (figure.mesh.empty() || figure.height <= 0.0f || figure.drawColor().a <= 0.0f || !r || r->width < 1.0f ||
        r->height < 1.0f)
        return;
    // Not flipped: the drawer takes its rectangle with the origin at the bottom-left.
    figures.DrawFigure(figure, *r);
}

void UiPass::DrawText(const Text& text, const TextCatalogue& catalogue, Batcher2D& batch, FontSet& fonts,
                      float screenHeight) {
    if (!text.text || text.text->empty()) return;
    const glm::vec4 color = text.drawColor();
    const RectTransform* rt = text.rectTransform();
    const Canvas* canvas = CanvasOf(text.object());
    if (color.a <= 0.0f || !rt || !canvas) return;
    const auto r = rt->ScreenRectangle();
    if (!r) return;
    const std::string& shown = text.Shown(catalogue);
    // The same product as in DrawnSize, and the two must stay in step: this one picks the atlas
    // that the other measures with.
    const float nominal = static_cast<float>(text.fontSize) * canvas->scaleFactor() * LayoutScale(text);
    // A label that grows from a scale of 0 has no usable size at first and is left out until it
    // reaches a pixel.
    if (nominal < 1.0f) return;
    const float size = DrawnSize(text, shown, fonts.For(nominal).atlas);
    // Looked up again because fitting may have shrunk the text, and the glyphs should come from
    // the face for the size really drawn.
    const FontSet::Face& face = fonts.For(size);
    batch.Text(face.atlas, face.texture->id(), shown, size,
               {r->x, screenHeight - (r->y + r->height), r->width, r->height}, Horizontal(text.alignment),
               Vertical(text.alignment), color);
}

}  // namespace engine::gl
