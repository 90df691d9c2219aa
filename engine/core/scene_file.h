#pragma once
// Scene and template files: JSON object trees with their components.
//   object: { "name", "tag", "active", "transform": {"type"?, fields…},
//             "components": [ {"type": NAME, "enabled"?, fields…} ], "children": [ object… ] }
//   an object may instead be { "template": NAME }: the template's object tree in its place
//   scene file (content/scenes/NAME.json): { "objects": [ object… ] }
//   template file (content/templates/NAME.json): { "object": object }
// A template that contains itself, directly or through others, and objects nested
// deeper than 64 levels (counting into templates) are refused.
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
    std::string name;  // resource name, "templates/Runner"
    std::string file;  // for messages
    Json root;         // the object description
};

// Loads a template by resource name (cached); null with an error line when missing or invalid JSON.
std::shared_ptr<const Template> LoadTemplate(Engine& engine, const std::string& name);

// Builds the objects of a file and wakes their components. Throws ContentError
// (naming the file and place) and leaves nothing behind when the file is bad.
std::vector<SceneObject*> BuildObjects(Engine& engine, const std::vector<const Json*>& objects, const std::string& file,
                                       Transform* parent);

// Parses JSON text through ParseJson, throwing ContentError with the file (and the line
// where the fault has one).
Json ParseContentJson(const std::string& text, const std::string& file);

}  // namespace engine
