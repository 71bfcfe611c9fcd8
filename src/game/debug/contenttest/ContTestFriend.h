#pragma once
// The console's friend hub ("ContTest/Account/Friend"): the friend counters against their
// limits, the bulk friend calls (the list, the recommendations, every point sent and received,
// every request accepted or rejected), one at a time, and the menu to the friend list, the
// recommendations and the search.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "contexts/WorldComponents.h"
#include "platform/ecs/Event.h"
#include "game/debug/contenttest/ContTestFrame.h"

class WorldContext;
class WorldEntity;
namespace Ecs {
class GroupBase;
}
namespace UI::Icons {
class AccountIcon;
}

namespace Debug::ContTest {

inline constexpr const char* kNoFriendInfoText = "NO INFO (QueryList first)";
inline constexpr const char* kNoInfoText = "NO INFO";

class ContTestAccountFriend final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/Friend";
    ContTestAccountFriend() = default;
    ContTestAccountFriend(const ContTestAccountFriend& o)
        : ContTestWindowBase(o),
          FriendCount(o.FriendCount),
          SendReqCount(o.SendReqCount),
          ReceiveReqCount(o.ReceiveReqCount),
          FriendPoint(o.FriendPoint) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestAccountFriend>(*this); }

    Engine::ObjectRef FriendCount, SendReqCount, ReceiveReqCount, FriendPoint;

    // The hub's buttons by their names in the template, in order.
    struct Button {
        const char* name;
        void (ContTestAccountFriend::*handler)();
    };
    static const std::vector<Button>& Buttons();

    // The counters each time the window is shown (its buttons are wired once, at its start).
    void OnEnable() override { UpdateInfos(); }
    void Start() override;
    void UpdateInfos();
    void OnQueryListButtonPressed();
    void OnRefreshRecoButtonPressed();
    void OnCheatRecoResetButtonPressed();
    void OnSendRcvAllPointsButtonPressed();
    void OnAcceptAllFrReqsButtonPressed();
    void OnRejectAllFrReqsButtonPressed();
    void OnMenuRecomendedPressed();
    void OnMenuFriendPressed();
    void OnMenuSearchPressed();
    bool isQuerying() const { return _isQuerying; }

private:
    // Starts a hub call unless one is under way; false when one is.
    bool BeginQuery();
    // The end of a successful hub call: the gate opens, the counters follow, the toast shows.
    std::function<void()> Done(std::function<void()> toast);
    std::function<void(const std::string& fec)> Refused();
    bool _isQuerying = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// A row of the social-user list ("ContTest/Account/SocialUserRow"): the player's id, nickname,
// hero level and portrait icon, which follow his information as it loads.
class ContTestAccountSocialUserRow final : public Engine::Behaviour, public IWorldSocialPlayerInfoListener {
public:
    ContTestAccountSocialUserRow() = default;
    ContTestAccountSocialUserRow(const ContTestAccountSocialUserRow& o)
        : Behaviour(o),
          AccountIconBase(o.AccountIconBase),
          UserID(o.UserID),
          Nickname(o.Nickname),
          HeroLevel(o.HeroLevel) {}
    ~ContTestAccountSocialUserRow() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountSocialUserRow>(*this);
    }

    Engine::ObjectRef AccountIconBase, UserID, Nickname, HeroLevel;

    void SetPlGaUID(const std::string& plGaUID);
    void UpdateInfo();
    const std::string& PlGaUID() const { return plGaUID_; }
    void OnWorldSocialPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>&) override { UpdateInfo(); }

private:
    void SetAccountIcon(const std::string& portrait);
    WorldContext* context_ = nullptr;
    WorldEntity* _socialUserE = nullptr;
    std::string plGaUID_;
    UI::Icons::AccountIcon* _accountIcon = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

// The social users ("ContTest/Account/SocialUser"): one row per social-user entity of the World,
// in the group's order, and a field to add one by id.
class ContTestAccountSocial final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/SocialUser";
    static constexpr const char* kRowTemplate = "ContTest/Account/SocialUserRow";
    ContTestAccountSocial() = default;
    ContTestAccountSocial(const ContTestAccountSocial& o)
        : ContTestWindowBase(o),
          AddButton(o.AddButton),
          UserIDInputField(o.UserIDInputField),
          UserIDInputText(o.UserIDInputText),
          SocialUserRows(o.SocialUserRows) {}
    ~ContTestAccountSocial() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestAccountSocial>(*this); }

    Engine::ObjectRef AddButton, UserIDInputField, UserIDInputText, SocialUserRows;

    // Follows the group of social users from its start until it is destroyed; its add button
    // answers only while it is shown.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAddButtonPressed();
    void RebuildRows();

private:
    Ecs::GroupBase* _socialUserGroup = nullptr;
    UI::AnimationButton* addButton_ = nullptr;
    std::uint64_t addListener_ = 0;
    Ecs::HandlerToken addedToken_ = 0;
};

}  // namespace Debug::ContTest
