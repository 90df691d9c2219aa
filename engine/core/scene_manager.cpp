/*
 * Swaps the current scene for another, reading each from its JSON file and building it with
 * BuildObjects. Requests queue in pending_ until ProcessPending runs them in order; LoadFirst
 * skips the queue and unloads nothing.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/scene_file.h"

namespace engine {

void SceneManager::LoadSceneAsync(const std::string& name, std::function<void()> onLoaded) {
    pending_.push_back({name, std::move(onLoaded)});
}

void SceneManager::LoadFirst(const std::string& name) { MakeScene(name); }

void SceneManager::ProcessPending() {
    // a completion callback may ask for another load: that one waits for the next frame
    auto requests = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks can add to
    // it.
    pending_.clear();
    for (auto& r : requests) {
        engine_.DestroySceneObjectsNow();
        std::string old = active_;
        // Listeners run after the old objects are gone and while active_ still holds the old name.
        for (auto& l : unloaded_) l(old);
        MakeScene(r.name);
        // Also runs when the file was missing or bad, since MakeScene reports that and returns
        // normally.
        if (r.onLoaded) r.onLoaded();
    }
}

void SceneManager::MakeScene(const std::string& name) {
    // Set before building, so components that wake already see the new name.
    active_ = name;
    const std::string res = "scenes/" + name;
    const std::string file = engine_.resources.DisplayPath(res, ".json");
    auto text = engine_.resources.LoadText(res, ".json");
    if (!text) {
        engine_.console.Error("Scene \"" + name + "\" not found (" + file + "); it is loaded empty");
        return;
    }
    try {
        Json doc = ParseContentJson(*text, file);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw ContentError(file, "", "a scene file holds {\"objects\": [ … ]}");
        std::vector<const Json*> objects;
        // These point into doc, which must outlive the build.
        for (const Json& o : doc["objects"]) objects.push_back(&o);
        BuildObjects(engine_, objects, file, nullptr);
    } catch (const ContentError& e) {
        engine_.console.Error(std::string(e.what()) + "; the scene is loaded empty");
    }
}

}  // namespace engine
