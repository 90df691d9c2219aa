#pragma once
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "toolkit/core/references.h"
#include "toolkit/core/text_form.h"

namespace KestrelTools::Utils {

class KestrelHelpers {
public:
    // The praise texts, each once, in a fixed order so that a seeded run picks the same one.
    static const std::vector<std::string> msg_win;

    // True with probability `prob`, drawn from `random` (the engine's generator).
    static bool Chance(engine::Random& random, float prob) { return random.Value() < prob; }

    // A uniformly chosen element, drawn from `random`; the element type's default when
    // the collection is empty.
    template <class Collection>
    static auto GetRandomItem(engine::Random& random, const Collection& collection) {
        using T = std::decay_t<decltype(*std::begin(collection))>;
        const auto n = static_cast<int>(std::size(collection));
        const int i = random.Range(0, n);
        if (i >= n) return T{};
        return T(*std::next(std::begin(collection), i));
    }

    // `result` becomes the first element for which `predicate` holds, or none.
    template <class Collection, class Predicate, class T>
    static bool ContainsReturn(const Collection& collection, Predicate predicate, T& result) {
        result = T{};
        for (const auto& item : collection) {
            if (predicate(item)) {
                result = item;
                break;
            }
        }
        return !Core::IsNone(result);
    }

    // Replaces each {n} in `str` by the text form of argument n. "{{" and "}}"
    // stand for single braces; anything else that is not a placeholder of an
    // existing argument is written as it stands. Arguments are never re-read,
    // so braces inside them stay as they are.
    template <class... Args>
    static std::string Format(std::string_view str, const Args&... args) {
        std::string out;
        FormatTo(out, str, args...);
        return out;
    }
    // The same, appended to `out`: a kept buffer formats without the heap once it has grown.
    template <class... Args>
    static void FormatTo(std::string& out, std::string_view str, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            FormatArgs(out, str, nullptr, 0);
        } else {
            const Arg list[] = {Arg(args)...};
            FormatArgs(out, str, list, sizeof...(Args));
        }
    }

private:
    // An argument and how to append its text form.
    struct Arg {
        template <class T>
        explicit Arg(const T& v)
            : value(&v),
              append([](std::string& out, const void* p) { Core::AppendTextOf(out, *static_cast<const T*>(p)); }) {}
        const void* value;
        void (*append)(std::string& out, const void* value);
    };
    static void FormatArgs(std::string& out, std::string_view str, const Arg* args, std::size_t count);
};

}  // namespace KestrelTools::Utils
