/*
 * Turns the JSON object trees of scene and template files into live scene objects. BuildObjects
 * and InspectObjects both go through BuildUnwoken, where a TreeBuilder walks each tree from the
 * top down, bringing in templates and styles as it meets them, and the fixups gathered in the
 * LoadContext run once all the objects exist. BuildObjects then wakes the result, while
 * InspectObjects shows it to a callback and discards it. Faults in a description go through
 * ctx.Fail, which does not return and reports under ctx.file, so code that steps into another file
 * must switch that name and put it back.
 */
#include "engine/core/scene_file.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/component_registry.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/style_file.h"

namespace engine {

namespace {

// Object trees nested deeper than this, counting into template files, are refused.
constexpr int kMaxObjectDepth = 64;

using Keys = std::initializer_list<const char*>;
// CheckMembers refuses a member that is not listed, so a new member of the format needs its name
// here as well as the code that reads it. "set" is left out on purpose of the format: on a plain
// object it is an error.
const Keys kObjectKeys = {"name", "tag", "active", "transform", "components", "children"};
// An instance of a template says only what differs from the template's own tree.
const Keys kTemplateEntryKeys = {"template", "name", "tag", "active", "set", "components", "children"};

std::string Label(const std::string& path) { return "object \"" + path + "\""; }

// Every file whose objects are being made or woken in this engine, outermost first: a
// component that places a template as it wakes must not place one of these again.
struct FilesInProgress {
    explicit FilesInProgress(Engine&) {}
    std::vector<std::string> files;
};

// One file's objects being made; `made` lists every object so that a failure can discard them.
struct TreeBuilder {
    Engine& engine;
    LoadContext& ctx;
    std::vector<SceneObject*>& made;
    std::vector<std::string> openTemplates;  // the template entries being expanded, outermost first
    std::vector<std::string>& inProgress;    // FilesInProgress: this build's template files join it

    SceneObject& BuildOne(const Json& desc, Transform* parent, const std::string& parentPath, int depth);

private:
    SceneObject& PlaceTemplate(const Json& desc, Transform* parent, const std::string& parentPath, int depth);
    void CheckMembers(const Json& desc, const std::string& where, Keys keys) const;
    SceneObject& MakeObject(const Json& desc, const std::string& name, const std::string& place, Transform* parent);
    const ComponentRegistry::TypeEntry& TransformType(const Json* tfDesc, const std::string& place) const;
    void FillFields(const ComponentRegistry::TypeEntry& type, Component& c, bool isTransform, const Json& fields,
                    const std::string& place) const;
    void SetTagAndActivity(SceneObject& obj, const Json& desc, const std::string& place) const;
    void AddComponents(SceneObject& obj, const Json& comps, const std::string& place) const;
    void ApplyStyle(const ComponentRegistry::TypeEntry& type, Component& c, const Json& desc,
                    const std::string& place) const;
    void SetOverrides(SceneObject& obj, const Json& set, const std::string& place) const;
    Component& OverriddenComponent(SceneObject& target, const ComponentRegistry::TypeEntry& type,
                                   const std::string& place) const;
    void AddChildren(SceneObject& obj, const Json& kids, const std::string& path, const std::string& place, int depth);
};

// Makes one object, then its components, then its children. `parent` decides where the object
// goes; `parentPath` serves only the messages. Top objects start at depth 1, so level 64 is
// accepted and level 65 refused.
SceneObject& TreeBuilder::BuildOne(const Json& desc, Transform* parent, const std::string& parentPath, int depth) {
    const std::string where = parentPath.empty() ? "objects" : parentPath;
    if (depth > kMaxObjectDepth)
        ctx.Fail(where, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (!desc.is_object()) ctx.Fail(where, "expected an object description");
    // This member alone marks a template entry. The branch comes before CheckMembers because an
    // entry allows other members and needs no name.
    if (desc.contains("template")) return PlaceTemplate(desc, parent, parentPath, depth);
    CheckMembers(desc, where, kObjectKeys);
    if (!desc.contains("name") || !desc["name"].is_string()) ctx.Fail(where, "an object needs a \"name\" text");
    const std::string name = desc["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string place = Label(path);

    SceneObject& obj = MakeObject(desc, name, place, parent);
    SetTagAndActivity(obj, desc, place);
    if (desc.contains("components")) AddComponents(obj, desc["components"], place);
    if (desc.contains("children")) AddChildren(obj, desc["children"], path, place, depth);
    return obj;
}

void TreeBuilder::AddChildren(SceneObject& obj, const Json& kids, const std::string& path, const std::string& place,
                              int depth) {
    if (!kids.is_array()) ctx.Fail(place, "\"children\" must be a list");
    // The depth grows only here, so the root of a template takes the level of the entry that names
    // it, not one more.
    for (const Json& k : kids) BuildOne(k, &obj.transform(), path, depth + 1);
}

// An instance of a template file: each part of a scene can live in a file of its own, and
// a repeated piece (a button) in one file that its instances change only where they differ.
SceneObject& TreeBuilder::PlaceTemplate(const Json& desc, Transform* parent, const std::string& parentPath, int depth) {
    const std::string where = parentPath.empty() ? "objects" : parentPath;
    if (!desc["template"].is_string()) ctx.Fail(where, "\"template\" must be a template's name");
    CheckMembers(desc, where, kTemplateEntryKeys);
    const std::string name = desc["template"].get<std::string>();
    // Only templates still being expanded count: two entries for one button side by side are fine,
    // while A holding B holding A is refused with the chain "A > B > A". The depth limit would not
    // stop a template whose root is an entry for itself, as the depth stays the same there.
    if (std::find(openTemplates.begin(), openTemplates.end(), name) != openTemplates.end()) {
        std::string chain;
        for (const auto& t : openTemplates) chain += t + " > ";
        ctx.Fail(where, "template \"" + name + "\" contains itself (" + chain + name + ")");
    }
    auto tpl = LoadTemplate(engine, name);
    // LoadTemplate has already written the reason to the console; this fault adds the place that
    // asked for the template.
    if (!tpl) ctx.Fail(where, "template \"" + name + "\" cannot be loaded");
    const std::string outer = ctx.file;
    ctx.file = tpl->file;  // faults inside are the template file's
    openTemplates.push_back(name);
    // Unlike openTemplates, this is not popped after the expansion: the template's objects wake
    // only after the whole build, and its file must still count as in progress then. BuildObjects
    // cuts the list back.
    inProgress.push_back(tpl->file);
    SceneObject& obj = BuildOne(tpl->root, parent, parentPath, depth);
    openTemplates.pop_back();
    // Restored only on the normal path. A throw ends the whole build, and ctx and openTemplates go
    // with it.
    ctx.file = outer;

    // what this entry changes, after the template's own tree: its faults are this file's
    if (desc.contains("name")) {
        if (!desc["name"].is_string()) ctx.Fail(where, "\"name\" must be a text");
        obj.SetName(desc["name"].get<std::string>());
    }
    // Taken after the rename. Under "Canvas", with a template root "Button" renamed to "Play",
    // faults inside the template are placed at "Canvas/Button" and those of this entry at
    // "Canvas/Play".
    const std::string path = parentPath.empty() ? obj.name() : parentPath + "/" + obj.name();
    const std::string place = Label(path);
    SetTagAndActivity(obj, desc, place);
    // Overrides come before the added parts, so they reach only the template's own tree, and
    // adding a second Image does not make a "set" of Image ambiguous.
    if (desc.contains("set")) SetOverrides(obj, desc["set"], place);
    if (desc.contains("components")) AddComponents(obj, desc["components"], place);
    if (desc.contains("children")) AddChildren(obj, desc["children"], path, place, depth);
    return obj;
}

// "set": {"TYPE": {fields…}, "CHILD/PATH/TYPE": {fields…}}: fields of the template's own
// components (or transform) by type, on the instance's root or an object under it.
void TreeBuilder::SetOverrides(SceneObject& obj, const Json& set, const std::string& place) const {
    if (!set.is_object()) ctx.Fail(place, "\"set\" must be an object of fields by component");
    for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string& key = it.key();
        const std::string splace = place + " set \"" + key + "\"";
        // The last slash splits the key: "Panel/Text/Label" means the type "Label" on the object
        // "Panel/Text" under the root, and a plain "Image" means the root itself.
        const auto slash = key.rfind('/');
        SceneObject* target = &obj;
        if (slash != std::string::npos) {
            Transform* t = obj.transform().Find(key.substr(0, slash));
            if (!t) ctx.Fail(splace, "no object \"" + key.substr(0, slash) + "\" under \"" + obj.name() + "\"");
            target = &t->object();
        }
        const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
        const auto* type = engine.componentTypes.Find(typeName);
        if (!type) ctx.Fail(splace, "unknown component type \"" + typeName + "\"");
        const Json& fields = it.value();
        if (!fields.is_object()) ctx.Fail(splace, "expected an object of fields");
        Component& c = OverriddenComponent(*target, *type, splace);
        // For a transform, "enabled" and "style" have no special meaning; FillFields looks them up
        // like other field names.
        if (!type->transform && fields.contains("enabled")) {
            if (!fields["enabled"].is_boolean()) ctx.Fail(splace, "\"enabled\" must be true or false");
            c.SetEnabled(fields["enabled"].get<bool>());
        }
        // The style goes first so that fields written beside it in the same "set" win over it.
        // Both replace what the template gave.
        if (!type->transform) ApplyStyle(*type, c, fields, splace);
        FillFields(*type, c, type->transform, fields, splace);
    }
}

// Finds the one component or transform that a "set" key means. The type must match by name
// exactly, because the field readers of that type are then applied to the object returned. No
// match and several matches are both errors: taking the first of two would let the order of
// components decide. The loop runs to the end so that the message can give the full count.
Component& TreeBuilder::OverriddenComponent(SceneObject& target, const ComponentRegistry::TypeEntry& type,
                                            const std::string& place) const {
    const std::string on = "object \"" + target.name() + "\"";
    if (type.transform) {
        const std::string_view has = ComponentRegistry::SceneName(target.transform().FullTypeName());
        if (has != type.name) ctx.Fail(place, on + " has a " + std::string(has) + ", not a " + type.name);
        return target.transform();
    }
    Component* found = nullptr;
    int count = 0;
    for (const auto& c : target.components())
        if (ComponentRegistry::SceneName(c->FullTypeName()) == type.name) {
            found = c.get();
            ++count;
        }
    if (count == 0) ctx.Fail(place, on + " has no " + type.name);
    if (count > 1) ctx.Fail(place, on + " has " + std::to_string(count) + " of " + type.name + ": a set names one");
    return *found;
}

// Makes a misspelt member such as "childern" an error instead of letting it drop out unnoticed.
// `desc` must already be known to be an object.
void TreeBuilder::CheckMembers(const Json& desc, const std::string& where, Keys keys) const {
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) == keys.end())
            ctx.Fail(where,
                     "unknown member \"" + it.key() + "\" of " +
                         (desc.contains("template") ? "a template entry" : "an object"));
}

SceneObject& TreeBuilder::MakeObject(const Json& desc, const std::string& name, const std::string& place,
                                     Transform* parent) {
    const Json* tfDesc = desc.contains("transform") ? &desc["transform"] : nullptr;
    const auto& tfType = TransformType(tfDesc, place + " transform");
    // TransformType returns only entries marked as transforms, which is what makes this downcast
    // valid. The released pointer is owned again in the next statement.
    auto* tf = static_cast<Transform*>(tfType.make().release());
    SceneObject& obj = engine.CreateObject(name, std::unique_ptr<Transform>(tf), parent);
    // Recorded before any field is read, so that a fault in the transform's own fields still finds
    // this object and discards it.
    made.push_back(&obj);
    // The list holds pointers, so when a template entry renames the object later, ResolvePath
    // compares against the new name.
    if (!parent) ctx.roots.push_back(&obj);
    if (tfDesc) FillFields(tfType, obj.transform(), true, *tfDesc, place + " transform");
    return obj;
}

// Picks the registered transform type. Without a "transform" member, or without a "type" in it,
// that is "Transform", and the message for a failed lookup tells this default apart from a type
// the file named.
const ComponentRegistry::TypeEntry& TreeBuilder::TransformType(const Json* tfDesc, const std::string& place) const {
    std::string typeName = "Transform";
    if (tfDesc) {
        if (!tfDesc->is_object()) ctx.Fail(place, "expected an object");
        if (tfDesc->contains("type")) {
            if (!(*tfDesc)["type"].is_string()) ctx.Fail(place, "\"type\" must be a text");
            typeName = (*tfDesc)["type"].get<std::string>();
        }
    }
    const auto* type = engine.componentTypes.Find(typeName);
    if (!type || !type->transform) {
        if (tfDesc && tfDesc->contains("type")) ctx.Fail(place, "unknown transform type \"" + typeName + "\"");
        ctx.Fail(place, "no transform type \"Transform\" is registered");
    }
    return *type;
}

// Gives each member to the reader of the field it names. Members the callers deal with themselves
// are passed over: "type" for both kinds, and "enabled" and "style" for components. Another name
// that is not a registered field is an error. Fields not mentioned are not touched, which is what
// lets a template, a style and a "set" be laid over one another by repeated calls.
void TreeBuilder::FillFields(const ComponentRegistry::TypeEntry& type, Component& c, bool isTransform,
                             const Json& fields, const std::string& place) const {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type" || (!isTransform && (it.key() == "enabled" || it.key() == "style"))) continue;
        const auto* f = type.FindField(it.key());
        if (!f) ctx.Fail(place, "unknown field \"" + it.key() + "\" of " + type.name);
        f->read(c, it.value(), ctx, place + " field \"" + it.key() + "\"");
    }
}

// Runs again on a template's root for the entry that places it. A member the entry leaves out
// keeps the value the template gave.
void TreeBuilder::SetTagAndActivity(SceneObject& obj, const Json& desc, const std::string& place) const {
    if (desc.contains("tag")) {
        if (!desc["tag"].is_string()) ctx.Fail(place, "\"tag\" must be a text");
        obj.SetTag(desc["tag"].get<std::string>());
    }
    if (desc.contains("active")) {
        if (!desc["active"].is_boolean()) ctx.Fail(place, "\"active\" must be true or false");
        obj.InitActive(desc["active"].get<bool>());
    }
}

void TreeBuilder::AddComponents(SceneObject& obj, const Json& comps, const std::string& place) const {
    if (!comps.is_array()) ctx.Fail(place, "\"components\" must be a list");
    for (size_t i = 0; i < comps.size(); ++i) {
        const std::string cplace = place + " components[" + std::to_string(i) + "]";
        const Json& cd = comps[i];
        if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string())
            ctx.Fail(cplace, "a component needs a \"type\" text");
        const std::string typeName = cd["type"].get<std::string>();
        const auto* type = engine.componentTypes.Find(typeName);
        // Transform types are refused in this list, since an object gets its transform when it is
        // made, from the "transform" member.
        if (!type || type->transform) ctx.Fail(cplace, "unknown component type \"" + typeName + "\"");
        // Attached without waking, because its fields are still unread and other objects of the
        // file may not exist yet.
        Component& c = obj.AttachUnwoken(type->make());
        if (cd.contains("enabled")) {  // as the editor's check box left it
            if (!cd["enabled"].is_boolean()) ctx.Fail(cplace + " " + typeName, "\"enabled\" must be true or false");
            c.SetEnabled(cd["enabled"].get<bool>());
        }
        // With a style that gives color and size, and a component that gives only color, the size
        // comes from the style and the color from the component.
        ApplyStyle(*type, c, cd, cplace + " " + typeName);
        FillFields(*type, c, false, cd, cplace + " " + typeName);
    }
}

// A component that names a style takes the style's fields before its own.
void TreeBuilder::ApplyStyle(const ComponentRegistry::TypeEntry& type, Component& c, const Json& desc,
                             const std::string& place) const {
    if (!desc.contains("style")) return;
    if (!desc["style"].is_string()) ctx.Fail(place, "\"style\" must be a style's name");
    const std::string name = desc["style"].get<std::string>();
    // Looked up while ctx.file still names the file that uses the style, so a fault raised through
    // ctx here is charged to that file. Only reading the fields is charged to the style file.
    const Json& style = ComponentStyle(ctx, name, type.name, place);
    const std::string outer = ctx.file;
    ctx.file = LoadStyleFile(engine)->file;  // a fault inside the style is the style file's
    FillFields(type, c, false, style, "styles \"" + name + "\"");
    ctx.file = outer;
}

}  // namespace

// Finds an object by its path from the file's top objects: for "Canvas/Window/Play" it takes a top
// object "Canvas" and looks for "Window/Play" under it. When top objects share a name, one without
// the rest of the path is passed over and the next is tried. A path without a slash gives the
// first top object of that name.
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

namespace {

// The objects of a file, made but not woken; on a fault nothing of them is left.
std::vector<SceneObject*> BuildUnwoken(Engine& engine, const std::vector<const Json*>& objects, const std::string& file,
                                       Transform* parent, std::vector<std::string>& inProgress) {
    LoadContext ctx{engine, file, {}, {}};
    std::vector<SceneObject*> made;
    std::vector<SceneObject*> tops;
    TreeBuilder builder{engine, ctx, made, {}, inProgress};
    try {
        // Each top object joins `tops` only when it is finished; one that fails halfway is known
        // through `made` alone.
        for (const Json* o : objects) tops.push_back(&builder.BuildOne(*o, parent, "", 1));
        if (parent)  // paths in a template start at its root even under a parent
            ctx.roots = tops;
        // Runs after all objects are made and ctx.roots is complete, so paths can lead to objects
        // later in the file. It stays inside the try because a fixup that fails must discard the
        // build too.
        for (auto& fix : ctx.fixups) fix();
    } catch (...) {
        // Gathered before the first discard: `made` also lists the children, which go with their
        // top object, so reading parents while discarding could touch objects already gone.
        std::vector<SceneObject*> built;  // every top-level object made, finished or not
        for (SceneObject* m : made)
            if (m->transform().parent() == parent) built.push_back(m);
        for (SceneObject* t : built) engine.DiscardUnwoken(*t);
        throw;
    }
    return tops;
}

}  // namespace

std::vector<SceneObject*> BuildObjects(Engine& engine, const std::vector<const Json*>& objects, const std::string& file,
                                       Transform* parent, bool active) {
    auto& inProgress = engine.Service<FilesInProgress>().files;
    if (std::find(inProgress.begin(), inProgress.end(), file) != inProgress.end())
        throw ContentError(file, "", "placed again while its own objects wake: it would place itself without end");
    // Cuts the list back to its length at entry, on return and on a throw, dropping this file and
    // the templates the build added. Calls nest: if a waking scene has one file listed and a
    // component places a template, the inner call grows the list to two or more and leaves it at
    // one again.
    struct Unwind {
        std::vector<std::string>& files;
        size_t size;
        ~Unwind() { files.resize(size); }
    } unwind{inProgress, inProgress.size()};
    inProgress.push_back(file);

    std::vector<SceneObject*> tops = BuildUnwoken(engine, objects, file, parent, inProgress);
    if (!active)
        for (SceneObject* t : tops) t->SetActive(false);
    // Waking waits until the whole file is built and its fixups have run, so a component finds the
    // other objects with their fields filled. The files still count as in progress during this
    // step.
    for (SceneObject* t : tops) engine.WakeTree(*t);
    return tops;
}

void InspectObjects(Engine& engine, const std::vector<const Json*>& objects, const std::string& file,
                    const std::function<void(const std::vector<SceneObject*>&)>& use) {
    std::vector<std::string> files{file};  // nothing wakes, so nothing places a file again
    const std::vector<SceneObject*> tops = BuildUnwoken(engine, objects, file, nullptr, files);
    // A guard, so that the objects also go when `use` throws. If BuildUnwoken throws, it has
    // already discarded its own objects and this guard is never made.
    struct Discard {
        Engine& engine;
        const std::vector<SceneObject*>& tops;
        ~Discard() {
            for (SceneObject* t : tops) engine.DiscardUnwoken(*t);
        }
    } discard{engine, tops};
    use(tops);
}

// The pointers lead into `doc`, which must outlive them. An "objects" list is preferred when both
// members are present, and an empty one gives an empty result. Whether the entries are objects at
// all is left for BuildOne to check.
std::vector<const Json*> DocumentObjects(const Json& doc, const std::string& file) {
    std::vector<const Json*> objects;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
        for (const Json& o : doc["objects"]) objects.push_back(&o);
    else if (doc.is_object() && doc.contains("object"))
        objects.push_back(&doc["object"]);
    else
        throw ContentError(file, "", "expected {\"objects\": […]} or {\"object\": …}");
    return objects;
}

Json ParseContentJson(const std::string& text, const std::string& file) {
    try {
        return ParseJson(text);
    } catch (const RecordError& e) {
        throw ContentError(file, "", e.what());  // the reader's message carries the line and column
    }
}

std::shared_ptr<const Template> LoadTemplate(Engine& engine, const std::string& name) {
    // The prefix keeps templates apart from other resources cached under the same name.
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
            // Copied out of `doc`, which ends with this block, while the cached template lives on.
            tpl->root = doc["object"];
            return tpl;
        } catch (const ContentError& e) {
            engine.console.Error(e.what());
            return nullptr;
        }
    });
}

Json FieldIO<std::shared_ptr<const Template>>::Write(const std::shared_ptr<const Template>& v) {
    return WriteAssetField(v);
}

void FieldIO<std::shared_ptr<const Template>>::Read(const Json& j, std::shared_ptr<const Template>& v, LoadContext& ctx,
                                                    const std::string& place) {
    // Fields load through LoadTemplate just as template entries do, so both go through the same
    // cache.
    ReadAssetField(j, v, ctx, place, "template", &LoadTemplate);
}

}  // namespace engine
