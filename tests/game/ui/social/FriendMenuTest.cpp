// The friend menu and the profile popup through the hub, over a World whose friend list the
// test answers: the side menu's friend button queries first; the my-friend rows with their point
// buttons and the receive tests in order; the manage tab landing on the recommendations (pending
// players left out); accepting a received request; a refused cancellation answered by a fresh
// query; the nickname search with its byte cut by whole characters, its cool-down and a request
// from a result; the profile popup's buttons by relation, and the end of a friendship, refused
// (the view follows the server's list) and accepted.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/social/FriendMenu.h"
#include "game/ui/social/FriendProfile.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFriends.h"
#include "platform/engine/Controls.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using UI::Social::FriendRow;
using Dark = UI::ButtonComponents::DarkableButton;

class FriendScreens : public BattleScreenTest::ScreenFixture {
protected:
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.contexts = &rig.contexts;
            env.world = rig.facade.get();
            env.assets = assets.get();
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
            env.confirmPopup = [this](const std::string&, const std::string& message, const std::string&, const std::string& yes,
                                      std::function<void()> onYes) {
                confirmed = message + "/" + yes;
                this->onYes = std::move(onYes);
            };
        });
    }
    void TearDown() override {
        ScreenFixture::TearDown();
    }
    // Answers the next call, then runs the World's systems (its entity listeners are called there).
    void Respond(const std::string& fields = "{}", const std::string& fec = "OK") {
        Answer(fields, fec);
        rig.Frame();
    }
    std::string Me() { return World::GetOwnGameUserID(*rig.facade); }
    int Today() { return World::GetCurrEpochDay(*rig.facade); }
    // A friend entry of the player (side 1) with another player.
    json Entry(const std::string& other, int state, int sentBy1 = 0, int sentBy2 = 0, int rcvdBy1 = 0) {
        return {{"plGaUID1", Me()}, {"plGaUID2", other}, {"connState", state}, {"pointDaySentBy1", sentBy1},
                {"pointDaySentBy2", sentBy2}, {"pointDayRcvdBy1", rcvdBy1}, {"pointDayRcvdBy2", 0}};
    }
    // The fixture friend list: A a friend with a point waiting, B a friend who got a point
    // today and whose point was taken today, C asked by the player, D asking the player; E and C
    // recommended.
    json Friends() {
        return json::array({Entry("gu-A", 200, 0, Today()), Entry("gu-B", 200, Today(), Today(), Today()), Entry("gu-C", 100),
                            Entry("gu-D", 101)});
    }
    json Query(json friends) { return {{"friends", friends}, {"frReco", {{"listDay", Today()}, {"plGaUIDs", {"gu-E", "gu-C"}}}}}; }
    // Opens the friend menu from the lobby's side menu, answering its friend query.
    Engine::SceneObject* Open() {
        Frame();
        Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
        Engine::SceneObject* button = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Friend") : nullptr;
        EXPECT_NE(button, nullptr);
        if (button == nullptr || !Click(*button)) return nullptr;
        EXPECT_EQ(Sent().back(), "friend/queryFriends");
        EXPECT_TRUE(hub->IsLoadingWindowOpened("QueryFriends"));
        EXPECT_EQ(hub->TopMenu(), nullptr) << "the menu waits for the friend list";
        Respond(Query(Friends()).dump());
        Frame();
        Frame();
        EXPECT_FALSE(hub->IsLoadingWindowOpened("QueryFriends"));
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject() : nullptr;
    }
    std::vector<std::string> RowIDs(Engine::SceneObject& list) {
        std::vector<std::string> ids;
        for (FriendRow* r : list.GetComponent<UI::Social::FriendListPanel>()->Rows()) ids.push_back(r->PlGaUID());
        return ids;
    }
    FriendRow* Row(Engine::SceneObject& list, const std::string& id) { return list.GetComponent<UI::Social::FriendListPanel>()->FindRow(id); }
    Dark::ButtonState State(FriendRow& row, const char* button) { return row.gameObject()->Find(button)->GetComponent<Dark>()->State(); }
    bool PressIn(FriendRow& row, const char* button) { return Press(*row.gameObject()->Find(button)); }
    std::string Toasts() {
        std::string out;
        for (const auto& t : toasts) out += (out.empty() ? "" : ",") + t;
        toasts.clear();
        return out;
    }
    // Leaves the field, selects it again (which empties it) and types.
    void Type(Engine::SceneObject& field, const std::string& text) {
        eventSystem.SetSelected(nullptr);
        Frame();
        ASSERT_TRUE(Click(field));
        input.textInput = text;
        Frame();
        Frame();
    }
    std::vector<std::string> toasts;
    std::vector<std::size_t> rewards;
    std::string confirmed;
    std::function<void()> onYes;
};

TEST_F(FriendScreens, TheSideMenuQueriesFirstAndTheMyFriendRowsTestThePointsInOrder) {
    Engine::SceneObject* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetComponent<UI::Social::FriendMenu>(), nullptr);
    Engine::SceneObject& tab = *menu->Find("MainPanel/MenuContents/MyFriend");
    Engine::SceneObject& list = *tab.Find("FriendList");
    EXPECT_EQ(RowIDs(list), (std::vector<std::string>{"gu-A", "gu-B"})) << "the connected friends only";
    EXPECT_FALSE(tab.Find("NoFriendsAlarmPanel")->activeSelf());
    FriendRow& a = *Row(list, "gu-A");
    FriendRow& b = *Row(list, "gu-B");
    EXPECT_TRUE(a.gameObject()->Find("FriendButtonSetPanel")->activeSelf());
    EXPECT_FALSE(a.gameObject()->Find("RequestButtonPanel")->activeSelf());
    EXPECT_EQ(State(a, "FriendButtonSetPanel/SendPointButton"), Dark::ButtonState::Normal);
    EXPECT_EQ(State(a, "FriendButtonSetPanel/ReceivePointButton"), Dark::ButtonState::Normal);
    EXPECT_EQ(State(b, "FriendButtonSetPanel/SendPointButton"), Dark::ButtonState::Dark);
    EXPECT_EQ(State(b, "FriendButtonSetPanel/ReceivePointButton"), Dark::ButtonState::Dark);
    // Before the player information arrives a row shows the fallbacks: the nickname text id.
    EXPECT_EQ(a.gameObject()->Find("FieldProgressText")->GetComponent<Engine::Text>()->text, "1-1");

    // B's point was taken today: none waits, which is tested first; a point went to B today.
    const std::size_t before = Sent().size();
    ASSERT_TRUE(PressIn(b, "FriendButtonSetPanel/ReceivePointButton"));
    ASSERT_TRUE(PressIn(b, "FriendButtonSetPanel/SendPointButton"));
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_NO_GIFT,TOASTMSG_FRIEND_ALREADY_SEND_GIFT");
    EXPECT_EQ(Sent().size(), before) << "refused on the client";

    // A's waiting point: the call, the reward popup, and the row follows the new record.
    ASSERT_TRUE(PressIn(a, "FriendButtonSetPanel/ReceivePointButton"));
    EXPECT_EQ(Sent().back(), "friend/receiveFrPoint");
    EXPECT_EQ(SentCall(Sent().size() - 1).request.at("frGaUID"), "gu-A");
    json reply = {{"friend", Entry("gu-A", 200, 0, Today(), Today())},
                  {"addValuResults", json::array({{{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", "FRIEND_POINT"}, {"count", 1}}}}}}})},
                  {"frPoint", {{"rcvDay", Today()}, {"rcvAmt", 1}}}};
    Respond(reply.dump());
    Frame();
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_TAKE_GIFT");
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    EXPECT_EQ(State(a, "FriendButtonSetPanel/ReceivePointButton"), Dark::ButtonState::Dark);
    // A point can still go to A: send-and-receive-all is ready.
    EXPECT_EQ(tab.Find("SendAndReceiveAllPointsButton")->GetComponent<Dark>()->State(), Dark::ButtonState::Normal);

    // The row's body opens A's profile; the back key closes the popup, then the menu.
    ASSERT_TRUE(Press(*a.gameObject()->Find("RowButton")));
    ASSERT_NE(hub->TopModal(), nullptr);
    auto* popup = hub->TopModal()->gameObject()->GetComponent<UI::Social::UserInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PlGaUID(), "gu-A");
    PressBack();
    AdvanceUnscaled(0.5f);
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(FriendScreens, TheManageTabLandsOnRecommendationsAndAnswersRequests) {
    Engine::SceneObject* menu = Open();
    ASSERT_NE(menu, nullptr);
    const std::string m = "MainPanel/MenuContents/FriendManage/";
    ASSERT_TRUE(Click(*menu->Find("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch")));
    Frame();
    EXPECT_FALSE(menu->Find("MainPanel/MenuContents/MyFriend")->activeSelf());
    // C has a pending request: only E is recommended.
    Engine::SceneObject& reco = *menu->Find(m + "FriendRequest");
    EXPECT_TRUE(reco.activeSelf());
    EXPECT_EQ(RowIDs(*reco.Find("FriendList")), (std::vector<std::string>{"gu-E"}));
    EXPECT_TRUE(Row(*reco.Find("FriendList"), "gu-E")->gameObject()->Find("RequestButtonPanel")->activeSelf());

    // Refresh: under its loading window; a second press within the cool-down sends nothing and
    // the button is dark until the cool-down has run out.
    Engine::SceneObject& refresh = *reco.Find("RefreshButton");
    ASSERT_TRUE(Press(refresh));
    EXPECT_TRUE(hub->IsLoadingWindowOpened("RefreshRecommandFriend"));
    Respond(json{{"frReco", {{"listDay", Today()}, {"plGaUIDs", {"gu-C"}}}}}.dump());
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("RefreshRecommandFriend"));
    ASSERT_TRUE(Press(refresh));
    const auto calls = Sent();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "friend/refreshFrRecoV2"), 1) << "the second press is in the cool-down";
    EXPECT_TRUE(RowIDs(*reco.Find("FriendList")).empty());
    EXPECT_TRUE(reco.Find("NoFriendsAlarmPanel")->activeSelf());
    EXPECT_EQ(refresh.GetComponent<Dark>()->State(), Dark::ButtonState::Dark);
    AdvanceUnscaled(2.5f);
    EXPECT_EQ(refresh.GetComponent<Dark>()->State(), Dark::ButtonState::Normal);

    // Received: D's request accepted.
    ASSERT_TRUE(Click(*menu->Find(m + "SubTabs/RequestReceivedToggle/TogglePanel/Touch")));
    Frame();
    EXPECT_FALSE(reco.activeSelf());
    Engine::SceneObject& received = *menu->Find(m + "ReceivedRequest");
    EXPECT_EQ(RowIDs(*received.Find("FriendList")), (std::vector<std::string>{"gu-D"}));
    ASSERT_TRUE(PressIn(*Row(*received.Find("FriendList"), "gu-D"), "ProcessReceivedRequestButtonSetPanel/AcceptRequestButton"));
    EXPECT_EQ(Sent().back(), "friend/acceptFrReq");
    EXPECT_TRUE(hub->IsLoadingWindowOpened("AcceptRequest"));
    Respond(json{{"friend", Entry("gu-D", 200)}}.dump());
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("AcceptRequest"));
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_ADD_SUCCESS");
    EXPECT_TRUE(RowIDs(*received.Find("FriendList")).empty());
    EXPECT_TRUE(received.Find("NoReceivedRequestsAlarmPanel")->activeSelf());
    // Accept-all with no request left is refused on the client.
    ASSERT_TRUE(Press(*received.Find("AcceptAllRequestButton")));
    EXPECT_EQ(Toasts(), "TOASTMSG_NO_FRIEND_REQUEST_ACCEPT_ALL");

    // Sent: cancelling C is refused (C answered meanwhile); the list is asked again and follows.
    ASSERT_TRUE(Click(*menu->Find(m + "SubTabs/RequestListToggle/TogglePanel/Touch")));
    Frame();
    Engine::SceneObject& sent = *menu->Find(m + "RequestList");
    EXPECT_EQ(RowIDs(*sent.Find("FriendList")), (std::vector<std::string>{"gu-C"}));
    ASSERT_TRUE(PressIn(*Row(*sent.Find("FriendList"), "gu-C"), "CancelRequestButtonPanel/CancelRequestButton"));
    EXPECT_EQ(Sent().back(), "friend/cancelFrReq");
    Respond("{}", "FRIEND_REQ_NOT_FOUND");
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("CancelRequest"));
    EXPECT_EQ(Sent().back(), "friend/queryFriends");
    json now = Friends();
    now[2]["connState"] = 200;
    Respond(Query(now).dump());
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("QueryFriends"));
    EXPECT_EQ(Toasts(), "TOASTMSG_LIST_RENEW");
    EXPECT_TRUE(RowIDs(*sent.Find("FriendList")).empty());
    EXPECT_TRUE(sent.Find("NoRequestsAlarmPanel")->activeSelf());

    // Back to my friends and to the manage tab: the recommendations again, their toggle on.
    ASSERT_TRUE(Click(*menu->Find("MainPanel/Tabs/MyFriendToggle/TogglePanel/Touch")));
    Frame();
    EXPECT_EQ(RowIDs(*menu->Find("MainPanel/MenuContents/MyFriend/FriendList")), (std::vector<std::string>{"gu-A", "gu-B", "gu-C"}))
        << "rebuilt from empty, once each";
    ASSERT_TRUE(Click(*menu->Find("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch")));
    Frame();
    EXPECT_TRUE(reco.activeSelf());
    EXPECT_FALSE(sent.activeSelf());
    EXPECT_EQ(menu->Find(m + "SubTabs/RecommandFriendToggle")->GetComponent<UI::ButtonComponents::BaseToggle>()->State(),
              UI::BaseAnimationToggleComponents::ToggleState::Selected);
}

// The menu hidden under another screen: its shown tab gives its rows back; shown again, the
// manage tab lands on the recommendations as when it is chosen.
TEST_F(FriendScreens, TheMenuHiddenAndShownAgainDeactivatesAndActivatesItsTabs) {
    Engine::SceneObject* menu = Open();
    ASSERT_NE(menu, nullptr);
    const std::string m = "MainPanel/MenuContents/FriendManage/";
    ASSERT_TRUE(Click(*menu->Find("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch")));
    Frame();
    ASSERT_TRUE(Click(*menu->Find(m + "SubTabs/RequestReceivedToggle/TogglePanel/Touch")));
    Frame();
    Engine::SceneObject& received = *menu->Find(m + "ReceivedRequest");
    ASSERT_EQ(RowIDs(*received.Find("FriendList")), (std::vector<std::string>{"gu-D"}));
    ASSERT_NE(hub->PushMenu("Inven/Inventory"), nullptr);
    Frame();
    ASSERT_FALSE(menu->activeSelf());
    EXPECT_TRUE(RowIDs(*received.Find("FriendList")).empty()) << "hidden, the list gave its rows back";
    hub->TopMenu()->CloseMenu();
    AdvanceUnscaled(1);
    ASSERT_TRUE(menu->activeSelf());
    Engine::SceneObject& reco = *menu->Find(m + "FriendRequest");
    EXPECT_TRUE(reco.activeSelf());
    EXPECT_FALSE(received.activeSelf());
    EXPECT_EQ(RowIDs(*reco.Find("FriendList")), (std::vector<std::string>{"gu-E"}));
}

// A menu opened again after the first one went is a menu of its own: its tabs, copied from the
// same template, still switch their sub-tabs (the first menu's end does not silence them).
TEST_F(FriendScreens, AMenuOpenedASecondTimeStillSwitchesItsSubTabs) {
    const std::string m = "MainPanel/MenuContents/FriendManage/";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        Engine::SceneObject* menu = Open();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Click(*menu->Find("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch")));
        Frame();
        ASSERT_TRUE(Click(*menu->Find(m + "SubTabs/RequestReceivedToggle/TogglePanel/Touch")));
        Frame();
        Engine::SceneObject& received = *menu->Find(m + "ReceivedRequest");
        EXPECT_TRUE(received.activeSelf());
        EXPECT_FALSE(menu->Find(m + "FriendRequest")->activeSelf());
        EXPECT_EQ(RowIDs(*received.Find("FriendList")), (std::vector<std::string>{"gu-D"}));
        ASSERT_TRUE(Click(*menu->Find("CloseButton")));
        AdvanceUnscaled(1);
        EXPECT_EQ(hub->TopMenu(), nullptr);
    }
}

TEST_F(FriendScreens, TheSearchCutsTheKeywordByWholeCharactersAndRequestsFromAResult) {
    Engine::SceneObject* menu = Open();
    ASSERT_NE(menu, nullptr);
    const std::string m = "MainPanel/MenuContents/FriendManage/";
    ASSERT_TRUE(Click(*menu->Find("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch")));
    ASSERT_TRUE(Click(*menu->Find(m + "SubTabs/SearchFriendToggle/TogglePanel/Touch")));
    Frame();
    Engine::SceneObject& tab = *menu->Find(m + "FriendSearch");
    auto* search = tab.GetComponent<UI::Social::ManageFriendTabComponents::SearchFriendTab>();
    Engine::SceneObject& field = *tab.Find("KeywordInputField");
    EXPECT_TRUE(tab.Find("NoSearchResultAlarmPanel")->activeSelf());

    // An empty keyword is refused on the client.
    ASSERT_TRUE(Press(*tab.Find("SearchButton")));
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_SEARCH_NICKNAME_NULL");

    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abcdefghijklmnop", "abcdefghijklmnop"},                                      // 16 bytes: whole
        {"abcdefghijklmnopq", "abcdefghijklmnop"},                                     // 17: cut to 16
        {"\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94",  // six Hangul syllables, 18 bytes
         "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88"},               // five whole ones
        {"abcdefghijklmne\xCC\x81", "abcdefghijklmn"},                                 // an e with its accent stays whole or goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(field, c.typed);
        EXPECT_EQ(search->Keyword(), c.kept);
        EXPECT_EQ(field.GetComponent<Engine::InputField>()->text(), c.kept);
    }

    Type(field, "Esm");
    ASSERT_TRUE(Press(*tab.Find("SearchButton")));
    ASSERT_TRUE(Press(*tab.Find("SearchButton")));
    const auto calls = Sent();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "friend/search"), 1) << "the second press is in the cool-down";
    EXPECT_EQ(SentCall(Sent().size() - 1).request.at("keyword"), "Esm");
    json info = {{"plGaUID", "gu-E"}, {"nickname", "Esme<b>"}, {"heroLevel", 24}, {"fieldZone", 1}, {"highPower", 9800}, {"portrait", ""}};
    Respond(json{{"plInfos", {info}}}.dump());
    Frame();
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_SEARCH_RESULT");
    Engine::SceneObject& list = *tab.Find("FriendList");
    ASSERT_EQ(RowIDs(list), (std::vector<std::string>{"gu-E"}));
    EXPECT_FALSE(tab.Find("NoSearchResultAlarmPanel")->activeSelf());
    auto* nick = Row(list, "gu-E")->gameObject()->Find("NicknameText")->GetComponent<Engine::Text>();
    EXPECT_EQ(nick->text, "Esme<b>");
    EXPECT_FALSE(nick->richText) << "another player's name is never markup";

    // A refused search toasts the same and keeps the results; the button is dark until the
    // cool-down has run out.
    EXPECT_EQ(tab.Find("SearchButton")->GetComponent<Dark>()->State(), Dark::ButtonState::Dark);
    AdvanceUnscaled(3.0f);
    EXPECT_EQ(tab.Find("SearchButton")->GetComponent<Dark>()->State(), Dark::ButtonState::Normal);
    ASSERT_TRUE(Press(*tab.Find("SearchButton")));
    Respond("{}", "INVALID_PARAM");
    Frame();
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_SEARCH_RESULT");
    EXPECT_EQ(RowIDs(list), (std::vector<std::string>{"gu-E"}));

    // The request from the row: sent, toasted, and the player drops out of the results.
    ASSERT_TRUE(PressIn(*Row(list, "gu-E"), "RequestButtonPanel/RequestButton"));
    EXPECT_EQ(Sent().back(), "friend/sendFrReq");
    EXPECT_TRUE(hub->IsLoadingWindowOpened("RequestFriend"));
    Respond(json{{"friend", Entry("gu-E", 100)}}.dump());
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("RequestFriend"));
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_ASK_SUCCESS");
    EXPECT_TRUE(RowIDs(list).empty());
}

TEST_F(FriendScreens, TheProfilePopupShowsTheButtonsOfTheRelationAndEndsAFriendship) {
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* who;
        bool unfriend, request;
        Dark::ButtonState requestState;
    } cases[] = {
        {"gu-A", true, false, Dark::ButtonState::Normal},  // a friend
        {"gu-E", false, true, Dark::ButtonState::Normal},  // no relation
        {"gu-C", false, true, Dark::ButtonState::Dark},    // asked by the player
        {"gu-D", false, false, Dark::ButtonState::Normal}, // asking the player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        UI::Social::UserInfoPopup* popup = UI::Social::OpenProfilePopup(&ui->Services(), c.who);
        ASSERT_NE(popup, nullptr);
        Engine::SceneObject& go = *popup->gameObject();
        EXPECT_EQ(go.Find("UnfriendButtonPanel")->activeSelf(), c.unfriend);
        EXPECT_EQ(go.Find("RequestFriendButtonPanel")->activeSelf(), c.request);
        if (c.request) {
            EXPECT_EQ(go.Find("RequestFriendButtonPanel/RequestFriendButton")->GetComponent<Dark>()->State(), c.requestState);
        }
        popup->CloseModal();
        AdvanceUnscaled(0.5f);
    }
    // The world map's profile never shows a button.
    Engine::SceneObject* mapPopup = hub->PushModal(UI::Social::kFriendProfilePath);
    ASSERT_NE(mapPopup, nullptr);
    mapPopup->GetComponent<UI::Social::UserInfoPopup>()->UserInfoPopupAllButtonDeactive("gu-A");
    EXPECT_FALSE(mapPopup->Find("UnfriendButtonPanel")->activeSelf());
    EXPECT_FALSE(mapPopup->Find("RequestFriendButtonPanel")->activeSelf());
    mapPopup->GetComponent<UI::Social::UserInfoPopup>()->CloseModal();
    AdvanceUnscaled(0.5f);

    // A pending request of the player: its button does nothing and the popup stays.
    UI::Social::UserInfoPopup* pending = UI::Social::OpenProfilePopup(&ui->Services(), "gu-C");
    AdvanceUnscaled(0.5f);
    const std::size_t before = Sent().size();
    ASSERT_TRUE(Press(*pending->gameObject()->Find("RequestFriendButtonPanel/RequestFriendButton")));
    EXPECT_EQ(Sent().size(), before);
    EXPECT_EQ(hub->TopModal(), pending);
    pending->CloseModal();
    AdvanceUnscaled(0.5f);

    // Ending A's friendship: the confirmation, then a refusal. The list asked again still has A
    // as a friend, so the popup says the list was renewed and keeps its end button.
    UI::Social::UserInfoPopup* popup = UI::Social::OpenProfilePopup(&ui->Services(), "gu-A");
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Press(*popup->gameObject()->Find("UnfriendButtonPanel/UnfriendButton")));
    EXPECT_EQ(confirmed, "POPUP_FRIEND_DELETE_DESC/BTN_DELETE");
    EXPECT_EQ(Sent().size(), before) << "nothing before the confirmation";
    std::exchange(onYes, nullptr)();
    EXPECT_EQ(Sent().back(), "friend/unfriend");
    Respond("{}", "FRIEND_NOT_FOUND");
    Frame();
    EXPECT_EQ(Sent().back(), "friend/queryFriends");
    Respond(Query(Friends()).dump());
    Frame();
    EXPECT_EQ(Toasts(), "TOASTMSG_LIST_RENEW");
    EXPECT_EQ(hub->TopModal(), popup);
    EXPECT_TRUE(popup->gameObject()->Find("UnfriendButtonPanel")->activeSelf());

    // Accepted: the toast and the popup closes.
    ASSERT_TRUE(Press(*popup->gameObject()->Find("UnfriendButtonPanel/UnfriendButton")));
    std::exchange(onYes, nullptr)();
    Respond(json{{"friend", Entry("gu-A", 5)}}.dump());
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(Toasts(), "TOASTMSG_FRIEND_DELETE");
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
