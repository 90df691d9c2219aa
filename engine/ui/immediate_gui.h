#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Engine;

// Immediate-mode drawing area: pixels, origin at the screen's top-left corner.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GuiLabel {
    GuiRect rect;
    std::string text;
    glm::vec4 color;  // the global colour when the label was asked for
};

// The labels components ask for in their GUI step, kept for the renderer until
// the next frame's GUI pass starts.
class ImmediateGui {
public:
    explicit ImmediateGui(Engine& engine);

    glm::vec4 color{1.0f};  // applies to every later label, across frames

    void Label(const GuiRect& rect, std::string text);
    const std::vector<GuiLabel>& labels() const { return labels_; }

private:
    std::vector<GuiLabel> labels_;
};

}  // namespace engine
