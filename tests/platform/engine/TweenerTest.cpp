#include "platform/engine/Tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::TweenerRunner;

struct Value {
    float v = 0;
    auto Get() {
        return [this] { return v; };
    }
    auto Set() {
        return [this](const float& x) { v = x; };
    }
};

TEST(Tweener, DelayedTweenReadsItsStartWhenItBeginsAndEndsExactly) {
    TweenerRunner runner;
    Value a;
    std::vector<std::string> calls;
    auto t = runner.To<float>(a.Get(), a.Set(), 10.0f, 1.0f);
    t->SetDelay(0.5f).SetEase(&Engine::Eases::Linear).OnStart([&] { calls.push_back("start"); }).OnComplete([&] { calls.push_back("done"); });
    runner.Step(0.25f);
    a.v = 2;  // changed during the delay: the tween starts from here
    runner.Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 4.0f);  // 0.25 s into the move from 2 to 10
    runner.Step(1.0f);
    EXPECT_EQ(a.v, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "done"}));
    EXPECT_TRUE(t->IsKilled());
    runner.Step(0.1f);
    EXPECT_EQ(runner.LiveCount(), 0u);
}

TEST(Tweener, KeptTweenIsRetargetedFromWhereItStandsAndRestarted) {
    TweenerRunner runner;
    Value a;
    auto t = runner.To<float>(a.Get(), a.Set(), 4.0f, 1.0f);
    t->SetAutoKill(false).SetEase(&Engine::Eases::Linear);
    t->Pause();
    runner.Step(0.5f);
    EXPECT_EQ(a.v, 0.0f);  // paused
    t->Restart();
    runner.Step(1.0f);
    EXPECT_EQ(a.v, 4.0f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());  // kept for reuse
    a.v = 5;
    t->ChangeEndValue(8.0f, true);
    t->Restart();
    runner.Step(0.5f);
    EXPECT_FLOAT_EQ(a.v, 6.5f);
    // A new start value rewinds the move.
    t->ChangeStartValue(0.0f);
    runner.Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 2.0f);
}

TEST(Tweener, SequencePlacesAppendedJoinedAndInsertedItems) {
    TweenerRunner runner;
    Value a, b, c;
    auto seq = runner.Sequence();
    seq->AppendInterval(1.0f);
    seq->Append(TweenerRunner::Nested<float>(a.Get(), a.Set(), 1.0f, 1.0f));  // 1..2
    seq->Join(TweenerRunner::Nested<float>(b.Get(), b.Set(), 1.0f, 0.5f));    // 1..1.5
    auto jump = TweenerRunner::Nested<float>(c.Get(), c.Set(), 7.0f, 0.0f);
    int jumped = 0;
    jump->OnStart([&] { ++jumped; });
    seq->Insert(0.5f, jump);  // at 0.5, whatever was appended
    int updates = 0, completed = 0;
    seq->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);

    runner.Step(0.4f);
    EXPECT_EQ(c.v, 0.0f);
    runner.Step(0.2f);  // 0.6
    EXPECT_EQ(c.v, 7.0f);
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(a.v, 0.0f);
    runner.Step(0.6f);  // 1.2
    EXPECT_GT(a.v, 0.0f);
    EXPECT_GT(b.v, a.v);
    runner.Step(0.4f);  // 1.6: the joined one is done
    EXPECT_EQ(b.v, 1.0f);
    EXPECT_LT(a.v, 1.0f);
    runner.Step(1.0f);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(jumped, 1);
}

TEST(Tweener, KillTargetKillsOnlyTheTweensAimedAtIt) {
    TweenerRunner runner;
    Value a, b;
    int target = 0, other = 0;
    auto t1 = runner.To<float>(a.Get(), a.Set(), 1.0f, 1.0f);
    t1->SetTarget(&target);
    auto t2 = runner.To<float>(b.Get(), b.Set(), 1.0f, 1.0f);
    t2->SetTarget(&other);
    auto seq = runner.Sequence();
    seq->AppendInterval(1.0f);
    EXPECT_EQ(runner.KillTarget(&target), 1);
    EXPECT_TRUE(t1->IsKilled());
    EXPECT_FALSE(t2->IsKilled());
    runner.Step(0.5f);
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_GT(b.v, 0.0f);
    // Killing with completion jumps to the end and calls the completion.
    bool done = false;
    t2->OnComplete([&] { done = true; });
    t2->Kill(true);
    EXPECT_EQ(b.v, 1.0f);
    EXPECT_TRUE(done);
}

// A short list in the recycling allocator takes a block of its size that an earlier list let go;
// a long one goes to the heap. Every list keeps what was written into it as it grows.
TEST(RecyclingAllocator, ShortListsReuseTheBlocksOfTheirSizeAndLongOnesUseTheHeap) {
    using List = std::vector<int, Engine::RecyclingAllocator<int>>;
    const int* first = nullptr;
    {
        List a;
        a.reserve(8);
        first = a.data();
    }
    List b;
    b.reserve(8);
    EXPECT_EQ(b.data(), first) << "the block of eight ints that the first list let go";
    for (int i = 0; i < 1000; ++i) b.push_back(i);  // past the cached sizes as it grows
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(b[static_cast<std::size_t>(i)], i);
    List c(3, 7);
    EXPECT_NE(c.data(), b.data());
    EXPECT_EQ(c, (List{7, 7, 7}));
}

}  // namespace
