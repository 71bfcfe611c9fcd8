// Pointers and selectors over the hub's own tutorial: a live control of the hub's canvas lifted
// under the tutorial layer keeps its place on screen and comes back to its former parent and
// index at the player's press, which runs before the control's own action; the hub's toast
// stands clear of what a pointer or a selector points at.
#include <gtest/gtest.h>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/UIControls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

using namespace TutorialHubTest;
using namespace ZR::Tutorial;
using UI::ButtonComponents::BaseButton;
using UI::ButtonComponents::BaseToggle;

// A screen "BattleSceneUI/Panel" on the hub's canvas with three controls A, B, C side by side,
// and a layer "Layer" of the tutorial (moved, so a kept world position shows) with its board and
// marker.
class PointerOnHub : public HubTutorialRig {
public:  // the table cases below reach the rig through a reference
    using HubTutorialRig::Toolkit;
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        Make();
    }
    void Make() {
        if (panel) panel->parent()->DestroyChild(*panel);
        if (layer) layer->parent()->DestroyChild(*layer);
        events.clear();
        panel = &Child(Canvas(), "Panel");
        for (const char* name : {"A", "B", "C"}) {
            Engine::SceneObject& c = panel->AddChild(std::make_unique<Engine::SceneObject>(name));
            auto& rect = c.AddComponent<Engine::RectTransform>();
            rect.sizeDelta = {120, 60};
            rect.anchoredPosition = {-200.0f + 200.0f * static_cast<float>(c.GetSiblingIndex()), 100};
        }
        layer = &Child(*tutorial->Layer(), "Layer");
        layer->GetComponent<Engine::RectTransform>()->anchoredPosition = {-30, -30};
        board = &Child(*layer, "Board");
        marker = &layer->AddChild(std::make_unique<Engine::SceneObject>("Hand"));
        marker->AddComponent<Engine::RectTransform>().sizeDelta = {10, 10};
        marker->SetActive(false);
    }
    // A small interface object (a selector that may sit on its target).
    Engine::SceneObject& Small(Engine::SceneObject& parent, const char* name) {
        Engine::SceneObject& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
        o.AddComponent<Engine::RectTransform>().sizeDelta = {10, 10};
        return o;
    }
    // Where an object shows on the screen (the centre of its rect, in pixels).
    Engine::Vector2 Shown(const Engine::SceneObject& o) { return CentreOf(o); }
    static bool Near(Engine::Vector2 a, Engine::Vector2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }
    template <class P>
    P& Pointer() {
        auto& p = Child(*layer, "Pointer").AddComponent<P>();
        p.TargetBoard = Ref("../Board");
        p.Pointer = Ref("../Hand");
        p.Init(Toolkit());
        p.Deactivate();
        p.TargetClickedEvent.AddListener([this](const void*) { events.push_back("clicked"); });
        return p;
    }
    // A button of the interface kit on `o`: its panel and the touch panel a player presses.
    BaseButton& Clickable(Engine::SceneObject& o) {
        Engine::SceneObject& panelObject = Child(o, "Panel");
        Engine::SceneObject& touch = Child(panelObject, "Touch");
        touch.AddComponent<Engine::Image>();
        touch.AddComponent<UI::TouchPanel>();
        auto& b = o.AddComponent<BaseButton>();
        b.ButtonPanel = Ref("Panel");
        b.TouchPanel = Ref("Panel/Touch");
        return b;
    }
    // A press on a kit button's touch panel, and the quarter second of real time that every
    // kit button stays blocked after a click.
    void Press(Engine::SceneObject& o) {
        EXPECT_TRUE(Click(*o.Find("Panel/Touch")));
        AdvanceUnscaled(0.3f);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : panel->children()) out.push_back(c->name());
        return out;
    }
    Engine::SceneObject& Control(const char* name) { return *FindByPath(panel, name); }

    Engine::SceneObject *panel = nullptr, *layer = nullptr, *board = nullptr, *marker = nullptr;
    std::vector<std::string> events;
};

TEST_F(PointerOnHub, ALiftedButtonKeepsItsPlaceOnScreenAndIsPutBackAtItsIndexBeforeItsOwnAction) {
    Engine::SceneObject& b = Control("B");
    auto& button = Clickable(b);
    button.onClick.AddListener([&] { events.push_back("own action"); });
    Frame();
    const Engine::Vector2 at = Shown(b);
    auto& p = Pointer<BaseButtonPointer>();
    p.TargetPath = "BattleSceneUI/Panel/B";
    p.Activate();
    EXPECT_EQ(b.parent(), board);
    EXPECT_TRUE(Near(Shown(b), at));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(Near(Shown(*marker), at)) << "the hand over the button";
    // Hidden before the press, the pointer keeps its hook and its lifted control.
    p.Deactivate();
    EXPECT_FALSE(p.gameObject()->activeSelf());
    EXPECT_EQ(b.parent(), board);
    Press(b);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "own action"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Near(Shown(b), at));
    EXPECT_FALSE(marker->activeSelf());
    // The hook is gone: a second click is the button's own only.
    Press(b);
    EXPECT_EQ(events.size(), 3u);
}

// A button pivoted at its left edge (a Back button): the hand goes on its middle, not on the
// edge its pivot marks.
TEST_F(PointerOnHub, TheHandGoesOnTheMiddleOfAButtonPivotedAtAnEdge) {
    Engine::SceneObject& b = Control("B");
    b.GetComponent<Engine::RectTransform>()->pivot = {0, 0.5f};
    Clickable(b);
    Frame();
    const Engine::Vector2 middle = Shown(b);
    auto& p = Pointer<BaseButtonPointer>();
    p.TargetPath = "BattleSceneUI/Panel/B";
    p.Activate();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(Near(Shown(*marker), middle)) << Shown(*marker).x << " " << middle.x;
}

// A bare touch panel at the path (the side menu's slots take their clicks so): its click is the
// press, seen after the panel's own listener; the control comes back to its index and the hook
// goes with the press.
TEST_F(PointerOnHub, ABareTouchPanelIsPressedAfterItsOwnListener) {
    Engine::SceneObject& b = Control("B");
    b.AddComponent<Engine::Image>();
    auto& touch = b.AddComponent<UI::TouchPanel>();
    touch.PointerClickEvent.AddListener([&](Engine::PointerEventData&) { events.push_back("own action"); });
    Frame();
    auto& p = Pointer<BaseButtonPointer>();
    p.TargetPath = "BattleSceneUI/Panel/B";
    p.Activate();
    EXPECT_EQ(b.parent(), board);
    EXPECT_TRUE(Click(b));
    EXPECT_EQ(events, (std::vector<std::string>{"own action", "clicked"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(Click(b));
    EXPECT_EQ(events.size(), 3u) << "the hook went with the press";
}

// A control of the chapter's template raises the pointer's event with itself as the sender; the
// target stays lifted and hooked, so the player's press still puts it back and raises it again.
TEST_F(PointerOnHub, ATemplateControlRaisesTheClickedEventWithoutPuttingTheTargetBack) {
    Engine::SceneObject& b = Control("B");
    Clickable(b);
    Frame();
    auto& p = Pointer<BaseButtonPointer>();
    const void* sender = nullptr;
    p.TargetClickedEvent.AddListener([&](const void* s) { sender = s; });
    p.TargetPath = "BattleSceneUI/Panel/B";
    p.Activate();
    p.TriggerTargetClickedEvent(&b);
    EXPECT_EQ(events, std::vector<std::string>{"clicked"});
    EXPECT_EQ(sender, &b);
    EXPECT_EQ(b.parent(), board);
    EXPECT_TRUE(p.IsLifted());
    Press(b);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "clicked"}));
    EXPECT_EQ(sender, &p) << "the press names the pointer";
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
}

// The hub's tab bar: a pointer over the village tab's toggle reacts to the tap that selects it,
// one over the main tab's to the tap elsewhere that deselects it; once only either way.
TEST_F(PointerOnHub, AToggleReactsToItsFirstChangeEitherWay) {
    const std::string bar = "BattleSceneUI/MainBase/SafeAreaPanel2/BottomMenu_02/";
    for (const char* pointed : {"Village", "Main"}) {
        SCOPED_TRACE(pointed);
        Make();
        Engine::SceneObject* toggle = uiMainRoot->Find(bar + pointed + "/Btn");
        ASSERT_NE(toggle, nullptr);
        ASSERT_NE(toggle->GetComponent<BaseToggle>(), nullptr);
        Engine::SceneObject* holder = toggle->parent();
        auto& p = Pointer<BaseTogglePointer>();
        p.TargetPath = bar + pointed + "/Btn";
        p.Activate();
        EXPECT_EQ(toggle->parent(), board);
        Engine::SceneObject* village = uiMainRoot->Find(bar + "Village/Btn/TogglePanel/Toggle");
        if (!village) village = toggle->Find("TogglePanel/Toggle");  // the lifted one
        ASSERT_NE(village, nullptr);
        EXPECT_TRUE(Click(*village));
        AdvanceUnscaled(0.8f);
        EXPECT_EQ(events, std::vector<std::string>{"clicked"});
        EXPECT_EQ(toggle->parent(), holder);
        EXPECT_EQ(hub->GetMainTabToggleBar()->GetSelectedIndex(), UI::MainTabIndex::VILLAGE);
        EXPECT_TRUE(Click(bar + "Main/Btn/TogglePanel/Toggle"));
        AdvanceUnscaled(0.8f);
        EXPECT_EQ(events, std::vector<std::string>{"clicked"});
        ASSERT_EQ(hub->GetMainTabToggleBar()->GetSelectedIndex(), UI::MainTabIndex::MAIN);
    }
}

TEST_F(PointerOnHub, ABuildingsFourPartsComeBackToTheirExactPlaces) {
    Engine::SceneObject& root = Child(*panel, "Inn");
    for (const char* name : {"Title", "Shadow", "Building", "LockObj", "LockPanel"}) {
        Engine::SceneObject& part = root.AddChild(std::make_unique<Engine::SceneObject>(name));
        part.AddComponent<Engine::RectTransform>().sizeDelta = {200, 200};
    }
    Engine::SceneObject& building = *FindByPath(&root, "Building");
    building.AddComponent<Engine::Image>();
    building.AddComponent<Engine::Button>();
    auto& p = Pointer<BuildingPointer>();
    p.TargetPath = "BattleSceneUI/Panel/Inn";
    p.Activate();
    ASSERT_EQ(board->children().size(), 4u);
    EXPECT_EQ(board->children()[0]->name(), "Building");
    EXPECT_EQ(board->children()[3]->name(), "LockPanel");
    EXPECT_TRUE(Click(building));
    std::vector<std::string> names;
    for (const auto& c : root.children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Shadow", "Building", "LockObj", "LockPanel"}));
    EXPECT_EQ(events, std::vector<std::string>{"clicked"});
}

// A village building: its "Tap to open" label in the middle, its title along the bottom. The
// hand, which hangs below the point it is given, must hide neither of them.
TEST_F(PointerOnHub, TheHandOnABuildingSitsBesideItsTitleAndLabel) {
    Engine::SceneObject& root = Child(*panel, "Inn");
    auto* rootRect = root.GetComponent<Engine::RectTransform>();
    rootRect->anchorMin = rootRect->anchorMax = {0.5f, 0.5f};
    rootRect->sizeDelta = {360, 130};
    auto part = [&](const char* name) -> Engine::RectTransform& {
        Engine::SceneObject& o = root.AddChild(std::make_unique<Engine::SceneObject>(name));
        return o.AddComponent<Engine::RectTransform>();
    };
    Engine::RectTransform& building = part("Building");
    building.Stretch();
    building.gameObject()->AddComponent<Engine::Image>();
    building.gameObject()->AddComponent<Engine::Button>();
    Engine::RectTransform& title = part("Title");
    title.anchorMin = {0, 0};
    title.anchorMax = {1, 0};
    title.pivot = {0.5f, 0};
    title.anchoredPosition = {0, 8};
    title.sizeDelta = {0, 44};
    Engine::RectTransform* lockObj = nullptr;
    for (const char* name : {"LockObj", "LockPanel"}) {
        Engine::RectTransform& label = part(name);
        label.anchoredPosition = {0, 18};
        label.sizeDelta = {240, 50};
        if (lockObj == nullptr) lockObj = &label;
    }
    // The chapters' hand: 64 px, hanging below its point.
    auto* hand = marker->GetComponent<Engine::RectTransform>();
    hand->sizeDelta = {64, 64};
    hand->pivot = {0.5f, 1.6f};
    auto& p = Pointer<BuildingPointer>();
    p.TargetPath = "BattleSceneUI/Panel/Inn";
    p.Activate();
    ASSERT_TRUE(marker->activeSelf());
    struct Box {
        float x0, y0, x1, y1;
    };
    auto box = [](const Engine::RectTransform& r) {
        Engine::Vector2 c[4];
        r.GetCanvasCorners(c);
        return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                   std::max(c[0].y, c[2].y)};
    };
    auto overlaps = [](Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
    const Box h = box(*hand), b = box(building), t = box(title);
    const Box label = box(*lockObj);
    // Level with the title, at the building's right end, clear of the label and of the title's
    // text (a long title runs up to a third of the building's width either side of its centre).
    EXPECT_NEAR((h.y0 + h.y1) / 2, (t.y0 + t.y1) / 2, 0.5f);
    EXPECT_GT(h.x1, b.x1);
    EXPECT_LT(h.x0, b.x1);
    EXPECT_FALSE(overlaps(h, label));
    const float middle = (b.x0 + b.x1) / 2, reach = (b.x1 - b.x0) / 3;
    EXPECT_FALSE(overlaps(h, Box{middle - reach, t.y0, middle + reach, t.y1}));
    EXPECT_TRUE(Click(*building.gameObject()));
    EXPECT_EQ(events, std::vector<std::string>{"clicked"});
}

TEST_F(PointerOnHub, ActivationFailuresNameWhatIsMissing) {
    struct Case {
        const char* name;
        std::function<void(PointerOnHub&)> activate;
        std::string message;
        bool selfShown;  // the pointer shows itself before it looks for a path's target
    };
    const std::vector<Case> cases = {
        {"button path", [](PointerOnHub& r) { auto& p = r.Pointer<BaseButtonPointer>(); p.TargetPath = "BattleSceneUI/X"; p.Activate(); },
         "Check path is valid.\nBattleSceneUI/X", true},
        {"no button", [](PointerOnHub& r) { auto& p = r.Pointer<BaseButtonPointer>(); p.TargetPath = "BattleSceneUI/Panel/A"; p.Activate(); },
         "Failed to find BaseButton component.\nBattleSceneUI/Panel/A", true},
        {"no toggle", [](PointerOnHub& r) { auto& p = r.Pointer<BaseTogglePointer>(); p.TargetPath = "BattleSceneUI/Panel/A"; p.Activate(); },
         "Failed to find BaseToggle component.\nBattleSceneUI/Panel/A", true},
        {"manual without a button",
         [](PointerOnHub& r) {
             auto& p = r.Pointer<ManualBaseButtonTargetPointer>();
             p.SetTarget(&r.Control("A"));
             p.Activate();
         },
         "Failed to find BaseButton component.\n", false},
        {"icon target without an icon",
         [](PointerOnHub& r) {
             auto& p = r.Pointer<M1IconPointer>();
             p.Target = &r.Control("A");
             p.TargetPath = "A";
             p.Activate();
         },
         "Failed to find Icon component.\nA", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        std::string message;
        try {
            c.activate(*this);
        } catch (const PointerError& e) {
            message = e.message;
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(FindByPath(layer, "Pointer")->activeSelf(), c.selfShown);
        EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    }
}

TEST_F(PointerOnHub, AChapterThatEndsPutsALiftedControlBackAndTheSectionAbortsOnAFailedPointer) {
    Clickable(Control("C"));
    // A chapter whose only step points at C, and then aborts.
    Engine::SceneObject& chapterObject = *layer;
    auto& chapter = chapterObject.AddComponent<M2TutorialChapter>();
    Engine::SceneObject& step = Child(chapterObject, "Step");
    auto& section = step.AddComponent<M3TutorialSection>();
    section.ClickableTargetPointer = Ref("../Pointer");
    chapter.TutorialSections.push_back(Ref("Step"));
    auto& p = Pointer<BaseButtonPointer>();
    p.TargetPath = "BattleSceneUI/Panel/C";
    std::vector<bool> ended;
    chapter.Init("TUT_X", Toolkit());
    chapter.ChapterFinishedEvent.AddListener([&](const void*, bool aborted) { ended.push_back(aborted); });
    chapter.Proceed();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    section.TriggerAbortedEvent("stop");
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    // A pointer whose target is missing aborts its section with the pointer's message and the
    // place where the pointer raised it.
    std::vector<AbortedEventArgs> aborts;
    section.AbortedEvent.AddListener([&](const void*, const AbortedEventArgs& a) { aborts.push_back(a); });
    p.TargetPath = "BattleSceneUI/Panel/Z";
    section.Proceed();
    ASSERT_EQ(aborts.size(), 1u);
    EXPECT_EQ(aborts[0].Reason, "Check path is valid.\nBattleSceneUI/Panel/Z");
    EXPECT_NE(aborts[0].FilePath.find("Pointers.cpp"), std::string::npos) << aborts[0].FilePath;
    EXPECT_GT(aborts[0].LineNumber, 0);
}

TEST_F(PointerOnHub, SelectorsLiftTheirTargetAndPutItBackAtItsIndexOrLast) {
    struct Case {
        const char* name;
        std::function<TargetSelector&(PointerOnHub&)> make;
        std::vector<std::string> namesAfter;
        bool selfOnTarget;
    };
    auto onLayer = [](PointerOnHub& r, auto& s) -> TargetSelector& {
        s.TargetBoard = Ref("../Board");
        s.Init(r.Toolkit());
        return s;
    };
    const std::vector<Case> cases = {
        {"M1 returns it last", [&](PointerOnHub& r) -> TargetSelector& {
             auto& s = r.Small(*r.layer, "Selector").AddComponent<M1TargetSelector>();
             s.TargetPath = "BattleSceneUI/Panel/A";
             return onLayer(r, s);
         }, {"B", "C", "A"}, false},
        {"M2 restores the index and sits on the target", [&](PointerOnHub& r) -> TargetSelector& {
             auto& s = r.Small(*r.layer, "Selector").AddComponent<M2TargetSelector>();
             s.TargetPath = "BattleSceneUI/Panel/A";
             return onLayer(r, s);
         }, {"A", "B", "C"}, true},
        {"a manual selector restores the index", [&](PointerOnHub& r) -> TargetSelector& {
             auto& s = r.Small(*r.layer, "Selector").AddComponent<M2ManualTargetSelector>();
             s.SetTarget(&r.Control("A"));
             return onLayer(r, s);
         }, {"A", "B", "C"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        TargetSelector& s = c.make(*this);
        Engine::SceneObject& a = Control("A");
        Frame();
        const Engine::Vector2 at = Shown(a);
        EXPECT_FALSE(s.IsActivated());
        s.Activate();
        EXPECT_TRUE(s.IsActivated());
        EXPECT_EQ(a.parent(), board);
        EXPECT_TRUE(Near(Shown(a), at));
        EXPECT_EQ(Near(Shown(*s.gameObject()), at), c.selfOnTarget);
        layer->SetActive(false);
        EXPECT_FALSE(s.IsActivated());  // a hidden parent hides it
        layer->SetActive(true);
        s.Deactivate();
        EXPECT_EQ(Names(), c.namesAfter);
        EXPECT_TRUE(Near(Shown(a), at));
        EXPECT_FALSE(s.IsActivated());
    }
}

// A bare icon of the interface kit: the press, click and hold rules of the base.
struct PlainIcon final : UI::Icons::Icon {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PlainIcon>(*this); }
};

TEST_F(PointerOnHub, AnIconPointerTakesTheIconsClickAndHoldsItsHoldDetectionOffMeanwhile) {
    Engine::SceneObject& b = Control("B");
    b.AddComponent<Engine::Image>();
    auto& icon = b.AddComponent<PlainIcon>();
    icon.MuteSfx = true;
    auto& p = Pointer<M1IconPointer>();
    p.Target = &b;
    p.Activate();
    EXPECT_EQ(b.parent(), board);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(icon.IsHoldEventTriggerEnabled()) << "no hold action while the pointer shows";
    int clicks = 0;
    icon.PointerClickEvent.AddListener([&](Engine::PointerEventData&) { ++clicks; });
    Frame();
    ASSERT_TRUE(Click(b));
    EXPECT_EQ(events, std::vector<std::string>{"clicked"});
    EXPECT_EQ(clicks, 1) << "the icon's own listeners hear the click too";
    EXPECT_TRUE(icon.IsHoldEventTriggerEnabled());
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(marker->activeSelf());
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Click(b));
    EXPECT_EQ(events.size(), 1u) << "the hook went with the press";
}

TEST_F(PointerOnHub, CardSelectorsPutTheirMarkOnTheCardAndReturnTheCardLast) {
    auto mark = [&](const char* name) -> Engine::SceneObject& {
        Engine::SceneObject& m = Small(*board, name);
        m.GetComponent<Engine::RectTransform>()->anchoredPosition = {5, 7};
        m.SetActive(false);
        return m;
    };
    Engine::SceneObject& cardMark = mark("CardMark");
    auto& cards = Small(*layer, "Cards").AddComponent<UnitCardSelector>();
    cards.TargetBoard = Ref("../Board");
    cards.CardSelectedMark = Ref("../Board/CardMark");
    cards.Init(Toolkit());
    Frame();
    for (const char* name : {"A", "C"}) {
        SCOPED_TRACE(name);
        Engine::SceneObject& card = Control(name);
        const Engine::Vector2 at = Shown(card);
        cards.SetTarget(&card);
        cards.Activate();
        EXPECT_TRUE(cards.IsActivated());
        EXPECT_EQ(card.parent(), board);
        EXPECT_TRUE(Near(Shown(card), at));
        ASSERT_EQ(cardMark.parent(), &card);
        EXPECT_EQ(card.children().back().get(), &cardMark) << "drawn over the card";
        EXPECT_TRUE(cardMark.activeSelf());
        EXPECT_EQ(cardMark.GetComponent<Engine::RectTransform>()->anchoredPosition, (Engine::Vector2{5, 7})) << "the same place on every card";
        cards.Deactivate();
        EXPECT_EQ(card.parent(), panel);
        EXPECT_EQ(panel->children().back().get(), &card) << "the card comes back last";
        EXPECT_EQ(cardMark.parent(), board);
        EXPECT_EQ(board->children().back().get(), &cardMark);
        EXPECT_FALSE(cardMark.activeSelf());
    }

    // The slot selector leaves its mark where it showed on screen.
    Make();
    Engine::SceneObject& slotMark = mark("SlotMark");
    auto& slots = Small(*layer, "Slots").AddComponent<UnitCardSlotSelector>();
    slots.TargetBoard = Ref("../Board");
    slots.CardSlotSelectedMark = Ref("../Board/SlotMark");
    slots.Init(Toolkit());
    Frame();
    Engine::SceneObject& a = Control("A");
    slots.SetTarget(&a);
    slots.Activate();
    ASSERT_EQ(slotMark.parent(), &a);
    Frame();
    const Engine::Vector2 markAt = Shown(slotMark);
    slots.Deactivate();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(slotMark.parent(), board);
    EXPECT_TRUE(Near(Shown(slotMark), markAt)) << "its last place on screen";
    slots.SetTarget(nullptr);
    slots.Activate();
    slots.Deactivate();  // no target: the mark stays hidden under the board, nothing moves
    EXPECT_FALSE(slotMark.activeSelf());
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(PointerOnHub, SelectorFailuresAndAManualSelectorWithoutATarget) {
    auto& m2 = Child(*layer, "S2").AddComponent<M2TargetSelector>();
    m2.Init(Toolkit());
    m2.TargetPath = "BattleSceneUI/Nowhere";
    std::vector<std::string> errors;
    for (auto step : {std::function<void()>([&] { m2.Activate(); }), std::function<void()>([&] { m2.Deactivate(); })}) {
        try {
            step();
        } catch (const SelectorError& e) {
            errors.push_back(e.message);
        }
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Check path is valid.\nBattleSceneUI/Nowhere",
                                                "Try to deactivate target selector. But target is null."}));
    EXPECT_FALSE(m2.gameObject()->activeSelf());  // it failed before showing anything
    auto& manual = Child(*layer, "S3").AddComponent<M2ManualTargetSelector>();
    manual.Init(Toolkit());
    manual.Activate();
    manual.Deactivate();
    EXPECT_FALSE(manual.gameObject()->activeSelf());
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace

namespace {

// A rect spread over its holder (the tab bar's toggles) keeps the size it shows at when it is
// lifted under a board of another size, and gets its own size back when it returns.
TEST(TutorialPointers, ALiftedRectSpreadOverItsHolderKeepsItsSizeOnScreen) {
    Engine::SceneObject root("Root");
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::RectTransform>();
    Engine::FitCanvasToScreen(root, {1280, 720});
    auto rectChild = [](Engine::SceneObject& parent, const char* name) -> Engine::RectTransform& {
        return parent.AddChild(std::make_unique<Engine::SceneObject>(name)).AddComponent<Engine::RectTransform>();
    };
    Engine::RectTransform& holder = rectChild(root, "Holder");
    holder.anchoredPosition = {-300, -250};
    holder.sizeDelta = {200, 80};
    Engine::RectTransform& toggle = rectChild(*holder.gameObject(), "Toggle");
    toggle.Stretch();
    Engine::RectTransform& board = rectChild(root, "Board");
    board.Stretch();
    auto shown = [](const Engine::RectTransform& r) {
        Engine::Vector2 c[4];
        r.GetCanvasCorners(c);
        return std::pair{Engine::Vector2{c[2].x - c[0].x, c[2].y - c[0].y}, Engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}};
    };
    const auto before = shown(toggle);
    MoveKeepingPlace(*toggle.gameObject(), *board.gameObject());
    const auto lifted = shown(toggle);
    EXPECT_NEAR(lifted.first.x, before.first.x, 0.01f);
    EXPECT_NEAR(lifted.first.y, before.first.y, 0.01f);
    EXPECT_NEAR(lifted.second.x, before.second.x, 0.01f);
    EXPECT_NEAR(lifted.second.y, before.second.y, 0.01f);
    MoveKeepingPlace(*toggle.gameObject(), *holder.gameObject());
    EXPECT_NEAR(toggle.sizeDelta.x, 0, 0.01f);
    EXPECT_NEAR(toggle.sizeDelta.y, 0, 0.01f);
    const auto back = shown(toggle);
    EXPECT_NEAR(back.second.x, before.second.x, 0.01f);
    EXPECT_NEAR(back.second.y, before.second.y, 0.01f);
}

bool Cross(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(PointerOnHub, TheToastStandsClearOfWhatAPointerOrASelectorPointsAt) {
    struct Case {
        const char* name;
        bool toastFirst;  // the toast already shows when the step starts pointing
        bool selector;
    };
    // Where an object's rect lies on the screen, in pixels.
    auto ScreenRect = [this](const Engine::SceneObject& o) {
        Engine::Vector2 c[4];
        o.GetComponent<Engine::RectTransform>()->GetWorldCorners(c, screenSize);
        return Engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                            std::abs(c[2].y - c[0].y)};
    };
    for (const Case& c : {Case{"a pointer, then a toast", false, false}, Case{"a toast, then a pointer", true, false},
                          Case{"a selector, then a toast", false, true}}) {
        SCOPED_TRACE(c.name);
        Make();
        Engine::SceneObject& b = Control("B");
        Clickable(b);
        Frame();
        UI::ToastMessage* toast = hub->GetToastMessage();
        ASSERT_NE(toast, nullptr);
        const Engine::Rect own = ScreenRect(*toast->gameObject());
        ASSERT_TRUE(Cross(own, ScreenRect(b))) << "the control lies under the toast's own place";

        if (c.toastFirst) hub->OpenToastMessage("TOAST");
        Frame();
        ClickableTargetPointer* pointer = nullptr;
        TargetSelector* selector = nullptr;
        if (c.selector) {
            auto& s = Small(*layer, "Selector").AddComponent<M2TargetSelector>();
            s.TargetBoard = Ref("../Board");
            s.TargetPath = "BattleSceneUI/Panel/B";
            s.Init(Toolkit());
            s.Activate();
            selector = &s;
        } else {
            auto& p = Pointer<BaseButtonPointer>();
            p.TargetPath = "BattleSceneUI/Panel/B";
            p.Activate();
            pointer = &p;
        }
        if (!c.toastFirst) hub->OpenToastMessage("TOAST");
        Frame();
        const Engine::Rect shown = ScreenRect(*toast->gameObject());
        EXPECT_FALSE(Cross(shown, ScreenRect(b)));
        EXPECT_EQ(shown.x, own.x);
        EXPECT_GT(shown.y, own.y) << "it moves up, over the control";
        EXPECT_TRUE(toast->IsShowing());

        // Once the step lets go of the control, the toast goes back to its own place.
        if (selector) selector->Deactivate();
        else Press(b);
        Frame();
        EXPECT_EQ(ScreenRect(*toast->gameObject()), own);
        if (pointer) {
            EXPECT_EQ(events, (std::vector<std::string>{"clicked"}));
        }
    }
}

}  // namespace
