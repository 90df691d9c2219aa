/*
 * Stores labels with the colour current at each call, and clears them in each BeforeGui phase.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/core/engine.h"

namespace engine {

ImmediateGui::ImmediateGui(Engine& engine) {
    engine.AddPhaseHook(FramePhase::BeforeGui, [this] { labels_.clear(); });
}

void ImmediateGui::Label(const GuiRect& rect, std::string text) { labels_.push_back({rect, std::move(text), color}); }

}  // namespace engine
