#pragma once
#include <optional>
#include <string>

#include "engine/core/text_catalogue.h"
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

    // What the player reads: the text as the catalogue in use shows it, worked out again
    // only when either has changed since.
    const std::string& Shown(const TextCatalogue& catalogue) const {
        const std::string& written = text ? *text : kNone;
        if (shownGeneration_ != catalogue.generation() || shownFor_ != written) {
            shown_ = catalogue.Shown(written);
            shownFor_ = written;
            shownGeneration_ = catalogue.generation();
        }
        return shown_;
    }

private:
    static inline const std::string kNone;
    mutable std::string shownFor_, shown_;
    mutable unsigned shownGeneration_ = ~0u;
};

}  // namespace engine
