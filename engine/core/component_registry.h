#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_io.h"
#include "engine/core/transform.h"

namespace engine {

// A rule for a whole-number field (see FieldList): `least` or more.
inline auto AtLeast(int least) {
    return [least](int v) {
        return v >= least ? std::string()
                          : "expected " + std::to_string(least) + " or more, found " + std::to_string(v);
    };
}

// The component types one engine's scene files may name; each engine has its own.
// A type declares its name (ENGINE_COMPONENT) and its editor fields (SceneFields, each
// field("name", &T::member) or field("name", &T::member, rule)) beside its class; adding it
// here is one line: registry.Add<T>().
class ComponentRegistry {
public:
    using FieldReader = std::function<void(Component&, const Json&, LoadContext&, const std::string& place)>;
    using FieldWriter = std::function<Json(const Component&)>;  // the value as a file would give it
    struct FieldEntry {
        std::string name;
        FieldReader read;
        FieldWriter write;
    };
    struct TypeEntry {
        std::string name;
        std::function<std::unique_ptr<Component>()> make;
        std::vector<FieldEntry> fields;
        bool transform = false;  // fills the object's transform instead of adding a component
        const FieldEntry* FindField(const std::string& field) const;
    };

    // Adding a name again replaces the earlier entry.
    template <class T>
    void Add() {
        static_assert(std::is_same_v<decltype(&T::FullTypeName), const char* (T::*)() const>,
                      "the component must declare its own ENGINE_COMPONENT");
        TypeEntry& e = types_[std::string(SceneName(T::kFullTypeName))];
        e = TypeEntry{};
        e.name = SceneName(T::kFullTypeName);
        e.transform = std::is_base_of_v<Transform, T>;
        e.make = []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            c->steps_ = Component::StepsOf<T>();
            return c;
        };
        if constexpr (requires { T::SceneFields(std::declval<FieldList<T>&>()); }) {
            FieldList<T> list{e.fields};
            T::SceneFields(list);
        }
    }
    const TypeEntry* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

    // Scene files name a type by the last part of its full type name.
    static constexpr std::string_view SceneName(std::string_view fullTypeName) {
        const auto dot = fullTypeName.rfind('.');
        return dot == std::string_view::npos ? fullTypeName : fullTypeName.substr(dot + 1);
    }

private:
    // What a SceneFields function is handed: field("name", &Class::member) per field.
    template <class T>
    class FieldList {
    public:
        explicit FieldList(std::vector<FieldEntry>& fields) : fields_(fields) {}
        template <class V, class B>
        void operator()(const char* name, V B::*member) {
            static_assert(std::is_base_of_v<B, T>, "the field must belong to the component");
            fields_.push_back({name,
                               [member](Component& c, const Json& j, LoadContext& ctx, const std::string& place) {
                                   FieldIO<V>::Read(j, static_cast<T&>(c).*member, ctx, place);
                               },
                               Writer(member)});
        }
        // A field with a rule: `refuse(value)` says what is wrong with the value read, or "" for nothing.
        template <class V, class B, class R>
        void operator()(const char* name, V B::*member, R refuse) {
            static_assert(std::is_base_of_v<B, T>, "the field must belong to the component");
            fields_.push_back(
                {name,
                 [member, refuse](Component& c, const Json& j, LoadContext& ctx, const std::string& place) {
                     V& v = static_cast<T&>(c).*member;
                     FieldIO<V>::Read(j, v, ctx, place);
                     if (const std::string why = refuse(static_cast<const V&>(v)); !why.empty()) ctx.Fail(place, why);
                 },
                 Writer(member)});
        }

    private:
        template <class V, class B>
        static FieldWriter Writer(V B::*member) {
            return [member](const Component& c) { return FieldIO<V>::Write(static_cast<const T&>(c).*member); };
        }

        std::vector<FieldEntry>& fields_;
    };

    std::map<std::string, TypeEntry> types_;
};

}  // namespace engine
