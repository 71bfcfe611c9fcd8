/*
 * Fills two modal windows, one listing game servers and one listing chat channels, with rows
 * borrowed from the interface pool. Init of either window sorts the entries into a map by page
 * number, has ServerPageColumn build the page rows and then opens one page through
 * OnClickServerListRow; later page clicks take the same path. Whatever the rows need from outside
 * (own account data, entry lists, the switch itself) comes through Social::SocialEnv, whose
 * functions may be unset and are tested before use. Borrowed rows and icons have to go back to the
 * pool, so closing, refilling and destroying a window all run its Clear. Callbacks handed to rows
 * carry a weak flag, because a pooled row can outlive the window that filled it.
 */
#include "game/ui/social/ServerChoice.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/GameConsts.h"
#include "game/protocol/SocialReplies.h"
#include "game/ui/controls/TextSteps.h"
#include "game/world/WorldFriends.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/icons/IconSupport.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace UI {

namespace {

// Looks the environment up again on each use instead of keeping a reference in the component, so
// rows and windows need no setup step for it.
template <class At>
const Social::SocialEnv& Env(const At& at) {
    return Social::SocialEnv::Of(at);
}

// The code doubles as the type of a language chat channel, so it is compared directly with
// ChatChannelEntry::type below. Without a language function the answer is "en".
template <class At>
std::string LanguageCode(const At& at) {
    const auto& language = Env(at).language;
    return language ? language() : std::string("en");
}

// "CHAT_CHANNEL_NAME_LANG" with the language's option text and a channel number.
std::string ChannelName(const Engine::SceneObject* at, const std::string& lang, int channelNo) {
    // The language name is itself a localized text: for "en" the key is OPTION_LANGUAGE_en, and
    // its text goes into the format ahead of the number.
    return Icons::FormatText(at, "CHAT_CHANNEL_NAME_LANG", {SceneText(at, "OPTION_LANGUAGE_" + lang), channelNo});
}

using ScreenSteps::SetPlainText;

// A null self or a reference that resolves to nothing is passed over, so a template may lack an
// optional part such as a tag.
void ShowObject(Engine::SceneObject* self, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = self != nullptr ? ref.Resolve(*self) : nullptr) o->SetActive(on);
}

// Binds the Button that sits on the row's own object, not on a child. Without such a button
// nothing happens and the row can't be clicked.
void BindOwnClick(Engine::SceneObject* self, std::function<void()> action) {
    if (auto* button = self != nullptr ? self->GetComponent<Engine::Button>() : nullptr) {
        // Earlier listeners are dropped first, so binding again still gives one call per click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

}  // namespace

// Page 3 with 10 entries per page gives 10 * 2 + 1 = 21 and 3 * 10 = 30, hence "21 ~ 30". The
// upper number is the page's limit, not its last existing entry: the label stays the same when
// only server 21 is there.
std::string ServerPages::PageLabel(int listIdx, int divideServer) {
    return std::to_string(divideServer * (listIdx - 1) + 1) + " ~ " + std::to_string(listIdx * divideServer);
}

// ---------------------------------------------------------------- rows

void ServerListRow::Awake() { BindOwnClick(gameObject(), [this] { OnClick(); }); }

// Called each time the row is taken from the pool, so it overwrites everything an earlier use left
// behind: page number, callback, label and mark.
void ServerListRow::Init(int listIdx, int divideServer, std::function<void(int)> clickCB) {
    listIdx_ = listIdx;
    clickCB_ = std::move(clickCB);
    SetPlainText(gameObject(), textRow, ServerPages::PageLabel(listIdx, divideServer));
    // Starts unmarked; the owning column marks the right row afterwards through Select.
    IsSelected(false);
}

void ServerListRow::IsSelected(bool on) { ShowObject(gameObject(), selectedImage, on); }

// Reports only the page number. The row doesn't mark itself, since the column has to clear the
// mark of the other rows at the same time.
void ServerListRow::OnClick() {
    if (clickCB_) clickCB_(listIdx_);
}

void ChattingServerRow::Awake() { BindOwnClick(gameObject(), [this] { OnClick(); }); }

void ChattingServerRow::Init(const Social::ChatChannelEntry& chatServer, std::function<void(const Social::ChatChannelEntry&)> clickCB) {
    chatServer_ = chatServer;
    clickCB_ = std::move(clickCB);
    // The entry's type serves as the language code here, so the name follows the channel's own
    // language.
    SetPlainText(gameObject(), textChannelNo, ChannelName(gameObject(), chatServer.type, chatServer.channelNo));
    ShowObject(gameObject(), HereTag, false);
    // The mark is worked out once, at this point. After a switch it moves only when the rows are
    // initialised again.
    ShowObject(gameObject(), selectedImage, Selected());
}

// Asks for the current channel on each call instead of storing it. Number and type must both
// match, since the same number can occur under another language, and the type must also be the
// language in use now. With no current channel no row is selected.
bool ChattingServerRow::Selected() const {
    const auto& current = Env(*this).currentLangChannel;
    const auto channel = current ? current() : std::nullopt;
    return channel && channel->channelNo == chatServer_.channelNo && channel->type == chatServer_.type &&
           LanguageCode(*this) == chatServer_.type;
}

void ChattingServerRow::OnClick() {
    const Social::SocialEnv& env = Env(*this);
    // A missing switch function or a refused switch ends here, so the stored channel number and
    // the window keep showing the old channel.
    if (!env.switchLangChannel || !env.switchLangChannel(chatServer_.channelNo)) return;
    World::WorldFacade* world = env.world;
    // The new number is put on the own user's entity before the window's callback runs, so the
    // redraw comes after both the switch and this update.
    if (WorldEntity* self = world != nullptr ? world->GetUserSelf() : nullptr) self->ReplaceWorldUserChatChannerNo(chatServer_.channelNo);
    if (clickCB_) clickCB_(chatServer_);
}

// ---------------------------------------------------------------- the page column

void ServerPageColumn::Build(Engine::SceneObject* column, const std::vector<int>& pages, std::function<void(int)> onClick) {
    // Old rows go back to the pool first, even when the column turns out to be null; the column is
    // then simply empty with no page selected.
    Clear();
    if (column == nullptr) return;
    // Sorts a copy, as the caller's list is const. Pages {1, 3, 2, 3} become 3, 2, 1.
    std::vector<int> order = pages;
    std::sort(order.begin(), order.end(), std::greater<>());  // the highest page first
    // std::unique removes only neighbouring duplicates, so it depends on the sort just above.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (const int page : order) {
        Asset::ObjectFromSPA* spa = Asset::SPAPool::GetUI(ServerListRow::kTemplatePath, column);
        auto* row = spa != nullptr ? spa->gameObject()->GetComponent<ServerListRow>() : nullptr;
        // A template without a ServerListRow component goes straight back to the pool and its page
        // is left out, instead of leaving an unusable object in the column.
        if (row == nullptr) {
            if (spa != nullptr) Asset::SPAPool::Return(spa);
            continue;
        }
        spa->gameObject()->SetActive(true);
        // Moves the row to the end of the column, so the order on screen follows the loop wherever
        // the pool had attached the object before.
        spa->gameObject()->SetAsLastSibling();
        // The callback is copied into each row, so it must not be moved from inside the loop.
        row->Init(page, ServerPages::DIVIDE_SERVER, onClick);
        // rows_ and alive_ run in parallel: index i in both means the same row. Always add to and
        // clear them together.
        rows_.push_back({page, spa});
        // The scene object can be destroyed along with its parent before this column is cleared;
        // the weak reference shows that later without touching the pool wrapper.
        alive_.push_back(spa->gameObject()->Weak());
    }
    Engine::RebuildLayout(*column);
}

// Goes through all rows, so marking one also unmarks the former one. A page without a row, such as
// -1, clears every mark and is still remembered as the selection.
void ServerPageColumn::Select(int listIdx) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Checked before rows_[i].second is followed, as the wrapper's object may be gone.
        if (alive_[i].expired()) continue;
        if (auto* row = rows_[i].second->gameObject()->GetComponent<ServerListRow>()) row->IsSelected(rows_[i].first == listIdx);
    }
    selected_ = listIdx;
}

// Gives the live rows in the order Build added them, highest page first. The pointers hold only
// until the next Build or Clear.
std::vector<ServerListRow*> ServerPageColumn::Rows() const {
    std::vector<ServerListRow*> out;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!alive_[i].expired())
            if (auto* row = rows_[i].second->gameObject()->GetComponent<ServerListRow>()) out.push_back(row);
    return out;
}

// Returns only rows whose object still exists, then forgets them all, so a second call finds
// nothing to return. The selection falls back to -1.
void ServerPageColumn::Clear() {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!alive_[i].expired()) Asset::SPAPool::Return(rows_[i].second);
    rows_.clear();
    alive_.clear();
    selected_ = -1;
}

// ---------------------------------------------------------------- the game-server choice

namespace {

// Empty means unknown: no world, no own user yet, or no account info on it. Callers have to tell
// that apart from a real server id.
template <class At>
std::string OwnServerID(const At& at) {
    World::WorldFacade* world = Env(at).world;
    WorldEntity* user = world != nullptr ? world->GetUserSelf() : nullptr;
    return user != nullptr && user->hasWorldUserAccountInfo() ? user->worldUserAccountInfo().ServerID : std::string();
}

// The level is read from the world context, unlike the other own values, which sit on the user
// entity. It is 0 while the component is missing.
template <class At>
std::int32_t OwnLevel(const At& at) {
    World::WorldFacade* world = Env(at).world;
    return world != nullptr && world->Context().hasWorldHeroGrowthLevel() ? world->Context().worldHeroGrowthLevel().Value : 0;
}

template <class At>
std::string OwnPortrait(const At& at) {
    World::WorldFacade* world = Env(at).world;
    WorldEntity* user = world != nullptr ? world->GetUserSelf() : nullptr;
    return user != nullptr && user->hasWorldUserPortrait() ? user->worldUserPortrait().Value : std::string();
}

template <class At>
std::string OwnNickname(const At& at) {
    World::WorldFacade* world = Env(at).world;
    WorldEntity* user = world != nullptr ? world->GetUserSelf() : nullptr;
    return user != nullptr && user->hasWorldUserNickName() ? user->worldUserNickName().Value : std::string();
}

// A nickname as rows show it: the not-set text for an empty or unset one.
template <class At>
std::string ShownNickname(const At& at, const std::string& nickname) {
    // Both the empty string and the literal "NOT_SET" count as no name, so neither reaches the
    // screen as it is.
    return nickname.empty() || nickname == "NOT_SET"
               ? SceneText(at, std::string(GameConsts::Account::DefaultNicknameTextID))
               : nickname;
}

}  // namespace

// Copies only the template references. The subscribed entity and the borrowed icon stay with the
// source: a copy that shared them would remove a listener it never added and return an icon it
// never took. The copy starts without a server until Init.
ServerRow::ServerRow(const ServerRow& o)
    : Engine::Behaviour(o),
      IWorldSocialPlayerInfoListener(),
      textServer(o.textServer),
      RecommendTag(o.RecommendTag),
      HereTag(o.HereTag),
      selectedImage(o.selectedImage),
      userInfo(o.userInfo),
      accIconSlot(o.accIconSlot),
      LevelText(o.LevelText),
      NickNameText(o.NickNameText) {}

// The entity holds a plain pointer to this row as its listener, so the row has to be taken off
// before it disappears.
ServerRow::~ServerRow() { Release(); }

void ServerRow::Awake() { BindOwnClick(gameObject(), [this] { OnClick(); }); }

void ServerRow::Release() {
    // The listener component may already have left the entity, so its presence is checked before
    // removal.
    if (socialUserEntity_ != nullptr && socialUserEntity_->hasWorldSocialPlayerInfoListener())
        socialUserEntity_->RemoveWorldSocialPlayerInfoListener(this);
    // Clearing the pointer makes a repeated call skip the removal. That matters because Init,
    // ClearRows and the destructor all come through here.
    socialUserEntity_ = nullptr;
    ReturnOwnPortrait(icon_);
}

void ServerRow::Init(const Social::PlayServerEntry& server, const std::string& gaUID) {
    // A pooled row may still be subscribed to the character of its previous server; without this,
    // that player's data could arrive in the new row.
    Release();
    playServer_ = server;
    Engine::SceneObject* self = gameObject();
    SetPlainText(self, textServer, server.serverID);
    ShowObject(self, HereTag, false);
    ShowObject(self, RecommendTag, false);
    // Compared by server id, so the row of the server being played on is marked and shows the
    // player's own data further down.
    const bool own = server.serverID == OwnServerID(*this);
    ShowObject(self, selectedImage, own);
    std::shared_ptr<ZR::Res::PlayerInfo> info;
    World::WorldFacade* world = Env(*this).world;
    if (!gaUID.empty() && world != nullptr) {
        // An empty id means no character is known on this server, and then no entity is looked up
        // or listened to.
        socialUserEntity_ = World::GetSocialUserEntity(*world, gaUID);
        if (socialUserEntity_ != nullptr) {
            socialUserEntity_->AddWorldSocialPlayerInfoListener(this);
            // Data already on the entity is shown at once; data that arrives later comes through
            // OnWorldSocialPlayerInfo.
            if (socialUserEntity_->hasWorldSocialPlayerInfo()) info = socialUserEntity_->worldSocialPlayerInfo().Value;
        }
    }
    // Hidden until there is something to show, so a reused row doesn't display the former player's
    // panel.
    ShowObject(self, userInfo, false);
    // Own data takes precedence over the social info even when both exist. With neither, the panel
    // stays hidden.
    if (own) ShowUserInfo(OwnPortrait(*this), OwnLevel(*this), OwnNickname(*this));
    else if (info != nullptr) ShowUserInfo(info->portrait, info->heroLevel, info->nickname);
}

// Ignores null info, info for a different server and updates for the own server, whose row keeps
// the values Init read from the world.
void ServerRow::OnWorldSocialPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>& info) {
    if (info != nullptr && info->serverID == playServer_.serverID && playServer_.serverID != OwnServerID(*this))
        ShowUserInfo(info->portrait, info->heroLevel, info->nickname);
}

// Used both by Init and by the listener, so it can run more than once for the same row; it makes
// the panel visible and sets all three of its parts.
void ServerRow::ShowUserInfo(const std::string& portrait, std::int32_t level, const std::string& nickname) {
    Engine::SceneObject* self = gameObject();
    // The icon slot is resolved against *self below, so a component without an object has to stop
    // here.
    if (self == nullptr) return;
    ShowObject(self, userInfo, true);
    TakeOwnPortrait(icon_, accIconSlot.Resolve(*self), portrait);
    SetPlainText(self, LevelText, Icons::FormatText(gameObject(), "LEVEL", {level}));
    SetPlainText(self, NickNameText, ShownNickname(*this, nickname));
}

// Reads the panel object's own active flag, which stays true even if a parent is hidden.
bool ServerRow::UserInfoShown() const {
    Engine::SceneObject* o = gameObject() != nullptr ? userInfo.Resolve(*gameObject()) : nullptr;
    return o != nullptr && o->activeSelf();
}

void ServerRow::OnClick() {
    // No confirmation: the own server too is stored and logs out.
    if (const auto& go = Env(*this).gotoServer) go(playServer_.serverID);
}

// Pages, rows, icon and dictionaries are deliberately absent from the list: the borrowed objects
// belong to the source and would otherwise be returned twice. The copy also gets its own self_
// flag, so destroying the source doesn't silence the copy's callbacks.
OptionServerChange::OptionServerChange(const OptionServerChange& o)
    : ModalUI(o),
      accIconSlot(o.accIconSlot),
      LevelText(o.LevelText),
      NickNameText(o.NickNameText),
      UserServerIDText(o.UserServerIDText),
      serverListRowSlot(o.serverListRowSlot),
      serverRowSlot(o.serverRowSlot) {}

// The flag goes down before the rows are returned, so a page click that arrives during or after
// the cleanup no longer reaches this window.
OptionServerChange::~OptionServerChange() {
    *self_ = false;
    Clear();
}

void OptionServerChange::Awake() {
    if (Engine::SceneObject* self = gameObject())
        if (auto* close = self->Find("CloseButton") ? self->Find("CloseButton")->GetComponent<Engine::Button>() : nullptr)
            close->onClick.AddListener([this] { CloseModal(); });
    // Closing gives the rows and the icon back right away instead of holding them until the window
    // object is destroyed.
    OnClose.AddListener([this] { Clear(); });
}

// Can be called again on an open window: it starts from empty and reads everything anew. Both
// dictionaries must be filled before the last call, which builds server rows from them.
void OptionServerChange::Init() {
    Clear();
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    TakeOwnPortrait(icon_, accIconSlot.Resolve(*self), OwnPortrait(*this));
    SetPlainText(self, LevelText, Icons::FormatText(gameObject(), "LEVEL", {OwnLevel(*this)}));
    SetPlainText(self, NickNameText, ShownNickname(*this, OwnNickname(*this)));
    const std::string own = OwnServerID(*this);
    SetPlainText(self, UserServerIDText, own);
    const Social::SocialEnv& env = Env(*this);
    if (env.accountCharacters)
        for (const auto& [serverID, gaUID] : env.accountCharacters())
            if (!gaUID.empty()) gaUIDDict_[serverID] = gaUID;  // a later character replaces an earlier one
    // Stays -1 if the own server is unknown or not in the list. The window then opens with its
    // page rows but without a marked page or any servers.
    int selected = -1;
    if (env.playServers)
        for (const Social::PlayServerEntry& server : env.playServers()) {
            // Pages come from the server number, not from the position in the list: number 23
            // lands on page (23 - 1) / 10 + 1 = 3 even if only a few servers exist. Page numbers
            // can therefore have gaps.
            const int page = ServerPages::PageOf(server.serverNo);
            playServerDict_[page].push_back(server);
            if (!own.empty() && server.serverID == own) selected = page;
        }
    // The map yields pages in ascending order; ServerPageColumn::Build turns them round.
    std::vector<int> pages;
    for (const auto& [page, servers] : playServerDict_) pages.push_back(page);
    // Holds the flag weakly, so the callback neither keeps it alive nor relies on `this` alone:
    // the window is used only if the flag still exists and is true.
    std::weak_ptr<bool> alive = self_;
    pages_.Build(serverListRowSlot.Resolve(*self), pages, [this, alive](int i) {
        if (auto a = alive.lock(); a && *a) OnClickServerListRow(i);
    });
    // Opens the own server's page by the same route as a click.
    OnClickServerListRow(selected);
}

// The old rows are returned and the page marked before the page is looked up, so an unknown page
// such as -1 leaves an empty list and no mark.
void OptionServerChange::OnClickServerListRow(int listIdx) {
    ClearRows();
    pages_.Select(listIdx);
    auto page = playServerDict_.find(listIdx);
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* slot = self != nullptr ? serverRowSlot.Resolve(*self) : nullptr;
    if (page == playServerDict_.end() || slot == nullptr) return;
    for (const Social::PlayServerEntry& server : page->second) {
        Asset::ObjectFromSPA* spa = Asset::SPAPool::GetUI(ServerRow::kTemplatePath, slot);
        auto* row = spa != nullptr ? spa->gameObject()->GetComponent<ServerRow>() : nullptr;
        // As in the page column, an object lacking the expected component is returned at once and
        // its server skipped.
        if (row == nullptr) {
            if (spa != nullptr) Asset::SPAPool::Return(spa);
            continue;
        }
        spa->gameObject()->SetActive(true);
        spa->gameObject()->SetAsLastSibling();
        const auto character = gaUIDDict_.find(server.serverID);
        // A server without an entry in gaUIDDict_ passes an empty id, which the row takes as no
        // character there.
        row->Init(server, character != gaUIDDict_.end() ? character->second : std::string());
        serverRows_.push_back(spa);
    }
    // One rebuild after the loop covers all rows, instead of one for each row added.
    Engine::RebuildLayout(*slot);
}

// Release has to come before Return: a pooled row isn't destroyed, so its destructor wouldn't take
// it off the player's entity or give its icon back.
void OptionServerChange::ClearRows() {
    for (Asset::ObjectFromSPA*& spa : serverRows_) {
        if (auto* row = spa->gameObject()->GetComponent<ServerRow>()) row->Release();
        Asset::SPAPool::Return(spa);
    }
    serverRows_.clear();
}

// Runs from Init, OnClose and the destructor. Each step leaves its container empty, so running it
// again has nothing left to return.
void OptionServerChange::Clear() {
    ClearRows();
    pages_.Clear();
    playServerDict_.clear();
    gaUIDDict_.clear();
    ReturnOwnPortrait(icon_);
}

// Lists the rows of the page now open; the pointers are valid only until ClearRows runs.
std::vector<ServerRow*> OptionServerChange::ServerRows() const {
    std::vector<ServerRow*> out;
    for (Asset::ObjectFromSPA* spa : serverRows_)
        if (auto* row = spa->gameObject()->GetComponent<ServerRow>()) out.push_back(row);
    return out;
}

// ---------------------------------------------------------------- the chat-channel choice

OptionChattingServerChange::OptionChattingServerChange(const OptionChattingServerChange& o)
    : ModalUI(o), UserServerIDText(o.UserServerIDText), serverListRowSlot(o.serverListRowSlot), serverRowSlot(o.serverRowSlot) {}

// Lowers the flag before the cleanup, for the same reason as in OptionServerChange.
OptionChattingServerChange::~OptionChattingServerChange() {
    *self_ = false;
    Clear();
}

void OptionChattingServerChange::Awake() {
    if (Engine::SceneObject* self = gameObject())
        if (auto* close = self->Find("CloseButton") ? self->Find("CloseButton")->GetComponent<Engine::Button>() : nullptr)
            close->onClick.AddListener([this] { CloseModal(); });
    // The rows go back to the pool on closing; Init fills the window again for the next use.
    OnClose.AddListener([this] { Clear(); });
}

// Without a current channel the text is blanked, which also removes a name left from before.
void OptionChattingServerChange::ShowCurrentChannel() {
    const auto& current = Env(*this).currentLangChannel;
    const auto channel = current ? current() : std::nullopt;
    SetPlainText(gameObject(), UserServerIDText,
                 channel ? ChannelName(gameObject(), LanguageCode(*this), channel->channelNo) : std::string());
}

// Needs a current channel: without one it stops after blanking the header, and the earlier Clear
// leaves the window without pages.
void OptionChattingServerChange::Init() {
    Clear();
    const Social::SocialEnv& env = Env(*this);
    const auto channel = env.currentLangChannel ? env.currentLangChannel() : std::nullopt;
    ShowCurrentChannel();
    if (!channel) return;
    const std::string lang = LanguageCode(*this);
    if (env.langChatServers)
        for (const Social::ChatChannelEntry& s : env.langChatServers())
            if (s.type == lang) chatServerDict_[ServerPages::PageOf(s.channelNo)].push_back(s);
    // The current channel's page is opened only if the list has at least one channel on it. With
    // channel 12 that is page (12 - 1) / 10 + 1 = 2; if page 2 has no entry, nothing is selected.
    const int selected = chatServerDict_.contains(ServerPages::PageOf(channel->channelNo)) ? ServerPages::PageOf(channel->channelNo) : -1;
    Engine::SceneObject* self = gameObject();
    std::vector<int> pages;
    for (const auto& [page, servers] : chatServerDict_) pages.push_back(page);
    std::weak_ptr<bool> alive = self_;
    // A null column is accepted by Build, which then creates no page rows.
    pages_.Build(self != nullptr ? serverListRowSlot.Resolve(*self) : nullptr, pages, [this, alive](int i) {
        if (auto a = alive.lock(); a && *a) OnClickServerListRow(i);
    });
    OnClickServerListRow(selected);
}

// Also serves to redraw the page already open, since it always rebuilds the rows and each row
// works out its mark in Init.
void OptionChattingServerChange::OnClickServerListRow(int listIdx) {
    ClearRows();
    pages_.Select(listIdx);
    auto page = chatServerDict_.find(listIdx);
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* slot = self != nullptr ? serverRowSlot.Resolve(*self) : nullptr;
    if (page == chatServerDict_.end() || slot == nullptr) return;
    // Shared by the callbacks of all rows on this page; each checks it before using the window.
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
            OnClickServerListRow(pages_.Selected());
        });
        serverRows_.push_back(spa);
    }
    Engine::RebuildLayout(*slot);
}

// Channel rows hold neither a listener nor an icon, so unlike server rows they need no Release
// before going back.
void OptionChattingServerChange::ClearRows() {
    for (Asset::ObjectFromSPA*& spa : serverRows_) Asset::SPAPool::Return(spa);
    serverRows_.clear();
}

void OptionChattingServerChange::Clear() {
    ClearRows();
    pages_.Clear();
    chatServerDict_.clear();
}

std::vector<ChattingServerRow*> OptionChattingServerChange::ChannelRows() const {
    std::vector<ChattingServerRow*> out;
    for (Asset::ObjectFromSPA* spa : serverRows_)
        if (auto* row = spa->gameObject()->GetComponent<ChattingServerRow>()) out.push_back(row);
    return out;
}

// ---------------------------------------------------------------- registration

void RegisterServerChoiceTemplateTypes() {
    // The static initialiser runs once, so calling this function repeatedly doesn't register the
    // types twice.
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        // Each registration pairs a reader with a writer. Both must use the same key for a field,
        // or a reference written out wouldn't be found when read back; a new ObjectRef therefore
        // needs a line in each.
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
        Meta::RegisterComponent<ServerRow>(
            "UI.ServerRow",
            [](ComponentFields& f, ServerRow& r) {
                r.textServer = f.Ref("textServer");
                r.RecommendTag = f.Ref("RecommendTag");
                r.HereTag = f.Ref("HereTag");
                r.selectedImage = f.Ref("selectedImage");
                r.userInfo = f.Ref("userInfo");
                r.accIconSlot = f.Ref("accIconSlot");
                r.LevelText = f.Ref("LevelText");
                r.NickNameText = f.Ref("NickNameText");
            },
            [](const ServerRow& r, json& out) {
                PutRef(out, "textServer", r.textServer);
                PutRef(out, "RecommendTag", r.RecommendTag);
                PutRef(out, "HereTag", r.HereTag);
                PutRef(out, "selectedImage", r.selectedImage);
                PutRef(out, "userInfo", r.userInfo);
                PutRef(out, "accIconSlot", r.accIconSlot);
                PutRef(out, "LevelText", r.LevelText);
                PutRef(out, "NickNameText", r.NickNameText);
            });
        Meta::RegisterComponent<OptionServerChange>(
            "UI.OptionServerChange",
            [](ComponentFields& f, OptionServerChange& w) {
                // The fields of the modal base are handled first by their own helper, with its
                // counterpart in the writer below.
                ReadModalUIFields(f, w);
                w.accIconSlot = f.Ref("accIconSlot");
                w.LevelText = f.Ref("LevelText");
                w.NickNameText = f.Ref("NickNameText");
                w.UserServerIDText = f.Ref("UserServerIDText");
                w.serverListRowSlot = f.Ref("serverListRowSlot");
                w.serverRowSlot = f.Ref("serverRowSlot");
            },
            [](const OptionServerChange& w, json& out) {
                WriteModalUIFields(w, out);
                PutRef(out, "accIconSlot", w.accIconSlot);
                PutRef(out, "LevelText", w.LevelText);
                PutRef(out, "NickNameText", w.NickNameText);
                PutRef(out, "UserServerIDText", w.UserServerIDText);
                PutRef(out, "serverListRowSlot", w.serverListRowSlot);
                PutRef(out, "serverRowSlot", w.serverRowSlot);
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
        // The prefab paths are put together from each class's kTemplatePath, the same constant the
        // pool calls use for rows, so the two can't drift apart.
        const std::string folder = "Assets/Editor/Resources/TypeB/UI/";
        // Each pair names a child path and the component expected there; the empty path is the
        // row's own object. The Button has to be on it because BindOwnClick looks nowhere else.
        Meta::RegisterBindingContract({"UI.ServerListRow",
                                       "ui",
                                       folder + ServerListRow::kTemplatePath + ".prefab",
                                       {{"", "UI.ServerListRow"}, {"", "Button"}, {"Text", "Text"}, {"Selected", "Image"}}});
        Meta::RegisterBindingContract({"UI.ChattingServerRow",
                                       "ui",
                                       folder + ChattingServerRow::kTemplatePath + ".prefab",
                                       {{"", "UI.ChattingServerRow"}, {"", "Button"}, {"Text", "Text"}, {"Selected", "Image"}, {"HereTag", "Image"}}});
        Meta::RegisterBindingContract({"UI.ServerRow",
                                       "ui",
                                       folder + ServerRow::kTemplatePath + ".prefab",
                                       {{"", "UI.ServerRow"},
                                        {"", "Button"},
                                        {"Text", "Text"},
                                        {"Selected", "Image"},
                                        {"RecommendTag", "Image"},
                                        {"HereTag", "Image"},
                                        {"UserInfo", ""},
                                        {"UserInfo/AccIconSlot", ""},
                                        {"UserInfo/LevelText", "Text"},
                                        {"UserInfo/NickNameText", "Text"}}});
        // CloseButton must be at exactly this path, since Awake finds it by name and not through a
        // reference. The two Content objects carry the layout groups that stack page rows and
        // server rows.
        Meta::RegisterBindingContract({"UI.OptionServerChange",
                                       "ui",
                                       folder + OptionServerChange::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionServerChange"},
                                        {"Account/AccIconSlot", ""},
                                        {"Account/LevelText", "Text"},
                                        {"Account/NickNameText", "Text"},
                                        {"Account/UserServerIDText", "Text"},
                                        {"Pages/Viewport/Content", "VerticalLayoutGroup"},
                                        {"Servers/Viewport/Content", "VerticalLayoutGroup"},
                                        {"CloseButton", "Button"}}});
        Meta::RegisterBindingContract({"UI.OptionChattingServerChange",
                                       "ui",
                                       folder + OptionChattingServerChange::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionChattingServerChange"},
                                        {"UserServerIDText", "Text"},
                                        {"Pages/Viewport/Content", "VerticalLayoutGroup"},
                                        {"Channels/Viewport/Content", "VerticalLayoutGroup"},
                                        {"CloseButton", "Button"}}});
        // The value only gives the static something to hold; the registrations above are what
        // counts.
        return true;
    }();
    (void)registered;
}

}  // namespace UI
