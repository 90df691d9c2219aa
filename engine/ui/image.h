#pragma once
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType {
    Simple,  // the whole sprite, stretched over the rectangle
    Filled,  // the left `fillAmount` of it, from left to right (bars, meters)
};

class Image : public Graphic {
    ENGINE_COMPONENT("Engine.Image")
public:
    std::shared_ptr<const Sprite> sprite;  // none: a plain coloured rectangle
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;  // drawn fraction of a filled image, read clamped to [0, 1]

    template <class F>
    static void SceneFields(F& field) {
        Graphic::SceneFields(field);
        field("sprite", &Image::sprite);
        field("imageType", &Image::type);  // "type" names the component
        field("fillAmount", &Image::fillAmount);
    }

    float clampedFill() const { return fillAmount < 0.0f ? 0.0f : fillAmount > 1.0f ? 1.0f : fillAmount; }
};

}  // namespace engine
