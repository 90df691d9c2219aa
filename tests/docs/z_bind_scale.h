#pragma once
#include <glm/glm.hpp>

#include "toolkit/ui/z_bind_abstract.h"

namespace KestrelTools::Binders {

// Scales its object evenly by the float stored under `key`, times `factor`.
class ZBindScale : public ZBindAbstract<float> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindScale")
public:
    float factor = 1.0f;

    template <class F>
    static void SceneFields(F& field) {
        ZBindAbstract::SceneFields(field);  // defaultValue, key, global
        field("factor", &ZBindScale::factor);
    }

protected:
    void SetValue(float value) override {
        TraceValue(value);
        transform().localScale = glm::vec3(value * factor);
    }
};

}  // namespace KestrelTools::Binders
