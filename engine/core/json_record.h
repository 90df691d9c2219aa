#pragma once
// Plain records to and from JSON by field name. A record lists its public
// fields once:
//   template <class S, class V> static void Fields(S& self, V&& field) {
//       field("level", self.level); field("coins", self.coins);
//   }
// Reading fills only the members present and ignores unknown ones; writing
// emits every field in declaration order. A record may also check itself once
// its fields are read, and leave out of its text what holds nothing:
//   static void Check(const R& self);  // throws RecordError naming the member
//   static bool Omits(const R& self, std::string_view field);  // not written
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/utf8_text.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A record that does not fit its JSON text; `where` names the member.
class RecordError : public std::runtime_error {
public:
    RecordError(const std::string& where, const std::string& what)
        : std::runtime_error(where.empty() ? what : where + ": " + what), where_(where) {}
    const std::string& where() const { return where_; }

private:
    std::string where_;
};

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::Fields(std::declval<T&>(), [](const char*, auto&) {}))>> : std::true_type {};

template <class T, class = void>
struct HasCheck : std::false_type {};
template <class T>
struct HasCheck<T, std::void_t<decltype(T::Check(std::declval<const T&>()))>> : std::true_type {};

template <class T, class = void>
struct HasOmits : std::false_type {};
template <class T>
struct HasOmits<T, std::void_t<decltype(T::Omits(std::declval<const T&>(), std::string_view()))>> : std::true_type {};

template <class T, class = void>
struct RecordCodec;

// Objects and lists nested deeper than this are refused: every reader of a tree recurses.
constexpr int kMaxJsonDepth = 64;

// The one reader of JSON text. Bad syntax, a number beyond what a double holds
// and nesting deeper than kMaxJsonDepth all throw RecordError.
Json ParseJson(std::string_view text);

// Appends `text` as a JSON string, escaped as the JSON library escapes it; whether it is
// UTF-8 is the caller's to know.
void AppendJsonString(std::string_view text, std::string& out);

namespace detail {
inline std::string JsonKind(const Json& j) { return j.type_name(); }
[[noreturn]] inline void Mismatch(const std::string& where, const char* expected, const Json& j) {
    throw RecordError(where, std::string("expected ") + expected + ", found " + JsonKind(j));
}
}  // namespace detail

template <>
struct RecordCodec<int> {
    static void Read(const Json& j, int& v, const std::string& where) {
        if (!j.is_number_integer()) detail::Mismatch(where, "an integer", j);
        // above the signed 64-bit range the library keeps an unsigned value
        const bool fits = j.is_number_unsigned()
            ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw RecordError(where, "integer out of range");
        v = static_cast<int>(j.get<std::int64_t>());
    }
    static Json Write(const int& v) { return v; }
    static bool Append(const int& v, std::string& out) {
        char digits[16];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
        return true;
    }
};
template <>
struct RecordCodec<float> {
    static void Read(const Json& j, float& v, const std::string& where) {
        if (!j.is_number()) detail::Mismatch(where, "a number", j);
        const double x = j.get<double>();
        if (!(std::abs(x) <= std::numeric_limits<float>::max())) throw RecordError(where, "number out of range");
        v = static_cast<float>(x);
    }
    static Json Write(const float& v) { return v; }
    // the library's own shortest form of a number, which no other writer is held to
    static bool Append(const float& v, std::string& out) {
        out += Json(v).dump();
        return true;
    }
};
template <>
struct RecordCodec<bool> {
    static void Read(const Json& j, bool& v, const std::string& where) {
        if (!j.is_boolean()) detail::Mismatch(where, "true or false", j);
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
    static bool Append(const bool& v, std::string& out) {
        out += v ? "true" : "false";
        return true;
    }
};
template <>
struct RecordCodec<std::string> {
    static void Read(const Json& j, std::string& v, const std::string& where) {
        if (!j.is_string()) detail::Mismatch(where, "a text", j);
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
    static bool Append(const std::string& v, std::string& out) {
        if (!IsUtf8(v)) return false;
        AppendJsonString(v, out);
        return true;
    }
};
template <>
struct RecordCodec<std::optional<std::string>> {
    static void Read(const Json& j, std::optional<std::string>& v, const std::string& where) {
        if (j.is_null())
            v.reset();
        else if (j.is_string())
            v = j.get<std::string>();
        else
            detail::Mismatch(where, "a text or null", j);
    }
    static Json Write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
    static bool Append(const std::optional<std::string>& v, std::string& out) {
        if (!v) {
            out += "null";
            return true;
        }
        return RecordCodec<std::string>::Append(*v, out);
    }
};
template <>
struct RecordCodec<glm::ivec2> {
    static void Read(const Json& j, glm::ivec2& v, const std::string& where) {
        if (!j.is_object()) detail::Mismatch(where, "an object with x and y", j);
        if (j.contains("x")) RecordCodec<int>::Read(j["x"], v.x, where + ".x");
        if (j.contains("y")) RecordCodec<int>::Read(j["y"], v.y, where + ".y");
    }
    static Json Write(const glm::ivec2& v) { return Json{{"x", v.x}, {"y", v.y}}; }
    static bool Append(const glm::ivec2& v, std::string& out) {
        out += "{\"x\":";
        RecordCodec<int>::Append(v.x, out);
        out += ",\"y\":";
        RecordCodec<int>::Append(v.y, out);
        out += '}';
        return true;
    }
};
template <class T>
struct RecordCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, const std::string& where) {
        if (!j.is_array()) detail::Mismatch(where, "a list", j);
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) RecordCodec<T>::Read(j[i], out[i], where + "[" + std::to_string(i) + "]");
        v = std::move(out);
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(RecordCodec<T>::Write(x));
        return a;
    }
    static bool Append(const std::vector<T>& v, std::string& out) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            if (!RecordCodec<T>::Append(v[i], out)) return false;
        }
        out += ']';
        return true;
    }
};
template <class R>
struct RecordCodec<R, std::enable_if_t<IsRecord<R>::value>> {
    static void Read(const Json& j, R& r, const std::string& where) {
        if (!j.is_object()) detail::Mismatch(where, "an object", j);
        R::Fields(r, [&](const char* name, auto& field) {
            auto it = j.find(name);
            if (it == j.end()) return;
            using F = std::remove_reference_t<decltype(field)>;
            RecordCodec<F>::Read(*it, field, where.empty() ? std::string(name) : where + "." + name);
        });
        if constexpr (HasCheck<R>::value) R::Check(r);
    }
    static Json Write(const R& r) {
        Json j = Json::object();
        R::Fields(r, [&](const char* name, const auto& field) {
            using F = std::remove_const_t<std::remove_reference_t<decltype(field)>>;
            if constexpr (HasOmits<R>::value)
                if (R::Omits(r, name)) return;
            j[name] = RecordCodec<F>::Write(field);
        });
        return j;
    }
    static bool Append(const R& r, std::string& out) {
        bool fine = true, first = true;
        out += '{';
        R::Fields(r, [&](const char* name, const auto& field) {
            using F = std::remove_const_t<std::remove_reference_t<decltype(field)>>;
            if constexpr (HasOmits<R>::value)
                if (R::Omits(r, name)) return;
            if (!first) out += ',';
            first = false;
            AppendJsonString(name, out);
            out += ':';
            fine = fine && RecordCodec<F>::Append(field, out);
        });
        out += '}';
        return fine;
    }
};

// Fills `record` from JSON text. Invalid JSON or a member of the wrong type
// throws RecordError and leaves the record as it was.
template <class R>
void FromJsonText(std::string_view text, R& record) {
    const Json j = ParseJson(text);
    R scratch = record;  // all or nothing: a failure leaves the record untouched
    RecordCodec<R>::Read(j, scratch, "");
    record = std::move(scratch);
}

template <class R>
Json ToJson(const R& record) {
    return RecordCodec<R>::Write(record);
}

// Writes the text ToJsonText gives over `out`, whose room serves again, without building
// a JSON tree; false when a text in the record is not UTF-8 (`out` is then of no use).
template <class R>
bool WriteJsonText(const R& record, std::string& out) {
    out.clear();
    return RecordCodec<R>::Append(record, out);
}

// The record as compact JSON: ToJson(record).dump(), which throws for text that is not UTF-8.
template <class R>
std::string ToJsonText(const R& record) {
    std::string text;
    if (!WriteJsonText(record, text)) return ToJson(record).dump();
    return text;
}

}  // namespace engine
