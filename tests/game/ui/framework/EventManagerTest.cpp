/*
 * Exercises the event bus by recording, in order, which listeners a broadcast reaches. Scene
 * objects are registered per interface, and a broadcast calls the matching components on them,
 * each of which appends its tag to one shared list that the tests compare whole. A hook on the
 * listener runs inside the call, which lets a test change registrations, throw or broadcast again
 * while a broadcast is under way.
 */
#include "game/ui/framework/EventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/framework/EventInterfaces.h"

namespace {

// Outlives the fixture, so SetUp has to empty it; a test that broadcasts in several phases also
// clears it between them.
std::vector<std::string> calls;

struct TitleListener : Engine::Behaviour, UI::IWorldMapEventHandler {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TitleListener>(*this); }
    std::string tag;
    std::function<void()> onCall;
    void ShowTitle(bool show) override {
        // Recorded before the hook runs, so a listener that throws still leaves its entry and a
        // nested broadcast's entries follow the outer one's.
        calls.push_back(tag + (show ? "+" : "-"));
        if (onCall) onCall();
    }
};

const std::function<void(UI::IWorldMapEventHandler&)> kShow = [](UI::IWorldMapEventHandler& h) { h.ShowTitle(true); };

struct Bus : ::testing::Test {
    void SetUp() override { calls.clear(); }
    UI::EventManager bus;
    // Declared after the bus and therefore destroyed before it: the listeners go while the bus
    // still exists.
    Engine::SceneObject root{"root"};
    // The root owns the new object, and the reference is good until that child is destroyed.
    // Nothing is registered here; each test does that itself.
    Engine::SceneObject& Make(const std::string& tag) {
        auto& o = root.AddChild(std::make_unique<Engine::SceneObject>(tag));
        o.AddComponent<TitleListener>().tag = tag;
        return o;
    }
};

TEST_F(Bus, DuplicatesCopiesAndLateListeners) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& late = Make("late");
    bus.StartListening<UI::IWorldMapEventHandler>(a);
    bus.StartListening<UI::IWorldMapEventHandler>(b);
    bus.StartListening<UI::IWorldMapEventHandler>(a);  // twice: called twice
    // b registers a late listener and removes itself while the broadcast runs.
    b.GetComponent<TitleListener>()->onCall = [&] {
        bus.StartListening<UI::IWorldMapEventHandler>(late);
        bus.StopListening<UI::IWorldMapEventHandler>(b);
    };
    bus.TriggerEvent(kShow);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "b+", "a+"}));
    b.GetComponent<TitleListener>()->onCall = nullptr;

    calls.clear();
    bus.StopListening<UI::IWorldMapEventHandler>(a);  // removes one of the two
    bus.StopListening<UI::IWorldMapEventHandler>(b);  // not listed: nothing
    bus.TriggerEvent(kShow);
    // The list was a, b, a, then late joined and b left during the first broadcast. Removing one a
    // leaves the other ahead of late.
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "late+"}));
    EXPECT_TRUE(bus.IsListening<UI::IWorldMapEventHandler>(a));
    EXPECT_FALSE(bus.IsListening<UI::IUIEventHandler>(a));

    bus.Reset();
    EXPECT_FALSE(bus.IsListening<UI::IWorldMapEventHandler>(a));
    calls.clear();
    bus.TriggerEvent(kShow);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, SkipsDisabledInactiveAndDestroyedListenersAndSurvivesAThrow) {
    auto& disabled = Make("disabled");
    auto& inactive = Make("inactive");
    auto& gone = Make("gone");
    auto& thrower = Make("thrower");
    auto& last = Make("last");
    auto& plain = root.AddChild(std::make_unique<Engine::SceneObject>("plain"));  // no such component
    disabled.GetComponent<TitleListener>()->enabled = false;
    inactive.SetActive(false);
    thrower.GetComponent<TitleListener>()->onCall = [] { throw std::runtime_error("boom"); };
    for (auto* o : {&disabled, &inactive, &gone, &thrower, &plain, &last}) bus.StartListening<UI::IWorldMapEventHandler>(*o);
    root.DestroyChild(gone);
    bus.TriggerEvent(kShow);
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower+", "last+"}));
    // Six were registered and only the destroyed one is dropped. The disabled, inactive and plain
    // objects are skipped when called but still count.
    EXPECT_EQ(bus.ListenerCount<UI::IWorldMapEventHandler>(), 5u);
}

TEST_F(Bus, ABroadcastFromAListenerLeavesTheOuterOneWholeAndManyComponentsAreAllCalled) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& c = Make("c");
    bus.StartListening<UI::IWorldMapEventHandler>(a);
    bus.StartListening<UI::IWorldMapEventHandler>(b);
    // a broadcasts once more from inside the first broadcast; the inner one drops b and adds c.
    bool nested = false;
    a.GetComponent<TitleListener>()->onCall = [&] {
        // The inner broadcast reaches a again; without this guard it would recurse without end.
        if (nested) return;
        nested = true;
        bus.StopListening<UI::IWorldMapEventHandler>(b);
        bus.StartListening<UI::IWorldMapEventHandler>(c);
        bus.TriggerEvent(kShow);
    };
    bus.TriggerEvent(kShow);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "a+", "c+", "b+"})) << "the outer broadcast goes on over its own copy";
    a.GetComponent<TitleListener>()->onCall = nullptr;

    // One object with more listening components than a broadcast keeps at hand: all, in order.
    calls.clear();
    // Drops a and c, so the expected list holds only the new object's components.
    bus.Reset();
    auto& many = root.AddChild(std::make_unique<Engine::SceneObject>("many"));
    std::vector<std::string> expected;
    for (int i = 0; i < 11; ++i) {
        many.AddComponent<TitleListener>().tag = "m" + std::to_string(i);
        expected.push_back("m" + std::to_string(i) + "+");
    }
    // A single registration of the object yields eleven calls, m0+ to m10+, in the order the
    // components were added.
    bus.StartListening<UI::IWorldMapEventHandler>(many);
    bus.TriggerEvent(kShow);
    EXPECT_EQ(calls, expected);
}

}  // namespace
