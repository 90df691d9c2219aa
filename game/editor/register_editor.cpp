/*
 * Adds the level editor's component to the registry it is given.
 */
#include "game/editor/register_editor.h"

#include "engine/core/component_registry.h"
#include "game/editor/level_editor.h"

namespace Tagalong {

void RegisterEditorComponents(engine::ComponentRegistry& registry) { registry.Add<LevelEditor>(); }

}  // namespace Tagalong
