#include "toolkit/core/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using KestrelTools::Core::InlineFunction;
using Fn = InlineFunction<int(int), 32>;

// A callable's captures must live exactly as long as the one callable that holds them,
// wherever it was kept (in the store or on the heap) and however often it moved.
template <std::size_t Padding>
void ExpectOneLife(bool inlineExpected) {
    auto token = std::make_shared<int>(5);
    std::array<char, Padding> pad{};
    auto lambda = [token, pad](int x) { return *token + x + pad[0]; };
    EXPECT_EQ(Fn::kInline<decltype(lambda)>, inlineExpected);
    {
        Fn a(std::move(lambda));
        Fn b(std::move(a));
        EXPECT_FALSE(a);  // NOLINT(bugprone-use-after-move)
        std::vector<Fn> kept;
        kept.push_back(std::move(b));
        kept.emplace_back([](int x) { return -x; });  // the vector grows and moves the first
        EXPECT_EQ(kept[0](2), 7);
        EXPECT_EQ(kept[1](2), -2);
        EXPECT_EQ(token.use_count(), 2);
        kept[1] = std::move(kept[0]);
        EXPECT_EQ(kept[1](1), 6);
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(InlineFunction, CapturesLiveAsLongAsTheirCallableInTheStoreOrOnTheHeap) {
    ExpectOneLife<8>(true);
    ExpectOneLife<64>(false);
}

TEST(InlineFunction, MovesIntoASmallerStoreOnlyWhatFits) {
    auto token = std::make_shared<int>(1);
    using Small = InlineFunction<int(int), 16>;
    Fn fits([token](int x) { return *token + x; });  // 16 bytes: fits either store
    Fn large([token, pad = std::array<char, 8>{}](int x) { return *token + x + pad[0] + 1; });  // 24: the larger only
    Small a, b;
    EXPECT_TRUE(fits.MoveInto(a));
    EXPECT_FALSE(fits);
    EXPECT_EQ(a(1), 2);
    EXPECT_FALSE(large.MoveInto(b));
    EXPECT_FALSE(b);
    EXPECT_EQ(large(1), 3) << "a callable that does not fit stays where it was";
    Fn back;
    EXPECT_TRUE(a.MoveInto(back));
    EXPECT_EQ(back(2), 3);
    EXPECT_EQ(token.use_count(), 3);
}

TEST(InlineFunction, EmptyCallablesMakeEmptyOnes) {
    EXPECT_FALSE(Fn(std::function<int(int)>()));
    EXPECT_FALSE(Fn(static_cast<int (*)(int)>(nullptr)));
    EXPECT_FALSE(Fn(nullptr));
    Fn empty;
    EXPECT_THROW(empty(1), std::bad_function_call);
}

}  // namespace
