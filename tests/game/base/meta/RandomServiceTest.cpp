/*
 * Draws from seeded streams and holds the results against a fixed table, then against a second
 * service seeded alike. A stream carries one position through all its operations, so a check
 * either reseeds the key before it draws or keeps a twin in step with it. When two twins give the
 * same next value, the calls before it took the same number of samples. The last tests cover
 * weights, selection counts and the inputs that throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "game/base/meta/RandomService.h"

namespace Meta {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Pinned sequences per operation, each drawn from a freshly seeded stream. The expected values
// come from random_golden.py beside this file, an independent model of the generator.
struct Golden {
    std::int32_t seed;
    // The samples the other columns derive from. For seed 0 the first is 1559595546, about 0.726
    // of the int32 maximum, and that fraction gives 7 below 10, 2 in the range from -5 and the
    // float 0.726243258.
    std::vector<std::int32_t> raw;        // Int(key) x4
    std::vector<std::int32_t> below10;    // Int(key, 10) x4
    // The upper bound is exclusive: a fraction of 0.726 over a span of 10 gives 7, and -5 + 7 is
    // 2.
    std::vector<std::int32_t> range;      // Int(key, -5, 5) x4
    // A span wider than int32 takes two samples per result, the second giving the sign: negative
    // when even. For seed 0 the samples 1559595546 and 1755192844 (even) give -1559595548, and
    // 1649316166 with 1198642031 (odd) gives 1649316165.
    std::vector<std::int32_t> large;      // Int(key, INT32_MIN, INT32_MAX) x3
    // Nine significant digits identify a float exactly, so these literals can be compared by their
    // bits.
    std::vector<float> floats;            // Float(key) x3
    std::vector<float> floatRange;        // Float(key, -2.5, 7.25) x3
    // The fraction is scaled by the weights' sum of 4, and the items are walked until it is used
    // up: 0.726 * 4 is 2.9, past a's 1 and within c's 2.5, so c.
    std::string picks;                    // Element over {a:1, b:0, c:2.5, d:0.5} x6
    // Six items take five draws, from the last place down. For seed 0 the first is Int(6) = 4,
    // which swaps places 5 and 4.
    std::vector<int> shuffled;            // Shuffle of 0..5
};

// The lowest and highest seeds share their values. They differ from seed 0 only in the third
// sample, by 6, which shows in the raw and large columns and nowhere else.
const Golden kGolden[] = {
    {0, {1559595546, 1755192844, 1649316166, 1198642031}, {7, 8, 7, 5}, {2, 3, 2, 0}, {-1559595548, 1649316165, 442452828}, {0.726243258f, 0.817325354f, 0.768022716f}, {4.58087158f, 5.46892214f, 4.98822165f}, "ccccac", {2, 0, 1, 3, 5, 4}},
    {1, {534011718, 237820880, 1002897798, 1657007234}, {2, 1, 4, 7}, {-3, -4, -1, 2}, {-534011720, -1002897800, 1412011071}, {0.248668581f, 0.110743977f, 0.467010677f}, {-0.0754814148f, -1.42024624f, 2.05335426f}, "aacccc", {4, 3, 2, 5, 0, 1}},
    {42, {1434747710, 302596119, 269548474, 1122627734}, {6, 1, 1, 5}, {1, -4, -4, 0}, {1434747709, -269548476, -361709744}, {0.668106437f, 0.140907302f, 0.125518292f}, {4.01403761f, -1.12615383f, -1.2761966f}, "caacac", {2, 3, 1, 5, 0, 4}},
    {-7, {822959691, 1871007331, 1419354884, 112231158}, {3, 8, 6, 0}, {-2, 3, 1, -5}, {822959690, -1419354886, -786909591}, {0.383220464f, 0.871255696f, 0.660938621f}, {1.23639941f, 5.99474335f, 3.9441514f}, "cccacc", {1, 3, 0, 5, 4, 2}},
    {-2147483648, {1559595546, 1755192844, 1649316172, 1198642031}, {7, 8, 7, 5}, {2, 3, 2, 0}, {-1559595548, 1649316171, 442452828}, {0.726243258f, 0.817325354f, 0.768022716f}, {4.58087158f, 5.46892214f, 4.98822165f}, "ccccac", {2, 0, 1, 3, 5, 4}},
    {2147483647, {1559595546, 1755192844, 1649316172, 1198642031}, {7, 8, 7, 5}, {2, 3, 2, 0}, {-1559595548, 1649316171, 442452828}, {0.726243258f, 0.817325354f, 0.768022716f}, {4.58087158f, 5.46892214f, 4.98822165f}, "ccccac", {2, 0, 1, 3, 5, 4}},
};

// Compares without tolerance, and unlike == tells 0.0 from -0.0.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(RandomService, PinnedSequencesPerOperation) {
    const std::vector<std::pair<char, float>> weights = {{'a', 1.0f}, {'b', 0.0f}, {'c', 2.5f}, {'d', 0.5f}};
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.seed);
        RandomService rs("k", g.seed);
        std::vector<std::int32_t> got;
        for (int i = 0; i < 4; ++i) got.push_back(rs.Int("k"));
        EXPECT_EQ(got, g.raw);

        // Puts the stream back at its start; without this the next loop would draw the fifth to
        // eighth samples and miss the table.
        rs.SetSeed("k", g.seed);
        got.clear();
        for (int i = 0; i < 4; ++i) got.push_back(rs.Int("k", 10));
        EXPECT_EQ(got, g.below10);

        rs.SetSeed("k", g.seed);
        got.clear();
        for (int i = 0; i < 4; ++i) got.push_back(rs.Int("k", -5, 5));
        EXPECT_EQ(got, g.range);

        rs.SetSeed("k", g.seed);
        got.clear();
        for (int i = 0; i < 3; ++i) got.push_back(rs.Int("k", INT32_MIN, INT32_MAX));
        EXPECT_EQ(got, g.large);

        rs.SetSeed("k", g.seed);
        for (float expected : g.floats) EXPECT_TRUE(SameBits(rs.Float("k"), expected));

        rs.SetSeed("k", g.seed);
        for (float expected : g.floatRange) EXPECT_TRUE(SameBits(rs.Float("k", -2.5f, 7.25f), expected));

        rs.SetSeed("k", g.seed);
        std::string picks;
        for (int i = 0; i < 6; ++i) picks += rs.Element("k", weights);
        EXPECT_EQ(picks, g.picks);

        rs.SetSeed("k", g.seed);
        std::vector<int> items = {0, 1, 2, 3, 4, 5};
        rs.Shuffle("k", items);
        EXPECT_EQ(items, g.shuffled);
    }
}

// Both services make the same calls on "x", while b also seeds and draws from "other". They stay
// equal only if the second stream leaves the first one's position alone.
TEST(RandomService, StreamsAreIndependentAndBoolElementConsumeOneSample) {
    RandomService a("x", 9);
    RandomService b("x", 9);
    b.SetSeed("other", 3);
    b.Int("other");
    const std::vector<int> list = {10, 20, 30};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.Int("x"), b.Int("x"));
        EXPECT_EQ(a.Bool("x", 0.5f), b.Bool("x", 0.5f));
        EXPECT_EQ(a.Element("x", list), b.Element("x", list));
    }
    // Int(key, 5, 5) gives 5 and still draws a sample.
    RandomService c("x", 9), d("x", 9);
    EXPECT_EQ(c.Int("x", 5, 5), 5);
    d.Int("x");
    // Both streams are one sample along here. An early return for the empty span would leave c one
    // behind, and the values would differ.
    EXPECT_EQ(c.Int("x"), d.Int("x"));
}

TEST(RandomService, WeightsShuffleAndSelections) {
    RandomService rs("k", 1);
    const std::vector<std::pair<std::string, float>> oneLive = {{"a", 0.0f}, {"b", 2.0f}};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rs.Element("k", oneLive), "b");
    const std::vector<std::pair<std::string, float>> none = {{"a", 0.0f}, {"b", 0.0f}};
    // With no weight above zero there is nothing to pick, so the call throws instead of falling
    // back to an item.
    EXPECT_THROW(rs.Element("k", none), ZRException);

    // A two-item shuffle draws Int(key, 2) once and swaps when the draw is 0.
    for (std::int32_t seed = 0; seed < 6; ++seed) {
        RandomService s("k", seed), probe("k", seed);
        std::vector<int> two = {1, 2};
        s.Shuffle("k", two);
        const std::int32_t draw = probe.Int("k", 2);
        EXPECT_EQ(two, draw == 0 ? std::vector<int>({2, 1}) : std::vector<int>({1, 2}));
        // Equal next values show that the shuffle took one sample, as the probe did.
        EXPECT_EQ(s.Int("k"), probe.Int("k"));
    }

    const std::vector<int> list = {1, 2, 3};
    // A count of 0 gives no value at all, not an empty list, so a caller has to test the optional
    // before using it.
    EXPECT_FALSE(rs.GetRandomElements("k", list, 0).has_value());
    // A count past the list's size is cut to it: 10 of 3 gives the three items, once each and in
    // no promised order.
    auto all = rs.GetRandomElements("k", list, 10);
    ASSERT_TRUE(all.has_value());
    EXPECT_THAT(*all, testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_EQ(rs.GetRandomElements("k", list, 2)->size(), 2u);
}

TEST(RandomService, Failures) {
    RandomService rs("k", 1);
    // A key has to be seeded, by the constructor or by SetSeed, before its first draw.
    EXPECT_THROW(rs.Int("unseeded"), ZRException);
    EXPECT_THROW(rs.Int("k", -1), ZRException);
    EXPECT_THROW(rs.Int("k", 3, 2), ZRException);
    // Zero is the one bound that leaves no value below it and still gives a result; -1 throws.
    EXPECT_EQ(rs.Int("k", 0), 0);
    EXPECT_THROW(rs.Element("k", std::vector<int>{}), ZRException);
}

}  // namespace
}  // namespace Meta
