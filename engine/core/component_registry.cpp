/*
 * Looks up component types by scene name and their fields by field name, answering null for a name
 * that is not registered.
 */
#include "engine/core/component_registry.h"

namespace engine {

const ComponentRegistry::FieldEntry* ComponentRegistry::TypeEntry::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const ComponentRegistry::TypeEntry* ComponentRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    // types_ is a std::map, so the names come out sorted.
    for (const auto& [name, _] : types_) out.push_back(name);
    return out;
}

}  // namespace engine
