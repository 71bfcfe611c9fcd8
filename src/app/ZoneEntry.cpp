#include "ZoneEntry.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/Records.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/battle/manager/RoomTypeModes.h"
#include "game/protocol/Catalogue.h"
#include "game/root/Contexts.h"
#include "game/world/WorldFacade.h"

namespace App {

namespace {

constexpr const char* kIdle = "IdleBattle";
constexpr const char* kMain = "MainBattle";

Battle::Manager::StartFinishPorts PortsOf(const ZoneEntry::Env& env) {
    Battle::Manager::StartFinishPorts ports;
    Contexts* contexts = env.contexts;
    WorldContext* world = &contexts->world();
    ports.manager = [contexts](std::string_view name) { return contexts->battleManager(name); };
    ports.battle = [contexts](std::string_view name) { return contexts->battle(name); };
    ports.world = world;
    ports.gameData = env.gameData;
    ports.intConstant = [gd = env.gameData](std::string_view key) {
        return gd != nullptr ? GameData::JsonObject::GetConstant<int32_t>(*gd, key) : 0;
    };
    ports.time = env.time;
    ports.account = [world] {
        World::GameLogRecord::AccountValues account;
        if (world->hasWorldMainDungeonZone()) account.maxStory = world->worldMainDungeonZone().Zone;
        return account;
    };
    ports.gameLog = [facade = env.facade](const World::GameLogRecord::Record& r) { facade->WriteLog(r); };
    return ports;
}

}  // namespace

std::string MainBattleResult::Line() const {
    if (!ok) return "main battle: the finish failed (" + error + "); the account is unchanged";
    std::string line = std::string("main battle: ") + (victory ? "victory" : "defeat") + " in zone " + std::to_string(zone) +
                       ", next zone " + std::to_string(nextZone);
    std::vector<std::string> parts = added;
    if (heroExpAdded != 0) parts.push_back("hero exp " + std::to_string(heroExpAdded));
    line += "; added ";
    if (parts.empty()) line += "nothing";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : "") + parts[i];
    return line;
}

ZoneEntry::ZoneEntry(Env env) : env_(std::move(env)) {}

ZoneEntry::~ZoneEntry() { StopListening(); }

void ZoneEntry::StopListening() {
    if (listeningOn_ != nullptr && listeningOn_->hasBtlMgrEventAnyIdleBattleTeardownedListener())
        listeningOn_->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(this);
    listeningOn_ = nullptr;
}

bool ZoneEntry::Enter() {
    WorldContext& world = env_.contexts->world();
    BattleManagerContext* idle = env_.contexts->battleManager(kIdle);
    BattleManagerEntity* listener = idle != nullptr ? idle->btlMgrListenerUIEntity() : nullptr;
    if (listener == nullptr) {
        refusal_ = "the idle battle has no listener entity (the play state was not reached)";
        return false;
    }
    if (!world.hasWorldMainDungeonZone()) {
        refusal_ = "the account has no main-dungeon zone";
        return false;
    }
    zone_ = world.worldMainDungeonZone().Zone;
    if (env_.gameData != nullptr && env_.gameData->Get<GameData::JsonObject::FieldZoneV2>(zone_ + 1) == nullptr) {
        refusal_ = "zone " + std::to_string(zone_) + " is the last zone";
        return false;
    }
    listener->AddBtlMgrEventAnyIdleBattleTeardownedListener(this);
    listeningOn_ = listener;

    ZR::Param::FieldStartBattle request;
    request.zoneToTry = zone_;
    Battle::Manager::SendStartCall<ZR::Endpoint::FieldStartBattle>(
        *env_.facade, request, kMain, "", nullptr, PortsOf(env_), env_.random, {},
        // The reply may come after this screen is gone: the callback holds only what it writes.
        [refusal = std::weak_ptr<std::string>(startRefusal_), show = env_.showStartError](const std::string& reason) {
            if (auto r = refusal.lock()) *r = reason;
            if (show) show(reason);
        });
    return true;
}

void ZoneEntry::OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) {
    if (entity != nullptr) entity->isBtlMgrEventIdleBattleTeardowned(false);
    StopListening();
    WorldContext& world = env_.contexts->world();
    world.CreateEntity()->AddWorldBattleStatusChangedEvent(kMain, true);
    world.ReplaceWorldUIStatUpdatePartyInfo(kMain, true);
    if (env_.showBattleView) env_.showBattleView(kMain);
    entered_ = true;
}

bool ZoneEntry::GiveUpFinish() {
    if (!entered_ || result_) return false;
    BattleManagerContext* main = env_.contexts->battleManager(kMain);
    const BattleManagerEntity* state = main != nullptr ? main->btlMgrStateEntity() : nullptr;
    if (state == nullptr || !state->isBtlMgrStateTeardown() || main->hasBtlMgrEntryBattleFinishedRes()) return false;
    auto failed = std::make_shared<ZR::Res::FieldFinishBattle>();
    failed->fec = Battle::Manager::kFinishCallFailed;
    Battle::Manager::BattleFinish(*main, PortsOf(env_), std::string(ZR::Endpoint::FieldFinishBattle::Command),
                                  Battle::Manager::FinishReply(std::move(failed)));
    return true;
}

void ZoneEntry::AfterStep() {
    if (!entered_ || result_) return;
    BattleManagerContext* main = env_.contexts->battleManager(kMain);
    if (main == nullptr || !main->hasBtlMgrEntryBattleFinishedRes()) return;
    const auto& res = main->btlMgrEntryBattleFinishedRes().Res;
    MainBattleResult r;
    r.zone = zone_;
    r.ok = res != nullptr && res->IsOK();
    r.error = res != nullptr ? res->fec : std::string("no reply");
    // The main battle records its own reply type under its finish command.
    const bool typed = main->btlMgrEntryBattleFinishedRes().ApiCmd == ZR::Endpoint::FieldFinishBattle::Command;
    if (const auto* finish = typed ? static_cast<const ZR::Res::FieldFinishBattle*>(res.get()) : nullptr; finish != nullptr && r.ok) {
        r.victory = finish->victory;
        r.nextZone = finish->nextZone;
        r.heroExpAdded = finish->heroExpAdded;
        for (const auto& a : finish->addValuResults)
            if (std::string text = a.ToString(); !text.empty()) r.added.push_back(std::move(text));
    }
    result_ = std::move(r);
    // The result screen is done: the main battle may finish its teardown, and the idle battle
    // is shown again.
    main->isBtlMgrEntryBattleCompletelyFinishedAtUI(true);
    if (env_.showBattleView) env_.showBattleView(kIdle);
}

}  // namespace App
