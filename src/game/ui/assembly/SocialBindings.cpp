/*
 * Builds the SocialEnv that the mail, friend, chat, server choice and account link screens work
 * through, and puts it in the service set. Its callbacks capture plain pointers or the service set
 * and look up the hub, the start facade, the chat manager and the login when they are called,
 * since these can appear or change after binding. Where one is missing they answer an empty value,
 * a default or false, or do nothing. Account calls answer later through the callback they were
 * given, so what they capture is held by value. The captured pointers must stay valid until the
 * environment is withdrawn.
 */
#include "game/ui/assembly/SocialBindings.h"

#include "game/ui/assembly/Provide.h"
#include <string>
#include <utility>

#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "game/backend/chat/ChatManager.h"
#include "game/base/types/Valu.h"
#include "game/base/Log.h"
#include "platform/engine/Clipboard.h"
#include "platform/engine/EventSystem.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/meta/LocalConfigService.h"
#include "game/protocol/AccountReplies.h"
#include "game/root/Contexts.h"
#include "game/start/StartFacade.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/FriendProfile.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldAccountLink.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/FrameLoop.h"

namespace UI::Assembly {

// As with the side menu, parts.services and parts.env must be set; the members of env are tested
// where they are used.
void BindSocialScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    auto hub = [services]() -> UIBattle* { return UIBattle::Of(services); };
    UI::Social::SocialEnv s;
    s.contexts = env->contexts;
    s.world = env->world;
    // The helper is fetched once, while binding, and the pointer is kept; a helper that env would
    // hand out later is not seen.
    s.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
    s.assets = env->assets;
    World::WorldFacade* world = env->world;
    // No value means that there is no World, that it has no such queries, or that they have no
    // current hash; the caller cannot tell these apart.
    s.goHashForNow = [world]() -> std::optional<std::string> {
        const ZR::GameOpera::ContOpenQueries* contOpens = world != nullptr ? world->ContOpens() : nullptr;
        return contOpens != nullptr ? contOpens->CurrentHash() : std::nullopt;
    };
    Contexts* contexts = env->contexts;
    // Read anew at each call, so a language stored during the session shows at once. "en" is the
    // answer in each case without a code: no contexts, no config service, or an empty code.
    s.language = [contexts]() -> std::string {
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        if (meta == nullptr || !meta->hasMetaLocalConfigService()) return "en";
        const Meta::LocalConfigService* config = meta->LocalConfigService();
        const std::string code = config != nullptr ? config->GetLanguageCode() : std::string();
        return code.empty() ? std::string("en") : code;
    };
    s.pushMenu = [hub](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = hub();
        return h ? h->PushMenu(path) : nullptr;
    };
    s.pushModal = [hub](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = hub();
        return h ? h->PushModal(path) : nullptr;
    };
    s.toast = [hub](const std::string& textID) {
        if (UIBattle* h = hub()) h->OpenToastMessage(textID);
    };
    s.openLoading = [hub](const std::string& id) {
        if (UIBattle* h = hub()) h->OpenLoadingWindow(id, false);
    };
    s.closeLoading = [hub](const std::string& id) {
        if (UIBattle* h = hub()) h->CloseLoadingWindow(id);
    };
    s.messagePopup = [hub](const std::string& title, const std::string& message, const std::string& sfx) {
        if (UIBattle* h = hub()) h->OpenMsgPopup(title, message, UI::MsgPopup::ButtonFlag::OK, nullptr, sfx);
    };
    // Same popup as messagePopup, but with a callback for the OK button. If no hub is there, no
    // popup opens and onOK does not run.
    s.messagePopupThen = [hub](const std::string& title, const std::string& message, const std::string& sfx, std::function<void()> onOK) {
        if (UIBattle* h = hub()) h->OpenMsgPopup(title, message, UI::MsgPopup::ButtonFlag::OK, std::move(onOK), sfx);
    };
    // The hub's call takes a list of missing valuables, so the single one is wrapped in braces.
    s.toastNotEnough = [hub](const ZR::Types::Valu::ValuObj& missing) {
        if (UIBattle* h = hub()) h->OpenValuNotEnoughToastMessage({missing});
    };
    s.openRewards = [hub](const std::vector<ZR::Res::AddValuResult>& rewards) {
        if (UIBattle* h = hub()) h->OpenCommonValuPopupUI(rewards, "", "");
    };
    s.openURL = [services](const std::string& url) { UI::OpenURLChecked(services, url); };
    // The chat manager of the start context, asked at each use: it is made with the backends.
    auto chat = [contexts]() -> Q407::Backend::Chat::ChatManager* {
        // The backend service is asked for only once the start context has it. Its Chat may still
        // be null, which is why the callbacks below test the result again.
        if (contexts == nullptr || !contexts->start().hasStartBackendService()) return nullptr;
        return contexts->start().startBackendService().Chat;
    };
    s.openChatChannel = [chat](const std::string& category) -> std::optional<std::string> {
        auto* c = chat();
        return c != nullptr ? c->GetOpenChannelForCategory(category) : std::nullopt;
    };
    // False covers both a missing chat manager and a message the manager did not send.
    s.sendChat = [chat](const std::string& channel, const std::string& text) {
        auto* c = chat();
        return c != nullptr && c->SendChatMessage(channel, text);
    };
    // A number comes back only if there is a manager, it knows the channel, and the channel's
    // status already carries its ServerInfo. A known channel without ServerInfo gives no value,
    // not 0.
    s.chatChannelNo = [chat](const std::string& channel) -> std::optional<int> {
        auto* c = chat();
        const auto* status = c != nullptr ? c->GetChannelStatusForChannel(channel) : nullptr;
        if (status == nullptr || !status->ServerInfo) return std::nullopt;
        return status->ServerInfo->channelNo;
    };
    // Works on a popup that is already open; an object without the UserInfoPopup component is left
    // as it is.
    s.initProfilePopup = [](Engine::SceneObject& popup, const std::string& plGaUID) {
        if (auto* info = popup.GetComponent<UI::Social::UserInfoPopup>()) info->Init(plGaUID);
    };
    // The label can be set only after opening, because the button belongs to the popup that
    // OpenMsgPopup returns. onYes is moved into the popup and must not be used here afterwards.
    s.confirmPopup = [hub](const std::string& title, const std::string& message, const std::string& sfx, const std::string& yesLabel,
                           std::function<void()> onYes) {
        UIBattle* h = hub();
        Engine::SceneObject* popup = h ? h->OpenMsgPopup(title, message, UI::MsgPopup::ButtonFlag::Yes, std::move(onYes), sfx) : nullptr;
        if (auto* p = popup != nullptr ? popup->GetComponent<UI::MsgPopup>() : nullptr) p->SetButtonText(UI::MsgPopup::ButtonFlag::Yes, yesLabel);
    };
    // Without a loop unscaledDeltaTime stays an empty function, so a screen has to test it before
    // calling.
    if (env->loop != nullptr) {
        const Engine::Clock* clock = &env->loop->GetClock();
        s.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
    }
    Engine::EventSystem* events = parts.events;
    s.selectObject = [events](Engine::SceneObject* object) {
        if (events != nullptr) events->SetSelected(object);
    };
    // Gives the language in use as a number. A missing config service is treated like a language
    // of Unknown, and both turn into DEFAULT_LANGUAGE, so a screen does not have to handle Unknown
    // itself.
    s.languageNumber = [contexts]() -> int {
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        const Meta::LocalConfigService* config = meta != nullptr && meta->hasMetaLocalConfigService() ? meta->LocalConfigService() : nullptr;
        const auto language = config != nullptr ? config->GetLanguage() : Meta::SystemLanguage::Unknown;
        return static_cast<int>(language == Meta::SystemLanguage::Unknown ? Meta::LocalConfigService::DEFAULT_LANGUAGE : language);
    };
    // The way back from languageNumber: the number is cast to a SystemLanguage unchecked, so it
    // must be one of that enum's values. Without a config service nothing is stored.
    s.storeLanguage = [contexts](int language) {
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        Meta::LocalConfigService* config = meta != nullptr && meta->hasMetaLocalConfigService() ? meta->LocalConfigService() : nullptr;
        if (config != nullptr) config->SetLanguage(static_cast<Meta::SystemLanguage>(language), true);
    };
    s.rebootGame = [hub] {
        if (UIBattle* h = hub()) h->RebootGame();
    };
    s.copyToClipboard = [](const std::string& text) { Engine::Clipboard::SetText(text); };
    s.openAccountStop = [services = parts.services] { UI::OpenAccountStopPopup(UIBattle::Of(services)); };
    // The chat-channel choice reads the start facade's live-operations document and the login.
    s.langChatServers = [services] {
        // Keeps the facade's order and drops null entries and other categories. Of three servers,
        // two of the language category and one of another, two entries come back; disabled ones
        // are kept, with enabled telling the screen so.
        std::vector<UI::Social::ChatChannelEntry> out;
        Start::StartFacade* facade = UI::SceneEnv::Of(services).facade;
        if (facade == nullptr) return out;
        for (const auto& c : facade->GetChatServers())
            if (c && c->category == ZR::GameOpera::JsonObject::ChatServer::CategoryLang)
                out.push_back({c->type, c->channelNo, c->enabled});
        return out;
    };
    // Uses the same category and the same three fields as langChatServers, so the screen can match
    // the current channel against that list.
    s.currentLangChannel = [chat]() -> std::optional<UI::Social::ChatChannelEntry> {
        auto* c = chat();
        const auto* status = c != nullptr ? c->GetChannelStatusForCategory(ZR::GameOpera::JsonObject::ChatServer::CategoryLang) : nullptr;
        if (status == nullptr || !status->ServerInfo) return std::nullopt;
        return UI::Social::ChatChannelEntry{status->ServerInfo->type, status->ServerInfo->channelNo, status->ServerInfo->enabled};
    };
    // The language callback is copied into this one, because s is a local that is moved from when
    // binding ends; a reference to it would dangle.
    s.switchLangChannel = [chat, contexts, services, language = s.language](int channelNo) {
        Start::StartFacade* facade = UI::SceneEnv::Of(services).facade;
        StartContext* start = contexts != nullptr ? &contexts->start() : nullptr;
        // All that the new chat client needs is checked before anything changes. A false answer
        // therefore leaves the present channels as they were.
        if (facade == nullptr || start == nullptr || !start->hasStartLoginState() || !start->startLoginState().LoginRes)
            return false;
        const auto& login = *start->startLoginState().LoginRes;
        // The login names its server by ID while the chat client wants the server's number, so the
        // play server is looked up to turn one into the other.
        const auto play = facade->GetPlayServer(login.meta.serverID);
        if (!play) return false;
        // The old channels go before the new client is set up, so that none of the previous choice
        // remain beside the new one. A missing manager does not stop the switch.
        if (auto* c = chat()) c->ClearChannels();
        facade->SetupChatClient(play->serverNo, language(), channelNo, login.user.gameUserID, login.meta.sesKey);
        return true;
    };
    // The game-server choice: the document's play servers, the account's characters from the
    // account access, and the move to a server through the start facade and the hub's logout.
    s.playServers = [services] {
        std::vector<UI::Social::PlayServerEntry> out;
        Start::StartFacade* facade = UI::SceneEnv::Of(services).facade;
        if (facade == nullptr) return out;
        for (const auto& p : facade->GetPlayServers()) out.push_back({p.serverNo, p.serverID});
        return out;
    };
    // Each pair is the server's ID and then the character's gaUID. An account with characters on
    // two servers gives two pairs; null entries are skipped, and no loaded players gives an empty
    // list.
    s.accountCharacters = [contexts] {
        std::vector<std::pair<std::string, std::string>> out;
        StartContext* start = contexts != nullptr ? &contexts->start() : nullptr;
        if (start == nullptr || !start->hasStartAccountPlayers()) return out;
        for (const auto& p : start->startAccountPlayers().AccountPlayers)
            if (p != nullptr) out.emplace_back(p->serverID, p->gaUID);
        return out;
    };
    // The facade gets the new server before the hub logs out. The two steps are guarded apart, so
    // one runs even if the other has no target.
    s.gotoServer = [hub, services](const std::string& serverID) {
        if (Start::StartFacade* facade = UI::SceneEnv::Of(services).facade) facade->GotoServer(serverID);
        if (UIBattle* h = hub()) h->LogoutGame();
    };
    // Account links: the sign-in glue over its providers, the World's link call and the start
    // facade's bare account access; a loaded account goes into the device's account store.
    s.signIn = [](const std::string& connType, std::function<void(const std::string&)> onToken,
                  std::function<void(const std::string&)> onFailed) {
        // connType picks the provider: "GG" is Google, "FB" Facebook and "AP" Apple. Just one
        // branch runs, so moving the callbacks in each of them is sound.
        if (connType == "GG") Controllers::SDKHelper::GoogleLogin(std::move(onToken), std::move(onFailed));
        else if (connType == "FB") Controllers::SDKHelper::FacebookLogin(std::move(onToken));
        else if (connType == "AP") Controllers::SDKHelper::AppleLogin(std::move(onToken));
    };
    // Takes both sides to agree: the facade must know the account as connected and the provider's
    // SDK must be logged in. A connected account whose SDK session is logged out counts as not
    // linked.
    s.isLinked = [services](const std::string& connType) {
        Start::StartFacade* facade = UI::SceneEnv::Of(services).facade;
        return facade != nullptr && facade->IsAccountConnected(connType) && Controllers::SDKHelper::IsLoggedIn(connType);
    };
    s.connectAccount =
        [world, services](
            const std::string& connType, const std::string& token,
            std::function<void(const std::string&, const std::string&, const std::vector<ZR::Res::AddValuResult>&)>
                done) {
            if (world == nullptr) return;
            World::CallAccountConnect(
                *world, connType, token,
                [connType, services, done = std::move(done)](const ZR::Res::AccountConnect& reply) {
                    // On success the stored link gets the new connID before done is called, so a
                    // screen that redraws from done already reads the new state. The facade is
                    // looked up when the reply arrives, not when the call is sent.
                    if (reply.IsOK())
                        if (Start::StartFacade* facade = UI::SceneEnv::Of(services).facade)
                            facade->GetAccountConnect(connType)->ReplaceStartAccConnect(connType, reply.connID);
                    if (done) done(reply.fec, reply.otrTaken, reply.addValuResults);
                });
        };
    // Loading does not yet save. done receives the result code, the account's ID and a function
    // that stores the account, so the screen can ask the player first and call that function only
    // on a yes.
    s.loadAccount = [contexts, services](
                        const std::string& connType, const std::string& token,
                        std::function<void(const std::string&, const std::string&, std::function<void()>)> done) {
        Start::StartFacade* facade = UI::SceneEnv::Of(services).facade;
        // done is copied into the reply handler and not moved, because it is needed again below if
        // the request was not sent.
        const bool sent = facade != nullptr && facade->CallAccountConnAccess(connType, token, [contexts, done](const ZR::Res::AccountConnAccess& reply) {
            if (!done) return;
            if (!reply.IsOK()) {
                // A refused request passes on its code with an empty ID and no store function, so
                // done must test its third argument before calling it.
                done(reply.fec, "", nullptr);
                return;
            }
            // A copy, since the store function may run long after the reply has gone.
            const auto account = reply.account;
            done(reply.fec, account.accountID, [contexts, account] {
                StartContext* start = contexts != nullptr ? &contexts->start() : nullptr;
                Start::IAccInfoLoadService* store =
                    start != nullptr && start->hasStartAccInfoService() ? start->startAccInfoService().accInfoLoad : nullptr;
                if (store != nullptr) store->SetAccInfoAndSave(account);
            });
        });
        // No facade, or a request that was not sent, still ends in done, with an empty code and
        // ID, so the screen is not left waiting.
        if (!sent && done) done("", "", nullptr);
    };
    Provide(*parts.services, std::move(s));
}

void UnbindSocialScreens(Engine::ServiceSet& services) { Withdraw<UI::Social::SocialEnv>(services); }

}  // namespace UI::Assembly
