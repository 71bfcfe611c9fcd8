// The in-place callable holder of the tweens and animation callbacks: it must behave as
// std::function does (copies, moves, empty states, the captures' lifetimes) whether the
// callable sits in its buffer or on the heap.
#include "platform/engine/SmallFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

using Fn = Engine::SmallFunction<int(int)>;

// A small capture (in place) and one larger than the buffer (on the heap), each holding a
// shared_ptr whose count shows how many copies of the callable are alive.
struct Small {
    std::shared_ptr<int> base;
    int operator()(int x) const { return *base + x; }
};
struct Large {
    std::shared_ptr<int> base;
    std::array<char, 200> padding{};
    int operator()(int x) const { return *base + x + static_cast<int>(padding.size()) - 200; }
};

template <class Callable>
void CheckSemantics(const char* kind) {
    SCOPED_TRACE(kind);
    auto base = std::make_shared<int>(10);
    {
        Fn f = Callable{base};
        ASSERT_TRUE(f);
        EXPECT_EQ(f(5), 15);
        EXPECT_EQ(base.use_count(), 2);
        Fn copy = f;
        EXPECT_EQ(base.use_count(), 3) << "a copy copies the captures";
        EXPECT_EQ(copy(1), 11);
        Fn moved = std::move(copy);
        EXPECT_FALSE(copy) << "a moved-from holder is empty";
        EXPECT_EQ(base.use_count(), 3) << "a move moves the captures";
        EXPECT_EQ(moved(2), 12);
        moved = nullptr;
        EXPECT_EQ(base.use_count(), 2) << "reset lets go of the captures";
        moved = f;
        EXPECT_EQ(base.use_count(), 3);
        Fn& same = f;
        f = same;  // self-assignment keeps it
        EXPECT_EQ(f(0), 10);
        f = Fn([](int x) { return -x; });
        EXPECT_EQ(f(3), -3);
        EXPECT_EQ(base.use_count(), 2);
    }
    EXPECT_EQ(base.use_count(), 1) << "destruction lets go of the captures";
}

TEST(SmallFunction, BehavesAsStdFunctionInPlaceAndOnTheHeap) {
    static_assert(sizeof(Small) <= 48 && sizeof(Large) > 48);
    CheckSemantics<Small>("in place");
    CheckSemantics<Large>("on the heap");
}

TEST(SmallFunction, EmptySourcesGiveAnEmptyHolderThatThrowsWhenCalled) {
    Fn none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none(1), std::bad_function_call);
    Fn fromEmptyStd = std::function<int(int)>{};
    EXPECT_FALSE(fromEmptyStd) << "an empty std::function is no callable";
    int (*nullPointer)(int) = nullptr;
    Fn fromNullPointer = nullPointer;
    EXPECT_FALSE(fromNullPointer);
    Fn fromStd = std::function<int(int)>([](int x) { return x * 2; });
    ASSERT_TRUE(fromStd);
    EXPECT_EQ(fromStd(4), 8);
    // Converts back to std::function, and results convert to the holder's return type.
    std::function<int(int)> back = fromStd;
    EXPECT_EQ(back(5), 10);
    Engine::SmallFunction<void(const std::string&)> sink = [](const std::string& s) { return s.size(); };
    sink("ignored result");
}

TEST(SmallFunction, ACallableMayReplaceItsOwnHolderFromACopy) {
    // The animator's pattern: the callback is copied, and the copy's call replaces the original.
    int calls = 0;
    auto token = std::make_shared<int>(1);
    Engine::SmallFunction<void()> held;
    held = [&held, &calls, token] {
        ++calls;
        held = [&calls] { calls += 100; };
    };
    if (auto copy = held) copy();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(token.use_count(), 1) << "the replaced callable's captures went with the copy";
    held();
    EXPECT_EQ(calls, 101);
}

}  // namespace
