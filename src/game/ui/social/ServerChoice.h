#pragma once
// The game-server and chat-channel choices of the options menu, each in pages of ten (a column of
// page rows, the highest page first, and the entries of the selected page): the play servers of
// the live-operations document with the player's character on each, where a server chosen is
// stored as the account's last server and the game logs out to the title; and the language chat
// channels of the current language, where a channel chosen reconnects the chat at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/social/ProfilePopups.h"
#include "game/ui/social/SocialEnv.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::Asset {
class ObjectFromSPA;
}

namespace UI {

namespace ServerPages {
inline constexpr int DIVIDE_SERVER = 10;
// The page of an entry numbered k (1 to 10 on page 1, 11 to 20 on page 2, ...).
inline int PageOf(int k) { return (k - 1) / DIVIDE_SERVER + 1; }
// "{0} ~ {1}" of a page: its first and last numbers.
std::string PageLabel(int listIdx, int divideServer = DIVIDE_SERVER);
}  // namespace ServerPages

class ServerListRow final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/ServerListRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ServerListRow>(*this); }
    Engine::ObjectRef textRow, selectedImage;
    void Awake() override;
    void Init(int listIdx, int divideServer, std::function<void(int)> clickCB);
    void IsSelected(bool on);
    void OnClick();
    int ListIdx() const { return listIdx_; }

private:
    int listIdx_ = 0;
    std::function<void(int)> clickCB_;
};

// The page rows of a choice window under their column, highest page first, and the page selected.
class ServerPageColumn {
public:
    ~ServerPageColumn() { Clear(); }
    // Page rows for the pages given (any order), each click calling onClick with its page.
    void Build(Engine::SceneObject* column, const std::vector<int>& pages, std::function<void(int)> onClick);
    // Marks page listIdx's row alone and remembers it (-1: none).
    void Select(int listIdx);
    int Selected() const { return selected_; }
    std::vector<ServerListRow*> Rows() const;
    void Clear();

private:
    std::vector<std::pair<int, Asset::ObjectFromSPA*>> rows_;
    std::vector<std::weak_ptr<Engine::SceneObject>> alive_;
    int selected_ = -1;
};

class ServerRow final : public Engine::Behaviour, public IWorldSocialPlayerInfoListener {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/ServerRow";
    ServerRow() = default;
    ServerRow(const ServerRow& o);
    ~ServerRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ServerRow>(*this); }
    Engine::ObjectRef textServer, RecommendTag, HereTag, selectedImage, userInfo, accIconSlot, LevelText, NickNameText;
    void Awake() override;
    // The row of a play server with the game-user id of the player's character there, if any.
    void Init(const Social::PlayServerEntry& server, const std::string& gaUID);
    void OnClick();
    void OnWorldSocialPlayerInfo(WorldEntity* entity, const std::shared_ptr<ZR::Res::PlayerInfo>& info) override;
    const Social::PlayServerEntry& PlayServer() const { return playServer_; }
    bool UserInfoShown() const;
    // Gives the listener and the icon back (the pool calls it before taking the row back).
    void Release();

private:
    void ShowUserInfo(const std::string& portrait, std::int32_t level, const std::string& nickname);
    Social::PlayServerEntry playServer_;
    WorldEntity* socialUserEntity_ = nullptr;
    PooledPortrait icon_;
};

class OptionServerChange final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionServerChange";
    static constexpr int DIVIDE_SERVER = ServerPages::DIVIDE_SERVER;
    OptionServerChange() = default;
    OptionServerChange(const OptionServerChange& o);
    ~OptionServerChange() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionServerChange>(*this); }

    Engine::ObjectRef accIconSlot, LevelText, NickNameText, UserServerIDText, serverListRowSlot, serverRowSlot;

    void Awake() override;
    void Init();
    void OnClickServerListRow(int listIdx);
    void OnAndroidBackButton() override { CloseModal(); }

    int CurrentPage() const { return pages_.Selected(); }
    std::vector<ServerListRow*> PageRows() const { return pages_.Rows(); }
    std::vector<ServerRow*> ServerRows() const;

private:
    void Clear();
    void ClearRows();
    std::map<int, std::vector<Social::PlayServerEntry>> playServerDict_;
    std::map<std::string, std::string> gaUIDDict_;
    ServerPageColumn pages_;
    std::vector<Asset::ObjectFromSPA*> serverRows_;
    PooledPortrait icon_;
    std::shared_ptr<bool> self_ = std::make_shared<bool>(true);
};

class ChattingServerRow final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/ChattingServerRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChattingServerRow>(*this); }
    Engine::ObjectRef textChannelNo, HereTag, selectedImage;
    void Awake() override;
    void Init(const Social::ChatChannelEntry& chatServer, std::function<void(const Social::ChatChannelEntry&)> clickCB);
    void OnClick();
    const Social::ChatChannelEntry& ChatServer() const { return chatServer_; }
    bool Selected() const;

private:
    Social::ChatChannelEntry chatServer_;
    std::function<void(const Social::ChatChannelEntry&)> clickCB_;
};

class OptionChattingServerChange final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionChattingServerChange";
    static constexpr int DIVIDE_SERVER = ServerPages::DIVIDE_SERVER;
    OptionChattingServerChange() = default;
    OptionChattingServerChange(const OptionChattingServerChange& o);
    ~OptionChattingServerChange() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionChattingServerChange>(*this); }

    Engine::ObjectRef UserServerIDText, serverListRowSlot, serverRowSlot;

    void Awake() override;
    void Init();
    void OnClickServerListRow(int listIdx);
    void OnAndroidBackButton() override { CloseModal(); }

    int CurrentPage() const { return pages_.Selected(); }
    // The page rows top to bottom and the channel rows of the selected page, as shown.
    std::vector<ServerListRow*> PageRows() const { return pages_.Rows(); }
    std::vector<ChattingServerRow*> ChannelRows() const;

private:
    void Clear();
    void ClearRows();
    void ShowCurrentChannel();
    std::map<int, std::vector<Social::ChatChannelEntry>> chatServerDict_;
    ServerPageColumn pages_;
    std::vector<Asset::ObjectFromSPA*> serverRows_;
    std::shared_ptr<bool> self_ = std::make_shared<bool>(true);
};

void RegisterServerChoiceTemplateTypes();

}  // namespace UI
