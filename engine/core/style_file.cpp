/*
 * Hands out colours and component settings by name while other content is being read. The first
 * lookup parses and checks the whole style file inside the engine's resource cache; later lookups
 * search that result. A vec4 field holds either numbers or a name, and a name leads through
 * StyleColour to the cached file. A missing file is an error only once something asks for a name
 * from it.
 */
#include "engine/core/style_file.h"

#include "engine/core/engine.h"
#include "engine/core/field_io.h"
#include "engine/core/scene_file.h"

namespace engine {

namespace {

// Turns a missing style file into a load failure at the place that named a colour or style; `what`
// opens the message. The dereference below relies on Fail not returning, since `styles` is null in
// that case.
const StyleFile& Styles(LoadContext& ctx, const std::string& what, const std::string& place) {
    auto styles = LoadStyleFile(ctx.engine);
    if (!styles)
        ctx.Fail(place,
                 what + " needs the style file " + ctx.engine.resources.DisplayPath(kStyleFileName, ".json") +
                     ", which is missing");
    // the cache keeps the file for the engine's life
    return *styles;
}

}  // namespace

std::shared_ptr<const StyleFile> LoadStyleFile(Engine& engine) {
    return engine.resources.Cached<const StyleFile>("styles:", [&]() -> std::shared_ptr<const StyleFile> {
        auto text = engine.resources.LoadText(kStyleFileName, ".json");
        if (!text) return nullptr;
        auto styles = std::make_shared<StyleFile>();
        styles->file = engine.resources.DisplayPath(kStyleFileName, ".json");
        const Json doc = ParseContentJson(*text, styles->file);
        // A context of its own, so that errors found here name the style file and not the content
        // whose loading led here.
        LoadContext ctx{engine, styles->file, {}, {}};
        if (!doc.is_object()) ctx.Fail("", "expected {\"colours\": …, \"styles\": …}");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "colours" && it.key() != "styles") ctx.Fail("", "unknown member \"" + it.key() + "\"");
        if (doc.contains("colours")) {
            const Json& colours = doc["colours"];
            if (!colours.is_object()) ctx.Fail("colours", "expected an object of colours by name");
            for (auto it = colours.begin(); it != colours.end(); ++it) {
                const std::string place = "colours \"" + it.key() + "\"";
                // Refused before FieldIO sees it: given a string, Read would look up the style
                // file, which is still being loaded at this point.
                if (it.value().is_string()) ctx.Fail(place, "a colour is [r, g, b, a], not another's name");
                FieldIO<glm::vec4>::Read(it.value(), styles->colours[it.key()], ctx, place);
            }
        }
        if (doc.contains("styles")) {
            const Json& all = doc["styles"];
            if (!all.is_object()) ctx.Fail("styles", "expected an object of styles by name");
            for (auto it = all.begin(); it != all.end(); ++it) {
                const std::string place = "styles \"" + it.key() + "\"";
                const Json& style = it.value();
                if (!style.is_object() || !style.contains("type") || !style["type"].is_string())
                    ctx.Fail(place, "a style is {\"type\": COMPONENT, fields…}");
                // With "style" refused, no style can build on another, so a lookup has no chain to
                // follow.
                for (const char* member : {"enabled", "style"})
                    if (style.contains(member))
                        ctx.Fail(place, std::string("a style holds fields, not \"") + member + "\"");
                // Kept as JSON, "type" included; the fields are not checked against the component
                // here.
                styles->styles[it.key()] = style;
            }
        }
        return styles;
    });
}

glm::vec4 StyleColour(LoadContext& ctx, const std::string& name, const std::string& place) {
    const StyleFile& styles = Styles(ctx, "the colour \"" + name + "\"", place);
    auto it = styles.colours.find(name);
    if (it == styles.colours.end()) ctx.Fail(place, "no colour \"" + name + "\" in " + styles.file);
    return it->second;
}

const Json& ComponentStyle(LoadContext& ctx, const std::string& name, const std::string& type,
                           const std::string& place) {
    const StyleFile& styles = Styles(ctx, "the style \"" + name + "\"", place);
    auto it = styles.styles.find(name);
    if (it == styles.styles.end()) ctx.Fail(place, "no style \"" + name + "\" in " + styles.file);
    // Needs no check of its own: loading refuses a style whose "type" is absent or not a string.
    const std::string& of = it->second["type"].get_ref<const std::string&>();
    if (of != type) ctx.Fail(place, "the style \"" + name + "\" in " + styles.file + " is for " + of + ", not " + type);
    return it->second;
}

// A name is resolved while reading, so `v` ends up with plain numbers and keeps no link to the
// name.
void FieldIO<glm::vec4>::Read(const Json& j, glm::vec4& v, LoadContext& ctx, const std::string& place) {
    if (j.is_string()) {
        v = StyleColour(ctx, j.get<std::string>(), place);
        return;
    }
    detail::ReadFloats<4>(j, &v.x, ctx, place);
}

}  // namespace engine
