#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "toolkit/core/log.h"

// A running engine whose console lines are kept for inspection; the log level
// is put back after each test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine.console.SetSink([this](const engine::ConsoleEntry& e) { entries.push_back(e); });
    }
    ~EngineTest() override { KestrelTools::Core::Log::SetLevel(savedLevel_); }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.text);
        return out;
    }
    // Any scene unloads: carried out as at the end of a frame.
    void UnloadScene() {
        engine.scenes.LoadSceneAsync("Next");
        engine.scenes.ProcessPending();
        entries.clear();  // the missing scene file's own line
    }

    engine::Engine engine;
    std::vector<engine::ConsoleEntry> entries;

private:
    KestrelTools::Core::Log::LogLevel savedLevel_ = KestrelTools::Core::Log::Level();
};
