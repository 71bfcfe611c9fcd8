/*
 * Drives buttons and toggles with simulated pointer input and reads the results from recorded
 * clicks, state changes and sounds. Time passes only as the tests advance it, which lets them
 * place a second click inside or outside a block. The base buttons and toggles are reached through
 * a touch panel nested in their panel, while the animation buttons are clicked on their own
 * object. Components get their paths before the first frame or AwakeAll, because that is when they
 * look up their parts and, for toggles, join their group.
 */
#include "game/ui/controls/Buttons.h"

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/LocalizedText.h"

namespace {

using UI::ButtonComponents::BaseButton;
using UI::ButtonComponents::BaseToggle;
using UI::ButtonComponents::BaseToggleGroup;
using ToggleState = UI::BaseAnimationToggleComponents::ToggleState;

// Adds one builder for the nested layout that base buttons and base toggles expect; the other
// tests lay out their objects directly.
class Buttons : public FrameTest::FrameFixture {
protected:
    // An object with a component T whose panel "Panel" holds the touch panel "Panel/Touch".
    template <class T>
    T& Paneled(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 at) {
        Engine::SceneObject& o = Rect(parent, name, at, {120, 60}, false);
        Engine::SceneObject& panel = Rect(o, "Panel", {}, {120, 60}, false);
        Engine::SceneObject& touch = Rect(panel, "Touch", {}, {120, 60});
        touch.AddComponent<UI::TouchPanel>();
        T& c = o.AddComponent<T>();
        // The two types name their panel field differently. The choice is made at compile time,
        // because the branch not taken names a field that T does not have.
        if constexpr (std::is_same_v<T, BaseToggle>) {
            c.TogglePanel = {"Panel", true};
        } else {
            c.ButtonPanel = {"Panel", true};
        }
        // The path starts at the component's own object and not at its panel, hence the full
        // "Panel/Touch".
        c.TouchPanel = {"Panel/Touch", true};
        return c;
    }
};

// The block belongs to the class and not to one button: a click on A makes B deaf as well, and
// IsBlocked is asked without an object.
TEST_F(Buttons, AClickOnAnyBaseButtonBlocksEveryBaseButtonForAQuarterSecondOfRealTime) {
    BaseButton& a = Paneled<BaseButton>(*canvas, "A", {-200, 0});
    BaseButton& b = Paneled<BaseButton>(*canvas, "B", {200, 0});
    std::vector<std::string> clicks;
    a.onClick.AddListener([&] { clicks.push_back("A"); });
    b.onClick.AddListener([&] { clicks.push_back("B"); });
    // The handler is set after the listener was added and still runs before it, as "A-first" ahead
    // of "A" in the log shows.
    a.ClickEventHandler = [&] { clicks.push_back("A-first"); };
    Frame();
    clock.SetTimeScale(0);  // the block runs on real time: a paused game changes nothing

    Click(*a.gameObject()->Find("Panel/Touch"));
    EXPECT_EQ(a.PanelState(), BaseButton::ButtonPanelState::Normal);
    Click(*b.gameObject()->Find("Panel/Touch"));  // within the quarter second: blocked
    EXPECT_EQ(clicks, (std::vector<std::string>{"A-first", "A"}));
    EXPECT_TRUE(BaseButton::IsBlocked());
    Advance(0.25f);
    EXPECT_FALSE(BaseButton::IsBlocked());
    Click(*b.gameObject()->Find("Panel/Touch"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A-first", "A", "B"}));
    // Three clicks were made but only two sounds played, so a refused click is silent too.
    EXPECT_EQ(PlayedSfx(), (std::vector<std::string>{"UI_COMMON_BUTTON_CLICK", "UI_COMMON_BUTTON_CLICK"}));

    // The pressed look is a 0.9 scale of the panel while the pointer is down.
    Advance(0.3f);
    // The pointer goes down and stays down, since the pressed look exists only until it is
    // released or moves away.
    Press(CentreOf(*a.gameObject()->Find("Panel/Touch")));
    EXPECT_EQ(a.gameObject()->Find("Panel")->GetComponent<Engine::RectTransform>()->localScale, (Engine::Vector2{0.9f, 0.9f}));
    MoveTo({640, 700});  // off the button: back to normal, and no click on release
    EXPECT_EQ(a.gameObject()->Find("Panel")->GetComponent<Engine::RectTransform>()->localScale, (Engine::Vector2{1, 1}));
    Release();
    EXPECT_EQ(clicks.size(), 3u);
}

// The first half follows one button through clicks at 0, 0.3 and 0.6 seconds with a threshold of
// 0.5; the second switches the button off and compares both values of Touchable.
TEST_F(Buttons, AnimationButtonBlocksByItsOwnThresholdAndDisabledButtonsClickOnlyWhenTouchable) {
    Engine::SceneObject& o = Rect(*canvas, "Anim", {}, {120, 60});
    auto& animator = o.AddComponent<Engine::ParamAnimator>();
    auto& button = o.AddComponent<UI::AnimationButton>();
    button.blockThreshold = 0.5f;
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    Frame();

    Click(o);  // t = 0
    // A click itself takes two frames, so they are taken off the wait to put the starts of the two
    // clicks 0.3 s apart.
    Advance(0.3f - 2 * kFrame);
    Click(o);  // 0.3 s after the first: blocked
    EXPECT_EQ(clicks, 1);
    // The refused click must not start the block again. Counted from it, this third click comes
    // after only 0.3 s and would be refused; counted from the first, 0.6 s have passed and it
    // counts.
    Advance(0.3f - 2 * kFrame);
    Click(o);  // 0.6 s after the first
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(animator.IsTriggerSet("Normal"));

    struct Case {
        bool touchable;
        int clicks;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        // One second outlasts the 0.5 s threshold, so a count of 0 comes from Touchable and not
        // from a block still running.
        Advance(1.0f);
        soundManager.log.clear();
        clicks = 0;
        button.SetInteractable(false);
        button.Touchable = c.touchable;
        Click(o);
        EXPECT_EQ(clicks, c.clicks) << "touchable " << c.touchable;
        // The sound goes with the click: none for the button that refuses it, one for the button
        // that takes it.
        EXPECT_EQ(PlayedSfx().size(), static_cast<std::size_t>(c.clicks));
        EXPECT_EQ(button.state(), UI::AnimationButton::State::Disabled) << "a click keeps the disabled look";
        EXPECT_TRUE(animator.IsTriggerSet("Disabled"));
    }
}

TEST_F(Buttons, SubclassesPlayTheirOwnSoundAndMuteSilencesThem) {
    struct Case {
        const char* name;
        // Each row adds a different component type, so the row carries a function that does it and
        // returns the common base.
        std::function<UI::AnimationButton&(Engine::SceneObject&)> add;
        bool mute;
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        {"plain", [](Engine::SceneObject& o) -> UI::AnimationButton& { return o.AddComponent<UI::AnimationButton>(); }, false, {"UI_COMMON_BUTTON_CLICK"}},
        {"back", [](Engine::SceneObject& o) -> UI::AnimationButton& { return o.AddComponent<UI::BackButton>(); }, false, {"UI_BACK"}},
        {"back muted", [](Engine::SceneObject& o) -> UI::AnimationButton& { return o.AddComponent<UI::BackButton>(); }, true, {}},
        {"gold", [](Engine::SceneObject& o) -> UI::AnimationButton& { return o.AddComponent<UI::UseGoldButton>(); }, false, {"UI_USE_GOLD"}},
        {"ok", [](Engine::SceneObject& o) -> UI::AnimationButton& { return o.AddComponent<UI::OKButton>(); }, false, {}},
    };
    for (const Case& c : cases) {
        Engine::SceneObject& o = Rect(*canvas, c.name, {}, {120, 60});
        UI::AnimationButton& b = c.add(o);
        b.MuteSfx = c.mute;
        // Every button is given the foreign id, so a subclass that took it over would play
        // UI_TOUCH instead of its own sound. The plain button does take it over, and the next line
        // sets it back to the id its row expects.
        b.SetSfxID("UI_TOUCH");  // subclasses ignore it
        if (std::string(c.name) == "plain") b.SetSfxID("UI_COMMON_BUTTON_CLICK");
        soundManager.log.clear();
        Frame();
        Click(o);
        EXPECT_EQ(PlayedSfx(), c.played) << c.name;
        // The buttons all sit at the same spot, so the old one has to go before the next is made,
        // or it could catch the click.
        canvas->DestroyChild(o);
    }
}

// Three toggles share a row, with the middle one selected at first. The log notes each event as
// the toggle's index with + for selected and - for deselected.
TEST_F(Buttons, AToggleGroupKeepsOneSelectedAndATapFlipsOnceWithinItsBlock) {
    Engine::SceneObject& row = Rect(*canvas, "Row", {}, {600, 80}, false);
    row.AddComponent<BaseToggleGroup>();
    std::vector<BaseToggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        BaseToggle& t = Paneled<BaseToggle>(row, "T" + std::to_string(i), {-200.0f + 200.0f * static_cast<float>(i), 0});
        t.ToggleGroup = {"..", true};
        t.toggleState = i == 1 ? ToggleState::Selected : ToggleState::Deselected;
        t.gameObject()->AwakeAll();  // registers with the group, as an instance of a template does
        // The index is captured by value because the loop variable changes and ends before the
        // events arrive; the log outlives the listeners and is taken by reference.
        t.ToggleStateChangedEvent.AddListener([&log, i](ToggleState s) {
            log.push_back(std::to_string(i) + (s == ToggleState::Selected ? "+" : "-"));
        });
        toggles.push_back(&t);
    }
    Frame();
    ASSERT_EQ(row.GetComponent<BaseToggleGroup>()->Toggles().size(), 3u);

    Click(*toggles[2]->gameObject()->Find("Panel/Touch"));
    // The old toggle reports before the new one, so a listener sees the deselection first.
    EXPECT_EQ(log, (std::vector<std::string>{"1-", "2+"}));
    // A toggle ignores taps for 0.7 s after one it took, so each further tap that should count has
    // to wait that long.
    Advance(0.7f);
    Click(*toggles[2]->gameObject()->Find("Panel/Touch"));  // the only selected one stays selected
    // The second tap changes no state but raises "2+" again, so a listener has to cope with
    // hearing the same state twice.
    EXPECT_EQ(log, (std::vector<std::string>{"1-", "2+", "2+"}));
    EXPECT_EQ(toggles[2]->State(), ToggleState::Selected);

    // Two taps on one toggle within 0.7 s flip it once.
    Advance(0.7f);
    log.clear();
    Click(*toggles[0]->gameObject()->Find("Panel/Touch"));
    Click(*toggles[0]->gameObject()->Find("Panel/Touch"));
    EXPECT_EQ(log, (std::vector<std::string>{"2-", "0+"}));
    EXPECT_EQ(toggles[0]->State(), ToggleState::Selected);

    // Setting the selected state by code does nothing; without notify only the others speak.
    toggles[0]->SetToggleState(ToggleState::Selected, false);
    toggles[2]->SetToggleStateWithoutNotify(ToggleState::Selected, false);
    // Only "0-" is new: the first call adds nothing, and the second selects toggle 2 without a
    // "2+".
    EXPECT_EQ(log, (std::vector<std::string>{"2-", "0+", "0-"}));
    EXPECT_EQ(toggles[2]->State(), ToggleState::Selected);
}

// A toggle lifted elsewhere in the tree (under an overlay, say) keeps the group it woke in.
TEST_F(Buttons, AToggleMovedOutOfItsRowStillSwitchesTheGroupItWokeIn) {
    Engine::SceneObject& row = Rect(*canvas, "Row", {}, {600, 80}, false);
    auto& group = row.AddComponent<BaseToggleGroup>();
    Engine::SceneObject& board = Rect(*canvas, "Board", {0, 200}, {600, 80}, false);
    std::vector<BaseToggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        BaseToggle& t = Paneled<BaseToggle>(row, "T" + std::to_string(i), {-200.0f + 400.0f * static_cast<float>(i), 0});
        // The path ".." means the row only while the toggle hangs under it. Under the board it
        // would lead to an object without a group, so the group found on waking has to be kept.
        t.ToggleGroup = {"..", true};
        t.toggleState = i == 0 ? ToggleState::Selected : ToggleState::Deselected;
        t.gameObject()->AwakeAll();
        toggles.push_back(&t);
    }
    Frame();
    ASSERT_TRUE(toggles[1]->gameObject()->SetParent(board, true));
    // A frame runs after the move, so a lookup done anew in each frame would show up as a wrong
    // group in the next check.
    Frame();
    EXPECT_EQ(toggles[1]->Group(), &group);

    Click(*toggles[1]->gameObject()->Find("Panel/Touch"));
    EXPECT_EQ(toggles[0]->State(), ToggleState::Deselected);
    EXPECT_EQ(toggles[1]->State(), ToggleState::Selected);
    Advance(0.7f);
    Click(*toggles[0]->gameObject()->Find("Panel/Touch"));  // and the one left in the row still switches it
    EXPECT_EQ(toggles[0]->State(), ToggleState::Selected);
    EXPECT_EQ(toggles[1]->State(), ToggleState::Deselected);

    // Back in its row it is still one member, not two; destroyed it leaves the group.
    ASSERT_TRUE(toggles[1]->gameObject()->SetParent(row, true));
    // Waking the toggle again takes it through registration a second time, which must not enter it
    // twice.
    toggles[1]->gameObject()->AwakeAll();
    EXPECT_EQ(group.Toggles().size(), 2u);
    ASSERT_TRUE(row.DestroyChild(*toggles[1]->gameObject()));
    // The group holds plain pointers, so a toggle that stayed listed after its destruction would
    // be left dangling.
    EXPECT_EQ(group.Toggles(), (std::vector<BaseToggle*>{toggles[0]}));
}

TEST_F(Buttons, AFreeBuyButtonShowsTheNoticeIconWithAnEmptyText) {
    Engine::SceneObject& o = Rect(*canvas, "Buy", {}, {160, 60});
    Engine::SceneObject& valu = Rect(o, "Valu", {}, {30, 30}, false);
    Rect(valu, "Placeholder", {}, {30, 30}, false);
    Engine::SceneObject& label = Rect(o, "Text", {}, {100, 30}, false);
    label.AddComponent<Engine::Text>();
    label.AddComponent<UI::LocalizedText>();
    Engine::SceneObject& noti = Rect(o, "Noti", {}, {20, 20}, false);
    // The icon starts hidden, so finding it active later proves that SetNotiIcon switched it on.
    noti.SetActive(false);
    Engine::SceneObject& notiText = Rect(noti, "Count", {}, {20, 20}, false);
    notiText.AddComponent<Engine::Text>();
    notiText.AddComponent<UI::LocalizedText>();
    o.AddComponent<UI::AnimationButton>();
    auto& buy = o.AddComponent<UI::SimpleBuyButton>();
    buy.valuTransform = {"Valu", true};
    buy.notiIcon = {"Noti", true};
    buy.notiText = {"Noti/Count", true};
    // The paths above have to be set before this call, as waking is when the button can look its
    // parts up.
    buy.gameObject()->AwakeAll();

    buy.SetNotiIcon(2);
    EXPECT_TRUE(noti.activeSelf());
    EXPECT_EQ(notiText.GetComponent<Engine::Text>()->text, "2");
    buy.SetFreeBuy();
    // The same kind of call that showed "2" before now leaves the text empty, because the button
    // has become free; the icon itself still shows.
    buy.SetNotiIcon(3);
    EXPECT_TRUE(noti.activeSelf());
    EXPECT_EQ(notiText.GetComponent<Engine::Text>()->text, "");
    EXPECT_FALSE(valu.activeSelf());
    EXPECT_EQ(label.GetComponent<Engine::Text>()->text, "MARKET_BUY_BTN_FREE") << "an id the text service lacks shows as it is";
    // A count of 0 hides the icon on a free button as well, so being free does not keep it up by
    // itself.
    buy.SetNotiIcon(0);
    EXPECT_FALSE(noti.activeSelf());
}

}  // namespace
