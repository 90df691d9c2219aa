#pragma once
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/ui/graphic.h"

namespace engine {

// A figure (a figure file, as a skinned mesh renderer names it) drawn lit in the object's
// rectangle, standing on its bottom edge and turned towards the viewer: a look for sale,
// the runner on a map. An Animator on the same object poses it as one poses the board's.
class FigureImage : public Graphic {
    ENGINE_COMPONENT("Engine.FigureImage")
public:
    std::string mesh;
    std::shared_ptr<Material> material;  // its colour and texture; none: plain white
    float turn = 25.0f;                  // degrees about the vertical, from facing the viewer
    float height = 1.5f;                 // figure units the rectangle's height holds; none: nothing drawn

    template <class F>
    static void SceneFields(F& field) {
        Graphic::SceneFields(field);
        field("mesh", &FigureImage::mesh);
        field("material", &FigureImage::material);
        field("turn", &FigureImage::turn);
        field("height", &FigureImage::height);
    }
};

}  // namespace engine
