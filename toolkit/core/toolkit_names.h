#pragma once
// Every data key and event the toolkit's own code names, with its type and what the
// toolkit does with it (toolkit/core/typed_names.h). Names its components take from
// their scene files are not here: each component reports those itself.
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "toolkit/core/alert_params.h"
#include "toolkit/core/typed_names.h"

// clang-format off
#define KESTREL_TOOLKIT_NAMES(KEY, FAMILY, EVENT, SIGNAL)                                                  \
    /* the loading overlay covers the screen while true */                                              \
    KEY(kLoaderVisible, bool, "loader_visible", kReads)                                                   \
    /* the sound player's volume, for a game that sets one */                                           \
    KEY(kSoundVolume, float, "sound_volume", kReads)                                                      \
    /* the camera binders' target, and the key under which one is stored */                             \
    KEY(kCameraTarget, engine::Ref<engine::Transform>, "camera_target", kReads)                           \
    KEY(kCameraState, std::string, "camera_state", kReads)                                                \
    /* false: the buttons of that key take no presses */                                                \
    FAMILY(kButtonActive, bool, "btn_*_active", kReads)                                                   \
    EVENT(kShowAlert, Utils::AlertParams, "show_alert", kRaises | kReceives)                              \
    /* a clip's name: the sound player plays it once */                                                 \
    EVENT(kSoundPlay, std::string, "sound_play", kReceives)
// clang-format on

namespace KestrelTools {

KESTREL_NAMES_DECLARE(KESTREL_TOOLKIT_NAMES)

// The list, for the test that sets it against the content.
inline constexpr Core::NameInfo kToolkitNames[] = {KESTREL_NAMES_INFO(KESTREL_TOOLKIT_NAMES)};

}  // namespace KestrelTools
