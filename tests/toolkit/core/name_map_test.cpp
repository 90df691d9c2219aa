#include "toolkit/core/name_map.h"

#include <gtest/gtest.h>

namespace KestrelTools::Core {
namespace {

TEST(NameMap, EntriesSurviveGrowthAndCollisions) {
    NameMap<int> map;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "key_" + std::to_string(i);
        map.FindOrAdd(name, NameMap<int>::Hash(name)) = i;
    }
    // a colliding hash still finds each name by its text
    map.FindOrAdd("a", 7) = -1;
    map.FindOrAdd("b", 7) = -2;
    EXPECT_EQ(map.size(), 1002u);
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "key_" + std::to_string(i);
        const int* v = map.Find(name, NameMap<int>::Hash(name));
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(*v, i);
    }
    EXPECT_EQ(*map.Find("a", 7), -1);
    EXPECT_EQ(*map.Find("b", 7), -2);
    EXPECT_EQ(map.Find("c", 7), nullptr);
    EXPECT_EQ(map.Find("key_1000", NameMap<int>::Hash("key_1000")), nullptr);
    EXPECT_EQ(map.FindOrAdd("key_5", NameMap<int>::Hash("key_5")), 5);  // found, not added again
    EXPECT_EQ(map.size(), 1002u);
}

}  // namespace
}  // namespace KestrelTools::Core
