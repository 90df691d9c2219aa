#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "toolkit/core/references.h"

namespace KestrelTools::Core {

namespace detail {
// One address per type: a cheap identity that needs no RTTI.
template <class T>
struct TypeKey {
    static constexpr char id = 0;
};
template <class T>
constexpr const void* TypeKeyOf() {
    return &TypeKey<T>::id;
}

template <class M>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Class = C;
};
}  // namespace detail

// A callable with one argument of type A, whose identity is its target object
// and its operation: a handler made again for the same object and member
// function equals the one bound before, so it can be unbound.
//
// Made from a member function it allocates nothing: the member function is
// part of the handler's type-erased call, and a target that is an engine
// object (a component) is watched through its life token, held inline, so a
// component that forgot to unbind is skipped once destroyed, never called dead.
template <class A>
class BasicHandler {
public:
    using Arg = A;

    // `Method` is a member function of `target`'s class or of a base, taking
    // the argument (by value or const&): `Handler<float>::Of<&Sink::OnFloat>(this)`.
    template <auto Method, class Obj>
    static BasicHandler Of(Obj* target) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "a handler is made from a member function");
        using C = typename detail::MemberOf<decltype(Method)>::Class;
        static_assert(std::is_invocable_v<decltype(Method), C*, const A&>,
                      "the member function must take the argument type");
        C* self = target;
        BasicHandler h;
        h.callee_ = const_cast<void*>(static_cast<const void*>(self));
        if constexpr (std::is_base_of_v<engine::Object, C>) h.life_ = self->LifeToken();
        h.call_ = &CallMember<Method>;
        return h;
    }

    // A free callable whose identity the caller gives: the pair (`target`, `op`)
    // tells this handler apart from others, as an object and a member function would.
    template <class F>
    requires std::is_invocable_v<F&, const A&>
    static BasicHandler Of(const void* target, std::uintptr_t op, F fn) {
        BasicHandler h;
        auto owned = std::make_shared<Owned<F>>(Identity{target, op}, std::move(fn));
        h.callee_ = &owned->fn;
        h.owned_ = std::move(owned);
        h.call_ = &CallOwned<F>;
        return h;
    }

    // Calls this handler alone, as a delivery would.
    void operator()(const A& arg) const { CallEach(this, this + 1, arg); }

    // Calls each handler of [first, last) in order. Neighbours of one member
    // function are called in one run, without an indirect call for each.
    static void CallEach(const BasicHandler* first, const BasicHandler* last, const A& arg) {
        while (first != last) first = first->call_(first, last, arg);
    }

    // The call stands for the operation: one per member function, or per type
    // of free callable, whose own identity it holds.
    friend bool operator==(const BasicHandler& a, const BasicHandler& b) {
        if (a.call_ != b.call_) return false;
        if (a.owned_ || b.owned_) return a.owned_ && b.owned_ && a.owned_->id == b.owned_->id;
        return a.callee_ == b.callee_;
    }

private:
    // Calls `first` and the handlers after it that share its call, up to
    // `last`; returns the first handler it did not call.
    using Call = const BasicHandler* (*)(const BasicHandler* first, const BasicHandler* last, const A& arg);
    struct Identity {
        const void* target;
        std::uintptr_t op;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    struct OwnedBase {
        Identity id;
    };
    template <class F>
    struct Owned : OwnedBase {
        Owned(Identity i, F f) : OwnedBase{i}, fn(std::move(f)) {}
        F fn;
    };

    BasicHandler() = default;

    // One call per member function, whatever the target's own class, so that
    // the call can stand for the operation.
    template <auto Method>
    static const BasicHandler* CallMember(const BasicHandler* h, const BasicHandler* last, const A& arg) {
        using C = typename detail::MemberOf<decltype(Method)>::Class;
        do {
            if constexpr (std::is_base_of_v<engine::Object, C>)
                if (h->life_.expired()) continue;
            std::invoke(Method, static_cast<C*>(h->callee_), arg);
        } while (++h != last && h->call_ == &CallMember<Method>);
        return h;
    }
    template <class F>
    static const BasicHandler* CallOwned(const BasicHandler* h, const BasicHandler*, const A& arg) {
        (*static_cast<F*>(h->callee_))(arg);
        return h + 1;
    }

    // what a call reads comes first
    Call call_ = nullptr;
    void* callee_ = nullptr;
    std::weak_ptr<char> life_;                // a target that is an engine object
    std::shared_ptr<const OwnedBase> owned_;  // a free callable
};

// The handler of values of type T; texts of any spelling share one handler type (of Text).
template <class T>
using Handler = BasicHandler<BusType<T>>;

}  // namespace KestrelTools::Core
