#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/value_type_name.h"

namespace KestrelTools::Core {

namespace detail {
// The class a scene object reference refers to.
template <class R>
using RefTarget = std::remove_pointer_t<decltype(std::declval<const R&>().get())>;
}  // namespace detail

// An event's reference argument, as handlers of a more general reference type
// than the event's take it: an event of a RectTransform reaches handlers of
// Transform, and every reference reaches handlers of any object.
class WideArg {
public:
    template <class R>
    requires IsReference<R>
    explicit WideArg(const R& arg) : arg_(&arg), type_(detail::TypeKeyOf<R>()), any_(&AnyOf<R>) {
        if constexpr (detail::IsRef<R>::value) {
            object_ = arg.get();
            throwNull_ = [] { throw static_cast<detail::RefTarget<R>*>(nullptr); };
        }
    }

    AnyObject Any() const { return any_(arg_); }
    // The scene object, or none, when the event's type is a scene object's reference.
    engine::Object* object() const { return object_; }

    // True when the event's type is a reference to a T or to a class derived from T.
    template <class T>
    bool RefersToKindOf() const {
        if (!throwNull_) return false;
        // a catch clause is C++'s one run-time test that a class derives from
        // another, with no object at hand; each answer is asked once
        static std::vector<std::pair<const void*, bool>> known;
        for (const auto& [type, derived] : known)
            if (type == type_) return derived;
        bool derived = false;
        try {
            throwNull_();
        } catch (T*) {
            derived = true;
        } catch (...) {}
        known.emplace_back(type_, derived);
        return derived;
    }

private:
    template <class R>
    static AnyObject AnyOf(const void* arg) {
        if constexpr (std::is_same_v<R, AnyObject>)
            return *static_cast<const AnyObject*>(arg);
        else
            return AnyObject::From(*static_cast<const R*>(arg));
    }

    const void* arg_;
    const void* type_;
    AnyObject (*any_)(const void*);
    engine::Object* object_ = nullptr;
    void (*throwNull_)() = nullptr;
};

// The handlers bound to one name, all of one argument type. Shared between the
// map and every delivery in progress by a plain count (one thread, no locks):
// a change while the count is above one copies the list first, so a delivery
// keeps walking the list it looked up.
class HandlerListBase {
public:
    virtual ~HandlerListBase() = default;
    const void* argType() const { return argType_; }
    bool empty() const { return size_ == 0; }
    bool shared() const { return refs_ > 1; }
    // The handlers' callback type, as the type-mismatch line names it.
    virtual std::string CallbackTypeName() const = 0;
    // Calls every handler with an argument of a less general reference type
    // than theirs; false, calling none, when they do not take it.
    virtual bool DeliverWide(const WideArg& arg) const = 0;

    friend void Retain(HandlerListBase* list) { ++list->refs_; }
    friend void Release(HandlerListBase* list) {
        if (--list->refs_ == 0) delete list;
    }

protected:
    explicit HandlerListBase(const void* argType) : argType_(argType) {}
    // a copy is a new list: nobody holds it yet
    HandlerListBase(const HandlerListBase& other) : size_(other.size_), argType_(other.argType_) {}
    HandlerListBase& operator=(const HandlerListBase&) = delete;
    std::size_t size_ = 0;

private:
    const void* argType_;
    int refs_ = 0;
};

template <class A>
class HandlerList final : public HandlerListBase {
public:
    HandlerList() : HandlerListBase(detail::TypeKeyOf<A>()) {}

    void Add(const BasicHandler<A>& h) {
        items_.push_back(h);
        size_ = items_.size();
    }
    // Removes the last handler equal to `h`; false when there is none.
    bool RemoveLast(const BasicHandler<A>& h) {
        for (auto i = items_.size(); i-- > 0;) {
            if (items_[i] == h) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                size_ = items_.size();
                return true;
            }
        }
        return false;
    }
    bool Contains(const BasicHandler<A>& h) const {
        for (const auto& item : items_)
            if (item == h) return true;
        return false;
    }
    std::string CallbackTypeName() const override { return "Handler<" + TypeName<A>() + ">"; }
    bool DeliverWide(const WideArg& arg) const override {
        if constexpr (std::is_same_v<A, AnyObject>) {
            Deliver(arg.Any());
            return true;
        } else if constexpr (detail::IsRef<A>::value) {
            using T = detail::RefTarget<A>;
            if (!arg.RefersToKindOf<T>()) return false;
            Deliver(A(dynamic_cast<T*>(arg.object())));
            return true;
        } else {
            return false;
        }
    }
    void Deliver(const A& arg) const { BasicHandler<A>::CallEach(items_.data(), items_.data() + items_.size(), arg); }

private:
    std::vector<BasicHandler<A>> items_;
};

// Owning pointer to a handler list, counted by hand.
class ListPtr {
public:
    ListPtr() = default;
    explicit ListPtr(HandlerListBase* p) : p_(p) {
        if (p_) Retain(p_);
    }
    ListPtr(const ListPtr& o) : ListPtr(o.p_) {}
    ListPtr(ListPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ListPtr& operator=(ListPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ListPtr() {
        if (p_) Release(p_);
    }
    HandlerListBase* get() const { return p_; }
    HandlerListBase* operator->() const { return p_; }
    HandlerListBase& operator*() const { return *p_; }

private:
    HandlerListBase* p_ = nullptr;
};

}  // namespace KestrelTools::Core
