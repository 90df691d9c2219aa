#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <glm/vec4.hpp>

#include "toolkit/core/references.h"
#include "toolkit/core/type_name.h"

namespace KestrelTools::Core {

// The name of a value type, as the bus's type-mismatch line shows it. A
// reference is named by the type it refers to.
template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, Text>)
        return "string";
    else if constexpr (std::is_same_v<T, AnyObject>)
        return "object";
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return "glm.vec4";
    else if constexpr (detail::IsRef<T>::value)
        return TypeName<std::remove_pointer_t<decltype(T().get())>>();
    else if constexpr (detail::IsSharedPtr<T>::value)
        return TypeName<typename T::element_type>();
    else
        return DottedTypeName(typeid(T));
}

}  // namespace KestrelTools::Core
