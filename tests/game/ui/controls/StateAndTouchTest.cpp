/*
 * Drives a state control, a multi-layer scroll, touch effects and a touch block cover, and checks
 * which objects show and where they stand. State values, scroll positions and touches are set
 * between frames and take effect on the objects in the next one, while the block cover answers an
 * event within the call that sends it. Each test builds its own objects under the fixture's
 * canvas, beside the hub's screens, whose block cover shares the event bus.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "game/ui/controls/StateControls.h"
#include "game/ui/controls/Touch.h"
#include "platform/engine/Effects.h"

namespace {

using UI::BaseUI::StateTag;
using UI::BaseUI::UIStateControl;
using UI::BaseUI::UIStateItem;

class StateAndTouch : public FrameTest::FrameFixture {};

TEST_F(StateAndTouch, ItemsShowWhileEveryTaggedTypeSelectsOneOfTheirStates) {
    Engine::SceneObject& screen = Rect(*canvas, "Screen", {}, {100, 100}, false);
    const auto item = [&](const std::string& name, std::vector<StateTag> tags) -> Engine::SceneObject& {
        Engine::SceneObject& o = Rect(screen, name, {}, {10, 10}, false);
        o.AddComponent<UIStateItem>().ListTags = std::move(tags);
        return o;
    };
    // Tags of one type are alternatives, while different types must agree: HiddenA shows for tab A
    // or C, but AX needs both tab A and mode X once a mode is set. No control handles the type
    // "other", so Free is left alone.
    Engine::SceneObject& ax = item("AX", {{"tab", "A"}, {"mode", "X"}});
    Engine::SceneObject& b = item("B", {{"tab", "B"}});
    Engine::SceneObject& untagged = item("Free", {{"other", "Q"}});
    Engine::SceneObject& hiddenA = item("HiddenA", {{"tab", "A"}, {"tab", "C"}});
    hiddenA.SetActive(false);  // inactive items are found too
    auto& control = screen.AddComponent<UIStateControl>();
    control.Controls.resize(2);
    control.Controls[0].StateType = "tab";
    control.Controls[1].StateType = "mode";
    // Awake gathers the candidates from the items' tags, so the items and the StateType values
    // must be in place first. A is tagged on two items but listed once, and C comes only from the
    // inactive one.
    control.Awake();
    EXPECT_EQ(control.Control("tab")->Candidates, (std::vector<std::string>{"A", "B", "C"}));
    std::vector<std::string> raised;
    // Only tab is listened to, so the mode steps leave the raised count as it was.
    control.Control("tab")->OnSelectedValueChange.AddListener([&](const std::string& v) { raised.push_back(v); });

    struct Step {
        const char* type;
        const char* value;
        bool ax, b, hiddenA;
        std::size_t raisedCount;
    };
    // Each step starts from where the one before ended. In the first, mode has no value yet and
    // does not hide AX. At mode X, AX stays hidden because tab is still B, and it returns with the
    // next tab A.
    const std::vector<Step> steps = {
        {"tab", "A", true, false, true, 1},
        {"tab", "A", true, false, true, 1},    // already applied: not dirty
        {"mode", "Y", false, false, true, 1},  // the other type hides AX
        {"tab", "B", false, true, false, 2},
        {"mode", "X", false, true, false, 2},
        {"tab", "A", true, false, true, 3},
        {"tab", "none", false, false, false, 4},  // a value nobody is tagged with hides the whole type
        {"tab", "", false, false, false, 5},      // empty: raised and applied, nothing shown or hidden
        {"unknown", "A", false, false, false, 5},
    };
    for (const Step& s : steps) {
        const bool before = b.activeSelf();
        control.SetStateValue(s.type, s.value);
        EXPECT_EQ(b.activeSelf(), before) << "nothing changes before the next frame";
        Frame();
        EXPECT_EQ(ax.activeSelf(), s.ax) << s.type << "=" << s.value;
        EXPECT_EQ(b.activeSelf(), s.b) << s.type << "=" << s.value;
        EXPECT_EQ(hiddenA.activeSelf(), s.hiddenA) << s.type << "=" << s.value;
        EXPECT_TRUE(untagged.activeSelf());
        EXPECT_EQ(raised.size(), s.raisedCount) << s.type << "=" << s.value;
    }
    EXPECT_EQ(raised.back(), "");
    EXPECT_FALSE(control.Control("tab")->IsDirty());
}

TEST_F(StateAndTouch, MultiLayerItemsFollowTheContentOffsetByTheirRate) {
    // The offset is measured from the pivots: both sit at the bottom left here, so the content's
    // anchored position is its place in the viewport.
    Engine::SceneObject& scroll = Rect(*canvas, "Scroll", {}, {400, 200}, false);
    Engine::SceneObject& viewport = Rect(scroll, "Viewport", {}, {400, 200}, false);
    viewport.GetComponent<Engine::RectTransform>()->pivot = {0, 0};
    // The content's centre is at -200 + 800 / 2 = 200, the same as the viewport's, so the offset
    // starts at zero.
    Engine::SceneObject& content = Rect(viewport, "Content", {-200, 0}, {800, 200}, false);
    auto* contentRect = content.GetComponent<Engine::RectTransform>();
    contentRect->pivot = {0, 0};
    contentRect->anchorMin = contentRect->anchorMax = {0, 0};
    auto& layers = scroll.AddComponent<UI::BaseUI::UIMultiLayerScroll>();
    layers._scrollViewport = {"Viewport", true};
    layers._scrollContent = {"Viewport/Content", true};
    Engine::SceneObject& far = Rect(content, "Far", {}, {10, 10}, false);
    // The z of 3 does not survive: the item's place is written with z 0.
    far.SetLocalPosition({10, 0, 3});
    far.AddComponent<UI::BaseUI::UIMultiLayerItem>().FollowRate = {0.5f, 1};
    // It sits on the canvas, outside Scroll; with rate 1 it would move the full 100 if it
    // followed.
    Engine::SceneObject& loose = Rect(*canvas, "Loose", {}, {10, 10}, false);
    loose.SetLocalPosition({10, 20, 0});
    loose.AddComponent<UI::BaseUI::UIMultiLayerItem>().FollowRate = {1, 1};

    Frame();
    // Centred content: no offset.
    EXPECT_EQ(far.localPosition(), (Engine::Vector3{10, 0, 0}));
    contentRect->anchoredPosition = {-300, 0};
    // The content's centre is now at -300 + 400 = 100, which is 100 left of the viewport's. The
    // offset is worked out in the call, before a frame has run.
    EXPECT_EQ(layers.ScrollOffsetFromCenter(), (Engine::Vector2{-100, 0}));
    Frame();
    // The start x plus the offset times the rate: 10 + (-100 * 0.5) = -40. The y offset is 0, so
    // its rate changes nothing.
    EXPECT_EQ(far.localPosition(), (Engine::Vector3{-40, 0, 0}));
    EXPECT_EQ(loose.localPosition(), (Engine::Vector3{10, 20, 0})) << "without a scroll parent it never moves";
}

TEST_F(StateAndTouch, TouchesPlayTheSelectedEffectAndTheIndexWrapsAroundTheList) {
    Engine::SceneObject& holder = Rect(*canvas, "GlobalTouch", {}, {0, 0}, false);
    for (const char* name : {"Ripple", "Spark"}) {
        Engine::SceneObject& e = holder.AddChild(std::make_unique<Engine::SceneObject>(name));
        e.AddChild(std::make_unique<Engine::SceneObject>("Particles")).AddComponent<Engine::ParticleEffect>();
    }
    auto& touch = holder.AddComponent<UI::GlobalTouch::GlobalTouch>();
    touch.TouchEffects = {{"Ripple", true}, {"Spark", true}};
    // The effects were created active; this first frame hides them.
    Frame();
    Engine::SceneObject* ripple = holder.Find("Ripple");
    EXPECT_FALSE(ripple->activeSelf());

    // Two fingers down in one frame: the same effect twice, left at the second position.
    input.touches = {{0, {100, 200, 5}, Engine::TouchPhase::Began}, {1, {300, 400, 5}, Engine::TouchPhase::Began}};
    Frame();
    EXPECT_TRUE(ripple->activeSelf());
    // The touch's z of 5 is dropped on the way.
    EXPECT_EQ(ripple->position(), (Engine::Vector3{300, 400, 0}));
    EXPECT_TRUE(ripple->Find("Particles")->GetComponent<Engine::ParticleEffect>()->isPlaying());
    EXPECT_FALSE(holder.Find("Spark")->activeSelf());

    // With two effects the index goes 0, 1, 0. On the emptied list it stays 0, a case where a wrap
    // by the list's size would divide by zero.
    touch.SetNextEffect();
    EXPECT_EQ(touch._selEffIdx, 1);
    touch.SetNextEffect();
    EXPECT_EQ(touch._selEffIdx, 0);
    touch.TouchEffects.clear();
    touch.SetNextEffect();
    EXPECT_EQ(touch._selEffIdx, 0);
    // The call has to return before it uses the index, since 0 is no valid place in an empty list.
    touch.ShowTouchEffect({1, 1, 0});  // nothing to show
}

TEST_F(StateAndTouch, TheBlockCoverFollowsTheLastRequestOnTheBus) {
    // The hub's own block cover listens too.
    const std::size_t hubListeners = events.ListenerCount<UI::IActivateTouchBlockCoverEventHandler>();
    Engine::SceneObject& holder = Rect(*canvas, "Blocker", {}, {0, 0}, false);
    Engine::SceneObject& cover = Rect(holder, "Cover", {}, {1280, 720});
    cover.SetActive(false);
    holder.AddComponent<UI::ActivateTouchBlockCoverEventHandler>().TouchBlockCover = {"Cover", true};
    Frame();
    // The widget is on the bus by the end of its first frame, and destroying its holder takes it
    // off again; a listener left behind would be called after its object is gone.
    EXPECT_EQ(events.ListenerCount<UI::IActivateTouchBlockCoverEventHandler>(), hubListeners + 1);
    const auto send = [this](bool on) {
        events.TriggerEvent<UI::IActivateTouchBlockCoverEventHandler>(
            [on](UI::IActivateTouchBlockCoverEventHandler& h) { h.OnActivateTouchBlockCoverEvent(on); });
    };
    // The event is delivered inside the call, so no frame is needed before the check. After two
    // requests on and one off a counter would still hold 1 and keep the cover up.
    send(true);
    EXPECT_TRUE(cover.activeSelf());
    send(true);
    send(false);
    EXPECT_FALSE(cover.activeSelf()) << "no count of requests";
    canvas->DestroyChild(holder);
    EXPECT_EQ(events.ListenerCount<UI::IActivateTouchBlockCoverEventHandler>(), hubListeners);
}

}  // namespace
