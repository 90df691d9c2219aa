#pragma once
#include <optional>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label. A null text draws nothing and is kept apart from "".
class Text : public Graphic {
    ENGINE_COMPONENT("Engine.Text")
public:
    std::optional<std::string> text = std::string();
    int fontSize = 14;  // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;

    template <class F>
    static void SceneFields(F& field) {
        Graphic::SceneFields(field);
        field("text", &Text::text);
        field("fontSize", &Text::fontSize);
        field("alignment", &Text::alignment);
    }
};

}  // namespace engine
