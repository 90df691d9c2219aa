/*
 * Exercises records that list their members once, in a static Fields function, and are read from
 * and written to JSON through that list. FromJsonText fills a record or throws a RecordError
 * naming the member, leaving the record untouched. ToJsonText writes text directly, while ToJson
 * builds a tree; the tests hold both to the same result. A record may also leave members out of
 * its text through Omits.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/json_record.h"

namespace {

struct Cell {
    glm::ivec2 at{0};
    // S is left open so that one list serves both a record being filled and a const one being
    // written.
    template <class S, class V>
    static void Fields(S& s, V&& f) {
        f("at", s.at);
    }
};

struct Sample {
    int level = 0;
    int coins = 0;
    float speed = 1.0f;
    bool on = false;
    std::string name = "none";
    std::optional<std::string> note;
    glm::ivec2 size{0};
    std::vector<glm::ivec2> walls;
    // The order of these calls is the order of the members in the written text.
    template <class S, class V>
    static void Fields(S& s, V&& f) {
        f("level", s.level);
        f("coins", s.coins);
        f("speed", s.speed);
        f("on", s.on);
        f("name", s.name);
        f("note", s.note);
        f("size", s.size);
        f("walls", s.walls);
    }
};

TEST(JsonRecord, FillsPresentMembersIgnoresUnknownOnes) {
    Sample s;
    engine::FromJsonText(R"({"coins": 7, "extra": [1], "size": {"x": 4}, "walls": [{"x": 1, "y": 2}],
                             "note": null, "speed": 2})",
                         s);
    EXPECT_EQ(s.level, 0) << "a missing member leaves the field as it was";
    EXPECT_EQ(s.coins, 7);
    // Only x was given, so y keeps the 0 it had.
    EXPECT_EQ(s.size, glm::ivec2(4, 0));
    EXPECT_FLOAT_EQ(s.speed, 2.0f) << "an integer is a fine float";
    ASSERT_EQ(s.walls.size(), 1u);
    EXPECT_EQ(s.walls[0], glm::ivec2(1, 2));
    EXPECT_FALSE(s.note.has_value());
}

TEST(JsonRecord, WritesEveryFieldInDeclarationOrderAndReadsItBack) {
    Sample s;
    s.level = 2;
    s.note = "n";
    s.walls = {{3, 4}};
    std::string text = engine::ToJsonText(s);
    // The compared part stops after the first digit of speed, so it fixes the order of the members
    // but not how a whole float ends.
    EXPECT_EQ(text.substr(0, 30), R"({"level":2,"coins":0,"speed":1)");
    Sample back;
    engine::FromJsonText(text, back);
    // Sample has no comparison of its own, so equal text stands for equal records.
    EXPECT_EQ(engine::ToJsonText(back), text);
}

struct Sparse {
    int kept = 0;
    std::vector<int> extras;
    template <class S, class V>
    static void Fields(S& s, V&& f) {
        f("kept", s.kept);
        f("extras", s.extras);
    }
    // Asked by field name when the record is written: an empty `extras` leaves no member at all
    // instead of an empty list.
    static bool Omits(const Sparse& s, std::string_view field) { return field == "extras" && s.extras.empty(); }
};

TEST(JsonRecord, ARecordLeavesOutWhatItOmits) {
    Sparse s;
    EXPECT_EQ(engine::ToJsonText(s), R"({"kept":0})");
    s.extras = {1};
    EXPECT_EQ(engine::ToJsonText(s), R"({"kept":0,"extras":[1]})");
}

struct Nested {
    std::vector<Cell> cells;
    std::vector<Sparse> sparse;
    template <class S, class V>
    static void Fields(S& s, V&& f) {
        f("cells", s.cells);
        f("sparse", s.sparse);
    }
};

// The text is written without building a JSON tree, and is the very text the library
// writes of the tree: every kind of field, escapes, omitted fields and nesting included.
TEST(JsonRecord, TheTextIsTheLibrarysTextOfTheTree) {
    Sample full;
    // The lowest int is written as a difference because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal.
    full.level = -2147483647 - 1;
    full.coins = 2147483647;
    full.speed = 0.1f;
    full.on = true;
    // The zero byte is added as a separate string, since a literal converted to std::string would
    // end at it.
    full.name = std::string("quote \" back \\ tab \t nul ") + std::string(1, '\0') +
        " \b\f\n\r\x01\x1f del \x7f Gr\u00f6\u00dfe \U0001F3B2 /";
    full.note = "n";
    full.size = {-3, 4};
    full.walls = {{1, 2}, {3, -4}};
    Sample tiny;
    // A very small float, to compare how both ways write an exponent.
    tiny.speed = 1e-7f;
    for (const Sample& s : {Sample{}, full, tiny}) EXPECT_EQ(engine::ToJsonText(s), engine::ToJson(s).dump());
    Nested nested;
    EXPECT_EQ(engine::ToJsonText(nested), engine::ToJson(nested).dump());
    nested.cells = {Cell{{1, 2}}, Cell{{0, -1}}};
    nested.sparse = {Sparse{}, Sparse{3, {1, 2}}};
    EXPECT_EQ(engine::ToJsonText(nested), engine::ToJson(nested).dump());

    // text that is not UTF-8: the library's own error, as ever
    Sample bad;
    // The byte 0xff never occurs in UTF-8. WriteJsonText reports it by returning false, ToJsonText
    // by throwing.
    bad.note = "\xff";
    std::string kept = "old";
    EXPECT_FALSE(engine::WriteJsonText(bad, kept));
    EXPECT_THROW(engine::ToJsonText(bad), nlohmann::json::exception);
}

TEST(JsonRecord, BadTextIsAnErrorNamingTheMemberAndLeavesTheRecord) {
    struct Case {
        const char* text;
        // The path to the member at fault, such as walls[1].y with indexes from 0. It is empty
        // when the text as a whole is wrong: cut off, holding a number too large to parse, or not
        // an object.
        const char* where;
    };
    const Case cases[] = {
        {"{\"level\": 1, ", ""},
        {"{\"level\": \"3\"}", "level"},
        {"{\"level\": 1.5}", "level"},
        {"{\"level\": 99999999999}", "level"},
        {"{\"level\": 18446744073709551615}", "level"},
        {"{\"level\": 1e400}", ""},
        {"{\"speed\": 1e39}", "speed"},
        {"{\"on\": 1}", "on"},
        {"{\"walls\": [{\"x\": 1}, {\"y\": true}]}", "walls[1].y"},
        {"[1, 2]", ""},
    };
    for (const auto& c : cases) {
        Sample s;
        // A value that no case contains, so a member stored before the error was found would show.
        // The first case has a good level of 1 ahead of the point where it breaks off.
        s.level = 5;
        try {
            engine::FromJsonText(c.text, s);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::RecordError& e) {
            EXPECT_EQ(e.where(), c.where) << c.text;
        }
        EXPECT_EQ(s.level, 5) << "a failed read changes nothing: " << c.text;
    }
}

TEST(JsonRecord, NestingDeeperThanTheLimitIsRefused) {
    // nested(2) is "[[]]": well formed, so depth is the only reason to refuse it.
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    // The limit itself is still accepted.
    EXPECT_NO_THROW(engine::ParseJson(nested(engine::kMaxJsonDepth)));
    try {
        engine::ParseJson(nested(20000));
        ADD_FAILURE() << "accepted 20000 levels";
    } catch (const engine::RecordError& e) {
        EXPECT_EQ(std::string(e.what()), "invalid JSON: objects and lists nested deeper than 64 levels");
    }
}

}  // namespace
