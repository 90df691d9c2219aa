#pragma once
// How the toolkit's value kinds map to C++.
//
// Value types (bool, int, float, glm::vec4 colours, TimeSpan, JoystickSignal,
// any copyable record) are copied in and out and match only their exact type.
//
// Reference types may be none, and only these are references:
// - Text (std::optional<std::string>): a nullable text; std::nullopt is none,
//   which is not the same as "". std::string, string views and C strings given
//   to the bus or the store are texts.
// - engine::Ref<T>: a scene object or component. It does not keep the object
//   alive; once the object is destroyed it reads as none.
// - std::shared_ptr<T>: a plain record shared by reference (a list of racer records).
// - AnyObject: "any object", a type-erased reference of any of the kinds above,
//   or none. Events without an argument carry an AnyObject that is none.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "toolkit/core/text_form.h"

namespace KestrelTools::Core {

using Text = std::optional<std::string>;

class AnyObject;

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
}  // namespace detail

template <class T>
inline constexpr bool IsReference =
    std::is_same_v<T, Text> || std::is_same_v<T, AnyObject> || detail::IsRef<T>::value || detail::IsSharedPtr<T>::value;

namespace detail {
template <class T>
struct BusTypeOf {
    using type = T;
};
template <>
struct BusTypeOf<std::string> {
    using type = Text;
};
template <>
struct BusTypeOf<std::string_view> {
    using type = Text;
};
template <>
struct BusTypeOf<const char*> {
    using type = Text;
};
template <>
struct BusTypeOf<char*> {
    using type = Text;
};
}  // namespace detail

// The type under which the bus and the store carry a value of type T.
template <class T>
using BusType = typename detail::BusTypeOf<std::decay_t<T>>::type;

template <class T>
bool IsNone(const T& ref) {
    if constexpr (std::is_same_v<T, Text>)
        return !ref.has_value();
    else if constexpr (std::is_same_v<T, AnyObject>)
        return ref.IsNone();
    else
        return !ref;
}

// "Any object": holds one reference of any kind, or none.
class AnyObject {
public:
    AnyObject() = default;
    AnyObject(std::nullptr_t) {}

    // None when `ref` is none. Scene objects and components are kept as
    // engine::Ref<engine::Object>, so that they can be read back as any base.
    template <class R>
    requires(IsReference<R> && !std::is_same_v<R, AnyObject>) static AnyObject From(const R& ref) {
        AnyObject out;
        if (KestrelTools::Core::IsNone(ref)) return out;
        if constexpr (detail::IsRef<R>::value) {
            out.held_ = engine::Ref<engine::Object>(ref);
            out.ops_ = &kOps<engine::Ref<engine::Object>>;
        } else {
            out.held_ = ref;
            out.ops_ = &kOps<R>;
        }
        return out;
    }

    // As `*this = From(ref)`, but a reference of the kind already held is written over it,
    // without a new allocation: a label's text set at every move costs nothing then.
    template <class R>
    requires(IsReference<R> && !std::is_same_v<R, AnyObject>) void Assign(const R& ref) {
        using Held = std::conditional_t<detail::IsRef<R>::value, engine::Ref<engine::Object>, R>;
        if (!KestrelTools::Core::IsNone(ref) && ops_ == &kOps<Held>)
            if (auto* held = std::any_cast<Held>(&held_)) {
                *held = Held(ref);
                return;
            }
        *this = From(ref);
    }

    // Writes `text` over a text already held, in place; false, changing nothing, when none is.
    bool AssignText(std::string_view text) {
        if (ops_ != &kOps<Text>) return false;
        auto* held = std::any_cast<Text>(&held_);
        if (!held || !*held) return false;
        (*held)->assign(text);
        return true;
    }

    // A destroyed scene object reads as none.
    bool IsNone() const { return !ops_ || ops_->none(held_); }

    // The reference as R when it is one (a scene object or component by its
    // dynamic type, anything else by its exact type); none otherwise.
    template <class R>
    requires IsReference<R> R As()
    const {
        if constexpr (std::is_same_v<R, AnyObject>) {
            return *this;
        } else if constexpr (detail::IsRef<R>::value) {
            if (auto* r = std::any_cast<engine::Ref<engine::Object>>(&held_))
                return r->template As<std::remove_cv_t<std::remove_pointer_t<decltype(R().get())>>>();
            return R();
        } else {
            if (auto* r = std::any_cast<R>(&held_)) return *r;
            return R();
        }
    }

    std::string ToString() const { return ops_ ? ops_->text(held_) : std::string(); }

private:
    struct Ops {
        bool (*none)(const std::any&);
        std::string (*text)(const std::any&);
    };
    template <class R>
    static constexpr Ops kOps{
        [](const std::any& a) { return KestrelTools::Core::IsNone(*std::any_cast<R>(&a)); },
        [](const std::any& a) { return TextOf(*std::any_cast<R>(&a)); },
    };

    std::any held_;
    const Ops* ops_ = nullptr;
};

}  // namespace KestrelTools::Core
