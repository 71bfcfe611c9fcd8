/*
 * Takes the main battle from the idle battle through zone entry to its finish reply, by driving
 * the interface's own popup and battle screen. The constructor lends the zone's services to the
 * screens and the destructor puts the earlier set back. Prepare must succeed before OpenPopup,
 * because it picks the zone and registers the reply listener. AfterStep then watches for the
 * battle screen and sets entered_, which GiveUpFinish requires. The first finish reply heard
 * becomes result_, and later ones are ignored.
 */
#include "ZoneEntry.h"

#include <limits>

#include "TemplateCheck.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/Records.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/battle/manager/RoomTypeModes.h"
#include "game/meta/MetaContextAssets.h"
#include "contexts/MetaContext.h"
#include "game/protocol/Catalogue.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/assembly/Provide.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Services.h"

namespace App {

namespace {

constexpr const char* kIdle = "IdleBattle";
constexpr const char* kMain = "MainBattle";

}  // namespace

// Failures are told apart by what they say about the account: an unknown result comes first, then
// a plain refusal, which left the account unchanged.
std::string MainBattleResult::Line() const {
    // A refusal that answers a resend, an unreadable reply or one that never came may follow
    // the server's own application of the finish: what it did is not known here.
    if (!ok && resultUnknown)
        return "main battle: the finish failed (" + error + "); its result is unknown" +
               (accountReloaded ? ", and the account was reloaded from the server" : "");
    if (!ok) return "main battle: the finish failed (" + error + "); the account is unchanged";
    std::string line = std::string("main battle: ") + (victory ? "victory" : "defeat") + " in zone " + std::to_string(zone) +
                       ", next zone " + std::to_string(nextZone);
    // Works on a copy, so the hero experience can join the list without changing the result. With
    // zone 12, next zone 13, added {"gold 100"} and heroExpAdded 50, a victory reads "main battle:
    // victory in zone 12, next zone 13; added gold 100, hero exp 50".
    std::vector<std::string> parts = added;
    if (heroExpAdded != 0) parts.push_back("hero exp " + std::to_string(heroExpAdded));
    line += "; added ";
    if (parts.empty()) line += "nothing";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : "") + parts[i];
    return line;
}

ZoneEntry::ZoneEntry(Env env) : env_(std::move(env)) {
    // The screens' templates and the services they reach.
    RegisterTemplateTypes();
    // The zone's services go to the interface's set for the zone's screens; what the set held
    // (the story player, the edition) stays, and comes back afterwards.
    if (env_.services == nullptr) return;
    services_ = env_.services->Token();
    // Saved before anything is replaced, since the destructor provides this copy again. It stays
    // null when there is no service set, and the destructor then restores nothing.
    previousScreens_ = std::make_unique<UI::BattleScreens::ScreenEnv>(
        UI::Assembly::Provided<UI::BattleScreens::ScreenEnv>(*env_.services));
    // Starts from the previous environment, so every field not assigned below keeps its earlier
    // value.
    UI::BattleScreens::ScreenEnv screens = *previousScreens_;
    screens.contexts = env_.contexts;
    screens.world = env_.facade;
    screens.unitHelper = env_.unitHelper;
    screens.random = env_.random;
    screens.time = env_.time;
    screens.assets = env_.assets;
    screens.clock = env_.clock;
    screens.isTestBuild = env_.isTestBuild;
    UI::Assembly::Provide(*env_.services, std::move(screens));
}

ZoneEntry::~ZoneEntry() {
    WorldEntity* l = env_.contexts->world().worldListenerUIEntity();
    // The world's listener entity may have changed since Prepare. The stored pointer is only
    // compared, never dereferenced, and the listener is removed only from the entity it was added
    // to.
    if (l != nullptr && l == listeningOn_ && l->hasWorldProxyAnyServerRespListener()) l->RemoveWorldProxyAnyServerRespListener(this);
    // A start still pending is cancelled while this entry's screen environment is still in place;
    // the old one comes back just after.
    if (auto pending = UI::FieldBattleStarter::Pending()) pending->Cancel();
    if (Engine::ServiceSet* services = Services(); services != nullptr && previousScreens_)
        UI::Assembly::Provide(*services, *previousScreens_);
}

// Checks that the main battle can be entered. On false, refusal_ holds the reason and no listener
// has been added. The checks on zone rows are skipped when there is no game data.
bool ZoneEntry::Prepare() {
    WorldContext& world = env_.contexts->world();
    BattleManagerContext* idle = env_.contexts->battleManager(kIdle);
    if (idle == nullptr || idle->btlMgrListenerUIEntity() == nullptr) {
        refusal_ = "the idle battle has no listener entity (the play state was not reached)";
        return false;
    }
    if (!world.hasWorldMainDungeonZone()) {
        refusal_ = "the account has no main-dungeon zone";
        return false;
    }
    // Kept even if a check below refuses; the popup, the story lookup and the result all use this
    // zone.
    zone_ = world.worldMainDungeonZone().Zone;
    if (env_.gameData != nullptr && env_.gameData->Get<GameData::JsonObject::FieldZoneV2>(zone_) == nullptr) {
        refusal_ = "zone " + std::to_string(zone_) + " has no zone row";
        return false;
    }
    // The limit is tested first because zone_ + 1 would overflow a signed 32-bit value at
    // 2147483647, which is undefined behaviour. Otherwise the zone counts as the last when the
    // next number has no row: with rows 1 to 40, zone 40 is refused.
    if (env_.gameData != nullptr && (zone_ == std::numeric_limits<std::int32_t>::max() ||
                                     env_.gameData->Get<GameData::JsonObject::FieldZoneV2>(zone_ + 1) == nullptr)) {
        refusal_ = "zone " + std::to_string(zone_) + " is the last zone";
        atLastZone_ = true;
        return false;
    }
    // listeningOn_ keeps a repeated call from registering this listener twice.
    if (WorldEntity* l = world.worldListenerUIEntity(); l != nullptr && listeningOn_ == nullptr) {
        l->AddWorldProxyAnyServerRespListener(this);
        listeningOn_ = l;
    }
    return true;
}

// Gives the main story that follows clearing zone_, or an empty string when any link in the chain
// from zone to area to story list is absent.
std::string ZoneEntry::StoryAfterClear() const {
    namespace GD = GameData::JsonObject;
    const GD::IGameData* gd = env_.gameData;
    if (gd == nullptr || env_.contexts == nullptr || !env_.contexts->meta().hasMetaAssetService()) return {};
    // The table is looked for before the row is asked for, so data loaded without it gives no
    // story.
    const GD::FieldZoneV2* zone = gd->FindTable(typeid(GD::FieldZoneV2)) ? gd->Get<GD::FieldZoneV2>(zone_) : nullptr;
    const GD::FieldArea* area = zone != nullptr && gd->FindTable(typeid(GD::FieldArea)) ? gd->Get<GD::FieldArea>(zone->area) : nullptr;
    if (area == nullptr) return {};
    const auto index = UI::Field::MainStoryIndexAfterClear(zone->area, area->ZoneCount, zone->order + 1);
    const auto info = index ? Meta::GetStoryInfo(env_.contexts->meta(), "SB_MAINSTREAM", zone->area) : nullptr;
    // Reading *index here is valid because info is null whenever index is empty. The range check
    // covers a list shorter than the index: with three stories, index 3 gives an empty string.
    if (info == nullptr || *index < 0 || static_cast<std::size_t>(*index) >= info->value.StoryIDs.size()) return {};
    return info->value.StoryIDs[static_cast<std::size_t>(*index)];
}

bool ZoneEntry::OpenPopup() {
    UI::UIBattle* hub = UI::UIBattle::Of(Services());
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu("MainLobby/ZoneEnterPopup") : nullptr;
    auto* popup = menu != nullptr ? menu->GetComponent<UI::ZoneEnterPopup>() : nullptr;
    if (popup == nullptr) {
        refusal_ = "the interface has no zone entry popup";
        return false;
    }
    popup->Init(zone_);
    return true;
}

// Looked up anew on each call and null unless the popup is the top menu, so callers must handle
// null.
UI::ZoneEnterPopup* ZoneEntry::Popup() const {
    UI::UIBattle* hub = UI::UIBattle::Of(Services());
    return hub != nullptr ? dynamic_cast<UI::ZoneEnterPopup*>(hub->TopMenu()) : nullptr;
}

// Any other modal on top gives null, so a caller never mistakes it for the battle's result.
UI::ModalUI* ZoneEntry::ResultPopup() const {
    UI::UIBattle* hub = UI::UIBattle::Of(Services());
    UI::ModalUI* top = hub != nullptr ? hub->TopModal() : nullptr;
    if (dynamic_cast<UI::BattleVictoryResultBase*>(top) != nullptr || dynamic_cast<UI::Field::FieldBattleDefeatResult*>(top) != nullptr)
        return top;
    return nullptr;
}

Engine::SceneObject* ZoneEntry::EnterButton() const {
    UI::ZoneEnterPopup* popup = Popup();
    return popup != nullptr ? popup->EnterButton.Resolve(*popup->gameObject()) : nullptr;
}

Engine::SceneObject* ZoneEntry::HomeButton() const {
    UI::ModalUI* top = ResultPopup();
    if (top == nullptr) return nullptr;
    Engine::SceneObject& go = *top->gameObject();
    Engine::SceneObject *panel = nullptr, *home = nullptr;
    if (auto* victory = dynamic_cast<UI::BattleVictoryResultBase*>(top)) {
        panel = victory->buttonPanel.Resolve(go);
        home = victory->homeButton.Resolve(go);
    } else if (auto* defeat = dynamic_cast<UI::Field::FieldBattleDefeatResult*>(top)) {
        panel = defeat->buttonPanel.Resolve(go);
        home = defeat->homeButton.Resolve(go);
    }
    // The button is handed out only once its panel is active along with all its parents; until
    // then the caller gets null and can ask again.
    return panel != nullptr && panel->activeInHierarchy() ? home : nullptr;
}

// Ends the wait for a finish reply by supplying a failed one. It acts only after entry, without a
// recorded result, while the main battle is in teardown and has no finish reply yet; otherwise it
// returns false and changes nothing.
bool ZoneEntry::GiveUpFinish() {
    if (!entered_ || result_) return false;
    BattleManagerContext* main = env_.contexts->battleManager(kMain);
    const BattleManagerEntity* state = main != nullptr ? main->btlMgrStateEntity() : nullptr;
    if (state == nullptr || !state->isBtlMgrStateTeardown() || main->hasBtlMgrEntryBattleFinishedRes()) return false;
    auto failed = std::make_shared<ZR::Res::FieldFinishBattle>();
    // OnWorldProxyAnyServerResp treats this code as an unknown result, so the report does not
    // claim that the account is unchanged.
    failed->fec = Battle::Manager::kFinishCallFailed;
    Battle::Manager::BattleFinish(*main, UI::BattleScreens::ScreenEnv::Of(Services()).StartFinishPorts(),
                                  std::string(ZR::Endpoint::FieldFinishBattle::Command),
                                  Battle::Manager::FinishReply(failed));
    // The field battle screen hears of it as of any finish reply.
    env_.contexts->world().CreateEntity()->AddWorldProxyServerResp(std::string(ZR::Endpoint::FieldFinishBattle::Command), failed);
    return true;
}

// Meant to run repeatedly until the battle screen is up; once entered_ is set it does nothing.
void ZoneEntry::AfterStep() {
    if (entered_) return;
    // The popup tells why the start did not happen; the reply may come after this watcher is
    // gone, so the hook holds only what it writes.
    if (UI::ZoneEnterPopup* popup = Popup(); popup != nullptr && popup->gameObject() != hooked_.lock().get()) {
        // Remembering the hooked object means each popup is hooked once, while a newly opened one
        // gets its own hook. The weak reference does not keep a closed popup alive.
        hooked_ = popup->gameObject()->Weak();
        popup->OnStartRefused = [refusal = std::weak_ptr<std::string>(startRefusal_), show = env_.showStartError](const std::string& reason) {
            if (auto r = refusal.lock()) *r = reason;
            if (show) show(reason);
        };
    }
    UI::UIBattle* hub = UI::UIBattle::Of(Services());
    auto* screen = hub != nullptr ? dynamic_cast<UI::Field::FieldBattleUI*>(hub->TopMenu()) : nullptr;
    // Both conditions are needed: the battle screen can be the top menu while a start is still
    // pending, and that does not yet count as entered.
    if (screen == nullptr || UI::FieldBattleStarter::Pending() != nullptr) return;
    screen_ = screen->gameObject()->Weak();
    entered_ = true;
}

// Hears replies to all commands and keeps only the first one for the finish command.
void ZoneEntry::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& res) {
    if (apiCmd != ZR::Endpoint::FieldFinishBattle::Command || res == nullptr || result_) return;
    MainBattleResult r;
    r.zone = zone_;
    r.ok = res->IsOK();
    r.error = res->fec;
    // For example, an ordinary refusal that answers no resend leaves this false, and Line then
    // reports an unchanged account.
    r.resultUnknown = !r.ok && (res->answersResend || res->fec == Battle::Manager::kFinishCallFailed ||
                                res->fec == ZR::Proto::UnreadableReply);
    // The main battle hands its finish reply over as its own record type.
    if (const auto* finish = static_cast<const ZR::Res::FieldFinishBattle*>(res.get()); r.ok) {
        // The cast is unchecked and rests on the command test above; the finish fields are read
        // only when the reply is OK, so a failed one keeps the defaults.
        r.victory = finish->victory;
        r.nextZone = finish->nextZone;
        r.heroExpAdded = finish->heroExpAdded;
        for (const auto& a : finish->addValuResults)
            if (std::string text = a.ToString(); !text.empty()) r.added.push_back(std::move(text));
    }
    // From here on, further finish replies are dropped and GiveUpFinish refuses.
    result_ = std::move(r);
}

}  // namespace App
