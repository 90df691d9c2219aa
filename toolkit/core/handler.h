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
        h.identity_ = h.callee_;
        std::memcpy(h.op_.data(), &method, sizeof(method));
        h.opType_ = detail::TypeKeyOf<M C::*>();
        h.call_ = [](const BasicHandler& self, const A& arg) {
            M C::*m;
            std::memcpy(&m, self.op_.data(), sizeof(m));
            std::invoke(m, static_cast<C*>(self.callee_), arg);
        };
        h.Track(self);
        return h;
    }

    // A free callable whose identity the caller gives: the pair (`target`, `op`)
    // tells this handler apart from others, as an object and a member function would.
    template <class F>
        requires std::is_invocable_v<F&, const A&>
    static BasicHandler Of(const void* target, std::uintptr_t op, F fn) {
        BasicHandler h;
        auto owned = std::make_shared<F>(std::move(fn));
        h.callee_ = owned.get();
        h.owned_ = std::move(owned);
        h.identity_ = target;
        std::memcpy(h.op_.data(), &op, sizeof(op));
        h.opType_ = detail::TypeKeyOf<F>();
        h.call_ = [](const BasicHandler& self, const A& arg) { (*static_cast<F*>(self.callee_))(arg); };
        return h;
    }

    void operator()(const A& arg) const {
        if (tracked_ && life_.expired()) return;
        call_(*this, arg);
    }

    friend bool operator==(const BasicHandler& a, const BasicHandler& b) {
        return a.identity_ == b.identity_ && a.opType_ == b.opType_ && a.op_ == b.op_;
    }

private:
    using OpBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Call = void (*)(const BasicHandler&, const A&);

    BasicHandler() = default;

    template <class C>
    void Track(C* self) {
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            life_ = self->LifeToken();
            tracked_ = true;
        }
    }

    void* callee_ = nullptr;
    const void* identity_ = nullptr;
    OpBytes op_{};
    const void* opType_ = nullptr;
    Call call_ = nullptr;
    bool tracked_ = false;
    std::weak_ptr<char> life_;
    std::shared_ptr<void> owned_;
};

// The handler of values of type T; texts of any spelling share one handler type (of Text).
template <class T>
using Handler = BasicHandler<BusType<T>>;

}  // namespace KestrelTools::Core
