#pragma once
// The chat-channel choice of the options menu: the language chat channels of the current
// language in pages of ten (a column of page rows, the highest page first, and the channels of
// the selected page); a channel chosen reconnects the chat at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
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

    int CurrentPage() const { return curServerListIdx_; }
    // The page rows top to bottom and the channel rows of the selected page, as shown.
    std::vector<ServerListRow*> PageRows() const;
    std::vector<ChattingServerRow*> ChannelRows() const;

private:
    void Clear();
    void ClearRows();
    void ShowCurrentChannel();
    std::map<int, std::vector<Social::ChatChannelEntry>> chatServerDict_;
    std::vector<std::pair<int, Asset::ObjectFromSPA*>> pageRows_;
    std::vector<Asset::ObjectFromSPA*> serverRows_;
    std::vector<std::weak_ptr<Engine::SceneObject>> alive_;
    int curServerListIdx_ = -1;
    std::shared_ptr<bool> self_ = std::make_shared<bool>(true);
};

void RegisterServerChoiceTypes();

}  // namespace UI
