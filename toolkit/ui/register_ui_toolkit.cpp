#include "toolkit/ui/register_ui_toolkit.h"

#include "engine/core/component_registry.h"
#include "engine/ui/text.h"
#include "toolkit/ui/buttons.h"
#include "toolkit/ui/camera_binders.h"
#include "toolkit/ui/collider_triggers.h"
#include "toolkit/ui/flag_and_url_buttons.h"
#include "toolkit/ui/scene_utils.h"
#include "toolkit/ui/value_binders.h"
#include "toolkit/ui/z_bind_audio_source.h"
#include "toolkit/ui/z_bind_canvas.h"
#include "toolkit/ui/z_bind_particle_system.h"
#include "toolkit/ui/z_canvas_alerts.h"
#include "toolkit/ui/z_canvas_loader.h"
#include "toolkit/ui/z_fps_counter.h"
#include "toolkit/ui/z_joystick.h"

namespace KestrelTools {

namespace {

using engine::ComponentRegistry;

template <class B>
ComponentRegistry::Builder<B> Binder(ComponentRegistry& registry, const char* name) {
    using Base = Binders::ZBindAbstract<std::remove_reference_t<decltype(B::defaultValue)>>;
    auto builder = registry.Register<B>(name);
    builder.Field("defaultValue", &Base::defaultValue).Field("key", &Base::key).Field("global", &Base::global);
    return builder;
}

}  // namespace

void RegisterUiToolkitComponents(ComponentRegistry& registry, GameLinks links) {
    GameLinks::Install(std::move(links));

    using namespace Binders;
    Binder<ZBindActive>(registry, "ZBindActive").Field("invert", &ZBindActive::invert);
    Binder<ZBindImageColor>(registry, "ZBindImageColor");
    Binder<ZBindImageFill>(registry, "ZBindImageFill");
    Binder<ZBindImageSprite>(registry, "ZBindImageSprite");
    Binder<ZBindLabel>(registry, "ZBindLabel");
    Binder<ZBindProgressBar>(registry, "ZBindProgressBar");
    Binder<ZBindSpriteColor>(registry, "ZBindSpriteColor");
    Binder<ZBindCanvas>(registry, "ZBindCanvas").Field("offscreen", &ZBindCanvas::offscreen);
    registry.Register<ZBindParticleSystem>("ZBindParticleSystem")
        .Field("key", &ZBindParticleSystem::key)
        .Field("global", &ZBindParticleSystem::global);

    using namespace Controls;
    registry.Register<ZButtonData>("ZButtonData").Field("key", &ZButtonData::key).Field("value", &ZButtonData::value);
    registry.Register<ZButtonDataToggle>("ZButtonDataToggle").Field("key", &ZButtonDataToggle::key);
    registry.Register<ZButtonEvent>("ZButtonEvent").Field("key", &ZButtonEvent::key).Field("arg", &ZButtonEvent::arg);
    registry.Register<ZButtonFSM>("ZButtonFSM").Field("key", &ZButtonFSM::key);
    registry.Register<ZButtonDataFlag>("ZButtonDataFlag").Field("key", &ZButtonDataFlag::key);
    registry.Register<ZButtonUrl>("ZButtonUrl").Field("url", &ZButtonUrl::url);
    registry.Register<ZColliderData>("ZColliderData")
        .Field("key", &ZColliderData::key)
        .Field("value", &ZColliderData::value);
    registry.Register<ZColliderFSM>("ZColliderFSM").Field("key", &ZColliderFSM::key);
    registry.Register<ZColliderMessage>("ZColliderMessage").Field("key", &ZColliderMessage::key);
    registry.Register<ZJoystick>("ZJoystick").Field("sensitivity", &ZJoystick::sensitivity);

    using namespace Utils;
    registry.Register<ZBindAudioSource>("ZBindAudioSource").Field("clips", &ZBindAudioSource::clips);
    registry.Register<ZFpsCounter>("ZFpsCounter");
    registry.Register<ZLevelPrefabLoader>("ZLevelPrefabLoader").Field("levels", &ZLevelPrefabLoader::levels);
    registry.Register<ZLinkComponent>("ZLinkComponent")
        .Field("key", &ZLinkComponent::key)
        .Field("value", &ZLinkComponent::value);
    registry.Register<ZSetDdou>("ZSetDdou");
    registry.Register<ZCanvasAlerts>("ZCanvasAlerts").Field("label", &ZCanvasAlerts::label);
    registry.Register<ZCanvasLoader>("ZCanvasLoader");
    registry.Register<ZBindCameraFollow>("ZBindCameraFollow")
        .Field("targetTransform", &ZBindCameraFollow::targetTransform);
    registry.Register<ZBindCameraPos>("ZBindCameraPos");
}

}  // namespace KestrelTools
