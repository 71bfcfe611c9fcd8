// The party-advice sections (when the advice applies and when it was followed; the Enter button
// taken over on the party screen and the zone popup and always given back), the one-time gift
// sections against the scripted server, and the village focus.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/ProposeSections.h"
#include "game/tutorial/RewardSections.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut012Sections.h"
#include "game/tutorial/support/TutorialRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/village/VillageUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"

namespace {

using namespace ZR::Tutorial;
using TutorialTest::Child;
using TutorialTest::FakeToolkit;
using TutorialTest::Ref;
namespace GD = GameData::JsonObject;

const Engine::Vector2 kScreen{1280, 720};

std::int32_t Rarity(GameEnums::GradeName g) { return GameEnums::GradeConvert::NameToUnitRarity(g); }

// Unit records by family and grade, the player's units over them, and the "Default" and
// "Default_M" parties. The deck holds 3 + 2 slots (the fixture's initial sizes).
struct PartyRig {
    PartyRig()
        : world(std::map<std::string, std::string>{{"Constant", R"([{"key":"PARTY_INITIAL_FIELD_SIZE","value":"3"},
                                                                   {"key":"PARTY_INITIAL_STANDBY_SIZE","value":"2"}])"}}),
          toolkit(world.facade) {
        world.context.SetWorldHeroOTRTaken({});
    }
    // A unit of that family and grade; its entity id.
    std::int32_t Unit(const std::string& family, GameEnums::GradeName grade) {
        auto& record = records.emplace_back(std::make_unique<GD::Unit>());
        record->family = family;
        record->rarity = Rarity(grade);
        WorldEntity* e = world.context.CreateEntity();
        const std::int32_t id = nextId++;
        e->AddId(id);
        e->AddWorldGDUnit(record.get());
        e->AddWorldUnitGuid("u" + std::to_string(id));
        return id;
    }
    void Party(const std::string& partyID, std::vector<std::int32_t> slots) {
        while (slots.size() < 5) slots.push_back(-1);
        if (WorldEntity* p = world.facade.GetUserParty(partyID)) {
            p->ReplaceWorldPartyUnitEids(slots);
            return;
        }
        WorldEntity* p = world.context.CreateEntity();
        p->AddWorldPartyID(partyID);
        p->AddWorldPartyUnitEids(slots);
    }
    WorldTest::WorldRig world;
    FakeToolkit toolkit;
    std::vector<std::unique_ptr<GD::Unit>> records;
    std::int32_t nextId = 100;
};

// A section of type S alone in a chapter under the interface root, with a proposal panel.
template <class S>
struct ChapterOf {
    explicit ChapterOf(FakeToolkit& t) : toolkit(t) {
        Engine::SceneObject& root = Child(t.uiRoot, "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Engine::SceneObject& o = Child(root, "Section");
        section = &o.AddComponent<S>();
        panel = &Child(o, "Panel");
        chapter->TutorialSections.push_back(Ref("Section"));
    }
    void Start(const char* id = "TUT_TEST") {
        chapter->Init(id, toolkit);
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    FakeToolkit& toolkit;
    M2TutorialChapter* chapter = nullptr;
    S* section = nullptr;
    Engine::SceneObject* panel = nullptr;
    std::vector<bool> finished;
};

TEST(ProposeRules, WhenTheAdviceAppliesAndWhenItWasFollowed) {
    using G = GameEnums::GradeName;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, G>> members, others, membersM;
        bool m1, m2, m1Reactive, m1Followed, m2Reactive, m2Followed;
    };
    const std::vector<Case> cases = {
        {"a weak member, a strong hero of another family outside",
         {{"knight", G::Uncommon}, {"mage", G::Rare}}, {{"priest", G::Epic}}, {{"priest", G::Epic}, {"mage", G::Rare}},
         true, true, true, true, true, false},
        {"the only strong outsider shares a member's family (another grade or skin)",
         {{"knight", G::Uncommon}}, {{"knight", G::Legendary}}, {{"knight", G::Uncommon}},
         true, true, false, true, false, true},
        {"no weak member, every slot filled",
         {{"a", G::Rare}, {"b", G::Rare}, {"c", G::Rare}, {"d", G::Epic}, {"e", G::Epic}}, {{"f", G::Epic}},
         {{"a", G::Rare}, {"b", G::Rare}, {"c", G::Rare}, {"d", G::Epic}, {"e", G::Epic}},
         false, false, false, true, false, true},
        {"free slots but no outsider at all",
         {{"a", G::Uncommon}}, {}, {{"a", G::Uncommon}},
         true, true, false, true, false, true},
        {"weak outsiders only",
         {{"a", G::Uncommon}}, {{"b", G::Uncommon}}, {{"a", G::Uncommon}},
         true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartyRig rig;
        std::vector<std::int32_t> members, membersM;
        std::map<std::string, std::int32_t> byFamily;
        for (auto [family, grade] : c.members) members.push_back(byFamily[family] = rig.Unit(family, grade));
        for (auto [family, grade] : c.others) byFamily.emplace(family, rig.Unit(family, grade));
        for (auto [family, grade] : c.membersM) membersM.push_back(byFamily.at(family));
        rig.Party("Default", members);
        rig.Party("Default_M", membersM);

        ChapterOf<M1ProposeSection> m1(rig.toolkit);
        ChapterOf<M2ProposeSection> m2(rig.toolkit);
        ChapterOf<M1ReactiveProposeSection> r1(rig.toolkit);
        ChapterOf<M2ReactiveProposeSection> r2(rig.toolkit);
        for (TutorialSection* s : std::initializer_list<TutorialSection*>{m1.section, m2.section, r1.section, r2.section})
            s->Init(rig.toolkit);
        EXPECT_EQ(m1.section->IsReadyToProceed(), c.m1);
        EXPECT_EQ(m2.section->IsReadyToProceed(), c.m2);
        EXPECT_EQ(r1.section->IsReadyToProceed(), c.m1Reactive);
        EXPECT_EQ(r1.section->IsConditionSatisfied(), c.m1Followed);
        EXPECT_EQ(r2.section->IsReadyToProceed(), c.m2Reactive);
        EXPECT_EQ(r2.section->IsConditionSatisfied(), c.m2Followed);
    }
}

// The interface root as a canvas with the menu stack, and a click at a rect's centre through the
// event system.
struct ScreenRig : PartyRig {
    ScreenRig() {
        toolkit.uiRoot.AddComponent<Engine::Canvas>();
        Engine::FitCanvasToScreen(toolkit.uiRoot, kScreen);
        Engine::SceneObject& hub = Child(toolkit.uiRoot, "BattleSceneUI");
        hub.AddComponent<Engine::RectTransform>().Stretch();
        menus = &Child(hub, "MenuWinBase");
        menus->AddComponent<Engine::RectTransform>().Stretch();
        events.roots = {&toolkit.uiRoot};
        events.screenSize = kScreen;
        weak = Unit("knight", GameEnums::GradeName::Uncommon);
        strong = Unit("priest", GameEnums::GradeName::Epic);
        Party("Default", {weak});
        Party("Default_M", {weak});
    }
    // A window of type W under the menu stack with a button at (x, y) named `name`.
    template <class W>
    W& Window(const std::string& name) {
        Engine::SceneObject& o = Child(*menus, name);
        o.AddComponent<Engine::RectTransform>().Stretch();
        return o.AddComponent<W>();
    }
    Engine::SceneObject& ButtonObject(Engine::SceneObject& window, const std::string& name, float x) {
        Engine::SceneObject& b = Child(window, name);
        auto& rt = b.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = {200, 80};
        rt.anchoredPosition = {x, 0};
        b.AddComponent<Engine::Image>();
        return b;
    }
    void ClickAt(Engine::SceneObject& o) {
        Engine::Vector2 c[4];
        o.GetComponent<Engine::RectTransform>()->GetWorldCorners(c, kScreen);
        const Engine::Vector3 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
        Engine::InputState down;
        down.mouseButtonDown = down.mouseButtonHeld = true;
        down.mousePosition = at;
        events.Process(down);
        Engine::InputState up;
        up.mouseButtonUp = true;
        up.mousePosition = at;
        events.Process(up);
        UI::ButtonComponents::BaseButton::ResetBlock();
    }
    Engine::EventSystem events;
    Engine::SceneObject* menus = nullptr;
    std::int32_t weak = -1, strong = -1;
};

TEST(ProposeSection, FinishesAtOnceWithoutAdviceElseShowsItsPanelOnThePartyScreen) {
    {
        ScreenRig rig;
        rig.Party("Default", {rig.strong});
        ChapterOf<M1ProposeSection> c(rig.toolkit);
        c.section->Subsection = Ref("Panel");
        c.Start();
        EXPECT_EQ(c.finished, std::vector<bool>{false});
        EXPECT_FALSE(c.panel->activeSelf());
    }
    ScreenRig rig;
    ChapterOf<M1ProposeSection> c(rig.toolkit);
    c.section->Subsection = Ref("Panel");
    c.Start();
    for (int i = 0; i < 4; ++i) c.section->Update();
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_TRUE(c.finished.empty());
    rig.Window<UI::ZoneEnterPopup>("ZoneEnterPopup");
    c.section->Update();
    c.section->Update();
    EXPECT_TRUE(c.panel->activeSelf());
    c.section->OnClickNextButton();
    EXPECT_EQ(c.finished, std::vector<bool>{false});
}

TEST(ReactiveProposeSection, PartyScreenEnterIsSwallowedUntilThePartyFollowsTheAdvice) {
    ScreenRig rig;
    auto& screen = rig.Window<UI::Party::ManageParty>("ManageParty");
    Engine::SceneObject& enter = rig.ButtonObject(*screen.gameObject(), "Enter", 0);
    auto& button = enter.AddComponent<Engine::Button>();
    int entries = 0;
    button.onClick.AddListener([&] { ++entries; });  // the screen's own action
    screen.EnterButton = Ref("Enter");

    ChapterOf<M1ReactiveProposeSection> c(rig.toolkit);
    c.section->Subsection = Ref("Panel");
    c.Start();
    c.section->Update();  // a frame after the start: the party screen is taken
    ASSERT_TRUE(c.section->IsWatching());
    rig.ClickAt(enter);
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_FALSE(c.section->IsWatching());
    c.section->Update();  // the cover goes; the button is whole again
    EXPECT_EQ(enter.Find("TutorialPressCatcher"), nullptr);
    rig.ClickAt(enter);
    EXPECT_EQ(entries, 1);

    // Closing the screen restores the button and starts afresh; reopened, a new watch.
    ChapterOf<M1ReactiveProposeSection> again(rig.toolkit);
    again.section->Subsection = Ref("Panel");
    again.Start();
    again.section->Update();
    ASSERT_TRUE(again.section->IsWatching());
    screen.OnClose.Invoke();
    EXPECT_FALSE(again.section->IsWatching());
    rig.ClickAt(enter);
    EXPECT_EQ(entries, 2);
    for (int i = 0; i < 3; ++i) again.section->Update();
    ASSERT_TRUE(again.section->IsWatching());

    // The weak member swapped for the strong one: the press goes through and ends the chapter.
    rig.Party("Default_M", {rig.strong});
    rig.ClickAt(enter);
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(again.finished, std::vector<bool>{false});
    EXPECT_EQ(screen.OnClose.ListenerCount(), 0u);
}

TEST(ReactiveProposeSection, ZonePopupEnterIsAlwaysCaughtAndEditMovesTheWatchToThePartyScreen) {
    ScreenRig rig;
    rig.Party("Default_M", {rig.strong});  // followed already: the zone popup does not ask
    auto& popup = rig.Window<UI::ZoneEnterPopup>("ZoneEnterPopup");
    Engine::SceneObject& enter = rig.ButtonObject(*popup.gameObject(), "Enter", -300);
    Engine::SceneObject& edit = rig.ButtonObject(*popup.gameObject(), "Edit", 300);
    auto& enterButton = enter.AddComponent<UI::ButtonComponents::BaseButton>();
    auto& editButton = edit.AddComponent<UI::ButtonComponents::BaseButton>();
    int entries = 0;
    enterButton.onClick.AddListener([&] { ++entries; });
    popup.EnterButton = Ref("Enter");
    popup.EditPartyButton = Ref("Edit");

    ChapterOf<M1ReactiveProposeSection> c(rig.toolkit);
    c.section->Subsection = Ref("Panel");
    c.Start();
    c.section->Update();
    ASSERT_TRUE(c.section->IsWatching());
    rig.ClickAt(enter);
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_TRUE(c.finished.empty());
    EXPECT_EQ(popup.OnClose.ListenerCount(), 0u);

    ChapterOf<M1ReactiveProposeSection> next(rig.toolkit);
    next.section->Subsection = Ref("Panel");
    next.Start();
    next.section->Update();
    ASSERT_TRUE(next.section->IsWatching());
    const std::size_t editListeners = editButton.onClick.ListenerCount();
    editButton.TriggerClickEvent();  // the player goes to edit the party
    UI::ButtonComponents::BaseButton::ResetBlock();
    EXPECT_FALSE(next.section->IsWatching());
    EXPECT_EQ(editButton.onClick.ListenerCount(), editListeners - 1);
    popup.gameObject()->SetActive(false);
    auto& screen = rig.Window<UI::Party::ManageParty>("ManageParty");
    rig.ButtonObject(*screen.gameObject(), "Enter", 0).AddComponent<Engine::Button>();
    screen.EnterButton = Ref("Enter");
    for (int i = 0; i < 3; ++i) next.section->Update();
    EXPECT_TRUE(next.section->IsWatching());
    // A chapter that ends while watching gives the button back.
    next.chapter->TriggerChapterFinishedEvent(true);
    EXPECT_FALSE(next.section->IsWatching());
    EXPECT_EQ(screen.OnClose.ListenerCount(), 0u);
}

TEST(GiveOneTimeReward, TakenBeforeMakesNoCallOtherwiseTheFirstProceedsOnlyOnceThePopupCloses) {
    PartyRig rig;
    rig.world.context.ReplaceWorldHeroOTRTaken({"TUTO_GIVE_ENCHANT_MATERIAL"});
    {
        ChapterOf<M1GiveOneTimeRewardSection> c(rig.toolkit);
        c.Start();
        ChapterOf<M2GiveOneTimeRewardSection> d(rig.toolkit);
        d.section->OneTimeRewardID = "TUTO_GIVE_ENCHANT_MATERIAL";
        d.Start();
        EXPECT_EQ(c.finished, std::vector<bool>{false});
        EXPECT_EQ(d.finished, std::vector<bool>{false});
        EXPECT_TRUE(rig.world.server.calls.empty());
    }
    rig.world.context.ReplaceWorldHeroOTRTaken({});
    rig.world.server.Reply("oneTimeReward/takeReward", {{"fec", "OK"}, {"addValuResults", nlohmann::json::array()}});
    ChapterOf<M1GiveOneTimeRewardSection> c(rig.toolkit);
    Engine::SceneObject& a = Child(*c.section->gameObject(), "A");
    Engine::SceneObject& b = Child(*c.section->gameObject(), "B");
    auto& next = Child(a, "Next").AddComponent<Engine::Button>();
    c.section->SubsectionA = Ref("A");
    c.section->SubsectionB = Ref("B");
    c.section->NextButton = Ref("A/Next");
    c.Start();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    Engine::PointerEventData e;
    next.OnPointerClick(e);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    ASSERT_EQ(rig.world.server.Commands(), std::vector<std::string>{"oneTimeReward/takeReward"});
    EXPECT_EQ(rig.world.server.Last().request.value("otrID", ""), "TUTO_GIVE_ENCHANT_MATERIAL");
    rig.world.server.Deliver();
    EXPECT_EQ(rig.toolkit.rewardPopups.size(), 1u);
    EXPECT_TRUE(c.finished.empty());  // the reply alone does not proceed
    rig.toolkit.closeRewardPopup();
    EXPECT_EQ(c.finished, std::vector<bool>{false});
    EXPECT_EQ(rig.toolkit.loading, (std::vector<std::string>{"open oneTimeReward/takeReward", "close oneTimeReward/takeReward"}));
}

// A chapter runs a copy of its template: a reward section's reply reaches the copy that asked,
// which goes on (after the popup, where it shows one), not the template it was copied from.
TEST(GiveOneTimeReward, TheReplyReachesTheChaptersCopyOfTheTemplate) {
    const auto play = [](auto make, bool popup) {
        PartyRig rig;
        Engine::SceneObject original("Template");
        original.AddComponent<M2TutorialChapter>().TutorialSections.push_back(Ref("Section"));
        Engine::SceneObject& section = Child(original, "Section");
        section.SetActive(false);  // as a template's sections wait
        make(section);
        Engine::SceneObject& copy = Engine::Instantiate(original, rig.toolkit.uiRoot, false);
        auto* chapter = copy.GetComponent<M2TutorialChapter>();
        std::vector<bool> finished;
        chapter->Init("TUT_TEST", rig.toolkit);
        chapter->ChapterFinishedEvent.AddListener([&](const void*, bool aborted) { finished.push_back(aborted); });
        rig.world.server.Reply("oneTimeReward/takeReward", {{"fec", "OK"}, {"addValuResults", nlohmann::json::array()}});
        chapter->Proceed();
        rig.world.server.Deliver();
        if (popup) {
            ASSERT_EQ(rig.toolkit.rewardPopups.size(), 1u);
            EXPECT_TRUE(finished.empty());
            rig.toolkit.closeRewardPopup();
        }
        EXPECT_EQ(finished, std::vector<bool>{false});
    };
    {
        SCOPED_TRACE("the standby deck lesson's gift");
        play([](Engine::SceneObject& o) { o.AddComponent<Tut012::GiveUnitsSection>(); }, true);
    }
    {
        SCOPED_TRACE("a gift under the loading window");
        play([](Engine::SceneObject& o) { o.AddComponent<M2GiveOneTimeRewardSection>().OneTimeRewardID = "TUTO_GIVE_X"; }, false);
    }
}

TEST(GiveOneTimeReward, ARefusedRewardAbortsWithItsIdAndClosesTheLoadingWindow) {
    PartyRig rig;
    rig.toolkit.bus.SubscribeExceptionOccuredEvent(
        [&](const void*, const ExceptionOccuredEventArgs& a) { rig.toolkit.OpenErrorPopup(a.Message); });
    ChapterOf<M2GiveOneTimeRewardSection> c(rig.toolkit);
    c.section->OneTimeRewardID = "TUTO_GIVE_X";
    rig.world.server.ReplyFec("oneTimeReward/takeReward", "OTR_ALREADY_TAKEN");
    c.Start();
    EXPECT_TRUE(c.finished.empty());
    rig.world.server.Deliver();
    EXPECT_EQ(c.finished, std::vector<bool>{true});
    EXPECT_EQ(rig.toolkit.popups, std::vector<std::string>{std::string(kRewardFailedReason) + "TUTO_GIVE_X"});
    EXPECT_EQ(rig.toolkit.loading.back(), "close oneTimeReward/takeReward");
    EXPECT_TRUE(rig.toolkit.rewardPopups.empty());
}

TEST(FocusBuilding, WaitsForTheVillageTabThenScrollsToTheBottomAndBranchesByTheBuilding) {
    PartyRig rig;
    rig.toolkit.uiRoot.AddComponent<Engine::Canvas>();
    Engine::FitCanvasToScreen(rig.toolkit.uiRoot, kScreen);
    Engine::SceneObject* at = &rig.toolkit.uiRoot;
    for (const char* step : {"BattleSceneUI", "MainBase", "SafeAreaPanel1", "Contents", "Tabs"}) {
        at = &Child(*at, step);
        at->AddComponent<Engine::RectTransform>().Stretch();
    }
    Engine::SceneObject& tab = Child(*at, "VillageTab");
    tab.AddComponent<Engine::RectTransform>().Stretch();
    auto& canvas = tab.AddComponent<Engine::Canvas>();
    canvas.enabled = false;
    auto& village = tab.AddComponent<UI::Village::VillageUI>();
    Engine::SceneObject& viewport = Child(tab, "Viewport");
    auto& vr = viewport.AddComponent<Engine::RectTransform>();
    vr.sizeDelta = {1000, 600};
    Engine::SceneObject& content = Child(viewport, "Content");
    auto& cr = content.AddComponent<Engine::RectTransform>();
    cr.sizeDelta = {1000, 1600};  // centred on the viewport: its bottom 500 below the viewport's
    village.Viewport = Ref("Viewport");
    village.Content = Ref("Viewport/Content");

    ChapterOf<FocusConcertBuildingSection> c(rig.toolkit);
    Engine::SceneObject& closed = Child(*c.chapter->gameObject(), "Closed");
    Engine::SceneObject& open = Child(*c.chapter->gameObject(), "Open");
    closed.AddComponent<M4TutorialSection>();
    open.AddComponent<M4TutorialSection>();
    c.section->NextTutorialSections = {Ref("../Closed"), Ref("../Open")};
    c.chapter->TutorialSections.push_back(Ref("Closed"));
    c.chapter->TutorialSections.push_back(Ref("Open"));
    c.Start();
    c.section->Update();
    EXPECT_TRUE(c.section->gameObject()->activeSelf());  // still waiting for the village
    EXPECT_EQ(content.localPosition().y, 0.0f);
    canvas.enabled = true;
    c.section->Update();
    EXPECT_FLOAT_EQ(content.localPosition().y, 500.0f);
    EXPECT_TRUE(closed.activeSelf());  // the concert hall is not open
    EXPECT_FALSE(open.activeSelf());
}

}  // namespace
