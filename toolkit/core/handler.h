#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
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
}  // namespace detail

// A callable with one argument of type A, whose identity is its target object
// and its operation: a handler made again for the same object and member
// function equals the one bound before, so it can be unbound.
//
// A handler whose target is an engine object (a component) is skipped once that
// object is destroyed, so a component that forgot to unbind is never called dead.
template <class A>
class BasicHandler {
public:
    using Arg = A;

    // `method` is a member function of `target` taking the argument (by value or const&).
    template <class Obj, class C, class M>
    static BasicHandler Of(Obj* target, M C::*method) {
        static_assert(std::is_member_function_pointer_v<M C::*>, "a handler is made from a member function");
        static_assert(std::is_invocable_v<M C::*, C*, const A&>, "the member function must take the argument type");
        static_assert(sizeof(method) <= sizeof(OpBytes));
        C* self = target;
        BasicHandler h;
        h.callee_ = const_cast<void*>(static_cast<const void*>(self));
        std::memcpy(h.op_.data(), &method, sizeof(method));
        h.kind_ = &kKind<M C::*, false>;
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            h.extras_ = std::make_shared<const Extras>(Extras{self->LifeToken(), nullptr});
            h.call_ = [](const BasicHandler& me, const A& arg) {
                if (!me.extras_->life.expired()) CallMember<C, M>(me, arg);
            };
        } else {
            h.call_ = &CallMember<C, M>;
        }
        return h;
    }

    // A free callable whose identity the caller gives: the pair (`target`, `op`)
    // tells this handler apart from others, as an object and a member function would.
    template <class F>
    requires std::is_invocable_v<F&, const A&>
    static BasicHandler Of(const void* target, std::uintptr_t op, F fn) {
        static_assert(sizeof(target) + sizeof(op) <= sizeof(OpBytes));
        BasicHandler h;
        auto owned = std::make_shared<F>(std::move(fn));
        h.callee_ = owned.get();
        h.extras_ = std::make_shared<const Extras>(Extras{{}, std::move(owned)});
        std::memcpy(h.op_.data(), &target, sizeof(target));
        std::memcpy(h.op_.data() + sizeof(target), &op, sizeof(op));
        h.kind_ = &kKind<F, true>;
        h.call_ = [](const BasicHandler& me, const A& arg) { (*static_cast<F*>(me.callee_))(arg); };
        return h;
    }

    void operator()(const A& arg) const { call_(*this, arg); }

    friend bool operator==(const BasicHandler& a, const BasicHandler& b) {
        return a.kind_ == b.kind_ && a.op_ == b.op_ && (a.kind_->callable || a.callee_ == b.callee_);
    }

private:
    using OpBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Call = void (*)(const BasicHandler&, const A&);
    // One per kind of operation: its address is the operation's type.
    struct Kind {
        bool callable;
    };
    template <class Op, bool Callable>
    static constexpr Kind kKind{Callable};
    // What few handlers need, kept out of the list that a delivery walks.
    struct Extras {
        std::weak_ptr<char> life;     // a target that is an engine object
        std::shared_ptr<void> owned;  // a free callable
    };

    BasicHandler() = default;

    template <class C, class M>
    static void CallMember(const BasicHandler& me, const A& arg) {
        M C::*m;
        std::memcpy(&m, me.op_.data(), sizeof(m));
        std::invoke(m, static_cast<C*>(me.callee_), arg);
    }

    // what a call reads comes first
    Call call_ = nullptr;
    void* callee_ = nullptr;
    OpBytes op_{};
    const Kind* kind_ = nullptr;
    std::shared_ptr<const Extras> extras_;
};

// The handler of values of type T; texts of any spelling share one handler type (of Text).
template <class T>
using Handler = BasicHandler<BusType<T>>;

}  // namespace KestrelTools::Core
