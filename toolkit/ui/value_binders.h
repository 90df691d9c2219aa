#pragma once
// Binders that show one data-store value on one element of their own object.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "toolkit/core/references.h"
#include "toolkit/ui/z_bind_abstract.h"

namespace engine {
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace KestrelTools::Binders {

using Colour = glm::vec4;
using SpriteRef = std::shared_ptr<const engine::Sprite>;

// Active when the value differs from `invert`.
class ZBindActive : public ZBindAbstract<bool> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindActive")
public:
    bool invert = false;

    template <class F>
    static void SceneFields(F& field) {
        ZBindAbstract::SceneFields(field);
        field("invert", &ZBindActive::invert);
    }

protected:
    void SetValue(bool value) override;
};

// The rectangle's anchored position: `whenTrue` or `whenFalse` by the value, so that an
// element takes the middle when a neighbour shown by the same key is hidden.
class ZBindPlace : public ZBindAbstract<bool> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindPlace")
public:
    glm::vec2 whenTrue{0.0f}, whenFalse{0.0f};

    template <class F>
    static void SceneFields(F& field) {
        ZBindAbstract::SceneFields(field);
        field("whenTrue", &ZBindPlace::whenTrue);
        field("whenFalse", &ZBindPlace::whenFalse);
    }

    void OnWake() override;

protected:
    void SetValue(bool value) override;

private:
    engine::Ref<engine::RectTransform> rt;
};

class ZBindImageColor : public ZBindAbstract<Colour> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindImageColor")
public:
    void OnWake() override;

protected:
    void SetValue(Colour value) override;

private:
    engine::Ref<engine::Image> _image;
};

// The drawn fraction of a filled image; no trace line, it changes every frame of a swipe.
class ZBindImageFill : public ZBindAbstract<float> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindImageFill")
public:
    void OnWake() override;

protected:
    void SetValue(float value) override;

private:
    engine::Ref<engine::Image> rt;
};

class ZBindImageSprite : public ZBindAbstract<SpriteRef> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindImageSprite")
public:
    void OnWake() override;

protected:
    void SetValue(SpriteRef value) override;

private:
    engine::Ref<engine::Image> _image;
};

// A null text reaches the label as null: it draws nothing.
class ZBindLabel : public ZBindAbstract<Core::Text> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindLabel")
public:
    void OnWake() override;

protected:
    void SetValue(Core::Text value) override;

private:
    engine::Ref<engine::Text> _label;
};

// The bar's upper-right anchor goes to (value, 0.5); the rest of its layout stays as made.
class ZBindProgressBar : public ZBindAbstract<float> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindProgressBar")
public:
    void OnWake() override;

protected:
    void SetValue(float value) override;

private:
    engine::Ref<engine::RectTransform> rt;
};

class ZBindSpriteColor : public ZBindAbstract<Colour> {
    ENGINE_COMPONENT("KestrelTools.Binders.ZBindSpriteColor")
public:
    void OnWake() override;

protected:
    void SetValue(Colour value) override;

private:
    engine::Ref<engine::SpriteRenderer> _renderer;
};

}  // namespace KestrelTools::Binders
