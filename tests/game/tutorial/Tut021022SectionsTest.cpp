// The gacha chapters' own sections over the hub, with the player's clicks through the event
// system: the friend train's page, whose Next does nothing before the station shows and which
// then asks the station for its friend train; the pull's press, which goes on to its second
// continuation and reports the friend train's chapter (not the station hire's); and the pickup
// ticket, skipped once given, shown in the reward popup and going on when it closes, and ending
// the chapter with its reason when the server refuses it; the pickup target popup, which a touch
// on the dark background no longer closes and whose close button's touch area is hidden, the
// background closing modals again once the popup closes or the chapter ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/GachaSections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/TrainStation.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using namespace UI::Village::TrainStation;

// Sets single gacha-chapter steps running over the live hub menus and checks which step follows,
// what is reported and what the server is asked. Each test adds its own steps below a bare
// chapter, and Start makes one of them the head, wires the recorders for abort reasons and
// finished chapters, and only then lets the chapter proceed. Whether the station opens before or
// after Start matters: the friend train's step has to wait for it, while the pull and the popup
// step find it already there. A test that runs several rounds switches its steps off between them
// by hand.
class GachaSections : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.Frame();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Child(root, "Hand").SetActive(false);
    }
    template <class S>
    S& Add(const std::string& name, const std::vector<std::string>& next = {}) {
        Engine::SceneObject& step = Child(*ChapterBoard().Find("Chapter"), name);
        step.SetActive(false);
        S& s = step.AddComponent<S>();
        // Only the followers are recorded here; the step joins the chapter's own list when Start
        // names it as the head.
        for (const std::string& n : next) s.NextTutorialSections.push_back(Ref("../" + n));
        return s;
    }
    void Start(const std::string& first, const char* id) {
        chapter->TutorialSections = {Ref(first)};
        chapter->Init(id, Toolkit());
        for (TutorialSection* s : ChapterBoard().GetComponentsInChildren<TutorialSection>(true))
            s->AbortedEvent.AddListener(
                [this](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        // Each Start subscribes once more. The pull test, which compares the list exactly,
        // therefore starts its chapter a single time.
        Toolkit().GetEventBus().SubscribeTutorialFinishedEvent(
            [this](const void*, const TutorialEventFinishedArgs& a) { reported.push_back(a.TutorialID); });
        chapter->Proceed();
    }
    TrainStation* OpenStation() {
        Engine::SceneObject* root = hub->PushMenu(std::string(TrainStation::kTemplate));
        auto* station = root ? root->GetComponent<TrainStation>() : nullptr;
        if (station) station->Initialize([](bool) {});
        AdvanceUnscaled(0.8f);
        while (rig.server.Open() > 0) rig.server.Reply();
        return station;
    }
    bool Running(const std::string& name) {
        Engine::SceneObject* s = ChapterBoard().Find("Chapter/" + name);
        return s && s->activeSelf();
    }
    M2TutorialChapter* chapter = nullptr;
    std::vector<std::string> reasons, reported;
};

TEST_F(GachaSections, TheFriendTrainsPageGoesOnOnlyOnceTheStationShowsItsFriendTrain) {
    auto& about = Add<Tut021::AboutFriendGachaSection>("About", {"Pull"});
    about.NextButton = Ref("NextButton");
    ButtonChild(*about.gameObject(), "NextButton");
    Add<M4TutorialSection>("Pull");
    Start("About", "TUT_021");
    Frame();
    // Here the button is directly under the section and not on a hidden page, so a real click
    // reaches it even before the station opens; the section itself has to turn it down.
    ASSERT_TRUE(Click(*about.gameObject()->Find("NextButton")));
    EXPECT_TRUE(Running("About")) << "a Next before the station does nothing";
    EXPECT_TRUE(about.IsWaitingFriendTrain());
    TrainStation* station = OpenStation();
    ASSERT_NE(station, nullptr);
    Frame();
    EXPECT_FALSE(about.IsWaitingFriendTrain());
    ASSERT_NE(station->GetTrainBoard(), nullptr);
    EXPECT_EQ(station->GetTrainBoard()->Index(), 0) << "the board chose the friend train";
    ASSERT_TRUE(Click(*about.gameObject()->Find("NextButton")));
    EXPECT_TRUE(Running("Pull"));
    EXPECT_TRUE(reasons.empty()) << ::testing::PrintToString(reasons);
}

TEST_F(GachaSections, ThePullGoesToItsSecondContinuationAndReportsTheFriendTrainsChapter) {
    // Confirm is index 0 and Result index 1, so ending up on Result shows that the second follower
    // was taken and not the first.
    auto& pull = Add<Tut021::DoGachaSection>("Pull", {"Confirm", "Result"});
    Engine::SceneObject& holder = Child(*pull.gameObject(), "ButtonPointer");
    auto& pointer = holder.AddComponent<BaseButtonPointer>();
    pointer.TargetPath = "BattleSceneUI/MenuWinBase/VillageStation/GachaButtons/GetOneButton";
    // Resolved from the holder: ".." is Pull and "../.." is Chapter, which gives
    // Chapter/TargetBoard.
    pointer.TargetBoard = Ref("../../TargetBoard");
    pointer.Pointer = Ref("../../Hand");
    pull.ClickableTargetPointer = Ref("ButtonPointer");
    Add<M4TutorialSection>("Confirm");
    Add<M4TutorialSection>("Result");
    // The station comes first here, since TargetPath names a button inside it that the pointer
    // moves to the board when the step starts.
    ASSERT_NE(OpenStation(), nullptr);
    Start("Pull", "TUT_021");
    Frame();
    Engine::SceneObject* button = ChapterBoard().Find("Chapter/TargetBoard/GetOneButton");
    ASSERT_NE(button, nullptr) << "the pull button is lifted under the hand";
    ASSERT_TRUE(Click(*button));
    EXPECT_TRUE(Running("Result"));
    EXPECT_FALSE(Running("Confirm"));
    // The finish is reported at the pull, while Result is still running, and exactly once.
    EXPECT_EQ(reported, (std::vector<std::string>{"TUT_021"}));
}

TEST_F(GachaSections, ThePickupTicketIsGivenOnceShownAndARefusalEndsTheChapter) {
    auto& give = Add<Tut022::GivePickupGachaTicketSection>("Give", {"After"});
    for (const char* page : {"PageA", "PageB"}) Child(*give.gameObject(), page).SetActive(false);
    ButtonChild(*give.gameObject()->Find("PageA"), "NextButton");
    give.SubsectionA = Ref("PageA");
    give.SubsectionB = Ref("PageB");
    give.NextButton = Ref("PageA/NextButton");
    Add<M4TutorialSection>("After");
    Engine::SceneObject& self = *give.gameObject();
    // Works on a copy of the taken set and writes it back whole. Erasing an id that is not in it
    // does nothing, so the call works whatever the round before left.
    auto untake = [this] {
        auto taken = rig.w().worldHeroOTRTaken().Value;
        taken.erase(Tut022::kOneTimeRewardID);
        rig.w().ReplaceWorldHeroOTRTaken(taken);
    };

    // Refused: the chapter ends with the reason, the ticket not shown.
    Start("Give", "TUT_022");
    ASSERT_TRUE(self.Find("PageA")->activeSelf());
    ASSERT_TRUE(Click(*self.Find("PageA/NextButton")));
    EXPECT_TRUE(self.Find("PageB")->activeSelf()) << "page B while the ticket is asked for";
    ASSERT_EQ(rig.server.calls.back().cmd, "oneTimeReward/takeReward");
    EXPECT_EQ(rig.server.calls.back().request.value("otrID", ""), Tut022::kOneTimeRewardID);
    rig.server.Reply(R"({"fec": "OTR_NOT_FOUND"})");
    Frame();
    // The reason is a fixed text with the reward's id behind it. Start has run once by now, so
    // each section has one listener and one refusal gives one entry.
    EXPECT_EQ(reasons,
              (std::vector<std::string>{std::string(Tut022::kRewardRefusedReason) + Tut022::kOneTimeRewardID}));
    // A cast of null gives null, so this holds with no modal at all as well as with another one,
    // such as an error popup, on top.
    EXPECT_EQ(dynamic_cast<UI::CommonValuPopup*>(hub->TopModal()), nullptr);

    // Given: shown in the reward popup, the section going on when it closes.
    reasons.clear();
    // The section is put back to the inactive state Add left it in, and the reasons above are
    // emptied, so this round is judged on its own.
    self.SetActive(false);
    untake();
    Start("Give", "TUT_022");
    ASSERT_TRUE(Click(*self.Find("PageA/NextButton")));
    rig.server.Reply(
        R"({"addValuResults": [{"valuObj": {"category": "ITM", "ITM": {"itemID": "HOLY_BRANCH", "count": 1}}}]})");
    Frame();
    auto* popup = dynamic_cast<UI::CommonValuPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Running("Give")) << "it waits for the popup";
    popup->CloseModal();
    Frame();
    EXPECT_TRUE(Running("After"));

    // Given before: on at once, no page and no call.
    ASSERT_TRUE(World::IsOneTimeRewardTaken(*rig.facade, Tut022::kOneTimeRewardID));
    ChapterBoard().Find("Chapter/After")->SetActive(false);
    // An unchanged count shows that no request went out, which looking at the last call could not
    // tell.
    const std::size_t calls = rig.server.calls.size();
    Start("Give", "TUT_022");
    EXPECT_TRUE(Running("After"));
    EXPECT_FALSE(self.Find("PageA")->activeSelf());
    EXPECT_EQ(rig.server.calls.size(), calls);
    EXPECT_TRUE(reasons.empty()) << ::testing::PrintToString(reasons);
}

TEST_F(GachaSections, ThePickupTargetPopupIsClosedOnlyByAChoiceWhileTheSectionWaits) {
    Add<Tut022::SelectPickupTargetUnitSection>("Select", {"After"});
    Add<M4TutorialSection>("After");
    auto* modalBG = hub->GetModalBackground() ? hub->GetModalBackground()->GetComponent<UI::ModalBG>() : nullptr;
    ASSERT_NE(modalBG, nullptr);
    // The first round must leave the background enabled, or the check for a disabled one in the
    // second would hold without the section doing anything.
    for (const bool endEarly : {false, true}) {
        SCOPED_TRACE(endEarly ? "the chapter ends first" : "the popup closes");
        ASSERT_NE(OpenStation(), nullptr);
        Engine::SceneObject* o = hub->PushModal(std::string(TrainStationUnitSelectPopup::kTemplate));
        ASSERT_NE(o, nullptr);
        AdvanceUnscaled(0.5f);
        Start("Select", "TUT_022");
        EXPECT_TRUE(reasons.empty()) << ::testing::PrintToString(reasons);
        EXPECT_FALSE(modalBG->enabled) << "a touch beside the popup no longer closes it";
        EXPECT_FALSE(o->Find("Main/CloseButton/ButtonPanel/Touch")->activeSelf());
        EXPECT_NE(dynamic_cast<TrainStationUnitSelectPopup*>(hub->TopModal()), nullptr);
        if (endEarly) {
            // The sections are told directly that the chapter ends, with the popup still open, so
            // the background can come back only through OnChapterEnding and not through the popup
            // closing.
            for (TutorialSection* s : ChapterBoard().GetComponentsInChildren<TutorialSection>(true))
                s->OnChapterEnding();
            EXPECT_TRUE(modalBG->enabled) << "the chapter's end gives the background back";
            hub->ForceCloseAllModals();
        } else {
            // Closed from code because the touch area of its close button is hidden; the section
            // sees it gone in the next frame.
            o->GetComponent<TrainStationUnitSelectPopup>()->CloseModal();
            Frame();
            EXPECT_TRUE(Running("After"));
            EXPECT_TRUE(modalBG->enabled);
        }
        hub->ForceCloseAllMenu();
        AdvanceUnscaled(0.5f);
        for (const char* name : {"Select", "After"})
            ChapterBoard().Find(std::string("Chapter/") + name)->SetActive(false);
    }
}

}  // namespace
