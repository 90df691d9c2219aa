#pragma once
// Names with the type of what they carry: a data-store key, a family of keys, a bus event
// and a state-machine signal. The store, the bus and the state machine take them in
// typed overloads, so the compiler holds every use of a name to its one type.
//
// Each layer lists its names in one header (toolkit/core/toolkit_names.h,
// game/flow/game_names.h), one line a name, saying what that layer's code does with it;
// a test sets those lists against what the content's components do with theirs.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/core/handler.h"
#include "toolkit/core/name.h"
#include "toolkit/core/references.h"
#include "toolkit/core/value_type_name.h"

namespace KestrelTools::Core {

// A key of the data store whose value is a T; a std::string key's value is a Text.
template <class T>
struct KeyName {
    using Type = BusType<T>;
    Name name;
    constexpr std::string_view text() const { return name.text(); }
};

// True when `key` is a member of the family `pattern`: something, not nothing, for its '*'.
constexpr bool InFamily(std::string_view pattern, std::string_view key) {
    const std::size_t star = pattern.find('*');
    const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return key.size() > head.size() + tail.size() && key.substr(0, head.size()) == head &&
        key.substr(key.size() - tail.size()) == tail;
}

// Keys made of one pattern, "btn_*_active": one key a member ("btn_editor_undo_active").
template <class T>
struct KeyFamilyName {
    using Type = BusType<T>;
    std::string_view pattern;
    constexpr std::string_view text() const { return pattern; }
    std::string Of(std::string_view member) const {
        std::string key;
        KeyOf(member, key);
        return key;
    }
    // Writes the key of `member` over `key`, whose room serves again.
    void KeyOf(std::string_view member, std::string& key) const {
        const std::size_t star = pattern.find('*');
        key.assign(pattern.substr(0, star)).append(member).append(pattern.substr(star + 1));
    }
    constexpr bool Has(std::string_view key) const { return InFamily(pattern, key); }
};

// An event of the bus whose argument is a T; AnyObject for an event without one.
template <class T>
struct EventName {
    using Type = BusType<T>;
    Name name;
    constexpr std::string_view text() const { return name.text(); }
};

// A signal of the state machine, of type T: std::string for the texts that buttons send.
template <class T>
struct SignalName {
    using Type = T;
    std::string_view name;
    constexpr std::string_view text() const { return name; }
    friend constexpr bool operator==(const SignalName& a, std::string_view b) { return a.name == b; }
};

// A V is what a name of type T carries: that very type, or a text of any spelling for Text.
// Nothing converts on the way, so a number never passes for a switch or a text.
template <class V, class T>
concept CarriedAs = std::is_same_v<BusType<V>, BusType<T>>;

// What code does with a name.
enum NameUse : unsigned {
    kWrites = 1,    // sets a key
    kReads = 2,     // reads or binds a key
    kRaises = 4,    // raises an event
    kReceives = 8,  // binds a handler to an event
    kSends = 16,    // sends a signal
    kAnswers = 32,  // a state acts on a signal
};

enum class NameKind { Key, KeyFamily, Event, Signal };

// One name as a list or a component describes it.
struct NameInfo {
    NameKind kind;
    std::string_view text;  // a family's pattern
    const void* type;       // one address per value type
    std::string (*typeName)();
    unsigned uses;
};

// A name of type T (any spelling of a text is a Text).
template <class T>
constexpr NameInfo InfoOf(NameKind kind, std::string_view text, unsigned uses) {
    return {kind, text, detail::TypeKeyOf<BusType<T>>(), &TypeName<BusType<T>>, uses};
}
template <class T>
constexpr NameInfo InfoOf(const KeyName<T>& n, unsigned uses) {
    return InfoOf<T>(NameKind::Key, n.text(), uses);
}
template <class T>
constexpr NameInfo InfoOf(const KeyFamilyName<T>& n, unsigned uses) {
    return InfoOf<T>(NameKind::KeyFamily, n.text(), uses);
}
template <class T>
constexpr NameInfo InfoOf(const EventName<T>& n, unsigned uses) {
    return InfoOf<T>(NameKind::Event, n.text(), uses);
}
template <class T>
constexpr NameInfo InfoOf(const SignalName<T>& n, unsigned uses) {
    return InfoOf<T>(NameKind::Signal, n.text(), uses);
}

// A component that takes names from its scene file says which, and what it does with each,
// so that a test can hold every screen's names against the code's.
class UsesNames {
public:
    virtual void NamesUsed(std::vector<NameInfo>& out) const = 0;

protected:
    ~UsesNames() = default;
};

}  // namespace KestrelTools::Core

// A layer's list is one macro, LIST(KEY, FAMILY, EVENT, SIGNAL), one line a name:
// KEY(kConstant, Type, "text", uses), `uses` the NameUse of that layer's code (0: none,
// only its components' scene fields name it). KESTREL_NAMES_DECLARE(LIST) makes the
// constants, in the namespaces Keys, Events and Signals of where it is expanded;
// KESTREL_NAMES_INFO(LIST) the NameInfo of each, to fill an array.
// NOLINTBEGIN(bugprone-macro-parentheses): T is a type, a template's argument
#define KESTREL_NAME_CONSTANT(space, kind, constant, T, text)      \
    namespace space {                                              \
    inline constexpr ::KestrelTools::Core::kind<T> constant{text}; \
    }
// NOLINTEND(bugprone-macro-parentheses)
#define KESTREL_NAME_KEY(constant, T, text, uses) KESTREL_NAME_CONSTANT(Keys, KeyName, constant, T, text)
#define KESTREL_NAME_FAMILY(constant, T, text, uses) KESTREL_NAME_CONSTANT(Keys, KeyFamilyName, constant, T, text)
#define KESTREL_NAME_EVENT(constant, T, text, uses) KESTREL_NAME_CONSTANT(Events, EventName, constant, T, text)
#define KESTREL_NAME_SIGNAL(constant, T, text, uses) KESTREL_NAME_CONSTANT(Signals, SignalName, constant, T, text)
#define KESTREL_NAMES_DECLARE(LIST) LIST(KESTREL_NAME_KEY, KESTREL_NAME_FAMILY, KESTREL_NAME_EVENT, KESTREL_NAME_SIGNAL)

// the uses are read where NameUse's names are in scope, wherever the list is expanded
#define KESTREL_NAME_INFO(space, constant, uses)       \
    ::KestrelTools::Core::InfoOf(space::constant, [] { \
        using namespace ::KestrelTools::Core;          \
        return static_cast<unsigned>(uses);            \
    }()),
#define KESTREL_NAME_INFO_KEY(constant, T, text, uses) KESTREL_NAME_INFO(Keys, constant, uses)
#define KESTREL_NAME_INFO_EVENT(constant, T, text, uses) KESTREL_NAME_INFO(Events, constant, uses)
#define KESTREL_NAME_INFO_SIGNAL(constant, T, text, uses) KESTREL_NAME_INFO(Signals, constant, uses)
#define KESTREL_NAMES_INFO(LIST) \
    LIST(KESTREL_NAME_INFO_KEY, KESTREL_NAME_INFO_KEY, KESTREL_NAME_INFO_EVENT, KESTREL_NAME_INFO_SIGNAL)
