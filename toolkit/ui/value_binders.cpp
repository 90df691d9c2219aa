/*
 * Each binder writes one store value to one property in SetValue, which ZBindAbstract calls from
 * OnStart and also binds as the handler for its key. Those that need an element look it up in
 * OnWake, so that must run before the first SetValue. If the element is missing, the reference
 * stays null and later values change nothing.
 */
#include "toolkit/ui/value_binders.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/ui/own_element.h"

namespace KestrelTools::Binders {

void ZBindActive::SetValue(bool value) {
    TraceValue(value);
    // On two bools, != flips the value when `invert` is set: true then hides the object and false
    // shows it.
    object().SetActive(value != invert);
}

void ZBindPlace::OnWake() {
    // The object's own transform is cast rather than looked up as a component; a plain Transform
    // gives null and the error line.
    rt = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rt) engine().console.Error(ToString() + ": needs a RectTransform on its object", &object());
}

void ZBindPlace::SetValue(bool value) {
    TraceValue(value);
    if (rt) rt->anchoredPosition = value ? whenTrue : whenFalse;
}

void ZBindImageColor::OnWake() { _image = OwnElement<engine::Image>(*this, "an Image"); }

void ZBindImageColor::SetValue(Colour value) {
    TraceValue(value);
    if (_image) _image->color = value;
}

void ZBindImageFill::OnWake() { rt = OwnElement<engine::Image>(*this, "an Image"); }

void ZBindImageFill::SetValue(float value) {
    if (rt) rt->fillAmount = value;
}

void ZBindImageSprite::OnWake() { _image = OwnElement<engine::Image>(*this, "an Image"); }

void ZBindImageSprite::SetValue(SpriteRef value) {
    TraceValue(value);
    // The value is moved only after it has been traced, since the move may leave it empty.
    if (_image) _image->sprite = std::move(value);
}

void ZBindLabel::OnWake() { _label = OwnElement<engine::Text>(*this, "a Text"); }

void ZBindLabel::SetValue(Core::Text value) {
    TraceValue(value);
    if (_label) _label->text = std::move(value);
}

void ZBindProgressBar::OnWake() {
    rt = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rt) engine().console.Error(ToString() + ": needs a RectTransform on its object", &object());
}

void ZBindProgressBar::SetValue(float value) {
    // The value goes in unclamped: 0.25 gives the anchor (0.25, 0.5), and keeping it within 0 to 1
    // is up to whoever stores it.
    if (rt) rt->anchorMax = {value, 0.5f};
}

void ZBindSpriteColor::OnWake() { _renderer = OwnElement<engine::SpriteRenderer>(*this, "a SpriteRenderer"); }

void ZBindSpriteColor::SetValue(Colour value) {
    TraceValue(value);
    if (_renderer) _renderer->color = value;
}

}  // namespace KestrelTools::Binders
