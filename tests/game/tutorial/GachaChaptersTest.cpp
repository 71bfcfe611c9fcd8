// The train station's gacha chapters played through from their packed templates over the hub,
// with the hub's own tutorial and the player's clicks through the event system: the friend train
// chosen on its page, its gift of friend points, the pull on the friend train (reported at its
// press), the hired card, the result and the way back to the lobby; the pickup train's icon
// pointed at (its press chooses the pickup train as the train button does), the pickup ticket,
// the hero choice (the popup's background closes nothing meanwhile), the pull paid with the
// ticket for the chosen hero, the result and the way back, where the chapter ends with its advice
// about the main party (the zone popup's Enter caught and answered with it). The friend train's
// chapter stays playable after its gift only while a friend pull can be paid.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/ProposeSections.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/tutorial/chapters/GachaSections.h"
#include "game/tutorial/support/ChapterPlayRig.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using namespace UI::Village::TrainStation;
using nlohmann::json;

// A one-time reward's reply paying `count` of an item, with the change list the local server
// sends.
std::string ItemGiftReply(const std::string& itemID, int count) {
    const json item = {{"itemID", itemID}, {"now", count},     {"added", count},
                       {"spent", 0},       {"lastAddDate", 0}, {"newAdded", true}};
    return json{
        {"wiChanges", json::array({{{"keys", {"item", itemID}}, {"deltaItem", {{"item", item}, {"delta", count}}}}})},
        {"addValuResults",
         json::array({{{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", itemID}, {"count", count}}}}}}})}}
        .dump();
}

// A single pull's reply: one new hero.
std::string PullReply(const std::string& unitID) {
    const json unit = {
        {"meta", {{"typeID", unitID}, {"guid", "u-pull"}}}, {"growth", {{"level", 1}, {"upperPsvLv", 0}}},
        {"gears", {{"GA", ""}, {"GB", ""}, {"GC", ""}}},    {"hashtag", {{"point", 0}, {"activeIDs", json::array()}}},
        {"conf", {{"locked", false}, {"newAdded", true}}},  {"createDate", 0}};
    return json{{"wiChanges", json::array({{{"keys", {"unit", "add"}}, {"valUnit", unit}}})},
                {"addValuResults", json::array({{{"valuObj", {{"category", "UNT"}, {"UNT", {{"unitID", unitID}}}}},
                                                 {"addedRes", {{"unitGuid", "u-pull"}}}}})}}
        .dump();
}

class GachaChapters : public ChapterPlayRig {
protected:
    GachaChapters() { contOpenRows = UITest::ContOpenRowsOf({"/contopen/ContOpen.json"}); }

    void SetUp() override {
        ChapterPlayRig::SetUp();
        if (HasFatalFailure()) return;
        Settle();
        Toolkit().GetEventBus().SubscribeTutorialFinishedEvent(
            [this](const void*, const TutorialEventFinishedArgs& a) { reported.push_back(a.TutorialID); });
    }
    bool ClickLifted() { return LiftedObject() && Click(TouchOf(*LiftedObject())); }
    TrainStation* Station() { return dynamic_cast<TrainStation*>(hub->TopMenu()); }

    // From the lobby to the station: the village tab and the station's building under the hand.
    void EnterStation() {
        ASSERT_TRUE(Running("EnterVillage"));
        EXPECT_EQ(Lifted(), "Btn");
        ASSERT_TRUE(ClickLifted());
        AdvanceUnscaled(1.0f);
        ASSERT_TRUE(Running("EnterStation")) << "the fixture account's station is built";
        ASSERT_TRUE(Click(*Board().Find("Building")));
        AdvanceUnscaled(1.0f);
        while (rig.server.Open() > 0) rig.server.Reply();
        ASSERT_NE(Station(), nullptr) << "the station opened";
    }
    // Asks the page's gift at its Next and answers it; the reward popup closed by a press on
    // it, which nothing of the chapter covers.
    void TakeGift(const std::string& page, const std::string& otrID, const std::string& itemID, int count) {
        ASSERT_TRUE(WaitFor(page));
        ASSERT_TRUE(Section(page + "/PageA")->activeSelf());
        ASSERT_TRUE(Click(*Section(page + "/PageA/NextButton")));
        ASSERT_EQ(rig.server.calls.back().cmd, "oneTimeReward/takeReward");
        EXPECT_EQ(rig.server.calls.back().request.value("otrID", ""), otrID);
        rig.server.Reply(ItemGiftReply(itemID, count));
        Frame();
        auto* popup = dynamic_cast<UI::CommonValuPopup*>(hub->TopModal());
        ASSERT_NE(popup, nullptr) << "the gift shows";
        EXPECT_EQ(rig.f().GetInvenItemCount(itemID), count);
        for (int i = 0; i < 10 && (popup->IsPlayingOpeningAnimation || popup->IsObtaining()); ++i)
            AdvanceUnscaled(0.5f);
        ASSERT_TRUE(Click(*popup->gameObject()->Find(UI::CommonValuPopup::TouchAreaPath)))
            << "the reward popup takes the press";
        for (int i = 0; i < 10 && hub->TopModal() == popup; ++i) AdvanceUnscaled(0.5f);
        ASSERT_NE(hub->TopModal(), popup) << "the press closed the reward popup";
        EXPECT_FALSE(Section(page + "/PageB")->activeSelf());
    }
    // The lifted pull button pressed: the pull's call with its menu and cost number, answered
    // with one hero, and the hired card turned over once it is pointed at.
    void Pull(const std::string& menuID, int costNo, const std::string& unitID) {
        EXPECT_EQ(Lifted(), "GetOneButton");
        ASSERT_TRUE(ClickLifted());
        EXPECT_EQ(dynamic_cast<TrainStationRecruitPopup*>(hub->TopModal()), nullptr) << "an item's price asks nothing";
        ASSERT_EQ(rig.server.calls.back().cmd, "gacha/gachaV4");
        const json& prm = pulled = rig.server.calls.back().request;
        EXPECT_EQ(prm.value("menuID", ""), menuID);
        EXPECT_EQ(prm.value("costNo", 0), costNo);
        rig.server.Reply(PullReply(unitID));
        ASSERT_TRUE(WaitFor("UnveilUnit"));
        for (int i = 0; i < 120 && Lifted() != "BaseButton"; ++i) Frame();
        ASSERT_EQ(Lifted(), "BaseButton") << "the hired card is pointed at";
        Engine::SceneObject* touch = LiftedObject()->Find("TouchPanel");
        ASSERT_NE(touch, nullptr);
        PointerDown(CentreOf(*touch));
        Frame();
        PointerUp(CentreOf(*touch));
        AdvanceUnscaled(0.7f);
    }
    // The hire's back button, the station's and the lobby's tab, each under the hand; with
    // `advice`, the chapter then waits with its party advice for the zone popup, whose Enter it
    // catches (no battle starts) and answers with its panel, whose Next ends it.
    void LeaveToTheLobby(bool advice = false) {
        for (const char* step : {"LeaveHireScreen", "CloseStation", "BackToLobby"}) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(WaitFor(step));
            ASSERT_NE(LiftedObject(), nullptr);
            ASSERT_TRUE(ClickLifted());
            AdvanceUnscaled(0.8f);
        }
        if (advice) {
            ASSERT_TRUE(WaitFor("ProposeParty"));
            for (int i = 0; i < 10; ++i) Frame();
            ASSERT_TRUE(Running("ProposeParty")) << "the advice waits for the zone popup";
            Engine::SceneObject* panel = Section("ProposeParty/Panel");
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->activeSelf());
            Engine::SceneObject* o = hub->PushMenu("MainLobby/ZoneEnterPopup");
            auto* popup = o ? o->GetComponent<UI::ZoneEnterPopup>() : nullptr;
            ASSERT_NE(popup, nullptr);
            Settle();
            Engine::SceneObject* enter = popup->EnterButton.Resolve(*o);
            ASSERT_NE(enter, nullptr);
            ASSERT_TRUE(Click(*enter));
            Frame();
            EXPECT_TRUE(panel->activeInHierarchy()) << "the Enter is answered with the advice";
            EXPECT_EQ(hub->TopMenu(), popup) << "no battle starts";
            EXPECT_FALSE(ended);
            ASSERT_TRUE(Click(*panel->Find("NextButton")));
            popup->CloseMenu();
            AdvanceUnscaled(0.5f);
        }
        for (int i = 0; i < 120 && !ended; ++i) Frame();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(aborted);
        EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
        EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    }

    std::vector<std::string> reported;
    json pulled;  // the last pull's request
};

// The friend train's chapter over a calm lobby: its page chooses the friend train, the gift pays
// a friend pull's points, and the pull is the friend train's, paid with them.
TEST_F(GachaChapters, TheFriendTrainsChapterPullsOnTheFriendTrainWithItsGift) {
    auto rule = CreateChapterPlayer("TUT_021");
    ASSERT_NE(rule, nullptr);
    rule->Init(Toolkit(), nullptr);
    EXPECT_TRUE(rule->IsReady()) << "the friend train opens at the first zone";
    Play("TUT_021");
    if (HasFatalFailure()) return;
    EnterStation();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor("AboutFriendGacha"));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Station()->CurrentTrain(), ETrainType::FREE_TRAIN) << "the page chose the friend train";
    ASSERT_TRUE(Click(*Section("AboutFriendGacha/NextButton")));
    TakeGift("GiveFriendPoints", "TUTO_GIVE_FRIEND_GACHA_TICKET", "FRIEND_POINT", 10);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor("Pull"));
    // The pull button, lifted under the hand, shows its price.
    auto* button = LiftedObject() ? LiftedObject()->GetComponent<TrainStationGachaButton>() : nullptr;
    ASSERT_NE(button, nullptr);
    const auto& price = button->Price();
    ASSERT_TRUE(price && price->ITM);
    EXPECT_EQ(price->ITM->itemID, "FRIEND_POINT");
    EXPECT_TRUE(reported.empty());
    Pull("GM_FREE", 1, "ARCHER_R1");
    if (HasFatalFailure()) return;
    EXPECT_EQ(reported, std::vector<std::string>{"TUT_021"}) << "the pull's press reports the chapter";
    // A restart here, between the pull and the chapter's end: the login carries the reported
    // chapter, which does not play again (its gift is taken, its points are spent).
    {
        const std::unordered_set<std::string> doneBefore = rig.w().hasWorldFinishedTutorialIDSet()
                                                               ? rig.w().worldFinishedTutorialIDSet().Value
                                                               : std::unordered_set<std::string>{};
        std::unordered_set<std::string> login = doneBefore;
        login.insert(reported.begin(), reported.end());
        rig.w().ReplaceWorldFinishedTutorialIDSet(login);
        auto again = CreateChapterPlayer("TUT_021");
        ASSERT_NE(again, nullptr);
        again->Init(Toolkit(), nullptr);
        EXPECT_TRUE(again->IsFinishedTutorialPlayer()) << "done from the pull on";
        rig.w().ReplaceWorldFinishedTutorialIDSet(doneBefore);
    }
    ASSERT_TRUE(WaitFor("AboutFriendHero"));
    ASSERT_TRUE(Click(*Section("AboutFriendHero/NextButton")));
    LeaveToTheLobby();
}

// The pickup train's chapter: the icon pointed at chooses the pickup train, the ticket comes, the
// hero is chosen in its popup (whose dark background closes nothing meanwhile) and the pull is
// paid with the ticket; a pull without currencies or items goes on at once after the result's
// Next.
TEST_F(GachaChapters, ThePickupTrainsChapterPullsTheChosenHeroWithItsTicket) {
    Play("TUT_022");
    if (HasFatalFailure()) return;
    EnterStation();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor("AboutPickupGacha"));
    for (int i = 0; i < 30 && Lifted() != "Icon"; ++i) Frame();
    ASSERT_EQ(Lifted(), "Icon") << "the pickup train's icon is pointed at";
    EXPECT_TRUE(Section("AboutPickupGacha/PageB")->activeSelf());
    EXPECT_FALSE(Section("AboutPickupGacha/PageA")->activeSelf());
    // Back on the normal train, the icon's press chooses the pickup train again.
    Station()->GetTrainBoard()->OnClickTrainButton(static_cast<int>(ETrainType::NORMAL_TRAIN));
    ASSERT_EQ(Station()->CurrentTrain(), ETrainType::NORMAL_TRAIN);
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(ClickLifted());
    EXPECT_EQ(Station()->CurrentTrain(), ETrainType::PICKUP_TRAIN);
    TakeGift("GiveTicket", Tut022::kOneTimeRewardID, "GT_PICKUP", 1);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(WaitFor("OpenHeroChoice"));
    EXPECT_EQ(Lifted(), "UnitSelectButton");
    ASSERT_TRUE(ClickLifted());
    ASSERT_TRUE(WaitFor("ChooseHero"));
    auto* choice = dynamic_cast<TrainStationUnitSelectPopup*>(hub->TopModal());
    ASSERT_NE(choice, nullptr);
    AdvanceUnscaled(0.5f);
    PressAnywhere();
    EXPECT_EQ(hub->TopModal(), choice) << "a touch beside the popup closes nothing";
    Engine::SceneObject* hero = nullptr;
    for (auto* icon : choice->gameObject()->GetComponentsInChildren<UI::Icons::UnitIcon>(false))
        if (icon->UnitID == "HELENA_CLASSIC") hero = icon->gameObject();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(Click(TouchOf(*hero)));
    ASSERT_EQ(choice->SelectedUnitID(), "HELENA_CLASSIC");
    AdvanceUnscaled(0.3f);
    while (rig.server.Open() > 0) rig.server.Reply();
    ASSERT_TRUE(Click(*choice->gameObject()->Find("Main/SelectButton")));
    ASSERT_EQ(rig.server.Open(), 1u);
    ASSERT_EQ(rig.server.calls.back().cmd, "gacha/setPickupUnitID");
    EXPECT_EQ(rig.server.calls.back().request.value("unitID", ""), "HELENA_CLASSIC");
    rig.server.Reply();
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(WaitFor("Pull")) << "the choice closed the popup";
    auto* background = hub->GetModalBackground()->GetComponent<UI::ModalBG>();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->enabled) << "the background closes modals again";

    // The pull button, lifted under the hand, shows its price.
    auto* button = LiftedObject() ? LiftedObject()->GetComponent<TrainStationGachaButton>() : nullptr;
    ASSERT_NE(button, nullptr);
    const auto& price = button->Price();
    ASSERT_TRUE(price && price->ITM);
    EXPECT_EQ(price->ITM->itemID, "GT_PICKUP") << "the ticket pays";
    Pull("GM_PICKUP", 2, "HELENA_CLASSIC");
    if (HasFatalFailure()) return;
    EXPECT_FALSE(pulled.value("pickupOpenID", "").empty()) << "the pull names the pickup window";
    ASSERT_TRUE(WaitFor("AboutGachaResult"));
    ASSERT_TRUE(Click(*Section("AboutGachaResult/Page/NextButton")));
    EXPECT_EQ(dynamic_cast<UI::CommonValuPopup*>(hub->TopModal()), nullptr);
    EXPECT_TRUE(reported.empty()) << "the chapter is reported when it ends";
    // With a weak hero first in the main party, the stronger heroes outside it (the chosen one
    // among them) make the chapter end with its advice.
    WorldEntity* party = rig.f().GetUserParty("Default");
    ASSERT_TRUE(party && party->hasWorldPartyUnitEids());
    std::vector<std::int32_t> slots = party->worldPartyUnitEids().Value;
    for (WorldEntity* u : rig.w().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldUnitGuid()})).GetEntities())
        if (ProposeRules::HasWeakMember(rig.f(), {u->id().Value})) {
            slots.at(0) = u->id().Value;
            break;
        }
    party->ReplaceWorldPartyUnitEids(slots);
    const auto members = ProposeRules::MemberEids(rig.f(), "Default");
    ASSERT_TRUE(ProposeRules::HasWeakMember(rig.f(), members));
    ASSERT_TRUE(ProposeRules::AnyStrong(ProposeRules::CandidateUnits(rig.f(), members)));
    LeaveToTheLobby(true);
}

// After its gift the friend train's chapter is playable while the account can pay a friend pull.
TEST_F(GachaChapters, TheFriendTrainsChapterIsPlayableAfterItsGiftOnlyWhileAPullCanBePaid) {
    struct Case {
        const char* name;
        bool given;
        int points;
        bool playable;
    };
    for (const Case& c : {Case{"the gift still to come", false, 0, true}, Case{"given, no points", true, 0, false},
                          Case{"given, nine points", true, 9, false}, Case{"given, a pull's points", true, 10, true}}) {
        SCOPED_TRACE(c.name);
        rig.w().ReplaceWorldHeroOTRTaken({});
        if (c.given) rig.w().ReplaceWorldHeroOTRTaken({"TUTO_GIVE_FRIEND_GACHA_TICKET"});
        rig.f().GetItemEntity("FRIEND_POINT")->ReplaceWorldInvenItemCount(c.points);
        auto p = CreateChapterPlayer("TUT_021");
        ASSERT_NE(p, nullptr);
        p->Init(Toolkit(), nullptr);
        EXPECT_EQ(p->IsPlayable(), c.playable);
    }
}

}  // namespace
