#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The loaded scene and its replacement. Loads requested during a frame are
// carried out at its end, in request order.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    const std::string& activeSceneName() const { return active_; }
    // Replaces the loaded scene with `name` at the end of the frame; `onLoaded`
    // runs once its objects are made.
    void LoadSceneAsync(const std::string& name, std::function<void()> onLoaded = {});
    // Runs for every scene that unloads, with its name.
    void AddUnloadedListener(std::function<void(const std::string&)> listener) {
        unloaded_.push_back(std::move(listener));
    }

    // Loads the first scene at once, replacing nothing.
    void LoadFirst(const std::string& name);
    // Carries out the pending loads (end of frame).
    void ProcessPending();
    bool HasPending() const { return !pending_.empty(); }

private:
    struct Request {
        std::string name;
        std::function<void()> onLoaded;
    };
    void MakeScene(const std::string& name);

    Engine& engine_;
    std::string active_;
    std::vector<Request> pending_;
    std::vector<std::function<void(const std::string&)>> unloaded_;
};

}  // namespace engine
