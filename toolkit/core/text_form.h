#pragma once
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "toolkit/core/type_name.h"

namespace KestrelTools::Core {

// The text form of a value, as log lines and formatted messages show it:
// texts unchanged, integers in plain decimal, booleans "True"/"False", floats
// in the shortest decimal that reads back exactly, anything with a ToString()
// member (scene objects, components, records) through it, enumerations through
// a ToString(value) found beside them, none (null pointer, empty reference,
// null text) as "". A type with no text form of its own shows its full name.

std::string TextOfInteger(long long value);
std::string TextOfUnsigned(unsigned long long value);
std::string TextOfFloat(float value);
std::string TextOfDouble(double value);

namespace detail {
template <class T>
concept HasToStringMember = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToStringFree = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class U>
struct IsSmartPointer<std::shared_ptr<U>> : std::true_type {};
template <class U, class D>
struct IsSmartPointer<std::unique_ptr<U, D>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<engine::Ref<U>> : std::true_type {};
template <class T>
struct IsGlmFloatVec : std::false_type {};
template <glm::length_t N, glm::qualifier Q>
struct IsGlmFloatVec<glm::vec<N, float, Q>> : std::true_type {};
}  // namespace detail

template <class T>
std::string TextOf(const T& value);

inline std::string TextOf(const char* value) { return value ? std::string(value) : std::string(); }
inline std::string TextOf(std::nullptr_t) { return {}; }

template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return TextOfInteger(value);
    } else if constexpr (std::is_integral_v<T>) {
        return TextOfUnsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return TextOfFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return TextOfDouble(static_cast<double>(value));
    } else if constexpr (std::is_pointer_v<T> || detail::IsOptional<T>::value || detail::IsSmartPointer<T>::value) {
        return value ? TextOf(*value) : std::string();
    } else if constexpr (detail::IsRef<T>::value) {
        return value ? TextOf(*value.get()) : std::string();
    } else if constexpr (detail::HasToStringMember<T>) {
        return std::string(value.ToString());
    } else if constexpr (detail::HasToStringFree<T>) {
        return std::string(ToString(value));
    } else if constexpr (std::is_enum_v<T>) {
        return TextOfInteger(static_cast<long long>(value));
    } else if constexpr (detail::IsGlmFloatVec<T>::value) {
        std::string out = "(";
        for (glm::length_t i = 0; i < T::length(); ++i) {
            if (i) out += ", ";
            out += TextOfFloat(value[i]);
        }
        return out + ")";
    } else {
        return DottedTypeName(typeid(T));
    }
}

}  // namespace KestrelTools::Core
