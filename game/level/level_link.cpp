/*
 * Turns a level into link text and back. Going out, the record's JSON is packed six bits to a
 * character behind the prefix; coming in, the text passes a length limit, the decoder, the JSON
 * reader and the level checker in that order, each step relying on the one before. The first to
 * refuse writes its reason and ends the attempt, so a caller gets a level only after all four.
 */
#include "game/level/level_link.h"

#include <array>
#include <cstdint>

#include "engine/core/json_record.h"
#include "game/level/level_check.h"

namespace Tagalong {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int Sextet(char c) {
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    // The exact length without padding: 1, 2 or 3 bytes give 2, 3 or 4 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : bytes) {
        // Through unsigned char, since a negative char would sign-extend and overwrite the bits
        // still waiting. Bits already written simply shift out of the top.
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += kAlphabet[(bits >> count) & 63u];
        }
    }
    // The 2 or 4 bits left over are filled with zeros on the right: the byte 0x41 gives 010000 and
    // 010000, "QQ".
    if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63u];
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);  // padding, if a sender added it
    // One character over a multiple of four carries six bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = Sextet(c);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFFu);
        }
    }
    return out;
}

std::string LevelLinkFragment(const LevelData& level) {
    return std::string(kLevelLinkPrefix) + Base64UrlEncode(engine::ToJsonText(level));
}

std::optional<LevelData> LevelFromLink(std::string_view code, const std::string& name, float suicideChance,
                                       std::string& why) {
    if (code.size() > kMaxLevelLink) {
        why = "the link is " + std::to_string(code.size()) + " characters long, more than any level's (" +
            std::to_string(kMaxLevelLink) + ")";
        return std::nullopt;
    }
    const std::optional<std::string> text = Base64UrlDecode(code);
    if (!text) {
        why = "the link is not a level: it holds characters a level link never has";
        return std::nullopt;
    }
    LevelData level;
    try {
        engine::FromJsonText(*text, level);
    } catch (const engine::RecordError& e) {
        // a parse error quotes the text it read, which is the sender's; a field's is ours
        const std::string what = e.what();
        why = what.rfind("invalid JSON", 0) == 0 ? "the link is not a level: its text is not JSON"
                                                 : "the link is not a level: " + what;
        return std::nullopt;
    }
    // Only errors refuse the level; warnings in the report are not looked at.
    const LevelReport report = CheckLevel(level, suicideChance, 0);
    if (!report.errors.empty()) {
        const LevelIssue& first = report.errors.front();
        why = "the level cannot be played: " + (first.where.empty() ? "" : first.where + ": ") + first.what;
        return std::nullopt;
    }
    // Set last, so the caller's name replaces any the record brought.
    level.name = name;
    return level;
}

}  // namespace Tagalong
