#include "engine/core/scene_file.h"

#include "engine/core/component_registry.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

SceneObject& BuildOne(Engine& engine, const Json& desc, LoadContext& ctx, Transform* parent,
                      const std::string& parentPath, std::vector<SceneObject*>& made);

const char* const kObjectKeys[] = {"name", "tag", "active", "transform", "components", "children"};

std::string Label(const std::string& path) { return "object \"" + path + "\""; }

SceneObject& BuildOne(Engine& engine, const Json& desc, LoadContext& ctx, Transform* parent,
                      const std::string& parentPath, std::vector<SceneObject*>& made) {
    const std::string where = parentPath.empty() ? "objects" : parentPath;
    if (!desc.is_object()) ctx.Fail(where, "expected an object description");
    if (desc.contains("template")) {
        // an instance of a template file: each part of a scene can live in a file of its own
        if (desc.size() != 1 || !desc["template"].is_string())
            ctx.Fail(where, "a template entry is {\"template\": NAME} and nothing else");
        const std::string name = desc["template"].get<std::string>();
        auto tpl = LoadTemplate(engine, name);
        if (!tpl) ctx.Fail(where, "template \"" + name + "\" cannot be loaded");
        std::string outer = ctx.file;
        ctx.file = tpl->file;  // faults inside are the template file's
        SceneObject& obj = BuildOne(engine, tpl->root, ctx, parent, parentPath, made);
        ctx.file = outer;
        return obj;
    }
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || it.key() == k;
        if (!known) ctx.Fail(where, "unknown member \"" + it.key() + "\" of an object");
    }
    if (!desc.contains("name") || !desc["name"].is_string()) ctx.Fail(where, "an object needs a \"name\" text");
    const std::string name = desc["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string place = Label(path);

    const auto& registry = engine.componentTypes;
    const ComponentRegistry::TypeEntry* tfType = registry.Find("Transform");
    const Json* tfDesc = desc.contains("transform") ? &desc["transform"] : nullptr;
    if (tfDesc) {
        if (!tfDesc->is_object()) ctx.Fail(place + " transform", "expected an object");
        if (tfDesc->contains("type")) {
            const Json& t = (*tfDesc)["type"];
            if (!t.is_string()) ctx.Fail(place + " transform", "\"type\" must be a text");
            tfType = registry.Find(t.get<std::string>());
            if (!tfType || !tfType->transform)
                ctx.Fail(place + " transform", "unknown transform type \"" + t.get<std::string>() + "\"");
        }
    }
    auto tfOwned = tfType->make();
    auto* tfRaw = static_cast<Transform*>(tfOwned.release());
    SceneObject& obj = engine.CreateObject(name, std::unique_ptr<Transform>(tfRaw), parent);
    made.push_back(&obj);
    if (!parent) ctx.roots.push_back(&obj);

    auto fillFields = [&](const ComponentRegistry::TypeEntry& type, Component& c, const Json& fields,
                          const std::string& cplace) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (it.key() == "type" || (&c != &obj.transform() && it.key() == "enabled")) continue;
            const auto* f = type.FindField(it.key());
            if (!f) ctx.Fail(cplace, "unknown field \"" + it.key() + "\" of " + type.name);
            f->read(c, it.value(), ctx, cplace + " field \"" + it.key() + "\"");
        }
    };
    if (tfDesc) fillFields(*tfType, obj.transform(), *tfDesc, place + " transform");

    if (desc.contains("tag")) {
        if (!desc["tag"].is_string()) ctx.Fail(place, "\"tag\" must be a text");
        obj.SetTag(desc["tag"].get<std::string>());
    }
    if (desc.contains("active")) {
        if (!desc["active"].is_boolean()) ctx.Fail(place, "\"active\" must be true or false");
        obj.InitActive(desc["active"].get<bool>());
    }
    if (desc.contains("components")) {
        const Json& comps = desc["components"];
        if (!comps.is_array()) ctx.Fail(place, "\"components\" must be a list");
        for (size_t i = 0; i < comps.size(); ++i) {
            const std::string cplace = place + " components[" + std::to_string(i) + "]";
            const Json& cd = comps[i];
            if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string())
                ctx.Fail(cplace, "a component needs a \"type\" text");
            const std::string typeName = cd["type"].get<std::string>();
            const auto* type = registry.Find(typeName);
            if (!type || type->transform) ctx.Fail(cplace, "unknown component type \"" + typeName + "\"");
            Component& c = obj.AttachUnwoken(type->make());
            if (cd.contains("enabled")) {  // as the editor's check box left it
                if (!cd["enabled"].is_boolean()) ctx.Fail(cplace + " " + typeName, "\"enabled\" must be true or false");
                c.SetEnabled(cd["enabled"].get<bool>());
            }
            fillFields(*type, c, cd, cplace + " " + typeName);
        }
    }
    if (desc.contains("children")) {
        const Json& kids = desc["children"];
        if (!kids.is_array()) ctx.Fail(place, "\"children\" must be a list");
        for (const Json& k : kids) BuildOne(engine, k, ctx, &obj.transform(), path, made);
    }
    return obj;
}

}  // namespace

SceneObject& LoadContext::ResolvePath(const std::string& path, const std::string& place) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (SceneObject* r : roots) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return *r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->object();
    }
    Fail(place, "no object at the path \"" + path + "\" in this file");
}

std::vector<SceneObject*> BuildObjects(Engine& engine, const std::vector<const Json*>& objects, const std::string& file,
                                       Transform* parent) {
    LoadContext ctx{engine, file, {}, {}};
    std::vector<SceneObject*> made;
    std::vector<SceneObject*> tops;
    try {
        for (const Json* o : objects) tops.push_back(&BuildOne(engine, *o, ctx, parent, "", made));
        if (parent)  // paths in a template start at its root even under a parent
            ctx.roots = tops;
        for (auto& fix : ctx.fixups) fix();
    } catch (...) {
        std::vector<SceneObject*> built;  // every top-level object made, finished or not
        for (SceneObject* m : made)
            if (m->transform().parent() == parent) built.push_back(m);
        for (SceneObject* t : built) engine.DiscardUnwoken(*t);
        throw;
    }
    for (SceneObject* t : tops) engine.WakeTree(*t);
    return tops;
}

Json ParseContentJson(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // the library's message carries the line and column
        std::string what = e.what();
        auto pos = what.find("parse error");
        throw ContentError(file, "", "invalid JSON: " + (pos == std::string::npos ? what : what.substr(pos)));
    }
}

std::shared_ptr<const Template> LoadTemplate(Engine& engine, const std::string& name) {
    return engine.resources.Cached<const Template>("template:" + name, [&]() -> std::shared_ptr<const Template> {
        std::string file = engine.resources.DisplayPath(name, ".json");
        auto text = engine.resources.LoadText(name, ".json");
        if (!text) {
            engine.console.Error("Template \"" + name + "\" not found (" + file + ")");
            return nullptr;
        }
        try {
            Json doc = ParseContentJson(*text, file);
            if (!doc.is_object() || !doc.contains("object"))
                throw ContentError(file, "", "a template file holds {\"object\": …}");
            auto tpl = std::make_shared<Template>();
            tpl->name = name;
            tpl->file = file;
            tpl->root = doc["object"];
            return tpl;
        } catch (const ContentError& e) {
            engine.console.Error(e.what());
            return nullptr;
        }
    });
}

void FieldIO<std::shared_ptr<const Template>>::Read(const Json& j, std::shared_ptr<const Template>& v, LoadContext& ctx,
                                                    const std::string& place) {
    ReadAssetField(j, v, ctx, place, "template", &LoadTemplate);
}

}  // namespace engine
