#pragma once
// The writer of scene and template files. Its form keeps what the author wrote (template
// entries and what they set, styles and colours by name, the order of fields) and leaves
// out what loading gives anyway: a field at its default or at its style's value, a
// "Transform" type, "active": true, an empty list. One layout for every file, so a file
// edited by hand and one a tool wrote read alike.
#include <string>

#include "engine/core/json_record.h"

namespace engine {

class Engine;

// The writer's form of a scene or template document ({"objects": […]} or {"object": …}).
// Throws ContentError naming `file` and the place for what the loader would refuse.
Json CanonicalFile(Engine& engine, const Json& doc, const std::string& file);

// The other way: every field each component, transform and object would get, written out
// (what "set" changes stays as written). It loads as the document does; its writer's form
// is the document's.
Json InflatedFile(Engine& engine, const Json& doc, const std::string& file);

// The text of a document: two-space indents, what fits in 120 columns on one line, lists
// of numbers always on one, and every number as short as its 32-bit float allows.
std::string FormatSceneFile(const Json& doc);

}  // namespace engine
