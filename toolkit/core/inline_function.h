#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace KestrelTools::Core {

// A move-only callable that keeps a callable of up to `Capacity` bytes in itself: an
// animation step's lambda, holding a few references and vectors, is made and moved without
// the heap, where std::function's inline store takes two pointers. A larger one is kept on
// the heap, as std::function would keep it.
template <class Signature, std::size_t Capacity>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    template <class F>
    static constexpr bool kInline = sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): as std::function's
    template <class F, class D = std::decay_t<F>,
              std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>, int> = 0>
    InlineFunction(F&& f) {  // NOLINT(google-explicit-constructor): a lambda converts, as to std::function
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_same_v<D, std::function<R(Args...)>>) {
            if (!f) return;  // an empty callable makes an empty one, as std::function does
        }
        if constexpr (kInline<D>) {
            ::new (static_cast<void*>(store_)) D(std::forward<F>(f));
            call_ = [](void* s, Args... args) -> R {
                return std::invoke(*static_cast<D*>(s), std::forward<Args>(args)...);
            };
            manage_ = [](void* from, void* to) noexcept -> std::size_t {
                if (!from) return sizeof(D);
                if (to) ::new (to) D(std::move(*static_cast<D*>(from)));
                static_cast<D*>(from)->~D();
                return sizeof(D);
            };
        } else {
            ::new (static_cast<void*>(store_)) D*(new D(std::forward<F>(f)));
            call_ = [](void* s, Args... args) -> R {
                return std::invoke(**static_cast<D**>(s), std::forward<Args>(args)...);
            };
            manage_ = [](void* from, void* to) noexcept -> std::size_t {
                if (!from) return sizeof(D*);
                if (to)
                    ::new (to) D*(*static_cast<D**>(from));
                else
                    delete *static_cast<D**>(from);
                return sizeof(D*);
            };
        }
    }
    InlineFunction(InlineFunction&& other) noexcept { Take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    // Moves the callable into `to` when it fits there (a callable kept on the heap always
    // does) and leaves this one empty; otherwise changes neither and returns false.
    template <std::size_t C>
    bool MoveInto(InlineFunction<R(Args...), C>& to) noexcept {
        if constexpr (C == Capacity)
            if (&to == this) return true;
        if (!FitsIn<C>()) return false;
        to.Reset();
        if (!call_) return true;
        manage_(store_, to.store_);
        to.call_ = std::exchange(call_, nullptr);
        to.manage_ = std::exchange(manage_, nullptr);
        return true;
    }

    // Whether MoveInto a store of C bytes would take the callable.
    template <std::size_t C>
    bool FitsIn() const noexcept {
        return !call_ || manage_(nullptr, nullptr) <= C;
    }

    explicit operator bool() const noexcept { return call_ != nullptr; }
    R operator()(Args... args) {
        if (!call_) throw std::bad_function_call();
        return call_(store_, std::forward<Args>(args)...);
    }

private:
    template <class, std::size_t>
    friend class InlineFunction;

    void Reset() noexcept {
        if (manage_) manage_(store_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }
    // moves the other's callable here and leaves the other empty
    void Take(InlineFunction& other) noexcept {
        if (!other.call_) return;
        other.manage_(other.store_, store_);
        call_ = other.call_;
        manage_ = other.manage_;
        other.call_ = nullptr;
        other.manage_ = nullptr;
    }

    R (*call_)(void*, Args...) = nullptr;
    // moves to `to` and destroys, or destroys alone (`to` null); the stored size either way,
    // and with `from` null only that
    std::size_t (*manage_)(void* from, void* to) noexcept = nullptr;
    alignas(std::max_align_t) unsigned char store_[Capacity];
};

}  // namespace KestrelTools::Core
