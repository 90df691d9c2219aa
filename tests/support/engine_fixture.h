#pragma once
// A fresh engine per test, with its console captured and a scratch content folder.
// The one fixture of the tests: per-engine state (log level, component types, the
// toolkit's links) starts afresh with each.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        std::filesystem::create_directories(dir_ / "content");
        engine.resources.SetRoot((dir_ / "content").string());
        engine.console.SetSink([this](const engine::ConsoleEntry& e) {
            entries.push_back(e);
            lines.push_back(std::string(engine::Console::Name(e.type)) + ": " + e.text);
        });
    }
    // Writes a content file (name relative to the content folder).
    void WriteContent(const std::string& name, const std::string& text) {
        auto path = dir_ / "content" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::filesystem::path& dir() const { return dir_.path(); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    bool LoggedContaining(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The texts of the console entries, without their outputs.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.text);
        return out;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.type == engine::LogType::Error) out.push_back(e.text);
        return out;
    }
    // Any scene unloads (an empty one loads), as at the end of a frame: scene-scoped
    // bindings and queues end, surviving objects stay.
    void UnloadScene() {
        WriteContent("scenes/Next.json", R"({"objects": []})");
        engine.scenes.LoadSceneAsync("Next");
        engine.scenes.ProcessPending();
    }

    engine::Engine engine;
    std::vector<engine::ConsoleEntry> entries;
    std::vector<std::string> lines;  // "output: text", one a console entry

private:
    TempDir dir_;
};

}  // namespace testing_support
