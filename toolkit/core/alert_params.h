#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace KestrelTools::Core {
class EventManager;
}

namespace KestrelTools::Utils {

// One alert for the alert overlay, raised as the event "show_alert". Copied on
// assignment and along the bus; the setters return a copy so calls chain.
struct AlertParams {
    std::string text;
    float time = 1.0f;                        // the whole display time, seconds
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // the text's colour when fully shown
    std::function<void()> onHide;             // called once when the alert has finished
    // where its middle sits, canvas units from the screen's middle (from the top edge's middle
    // when `fromTop`); none: the overlay's own place
    std::optional<glm::vec2> position;
    bool fromTop = false;
    // the backdrop's size in canvas units (a badge); none: the overlay's band
    std::optional<glm::vec2> size;
    // canvas units; none: the overlay's own size (a longer text, in lines of its own, takes a smaller one)
    std::optional<int> fontSize;

    static AlertParams Build(std::string text);
    AlertParams SetColor(const glm::vec4& value);
    AlertParams SetTime(float value);
    AlertParams OnHide(std::function<void()> action);
    AlertParams At(glm::vec2 value);
    AlertParams AtTop(glm::vec2 value);
    AlertParams Sized(glm::vec2 value);
    AlertParams SetSize(int value);
    // Raised on `bus` (the game's) for its alert overlay.
    void Show(Core::EventManager& bus) const;

    std::string ToString() const { return "KestrelTools.Utils.AlertParams"; }
};

}  // namespace KestrelTools::Utils
