#include "engine/core/json_record.h"

#include "engine/core/utf8_text.h"

namespace engine {

namespace {

// "[json.exception.parse_error.101] parse error at line 1, column 2: …" without its code,
// as text: the message quotes the bytes it last read, which may be anything
std::string Reason(const nlohmann::json::exception& e) {
    std::string what = e.what();
    auto end = what.find("] ");
    return TextOf(end == std::string::npos ? what : what.substr(end + 2));
}

}  // namespace

void AppendJsonString(std::string_view text, std::string& out) {
    constexpr std::string_view kShort = "\"\\\b\f\n\r\t";
    constexpr const char* kShortEscapes[] = {"\\\"", "\\\\", "\\b", "\\f", "\\n", "\\r", "\\t"};
    constexpr const char* kHex = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const size_t named = kShort.find(c);
        if (named != std::string_view::npos) {
            out += kShortEscapes[named];
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += kHex[(c >> 4) & 15];
            out += kHex[c & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

Json ParseJson(std::string_view text) {
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw RecordError(
                "", "invalid JSON: objects and lists nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& e) {
        // out_of_range as well as parse_error: a number like 1e400 is not valid input either
        throw RecordError("", "invalid JSON: " + Reason(e));
    }
}

}  // namespace engine
