/*
 * Adds the toolkit's scene components to the engine's component registry, one Add call per
 * concrete type: binders first, then controls, then utilities. Only the type is passed, so a
 * component's registered name and scene fields have to come from its own class. A new component
 * needs its header included above and a line in the group of its namespace.
 */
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

void RegisterUiToolkitComponents(engine::ComponentRegistry& registry) {
    using namespace Binders;
    registry.Add<ZBindActive>();
    registry.Add<ZBindPlace>();
    registry.Add<ZBindImageColor>();
    registry.Add<ZBindImageFill>();
    registry.Add<ZBindImageSprite>();
    registry.Add<ZBindLabel>();
    registry.Add<ZBindProgressBar>();
    registry.Add<ZBindSpriteColor>();
    registry.Add<ZBindCanvas>();
    registry.Add<ZBindParticleSystem>();

    using namespace Controls;
    registry.Add<ZButtonData>();
    registry.Add<ZButtonDataToggle>();
    registry.Add<ZButtonEvent>();
    registry.Add<ZButtonFSM>();
    registry.Add<ZButtonDataFlag>();
    registry.Add<ZButtonUrl>();
    // Their shared base ZColliderTrigger is left out: it is abstract and declares no component
    // name.
    registry.Add<ZColliderData>();
    registry.Add<ZColliderFSM>();
    registry.Add<ZColliderMessage>();
    registry.Add<ZJoystick>();

    using namespace Utils;
    // All three using-directives are in force from here on, so a class name present in two of
    // these namespaces would be ambiguous and need qualifying.
    registry.Add<ZBindAudioSource>();
    registry.Add<ZFpsCounter>();
    registry.Add<ZLevelPrefabLoader>();
    registry.Add<ZLinkComponent>();
    registry.Add<ZSetDdou>();
    registry.Add<ZCanvasAlerts>();
    registry.Add<ZCanvasLoader>();
    registry.Add<ZBindCameraFollow>();
    registry.Add<ZBindCameraPos>();
}

}  // namespace KestrelTools
