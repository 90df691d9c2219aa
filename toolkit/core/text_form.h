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

void AppendInteger(std::string& out, long long value);
void AppendUnsigned(std::string& out, unsigned long long value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

namespace detail {
template <class T>
concept HasAppendTo = requires(const T& v, std::string& out) {
    v.AppendTo(out);
};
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

// The text form appended to `out`: a log line or message is built in one buffer, and the
// texts, numbers, scene objects and components it shows take no string of their own.
template <class T>
void AppendTextOf(std::string& out, const T& value);

inline void AppendTextOf(std::string& out, const char* value) {
    if (value) out += value;
}
inline void AppendTextOf(std::string&, std::nullptr_t) {}

template <class T>
void AppendTextOf(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value) out += value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendInteger(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUnsigned(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_pointer_v<T> || detail::IsOptional<T>::value || detail::IsSmartPointer<T>::value) {
        if (value) AppendTextOf(out, *value);
    } else if constexpr (detail::IsRef<T>::value) {
        if (value) AppendTextOf(out, *value.get());
    } else if constexpr (detail::HasAppendTo<T>) {
        value.AppendTo(out);
    } else if constexpr (detail::HasToStringMember<T>) {
        out += value.ToString();
    } else if constexpr (detail::HasToStringFree<T>) {
        out += ToString(value);
    } else if constexpr (std::is_enum_v<T>) {
        AppendInteger(out, static_cast<long long>(value));
    } else if constexpr (detail::IsGlmFloatVec<T>::value) {
        out += '(';
        for (glm::length_t i = 0; i < T::length(); ++i) {
            if (i) out += ", ";
            AppendFloat(out, value[i]);
        }
        out += ')';
    } else {
        out += DottedTypeName(typeid(T));
    }
}

template <class T>
std::string TextOf(const T& value) {
    std::string out;
    AppendTextOf(out, value);
    return out;
}

}  // namespace KestrelTools::Core
