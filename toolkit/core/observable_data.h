#pragma once
#include <any>
#include <optional>
#include <string>
#include <type_traits>

#include "toolkit/core/event_manager.h"
#include "toolkit/core/name.h"
#include "toolkit/core/name_map.h"
#include "toolkit/core/references.h"
#include "toolkit/core/typed_names.h"

namespace KestrelTools::Core {

namespace detail {
// a typed key's text is read as std::string: none reads as the fallback
template <class T>
using ReadAs = std::conditional_t<std::is_same_v<BusType<T>, Text>, std::string, BusType<T>>;
}  // namespace detail

// Named values of any type. Setting stores the value, then publishes it under
// the same name on the store's own bus (never on any other bus). Values are
// kept for the whole run; a reference is held, not copied, and a scene object
// is not kept alive by it.
class ObservableData {
public:
    explicit ObservableData(engine::Engine& engine) : eventManager(engine) {}

    EventManager eventManager;

    // Any earlier value under `key`, of any type, is replaced; every call publishes.
    template <class T>
    void Set(const Name& key, const T& value) {
        using A = BusType<T>;
        if constexpr (std::is_same_v<A, Text> && !std::is_same_v<std::decay_t<T>, A> &&
                      std::is_convertible_v<const T&, std::string_view>) {
            SetText(key, std::string_view(value));
        } else if constexpr (std::is_same_v<std::decay_t<T>, A>) {
            Store<A>(key, value);
            eventManager.Deliver<A>(key, value);
        } else {
            const A converted(value);
            Store<A>(key, converted);
            eventManager.Deliver<A>(key, converted);
        }
    }

    // The value under `key` when it is a T: a value type exactly, a reference
    // when it refers to a T (a component as any of its bases) and is not none.
    // Otherwise `fallback`; nothing is converted.
    template <class T>
    T Get(const Name& key, const T& fallback) const {
        static_assert(!std::is_pointer_v<T>, "read texts as std::string or Text");
        using A = BusType<T>;
        const Slot* found = data.Find(key);
        if (!found) return fallback;
        const Slot& slot = *found;
        if constexpr (IsReference<A>) {
            if (!slot.isReference) return fallback;
            A ref = slot.reference.template As<A>();
            if (IsNone(ref)) return fallback;
            if constexpr (std::is_same_v<T, A>)
                return ref;
            else
                return T(*ref);  // a text read as std::string
        } else {
            if (const A* v = std::any_cast<A>(&slot.value)) return *v;
            return fallback;
        }
    }

    template <class T = void, class A>
    void Bind(const Name& key, const BasicHandler<A>& handler) {
        eventManager.Bind<T>(key, handler);
    }
    template <class T = void, class A>
    void BindGlobal(const Name& key, const BasicHandler<A>& handler) {
        eventManager.BindGlobal<T>(key, handler);
    }
    template <class T = void, class A>
    void Unbind(const Name& key, const BasicHandler<A>& handler) {
        eventManager.Unbind<T>(key, handler);
    }
    template <class T = void, class A>
    void UnbindGlobal(const Name& key, const BasicHandler<A>& handler) {
        eventManager.UnbindGlobal<T>(key, handler);
    }

    // A typed key: the value is of the key's type, a text read as std::string.
    template <class T, CarriedAs<T> V>
    void Set(const KeyName<T>& key, const V& value) {
        Set(key.name, value);
    }
    template <class T, CarriedAs<T> V>
    detail::ReadAs<T> Get(const KeyName<T>& key, const V& fallback) const {
        return Get<detail::ReadAs<T>>(key.name, fallback);
    }
    template <class T, CarriedAs<T> V>
    void Set(const KeyFamilyName<T>& family, std::string_view member, const V& value) {
        Set(Name(family.Of(member)), value);
    }
    template <class T, CarriedAs<T> V>
    detail::ReadAs<T> Get(const KeyFamilyName<T>& family, std::string_view member, const V& fallback) const {
        // into a kept text, as a read calls no handler that could read over it meanwhile
        family.KeyOf(member, memberKey_);
        return Get<detail::ReadAs<T>>(Name(memberKey_), fallback);
    }
    template <class T>
    void Bind(const KeyName<T>& key, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        eventManager.Bind(key.name, handler);
    }
    template <class T>
    void BindGlobal(const KeyName<T>& key, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        eventManager.BindGlobal(key.name, handler);
    }
    template <class T>
    void Unbind(const KeyName<T>& key, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        eventManager.Unbind(key.name, handler);
    }
    template <class T>
    void UnbindGlobal(const KeyName<T>& key, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        eventManager.UnbindGlobal(key.name, handler);
    }

    // The text form of whatever is stored under `key` (none stored: "");
    // nothing when the key was never set. For tools that do not know the type.
    std::optional<std::string> TextAt(const Name& key) const {
        const Slot* slot = data.Find(key);
        if (!slot) return std::nullopt;
        if (slot->isReference) return slot->reference.ToString();
        return slot->text ? slot->text(slot->value) : std::string();
    }

private:
    struct Slot {
        bool isReference = false;
        std::any value;                                  // a value type
        AnyObject reference;                             // a reference type
        std::string (*text)(const std::any&) = nullptr;  // the value type's text form
    };

    template <class A>
    void Store(const Name& key, const A& value) {
        Slot& slot = data.FindOrAdd(key);
        if constexpr (IsReference<A>) {
            slot.value.reset();
            slot.isReference = true;
            if constexpr (std::is_same_v<A, AnyObject>)
                slot.reference = value;
            else
                slot.reference.Assign(value);
        } else {
            slot.isReference = false;
            slot.reference = AnyObject{};
            // same type as before: assign in place, no new allocation
            if (A* v = std::any_cast<A>(&slot.value)) {
                *v = value;
            } else {
                slot.value = value;
                slot.text = [](const std::any& a) { return TextOf(*std::any_cast<A>(&a)); };
            }
        }
    }

    // A text given as a std::string or a view: written over the slot's text in place, and
    // published from a kept text, so that a label's new value takes nothing from the heap.
    void SetText(const Name& key, std::string_view text) {
        Slot& slot = data.FindOrAdd(key);
        if (!slot.isReference || !slot.reference.AssignText(text)) Store<Text>(key, Text(std::string(text)));
        if (publishing_) {  // a handler sets a text: the kept one is being published
            const Text own{std::string(text)};
            eventManager.Deliver<Text>(key, own);
            return;
        }
        if (!published_) published_.emplace();
        published_->assign(text);
        publishing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{publishing_};
        eventManager.Deliver<Text>(key, published_);
    }

    NameMap<Slot> data;
    mutable std::string memberKey_;  // the key a read of a family's member looks up
    Text published_;
    bool publishing_ = false;
};

}  // namespace KestrelTools::Core
