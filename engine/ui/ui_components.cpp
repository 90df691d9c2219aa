/*
 * Makes the user interface components available to scene files. Each enum they use as a field gets
 * a FieldIO specialisation whose single name table drives both Read and Write, so a value written
 * by name reads back as the same value. RegisterUiComponents then adds the component types to the
 * registry it is given.
 */
#include "engine/ui/ui_components.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/figure_image.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

template <>
struct FieldIO<RenderMode> {
    // These strings are the file format: renaming one breaks scenes that hold it, while renaming
    // the enumerator alone does not.
    static constexpr std::array<std::pair<const char*, RenderMode>, 1> kNames{
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}}};
    static void Read(const Json& j, RenderMode& v, LoadContext& ctx, const std::string& place) {
        ReadEnum(j, v, ctx, place, kNames);
    }
    static Json Write(RenderMode v) { return WriteEnum(v, kNames); }
};

template <>
struct FieldIO<ImageType> {
    // Image lists this field under the key "imageType", so "Filled" is looked up there and
    // fillAmount is a separate field.
    static constexpr std::array<std::pair<const char*, ImageType>, 2> kNames{
        {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}};
    static void Read(const Json& j, ImageType& v, LoadContext& ctx, const std::string& place) {
        ReadEnum(j, v, ctx, place, kNames);
    }
    static Json Write(ImageType v) { return WriteEnum(v, kNames); }
};

template <>
struct FieldIO<TextAlignment> {
    using A = TextAlignment;
    // The size must match the rows: a row too many does not compile, but one too few leaves an
    // entry with a null name. Rows pair name and value explicitly, so their order need not follow
    // the enum.
    static constexpr std::array<std::pair<const char*, A>, 9> kNames{{{"UpperLeft", A::UpperLeft},
                                                                      {"UpperCenter", A::UpperCenter},
                                                                      {"UpperRight", A::UpperRight},
                                                                      {"MiddleLeft", A::MiddleLeft},
                                                                      {"MiddleCenter", A::MiddleCenter},
                                                                      {"MiddleRight", A::MiddleRight},
                                                                      {"LowerLeft", A::LowerLeft},
                                                                      {"LowerCenter", A::LowerCenter},
                                                                      {"LowerRight", A::LowerRight}}};
    static void Read(const Json& j, TextAlignment& v, LoadContext& ctx, const std::string& place) {
        ReadEnum(j, v, ctx, place, kNames);
    }
    static Json Write(TextAlignment v) { return WriteEnum(v, kNames); }
};

// Graphic is left out because it is only a base: its color and raycastTarget reach files through
// the SceneFields of Image, Text and FigureImage, which call Graphic's first.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<Canvas>();
    registry.Add<GraphicRaycaster>();
    registry.Add<RectTransform>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<FigureImage>();
    registry.Add<CanvasRenderer>();
}

}  // namespace engine
