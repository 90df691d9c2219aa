/*
 * Renders scene objects as JSON trees and finds the first place where two such trees differ.
 * DescribeFile loads and parses a document, DescribeDocument has InspectObjects supply its top
 * objects, and DescribeObject goes down through the children, taking each component's fields from
 * its registry entry. FirstDifference walks two trees in step and returns one line that names the
 * place, or an empty string when they match.
 */
#include "engine/core/scene_describe.h"

#include "engine/core/component_registry.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/scene_file.h"

namespace engine {

namespace {

Json DescribeComponent(const Engine& engine, const Component& c) {
    const std::string type(ComponentRegistry::SceneName(c.FullTypeName()));
    Json out = {{"type", type}};
    const auto* entry = engine.componentTypes.Find(type);
    // A type without a registry entry is described by its type alone, as there is no field list to
    // write from.
    if (!entry) return out;
    if (!entry->transform) out["enabled"] = c.enabled();
    for (const auto& f : entry->fields) out[f.name] = f.write(c);
    return out;
}

// A segment of a difference's place: an object by its name, a component by its type.
std::string Segment(const Json& item, size_t index) {
    if (item.is_object() && item.contains("name") && item["name"].is_string())
        return "/" + item["name"].get<std::string>();
    // The index is kept beside the type because an object may hold several components of one type.
    if (item.is_object() && item.contains("type") && item["type"].is_string())
        return "[" + std::to_string(index) + "] " + item["type"].get<std::string>();
    return "[" + std::to_string(index) + "]";
}

// Goes depth first and stops at the first difference; an empty result means equal. The place grows
// with each level: root Level, child Door, its second component Mover and the field speed give
// "Level/Door components[1] Mover speed: 2.0 against 3.0".
std::string Differ(const Json& a, const Json& b, const std::string& at) {
    const std::string here = at.empty() ? "the whole" : at;
    // The JSON type counts as well as the value, so an integer 1 and a float 1.0 are a difference.
    if (a.type() != b.type() || (!a.is_structured() && a != b)) return here + ": " + a.dump() + " against " + b.dump();
    if (a.is_array()) {
        const size_t n = std::min(a.size(), b.size());
        // Items are paired by position and the shared ones are compared before the counts. With
        // children Door, Lamp against Door, Window, Lamp, the line therefore tells of the name
        // "Lamp" against "Window", not of 2 items against 3.
        for (size_t i = 0; i < n; ++i) {
            std::string seg = Segment(a[i], i);
            if (at.empty() && seg[0] == '/') seg.erase(0, 1);  // a root's name starts the place
            if (std::string d = Differ(a[i], b[i], at + seg); !d.empty()) return d;
        }
        if (a.size() != b.size())
            return here + ": " + std::to_string(a.size()) + " items against " + std::to_string(b.size());
        return "";
    }
    if (a.is_object()) {
        // Members are matched by key, so their order does not matter, though the order in the
        // first tree decides which difference is met first.
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (it.key() == "children" || it.key() == "components") {
                // the lists carry their own segments: an object's name, a component's type
                if (b.contains(it.key())) {
                    const std::string sub = it.key() == "components" ? at + " components" : at;
                    if (std::string d = Differ(it.value(), b[it.key()], sub); !d.empty()) return d;
                    continue;
                }
            } else if (b.contains(it.key())) {
                if (std::string d = Differ(it.value(), b[it.key()], at + " " + it.key()); !d.empty()) return d;
                continue;
            }
            return here + ": " + it.key() + " only in the first";
        }
        // The loop above visits only the keys of a, so those found in b alone need this second
        // pass.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) return here + ": " + it.key() + " only in the second";
    }
    return "";
}

}  // namespace

Json DescribeObject(const Engine& engine, const SceneObject& object) {
    Json out = {{"name", object.name()}, {"tag", object.tag()}, {"active", object.activeSelf()}};
    out["transform"] = DescribeComponent(engine, object.transform());
    Json comps = Json::array();
    // The transform is also among the components; it already has its own member above and would
    // otherwise appear twice.
    for (const auto& c : object.components())
        if (c.get() != &object.transform()) comps.push_back(DescribeComponent(engine, *c));
    out["components"] = std::move(comps);
    Json kids = Json::array();
    for (const Transform* child : object.transform().children())
        kids.push_back(DescribeObject(engine, child->object()));
    out["children"] = std::move(kids);
    return out;
}

Json DescribeFile(Engine& engine, const std::string& name) {
    const std::string file = engine.resources.DisplayPath(name, ".json");
    auto text = engine.resources.LoadText(name, ".json");
    // LoadText does not throw for a missing or refused name, so the empty result is turned into an
    // error here.
    if (!text) throw ContentError(file, "", "missing");
    return DescribeDocument(engine, ParseContentJson(*text, file), file);
}

Json DescribeDocument(Engine& engine, const Json& doc, const std::string& file) {
    Json out = Json::array();
    // The objects are described inside the callback, and only the finished JSON is kept after it,
    // no pointer to an object.
    InspectObjects(engine, DocumentObjects(doc, file), file, [&](const std::vector<SceneObject*>& tops) {
        for (const SceneObject* t : tops) out.push_back(DescribeObject(engine, *t));
    });
    return out;
}

std::string FirstDifference(const Json& a, const Json& b) { return Differ(a, b, ""); }

}  // namespace engine
