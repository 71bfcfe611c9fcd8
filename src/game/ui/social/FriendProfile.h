#pragma once
// Another player's profile popup "Friend/FriendUserInfoPopup" (portrait, nickname, level, highest
// power, field progress, greeting, language) with the friend-request or end-friendship button
// that the pair's friendship allows, and the request procedure that sends one friend request
// with its loading window and toasts (the popup and the recommendation and search sub-tabs each
// use it).
#include <functional>
#include <memory>
#include <string>

#include "contexts/WorldComponents.h"
#include "game/ui/framework/ExpeditionPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

class WorldEntity;
namespace UI::Icons {
class AccountIcon;
}

namespace UI::Social {

inline constexpr const char* kFriendProfilePath = "Friend/FriendUserInfoPopup";

class RequestFriendProcedure {
public:
    // Sends "friend/sendFrReq" under the light loading window "RequestFriend"; the toast of the
    // answer, then the callback with whether the request went through. The social environment
    // is that of the hub of `services`, read when each step runs.
    static void Run(Engine::ServiceSet* services, const std::string& plGaUID, std::function<void(bool)> callback);
};

class UserInfoPopup final : public ModalUI,
                            public IFriendUserInfoPopup,
                            public IWorldSocialPlayerInfoListener,
                            public IWorldFriendFriendListener {
public:
    UserInfoPopup() = default;
    UserInfoPopup(const UserInfoPopup& o);
    ~UserInfoPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UserInfoPopup>(*this); }

    Engine::ObjectRef AccountIconBase, NicknameText, AccountLevelText, AccountPowerText, FieldProgressText, GreetingMessageText, LanguageText,
        UnfriendButtonPanel, UnfriendButton, RequestFriendButtonPanel, RequestFriendButton, RequestFriendButtonText, CloseButton;
    Engine::UIEvent<> RequestSuccessEvent;
    Engine::UIEvent<> UnfriendSuccessEvent;

    const std::string& PlGaUID() const { return plGaUID_; }
    // The profile with the buttons of the friendship; follows the two entities while open.
    void Init(const std::string& plGaUID);
    // The profile without buttons and without listening (the world map's friends).
    void UserInfoPopupAllButtonDeactive(const std::string& plGaUID) override;
    void OnClickUnfriendButton();
    void OnClickRequestFriendButton();
    void OnAndroidBackButton() override { CloseModal(); }
    void Start() override;

    void OnWorldSocialPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>&) override { RefreshFollowed(); }
    void OnWorldFriendFriend(WorldEntity*, const std::shared_ptr<ZR::Res::Friend>&) override { RefreshFollowed(); }

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void ShowProfile();
    void RefreshFollowed();
    void SetButtons();
    void Unlisten();
    void Unfriended();
    std::string plGaUID_;
    bool bound_ = false;
    WorldEntity* friendE_ = nullptr;
    WorldEntity* socialE_ = nullptr;
    UI::Icons::AccountIcon* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Pushes the profile popup for a player on the hub of `services` and initialises it; none when
// it did not open.
UserInfoPopup* OpenProfilePopup(Engine::ServiceSet* services, const std::string& plGaUID);

// The profile steps shared by the rows and the popup: the portrait in its slot (the pooled icon
// given back first), nickname, level, highest power and field progress of a social user.
struct SocialLines {
    Engine::SceneObject* iconBase = nullptr;
    Engine::SceneObject* nickname = nullptr;
    Engine::SceneObject* level = nullptr;
    Engine::SceneObject* power = nullptr;
    Engine::SceneObject* progress = nullptr;
};
// `at`: the object whose hub's World is read.
void ShowSocialLines(const Engine::SceneObject* at, const std::string& plGaUID, const SocialLines& lines,
                     UI::Icons::AccountIcon*& icon, std::weak_ptr<Engine::SceneObject>& iconAlive);
void ReturnSocialIcon(UI::Icons::AccountIcon*& icon, std::weak_ptr<Engine::SceneObject>& iconAlive);

}  // namespace UI::Social
