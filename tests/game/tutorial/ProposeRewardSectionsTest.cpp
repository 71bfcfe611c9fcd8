// The party-advice sections (when the advice applies and when it was followed; the Enter button
// taken over on the party screen and the zone popup and always given back), the one-time gift
// sections against the World's server, and the village focus, over the hub's own tutorial.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/ProposeSections.h"
#include "game/tutorial/RewardSections.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut012Sections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/base/types/Valu.h"
#include "game/protocol/Json.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/village/VillageUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"

namespace {

using namespace ZR::Tutorial;
using TutorialHubTest::Ref;
namespace GD = GameData::JsonObject;

std::int32_t Rarity(GameEnums::GradeName g) { return GameEnums::GradeConvert::NameToUnitRarity(g); }

using TutorialHubTest::ButtonChild;
using TutorialHubTest::HubTutorialRig;
namespace Hub = TutorialHubTest;

ZR::Res::AddValuResult Potions(std::int32_t n) {
    ZR::Res::AddValuResult r;
    r.valuObj = ZR::Types::Valu::ValuObj::CreateValuITM("POTION", n);
    return r;
}

// A reply of "oneTimeReward/takeReward" that grants what `added` lists.
std::string TakeRewardReply(const std::vector<ZR::Res::AddValuResult>& added) {
    nlohmann::json results = nlohmann::json::array();
    for (const auto& r : added) results.push_back(nlohmann::json::parse(ZR::Proto::ToJsonText(r)));
    return nlohmann::json{{"addValuResults", results}}.dump();
}

// The press catcher a watch put over a button (below the button's own object), or none.
Engine::SceneObject* FindDeepCatcher(Engine::SceneObject& o) {
    if (o.name() == "TutorialPressCatcher") return &o;
    for (const auto& c : o.children())
        if (Engine::SceneObject* found = FindDeepCatcher(*c)) return found;
    return nullptr;
}

// A chapter on the tutorial's board of one section S with a proposal panel, over the World of
// the fixture login with a weak knight and a strong priest of records of the test's own.
class ProposeOnHub : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        if (!rig.w().hasWorldHeroOTRTaken()) rig.w().SetWorldHeroOTRTaken({});
        rig.w().ReplaceWorldHeroOTRTaken({});
        weak = Unit("knight", GameEnums::GradeName::Uncommon);
        strong = Unit("priest", GameEnums::GradeName::Epic);
        if (WorldEntity* p = rig.f().GetUserParty("Default"); p && p->hasWorldPartyUnitEids())
            fixtureParty = p->worldPartyUnitEids().Value;
        Party("Default", {weak});
        Party("Default_M", {weak});
    }
    void TearDown() override {
        Drop();
        HubTutorialRig::TearDown();
    }
    // A hero of that family and grade over a copy of a fixture record (its stats kept, which
    // the World's frames read).
    std::int32_t Unit(const std::string& family, GameEnums::GradeName grade) {
        const GD::Unit* base = rig.f().GameData()->Get<GD::Unit>(std::string_view("KNIGHT_R1"));
        auto& record = records.emplace_back(base ? std::make_unique<GD::Unit>(*base) : std::make_unique<GD::Unit>());
        record->family = family;
        record->rarity = Rarity(grade);
        WorldEntity* e = rig.w().CreateEntity();  // the World gives it its id
        const std::int32_t id = e->id().Value;
        e->AddWorldGDUnit(record.get());
        e->AddWorldUnitGuid("tutorial-test-" + std::to_string(id));
        return id;
    }
    void Party(const std::string& partyID, std::vector<std::int32_t> slots) {
        while (slots.size() < 5) slots.push_back(-1);
        if (WorldEntity* p = rig.f().GetUserParty(partyID)) {
            p->ReplaceWorldPartyUnitEids(slots);
            return;
        }
        WorldEntity* p = rig.w().CreateEntity();
        p->AddWorldPartyID(partyID);
        p->AddWorldPartyUnitEids(slots);
    }
    template <class S>
    S& Make() {
        Drop();
        Engine::SceneObject& root = Hub::Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Engine::SceneObject& o = Hub::Child(root, "Section");
        S& s = o.AddComponent<S>();
        panel = &Hub::Child(o, "Panel");
        chapter->TutorialSections.push_back(Ref("Section"));
        return s;
    }
    void Drop() {
        if (chapter) chapter->gameObject()->parent()->DestroyChild(*chapter->gameObject());
        chapter = nullptr;
        finished.clear();
    }
    void Start(const char* id = "TUT_TEST") {
        chapter->Init(id, Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    // The calls of `cmd` sent since the fixture's start (the hub sends others of its own).
    std::vector<std::size_t> CallsOf(const std::string& cmd) const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < rig.server.calls.size(); ++i)
            if (rig.server.calls[i].cmd == cmd) out.push_back(i);
        return out;
    }
    // Answers the call at `index` with the reply record's fields and `fec`.
    void Answer(std::size_t index, const std::string& fields, const std::string& fec = "OK") {
        auto& call = rig.server.calls.at(index);
        nlohmann::json funcRes = nlohmann::json::parse(fields);
        funcRes["fec"] = fec;
        const nlohmann::json whole{{"funcRes", funcRes}};
        if (auto good = std::move(call.good)) good(Q407::Backend::L3FuncRes(fec, whole.dump()));
    }
    // The reward popup on top of the hub's modals (none).
    UI::ModalUI* RewardPopup() const {
        UI::ModalUI* top = hub->TopModal();
        return top && !top->gameObject()->GetComponent<UI::MsgPopup>() ? top : nullptr;
    }

    std::vector<std::unique_ptr<GD::Unit>> records;
    std::int32_t weak = -1, strong = -1;
    std::vector<std::int32_t> fixtureParty;  // the fixture login's main party
    M2TutorialChapter* chapter = nullptr;
    Engine::SceneObject* panel = nullptr;
    std::vector<bool> finished;
};

// The advice rules over an account that holds only the case's heroes (the fixture login's are
// removed): when each section's advice applies and when the party followed it.
TEST_F(ProposeOnHub, TheAdviceRulesWhenTheAdviceAppliesAndWhenItWasFollowed) {
    ASSERT_EQ(ZR::Tutorial::ProposeRules::DeckSize(rig.f()), 5) << "the fixture's deck holds 3 + 2 slots";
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
        // Every hero of the account before goes with its gear, as the World removes a hero, out
        // of parties left empty (the World's frame reads the members' records).
        Party("Default", {});
        Party("Default_M", {});
        for (WorldEntity* unit : rig.w().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldUnitGuid()})).GetEntities())
            if (!unit->isWorldDestroyed()) {
                rig.worldInst->DestroyWorldInstAllGearsInUnit(*unit);
                rig.worldInst->DestroyWorldInstUnit(*unit);
            }
        Step();
        ASSERT_TRUE(rig.w().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldUnitGuid()})).GetEntities().empty());
        std::vector<std::int32_t> members, membersM;
        std::map<std::string, std::int32_t> byFamily;
        for (auto [family, grade] : c.members) members.push_back(byFamily[family] = Unit(family, grade));
        for (auto [family, grade] : c.others) byFamily.emplace(family, Unit(family, grade));
        for (auto [family, grade] : c.membersM) membersM.push_back(byFamily.at(family));
        Party("Default", members);
        Party("Default_M", membersM);

        // The four sections in one chapter on the tutorial's board.
        Drop();
        Engine::SceneObject& root = Hub::Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        auto& m1 = Hub::Child(root, "M1").AddComponent<M1ProposeSection>();
        auto& m2 = Hub::Child(root, "M2").AddComponent<M2ProposeSection>();
        auto& r1 = Hub::Child(root, "R1").AddComponent<M1ReactiveProposeSection>();
        auto& r2 = Hub::Child(root, "R2").AddComponent<M2ReactiveProposeSection>();
        for (TutorialSection* s : std::initializer_list<TutorialSection*>{&m1, &m2, &r1, &r2}) s->Init(Toolkit());
        EXPECT_EQ(m1.IsReadyToProceed(), c.m1);
        EXPECT_EQ(m2.IsReadyToProceed(), c.m2);
        EXPECT_EQ(r1.IsReadyToProceed(), c.m1Reactive);
        EXPECT_EQ(r1.IsConditionSatisfied(), c.m1Followed);
        EXPECT_EQ(r2.IsReadyToProceed(), c.m2Reactive);
        EXPECT_EQ(r2.IsConditionSatisfied(), c.m2Followed);
    }
}

TEST_F(ProposeOnHub, FinishesAtOnceWithoutAdviceElseShowsItsPanelOverTheZonePopupAndGoesOnAtNext) {
    Party("Default", {strong});
    Make<M1ProposeSection>().Subsection = Ref("Panel");
    Start();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(panel->activeSelf());

    Party("Default", {weak});
    auto& section = Make<M1ProposeSection>();
    section.Subsection = Ref("Panel");
    Engine::Button& next = ButtonChild(*panel, "Next");
    section.NextButton = Ref("Panel/Next");
    Start();
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(finished.empty());
    ASSERT_NE(hub->PushMenu("MainLobby/ZoneEnterPopup"), nullptr);
    Frame();
    Frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Click(*next.gameObject()));
    EXPECT_EQ(finished, std::vector<bool>{false});
}

TEST_F(ProposeOnHub, AGiftTakenBeforeMakesNoCallOtherwiseTheFirstProceedsOnlyOnceItsPopupCloses) {
    rig.w().ReplaceWorldHeroOTRTaken({"TUTO_GIVE_ENCHANT_MATERIAL"});
    Make<M1GiveOneTimeRewardSection>();
    Start();
    EXPECT_EQ(finished, std::vector<bool>{false});
    Make<M2GiveOneTimeRewardSection>().OneTimeRewardID = "TUTO_GIVE_ENCHANT_MATERIAL";
    Start();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(CallsOf("oneTimeReward/takeReward").empty());

    rig.w().ReplaceWorldHeroOTRTaken({});
    auto& gift = Make<M1GiveOneTimeRewardSection>();
    Engine::SceneObject& a = Hub::Child(*gift.gameObject(), "A");
    Engine::SceneObject& b = Hub::Child(*gift.gameObject(), "B");
    Engine::Button& next = ButtonChild(a, "Next");
    gift.SubsectionA = Ref("A");
    gift.SubsectionB = Ref("B");
    gift.NextButton = Ref("A/Next");
    Start();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(Click(*next.gameObject()));
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    const auto calls = CallsOf("oneTimeReward/takeReward");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(rig.server.calls[calls[0]].request.value("otrID", ""), "TUTO_GIVE_ENCHANT_MATERIAL");
    EXPECT_TRUE(hub->IsLoadingWindowOpened("oneTimeReward/takeReward"));
    Answer(calls[0], TakeRewardReply({Potions(3)}));
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("oneTimeReward/takeReward"));
    ASSERT_NE(RewardPopup(), nullptr) << "the hub's reward popup shows the gift";
    EXPECT_TRUE(finished.empty()) << "the reply alone does not proceed";
    for (int i = 0; i < 4 && RewardPopup(); ++i) {
        PressBack();
        AdvanceUnscaled(0.5f);
    }
    EXPECT_EQ(RewardPopup(), nullptr) << "the player closed the popup";
    EXPECT_EQ(finished, std::vector<bool>{false});
}

// A chapter runs a copy of its template: a reward section's reply reaches the copy that asked,
// which goes on (after the popup, where it shows one), not the template it was copied from.
TEST_F(ProposeOnHub, TheReplyReachesTheChaptersCopyOfTheTemplate) {
    const auto play = [this](auto make, bool popup) {
        Engine::SceneObject original("Template");
        original.AddComponent<M2TutorialChapter>().TutorialSections.push_back(Ref("Section"));
        Engine::SceneObject& section = Hub::Child(original, "Section");
        section.SetActive(false);  // as a template's sections wait
        make(section);
        Engine::SceneObject& copy = Engine::Instantiate(original, ChapterBoard(), false);
        auto* chapter = copy.GetComponent<M2TutorialChapter>();
        std::vector<bool> finished;
        chapter->Init("TUT_TEST", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([&](const void*, bool aborted) { finished.push_back(aborted); });
        const std::size_t before = CallsOf("oneTimeReward/takeReward").size();
        chapter->Proceed();
        const auto calls = CallsOf("oneTimeReward/takeReward");
        ASSERT_EQ(calls.size(), before + 1);
        Answer(calls.back(), TakeRewardReply({Potions(1)}));
        Frame();
        if (popup) {
            ASSERT_NE(RewardPopup(), nullptr);
            EXPECT_TRUE(finished.empty());
            for (int i = 0; i < 4 && RewardPopup(); ++i) {
                PressBack();
                AdvanceUnscaled(0.5f);
            }
        }
        EXPECT_EQ(finished, std::vector<bool>{false});
        ChapterBoard().DestroyChild(copy);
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

TEST_F(ProposeOnHub, ARefusedGiftAbortsWithItsIdAndClosesTheLoadingWindow) {
    Make<M2GiveOneTimeRewardSection>().OneTimeRewardID = "TUTO_GIVE_X";
    Start();
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(hub->IsLoadingWindowOpened("oneTimeReward/takeReward"));
    const auto calls = CallsOf("oneTimeReward/takeReward");
    ASSERT_EQ(calls.size(), 1u);
    Answer(calls[0], "{}", "OTR_ALREADY_TAKEN");
    Frame();
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(Errors(), std::vector<std::string>{std::string(kRewardFailedReason) + "TUTO_GIVE_X"});
    EXPECT_FALSE(hub->IsLoadingWindowOpened("oneTimeReward/takeReward"));
    EXPECT_EQ(RewardPopup(), nullptr);
}

TEST_F(ProposeOnHub, ARefusedRewardOfAPointerStepAbortsTheChapterAlsoOnceTheStepHasMovedOn) {
    auto& step = Make<M6TutorialSection>();
    step.OneTimeRewardID = "TUTO_GIVE_X";
    Engine::SceneObject& second = Hub::Child(*chapter->gameObject(), "Second");
    second.AddComponent<M4TutorialSection>();
    second.SetActive(false);
    chapter->TutorialSections.push_back(Ref("Second"));
    step.NextTutorialSections.push_back(Ref("../Second"));
    Start();
    const auto calls = CallsOf("oneTimeReward/takeReward");
    ASSERT_EQ(calls.size(), 1u);
    step.TriggerProceedNextTutorialSectionEvent();
    EXPECT_TRUE(second.activeSelf()) << "the next step waits for its Next control";
    EXPECT_TRUE(finished.empty());
    Answer(calls[0], "{}", "OTR_ALREADY_TAKEN");
    Frame();
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Failed to receive one time reward. One time reward id : TUTO_GIVE_X"});
}

TEST_F(ProposeOnHub, TheVillageFocusWaitsForTheVillageTabThenScrollsToTheBottomAndBranchesByTheBuilding) {
    auto* village = uiMainRoot->Find("BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/VillageTab");
    ASSERT_NE(village, nullptr);
    auto* ui = village->GetComponent<UI::Village::VillageUI>();
    ASSERT_NE(ui, nullptr);
    Engine::SceneObject* content = ui->Content.Resolve(*village);
    Engine::SceneObject* viewport = ui->Viewport.Resolve(*village);
    ASSERT_NE(content, nullptr);
    ASSERT_NE(viewport, nullptr);

    auto& focus = Make<FocusConcertBuildingSection>();
    Engine::SceneObject& closed = Hub::Child(*chapter->gameObject(), "Closed");
    Engine::SceneObject& open = Hub::Child(*chapter->gameObject(), "Open");
    closed.AddComponent<M4TutorialSection>();
    open.AddComponent<M4TutorialSection>();
    focus.NextTutorialSections = {Ref("../Closed"), Ref("../Open")};
    chapter->TutorialSections.push_back(Ref("Closed"));
    chapter->TutorialSections.push_back(Ref("Open"));
    Start();
    Frame();
    EXPECT_TRUE(focus.gameObject()->activeSelf()) << "still waiting for the village";
    const float before = content->localPosition().y;
    // The player taps the village tab.
    EXPECT_TRUE(Click("BattleSceneUI/MainBase/SafeAreaPanel2/BottomMenu_02/Village/Btn/TogglePanel/Toggle"));
    AdvanceUnscaled(0.8f);
    EXPECT_FALSE(focus.gameObject()->activeSelf());
    // The content's bottom edge on the viewport's.
    Engine::Vector2 c[4], v[4];
    content->GetComponent<Engine::RectTransform>()->GetWorldCorners(c, screenSize);
    viewport->GetComponent<Engine::RectTransform>()->GetWorldCorners(v, screenSize);
    EXPECT_NEAR(c[0].y, v[0].y, 1.0f) << "from " << before;
    EXPECT_TRUE(closed.activeSelf()) << "the concert hall is not open";
    EXPECT_FALSE(open.activeSelf());
}

TEST_F(ProposeOnHub, ThePartyScreensEnterIsSwallowedUntilThePartyFollowsTheAdvice) {
    // A party management screen on the hub's menu stack (kept when it closes, as the hub keeps
    // such screens), whose Enter button counts the entries.
    Engine::SceneObject& o = Hub::Child(*uiMainRoot->Find("BattleSceneUI/MenuWinBase"), "ManageParty");
    auto& screen = o.AddComponent<UI::Party::ManageParty>();
    screen._dontDestroyGameObject = true;
    hub->PushMenu(o);
    Engine::Button& button = ButtonChild(o, "Enter");
    Engine::SceneObject& enter = *button.gameObject();
    int entries = 0;
    button.onClick.AddListener([&] { ++entries; });  // the screen's own action
    const std::size_t ownListeners = button.onClick.ListenerCount();
    screen.EnterButton = Ref("Enter");

    auto& first = Make<M1ReactiveProposeSection>();
    first.Subsection = Ref("Panel");
    Start();
    Frame();  // a frame after the start: the party screen is taken
    ASSERT_TRUE(first.IsWatching());
    Click(enter);
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(first.IsWatching());
    Frame();  // the cover goes; the button is whole again
    EXPECT_EQ(enter.Find("TutorialPressCatcher"), nullptr);
    EXPECT_TRUE(Click(enter));
    EXPECT_EQ(entries, 1);

    // Closing the screen (the back key) restores the button and starts afresh; reopened, a new
    // watch.
    auto& again = Make<M1ReactiveProposeSection>();
    again.Subsection = Ref("Panel");
    Start();
    Frame();
    ASSERT_TRUE(again.IsWatching());
    PressBack();
    EXPECT_FALSE(o.activeSelf()) << "the screen closed";
    EXPECT_FALSE(again.IsWatching());
    EXPECT_EQ(enter.Find("TutorialPressCatcher"), nullptr);
    EXPECT_EQ(button.onClick.ListenerCount(), ownListeners) << "the button has its own actions only";
    hub->PushMenu(o);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(again.IsWatching());

    // The weak member swapped for the strong one: the press goes through and ends the chapter.
    Party("Default_M", {strong});
    EXPECT_TRUE(Click(enter));
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(screen.OnClose.ListenerCount(), 0u);
}

TEST_F(ProposeOnHub, TheZonePopupsEnterIsAlwaysCaughtAndEditMovesTheWatchToThePartyScreenItOpens) {
    Party("Default_M", {strong});  // followed already: the zone popup does not ask
    // A zone popup on the hub's menu stack with its Enter and Edit buttons; its own actions
    // are wired when it starts (the edit opens the hub's party management for the entry).
    Engine::SceneObject& o = Hub::Child(*uiMainRoot->Find("BattleSceneUI/MenuWinBase"), "ZoneEnterPopup");
    auto& popup = o.AddComponent<UI::ZoneEnterPopup>();
    hub->PushMenu(o);
    auto kitButton = [&](const char* name, float x) -> UI::ButtonComponents::BaseButton& {
        Engine::SceneObject& b = o.AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& rect = b.AddComponent<Engine::RectTransform>();
        rect.sizeDelta = {200, 80};
        rect.anchoredPosition = {x, -200};
        Engine::SceneObject& panelObject = Hub::Child(b, "Panel");
        Engine::SceneObject& touch = Hub::Child(panelObject, "Touch");
        touch.AddComponent<Engine::Image>();
        touch.AddComponent<UI::TouchPanel>();
        auto& button = b.AddComponent<UI::ButtonComponents::BaseButton>();
        button.ButtonPanel = Ref("Panel");
        button.TouchPanel = Ref("Panel/Touch");
        return button;
    };
    auto& enterButton = kitButton("Enter", -300);
    auto& editButton = kitButton("Edit", 300);
    int entries = 0;
    enterButton.onClick.AddListener([&] { ++entries; });
    popup.EnterButton = Ref("Enter");
    popup.EditPartyButton = Ref("Edit");
    Frame();  // the popup starts: its buttons are wired

    auto& first = Make<M1ReactiveProposeSection>();
    first.Subsection = Ref("Panel");
    Start();
    Frame();
    ASSERT_TRUE(first.IsWatching());
    Click(*o.Find("Enter/Panel/Touch"));
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(popup.OnClose.ListenerCount(), 0u);
    AdvanceUnscaled(0.3f);  // the kit buttons' block after a click

    auto& next = Make<M1ReactiveProposeSection>();
    next.Subsection = Ref("Panel");
    Start();
    Frame();
    ASSERT_TRUE(next.IsWatching());
    // The party screen shows the main party, whose records it reads in full: the fixture
    // login's heroes and a weak one of the fixture's records, so the advice still applies.
    ASSERT_FALSE(fixtureParty.empty());
    ZR::Res::Unit weakHero;
    weakHero.meta.typeID = "KNIGHT_R0";
    weakHero.meta.guid = "u-tutorial-weak";
    WorldEntity* weakEntity = rig.worldInst->CreateWorldInstUserUnit(weakHero);
    ASSERT_NE(weakEntity, nullptr);
    std::vector<std::int32_t> members = fixtureParty;
    members.resize(std::min<std::size_t>(members.size(), 4));
    members.push_back(weakEntity->id().Value);
    Party("Default", members);
    const std::size_t editListeners = editButton.onClick.ListenerCount();
    EXPECT_TRUE(Click(*o.Find("Edit/Panel/Touch")));  // the player goes to edit the party
    EXPECT_EQ(editButton.onClick.ListenerCount(), editListeners - 1) << "the zone popup's watch ended";
    Engine::SceneObject* popupCatcher = o.Find("Enter/TutorialPressCatcher");
    EXPECT_TRUE(popupCatcher == nullptr || !popupCatcher->activeSelf()) << "the popup's Enter is its own again";
    AdvanceUnscaled(1.0f);
    UI::MenuUI* top = hub->TopMenu();
    ASSERT_NE(top, nullptr);
    auto* screen = top->gameObject()->GetComponent<UI::Party::ManageParty>();
    ASSERT_NE(screen, nullptr) << "the edit opened the party management";
    EXPECT_TRUE(finished.empty()) << "the advice still applies";
    EXPECT_TRUE(next.IsWatching()) << "the watch moved to the party screen";
    // A chapter that ends while watching gives the button back.
    chapter->TriggerChapterFinishedEvent(true);
    EXPECT_FALSE(next.IsWatching());
    EXPECT_EQ(screen->OnClose.ListenerCount(), 0u);
    Engine::SceneObject* screenEnter = screen->EnterButton.Resolve(*screen->gameObject());
    ASSERT_NE(screenEnter, nullptr);
    Engine::SceneObject* catcher = FindDeepCatcher(*screenEnter);
    EXPECT_TRUE(catcher == nullptr || !catcher->activeSelf()) << "presses reach the screen's Enter again";
}

}  // namespace
