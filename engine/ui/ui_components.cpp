#include "engine/ui/ui_components.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

template <>
struct FieldIO<RenderMode> {
    static void Read(const Json& j, RenderMode& v, LoadContext& ctx, const std::string& place) {
        ReadEnum<RenderMode, 1>(j, v, ctx, place, {{{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}}});
    }
};

template <>
struct FieldIO<ImageType> {
    static void Read(const Json& j, ImageType& v, LoadContext& ctx, const std::string& place) {
        ReadEnum<ImageType, 2>(j, v, ctx, place, {{{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}});
    }
};

template <>
struct FieldIO<TextAlignment> {
    static void Read(const Json& j, TextAlignment& v, LoadContext& ctx, const std::string& place) {
        using A = TextAlignment;
        ReadEnum<A, 9>(j, v, ctx, place,
                       {{{"UpperLeft", A::UpperLeft},
                         {"UpperCenter", A::UpperCenter},
                         {"UpperRight", A::UpperRight},
                         {"MiddleLeft", A::MiddleLeft},
                         {"MiddleCenter", A::MiddleCenter},
                         {"MiddleRight", A::MiddleRight},
                         {"LowerLeft", A::LowerLeft},
                         {"LowerCenter", A::LowerCenter},
                         {"LowerRight", A::LowerRight}}});
    }
};

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<RectTransform>("RectTransform")
        .Field("position", &RectTransform::localPosition)
        .Field("rotation", &RectTransform::localRotation)
        .Field("scale", &RectTransform::localScale)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
    registry.Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component
        .Field("fillAmount", &Image::fillAmount);
    registry.Register<Text>("Text")
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
    registry.Register<CanvasRenderer>("CanvasRenderer")
        .Field("color", &CanvasRenderer::color)
        .Field("alpha", &CanvasRenderer::alpha);
}

}  // namespace engine
