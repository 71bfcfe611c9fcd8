// The first chapter's spotlight and party lessons over the hub's own screens and the hub's own
// tutorial: the unit spotlight over the field battle screen's party panel and a main battle shown
// through the battle root's entry camera (its freeze at the first tutorial unit event of the main
// battle, the hole and the highlight over the unit's place on screen as the camera projects it,
// the card selector on the unit's party card, the thaw on Finish, on an abort and on an early
// end), the hero spotlight's waits, the party button's branch, and, over the hub's party
// management, the order in which the member cards are shown, the start lesson's lifted members,
// the add lesson's aborts and, over the hub's unit detail, the level-up lesson.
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
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/root/Contexts.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/LobbyGuides.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut001Sections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/views/camera/BattleFieldCameraZoom.h"
#include "game/views/field/BattleCameraPort.h"
#include "game/views/field/BattleRoot.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Camera.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;

// A plain interface object (a rect of no size at its parent's centre).
Engine::SceneObject& Plain(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& o = Child(parent, name, false);
    o.AddComponent<Engine::RectTransform>();
    return o;
}

// The fixture login's heroes and the lesson's hero (the game data's "DEFAULT_UNIT_3"), added to
// the account; a chapter on the tutorial's board.
class Tut001Lessons : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        lessonID = rig.f().Constant<std::string>(Tut001B::kLessonUnitConstant);
        ASSERT_FALSE(lessonID.empty()) << "the fixture names the lesson's hero";
        WorldEntity* def = rig.f().GetUserParty("Default");
        ASSERT_NE(def, nullptr);
        for (std::int32_t id : def->worldPartyUnitEids().Value)
            if (id >= 0 && UnitID(id) != lessonID) heroes.push_back(id);
        ASSERT_GE(heroes.size(), 3u) << "the fixture login's party holds three heroes besides the lesson's";
    }
    std::string UnitID(std::int32_t eid) {
        WorldEntity* e = ContextsExtensions::GetEntityWithId(rig.w(), eid);
        return e && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit ? e->worldGDUnit().GDUnit->id : std::string();
    }
    // The account's heroes of the lesson go with their gear, as the World removes a hero.
    void RemoveLessonHeroes() {
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldUnitGuid()})).GetEntities())
            if (!e->isWorldDestroyed() && e->hasId() && UnitID(e->id().Value) == lessonID) {
                rig.worldInst->DestroyWorldInstAllGearsInUnit(*e);
                rig.worldInst->DestroyWorldInstUnit(*e);
            }
        Step();
    }
    void TearDown() override {
        Drop();
        HubTutorialRig::TearDown();
    }
    // The lesson's hero in the account; its World id.
    std::int32_t AddLessonHero() {
        ZR::Res::Unit u;
        u.meta.typeID = lessonID;
        u.meta.guid = "u-lesson";
        WorldEntity* e = rig.worldInst->CreateWorldInstUserUnit(u);
        EXPECT_NE(e, nullptr);
        return e ? e->id().Value : -1;
    }
    void SetDefaultParty(std::vector<std::int32_t> slots) {
        WorldEntity* def = rig.f().GetUserParty("Default");
        if (slots.size() < def->worldPartyUnitEids().Value.size()) slots.resize(def->worldPartyUnitEids().Value.size(), -1);
        def->ReplaceWorldPartyUnitEids(slots);
    }
    Engine::SceneObject& MakeChapter() {
        Drop();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Plain(root, "TargetBoard");
        return root;
    }
    template <class S>
    S& Add(const std::string& name) {
        S& s = Child(*chapter->gameObject(), name).AddComponent<S>();
        chapter->TutorialSections.push_back(Ref(name));
        return s;
    }
    void Start(const char* id) {
        chapter->Init(id, Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    void Drop() {
        if (chapter) chapter->gameObject()->parent()->DestroyChild(*chapter->gameObject());
        chapter = nullptr;
        finished.clear();
    }
    Engine::SceneObject& TargetBoard() { return *chapter->gameObject()->Find("TargetBoard"); }

    std::string lessonID;
    std::vector<std::int32_t> heroes;  // the fixture party's, in its order
    M2TutorialChapter* chapter = nullptr;
    std::vector<bool> finished;
};

// ---- the spotlight over the field battle screen ----

// The field battle screen on the hub with a fixture hero and the lesson's hero in its party
// panel's first two slots, a main battle unit for each, their views on the battle field, the
// battle root that shows the battles through the entry camera (1280 x 720 pixels over an
// orthographic view 10 units high: 72 pixels a unit), and a chapter whose first section is the
// spotlight S.
template <class S>
class SpotlightOnHub : public Tut001Lessons {
protected:
    static constexpr float kPixelsPerUnit = 72.0f;

    void SetUp() override {
        Tut001Lessons::SetUp();
        if (HasFatalFailure()) return;
        young = AddLessonHero();
        other = heroes[0];
        BattleContext& battle = *rig.contexts.battle("MainBattle");
        lookup = std::make_unique<EntityObjectLookup>(battle);
        battle.SetBattleObjectLookupService(lookup.get());
        for (auto [worldId, view] : {std::pair{young, &youngView}, std::pair{other, &otherView}}) {
            WorldEntity* unit = ContextsExtensions::GetEntityWithId(rig.w(), worldId);
            BattleEntity* e = battle.CreateEntity();
            e->AddBattleUnitWorldEid(worldId);
            e->AddBattleGDUnit(unit->worldGDUnit().GDUnit);
            (worldId == young ? youngUnit : otherUnit) = e->id().Value;
            lookup->SetLookup(e->id().Value, view);
        }
        rig.contexts.battleManager("MainBattle")->isBtlMgrListenerUI(true);

        cameraObject.SetLocalPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.screenWidth = 1280;
        camera.screenHeight = 720;
        camera.orthographicSize = 5;
        entryPort = std::make_unique<Views::Field::BattleCameraPort>(cameraObject.AddComponent<Views::Camera::BattleFieldCameraZoom>());
        Views::Field::BattleRoot::Env r;
        r.entryCamera = entryPort.get();
        battleRoot = std::make_unique<Views::Field::BattleRoot>(std::move(r));

        Engine::SceneObject* screen = hub->PushMenu("Field/FieldBattle");
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->Find("Party"), uiMainRoot->Find(Tut001A::kPartyPanelPath)) << "where the lessons look for it";
        Frame();
        panel = screen->Find("Party")->GetComponent<UI::Party::Party>();
        ASSERT_NE(panel, nullptr);
        panel->UpdateUnitCardSlotsAsync({other, young});
        AdvanceUnscaled(0.2f);
        for (std::int32_t id : {other, young}) {
            UI::Party::IPartyCardSlot* slot = panel->Slot(id == other ? 0 : 1);
            ASSERT_TRUE(slot && slot->GetUnitCard()) << "the panel shows the card of " << id;
            ASSERT_EQ(slot->GetUnitCard()->UnitEid(), id);
            Engine::SceneObject& card = slot->GetUnitCard()->CardObject();
            (id == other ? otherCard : youngCard) = &card;
            (id == other ? otherCardParent : youngCardParent) = card.parent();
        }

        Engine::SceneObject& root = MakeChapter();
        Engine::SceneObject& o = Child(root, "Spotlight");
        section = &o.AddComponent<S>();
        Child(o, "First");
        Engine::SceneObject& second = Child(o, "Second");
        Engine::SceneObject& holePanel = Plain(second, "HolePanel");
        Plain(holePanel, "Hole");
        Plain(second, "Highlight");
        finish = &ButtonChild(second, "Finish");
        Child(o, "Selector", false).AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
        section->Hole = Ref("Second/HolePanel/Hole");
        section->HolePanelRectTransform = Ref("Second/HolePanel");
        section->FirstSubsection = Ref("First");
        section->SecondSubsection = Ref("Second");
        section->Highlight = Ref("Second/Highlight");
        section->FinishButton = Ref("Second/Finish");
        section->UnitCardSelector = Ref("Selector");
        chapter->TutorialSections.push_back(Ref("Spotlight"));
    }
    void TearDown() override {
        Drop();
        battleRoot.reset();
        if (BattleContext* battle = rig.contexts.battle("MainBattle"); battle && battle->hasBattleObjectLookupService())
            battle->RemoveBattleObjectLookupService();
        Tut001Lessons::TearDown();
    }
    // The battle root shows that battle through its camera.
    void Show(const std::string& battle) { battleRoot->SetupBattle(battle); }
    void Start(float rate = 1.5f) {
        time.SetTimeRate(rate);
        Tut001Lessons::Start("TUT_001_A");
    }
    // A unit's view that far (world units) from the camera's centre.
    void PlaceView(Engine::SceneObject& view, float dx, float dy) {
        const Engine::Vector3 c = cameraObject.position();
        view.SetLocalPosition({c.x + dx, c.y + dy, 0});
    }
    // The screen point (pixels) that far from the camera's centre.
    static Engine::Vector2 OnScreen(float dx, float dy) { return {640 + dx * kPixelsPerUnit, 360 + dy * kPixelsPerUnit}; }
    Engine::SceneObject* Find(const std::string& path) { return chapter->gameObject()->Find("Spotlight/" + path); }
    Engine::Vector2 PivotOf(const std::string& path) { return UI::Place::PivotPoint(*Find(path), screenSize); }

    std::int32_t young = -1, other = -1;          // World units
    std::int32_t youngUnit = -1, otherUnit = -1;  // their main battle units
    Engine::SceneObject youngView{"YoungView"}, otherView{"OtherView"};
    std::unique_ptr<EntityObjectLookup> lookup;
    Engine::SceneObject cameraObject{"EntryBattleCamera"};
    std::unique_ptr<Views::Field::BattleCameraPort> entryPort;
    std::unique_ptr<Views::Field::BattleRoot> battleRoot;
    UI::Party::Party* panel = nullptr;
    Engine::SceneObject *youngCard = nullptr, *otherCard = nullptr;
    Engine::SceneObject *youngCardParent = nullptr, *otherCardParent = nullptr;
    S* section = nullptr;
    Engine::Button* finish = nullptr;
};

class Tut001AboutUnit : public SpotlightOnHub<Tut001A::AboutUnitSection> {
protected:
    BattleManagerContext& manager() { return *rig.contexts.battleManager("MainBattle"); }
    // A tutorial unit event of the main battle, delivered by the battle manager's event system.
    BattleManagerEntity* Raise(std::int32_t battleEid, std::int32_t index) {
        BtlMgrEventAnyTuto1UnitEventSystem events(manager());
        BattleManagerEntity* e = manager().CreateEntity();
        e->AddBtlMgrEventTuto1Unit(battleEid, index);
        events.Execute();
        return e;
    }
};

TEST_F(Tut001AboutUnit, FreezesAtTheFirstUnitEventSpotlightsThatUnitAndItsCardAndThawsOnFinish) {
    Show("MainBattle");
    PlaceView(otherView, -4, -2);
    PlaceView(youngView, 3, 1);
    Start();
    EXPECT_TRUE(section->IsListening());
    EXPECT_TRUE(Find("First")->activeSelf());
    EXPECT_FALSE(Find("Second")->activeSelf());
    EXPECT_EQ(time.GetTimeRate(), 1.5f);

    time.SetTimeRate(2.0f);  // the speed of the chapter's start comes back, not this one
    BattleManagerEntity* first = Raise(otherUnit, 3);  // whatever its index
    EXPECT_TRUE(first->isBtlMgrDestroyed()) << "the event is consumed";
    EXPECT_EQ(section->TargetUnitEid(), otherUnit);
    EXPECT_EQ(time.GetTimeRate(), 0.0f);
    EXPECT_FALSE(Find("First")->activeSelf());
    EXPECT_TRUE(Find("Second")->activeSelf());
    EXPECT_EQ(otherCard->parent(), &TargetBoard()) << "the card of the spotlit unit";
    EXPECT_EQ(youngCard->parent(), youngCardParent);
    const Engine::Vector2 at = OnScreen(-4, -2);
    EXPECT_NEAR(PivotOf("Second/HolePanel/Hole").x, at.x, 0.01f);
    EXPECT_NEAR(PivotOf("Second/HolePanel/Hole").y, at.y, 0.01f);

    // A later event is not taken; the hole and the highlight follow the unit from frame to frame.
    BattleManagerEntity* later = Raise(youngUnit, 1);
    EXPECT_FALSE(later->isBtlMgrDestroyed());
    EXPECT_EQ(section->TargetUnitEid(), otherUnit);
    PlaceView(otherView, -3, 0.5f);
    Frame();
    const Engine::Vector2 moved = OnScreen(-3, 0.5f);
    EXPECT_NEAR(PivotOf("Second/HolePanel/Hole").x, moved.x, 0.01f);
    EXPECT_NEAR(PivotOf("Second/Highlight").y, moved.y, 0.01f);

    EXPECT_TRUE(Click(*finish->gameObject()));
    EXPECT_EQ(time.GetTimeRate(), 1.5f);
    EXPECT_EQ(otherCard->parent(), otherCardParent);
    EXPECT_FALSE(section->IsListening());
    EXPECT_FALSE(manager().btlMgrListenerUIEntity()->hasBtlMgrEventAnyTuto1UnitListener());
    EXPECT_EQ(finished, std::vector<bool>{false});
}

TEST_F(Tut001AboutUnit, AnUnknownUnitAbortsThawedWithTheHostsErrorPopup) {
    Show("MainBattle");
    Start();
    Raise(555555, 1);  // no battle unit of that id: no card to select
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(time.GetTimeRate(), 1.5f);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot find the unit card of the spotlit unit in the party panel."});
}

TEST_F(Tut001AboutUnit, AnEarlyEndThawsAndGivesTheCardBack) {
    Show("MainBattle");
    Start();
    Raise(youngUnit, 2);
    ASSERT_EQ(youngCard->parent(), &TargetBoard());
    chapter->TriggerChapterFinishedEvent(true);
    EXPECT_EQ(time.GetTimeRate(), 1.5f);
    EXPECT_EQ(youngCard->parent(), youngCardParent);
    EXPECT_FALSE(section->IsListening());
}

// The story battle's dialogue guide over the same main battle: a tutorial unit event shows that
// moment's dialogue alone (the fourth for moment 3), the highlight 35 units above the unit's
// point as the camera projects it, following it, and the Next button; a second event replaces
// the unit and the dialogue; Next asks the battle manager to lift the pause around the unit and
// hides the highlight and the button, the dialogue staying; the guide stops listening when it goes.
TEST_F(Tut001AboutUnit, TheStoryBattleGuideShowsTheMomentsDialogueAndItsNextLetsTheBattleGoOn) {
    Engine::SceneObject& o = Plain(*hub->gameObject(), "StoryBattleGuide");
    auto& guide = o.AddComponent<ZR::Guide::StoryBattleGuide>();
    for (int i = 0; i < ZR::Guide::StoryBattleGuide::kDialogCount; ++i) {
        Plain(o, "Dialog" + std::to_string(i)).SetActive(false);
        guide.dialogs.push_back(Ref("Dialog" + std::to_string(i)));
    }
    Engine::SceneObject& highlight = Plain(o, "Highlight");
    highlight.SetActive(false);
    Engine::Button& next = ButtonChild(o, "Next");
    next.gameObject()->SetActive(false);
    guide.highlight = Ref("Highlight");
    guide.nextButton = Ref("Next");
    guide.SetToolkit(&Toolkit());
    Show("MainBattle");
    PlaceView(youngView, 2, 1);
    Frame();
    const auto shownDialogs = [&] {
        std::vector<bool> shown;
        for (int i = 0; i < ZR::Guide::StoryBattleGuide::kDialogCount; ++i)
            shown.push_back(o.Find("Dialog" + std::to_string(i))->activeSelf());
        return shown;
    };

    BattleManagerEntity* event = Raise(youngUnit, 3);
    EXPECT_TRUE(event->isBtlMgrDestroyed()) << "the event is consumed";
    EXPECT_EQ(shownDialogs(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(guide.HighlightUnitEid(), youngUnit);
    EXPECT_TRUE(highlight.activeSelf());
    EXPECT_TRUE(next.gameObject()->activeSelf());
    Frame();
    Engine::Vector2 at = OnScreen(2, 1);
    EXPECT_NEAR(UI::Place::PivotPoint(highlight, screenSize).x, at.x, 0.01f);
    EXPECT_NEAR(UI::Place::PivotPoint(highlight, screenSize).y, at.y + 35, 0.01f);
    PlaceView(youngView, -1, 0.5f);
    Frame();
    at = OnScreen(-1, 0.5f);
    EXPECT_NEAR(UI::Place::PivotPoint(highlight, screenSize).y, at.y + 35, 0.01f) << "the highlight follows the unit";

    Raise(otherUnit, 0);
    EXPECT_EQ(shownDialogs(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(guide.HighlightUnitEid(), otherUnit);

    ASSERT_TRUE(Click(*next.gameObject()));
    std::vector<std::pair<bool, std::int32_t>> resumes;
    for (BattleManagerEntity* e : manager().GetEntities())
        if (e->hasBtlMgrProxyPauseByBattleTuto())
            resumes.emplace_back(e->btlMgrProxyPauseByBattleTuto().Pause, e->btlMgrProxyPauseByBattleTuto().UnitEid);
    EXPECT_EQ(resumes, (std::vector<std::pair<bool, std::int32_t>>{{false, otherUnit}}));
    EXPECT_EQ(guide.HighlightUnitEid(), -1);
    EXPECT_FALSE(highlight.activeSelf());
    EXPECT_FALSE(next.gameObject()->activeSelf());
    EXPECT_EQ(shownDialogs(), (std::vector<bool>{true, false, false, false}))
        << "the dialogue stays until the next event";

    ASSERT_TRUE(manager().btlMgrListenerUIEntity()->hasBtlMgrEventAnyTuto1UnitListener());
    hub->gameObject()->DestroyChild(o);
    EXPECT_FALSE(manager().btlMgrListenerUIEntity()->hasBtlMgrEventAnyTuto1UnitListener());
}

using Tut001AboutYoung = SpotlightOnHub<Tut001B::AboutYoungSection>;

TEST_F(Tut001AboutYoung, WaitsForTheMainBattleShownAndInCombatAndForItsFieldList) {
    // The battle has no logic service here: the field list cannot be read, the section waits.
    Start();
    Frame();
    Show("IdleBattle");
    Frame();
    Show("MainBattle");
    for (int i = 0; i < 3; ++i) Frame();
    BattleManagerEntity* state = rig.contexts.battleManager("MainBattle")->CreateEntity();
    state->isBtlMgrState(true);
    state->isBtlMgrStateCombat(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(time.GetTimeRate(), 1.5f);
    EXPECT_TRUE(Find("First")->activeSelf());
    EXPECT_FALSE(Find("Second")->activeSelf());
    EXPECT_EQ(youngCard->parent(), youngCardParent);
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

// ---- over the hub's party management ----

// The hub's party management of the "Default" party, opened as the hub opens it, whose party
// holds two fixture heroes in member slots 0 and 1, none in slot 2 and the third in the first
// standby slot (6); the lesson's hero is in the account unless a test says otherwise.
class Tut001PartyLessons : public Tut001Lessons {
protected:
    void SetUp() override {
        Tut001Lessons::SetUp();
        if (HasFatalFailure()) return;
        SetDefaultParty({heroes[0], heroes[1], -1, -1, -1, -1, heroes[2]});
    }
    UI::Party::ManageParty* OpenMenu() {
        Engine::SceneObject* o = hub->PushMenu("Party/ManageParty");
        auto* menu = o ? o->GetComponent<UI::Party::ManageParty>() : nullptr;
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        menu->Open("Default");
        AdvanceUnscaled(1.0f);  // the menu's opening
        EXPECT_EQ(o, uiMainRoot->Find(Tut001B::kManagePartyPath)) << "where the lessons look for it";
        return menu;
    }
    Engine::SceneObject& CardIn(UI::Party::ManageParty& menu, std::size_t i) {
        UI::Party::IPartyUnitCard* card = menu.MemberSlot(i)->GetUnitCard();
        if (!card) throw std::runtime_error("no card in member slot " + std::to_string(i));
        return card->CardObject();
    }
};

TEST_F(Tut001PartyLessons, ThePutSequenceShowsTheFilledCardsOneSecondEachUpToTheFirstEmptySlotThenTheNextButton) {
    UI::Party::ManageParty* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Engine::SceneObject& card0 = CardIn(*menu, 0);
    Engine::SceneObject& card1 = CardIn(*menu, 1);
    ASSERT_EQ(menu->MemberSlot(2)->GetUnitCard(), nullptr);
    ASSERT_NE(menu->MemberSlot(6)->GetUnitCard(), nullptr);
    MakeChapter();
    auto& s = Add<Tut001B::AboutPutSequenceSection>("PutSequence");
    Engine::SceneObject& o = *s.gameObject();
    Child(o, "Selector", false).AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
    Engine::SceneObject& nextPanel = Child(o, "NextPanel");
    Engine::Button& next = ButtonChild(nextPanel, "Next");
    s.UnitCardSelector = Ref("Selector");
    s.NextButtonPanels = {Ref("NextPanel")};
    s.NextButton = Ref("NextPanel/Next");
    time.SetTimeRate(0);  // real time: the sequence runs through a pause
    Frame(0.25f);         // frames of a quarter second from here on
    Start("TUT_001_B");
    std::vector<std::string> shown;  // the lifted card's slot, frame by frame
    for (int frame = 0; frame < 12; ++frame) {
        const Engine::SceneObject& board = TargetBoard();
        shown.push_back(card0.parent() == &board ? "0" : card1.parent() == &board ? "1" : board.children().empty() ? "-" : "?");
        Frame(0.25f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "0", "0", "1", "1", "1", "1", "-", "-", "-", "-"}));
    EXPECT_TRUE(nextPanel.activeSelf());
    EXPECT_NE(card0.parent(), &TargetBoard());
    EXPECT_TRUE(Click(*next.gameObject()));
    EXPECT_EQ(finished, std::vector<bool>{false});
}

TEST_F(Tut001PartyLessons, TheAddLessonAbortsWithItsReasonWithoutTheMenuOrTheHerosGridCard) {
    struct Case {
        const char* name;
        bool menu;
        const char* reason;
    };
    for (const Case& c : {Case{"no menu", false, "Failed to find object. Check below path.\nBattleSceneUI/MenuWinBase/ManageParty"},
                          Case{"no grid card of the hero", true, "Failed to find YOUNG_CLASSIC unit card."}}) {
        SCOPED_TRACE(c.name);
        if (c.menu) {
            RemoveLessonHeroes();  // the grid has no card of the hero
            ASSERT_NE(OpenMenu(), nullptr);
        }
        MakeChapter();
        Add<Tut001B::AddPartyMemberSection>("AddMember");
        Start("TUT_001_B");
        EXPECT_EQ(finished, std::vector<bool>{true});
        EXPECT_EQ(Errors(), std::vector<std::string>{c.reason});
        for (int i = 0; i < 4 && !Popups().empty(); ++i) {  // the error popup closes
            PressBack();
            AdvanceUnscaled(0.5f);
        }
        ASSERT_TRUE(Popups().empty());
    }
}

TEST_F(Tut001PartyLessons, TheStartLessonKeepsTheMembersAboveTheDimmingLayerUntilTheChapterEnds) {
    UI::Party::ManageParty* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<Engine::SceneObject*> slots, parents;
    for (std::size_t i = 0; i < menu->MemberUnitCardSlots.size(); ++i) {
        slots.push_back(menu->MemberSlot(i)->gameObject());
        parents.push_back(slots.back()->parent());
    }
    const std::size_t index1 = slots[1]->GetSiblingIndex();
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "the chapter ends early" : "the lesson goes on");
        MakeChapter();
        auto& s = Add<Tut001B::StartBattleSection>("StartBattle");
        s.TargetBoard = Ref("../TargetBoard");
        Start("TUT_001_B");
        for (std::size_t i : {0u, 1u, 6u}) EXPECT_EQ(slots[i]->parent(), &TargetBoard()) << i;
        EXPECT_EQ(slots[2]->parent(), parents[2]) << "an empty slot stays";
        if (early)
            chapter->TriggerChapterFinishedEvent(true);
        else
            s.TriggerProceedNextTutorialSectionEvent();
        EXPECT_EQ(finished.size(), 1u);
        for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i]->parent(), parents[i]) << i;
        EXPECT_EQ(slots[1]->GetSiblingIndex(), index1);
        EXPECT_EQ(menu->MemberSlot(1)->gameObject(), slots[1]) << "the menu finds its slot again";
    }
}

// ---- the party button ----

TEST_F(Tut001Lessons, ThePartyButtonPointsAtTheFirstTargetAndGoesOnWithTheFirstSuccessorUntilTheHeroIsInTheDefaultParty) {
    const std::int32_t hero = AddLessonHero();
    struct Case {
        const char* name;
        std::vector<std::int32_t> party;  // the "Default" party's slots; none: no such party
        const char* pointed;
        const char* page;
        const char* next;
    };
    const std::vector<Case> cases = {
        {"no party", {}, "First", "PageA", "NotJoined"},
        {"the hero outside the party", {heroes[0], -1}, "First", "PageA", "NotJoined"},
        {"the hero in the party", {heroes[0], hero}, "Second", "PageB", "Joined"},
    };
    // Two game buttons on the hub's canvas.
    for (const char* name : {"First", "Second"}) {
        Engine::SceneObject& b = Plain(Canvas(), name);
        b.GetComponent<Engine::RectTransform>()->sizeDelta = {200, 80};
        b.GetComponent<Engine::RectTransform>()->anchoredPosition = {name[0] == 'F' ? -300.0f : 300.0f, 0};
        Engine::SceneObject& touch = Child(Child(b, "Panel"), "Touch");
        touch.AddComponent<Engine::Image>();
        touch.AddComponent<UI::TouchPanel>();
        auto& button = b.AddComponent<UI::ButtonComponents::BaseButton>();
        button.ButtonPanel = Ref("Panel");
        button.TouchPanel = Ref("Panel/Touch");
    }
    Frame();  // the buttons start
    WorldEntity* def = rig.f().GetUserParty("Default");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.party.empty())
            def->ReplaceWorldPartyID("Default_Elsewhere");
        else
            SetDefaultParty(c.party);
        MakeChapter();
        auto& s = Add<Tut001B::ManagePartyButtonPointerSection>("PartyButton");
        Engine::SceneObject& o = *s.gameObject();
        auto& pointer = Child(o, "Pointer").AddComponent<ManualBaseButtonTargetPointer>();
        pointer.TargetBoard = Ref("../../TargetBoard");
        Child(o, "PageA").SetActive(false);
        Child(o, "PageB").SetActive(false);
        s.targetPaths = {"BattleSceneUI/First", "BattleSceneUI/Second"};
        s.Subsections = {Ref("PageA"), Ref("PageB")};
        s.ClickableTargetPointer = Ref("Pointer");
        for (const char* name : {"NotJoined", "Joined"}) {
            Child(*chapter->gameObject(), name).AddComponent<M4TutorialSection>();
            s.NextTutorialSections.push_back(Ref(std::string("../") + name));
        }
        Start("TUT_001_B");
        Engine::SceneObject& board = TargetBoard();
        ASSERT_EQ(board.children().size(), 1u);
        EXPECT_EQ(board.children().front()->name(), c.pointed);
        EXPECT_TRUE(o.Find(c.page)->activeSelf());
        EXPECT_NE(o.Find("PageA")->activeSelf(), o.Find("PageB")->activeSelf());
        EXPECT_TRUE(Click(*board.children().front()->Find("Panel/Touch")));  // the player presses it
        AdvanceUnscaled(0.3f);  // the kit buttons' block after a click
        EXPECT_TRUE(chapter->gameObject()->Find(c.next)->activeSelf());
        EXPECT_EQ(Canvas().Find(c.pointed)->parent(), &Canvas()) << "the button is back";
        if (c.party.empty()) def->ReplaceWorldPartyID("Default");
    }
}

// ---- the level-up lesson over the hub's unit detail ----

TEST_F(Tut001Lessons, TheLevelUpLessonPointsAtTheLevelUpButtonUntilTheRequiredLevelAndThenReleasesTheHeldButton) {
    struct Case {
        std::int32_t level;
        bool pointsFirst;
    };
    const std::int32_t hero = heroes[0];
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(rig.w(), hero);
    for (const Case& c : {Case{12, false}, Case{13, false}, Case{10, true}}) {
        SCOPED_TRACE(c.level);
        unit->ReplaceWorldUnitFollowLevel(c.level);
        ASSERT_TRUE(
            UI::Assembly::OpenUnitDetail(Engine::ServicesOf(uiMainRoot), "Default", hero, nullptr, false, nullptr));
        Step();
        auto* info = uiMainRoot->Find(Tut001D::kUnitDetailPath) ? uiMainRoot->Find(Tut001D::kUnitDetailPath)->GetComponent<UI::Unit::UnitDetailInfo>()
                                                                  : nullptr;
        ASSERT_NE(info, nullptr) << "the hub's unit detail is where the lesson looks for it";
        ASSERT_EQ(info->GetUnitEid(), hero);
        Engine::SceneObject& button = *info->LevelUpButton.Resolve(*info->gameObject());
        Engine::SceneObject* buttonParent = button.parent();
        auto* touch = button.GetComponentInChildren<UI::TouchPanel>(true);
        ASSERT_NE(touch, nullptr);
        int released = 0;
        const auto listener = touch->PointerUpEvent.AddListener([&](Engine::PointerEventData&) { ++released; });
        MakeChapter();
        auto& s = Add<Tut001D::UnitLevelUpSection>("LevelUp");
        Child(*s.gameObject(), "Selector", false).AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
        s.TargetSelector = Ref("Selector");
        s.RequireLevel = 12;
        Start("TUT_001_D");
        if (!c.pointsFirst) {
            EXPECT_EQ(finished, std::vector<bool>{false});
            EXPECT_EQ(button.parent(), buttonParent) << "no selector showed";
            EXPECT_EQ(released, 0);
        } else {
            EXPECT_EQ(button.parent(), &TargetBoard());
            unit->ReplaceWorldUnitFollowLevel(11);
            Step();
            EXPECT_TRUE(finished.empty());
            EXPECT_EQ(released, 0);
            unit->ReplaceWorldUnitFollowLevel(12);
            Step();
            EXPECT_EQ(released, 1) << "a level-up held down stops at the level";
            EXPECT_EQ(finished, std::vector<bool>{false});
            EXPECT_EQ(button.parent(), buttonParent);
            unit->ReplaceWorldUnitFollowLevel(13);
            Step();
            EXPECT_EQ(released, 1) << "the section listens no longer";
        }
        touch->PointerUpEvent.RemoveListener(listener);
        Drop();
        hub->ForceCloseAllMenu();
        Step();
    }
}

}  // namespace
