#pragma once
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace engine {

class Engine;
class Graphic;

// What a handler learns about a pointer event. Positions and movement are in
// screen pixels with y pointing up (origin bottom-left), unlike the host's
// top-left pointer coordinates.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};     // movement since the previous pointer event; zero on press
    Ref<SceneObject> pressed;  // the element the gesture began on
};

// Implemented by components that receive pointer events. The receiver is the
// first object, from the element under the pointer upwards, with an enabled
// component implementing the handler; every such component on it receives.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerPress(const PointerEventData& e) = 0;
};
class PointerReleaseHandler {
public:
    virtual ~PointerReleaseHandler() = default;
    virtual void OnPointerRelease(const PointerEventData& e) = 0;
};
// A press and a release over the same receiver.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Every move while held, wherever the pointer is by then.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnPointerDrag(const PointerEventData& e) = 0;
};

// Delivers the frame's pointer events to the UI in the input phase. One pointer.
class PointerEvents {
public:
    explicit PointerEvents(Engine& engine);

    // The topmost raycast target under `point` (pixels, origin bottom-left) on the
    // shown canvases that have an enabled raycaster, highest sorting order first.
    Graphic* RaycastAll(glm::vec2 point) const;

private:
    void Deliver();

    Engine& engine_;
    bool held_ = false;
    glm::vec2 last_{0.0f};
    Ref<SceneObject> element_, press_, release_, click_, drag_;
};

}  // namespace engine
