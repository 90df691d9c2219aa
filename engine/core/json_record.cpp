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
