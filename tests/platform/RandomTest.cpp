/*
 * Pins down the random generator and the functions built on it. Exact numbers are compared where
 * recorded games depend on them, and bounds are checked over thousands of draws elsewhere. Integer
 * ranges leave out the upper bound, while real draws include both ends. The last cases cover the
 * two shared streams, which are seeded together but drawn from separately, and the seeds taken
 * from entropy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

#include "platform/Random.h"

namespace Vostrel {
namespace {

// Replays, golden runs and bots depend on these exact numbers. If this test fails the
// generator changed: every recorded seed now plays a different game.
TEST(Random, PinsTheFirstNumbersOfSeedOne) {
    Random r(1);
    const std::uint64_t expected[] = {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull,
                                      0x92f89756082a4514ull, 0x642e1c7bc266a3a7ull,
                                      0xb27a48e29a233673ull};
    for (std::uint64_t value : expected) {
        EXPECT_EQ(r.NextU64(), value);
    }

    // The same seed feeds each kind of draw, so they can be compared: the first raw number is
    // about 0.703 of 2^64, which gives 70 in 0 to 100, 7 - 5 = 2 in -5 to 5, and about 0.703 from
    // Value.
    Random ints(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(ints.Range(0, 100));
    }
    EXPECT_EQ(draws, (std::vector<int>{70, 52, 57, 39, 69, 14, 7, 38}));

    Random signedInts(1);
    draws.clear();
    for (int i = 0; i < 8; ++i) {
        draws.push_back(signedInts.Range(-5, 5));
    }
    EXPECT_EQ(draws, (std::vector<int>{2, 0, 0, -2, 1, -4, -5, -2}));

    Random reals(1);
    // The divisor is 2^24, and a fraction of this form is exact in a float, so equality can be
    // asked for.
    EXPECT_EQ(reals.Value(), 11793072.0f / 16777216.0f);
    EXPECT_EQ(reals.Value(), 8731478.0f / 16777216.0f);
}

TEST(Random, SeedRestartsTheStreamAndNeighbouringSeedsDiffer) {
    Random a(42);
    const std::uint64_t first = a.NextU64();
    a.NextU64();
    a.Seed(42);
    EXPECT_EQ(a.NextU64(), first);

    // Seeds 0 and 1 must both give a live, distinct stream (splitmix spreads them).
    Random zero(0), one(1);
    EXPECT_NE(zero.NextU64(), one.NextU64());
    EXPECT_NE(zero.NextU64(), 0u);
}

TEST(Random, IntegerRangeExcludesTheUpperBoundAndHandlesEmptyRanges) {
    struct Case {
        int min, max, expected;
    };
    // An empty or reversed range returns min, as 7 to 3 gives 7. The pair 4 and 5 is not empty but
    // holds only the value 4.
    const Case degenerate[] = {
        {5, 5, 5}, {7, 3, 7}, {-2, -9, -2}, {4, 5, 4}, {INT_MAX, INT_MIN, INT_MAX}};
    Random r(3);
    for (const Case& c : degenerate) {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(r.Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
        }
    }

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1})) << "every value below the bound comes up";
}

TEST(Random, IntegerRangeStaysInsideSpansUpToTheWholeIntRange) {
    Random r(9);
    for (int i = 0; i < 5000; ++i) {
        // The span is 4294967295, which does not fit in an int; computing max - min in int would
        // overflow.
        const int whole = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(whole, INT_MAX);
        // A span of three quarters of 2^32 rejects about a quarter of the draws.
        const int wide = r.Range(-1610612736, 1610612736);
        EXPECT_GE(wide, -1610612736);
        EXPECT_LT(wide, 1610612736);
    }
}

TEST(Random, RealDrawsIncludeBothEnds) {
    // Seeds found once by search whose first unit draw is exactly the top or the bottom step.
    Random top(8280086), bottom(15115159);
    EXPECT_EQ(top.Value(), 1.0f);
    EXPECT_EQ(bottom.Value(), 0.0f);

    // Value has used up the first draw of each generator, so both are seeded again to give Range
    // that same draw.
    top.Seed(8280086);
    bottom.Seed(15115159);
    EXPECT_EQ(top.Range(0.1f, 0.3f), 0.3f) << "the top draw is the upper bound itself";
    EXPECT_EQ(bottom.Range(0.1f, 0.3f), 0.1f);

    Random r(5);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Reversed real bounds give a value between the two, unlike the integer form, which
        // returns min.
        const float inverted = r.Range(5.0f, 2.0f);
        ASSERT_GE(inverted, 2.0f);
        ASSERT_LE(inverted, 5.0f);
    }
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, ShuffleIsADeterministicPermutation) {
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    Random r(1);
    r.Shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{3, 6, 1, 5, 0, 9, 2, 8, 4, 7}));

    std::vector<int> big(200);
    std::iota(big.begin(), big.end(), 0);
    std::vector<int> again = big;
    Random a(77), b(77);
    a.Shuffle(big);
    b.Shuffle(again);
    EXPECT_EQ(big, again);
    // Sorting must bring back 0 to 199, which shows that the shuffle neither lost nor repeated an
    // item.
    std::sort(big.begin(), big.end());
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(big[static_cast<std::size_t>(i)], i);
    }

    // Zero and one items have nothing to swap and must pass through unchanged.
    std::vector<int> none, one{4};
    r.Shuffle(none);
    r.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(Random, SeededStreamsAreReproducibleAndIndependent) {
    SeedRandomStreams(1);
    Random reference(1);
    const std::uint64_t g1 = GameRandom().NextU64();
    EXPECT_EQ(g1, reference.NextU64());
    EXPECT_NE(PresentationRandom().NextU64(), g1);

    // Drawing effects must not move the gameplay stream.
    SeedRandomStreams(7);
    const int plain = GameRandom().Range(0, 1000000);
    // Seeding again puts both streams back at their start, so the 50 presentation draws are the
    // only difference from the run that gave plain.
    SeedRandomStreams(7);
    for (int i = 0; i < 50; ++i) {
        PresentationRandom().Range(0.0f, 1.0f);
    }
    EXPECT_EQ(GameRandom().Range(0, 1000000), plain);
}

TEST(Random, EntropySeedsDifferFromCallToCall) {
    // Two calls in direct succession must differ, so the seed cannot rest on a slowly changing
    // value alone.
    EXPECT_NE(EntropySeed(), EntropySeed());
}

}  // namespace
}  // namespace Vostrel
