#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "toolkit/core/handler.h"
#include "toolkit/core/handler_list.h"
#include "toolkit/core/name.h"
#include "toolkit/core/name_map.h"
#include "toolkit/core/references.h"
#include "toolkit/core/typed_names.h"

namespace engine {
class Engine;
}

namespace KestrelTools::Core {

// Binding (or unbinding) a handler whose argument type differs from that of
// the handlers already bound to the name: a programming error.
class HandlerTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Named events with one typed argument. Scene-scoped bindings are dropped at
// every scene unload; global ones stay until unbound. Main thread only.
//
// Bind<T>/Invoke<T> may name T explicitly or let it follow from the handler or
// the argument; std::string arguments travel as Text. Names are texts of any
// spelling or Name constants, which skip hashing the text.
class EventManager {
public:
    // Registers with the engine's scene-unloaded notification.
    explicit EventManager(engine::Engine& engine);
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    template <class T = void, class A>
    void Bind(const Name& name, const BasicHandler<A>& handler) {
        CheckExplicit<T, A>();
        BindIn(binds_.FindOrAdd(name).scene, name, handler);
    }
    template <class T = void, class A>
    void BindGlobal(const Name& name, const BasicHandler<A>& handler) {
        CheckExplicit<T, A>();
        BindIn(binds_.FindOrAdd(name).global, name, handler);
    }
    template <class T = void, class A>
    void Unbind(const Name& name, const BasicHandler<A>& handler) {
        CheckExplicit<T, A>();
        if (Lists* lists = binds_.Find(name)) UnbindIn(lists->scene, name, handler);
    }
    template <class T = void, class A>
    void UnbindGlobal(const Name& name, const BasicHandler<A>& handler) {
        CheckExplicit<T, A>();
        if (Lists* lists = binds_.Find(name)) UnbindIn(lists->global, name, handler);
    }

    // Scene-scoped handlers first, then global ones; each list in binding
    // order. Handlers of a more general reference type than the argument's
    // take it too (a RectTransform reaches handlers of Transform).
    template <class T>
    void Invoke(const Name& name, const T& arg) {
        using A = BusType<T>;
        if constexpr (std::is_same_v<std::decay_t<T>, A>) {
            Deliver<A>(name, arg);
        } else {
            const A converted(arg);
            Deliver<A>(name, converted);
        }
    }
    // An event without an argument: reaches handlers of any object, with none.
    void Invoke(const Name& name) { Invoke(name, AnyObject{}); }

    // A typed event: its argument and its handlers are of the event's type.
    template <class T, CarriedAs<T> V>
    void Invoke(const EventName<T>& event, const V& arg) {
        Invoke(event.name, arg);
    }
    void Invoke(const EventName<AnyObject>& event) { Invoke(event.name); }
    template <class T>
    void Bind(const EventName<T>& event, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        Bind(event.name, handler);
    }
    template <class T>
    void BindGlobal(const EventName<T>& event, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        BindGlobal(event.name, handler);
    }
    template <class T>
    void Unbind(const EventName<T>& event, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        Unbind(event.name, handler);
    }
    template <class T>
    void UnbindGlobal(const EventName<T>& event, const BasicHandler<std::type_identity_t<BusType<T>>>& handler) {
        UnbindGlobal(event.name, handler);
    }

private:
    friend class ObservableData;  // publishes the value it has just stored
    // A name's handlers: scene-scoped ones, dropped at every scene unload, and global ones,
    // side by side so that a call looks the name up once.
    struct Lists {
        ListPtr scene;
        ListPtr global;
    };
    using Map = NameMap<Lists>;

    template <class T, class A>
    static constexpr void CheckExplicit() {
        static_assert(std::is_void_v<T> || std::is_same_v<BusType<T>, A>, "the handler takes another argument type");
    }

    template <class A>
    static ListPtr NewList(const HandlerList<A>* copyOf) {
        auto* list = copyOf ? new HandlerList<A>(*copyOf) : new HandlerList<A>();
        return ListPtr(list);
    }

    template <class A>
    static void BindIn(ListPtr& slot, const Name& name, const BasicHandler<A>& handler) {
        if (!slot.get()) {
            slot = NewList<A>(nullptr);
        } else if (slot->argType() != detail::TypeKeyOf<A>()) {
            if (!slot->empty()) throw TypeError(name.text(), *slot, "bind", TypeName<A>());
            slot = NewList<A>(nullptr);
        } else if (slot->shared()) {
            slot = NewList<A>(static_cast<HandlerList<A>*>(slot.get()));
        }
        static_cast<HandlerList<A>*>(slot.get())->Add(handler);
    }

    template <class A>
    static void UnbindIn(ListPtr& slot, const Name& name, const BasicHandler<A>& handler) {
        if (!slot.get() || slot->empty()) return;
        if (slot->argType() != detail::TypeKeyOf<A>()) throw TypeError(name.text(), *slot, "unbind", TypeName<A>());
        auto* list = static_cast<HandlerList<A>*>(slot.get());
        if (!list->Contains(handler)) return;
        if (slot->shared()) {
            slot = NewList<A>(list);
            list = static_cast<HandlerList<A>*>(slot.get());
        }
        list->RemoveLast(handler);
    }

    template <class A>
    void Deliver(const Name& name, const A& arg) {
        const Lists* lists = binds_.Find(name);
        if (!lists) return;
        if (HandlerListBase* scene = lists->scene.get(); scene && !scene->empty()) {
            const std::size_t names = binds_.size();
            DeliverTo(scene, name, arg);
            // a scene-phase handler may have added names, which may move every entry
            if (binds_.size() != names) lists = binds_.Find(name);
        }
        // read only now: a scene-phase handler may have changed the global list
        if (HandlerListBase* global = lists->global.get(); global && !global->empty()) DeliverTo(global, name, arg);
    }

    template <class A>
    // inlined into Deliver, as the compiler would not: a name's call then costs about what one
    // std::function call does
    [[gnu::always_inline]] static void DeliverTo(HandlerListBase* list, const Name& name, const A& arg) {
        // held for the whole delivery: handlers may rebind the name or drop the map
        const Held held(list);
        if (list->argType() == detail::TypeKeyOf<A>()) [[likely]]
            static_cast<const HandlerList<A>*>(list)->Deliver(arg);
        else
            DeliverOther(*list, name, arg);
    }
    // A list of another argument type: a more general reference type's, or a mismatch.
    template <class A>
    [[gnu::noinline, gnu::cold]] static void DeliverOther(const HandlerListBase& list, const Name& name, const A& arg) {
        if constexpr (IsReference<A>)
            if (list.DeliverWide(WideArg(arg))) return;
        Mismatch(name.text(), list, TypeName<A>());
    }
    class Held {
    public:
        explicit Held(HandlerListBase* list) : list_(list) { Retain(list_); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { Release(list_); }

    private:
        HandlerListBase* list_;
    };

    static HandlerTypeError TypeError(std::string_view name, const HandlerListBase& list, const char* what,
                                      const std::string& argType);
    static void Mismatch(std::string_view name, const HandlerListBase& list, const std::string& argType);

    Map binds_;
    // lets the scene-unloaded reaction outlive this bus harmlessly
    std::shared_ptr<EventManager*> self_;
};

}  // namespace KestrelTools::Core
