/*
 * Teaches the scene loader the UI enums by name and registers the UI component types. The FieldIO
 * specialisations stand above RegisterUiComponents because a template must be specialised before
 * the first use that would instantiate it.
 */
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
    // The number given to ReadEnum is the count of rows in the table, so a new mode needs both a
    // row and a higher count.
    static void Read(const Json& j, RenderMode& v, LoadContext& ctx, const std::string& place) {
        ReadEnum<RenderMode, 1>(j, v, ctx, place, {{{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}}});
    }
};

template <>
struct FieldIO<ImageType> {
    // The strings are the spellings scene files use; changing one makes existing files with the
    // old spelling stop matching.
    static void Read(const Json& j, ImageType& v, LoadContext& ctx, const std::string& place) {
        ReadEnum<ImageType, 2>(j, v, ctx, place, {{{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}});
    }
};

template <>
struct FieldIO<TextAlignment> {
    static void Read(const Json& j, TextAlignment& v, LoadContext& ctx, const std::string& place) {
        using A = TextAlignment;
        // Each row pairs a name with its own enumerator, so the order of the rows does not affect
        // the result.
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
    registry.Add<Canvas>();
    registry.Add<GraphicRaycaster>();
    registry.Add<RectTransform>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<CanvasRenderer>();
}

}  // namespace engine
