// Observing a stream: every call is seen once, as made, with the result the caller got, and
// observing changes nothing of what the stream draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/meta/RandomService.h"

namespace Meta {
namespace {

struct Seen final : IRandomObserver {
    void OnDraw(std::string_view key, const RandomDraw& d) override {
        keys.emplace_back(key);
        draws.push_back(d);
    }
    std::vector<std::string> keys;
    std::vector<RandomDraw> draws;
};

// One call of each kind, plus the helpers built on Int; the results in calling order.
std::vector<double> DrawEach(IRandomService& r, std::string_view key) {
    std::vector<double> out;
    out.push_back(r.Bool(key, 0.5f) ? 1 : 0);
    out.push_back(r.Int(key));
    out.push_back(r.Int(key, 10));
    out.push_back(r.Int(key, -5, 5));
    out.push_back(r.Float(key));
    out.push_back(r.Float(key, -2.5f, 7.25f));
    std::vector<int> list = {1, 2, 3};
    r.Shuffle(key, list);  // two Int(n) draws
    return out;
}

TEST(RandomObserver, SeesEachCallOnceWithItsArgumentsAndResult) {
    RandomService plain("MainBattle", 42);
    const std::vector<double> expected = DrawEach(plain, "MainBattle");

    RandomService observed("MainBattle", 42);
    observed.SetSeed("IdleBattle", 42);
    Seen seen;
    observed.Observe("MainBattle", &seen);
    DrawEach(observed, "IdleBattle");  // another stream: unseen
    EXPECT_EQ(DrawEach(observed, "MainBattle"), expected);

    ASSERT_EQ(seen.draws.size(), 8u);
    EXPECT_EQ(seen.keys, std::vector<std::string>(8, "MainBattle"));
    const DrawKind kinds[] = {DrawKind::Bool,  DrawKind::Int,        DrawKind::IntMax, DrawKind::IntRange,
                              DrawKind::Float, DrawKind::FloatRange, DrawKind::IntMax, DrawKind::IntMax};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(seen.draws[i].kind, kinds[i]) << i;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen.draws[i].result, expected[i]) << i;
    EXPECT_EQ(seen.draws[0].arg0, 0.5);
    EXPECT_EQ(seen.draws[2].arg0, 10);
    EXPECT_EQ(seen.draws[3].arg0, -5);
    EXPECT_EQ(seen.draws[3].arg1, 5);
    EXPECT_EQ(seen.draws[5].arg0, -2.5);
    EXPECT_EQ(seen.draws[5].arg1, 7.25);
    EXPECT_EQ(seen.draws[6].arg0, 3);  // the shuffle picks from the last item down
    EXPECT_EQ(seen.draws[7].arg0, 2);

    // A replaced observer takes over; none stops the reports.
    Seen next;
    observed.Observe("MainBattle", &next);
    observed.Int("MainBattle");
    observed.Observe("MainBattle", nullptr);
    observed.Int("MainBattle");
    EXPECT_EQ(seen.draws.size(), 8u);
    EXPECT_EQ(next.draws.size(), 1u);
}

TEST(RandomObserver, AFailedDrawIsNotReported) {
    RandomService r("MainBattle", 1);
    Seen seen;
    r.Observe("MainBattle", &seen);
    EXPECT_THROW(r.Int("MainBattle", -1), ZR::ZRException);
    EXPECT_THROW(r.Int("MainBattle", 5, 1), ZR::ZRException);
    EXPECT_TRUE(seen.draws.empty());
}

}  // namespace
}  // namespace Meta
