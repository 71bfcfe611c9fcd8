// The friend request chapter's own sections over the hub, with the hub's own tutorial and the
// player's clicks through the event system: the wait for a lobby nothing covers, and the request
// button of the first recommended player lifted under the hand once the friend menu's
// recommendations show, its press running the row's own request after the section went on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/FeatureSections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/social/FriendMenu.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFriends.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using nlohmann::json;

constexpr const char* kMenu = "BattleSceneUI/MenuWinBase/Friend";

class Tut007Sections : public HubTutorialRig {
protected:
    // A chapter on the tutorial's board of one section of type S on its object "Step".
    template <class S>
    S& MakeChapter() {
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Child(root, "Hand").SetActive(false);
        Engine::SceneObject& step = Child(root, "Step");
        step.SetActive(false);
        S& s = step.AddComponent<S>();
        chapter->TutorialSections.push_back(Ref("Step"));
        return s;
    }
    // The chapter's start, its end and its section's aborts recorded (a section's listeners are
    // reset by the chapter's initialisation, so they are added after it).
    void StartChapter(TutorialSection* s = nullptr) {
        chapter->Init("TUT_007", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        if (s)
            s->AbortedEvent.AddListener(
                [this](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        chapter->Proceed();
    }

    std::string Me() { return World::GetOwnGameUserID(*rig.facade); }
    // The friend menu as the side menu opens it, its query answered: one friend, and the
    // recommended players `reco`.
    Engine::SceneObject* OpenFriendMenu(const std::vector<std::string>& reco) {
        AdvanceUnscaled(0.5f);
        // The hub's own calls so far answered first: the sequenced replies come in order.
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.Frame();
        Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
        Engine::SceneObject* button = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Friend") : nullptr;
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return nullptr;
        EXPECT_TRUE(Click(*button)) << "the side menu's friend button is reached";
        if (rig.server.calls.empty()) return nullptr;
        EXPECT_EQ(rig.server.calls.back().cmd, "friend/queryFriends");
        const json friends = json::array({{{"plGaUID1", Me()},
                                           {"plGaUID2", "gu-A"},
                                           {"connState", 200},
                                           {"pointDaySentBy1", 0},
                                           {"pointDaySentBy2", 0},
                                           {"pointDayRcvdBy1", 0},
                                           {"pointDayRcvdBy2", 0}}});
        rig.server.Reply(json{{"friends", friends},
                              {"frReco", {{"listDay", World::GetCurrEpochDay(*rig.facade)}, {"plGaUIDs", reco}}}}
                             .dump());
        rig.Frame();
        AdvanceUnscaled(0.5f);  // the menu's opening
        EXPECT_FALSE(hub->IsLoadingWindowOpened("QueryFriends"));
        EXPECT_NE(uiMainRoot->Find(kMenu), nullptr);
        return uiMainRoot->Find(kMenu);
    }
    void OpenManageTab() {
        ASSERT_TRUE(Click(std::string(kMenu) + "/MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch"));
    }
    // The player's profile arrives, as the World's profile query stores it.
    void ProfileArrives(const std::string& plGaUID) {
        auto info = std::make_shared<ZR::Res::PlayerInfo>();
        info->plGaUID = plGaUID;
        info->nickname = "Player " + plGaUID;
        info->heroLevel = 12;
        World::WorldFacade::SetSocialPlayerInfo(*World::GetSocialUserEntity(*rig.facade, plGaUID), info);
        rig.Frame();
    }
    // The section of a chapter with its manual button pointer over the chapter's board and hand.
    Tut007::RequestFriendSection& MakeRequestChapter() {
        auto& s = MakeChapter<Tut007::RequestFriendSection>();
        Engine::SceneObject& pointerObject = Child(*s.gameObject(), "ButtonPointer");
        auto& pointer = pointerObject.AddComponent<ManualBaseButtonTargetPointer>();
        pointer.TargetBoard = Ref("../../TargetBoard");
        pointer.Pointer = Ref("../../Hand");
        s.TargetPointer = Ref("ButtonPointer");
        return s;
    }
    M2TutorialChapter* chapter = nullptr;
    std::vector<bool> finished;
    std::vector<std::string> reasons;
};

TEST_F(Tut007Sections, TheStartCheckWaitsForALobbyNothingCovers) {
    struct Case {
        bool popup;  // a message popup covers the lobby when the section starts
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.popup ? "covered" : "calm");
        if (c.popup) hub->OpenMsgPopup("", "Over the lobby", 1, nullptr, "UI_MESSAGE_POPUP");
        AdvanceUnscaled(0.25f);
        MakeChapter<Tut007::CheckTutorialStartableSection>();
        finished.clear();
        StartChapter();
        if (!c.popup) {
            EXPECT_EQ(finished, std::vector<bool>{false}) << "a calm lobby goes on within the same frame";
        } else {
            AdvanceUnscaled(0.5f);
            EXPECT_TRUE(finished.empty()) << "the popup holds the chapter";
            PressBack();
            AdvanceUnscaled(0.5f);
            EXPECT_EQ(finished, std::vector<bool>{false}) << "the chapter goes on once the popup is closed";
        }
        ChapterBoard().DestroyChild(*ChapterBoard().Find("Chapter"));
        Frame();
    }
}

// The request button of the first recommended row is lifted under the hand once the
// recommendations show (not while the menu shows its friends) and every row's player has his
// profile (not while a row still reads without a name), the press goes on with the button back in
// its row and the row's own request sent.
TEST_F(Tut007Sections, TheRequestPointsAtTheFirstRecommendedPlayersButton) {
    auto& s = MakeRequestChapter();
    Engine::SceneObject* menu = OpenFriendMenu({"gu-E", "gu-F"});
    ASSERT_NE(menu, nullptr);
    StartChapter(&s);
    Engine::SceneObject& board = *ChapterBoard().Find("Chapter/TargetBoard");
    AdvanceUnscaled(0.25f);
    EXPECT_TRUE(board.children().empty()) << "the my-friend tab shows: nothing to point at yet";
    OpenManageTab();
    Engine::SceneObject* list = menu->Find("MainPanel/MenuContents/FriendManage/FriendRequest/FriendList");
    ASSERT_NE(list, nullptr);
    auto* panel = list->GetComponent<UI::Social::FriendListPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->Rows().empty());
    UI::Social::FriendRow& first = *panel->Rows().front();
    Engine::SceneObject* button = first.RequestButton.Resolve(*first.gameObject());
    ASSERT_NE(button, nullptr);
    Engine::SceneObject* home = button->parent();
    Frame();
    Frame();  // the frame the tab showed in, and one more
    AdvanceUnscaled(1);
    EXPECT_TRUE(board.children().empty()) << "no row's player has his profile yet";
    ProfileArrives("gu-E");
    Frame();
    EXPECT_TRUE(board.children().empty()) << "the second row still reads without a name";
    ProfileArrives("gu-F");
    Frame();
    ASSERT_EQ(board.children().size(), 1u);
    EXPECT_EQ(board.children().front().get(), button) << "the first row's request button is lifted";
    EXPECT_TRUE(ChapterBoard().Find("Chapter/Hand")->activeSelf());
    EXPECT_TRUE(finished.empty());
    const std::size_t before = rig.server.calls.size();
    ASSERT_TRUE(Click(*button));
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(reasons.empty());
    EXPECT_EQ(button->parent(), home) << "the button is back in its row";
    ASSERT_GT(rig.server.calls.size(), before) << "the row's own request runs";
    EXPECT_EQ(rig.server.calls.back().cmd, "friend/sendFrReq");
    EXPECT_EQ(rig.server.calls.back().request.at("frGaUID"), first.PlGaUID());
}

// A profile that does not come holds the hand only so long: the row is pointed at without it.
TEST_F(Tut007Sections, TheRequestPointsWithoutAProfileThatDoesNotCome) {
    auto& s = MakeRequestChapter();
    ASSERT_NE(OpenFriendMenu({"gu-E"}), nullptr);
    StartChapter(&s);
    OpenManageTab();
    Frame();
    Frame();
    Engine::SceneObject& board = *ChapterBoard().Find("Chapter/TargetBoard");
    AdvanceUnscaled(Tut007::RequestFriendSection::kProfileWaitSeconds - 1);
    EXPECT_TRUE(board.children().empty()) << "still waiting for the profile";
    AdvanceUnscaled(1.5f);
    EXPECT_EQ(board.children().size(), 1u) << "pointed at without the profile";
    EXPECT_TRUE(reasons.empty());
}

TEST_F(Tut007Sections, TheRequestAbortsWithoutARecommendedPlayerOrWithoutTheFriendMenu) {
    struct Case {
        bool menu;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {true, Tut007::RequestFriendSection::kNoRowReason},
        {false, std::string(kMissingComponentReason) + Tut007::RequestFriendSection::kTabPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        auto& s = MakeChapter<Tut007::RequestFriendSection>();
        Engine::SceneObject& pointerObject = Child(*s.gameObject(), "ButtonPointer");
        pointerObject.AddComponent<ManualBaseButtonTargetPointer>().TargetBoard = Ref("../../TargetBoard");
        s.TargetPointer = Ref("ButtonPointer");
        if (c.menu) {
            ASSERT_NE(OpenFriendMenu({}), nullptr);
        }
        reasons.clear();
        finished.clear();
        StartChapter(&s);
        if (c.menu) {
            OpenManageTab();
            Frame();
            Frame();
        }
        EXPECT_EQ(reasons, std::vector<std::string>{c.reason});
        EXPECT_EQ(finished, std::vector<bool>{true}) << "the abort ends the chapter";
        hub->ForceCloseAllMenu();
        for (int i = 0; i < 4 && !Popups().empty(); ++i) PressBack();
        AdvanceUnscaled(0.5f);
        if (Engine::SceneObject* o = ChapterBoard().Find("Chapter")) ChapterBoard().DestroyChild(*o);
        Frame();
    }
}

}  // namespace
