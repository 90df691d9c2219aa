/*
 * Checks a map keyed by names from both ends of a lookup: a thousand text keys must each keep
 * their own value while the table grows, and a name built at compile time must reach the entry
 * that a run-time text added.
 */
#include "toolkit/core/name_map.h"

#include <gtest/gtest.h>

namespace KestrelTools::Core {
namespace {

TEST(NameMap, EntriesSurviveGrowthAndCollisions) {
    NameMap<int> map;
    // enough names to grow the table several times and share many slots
    for (int i = 0; i < 1000; ++i) map.FindOrAdd("key_" + std::to_string(i)) = i;
    EXPECT_EQ(map.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "key_" + std::to_string(i);
        const int* v = map.Find(name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(*v, i);
    }
    EXPECT_EQ(map.Find("key_1000"), nullptr);
    EXPECT_EQ(map.FindOrAdd("key_5"), 5);  // found, not added again
    EXPECT_EQ(map.size(), 1000u);
}

TEST(NameMap, AConstantNameFindsWhatATextAdded) {
    static constexpr Name kVolume{"sound_volume"};
    // The compile-time hash must equal HashOf for the same characters, or a constant and a text
    // could not meet in one entry.
    static_assert(kVolume.constant() && kVolume.hash() == Name::HashOf("sound_volume"));
    NameMap<int> map;
    map.FindOrAdd(std::string("sound_volume")) = 3;
    ASSERT_NE(map.Find(kVolume), nullptr);
    EXPECT_EQ(*map.Find(kVolume), 3);
    EXPECT_FALSE(Name(std::string("sound_volume")).constant());
}

}  // namespace
}  // namespace KestrelTools::Core
