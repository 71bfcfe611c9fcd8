// The first chapter's spotlight and party lessons over plain objects: the unit spotlight (its
// freeze at the first tutorial unit event of the main battle, the hole and the highlight over the
// unit's place on screen, the card selector on its party card, the thaw on Finish, on an abort
// and on an early end), the hero spotlight's waits, the party button's branch, the order in
// which the member cards are shown, the start lesson's lifted members and the level-up lesson.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerEventSystems.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEventSystems.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut001Sections.h"
#include "game/tutorial/support/TutorialRig.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Pointers.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/EventSystem.h"

namespace {

using namespace ZR::Tutorial;
using TutorialTest::Child;
using TutorialTest::FakeToolkit;
using TutorialTest::Ref;

constexpr const char* kLesson = "YOUNG_CLASSIC";
constexpr const char* kLessonConstant = R"([{"key":"DEFAULT_UNIT_3","value":"YOUNG_CLASSIC"}])";

struct FakeCard final : UI::Party::IPartyUnitCard {
    FakeCard(Engine::SceneObject& o, std::int32_t eid) : object(o), eid(eid) {}
    Engine::SceneObject& CardObject() override { return object; }
    std::int32_t UnitEid() const override { return eid; }
    std::string UnitGuid() const override { return "u" + std::to_string(eid); }
    UI::Party::UnitCardEvents& Events() override { return events; }
    void SetHoldTime(float) override {}
    void SetDragThreshold(float, float) override {}
    void SetAnimatorTrigger(const std::string&) override {}
    void SetRegionIconEffectGrade(std::int32_t) override {}
    void SetActivePowerPanel(bool) override {}
    Engine::SceneObject& object;
    std::int32_t eid;
    UI::Party::UnitCardEvents events;
};

// A party panel slot holding a card or none.
class FakeSlot final : public Engine::Behaviour, public UI::Party::IPartyCardSlot {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FakeSlot>(*this); }
    Engine::SceneObject& SlotObject() override { return *gameObject(); }
    bool IsInFieldSlot() const override { return true; }
    std::int32_t Index() const override { return 0; }
    UI::Party::SlotState State() const override { return UI::Party::SlotState::Using; }
    void SetState(UI::Party::SlotState) override {}
    UI::Party::IPartyUnitCard* GetUnitCard() const override { return card; }
    UI::Party::IPartyUnitCard* ReplaceUnitCard(UI::Party::IPartyUnitCard* c, const std::string&) override {
        std::swap(card, c);
        return c;
    }
    UI::Party::IPartyUnitCard* card = nullptr;
};

// The World's units of the lesson's hero and of another hero, the main battle with one battle unit
// for each (battle ids 100 and 101 for World units 10 and 11), the field party panel with their
// cards, and a chapter whose first section is the spotlight S.
template <class S>
struct SpotlightRig {
    SpotlightRig()
        : world(std::map<std::string, std::string>{{"Constant", kLessonConstant}}), toolkit(world.facade) {
        toolkit.contexts = &contexts;
        toolkit.bus.SubscribeExceptionOccuredEvent(
            [this](const void*, const ExceptionOccuredEventArgs& a) { toolkit.OpenErrorPopup(a.Message); });
        young.id = kLesson;
        other.id = "KNIGHT_CLASSIC";
        BattleContext& battle = *contexts.battle("MainBattle");
        for (auto [worldId, battleId, record] : {std::tuple{10, 100, &young}, std::tuple{11, 101, &other}}) {
            BattleEntity* e = battle.CreateEntity();
            e->AddId(battleId);
            e->AddBattleUnitWorldEid(worldId);
            e->AddBattleGDUnit(record);
        }
        contexts.battleManager("MainBattle")->isBtlMgrListenerUI(true);

        Engine::SceneObject& panelObject =
            Child(Child(Child(Child(toolkit.uiRoot, "BattleSceneUI"), "MenuWinBase"), "FieldBattle"), "Party");
        auto& panel = panelObject.AddComponent<UI::Party::Party>();
        for (std::int32_t eid : {11, 10}) {
            Engine::SceneObject& slot = Child(panelObject, "Slot" + std::to_string(eid));
            Engine::SceneObject& card = Child(slot, "Card");
            card.AddComponent<Engine::RectTransform>();
            cards.push_back(std::make_unique<FakeCard>(card, eid));
            slot.AddComponent<FakeSlot>().card = cards.back().get();
            panel.UnitCardSlots.push_back(Ref("Slot" + std::to_string(eid)));
        }

        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        root.AddComponent<Engine::RectTransform>();
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Engine::SceneObject& o = Child(root, "Spotlight");
        o.AddComponent<Engine::RectTransform>().sizeDelta = {1280, 720};
        section = &o.AddComponent<S>();
        Child(o, "First");
        Engine::SceneObject& second = Child(o, "Second");
        Engine::SceneObject& holePanel = Child(second, "HolePanel");
        holePanel.AddComponent<Engine::RectTransform>();
        Child(holePanel, "Hole").AddComponent<Engine::RectTransform>();
        Child(second, "Highlight").AddComponent<Engine::RectTransform>();
        finish = &Child(second, "Finish").AddComponent<Engine::Button>();
        Child(o, "Selector").AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
        section->Hole = Ref("Second/HolePanel/Hole");
        section->HolePanelRectTransform = Ref("Second/HolePanel");
        section->FirstSubsection = Ref("First");
        section->SecondSubsection = Ref("Second");
        section->Highlight = Ref("Second/Highlight");
        section->FinishButton = Ref("Second/Finish");
        section->UnitCardSelector = Ref("Selector");
        chapter->TutorialSections.push_back(Ref("Spotlight"));
    }
    void Start(float rate = 1.5f) {
        toolkit.time.rate = rate;
        chapter->Init("TUT_001_A", toolkit);
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    void Click(Engine::Button& b) {
        Engine::PointerEventData e;
        b.OnPointerClick(e);
    }
    Engine::SceneObject* Find(const std::string& path) { return toolkit.uiRoot.Find("Chapter/Spotlight/" + path); }
    std::string CardParent(std::size_t i) const { return cards[i]->object.parent()->name(); }
    Engine::Vector2 HoleAt() { return UI::Place::PivotPoint(*Find("Second/HolePanel/Hole"), Engine::Vector2{1280, 720}); }

    WorldTest::WorldRig world;
    Contexts contexts;  // outlives the chapter's objects, which the toolkit's root holds
    FakeToolkit toolkit;
    GameData::JsonObject::Unit young, other;
    std::vector<std::unique_ptr<FakeCard>> cards;  // of World units 11 and 10
    M2TutorialChapter* chapter = nullptr;
    S* section = nullptr;
    Engine::Button* finish = nullptr;
    std::vector<bool> finished;
};

struct UnitRig : SpotlightRig<Tut001A::AboutUnitSection> {
    BattleManagerContext& manager() { return *contexts.battleManager("MainBattle"); }
    BattleManagerEntity* Raise(std::int32_t battleEid, std::int32_t index) {
        BtlMgrEventAnyTuto1UnitEventSystem events(manager());
        BattleManagerEntity* e = manager().CreateEntity();
        e->AddBtlMgrEventTuto1Unit(battleEid, index);
        events.Execute();
        return e;
    }
};

TEST(Tut001AboutUnit, FreezesAtTheFirstUnitEventSpotlightsThatUnitAndItsCardAndThawsOnFinish) {
    UnitRig rig;
    rig.toolkit.unitScreenPoints[101] = {320, 180, 0};
    rig.Start();
    EXPECT_TRUE(rig.section->IsListening());
    EXPECT_TRUE(rig.Find("First")->activeSelf());
    EXPECT_FALSE(rig.Find("Second")->activeSelf());
    EXPECT_EQ(rig.toolkit.time.rate, 1.5f);

    rig.toolkit.time.rate = 2.0f;  // the speed of the chapter's start comes back, not this one
    BattleManagerEntity* first = rig.Raise(101, 3);  // whatever its index
    EXPECT_TRUE(first->isBtlMgrDestroyed()) << "the event is consumed";
    EXPECT_EQ(rig.section->TargetUnitEid(), 101);
    EXPECT_EQ(rig.toolkit.time.rate, 0.0f);
    EXPECT_FALSE(rig.Find("First")->activeSelf());
    EXPECT_TRUE(rig.Find("Second")->activeSelf());
    EXPECT_EQ(rig.CardParent(0), "TargetBoard") << "the card of World unit 11";
    EXPECT_EQ(rig.CardParent(1), "Slot10");
    EXPECT_NEAR(rig.HoleAt().x, 320, 0.01f);
    EXPECT_NEAR(rig.HoleAt().y, 180, 0.01f);

    // A later event is not taken; the hole follows the unit from frame to frame.
    BattleManagerEntity* later = rig.Raise(100, 1);
    EXPECT_FALSE(later->isBtlMgrDestroyed());
    EXPECT_EQ(rig.section->TargetUnitEid(), 101);
    rig.toolkit.unitScreenPoints[101] = {400, 200, 0};
    rig.section->Update();
    EXPECT_NEAR(rig.HoleAt().x, 400, 0.01f);
    EXPECT_NEAR(UI::Place::PivotPoint(*rig.Find("Second/Highlight"), Engine::Vector2{1280, 720}).y, 200, 0.01f);

    rig.Click(*rig.finish);
    EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
    EXPECT_EQ(rig.CardParent(0), "Slot11");
    EXPECT_FALSE(rig.section->IsListening());
    EXPECT_FALSE(rig.manager().btlMgrListenerUIEntity()->hasBtlMgrEventAnyTuto1UnitListener());
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
}

TEST(Tut001AboutUnit, AnUnknownCardAbortsThawedAndAnEarlyEndThawsAndGivesTheCardBack) {
    {
        UnitRig rig;
        rig.Start();
        rig.Raise(555, 1);  // no battle unit of that id: no card to select
        EXPECT_EQ(rig.finished, std::vector<bool>{true});
        EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
        ASSERT_EQ(rig.toolkit.popups.size(), 1u);
        EXPECT_EQ(rig.toolkit.popups[0], "Cannot find the unit card of the spotlit unit in the party panel.");
    }
    {
        UnitRig rig;
        rig.Start();
        rig.Raise(100, 2);
        ASSERT_EQ(rig.CardParent(1), "TargetBoard");
        rig.chapter->TriggerChapterFinishedEvent(true);
        EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
        EXPECT_EQ(rig.CardParent(1), "Slot10");
        EXPECT_FALSE(rig.section->IsListening());
    }
}

TEST(Tut001AboutYoung, WaitsForTheMainBattleShownAndInCombatAndForItsFieldList) {
    // The battle has no logic service here: the field list cannot be read, the section waits.
    SpotlightRig<Tut001B::AboutYoungSection> rig;
    rig.Start();
    rig.section->Update();
    rig.toolkit.currentBattle = "IdleBattle";
    rig.section->Update();
    rig.toolkit.currentBattle = "MainBattle";
    rig.toolkit.mainInCombat = false;
    for (int i = 0; i < 3; ++i) rig.section->Update();
    rig.toolkit.mainInCombat = true;
    for (int i = 0; i < 3; ++i) rig.section->Update();
    EXPECT_TRUE(rig.finished.empty());
    EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
    EXPECT_TRUE(rig.Find("First")->activeSelf());
    EXPECT_FALSE(rig.Find("Second")->activeSelf());
}

TEST(Tut001PutSequence, FromTheFirstSlotWhileTheSlotsHoldCards) {
    const std::vector<std::pair<std::vector<bool>, std::vector<std::size_t>>> cases = {
        {{true, true, false, true}, {0, 1}},  // slots 0, 1 and 3 filled: 0 and 1, 2 s in all
        {{true, true, true, true, true, true}, {0, 1, 2, 3, 4, 5}},
        {{false, true, true}, {}},
        {{}, {}},
    };
    for (const auto& [holds, want] : cases) EXPECT_EQ(Tut001B::PutSequence(holds), want);
}

// The party management menu with member slots 0 to 3; cards of World units in slots 0, 1 and 3;
// the World holds the lesson's hero (unit 20) and another hero (unit 21).
struct PartyRig {
    PartyRig() : world(std::map<std::string, std::string>{{"Constant", kLessonConstant}}), toolkit(world.facade) {
        toolkit.bus.SubscribeExceptionOccuredEvent(
            [this](const void*, const ExceptionOccuredEventArgs& a) { toolkit.OpenErrorPopup(a.Message); });
        young.id = kLesson;
        other.id = "KNIGHT_CLASSIC";
        for (auto [id, record] : {std::pair{20, &young}, std::pair{21, &other}}) {
            WorldEntity* e = world.context.CreateEntity();
            e->AddId(id);
            e->AddWorldGDUnit(record);
            e->AddWorldUnitGuid("u" + std::to_string(id));
        }
        Engine::SceneObject& menus = Child(Child(toolkit.uiRoot, "BattleSceneUI"), "MenuWinBase");
        Engine::SceneObject& menuObject = Child(menus, "ManageParty");
        menu = &menuObject.AddComponent<UI::Party::ManageParty>();
        for (int i = 0; i < 4; ++i) {
            Engine::SceneObject& slotObject = Child(menuObject, "Slot" + std::to_string(i));
            slotObject.AddComponent<Engine::RectTransform>().anchoredPosition = {100.0f * i, 0};
            slots.push_back(&slotObject.AddComponent<UI::Party::ManagePartyUnitCardSlot>());
            menu->MemberUnitCardSlots.push_back(Ref("Slot" + std::to_string(i)));
        }
        for (int i : {0, 1, 3}) {
            Engine::SceneObject& cardObject = Child(*slots[i]->gameObject(), "Card");
            cardObject.AddComponent<Engine::RectTransform>();
            cards.push_back(std::make_unique<FakeCard>(cardObject, i == 1 ? 20 : 21));
            slots[i]->ReplaceUnitCard(cards.back().get(), "Default");
        }
        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
    }
    template <class S>
    S& Add(const std::string& name) {
        S& s = Child(*chapter->gameObject(), name).AddComponent<S>();
        chapter->TutorialSections.push_back(Ref(name));
        return s;
    }
    void Start() {
        chapter->Init("TUT_001_B", toolkit);
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    std::string SlotParent(std::size_t i) const { return slots[i]->gameObject()->parent()->name(); }

    WorldTest::WorldRig world;
    FakeToolkit toolkit;
    GameData::JsonObject::Unit young, other;
    UI::Party::ManageParty* menu = nullptr;
    std::vector<UI::Party::ManagePartyUnitCardSlot*> slots;
    std::vector<std::unique_ptr<FakeCard>> cards;
    M2TutorialChapter* chapter = nullptr;
    std::vector<bool> finished;
};

TEST(Tut001AboutPutSequence, ShowsTheFilledCardsOneSecondEachUpToTheFirstEmptySlotThenTheNextButton) {
    PartyRig rig;
    auto& s = rig.Add<Tut001B::AboutPutSequenceSection>("PutSequence");
    Engine::SceneObject& o = *s.gameObject();
    Child(o, "Selector").AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
    Engine::SceneObject& panel = Child(o, "NextPanel");
    Engine::Button& next = Child(panel, "Next").AddComponent<Engine::Button>();
    s.UnitCardSelector = Ref("Selector");
    s.NextButtonPanels = {Ref("NextPanel")};
    s.NextButton = Ref("NextPanel/Next");
    rig.toolkit.unscaledDt = 0.25f;
    rig.toolkit.time.rate = 0;  // real time: the sequence runs through a pause
    rig.Start();
    std::vector<std::string> shown;  // the lifted card's slot, frame by frame
    for (int frame = 0; frame < 12; ++frame) {
        Engine::SceneObject* board = rig.toolkit.uiRoot.Find("Chapter/TargetBoard");
        shown.push_back(board->children().empty() ? "-" : std::to_string(rig.cards[0]->object.parent() == board ? 0 : 1));
        s.Update();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "0", "0", "1", "1", "1", "1", "-", "-", "-", "-"}));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_NE(rig.cards[0]->object.parent(), rig.toolkit.uiRoot.Find("Chapter/TargetBoard"));
    Engine::PointerEventData e;
    next.OnPointerClick(e);
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
}

TEST(Tut001PartyLessons, AMissingMenuOrHeroCardAbortsWithItsReason) {
    struct Case {
        const char* name;
        bool menu;
        const char* reason;
    };
    for (const Case& c : {Case{"no menu", false, "Failed to find object. Check below path.\nBattleSceneUI/MenuWinBase/ManageParty"},
                          Case{"no grid card of the hero", true, "Failed to find YOUNG_CLASSIC unit card."}}) {
        SCOPED_TRACE(c.name);
        PartyRig rig;
        if (!c.menu) rig.menu->gameObject()->SetName("Other");
        rig.Add<Tut001B::AddPartyMemberSection>("AddMember");
        rig.Start();
        EXPECT_EQ(rig.finished, std::vector<bool>{true});
        EXPECT_EQ(rig.toolkit.popups, std::vector<std::string>{c.reason});
    }
}

TEST(Tut001ManagePartyButton, PointsAtTheFirstTargetAndGoesOnWithTheFirstSuccessorUntilTheHeroIsInTheDefaultParty) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> party;  // the "Default" party's slots; none: no party
        const char* pointed;
        const char* page;
        const char* next;
    };
    const std::vector<Case> cases = {
        {"no party", {}, "First", "PageA", "NotJoined"},
        {"the hero outside the party", {21, -1}, "First", "PageA", "NotJoined"},
        {"the hero in the party", {21, 20}, "Second", "PageB", "Joined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyRig rig;
        if (!c.party.empty()) {
            WorldEntity* party = rig.world.context.CreateEntity();
            party->AddWorldPartyID("Default");
            party->AddWorldPartyUnitEids(c.party);
        }
        Engine::SceneObject& hub = *rig.toolkit.uiRoot.Find("BattleSceneUI");
        for (const char* name : {"First", "Second"}) Child(hub, name).AddComponent<UI::ButtonComponents::BaseButton>();
        auto& s = rig.Add<Tut001B::ManagePartyButtonPointerSection>("PartyButton");
        Engine::SceneObject& o = *s.gameObject();
        auto& pointer = Child(o, "Pointer").AddComponent<ManualBaseButtonTargetPointer>();
        pointer.TargetBoard = Ref("../../TargetBoard");
        Child(o, "PageA").SetActive(false);
        Child(o, "PageB").SetActive(false);
        s.targetPaths = {"BattleSceneUI/First", "BattleSceneUI/Second"};
        s.Subsections = {Ref("PageA"), Ref("PageB")};
        s.ClickableTargetPointer = Ref("Pointer");
        for (const char* name : {"NotJoined", "Joined"}) {
            Child(*rig.chapter->gameObject(), name).AddComponent<M4TutorialSection>();
            s.NextTutorialSections.push_back(Ref(std::string("../") + name));
        }
        rig.Start();
        Engine::SceneObject* board = rig.toolkit.uiRoot.Find("Chapter/TargetBoard");
        ASSERT_EQ(board->children().size(), 1u);
        EXPECT_EQ(board->children().front()->name(), c.pointed);
        EXPECT_TRUE(o.Find(c.page)->activeSelf());
        EXPECT_NE(o.Find("PageA")->activeSelf(), o.Find("PageB")->activeSelf());
        board->children().front()->GetComponent<UI::ButtonComponents::BaseButton>()->TriggerClickEvent();
        UI::ButtonComponents::BaseButton::ResetBlock();
        EXPECT_TRUE(rig.chapter->gameObject()->Find(c.next)->activeSelf());
        EXPECT_EQ(hub.Find(c.pointed)->parent(), &hub) << "the button is back";
    }
}

TEST(Tut001StartBattle, TheMembersStayAboveTheDimmingLayerUntilTheChapterEnds) {
    for (bool early : {false, true}) {
        PartyRig rig;
        Engine::SceneObject& button = Child(*rig.menu->gameObject(), "Enter");
        auto& s = rig.Add<Tut001B::StartBattleSection>("StartBattle");
        s.TargetBoard = Ref("../TargetBoard");
        rig.Start();
        EXPECT_EQ(rig.SlotParent(0), "TargetBoard");
        EXPECT_EQ(rig.SlotParent(1), "TargetBoard");
        EXPECT_EQ(rig.SlotParent(2), "ManageParty") << "an empty slot stays";
        EXPECT_EQ(rig.SlotParent(3), "TargetBoard");
        if (early)
            rig.chapter->TriggerChapterFinishedEvent(true);
        else
            s.TriggerProceedNextTutorialSectionEvent();
        EXPECT_EQ(rig.finished.size(), 1u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rig.SlotParent(i), "ManageParty") << i;
        EXPECT_EQ(rig.slots[1]->gameObject()->GetSiblingIndex(), 1u);
        (void)button;
    }
}

// The unit detail menu shows World unit 20, whose level-up button has a touch panel.
TEST(Tut001UnitLevelUp, PointsAtTheLevelUpButtonUntilTheRequiredLevelAndThenReleasesTheHeldButton) {
    struct Case {
        std::int32_t level;
        bool pointsFirst;
    };
    for (const Case& c : {Case{12, false}, Case{13, false}, Case{10, true}}) {
        SCOPED_TRACE(c.level);
        PartyRig rig;
        WorldEntity* unit = ContextsExtensions::GetEntityWithId(rig.world.context, 20);
        unit->AddWorldUnitFollowLevel(c.level);
        Engine::SceneObject& menus = *rig.toolkit.uiRoot.Find("BattleSceneUI/MenuWinBase");
        Engine::SceneObject& infoObject = Child(menus, "UnitDetailInfo");
        auto& info = infoObject.AddComponent<UI::Unit::UnitDetailInfo>();
        Engine::SceneObject& button = Child(infoObject, "LevelUpButton");
        auto& touch = Child(button, "Touch").AddComponent<UI::TouchPanel>();
        int released = 0;
        touch.PointerUpEvent.AddListener([&](Engine::PointerEventData&) { ++released; });
        info.LevelUpButton = Ref("LevelUpButton");
        info.Init("Default", 20, nullptr);
        auto& s = rig.Add<Tut001D::UnitLevelUpSection>("LevelUp");
        Child(*s.gameObject(), "Selector").AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
        s.TargetSelector = Ref("Selector");
        s.RequireLevel = 12;
        rig.Start();
        if (!c.pointsFirst) {
            EXPECT_EQ(rig.finished, std::vector<bool>{false});
            EXPECT_EQ(button.parent(), &infoObject) << "no selector showed";
            EXPECT_EQ(released, 0);
            continue;
        }
        EXPECT_EQ(button.parent()->name(), "TargetBoard");
        WorldUnitFollowLevelEventSystem levels(rig.world.context);
        unit->ReplaceWorldUnitFollowLevel(11);
        levels.Execute();
        EXPECT_TRUE(rig.finished.empty());
        EXPECT_EQ(released, 0);
        unit->ReplaceWorldUnitFollowLevel(12);
        levels.Execute();
        EXPECT_EQ(released, 1) << "a level-up held down stops at the level";
        EXPECT_EQ(rig.finished, std::vector<bool>{false});
        EXPECT_EQ(button.parent(), &infoObject);
        unit->ReplaceWorldUnitFollowLevel(13);
        levels.Execute();
        EXPECT_EQ(released, 1) << "the section listens no longer";
    }
}

}  // namespace
