#pragma once
#include <string>

#include "engine/core/engine.h"

namespace KestrelTools {

// The element of type T on a component's own object. A component placed
// without it gets one error line naming it, and then leaves that element alone.
template <class T>
T* OwnElement(engine::Component& c, const char* what) {
    T* t = c.object().GetComponent<T>();
    if (!t) c.engine().console.Error(c.ToString() + ": needs " + what + " on its object", &c.object());
    return t;
}

}  // namespace KestrelTools
