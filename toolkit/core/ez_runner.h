#pragma once
#include <climits>

#include "engine/core/component.h"
#include "toolkit/core/ez.h"

namespace KestrelTools::Core {

// Drives EZ: its late step is the only place where the clock moves and queues advance.
class EZ::EZRunner : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Core.EZ.EZRunner")
public:
    // Last of all late steps, so queues see everything the frame did.
    int ExecutionOrder() const override { return INT_MAX; }
    void OnLateFrame() override;

private:
    float lastTime_ = 0.0f;
};

}  // namespace KestrelTools::Core
