// The console's friend lists over the fixture account, opened from the friend hub by clicks,
// their calls answered by the local game server: a row per relation with its state and side,
// the single friend actions plain and played by the other player (the request's fields, the
// server's relation after it, the toasts, the reward popup only for a plain point taken), the
// recommendations, and a search whose rows are replaced by the next search.
#include "game/debug/contenttest/ConsoleServerRig.h"

#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/debug/contenttest/ContTestFriend.h"
#include "game/debug/contenttest/ContTestFriendList.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/WorldCheats.h"
#include "game/world/WorldFriends.h"

namespace ContTestFriendListTest {
namespace {

using namespace Debug::ContTest;

class ContTestFriendLists : public ContTestRig::ConsoleServerRig {
protected:
    std::string self;

    void SetUp() override {
        ConsoleServerRig::SetUp();
        // The World is the server's player: his game id, and the relations the server holds.
        self = local->LoginRes().at("user").at("gameUserID").get<std::string>();
        World::GetUserSelf(rig.f())->ReplaceWorldUserGameUserID(self);
        std::vector<WorldEntity*> relations;
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldFriendUIDKey()).GetEntities()) relations.push_back(e);
        for (WorldEntity* e : relations) e->Destroy();
        World::SendFriendQueryFriends(rig.f(), [](const auto&) {});
        Settle();
    }
    Engine::SceneObject& OpenFromHub(const char* menuButton) {
        auto* friendHub = OpenWindow<ContTestAccountFriend>(ContTestAccountFriend::kPath);
        EXPECT_NE(friendHub, nullptr);
        Press(friendHub->gameObject()->Find(std::string("Window/Buttons/") + menuButton));
        Settle();
        return *hub->TopModal()->gameObject();
    }
    static std::vector<std::string> Ids(Engine::SceneObject& rows) {
        std::vector<std::string> ids;
        for (const auto& r : rows.children()) ids.push_back(Label(*r, "UserID"));
        return ids;
    }
    static Engine::SceneObject& RowOf(Engine::SceneObject& rows, const std::string& id) {
        for (const auto& r : rows.children())
            if (Label(*r, "UserID") == id) return *r;
        ADD_FAILURE() << "no row " << id;
        return *rows.child(0);
    }
    bool SentNothingOf(std::size_t before) const { return sent.size() == before; }
};

TEST_F(ContTestFriendLists, EachRelationsActionsRunPlainAndAsTheOtherPlayerAtTheServer) {
    Engine::SceneObject& window = OpenFromHub("MenuFriendButton");
    ASSERT_NE(window.GetComponent<ContTestAccountFriendList>(), nullptr);
    Engine::SceneObject& rows = *window.Find("Window/List/Viewport/FriendRows");
    ASSERT_EQ(Ids(rows), (std::vector<std::string>{"gu-npc-01", "gu-npc-02", "gu-npc-03", "gu-npc-04"}));
    Engine::SceneObject& cleo = RowOf(rows, "gu-npc-03");
    EXPECT_EQ(Label(cleo, "ConnState"), "ReqBy1");
    EXPECT_EQ(Label(cleo, "OneTwoText"), "(ME=1)");
    EXPECT_EQ(Label(RowOf(rows, "gu-npc-04"), "ConnState"), "ReqBy2");

    // The tester takes his request back: the plain form names the other player only.
    Press(cleo.Find("Actions/cancelFrReq"));
    ASSERT_EQ(Last().cmd, "friend/cancelFrReq");
    EXPECT_EQ(Last().request.at("frGaUID"), "gu-npc-03");
    EXPECT_EQ(Last().request.value("cheat_myGaUID", std::string()), "");
    EXPECT_EQ(ToastText(), "[ContTest] gu-npc-03에게 보낸 친구 신청을 취소 - 성공");
    EXPECT_EQ(Label(cleo, "ConnState"), "CancelBy1") << "the row follows the relation";

    // The other player asks the tester: the request names the tester and, as actor, the other.
    Press(cleo.Find("CheatActions/sendFrReq"));
    ASSERT_EQ(Last().cmd, "friend/sendFrReq");
    EXPECT_EQ(Last().request.at("frGaUID"), self);
    EXPECT_EQ(Last().request.at("cheat_myGaUID"), "gu-npc-03");
    EXPECT_EQ(ToastText(), "[ContTest] CHEAT gu-npc-03가 나가에 친구 신청 - 성공");
    EXPECT_EQ(Label(cleo, "ConnState"), "ReqBy2");
    // Accepted by the tester; a second accept finds no request and says why.
    Press(cleo.Find("Actions/acceptFrReq"));
    EXPECT_EQ(Label(cleo, "ConnState"), "Connected");
    Press(cleo.Find("Actions/acceptFrReq"));
    EXPECT_EQ(ToastText(), "[ContTest] gu-npc-03의 친구 신청을 수락 - 실패 FRIEND_REQ_NOT_FOUND");
    EXPECT_EQ(Label(cleo, "ConnState"), "Connected");
    // The other player ends it.
    Press(cleo.Find("CheatActions/unfriend"));
    EXPECT_EQ(ToastText(), "[ContTest] CHEAT gu-npc-03가 나와의 친구 끊기 - 성공");
    EXPECT_EQ(Label(cleo, "ConnState"), "UnfriendBy2");

    // A point the tester sends is taken by the other player: no reward for the tester.
    Engine::SceneObject& boris = RowOf(rows, "gu-npc-02");
    Press(boris.Find("Actions/sendFrPoint"));
    EXPECT_EQ(ToastText(), "[ContTest] gu-npc-02에게 친구 포인트 보내기 - 성공");
    Press(boris.Find("CheatActions/receiveFrPoint"));
    EXPECT_EQ(ToastText(),
              "[ContTest] CHEAT gu-npc-02에게 내가 보넨 친구 포인트 받기 - 성공 (포인트 지급은 처리되지 않음.)");
    EXPECT_EQ(hub->TopModal()->gameObject(), &window) << "no reward popup";
    Press(boris.Find("CheatActions/receiveFrPoint"));
    EXPECT_EQ(ToastText(), "[ContTest] CHEAT gu-npc-02에게 내가 보넨 친구 포인트 받기 - 실패 FRIEND_POINT_NOT_SENT");
    // The point the other player sent earlier, taken by the tester: its reward shows.
    Press(boris.Find("Actions/receiveFrPoint"));
    EXPECT_EQ(ToastText(), "[ContTest] gu-npc-02가 보내준 친구 포인트 받기 - 성공");
    EXPECT_NE(hub->TopModal()->gameObject(), &window) << "the reward popup";

    // An action outside the seven sends nothing.
    const std::size_t before = sent.size();
    boris.GetComponent<ContTestAccountFriendListRow>()->OnFriendActionButtonPressed("befriend");
    Answer();
    EXPECT_TRUE(SentNothingOf(before));
}

TEST_F(ContTestFriendLists, AReversedActionThatDoesNotNameTheTesterIsRefused) {
    // The server's side of the test form: the named player must be the tester himself.
    const auto reply = local->Post("friend/sendFrReq", {{"frGaUID", "gu-npc-06"}, {"cheat_myGaUID", "gu-npc-05"}});
    EXPECT_EQ(reply.at("funcRes").at("fec"), "INVALID_PARAM");
    const auto self_ = local->Post("friend/sendFrReq", {{"frGaUID", self}, {"cheat_myGaUID", self}});
    EXPECT_EQ(self_.at("funcRes").at("fec"), "INVALID_PARAM");
}

TEST_F(ContTestFriendLists, RecommendationsAndSearchesSendRequestsEitherWay) {
    // A recommended player the server knows nothing of stays without information.
    auto reco0 = std::make_shared<ZR::Res::FrReco>(*rig.w().worldFriendFrReco().Value);
    reco0->plGaUIDs.push_back("gu-npc-09");
    rig.w().ReplaceWorldFriendFrReco(reco0);
    Engine::SceneObject& reco = OpenFromHub("MenuRecomendedButton");
    Engine::SceneObject& recoRows = *reco.Find("Window/List/Viewport/RecoFriendRows");
    ASSERT_EQ(Ids(recoRows), (std::vector<std::string>{"gu-npc-05", "gu-npc-06", "gu-npc-09"}));
    Engine::SceneObject& unknown = RowOf(recoRows, "gu-npc-09");
    const auto portrait = [&unknown] {
        Engine::SceneObject* icon = unknown.Find("AccountIconBase/AccountIcon");
        return icon != nullptr ? icon->GetComponent<UI::Icons::AccountIcon>()->PortraitID : "?";
    };
    EXPECT_EQ(Label(unknown, "Nickname"), "NICKNAME_NOT_SET") << "the rig's World shows text ids";
    EXPECT_EQ(Label(unknown, "HeroLevel"), "Lv.0");
    EXPECT_EQ(portrait(), "LOADING");
    auto info = std::make_shared<ZR::Res::PlayerInfo>();
    info->plGaUID = "gu-npc-09";
    info->nickname = "Gale";
    info->heroLevel = 9;
    info->portrait = "UP_KNIGHT";
    World::GetSocialUserEntity(rig.f(), "gu-npc-09")->ReplaceWorldSocialPlayerInfo(info);
    Step();
    EXPECT_EQ(Label(unknown, "Nickname"), "Gale");
    EXPECT_EQ(Label(unknown, "HeroLevel"), "Lv.9");
    EXPECT_EQ(portrait(), "UP_KNIGHT");
    Engine::SceneObject& esme = RowOf(recoRows, "gu-npc-05");
    EXPECT_EQ(Label(esme, "ConnState"), "None");
    Press(esme.Find("SendReqByOtherButton"));
    EXPECT_EQ(Last().request.at("frGaUID"), self);
    EXPECT_EQ(Last().request.at("cheat_myGaUID"), "gu-npc-05");
    EXPECT_EQ(ToastText(), "[ContTest] gu-npc-05(상대방)이 나에게 친구 신청함.");
    EXPECT_EQ(Label(esme, "ConnState"), "ReqBy2") << "the tester, the lesser id, is player 1";
    Press(esme.Find("SendReqButton"));
    EXPECT_EQ(ToastText(), "[ContTest] gu-npc-05에게 친구 신청 실패: ALREADY_RCVD");
    hub->CloseAllModalUI();
    AdvanceUnscaled(0.5f);

    Engine::SceneObject& search = OpenFromHub("MenuSearchButton");
    auto* keyword = search.Find("Window/KeywordInputField")->GetComponent<Engine::InputField>();
    Engine::SceneObject& found = *search.Find("Window/List/Viewport/SearchResultRows");
    const std::size_t before = sent.size();
    keyword->SetText("   ");
    Press(search.Find("Window/SearchButton"));
    EXPECT_EQ(ToastText(), kSearchNoKeywordText);
    EXPECT_TRUE(SentNothingOf(before));
    // Four fixture nicknames hold an "i", one an "n": the rows are the last search's.
    keyword->SetText("i");
    Press(search.Find("Window/SearchButton"));
    ASSERT_EQ(Last().cmd, "friend/search");
    EXPECT_EQ(Ids(found), (std::vector<std::string>{"gu-npc-01", "gu-npc-02", "gu-npc-04", "gu-npc-06"}));
    keyword->SetText("n");
    Press(search.Find("Window/SearchButton"));
    Step();
    EXPECT_EQ(Ids(found), (std::vector<std::string>{"gu-npc-06"}));
    Press(RowOf(found, "gu-npc-06").Find("SendReqButton"));
    EXPECT_EQ(ToastText(), "[ContTest] gu-npc-06에게 친구 신청함.");
    EXPECT_EQ(Label(*found.child(0), "ConnState"), "ReqBy1");
}

// The account cheat's "every achievement done": the server marks the player, after which each
// step is claimable whatever its condition, still in order and once.
TEST_F(ContTestFriendLists, AllAchievementsDoneLetsEveryStepBeClaimedInOrder) {
    const auto finish = [this](const char* id) {
        return local->Post("asmt/finishAchieve", {{"asmtID", id}}).at("funcRes").at("fec").get<std::string>();
    };
    EXPECT_EQ(finish("AG_STAGE_1"), "OK");
    EXPECT_EQ(finish("AG_STAGE_2"), "ASMT_NOT_DONE") << "zone 30 is not reached";
    bool done = false;
    World::CallTestSetAllAchievesDone(rig.f(), [&done](bool ok) { done = ok; });
    Answer();
    EXPECT_TRUE(done);
    EXPECT_EQ(Last().cmd, "asmt/testSetAllAchievesDone");
    EXPECT_EQ(finish("AG_STAGE_2"), "OK");
    EXPECT_EQ(finish("AG_STAGE_2"), "ASMT_NOT_DONE") << "claimed once";
    EXPECT_EQ(finish("SB_ARCHER_2"), "ASMT_NOT_DONE") << "the steps go in order";
    EXPECT_EQ(finish("SB_ARCHER_1"), "OK");
    EXPECT_EQ(finish("SB_ARCHER_2"), "OK") << "zone 60 is not reached either";
}

TEST(ContTestFriendListRules, ConnStateNames) {
    using S = ZR::Proto::FriendConnState;
    EXPECT_EQ(FriendConnStateName(S::None), "None");
    EXPECT_EQ(FriendConnStateName(S::RejectBy2), "RejectBy2");
    EXPECT_EQ(FriendConnStateName(S::NULL_VAL), "NULL_VAL");
    EXPECT_EQ(FriendConnStateName(static_cast<S>(42)), "42");
}

}  // namespace
}  // namespace ContTestFriendListTest
