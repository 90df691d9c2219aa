#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_io.h"

namespace engine {

// Component types known to scene files: each registers its name and its editor fields once.
class ComponentRegistry {
public:
    using FieldReader = std::function<void(Component&, const Json&, LoadContext&, const std::string& place)>;
    struct FieldEntry {
        std::string name;
        FieldReader read;
    };
    struct TypeEntry {
        std::string name;
        std::function<std::unique_ptr<Component>()> make;
        std::vector<FieldEntry> fields;
        bool transform = false;  // fills the object's transform instead of adding a component
        const FieldEntry* FindField(const std::string& field) const;
    };

    template <class T>
    class Builder {
    public:
        explicit Builder(TypeEntry& entry) : entry_(entry) {}
        template <class V, class B>
        Builder& Field(const char* name, V B::*member) {
            static_assert(std::is_base_of_v<B, T>, "the field must belong to the component");
            entry_.fields.push_back(
                {name, [member](Component& c, const Json& j, LoadContext& ctx, const std::string& place) {
                     FieldIO<V>::Read(j, static_cast<T&>(c).*member, ctx, place);
                 }});
            return *this;
        }

    private:
        TypeEntry& entry_;
    };

    static ComponentRegistry& Global();

    // Registering a name again replaces the earlier entry.
    template <class T>
    Builder<T> Register(const std::string& name) {
        TypeEntry& e = types_[name];
        e = TypeEntry{};
        e.name = name;
        e.transform = std::is_base_of_v<Transform, T>;
        e.make = [] { return std::make_unique<T>(); };
        return Builder<T>(e);
    }
    const TypeEntry* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TypeEntry> types_;
};

// The engine core's own types (Transform).
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace engine
