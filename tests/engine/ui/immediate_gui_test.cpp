/*
 * Checks that immediate-mode labels last for one GUI pass and keep the colour set when they were
 * added. A component draws in its GUI callback, and the test reads the labels after the frame.
 */
#include "engine/ui/immediate_gui.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

class Readout : public Component {
    ENGINE_COMPONENT("Tests.Readout")
public:
    void OnGui() override {
        auto& gui = engine().Service<ImmediateGui>();
        gui.color = {0, 0, 0, 1};
        gui.Label({16, 96, 64, 64}, std::to_string(engine().time.frameCount));
    }
};

TEST(ImmediateGui, LabelsOfTheFramesGuiPassWithTheColourOfTheirTime) {
    Engine engine;
    engine.Service<ImmediateGui>().color = {1, 0, 0, 1};
    engine.Service<ImmediateGui>().Label({0, 0, 10, 10}, "before");  // dropped when the pass starts
    engine.CreateObject("Readout").AddComponent<Readout>();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    const auto& labels = engine.Service<ImmediateGui>().labels();
    ASSERT_EQ(labels.size(), 1u);
    // Two frames ran but one label remains, so each pass starts from an empty list.
    EXPECT_EQ(labels[0].text, "2");
    EXPECT_EQ(labels[0].color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(labels[0].rect.y, 96);
}

}  // namespace
}  // namespace engine
