#pragma once
// The friend menu "Friend/Friend": the my-friend tab (friends with their point buttons, send and
// receive all) and the manage tab with its four sub-tabs (recommendations, nickname search, sent
// and received requests). Every list is a panel of rows "Friend/FriendListRow" taken from the
// interface's object pool; a row shows one other player from his friend and social-user entities
// and follows both. A row's click opens the profile popup (FriendProfile.h).
//
// The screens keep no friend state: counts, rows and button states are read from the World each
// time, and every reply replaces the World's records first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

class WorldEntity;
namespace UI::Icons {
class AccountIcon;
}

namespace UI::Social {

inline constexpr const char* kFriendMenuPath = "Friend/Friend";
inline constexpr const char* kFriendRowPath = "Friend/FriendListRow";

// The event records a row raises, each with the row's other player.
template <class Tag>
struct FriendRowEventArgs {
    explicit FriendRowEventArgs(std::string id) : PlGaUID(std::move(id)) {}
    const std::string PlGaUID;
};
using RequestFriendEventArgs = FriendRowEventArgs<struct RequestFriendTag>;
using CancelRequestEventArgs = FriendRowEventArgs<struct CancelRequestTag>;
using AcceptRequestEventArgs = FriendRowEventArgs<struct AcceptRequestTag>;
using RejectRequestEventArgs = FriendRowEventArgs<struct RejectRequestTag>;
using SendPointEventArgs = FriendRowEventArgs<struct SendPointTag>;
using ReceivePointEventArgs = FriendRowEventArgs<struct ReceivePointTag>;
using RowClickedEventArgs = FriendRowEventArgs<struct RowClickedTag>;

class FriendRow;
template <class Args>
using FriendRowEvent = Engine::UIEvent<FriendRow&, const Args&>;

// One row of any friend list.
class FriendRow final : public Engine::Behaviour, public IWorldFriendFriendListener, public IWorldSocialPlayerInfoListener {
public:
    FriendRow() = default;
    FriendRow(const FriendRow& o);
    ~FriendRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FriendRow>(*this); }

    Engine::ObjectRef AccountIconBase, NicknameText, AccountLevelText, AccountPowerText, FieldProgressText, FriendButtonSetPanel, SendPointButton,
        ReceivePointButton, BattleButton, RequestButtonPanel, RequestButton, CancelRequestButtonPanel, CancelRequestButton,
        ProcessReceivedRequestButtonSetPanel, AcceptRequestButton, RejectRequestButton, RowButton;

    FriendRowEvent<RequestFriendEventArgs> RequestFriendEvent;
    FriendRowEvent<CancelRequestEventArgs> CancelRequestFriendEvent;
    FriendRowEvent<AcceptRequestEventArgs> AcceptRequestEvent;
    FriendRowEvent<RejectRequestEventArgs> RejectRequestEvent;
    FriendRowEvent<SendPointEventArgs> SendPointEvent;
    FriendRowEvent<ReceivePointEventArgs> ReceivePointEvent;
    FriendRowEvent<RowClickedEventArgs> RowClickedEvent;

    const std::string& PlGaUID() const { return plGaUID_; }
    // Whether the other player's information has arrived (until then the row shows fallbacks).
    bool IsPlayerInfoReady() const;
    // Which of the four button panels shows.
    enum class Buttons { MyFriend, Request, CancelRequest, ProcessReceived };
    void ShowButtons(Buttons which);
    void Init(const std::string& plGaUID);
    void Refresh();
    // Stops listening, gives the portrait back and clears the seven events.
    void CleanUp();

    void OnClickRequestButton();
    void OnClickCancelRequestButton();
    void OnClickAcceptRequestButton();
    void OnClickRejectRequestButton();
    void OnClickSendPointButton();
    void OnClickReceivePointButton();
    void OnClickRow();
    void OnClickBattleButton();

    void OnWorldFriendFriend(WorldEntity*, const std::shared_ptr<ZR::Res::Friend>&) override { Refresh(); }
    void OnWorldSocialPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>&) override { Refresh(); }

private:
    void BindButtons();
    bool bound_ = false;
    std::string plGaUID_;
    WorldEntity* friendE_ = nullptr;
    WorldEntity* socialE_ = nullptr;
    UI::Icons::AccountIcon* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

// The base of every friend list: rows from the pool under `ListPanel`, stacked from the top.
class FriendListPanel : public Engine::Behaviour {
public:
    FriendListPanel() = default;
    FriendListPanel(const FriendListPanel& o) : Engine::Behaviour(o), ListPanel(o.ListPanel), RowHeight(o.RowHeight), Gap(o.Gap) {}
    ~FriendListPanel() override;

    Engine::ObjectRef ListPanel;
    float RowHeight = 104;
    float Gap = 8;
    // Raised whenever rows were added or removed.
    Engine::UIEvent<> RowsChanged;

    const std::vector<FriendRow*>& Rows() const { return rows_; }
    FriendRow* CreateRow();
    void CleanUp();
    void DeleteRow(FriendRow* row);
    void DeleteInvalidRows(const std::vector<std::string>& plGaUIDs);
    FriendRow* FindRow(const std::string& plGaUID) const;
    virtual void UpdateList() = 0;

protected:
    void Layout();
    // The rows' other players in the order the World's friend group yields the entities, for a
    // filter over (connection state, my side).
    std::vector<std::string> FriendIDs(bool (*keep)(std::int32_t state, std::int32_t mySide)) const;

private:
    void OpenProfile(const std::string& plGaUID);
    std::vector<FriendRow*> rows_;
    std::vector<std::weak_ptr<Engine::SceneObject>> alive_;
};

class MyFriendListPanel : public FriendListPanel {
public:
    FriendRowEvent<SendPointEventArgs> SendPointEvent;
    FriendRowEvent<ReceivePointEventArgs> ReceivePointEvent;
};
class M1MyFriendListPanel final : public MyFriendListPanel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1MyFriendListPanel>(*this); }
    void UpdateList() override;
};

namespace ManageFriendTabComponents {

class ReceivedRequestListPanel : public FriendListPanel {
public:
    FriendRowEvent<AcceptRequestEventArgs> AcceptRequestEvent;
    FriendRowEvent<RejectRequestEventArgs> RejectRequestEvent;
};
class M1ReceivedRequestListPanel final : public ReceivedRequestListPanel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1ReceivedRequestListPanel>(*this); }
    void UpdateList() override;
};

class RequestListPanel : public FriendListPanel {
public:
    FriendRowEvent<CancelRequestEventArgs> CancelRequestFriendEvent;
};
class M1RequestListPanel final : public RequestListPanel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1RequestListPanel>(*this); }
    void UpdateList() override;
};

class RecommandFriendListPanel : public FriendListPanel {
public:
    FriendRowEvent<RequestFriendEventArgs> RequestFriendEvent;
};
class M1RecommandFriendListPanel final : public RecommandFriendListPanel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1RecommandFriendListPanel>(*this); }
    void UpdateList() override;
};

class SearchResultListPanel : public FriendListPanel {
public:
    FriendRowEvent<RequestFriendEventArgs> RequestFriendEvent;
    void SetPLGaUIDs(std::vector<std::string> plGaUIDs);
    const std::vector<std::string>& PlGaUIDs() const { return ids_; }

protected:
    std::vector<std::string> ids_;
};
class M1SearchResultListPanel final : public SearchResultListPanel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1SearchResultListPanel>(*this); }
    void UpdateList() override;
};

}  // namespace ManageFriendTabComponents

// The three count labels: "NUM_SLASH_NUM" of a count and its limit.
class FriendCountLabel : public Engine::Behaviour {
public:
    Engine::ObjectRef Text;
    virtual void UpdateText() = 0;

protected:
    void Show(std::int32_t count, std::int32_t max);
};
class FriendCountTextPanel final : public FriendCountLabel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FriendCountTextPanel>(*this); }
    void UpdateText() override;
};
class SentRequestCountTextPanel final : public FriendCountLabel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SentRequestCountTextPanel>(*this); }
    void UpdateText() override;
};
class ReceivedRequestCountTextPanel final : public FriendCountLabel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ReceivedRequestCountTextPanel>(*this); }
    void UpdateText() override;
};

// A tab or sub-tab: started once, then activated each time it is shown and deactivated when it
// is hidden (its list gives its rows back).
class FriendTabBase : public Engine::Behaviour {
public:
    FriendTabBase() = default;
    // A copy (a tab instantiated from its template) is a tab of its own: not started yet, with a
    // life flag of its own, so the replies bound to it do not go dark when the tab it was copied
    // from goes (a menu opened a second time).
    FriendTabBase(const FriendTabBase& o) : Engine::Behaviour(o) {}
    FriendTabBase& operator=(const FriendTabBase&) = delete;
    // Shows or hides the tab's object; its activation or deactivation follows from the hooks.
    void SetShown(bool shown);
    bool IsInitialized() const { return initialized_; }
    void Start() override;
    // Shown again after its start (itself, or the menu or tab it lies in): activated; hidden:
    // deactivated.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    template <class T>
    T* C(const Engine::ObjectRef& r) const {
        Engine::SceneObject* o = R(r);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void UpdateCount(const Engine::ObjectRef& label) const;
    void SetDark(const Engine::ObjectRef& button, bool dark) const;
    void OnButton(const Engine::ObjectRef& button, std::function<void()> action);
    // Runs once at the first start, before the first activation.
    virtual void FirstStart() {}
    virtual void Activate() = 0;
    virtual void Deactivate() {}
    bool initialized_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~FriendTabBase() override { *alive_ = false; }
};

class MyFriendTab final : public FriendTabBase, public IWorldInvenAnyItemCountListener {
public:
    MyFriendTab() = default;
    MyFriendTab(const MyFriendTab& o);
    ~MyFriendTab() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MyFriendTab>(*this); }
    Engine::ObjectRef FriendCountTextPanel, PointText, MyFriendListPanel, NoFriendsAlarmPanel, ReceivedPointsText, SendAndReceiveAllPointsButton;

    void UpdateFriendCountText();
    void UpdateFriendList();
    void UpdateNoFriendsAlarmPanel();
    void UpdatePointText();
    void UpdateReceivedPointsText();
    void UpdateSendAndReceiveAllPointsButton();
    bool IsReadyToSendAndReceiveAllPoints() const;
    void OnClickSendAndReceiveAllPointsButton();
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;

protected:
    void FirstStart() override;
    void Activate() override;
    void Deactivate() override;

private:
    void OnSendPoint(const std::string& plGaUID);
    void OnReceivePoint(const std::string& plGaUID);
    void Listen(bool on);
    WorldEntity* listener_ = nullptr;
};

namespace ManageFriendTabComponents {

enum class SubTabType : std::int32_t { RecommandFriend = 0, SearchFriend = 1, RequestList = 2, ReceivedRequest = 3 };
struct SubTabEntry {
    ManageFriendTabComponents::SubTabType SubTabType = ManageFriendTabComponents::SubTabType::RecommandFriend;
    Engine::ObjectRef SubTab;
};

class RecommandFriendTab final : public FriendTabBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RecommandFriendTab>(*this); }
    Engine::ObjectRef FriendCountTextPanel, NoFriendsAlarmPanel, RecommandFriendListPanel, RefreshButton;
    float RefreshCooltime = 3;
    float RemainRefreshCooltime() const { return remain_; }

    void OnClickRefreshButton();
    void UpdateFriendList();
    void CleanUpFriendList();
    void UpdateRefreshButton();
    void UpdateNoFriendsAlarmPanel();
    void Update() override;

protected:
    void FirstStart() override;
    void Activate() override;
    void Deactivate() override;

private:
    float remain_ = 0;
};

class SearchFriendTab final : public FriendTabBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SearchFriendTab>(*this); }
    std::int32_t MAX_KEYWORD_LENGTH = 16;
    Engine::ObjectRef NoSearchResultAlarmPanel, FriendCountTextPanel, SearchResultListPanel, KeywordInputField, SearchButton;
    float SearchCooltime = 3;
    const std::string& Keyword() const { return keyword_; }
    float RemainSearchCooltime() const { return remain_; }

    void OnValueChangedKeywordInputField(const std::string& value);
    void OnClickSearchButton();
    void SetPlGaUIDs(std::vector<std::string> plGaUIDs);
    void UpdateSearchButton();
    void UpdateNoSearchResultAlarmPanel();
    void Update() override;

protected:
    void FirstStart() override;
    void Activate() override;
    void Deactivate() override;

private:
    std::string keyword_;
    std::vector<std::string> ids_;
    float remain_ = 0;
};

class RequestListTab final : public FriendTabBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RequestListTab>(*this); }
    Engine::ObjectRef FriendListPanel, NoRequestsAlarmPanel, FriendCountTextPanel, SentRequestCountTextPanel;
    void UpdateFriendList();
    void UpdateNoRequestsAlarmPanel();

protected:
    void FirstStart() override;
    void Activate() override;
    void Deactivate() override;

private:
    void OnCancel(const std::string& plGaUID);
};

class ReceivedRequestTab final : public FriendTabBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ReceivedRequestTab>(*this); }
    Engine::ObjectRef FriendCountTextPanel, ReceivedRequestCountTextPanel, ReceivedRequestListPanel, NoReceivedRequestsAlarmPanel, AcceptAllRequestButton,
        RejectAllRequestButton;
    void OnClickAcceptAllRequestButton();
    void OnClickRejectAllRequestButton();
    bool IsFriendListFull() const;
    void UpdateReceivedRequestList();
    void UpdateAllButtons();
    void UpdateNoReceivedRequestsAlarmPanel();

protected:
    void FirstStart() override;
    void Activate() override;
    void Deactivate() override;

private:
    void OnAnswer(const std::string& plGaUID, bool accept);
    void RefreshAfterAll();
};

}  // namespace ManageFriendTabComponents

class ManageFriendTab final : public FriendTabBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ManageFriendTab>(*this); }
    Engine::ObjectRef DefaultSubTabToggle, RecommandFriendToggle, SearchFriendToggle, RequestListToggle, RequestReceivedToggle;
    std::vector<ManageFriendTabComponents::SubTabEntry> SutTabContainers;

    void ActivateSubTab(ManageFriendTabComponents::SubTabType type);

protected:
    void FirstStart() override;
    void Activate() override;
    void Deactivate() override;
};

class FriendMenu final : public MenuUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FriendMenu>(*this); }
    Engine::ObjectRef MyFriendTab, ManageFriendTab, MyFriendToggle, ManageFriendToggle, CloseButton;

    void Start() override;
    void OnAndroidBackButton() override { CloseMenu(); }
    void OnMyFriendToggleStateChanged(BaseAnimationToggleComponents::ToggleState state);
    void OnManageFriendToggleStateChanged(BaseAnimationToggleComponents::ToggleState state);

private:
    FriendTabBase* Tab(const Engine::ObjectRef& r) const;
    bool started_ = false;
};

// The nickname search's input: selecting it empties it and hides the placeholder; leaving it
// shows the placeholder when it is empty.
class SearchNickNameInputField final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SearchNickNameInputField>(*this); }
    void Update() override;

private:
    bool wasFocused_ = false;
};


}  // namespace UI::Social
