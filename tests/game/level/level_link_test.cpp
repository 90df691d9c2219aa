/*
 * Checks how a level travels in a link: written as JSON, coded in Base64url and put after "level="
 * in the fragment. LevelFromLink goes the other way and gives either a level or nothing, with the
 * reason in its last argument. The coding is tested by itself first, then a whole level there and
 * back. The refusals come last and use the encoder to wrap broken JSON, so they rely on the first
 * test holding.
 */
#include "game/level/level_link.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/json_record.h"
#include "tests/game/level/level_fixture.h"

namespace {

using Tagalong::Base64UrlDecode;
using Tagalong::Base64UrlEncode;
using Tagalong::LevelFromLink;

TEST(LevelLink, Base64UrlBothWays) {
    // Lengths 0 to 6 meet each remainder by three twice or more. The last text holds a zero byte,
    // so its length is given; a bare literal would end there.
    for (const std::string& text :
         std::vector<std::string>{"", "f", "fo", "foo", "foob", "fooba", "foobar", std::string("\xff\xfe\x00\x3e", 4)})
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(text)), text);
    EXPECT_EQ(Base64UrlEncode("foob"), "Zm9vYg");
    // The bits fall into sixes as 62, 63 and 60: '-', '_' and '8', where plain Base64 has "+/8=".
    EXPECT_EQ(Base64UrlEncode(std::string("\xfb\xff", 2)), "-_8") << "the URL-safe letters, no padding";
    EXPECT_EQ(Base64UrlDecode("Zm9vYg=="), "foob") << "padding a sender added is taken";
    // Five characters leave one over, six bits that cannot make a byte; the others hold a
    // character outside the alphabet.
    for (const char* bad : {"Zm9vY", "Zm9v+g", "Zm9v/g", "Zm 9v", "Zm9v%41"})
        EXPECT_EQ(Base64UrlDecode(bad), std::nullopt) << bad;
}

TEST(LevelLink, ALevelComesBackWholeUnderTheNameGiven) {
    Tagalong::LevelData level = level_test::Grid({"..0", "#..", "R.1"});
    EXPECT_EQ(engine::ToJsonText(level).find("seed"), std::string::npos) << "no seed, none written";
    level.seed = 19797;  // the bots' draws travel with the board
    const std::string fragment = Tagalong::LevelLinkFragment(level);
    ASSERT_EQ(fragment.rfind("level=", 0), 0u);
    std::string why;
    // 6 is the length of "level=".
    auto back = LevelFromLink(fragment.substr(6), "SHARED LEVEL", 0.5f, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->name, "SHARED LEVEL");
    EXPECT_EQ(back->seed, 19797);
    // The texts agree although the names differ, "Drawn" and "SHARED LEVEL": the name is not
    // written, which is why the receiver gives one.
    EXPECT_EQ(engine::ToJsonText(*back), engine::ToJsonText(level));
}

TEST(LevelLink, WhatCannotBePlayedIsRefusedWithTheReason) {
    auto link = [](const std::string& json) { return Base64UrlEncode(json); };
    // Without braces, so that a case can add fields to it; alone it is a 3x3 board with no bot.
    const std::string ok = R"("levelSize": {"x": 3, "y": 3}, "startPos": {"x": 0, "y": 0})";
    struct Case {
        std::string code;
        std::string why;
    };
    // Each code is meant to fail at one stage: length, alphabet, JSON, field types, then the level
    // itself. The overlong one is all 'A', a valid letter, so that its length alone is at fault.
    const std::vector<Case> cases{
        {std::string(Tagalong::kMaxLevelLink + 1, 'A'), "characters long, more than any level's"},
        {"not*base64", "holds characters a level link never has"},
        {link("{\"levelSize\": "), "its text is not JSON"},
        {link("[1, 2]"), "the link is not a level: expected an object, found array"},
        {link("{\"levelSize\": {\"x\": \"3\"}}"), "levelSize.x: expected an integer, found string"},
        {link("{\"levelSize\": {\"x\": 99999999999}}"), "levelSize.x: integer out of range"},
        {link("{" + ok + "}"), "bots: no bot"},
        {link("{" + ok + R"(, "bots": [{"x": 5, "y": 0}]})"), "bots[0]: (5, 0) is outside the 3x3 grid"},
        {link("{" + ok + R"(, "walls": [{"x": 1, "y": 1}], "bots": [{"x": 1, "y": 1}]})"), "bots[0]: (1, 1) is a wall"},
        {link(R"({"levelSize": {"x": 100000, "y": 100000}, "bots": [{"x": 1, "y": 1}]})"),
         "levelSize: a level is 1 to 64 cells on each side"},
        {link(R"({"levelSize": {"x": 3, "y": 3}, "startPos": {"x": 1, "y": 1}, "walls": [{"x": 0, "y": 1}, )"
              R"({"x": 2, "y": 1}, {"x": 1, "y": 0}, {"x": 1, "y": 2}], "bots": [{"x": 0, "y": 0}]})"),
         "the runner can never reach (0, 0)"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(LevelFromLink(c.code, "SHARED LEVEL", 0.5f, why), std::nullopt) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << "expected \"" << c.why << "\" in \"" << why << "\"";
    }
}

}  // namespace
