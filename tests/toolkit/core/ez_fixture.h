#pragma once
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/paths.h"
#include "toolkit/core/ez.h"

namespace ez_test {

using KestrelTools::Core::EZ;

// A fresh engine with the runner made by EZ::Init. Tests either run whole engine
// frames or call the runner's tick at chosen real times.
class EZFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.resources.SetRoot(testing_support::ContentDir());
        EZ::Init();
        runner = engine.FindObject("EZRunner")->GetComponent<EZ::EZRunner>();
        ASSERT_NE(runner, nullptr);
    }

    // One runner tick at real time `at`, as on a frame of `frame` scaled seconds.
    void TickAt(float at, float frame = 1.0f / 60.0f) {
        engine.time.realtimeSinceStartup = at;
        engine.time.deltaTime = frame;
        runner->OnLateFrame();
    }

    EZ::EZRunner* runner = nullptr;
};

}  // namespace ez_test
