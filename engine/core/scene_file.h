#pragma once
// Scene and template files: JSON object trees with their components.
//   object: { "name", "tag", "active", "transform": {"type"?, fields…},
//             "components": [ {"type": NAME, "enabled"?, fields…} ], "children": [ object… ] }
//   an object may instead be a template entry, the template's object tree in its place:
//     { "template": NAME, "name"?, "tag"?, "active"?, "set"?: { "[PATH/]TYPE": {fields…} },
//       "components"?: [ added… ], "children"?: [ added… ] }
//     "set" changes fields of the template's own components (or transform), by type, on
//     its root or the object at PATH under it; added components and children follow its own
//   a component may name a style of the style file ("style": NAME, style_file.h)
//   scene file (content/scenes/NAME.json): { "objects": [ object… ] }
//   template file (content/templates/NAME.json): { "object": object }
// A template that contains itself, directly or through others, and objects nested
// deeper than 64 levels (counting into templates) are refused.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_record.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

// Its members move without throwing; the check cannot see that through nlohmann-json's move.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct Template {
    std::string name;  // resource name, "templates/NAME"
    std::string file;  // for messages
    Json root;         // the object description
};

// Loads a template by resource name (cached); null with an error line when missing or invalid JSON.
std::shared_ptr<const Template> LoadTemplate(Engine& engine, const std::string& name);

// Builds the objects of a file and wakes their components; with `active` false the top
// objects are made inactive first, so nothing wakes until one is made active. Throws
// ContentError (naming the file and place) and leaves nothing behind when the file is bad.
std::vector<SceneObject*> BuildObjects(Engine& engine, const std::vector<const Json*>& objects, const std::string& file,
                                       Transform* parent, bool active = true);

// The objects of a scene document ({"objects": […]}) or a template document ({"object": …}),
// in order. Throws ContentError naming `file` when it is neither.
std::vector<const Json*> DocumentObjects(const Json& doc, const std::string& file);

// Makes the objects of a file as BuildObjects does, but wakes none of them: `use` sees
// them as the file describes them, and they are gone once it returns. Throws ContentError
// as BuildObjects does. For tools that compare what files make.
void InspectObjects(Engine& engine, const std::vector<const Json*>& objects, const std::string& file,
                    const std::function<void(const std::vector<SceneObject*>&)>& use);

// Parses JSON text through ParseJson, throwing ContentError with the file (and the line
// where the fault has one).
Json ParseContentJson(const std::string& text, const std::string& file);

}  // namespace engine
