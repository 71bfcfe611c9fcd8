#include "game/ui/social/ServerChoice.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/icons/IconSupport.h"
#include "game/ui/scene/SceneEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace UI {

namespace {

const Social::SocialEnv& Env() { return Social::SocialEnv::Current(); }

std::string LanguageCode() {
    const auto& language = Env().language;
    return language ? language() : std::string("en");
}

// "CHAT_CHANNEL_NAME_LANG" with the language's option text and a channel number.
std::string ChannelName(const std::string& lang, int channelNo) {
    return Icons::FormatText("CHAT_CHANNEL_NAME_LANG", {SceneText("OPTION_LANGUAGE_" + lang), channelNo});
}

void SetText(Engine::SceneObject* self, const Engine::ObjectRef& ref, const std::string& text) {
    if (self != nullptr) SetObjectText(ref.Resolve(*self), text);
}

void ShowObject(Engine::SceneObject* self, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = self != nullptr ? ref.Resolve(*self) : nullptr) o->SetActive(on);
}

void BindOwnClick(Engine::SceneObject* self, std::function<void()> action) {
    if (auto* button = self != nullptr ? self->GetComponent<Engine::Button>() : nullptr) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

}  // namespace

std::string ServerPages::PageLabel(int listIdx, int divideServer) {
    return std::to_string(divideServer * (listIdx - 1) + 1) + " ~ " + std::to_string(listIdx * divideServer);
}

// ---------------------------------------------------------------- rows

void ServerListRow::Awake() { BindOwnClick(gameObject(), [this] { OnClick(); }); }

void ServerListRow::Init(int listIdx, int divideServer, std::function<void(int)> clickCB) {
    listIdx_ = listIdx;
    clickCB_ = std::move(clickCB);
    SetText(gameObject(), textRow, ServerPages::PageLabel(listIdx, divideServer));
    IsSelected(false);
}

void ServerListRow::IsSelected(bool on) { ShowObject(gameObject(), selectedImage, on); }

void ServerListRow::OnClick() {
    if (clickCB_) clickCB_(listIdx_);
}

void ChattingServerRow::Awake() { BindOwnClick(gameObject(), [this] { OnClick(); }); }

void ChattingServerRow::Init(const Social::ChatChannelEntry& chatServer, std::function<void(const Social::ChatChannelEntry&)> clickCB) {
    chatServer_ = chatServer;
    clickCB_ = std::move(clickCB);
    SetText(gameObject(), textChannelNo, ChannelName(chatServer.type, chatServer.channelNo));
    ShowObject(gameObject(), HereTag, false);
    ShowObject(gameObject(), selectedImage, Selected());
}

bool ChattingServerRow::Selected() const {
    const auto& current = Env().currentLangChannel;
    const auto channel = current ? current() : std::nullopt;
    return channel && channel->channelNo == chatServer_.channelNo && channel->type == chatServer_.type && LanguageCode() == chatServer_.type;
}

void ChattingServerRow::OnClick() {
    const Social::SocialEnv& env = Env();
    if (!env.switchLangChannel || !env.switchLangChannel(chatServer_.channelNo)) return;
    World::WorldFacade* world = env.world;
    if (WorldEntity* self = world != nullptr ? world->GetUserSelf() : nullptr) self->ReplaceWorldUserChatChannerNo(chatServer_.channelNo);
    if (clickCB_) clickCB_(chatServer_);
}

// ---------------------------------------------------------------- the window

OptionChattingServerChange::OptionChattingServerChange(const OptionChattingServerChange& o)
    : ModalUI(o), UserServerIDText(o.UserServerIDText), serverListRowSlot(o.serverListRowSlot), serverRowSlot(o.serverRowSlot) {}

OptionChattingServerChange::~OptionChattingServerChange() {
    *self_ = false;
    Clear();
}

void OptionChattingServerChange::Awake() {
    if (Engine::SceneObject* self = gameObject())
        if (auto* close = self->Find("CloseButton") ? self->Find("CloseButton")->GetComponent<Engine::Button>() : nullptr)
            close->onClick.AddListener([this] { CloseModal(); });
    OnClose.AddListener([this] { Clear(); });
}

void OptionChattingServerChange::ShowCurrentChannel() {
    const auto& current = Env().currentLangChannel;
    const auto channel = current ? current() : std::nullopt;
    SetText(gameObject(), UserServerIDText, channel ? ChannelName(LanguageCode(), channel->channelNo) : std::string());
}

void OptionChattingServerChange::Init() {
    Clear();
    const Social::SocialEnv& env = Env();
    const auto channel = env.currentLangChannel ? env.currentLangChannel() : std::nullopt;
    ShowCurrentChannel();
    if (!channel) return;
    const std::string lang = LanguageCode();
    if (env.langChatServers)
        for (const Social::ChatChannelEntry& s : env.langChatServers())
            if (s.type == lang) chatServerDict_[ServerPages::PageOf(s.channelNo)].push_back(s);
    const int selected = chatServerDict_.contains(ServerPages::PageOf(channel->channelNo)) ? ServerPages::PageOf(channel->channelNo) : -1;
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* column = self != nullptr ? serverListRowSlot.Resolve(*self) : nullptr;
    // The page rows, highest page first.
    std::weak_ptr<bool> alive = self_;
    for (auto it = chatServerDict_.rbegin(); it != chatServerDict_.rend() && column != nullptr; ++it) {
        Asset::ObjectFromSPA* spa = Asset::SPAPool::GetUI(ServerListRow::kTemplatePath, column);
        auto* row = spa != nullptr ? spa->gameObject()->GetComponent<ServerListRow>() : nullptr;
        if (row == nullptr) {
            if (spa != nullptr) Asset::SPAPool::Return(spa);
            continue;
        }
        spa->gameObject()->SetActive(true);
        row->Init(it->first, DIVIDE_SERVER, [this, alive](int i) {
            if (auto a = alive.lock(); a && *a) OnClickServerListRow(i);
        });
        pageRows_.push_back({it->first, spa});
        alive_.push_back(spa->gameObject()->Weak());
    }
    if (column != nullptr) Engine::RebuildLayout(*column);
    OnClickServerListRow(selected);
}

void OptionChattingServerChange::OnClickServerListRow(int listIdx) {
    ClearRows();
    for (std::size_t i = 0; i < pageRows_.size(); ++i) {
        if (alive_[i].expired()) continue;
        if (auto* row = pageRows_[i].second->gameObject()->GetComponent<ServerListRow>()) row->IsSelected(pageRows_[i].first == listIdx);
    }
    curServerListIdx_ = listIdx;
    auto page = chatServerDict_.find(listIdx);
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* slot = self != nullptr ? serverRowSlot.Resolve(*self) : nullptr;
    if (page == chatServerDict_.end() || slot == nullptr) return;
    std::weak_ptr<bool> alive = self_;
    for (const Social::ChatChannelEntry& server : page->second) {
        Asset::ObjectFromSPA* spa = Asset::SPAPool::GetUI(ChattingServerRow::kTemplatePath, slot);
        auto* row = spa != nullptr ? spa->gameObject()->GetComponent<ChattingServerRow>() : nullptr;
        if (row == nullptr) {
            if (spa != nullptr) Asset::SPAPool::Return(spa);
            continue;
        }
        spa->gameObject()->SetActive(true);
        row->Init(server, [this, alive](const Social::ChatChannelEntry&) {
            if (auto a = alive.lock(); !a || !*a) return;
            ShowCurrentChannel();
            OnClickServerListRow(curServerListIdx_);
        });
        serverRows_.push_back(spa);
    }
    Engine::RebuildLayout(*slot);
}

void OptionChattingServerChange::ClearRows() {
    for (Asset::ObjectFromSPA*& spa : serverRows_) Asset::SPAPool::Return(spa);
    serverRows_.clear();
}

void OptionChattingServerChange::Clear() {
    ClearRows();
    for (std::size_t i = 0; i < pageRows_.size(); ++i)
        if (!alive_[i].expired()) Asset::SPAPool::Return(pageRows_[i].second);
    pageRows_.clear();
    alive_.clear();
    chatServerDict_.clear();
    curServerListIdx_ = -1;
}

std::vector<ServerListRow*> OptionChattingServerChange::PageRows() const {
    std::vector<ServerListRow*> out;
    for (std::size_t i = 0; i < pageRows_.size(); ++i)
        if (!alive_[i].expired())
            if (auto* row = pageRows_[i].second->gameObject()->GetComponent<ServerListRow>()) out.push_back(row);
    return out;
}

std::vector<ChattingServerRow*> OptionChattingServerChange::ChannelRows() const {
    std::vector<ChattingServerRow*> out;
    for (Asset::ObjectFromSPA* spa : serverRows_)
        if (auto* row = spa->gameObject()->GetComponent<ChattingServerRow>()) out.push_back(row);
    return out;
}

// ---------------------------------------------------------------- registration

void RegisterServerChoiceTypes() {
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        Meta::RegisterComponent<ServerListRow>(
            "UI.ServerListRow",
            [](ComponentFields& f, ServerListRow& r) {
                r.textRow = f.Ref("textRow");
                r.selectedImage = f.Ref("selectedImage");
            },
            [](const ServerListRow& r, json& out) {
                PutRef(out, "textRow", r.textRow);
                PutRef(out, "selectedImage", r.selectedImage);
            });
        Meta::RegisterComponent<ChattingServerRow>(
            "UI.ChattingServerRow",
            [](ComponentFields& f, ChattingServerRow& r) {
                r.textChannelNo = f.Ref("textChannelNo");
                r.HereTag = f.Ref("HereTag");
                r.selectedImage = f.Ref("selectedImage");
            },
            [](const ChattingServerRow& r, json& out) {
                PutRef(out, "textChannelNo", r.textChannelNo);
                PutRef(out, "HereTag", r.HereTag);
                PutRef(out, "selectedImage", r.selectedImage);
            });
        Meta::RegisterComponent<OptionChattingServerChange>(
            "UI.OptionChattingServerChange",
            [](ComponentFields& f, OptionChattingServerChange& w) {
                ReadModalUIFields(f, w);
                w.UserServerIDText = f.Ref("UserServerIDText");
                w.serverListRowSlot = f.Ref("serverListRowSlot");
                w.serverRowSlot = f.Ref("serverRowSlot");
            },
            [](const OptionChattingServerChange& w, json& out) {
                WriteModalUIFields(w, out);
                PutRef(out, "UserServerIDText", w.UserServerIDText);
                PutRef(out, "serverListRowSlot", w.serverListRowSlot);
                PutRef(out, "serverRowSlot", w.serverRowSlot);
            });
        const std::string folder = "Assets/Editor/Resources/TypeB/UI/";
        Meta::RegisterBindingContract({"UI.ServerListRow",
                                       "ui",
                                       folder + ServerListRow::kTemplatePath + ".prefab",
                                       {{"", "UI.ServerListRow"}, {"", "Button"}, {"Text", "Text"}, {"Selected", "Image"}}});
        Meta::RegisterBindingContract({"UI.ChattingServerRow",
                                       "ui",
                                       folder + ChattingServerRow::kTemplatePath + ".prefab",
                                       {{"", "UI.ChattingServerRow"}, {"", "Button"}, {"Text", "Text"}, {"Selected", "Image"}, {"HereTag", "Image"}}});
        Meta::RegisterBindingContract({"UI.OptionChattingServerChange",
                                       "ui",
                                       folder + OptionChattingServerChange::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionChattingServerChange"},
                                        {"UserServerIDText", "Text"},
                                        {"Pages/Viewport/Content", "VerticalLayoutGroup"},
                                        {"Channels/Viewport/Content", "VerticalLayoutGroup"},
                                        {"CloseButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
