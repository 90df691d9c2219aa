#pragma once
// What a scene or template file makes, written out in full: every object with its tag,
// activity, transform and components, every field of each as a file would give it. Two
// files that describe alike make the same objects, field by field.
#include <string>

#include "engine/core/json_record.h"

namespace engine {

class Engine;
class SceneObject;

// One object and everything under it: {name, tag, active, transform: {type, fields…},
// components: [{type, enabled, fields…}], children: […]}. A component type the engine
// does not register is written by its type alone.
Json DescribeObject(const Engine& engine, const SceneObject& object);

// The objects a scene or template document makes (InspectObjects), described; `file`
// names it in errors. Throws ContentError.
Json DescribeDocument(Engine& engine, const Json& doc, const std::string& file);
// The same for the file `name` ("templates/screens/Lobby", "scenes/Play").
Json DescribeFile(Engine& engine, const std::string& name);

// Where two descriptions first differ, "Canvas/Window/Play components[0] Image color:
// [1, 1, 1, 1] against [0, 0, 0, 1]"; empty when they are the same.
std::string FirstDifference(const Json& a, const Json& b);

}  // namespace engine
