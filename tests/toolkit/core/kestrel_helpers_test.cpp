/*
 * Checks the text, chance and lookup helpers against literal values or against a repeat of the
 * same random draws. The tests of Format, ContainsReturn and the fixed texts need no engine; those
 * that draw numbers use the fixture engine's generator and reseed it where two runs must match.
 */
#include "toolkit/core/kestrel_helpers.h"

#include <list>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "toolkit/core/locale.h"

namespace KestrelTools::Utils {
namespace {

using testing_support::EngineTest;

TEST(Format, Placeholders) {
    struct Case {
        const char* format;
        std::string expected;
    };
    // The arguments are "a", 7 and true, the last written as True. Doubled braces give one literal
    // brace each, and an index without an argument leaves the text as it stands, even one too
    // large for an integer.
    const Case cases[] = {
        {"{0}-{1}-{2}", "a-7-True"},
        {"{2}{2}{0}", "TrueTruea"},
        {"{{0}} {1}", "{0} 7"},
        {"{3} {x} {} {0", "{3} {x} {} {0"},  // not placeholders of existing arguments
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"no placeholders", "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(KestrelHelpers::Format(c.format, "a", 7, true), c.expected) << c.format;
}

// A second pass over the result would turn the inserted {1} into x and give "x x".
TEST(Format, ArgumentsAreNotReadAgain) { EXPECT_EQ(KestrelHelpers::Format("{0} {1}", "{1}", "x"), "{1} x"); }

TEST(Helpers, PraiseTextsInListedOrder) {
    const auto& m = KestrelHelpers::msg_win;
    ASSERT_EQ(m.size(), 30u);
    EXPECT_EQ(std::set<std::string>(m.begin(), m.end()).size(), 30u);
    EXPECT_EQ(m.front(), "Tremendous!");
    EXPECT_EQ(m[25], "You are good...");
    EXPECT_EQ(m.back(), "Excellent!");
}

TEST(Helpers, LocaleReturnsItsKey) { EXPECT_EQ(Core::Locale::Get("btn_play"), "btn_play"); }

class HelpersRandom : public EngineTest {};

TEST_F(HelpersRandom, ChanceAtTheEnds) {
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(KestrelHelpers::Chance(engine.random, 0.0f));
    // true unless the draw is exactly 1: check against the same draws
    engine.random.Seed(5);
    std::vector<float> draws;
    draws.reserve(1000);
    for (int i = 0; i < 1000; ++i) draws.push_back(engine.random.Value());
    engine.random.Seed(5);
    // Each Chance call must take exactly one draw, or the two sequences from seed 5 would drift
    // apart.
    for (float r : draws) EXPECT_EQ(KestrelHelpers::Chance(engine.random, 1.0f), r < 1.0f);
}

TEST_F(HelpersRandom, GetRandomItem) {
    EXPECT_EQ(KestrelHelpers::GetRandomItem(engine.random, std::vector<int>{}), 0);
    EXPECT_EQ(KestrelHelpers::GetRandomItem(engine.random, std::vector<std::string>{}), "");
    EXPECT_EQ(KestrelHelpers::GetRandomItem(engine.random, std::vector<std::shared_ptr<int>>{}), nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(KestrelHelpers::GetRandomItem(engine.random, std::list<int>{9}), 9);

    std::set<std::string> seen;
    // 2000 draws over 30 texts make about 67 for each, so a reachable one is practically never
    // missed.
    for (int i = 0; i < 2000; ++i) seen.insert(KestrelHelpers::GetRandomItem(engine.random, KestrelHelpers::msg_win));
    EXPECT_EQ(seen.size(), 30u);  // every element reachable, none from outside

    engine.random.Seed(3);
    const std::string first = KestrelHelpers::GetRandomItem(engine.random, KestrelHelpers::msg_win);
    engine.random.Seed(3);
    EXPECT_EQ(KestrelHelpers::GetRandomItem(engine.random, KestrelHelpers::msg_win), first);
}

TEST(Helpers, ContainsReturn) {
    // b and c hold equal values but are different pointers, so comparing pointers tells the first
    // match from a later one. The result starts as a, so a missing write would show.
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(2);
    const std::vector<std::shared_ptr<int>> items{a, b, c};
    std::shared_ptr<int> result = a;
    EXPECT_TRUE(KestrelHelpers::ContainsReturn(
        items, [](const auto& p) { return *p == 2; }, result));
    EXPECT_EQ(result, b);  // the first match
    EXPECT_FALSE(KestrelHelpers::ContainsReturn(
        items, [](const auto& p) { return *p == 3; }, result));
    EXPECT_EQ(result, nullptr);
}

}  // namespace
}  // namespace KestrelTools::Utils
