/*
 * Rebuilds a parsed scene or template document in one of two forms and turns documents into text.
 * One walker serves both forms: it goes down through objects, transforms, components and children,
 * and a flag chosen at construction decides whether defaults are dropped or spelled out. Either
 * way a field is judged against a freshly made component of its type with its style applied, so
 * the type registry and the style file must be loaded in the engine first. Laying out the text is
 * a separate, purely JSON step that needs no engine.
 */
#include "engine/core/scene_writer.h"

#include <cmath>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/number_text.h"
#include "engine/core/style_file.h"

namespace engine {

namespace {

// The limit counts a possible trailing comma, so a value may end at column 119 at most when one
// could follow it.
constexpr size_t kWidth = 120;

// Several methods share their names with engine types and hide them inside the class, which is why
// the component type is spelled engine::Component here.
class Writer {
public:
    Writer(Engine& engine, const std::string& file, bool inflate)
        : engine_(engine), ctx_{engine, file, {}, {}}, inflate_(inflate) {}

    // An "objects" array wins over "object", and other top-level keys are not carried over. If
    // "objects" is there but is no array, "object" is tried next.
    Json Document(const Json& doc) {
        if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
            Json list = Json::array();
            for (const Json& o : doc["objects"]) list.push_back(Object(o, "objects"));
            return {{"objects", std::move(list)}};
        }
        if (doc.is_object() && doc.contains("object")) return {{"object", Object(doc["object"], "object")}};
        ctx_.Fail("", "expected {\"objects\": […]} or {\"object\": …}");
    }

private:
    // `where` grows into a path of names for error texts, such as "objects/Canvas/Title", with "?"
    // for an object that has no name. A description with a "template" key leaves for TemplateEntry
    // before any default is dropped.
    Json Object(const Json& desc, const std::string& where) {
        if (!desc.is_object()) ctx_.Fail(where, "expected an object description");
        if (desc.contains("template")) return TemplateEntry(desc, where);
        const std::string place = where + "/" + desc.value("name", std::string("?"));
        Json out = Json::object();
        out["name"] = desc.value("name", Json());
        if (inflate_ || (desc.contains("tag") && desc["tag"] != "")) out["tag"] = desc.value("tag", Json(""));
        if (inflate_ || (desc.contains("active") && desc["active"] != true))
            out["active"] = desc.value("active", Json(true));
        Json tf = Transform(desc.contains("transform") ? desc["transform"] : Json::object(), place + " transform");
        // Empty when a plain "Transform" has no field worth keeping. When inflating, the type is
        // always written, so the transform always appears.
        if (!tf.empty()) out["transform"] = std::move(tf);
        Components(desc, out, place);
        Children(desc, out, place);
        return out;
    }

    // An instance says what differs from its template: all of it is kept as written.
    Json TemplateEntry(const Json& desc, const std::string& where) {
        const std::string place = where + "/" + desc.value("name", desc["template"].dump());
        Json out = Json::object();
        for (const char* key : {"template", "name", "tag", "active", "set"})
            if (desc.contains(key)) out[key] = desc[key];
        // Components and children listed on the instance itself still go through the usual rules,
        // so their own defaults are dropped or filled in.
        Components(desc, out, place);
        Children(desc, out, place);
        return out;
    }

    void Components(const Json& desc, Json& out, const std::string& place) {
        if (!desc.contains("components") || !desc["components"].is_array()) return;
        Json list = Json::array();
        for (size_t i = 0; i < desc["components"].size(); ++i)
            list.push_back(Component(desc["components"][i], place + " components[" + std::to_string(i) + "]"));
        if (!list.empty()) out["components"] = std::move(list);
    }

    void Children(const Json& desc, Json& out, const std::string& place) {
        if (!desc.contains("children") || !desc["children"].is_array()) return;
        Json list = Json::array();
        for (const Json& k : desc["children"]) list.push_back(Object(k, place));
        if (!list.empty()) out["children"] = std::move(list);
    }

    // The registry holds transforms and components together. The entry's transform flag tells them
    // apart, and here a component type is refused just as an unknown one is.
    Json Transform(const Json& desc, const std::string& place) {
        const std::string typeName = desc.value("type", std::string("Transform"));
        const auto* type = engine_.componentTypes.Find(typeName);
        if (!type || !type->transform) ctx_.Fail(place, "unknown transform type \"" + typeName + "\"");
        Json out = Json::object();
        if (inflate_ || typeName != "Transform") out["type"] = typeName;
        Fields(*type, desc, nullptr, out, place);
        return out;
    }

    Json Component(const Json& desc, const std::string& place) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            ctx_.Fail(place, "a component needs a \"type\" text");
        const std::string typeName = desc["type"].get<std::string>();
        const auto* type = engine_.componentTypes.Find(typeName);
        if (!type || type->transform) ctx_.Fail(place, "unknown component type \"" + typeName + "\"");
        Json out = {{"type", typeName}};
        if (inflate_ || (desc.contains("enabled") && desc["enabled"] != true))
            out["enabled"] = desc.value("enabled", Json(true));
        // The style stays in the output by its reference; its values serve as the baseline that
        // the component's own fields are compared with.
        const Json* style = nullptr;
        if (desc.contains("style")) {
            out["style"] = desc["style"];
            style = &ComponentStyle(ctx_, desc["style"].get<std::string>(), typeName, place);
        }
        Fields(*type, desc, style, out, place + " " + typeName);
        return out;
    }

    // A component (or transform) of `type` as loading makes it before its own fields.
    std::unique_ptr<engine::Component> Baseline(const ComponentRegistry::TypeEntry& type, const Json* style) {
        // Style keys that this type has no field for are passed over, whereas an unknown key among
        // the component's own fields is an error.
        auto c = type.make();
        if (style)
            for (auto it = style->begin(); it != style->end(); ++it)
                if (const auto* f = type.FindField(it.key())) Read(*f, *c, it.value(), "style");
        return c;
    }

    void Read(const ComponentRegistry::FieldEntry& f, engine::Component& c, const Json& value,
              const std::string& place) {
        // Reading may queue fixups for a component that is about to be thrown away. Cutting the
        // list back to its earlier length drops just the ones this read added.
        const size_t fixups = ctx_.fixups.size();
        f.read(c, value, ctx_, place);
        ctx_.fixups.resize(fixups);  // a reference is only a path to the writer
    }

    void Fields(const ComponentRegistry::TypeEntry& type, const Json& desc, const Json* style, Json& out,
                const std::string& place) {
        const auto baseline = Baseline(type, style);
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            const std::string& key = it.key();
            // These keys were handled by the caller. On a transform, "enabled" and "style" are not
            // skipped, so they fail below unless its type has such a field.
            if (key == "type" || (!type.transform && (key == "enabled" || key == "style"))) continue;
            const auto* f = type.FindField(key);
            if (!f) ctx_.Fail(place, "unknown field \"" + key + "\" of " + type.name);
            if (!inflate_ && !Matters(type, *f, *baseline, it.value(), style, place + " field \"" + key + "\""))
                continue;
            out[key] = it.value();
        }
        // Fields the document left out follow the written ones, in the registry's order, with the
        // value that the default or the style gives them.
        if (inflate_)
            for (const auto& f : type.fields)
                if (!out.contains(f.name)) out[f.name] = f.write(*baseline);
    }

    // Whether loading without the value would give another.
    bool Matters(const ComponentRegistry::TypeEntry& type, const ComponentRegistry::FieldEntry& f,
                 const engine::Component& baseline, const Json& value, const Json* style, const std::string& place) {
        const Json before = f.write(baseline);
        // a colour by name stays, so that the style file still reaches it; so do references
        // and assets, which only resolve in a loaded scene
        if (value.is_string() && !before.is_string()) return true;
        // The value is read into a second baseline and both are compared as written out, so two
        // spellings of one value count as equal. Take a default of 14 and a style that sets 24: a
        // field of 24 is dropped, but 14 is kept, since without it loading would give 24.
        auto probe = Baseline(type, style);
        Read(f, *probe, value, place);
        return f.write(*probe) != before;
    }

    Engine& engine_;
    LoadContext ctx_;
    bool inflate_;
};

// Integers are printed as they are; floating values are narrowed to 32 bits first. Whole ones
// below 2^24 in size lose their decimal point, so 2.0 becomes "2" and -0.0 becomes "0".
std::string Number(const Json& j) {
    if (!j.is_number_float()) return j.dump();
    const float f = static_cast<float>(j.get<double>());
    if (std::abs(f) < 16777216.0f && f == std::trunc(f)) return std::to_string(static_cast<long long>(f));
    return ShortestText(f);
}

std::string OneLine(const Json& j) {
    if (j.is_number()) return Number(j);
    if (!j.is_structured()) return j.dump();
    std::string out = j.is_array() ? "[" : "{";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        // Going through Json quotes and escapes the key.
        if (j.is_object()) out += Json(it.key()).dump() + ": ";
        out += OneLine(it.value());
    }
    return out + (j.is_array() ? "]" : "}");
}

bool NumberList(const Json& j) {
    if (!j.is_array()) return false;
    for (const Json& x : j)
        if (!x.is_number()) return false;
    return true;
}

// A leaf stays on one line even when it is wider than the limit. An empty list or object counts as
// one, so the code that breaks lines can rely on having at least one item.
bool Leaf(const Json& j) { return !j.is_structured() || j.empty() || NumberList(j); }

// `used`: the columns this line holds before the value; one more for a comma after it.
std::string Layout(const Json& j, size_t indent, size_t used) {
    // With 10 columns used, a text of 109 still fits (10 + 109 + 1 = 120) and one of 110 is broken
    // up.
    std::string one = OneLine(j);
    if (Leaf(j) || used + one.size() + 1 <= kWidth) return one;
    const std::string pad(indent + 2, ' ');
    std::vector<std::string> items;
    bool leaves = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = j.is_object() ? Json(it.key()).dump() + ": " : "";
        leaves = leaves && Leaf(it.value());
        // The child starts after its padding and key, so both count against its width.
        items.push_back(key + Layout(it.value(), indent + 2, pad.size() + key.size()));
    }
    std::string out = j.is_array() ? "[\n" : "{\n";
    // Leaves hold no line breaks, so they can be packed side by side. A single nested item that is
    // no leaf puts all its siblings on lines of their own.
    if (leaves) {
        // a transform's or a component's plain fields: as many to a line as fit
        std::string line;
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
            // The 1 is the space between items, and the item already has its comma. With a pad of
            // 4 and 80 columns filled, an item of 35 still fits and one of 36 starts a new line.
            // An item too wide for any line gets one to itself.
            if (!line.empty() && pad.size() + line.size() + 1 + item.size() > kWidth) {
                out += pad + line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + item;
        }
        out += pad + line + "\n";
    } else {
        for (size_t i = 0; i < items.size(); ++i) out += pad + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    }
    // The closing bracket lines up with the line that opened the value, and no newline follows, so
    // the caller can add its comma.
    return out + std::string(indent, ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

Json CanonicalFile(Engine& engine, const Json& doc, const std::string& file) {
    return Writer(engine, file, false).Document(doc);
}

Json InflatedFile(Engine& engine, const Json& doc, const std::string& file) {
    return Writer(engine, file, true).Document(doc);
}

// Ends the text with one newline, which Layout leaves off.
std::string FormatSceneFile(const Json& doc) { return Layout(doc, 0, 0) + "\n"; }

}  // namespace engine
