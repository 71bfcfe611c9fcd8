#pragma once
// The lobby's chat: the console (the input field, the two channel toggles, the channel title,
// the talk and close buttons), the message list with one bubble per message of the console's
// channel, and the one-line strip with the latest message of a channel. The screens never see a
// socket: they ask the chat service (SocialEnv's chat port) for the open channel of a category
// and send on it, and follow the World's chat-message and player-information entities.
//
// Texts other players wrote are shown with markup off; the console cuts what the player types
// to "MAX_CHATTING_MESSAGE_LENGTH" user-perceived characters and sends it without size tags.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class WorldEntity;
namespace Q407::Backend::Chat::TcpFormat {
class ChatMsgInChannel;
}
namespace UI::Icons {
class AccountIcon;
}

namespace UI::Chat {

inline constexpr const char* kCategoryLang = "lang";
inline constexpr const char* kCategoryServer = "server";
inline constexpr const char* kChatRowPath = "MainLobby/Chat/ChatRow";
inline constexpr const char* kProfilePopupPath = "Friend/FriendUserInfoPopup";
// The most characters the recent-message strip shows of a message.
inline constexpr std::size_t kRecentMessageMaxLength = 16;

using ChatMsg = std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel>;

// These read the social environment of the hub `at` was made under.
// The chat service's open channel of a category (none without the service or such a channel).
std::optional<std::string> OpenChannelFor(const Engine::SceneObject* at, const std::string& category);
// Whether the sender's player information is there to show the message (own messages always).
bool IsSenderReady(const Engine::SceneObject* at, const ChatMsg& msg);
// Whether the sender can ever have player information: the player himself, or an id the World
// takes from chat peers.
bool IsKnowableSender(const Engine::SceneObject* at, const ChatMsg& msg);

class ChatMsgBubble final : public Engine::Behaviour {
public:
    ChatMsgBubble() = default;
    ChatMsgBubble(const ChatMsgBubble& o);
    ~ChatMsgBubble() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChatMsgBubble>(*this); }

    Engine::ObjectRef AccountIconSlot, NameText, SelfFrame, TimeText, MsgText;

    void SetChatMsg(const ChatMsg& chatMsg);
    void UnsetChatMsg();
    const ChatMsg& Shown() const { return chatMsg_; }

private:
    ChatMsg chatMsg_;
    Icons::AccountIcon* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

class ChatMsgList final : public Engine::Behaviour, public IWorldChatAnyGuidListener, public IWorldSocialAnyPlayerInfoListener {
public:
    ChatMsgList() = default;
    ChatMsgList(const ChatMsgList& o);
    ~ChatMsgList() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChatMsgList>(*this); }

    Engine::ObjectRef ScrollRect, ChatMsgContent;
    float RowHeight = 72;
    std::optional<std::string> Channel;

    void Awake() override;
    // Shown: it follows the chat and fills its rows from the top; hidden: it stops following.
    // Destruction from the destructor.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy();

    void SetChannel(const std::string& category);
    void FillChatMessages();
    void OnWorldChatAnyGuid(WorldEntity* entity, const std::string& value) override;
    void OnWorldSocialAnyPlayerInfo(WorldEntity* entity, const std::shared_ptr<ZR::Res::PlayerInfo>& value) override;

    std::size_t RowCount() const { return rows_.size(); }

private:
    void ResetScroll();
    void ReturnAllRows();
    void Listen(bool on);

    std::map<std::string, Engine::SceneObject*> rows_;
    std::size_t rowOrder_ = 0;
    std::string category_ = kCategoryLang;
    WorldEntity* listener_ = nullptr;
    bool listening_ = false;
};

class ChatConsole final : public Engine::Behaviour, public IWorldUserAnyChatChannerNoListener {
public:
    ChatConsole() = default;
    ChatConsole(const ChatConsole& o);
    ~ChatConsole() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChatConsole>(*this); }

    Engine::ObjectRef ChatInputField, ChatMsgListRef, LocalChannelToggleTitleText, LocalChannelToggle, GlobalChannelToggle,
        ChattingButton, CloseButton;
    std::optional<std::string> Channel;

    void Start() override;
    // Without a channel it takes the chosen category's as soon as one opens.
    void Update() override;
    // Shown (again after the close button hid it): back to the language channel, its list
    // refilled; hidden: it stops following. Destruction from the destructor.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy();

    void SetChannel(const std::string& category);
    void OnLocalChannelToggleStateChangedEvent(bool on);
    void OnGlobalChannelToggleStateChangedEvent(bool on);
    void OnValuChangedInputField(const std::string& text);
    void OnEndEditInputField(const std::string& text);
    void OnClickChattingButton();
    void OnClickCloseButton();
    void OnWorldUserAnyChatChannerNo(WorldEntity* entity, int32_t value) override;

private:
    void RefreshTitle();
    void Listen(bool on);
    Engine::SceneObject* R(const Engine::ObjectRef& ref) const;

    WorldEntity* listener_ = nullptr;
    bool listening_ = false;
    bool started_ = false;
    std::string category_ = kCategoryLang;
};

class ChatRecentMessage final : public Engine::Behaviour, public IWorldChatAnyGuidListener, public IWorldSocialAnyPlayerInfoListener {
public:
    ChatRecentMessage() = default;
    ChatRecentMessage(const ChatRecentMessage& o);
    ~ChatRecentMessage() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChatRecentMessage>(*this); }

    Engine::ObjectRef AccountIconSlot, NameText, MsgText;
    std::optional<std::string> Channel;

    void Awake() override;
    // Shown: it follows the chat (a template's strip, never in a scene, never does); hidden:
    // it stops. Destruction from the destructor.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy();

    void OnLocalChannelToggleStateChangedEvent(bool on);
    void OnGlobalChannelToggleStateChangedEvent(bool on);
    void UpdateRecentChatMessage();
    void SetChatMsg(const ChatMsg& chatMsg);
    void UnsetChatMsg();
    void OnWorldChatAnyGuid(WorldEntity* entity, const std::string& value) override;
    void OnWorldSocialAnyPlayerInfo(WorldEntity* entity, const std::shared_ptr<ZR::Res::PlayerInfo>& value) override;

private:
    void Listen(bool on);

    std::string shownGuid_;
    ChatMsg chatMsg_;
    Icons::AccountIcon* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    WorldEntity* listener_ = nullptr;
    bool listening_ = false;
};

}  // namespace UI::Chat
