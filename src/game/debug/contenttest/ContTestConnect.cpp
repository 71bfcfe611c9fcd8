/*
 * Builds the buttons of two debug windows from prefabs and carries out their clicks. Each window's
 * Start writes the command into a button's string parameters, and the click handler reads it back
 * from there, so the label is for display and nothing depends on it. In the connection window a
 * click first yields a token, then Send turns command, type and token into one of two server
 * requests. Each request opens a loading window under a key and has to close it under the same
 * key. Reply callbacks keep the service set instead of the window, because a reply can come after
 * the window is gone.
 */
#include "game/debug/contenttest/ContTestConnect.h"

#include <utility>

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/EnumNames.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/meta/AssetService.h"
#include "game/protocol/AccountReplies.h"
#include "game/root/Contexts.h"
#include "game/start/StartFacade.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldAccountLink.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

// The resource window needs these names in both directions: a button stores the menu's name as
// text, and the click parses that text back. A new menu value therefore has to be named here as
// well.
ZR_ENUM_NAMES(Debug::ContTest::ContTestSystemResCtrl::CtrlMenu, ClearCache)

namespace Debug::ContTest {

namespace {

// One button of a template under `parent`, its parameters and its click handler; none without
// the template.
ContTestButton* MakeButton(const Engine::ServiceSet* at, const char* templatePath, Engine::SceneObject& parent,
                           const std::string& label) {
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(at).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(templatePath) : std::nullopt;
    // A missing asset service and a missing template end the same way, in null, and both Start
    // methods stop adding buttons on it.
    if (!prefab) return nullptr;
    Engine::SceneObject& made = prefab->CreateInst(parent, false);
    ContTestButton& button = ContTestButton::AddTo(made);
    if (Engine::Text* text = Kit::FirstText(made)) text->text = label;
    return &button;
}

// Any link of this chain may be absent, and each absence gives null, so the caller tests one
// pointer.
Start::IAccInfoLoadService* AccountStore() {
    Contexts* contexts = Tools().contexts;
    StartContext* start = contexts != nullptr ? &contexts->start() : nullptr;
    return start != nullptr && start->hasStartAccInfoService() ? start->startAccInfoService().accInfoLoad : nullptr;
}

}  // namespace

std::string PlaceholderConnToken(const std::string& connType) { return "TODO:" + connType + "#CONN_ID_FROM_SDK"; }

// ---- the connection window ----

void ContTestSystemConnect::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? ConnectButtons.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    const auto alive = gameObject()->Weak();
    // The outer loop runs over the commands, so the 2 x 4 = 8 buttons come out as "Connect FB" to
    // "Connect AP", then "Load FB" to "Load AP".
    for (const char* cmd : {"Connect", "Load"})
        for (const char* type : kConnTypes) {
            ContTestButton* button =
                MakeButton(Engine::ServicesOf(*this), kButtonTemplate, *rows, std::string(cmd) + " " + type);
            if (button == nullptr) return;
            button->Params->Strs["connType"] = type;
            button->Params->Strs["cmd"] = cmd;
            button->OnClick.AddListener([this, alive](const ContTestButtonParams& p) {
                if (!alive.expired()) OnConnectButtonPressed(p);
            });
        }
    // The layout is rebuilt once, after the last button is in place.
    Engine::RebuildLayout(*rows);
}

void ContTestSystemConnect::OnConnectButtonPressed(const ContTestButtonParams& prms) {
    const auto type = prms.Strs.find("connType");
    const auto cmd = prms.Strs.find("cmd");
    if (type == prms.Strs.end() || cmd == prms.Strs.end()) return;
    // Send treats whatever is not "Connect" as a load, which replaces the account, so an unknown
    // command has to stop here.
    if (cmd->second != "Connect" && cmd->second != "Load") return;
    // These are copies because the sign-in callback below may run after the button's parameters
    // are gone.
    const std::string connType = type->second, command = cmd->second;
    if (connType != "GG") {
        Send(command, connType, PlaceholderConnToken(connType));
        return;
    }
    // The test sign-in of "GG" is the build's loopback sign-in: its token is made now, for the
    // local game server; without a sign-in provider nothing is sent (the glue reports it).
    const auto alive = gameObject() != nullptr ? gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    Controllers::SDKHelper::GoogleLogin(
        [this, alive, command, connType](const std::string& token) {
            // Send reads services through this window, so the sign-in result is dropped once the
            // window no longer exists.
            if (alive.expired()) return;
            Send(command, connType, token);
        },
        [](const std::string&) {});
}

void ContTestSystemConnect::Send(const std::string& cmd, const std::string& connType, const std::string& connToken) {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (cmd == "Connect") {
        World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
        if (world == nullptr) return;
        if (hub != nullptr) hub->OpenLoadingWindow(kConnectLoading, false);
        World::CallAccountConnect(
            *world, connType, connToken,
            [connType, services = Engine::ServicesOf(*this)](const ZR::Res::AccountConnect& reply) {
                if (UI::UIBattle* h = UI::UIBattle::Of(services)) h->CloseLoadingWindow(kConnectLoading);
                if (!reply.IsOK()) return;
                // The connection ID is stored on the entity of its own sign-in type, and only
                // after an accepted reply.
                if (Start::StartFacade* facade = UI::SceneEnv::Of(services).facade)
                    if (StartEntity* link = facade->GetAccountConnect(connType))
                        link->ReplaceStartAccConnect(connType, reply.connID);
            });
        return;
    }
    Start::StartFacade* facade = UI::SceneEnv::Of(*this).facade;
    if (facade == nullptr) return;
    if (hub != nullptr) hub->OpenLoadingWindow(kConnAccessLoading, false);
    // A false result means the request did not go out and no reply will close the loading window;
    // the last line of this method does it then.
    const bool sent = facade->CallAccountConnAccess(
        connType, connToken, [services = Engine::ServicesOf(*this)](const ZR::Res::AccountConnAccess& reply) {
            UI::UIBattle* h = UI::UIBattle::Of(services);
            if (h != nullptr) h->CloseLoadingWindow(kConnAccessLoading);
            if (!reply.IsOK()) return;
            // The account is saved before the reboot, so that the restarted game finds the new
            // one.
            if (Start::IAccInfoLoadService* store = AccountStore()) store->SetAccInfoAndSave(reply.account);
            if (h != nullptr) h->RebootGame();
        });
    if (!sent && hub != nullptr) hub->CloseLoadingWindow(kConnAccessLoading);
}

// ---- the resource-control window ----

ContTestSystemResCtrl::ContTestSystemResCtrl()
    : _menuName{{CtrlMenu::ClearCache, "전체 리소스 캐시 클리어 (다시 다운로드)"}},
      _menusEnabled{CtrlMenu::ClearCache} {}

void ContTestSystemResCtrl::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? CtrlButtons.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    const auto alive = gameObject()->Weak();
    for (CtrlMenu menu : _menusEnabled) {
        const auto label = _menuName.find(menu);
        ContTestButton* button = MakeButton(Engine::ServicesOf(*this), kButtonTemplate, *rows,
                                            label != _menuName.end() ? label->second : std::string());
        if (button == nullptr) return;
        button->Params->Strs["cmd"] = ZR::EnumToString(menu);
        button->OnClick.AddListener([this, alive](const ContTestButtonParams& p) {
            if (!alive.expired()) OnMenuButtonPressed(p);
        });
    }
    Engine::RebuildLayout(*rows);
}

void ContTestSystemResCtrl::OnMenuButtonPressed(const ContTestButtonParams& prms) {
    const auto cmd = prms.Strs.find("cmd");
    if (cmd == prms.Strs.end()) return;
    // Text that names no menu value gives an empty result, and the click is ignored.
    const auto menu = ZR::TryParseEnum<CtrlMenu>(cmd->second);
    if (!menu) return;
    switch (*menu) {
        case CtrlMenu::ClearCache:
            if (Tools().clearPackageCache) Tools().clearPackageCache();
            if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenToastMessage(cmd->second + " DONE");
            break;
    }
}

}  // namespace Debug::ContTest
