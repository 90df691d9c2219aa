/*
 * Reads a level file into LevelData and writes LevelData back as text. Reading parses the whole
 * file with FromJsonText, and a RecordError comes back as words in `why`. Writing goes through
 * LevelFileText, which lays the fields out with the help of Inline, and then AtomicWriteFile,
 * whose fault becomes the caller's error text.
 */
#include "game/editor/level_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json_record.h"
#include "engine/core/stored_settings.h"
#include "engine/core/utf8_text.h"

namespace Tagalong {

namespace {

// `{"x": 1, "y": 0}`: JSON on one line, spaced as people write it.
std::string Inline(const engine::Json& j) {
    std::string out;
    if (j.is_object() || j.is_array()) {
        out += j.is_object() ? "{" : "[";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            out += first ? "" : ", ";
            first = false;
            // The key is dumped as a JSON string of its own, which adds the quotes and escapes it.
            if (j.is_object()) out += engine::Json(it.key()).dump() + ": ";
            out += Inline(*it);
        }
        return out + (j.is_object() ? "}" : "]");
    }
    return j.dump();
}

}  // namespace

LevelFileRead ReadLevelFile(const std::string& path) {
    LevelFileRead read;
    std::error_code ec;
    read.exists = std::filesystem::exists(path, ec);
    if (!read.exists) return read;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        read.why = engine::PathText(path) + ": cannot be read";
        return read;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Filled apart from `read`, so a record that fails halfway never reaches the caller as a
    // level.
    LevelData level;
    try {
        engine::FromJsonText(text.str(), level);
    } catch (const engine::RecordError& e) {
        read.why = engine::PathText(path) + ": " + e.what();
        return read;
    }
    // The name comes from the file, after the parse so that it wins over one in the record:
    // "levels/x.json" gives "x".
    level.name = engine::TextOf(std::filesystem::path(path).stem().string());
    read.level = std::move(level);
    return read;
}

std::string LevelFileText(const LevelData& level) {
    const engine::Json j = engine::ToJson(level);
    std::string out = "{\n";
    for (auto it = j.begin(); it != j.end(); ++it) {
        out += "  " + engine::Json(it.key()).dump() + ": ";
        const engine::Json& v = *it;
        // Only the first element is looked at. An empty list or a list of numbers stays on one
        // line, as `[4, 5]`.
        if (v.is_array() && !v.empty() && v.front().is_object()) {
            out += "[\n";
            // JSON takes no comma after the last element, so that one ends in a bare newline.
            for (size_t i = 0; i < v.size(); ++i) out += "    " + Inline(v[i]) + (i + 1 < v.size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += Inline(v);
        }
        out += std::next(it) == j.end() ? "\n" : ",\n";
    }
    return out + "}\n";
}

bool WriteLevelFile(const std::string& path, const LevelData& level, std::string& error) {
    engine::StorageFault fault;
    if (engine::AtomicWriteFile(path, LevelFileText(level), fault)) return true;
    error = fault.what;
    return false;
}

}  // namespace Tagalong
