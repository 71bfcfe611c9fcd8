/*
 * Carries an entry battle over its two edges: taking the server's start reply and taking its
 * finish reply. `BattleStart` works out a complete plan for the mode, then writes it to the
 * battle's context and asks the idle battle to tear down. `BattleFinish` collects the unit
 * statistics, stores the reply on the context and logs a record if the reply is OK. Both reach the
 * outside only through `StartFinishPorts`, whose optional parts have fallbacks. A start is strict
 * and throws on missing data, whereas a finish would rather lose detail or the record than fail.
 */
#include "game/battle/manager/BattleStartFinish.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "game/base/BattleModes.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleEntity.h"
#include "game/battle/manager/BattleGameLogs.h"
#include "game/contexts/ContextRecords.h"
#include "game/meta/GameDataService.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"

namespace Battle::Manager {

using GameConsts::BattleMode;
using GameEnums::BattleState;
using World::GameLogRecord::Record;

namespace {

// Throws both when the reply is of another type and when its pointer is null. The reference points
// into the caller's reply, so anything needed later has to be copied out of it.
template <class T>
const T& ReplyAs(const StartReply& reply, const std::string& battleName) {
    const T* const* r = std::get_if<const T*>(&reply);
    if (r == nullptr || *r == nullptr) throw ZRException("BattleStart of " + battleName + " got the start reply of another battle");
    return **r;
}

// The strict access to the game data, for callers that cannot go on without it; `RacRowOrNull` is
// the lenient counterpart.
const GameData::JsonObject::IGameData& GameDataOf(const StartFinishPorts& ports) {
    if (ports.gameData == nullptr) throw ZRException("The battle start has no game data");
    return *ports.gameData;
}

// Used by the start, which needs the row to find its room.
const GameData::JsonObject::RoomAssaultClash& RacRow(const StartFinishPorts& ports, const std::string& racID) {
    const auto* row = GameDataOf(ports).Get<GameData::JsonObject::RoomAssaultClash>(racID);
    if (row == nullptr) throw ZRException("No RoomAssaultClash row " + racID);
    return *row;
}

// Used by the finish: the row only adds region and effect groups to the record, so null is
// acceptable.
const GameData::JsonObject::RoomAssaultClash* RacRowOrNull(const StartFinishPorts& ports, const std::string& racID) {
    return ports.gameData != nullptr ? ports.gameData->Get<GameData::JsonObject::RoomAssaultClash>(racID) : nullptr;
}

std::string RoomIdOf(const GameData::JsonObject::Room* room, const std::string& what) {
    if (room == nullptr) throw ZRException("No room for " + what);
    return room->id;
}

// Without a `gameLog` port the record is dropped silently; the battle flow does not depend on it.
void Log(const StartFinishPorts& ports, Record record) {
    if (ports.gameLog) ports.gameLog(record);
}

// This and the next helpers put an empty value in place of a port that is not set, so a partly
// filled `StartFinishPorts` still works.
World::GameLogRecord::AccountValues AccountOf(const StartFinishPorts& ports) {
    return ports.account ? ports.account() : World::GameLogRecord::AccountValues{};
}

Party PartyOf(const StartFinishPorts& ports, GameEnums::PartyType type) {
    return ports.party ? ports.party(type) : Party();
}

std::vector<std::string> NightmareDebuffsOf(const StartFinishPorts& ports, int32_t stage) {
    return ports.nightmareDebuffs ? ports.nightmareDebuffs(stage) : std::vector<std::string>{};
}

// Reads the buffs held at the moment of the call, so the start and finish records of one battle
// may list different ones.
std::vector<World::GameLogRecord::BuffLevel> HeldBuffsOf(const StartFinishPorts& ports) {
    return ports.world != nullptr ? World::GameLogRecord::HeldBuffLevels(*ports.world)
                                  : std::vector<World::GameLogRecord::BuffLevel>{};
}

// The party a mode's records carry: the main field battle's is the default party.
std::optional<GameEnums::PartyType> RecordPartyType(const StartFinishPorts& ports, BattleMode mode,
                                                    const std::string& roomID) {
    using GameEnums::PartyType;
    switch (mode) {
        case BattleMode::Main: return PartyType::Default;
        case BattleMode::Abyss: return PartyType::Abyss;
        case BattleMode::Assault: return PartyType::Assault;
        case BattleMode::Clash: return PartyType::Clash;
        case BattleMode::Nightmare: return PartyType::Nightmare;
        default: break;
    }
    // Several modes can count as incidents, so they are recognised by predicate and not by case.
    // Their party depends on the type of the room, which is why `roomID` is a parameter.
    if (GameConsts::IsIncidentMode(mode)) return IncidentPartyType(ports.gameData, roomID);
    // No party type means that `RecordParty` returns an empty party.
    return std::nullopt;
}

// A battle name without a mode is allowed here and also ends in an empty party.
Party RecordParty(const StartFinishPorts& ports, std::optional<BattleMode> mode, const std::string& roomID) {
    const std::optional<GameEnums::PartyType> type = mode ? RecordPartyType(ports, *mode, roomID) : std::nullopt;
    return type ? PartyOf(ports, *type) : Party();
}

// What the start writes, worked out before anything is written.
struct StartPlan {
    std::string roomID;
    // Grade and level stay at -1 for the modes that do not set them: Main, Assault, Clash and
    // Nightmare.
    int32_t grade = -1;
    int32_t level = -1;
    // A copy of the reply's spawn data, shared with the room info, so it outlives the reply.
    std::shared_ptr<ZR::Res::BattleSpawn> spawn;
    // Unset means that no opera info is written, as for Abyss. An empty string still counts as
    // set.
    std::optional<std::string> operaOpenID;
    Record record;
};

}  // namespace

// Fills the ports from the shared contexts. The `party` and `nightmareDebuffs` ports are not
// assigned here; while they are empty, the records carry an empty party and no debuffs.
StartFinishPorts StartFinishPorts::FromContexts(std::function<void(const World::GameLogRecord::Record&)> gameLog) {
    StartFinishPorts ports;
    // The contexts are looked up by name at each call, not when the ports are built.
    ports.manager = [](std::string_view name) { return Contexts::BattleManager(name); };
    ports.battle = [](std::string_view name) { return Contexts::Battle(name); };
    ports.world = &Contexts::World();
    // Unlike the lookups above, the game data and the time service are fetched once, here. Ports
    // built before these are ready keep null, and starts that need a table row then throw.
    ports.gameData = Contexts::IsGameDataReady() ? Contexts::GameData().GameData() : nullptr;
    ports.intConstant = [](std::string_view key) { return Contexts::GetConstant<int32_t>(key); };
    MetaContext& meta = Contexts::Meta();
    ports.time = meta.hasMetaTimeService() ? meta.TimeService() : nullptr;
    // Evaluated per call, so each record carries the account's values at that moment. A component
    // that is missing leaves the default in place.
    ports.account = [] {
        World::GameLogRecord::AccountValues account;
        WorldContext& world = Contexts::World();
        if (world.hasWorldMainDungeonZone()) account.maxStory = world.worldMainDungeonZone().Zone;
        if (world.hasWorldHeroGrowthLevel()) account.level = world.worldHeroGrowthLevel().Value;
        return account;
    };
    ports.gameLog = std::move(gameLog);
    return ports;
}

// Whole seconds between the limit at the start and what is left: 90 and 30.4 give 59.6, so 59. A
// limit that ran slightly below zero still works, as 90 and -0.02 give 90.
int32_t PlayedSeconds(float initialLimit, float timeLeft) {
    const float played = initialLimit - timeLeft;
    // NaN and infinity are caught first, and the bounds next, because casting a float outside the
    // integer's range is undefined behaviour.
    if (!std::isfinite(played)) return 0;
    // `>=` is needed: the largest int32 has no exact float and rounds up to 2147483648, which no
    // longer fits.
    if (played >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (played <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(played);  // truncation toward zero
}

// Finds the room by position in the account's current nightmare set, as the stage number alone
// does not name it. Every gap on the way throws, so a returned room id comes from an existing
// room.
NightmareRoom NightmareRoomOfStage(const StartFinishPorts& ports, int32_t stage) {
    const int32_t n = ports.intConstant ? ports.intConstant("NIGHTMARE_ROOM_COUNT_PER_GROUP") : 0;
    // Also covers a missing constant port, which counts as 0, and keeps the division below from
    // dividing by zero.
    if (n <= 0) throw ZRException("NIGHTMARE_ROOM_COUNT_PER_GROUP must be above 0");
    if (ports.world == nullptr || !ports.world->hasWorldNightmareNightmare() || !ports.world->worldNightmareNightmare().Value) {
        throw ZRException("The account has no nightmare record");
    }
    const std::string& setID = ports.world->worldNightmareNightmare().Value->setID;
    const auto* set = GameDataOf(ports).Get<GameData::JsonObject::NightmareSet>(setID);
    if (set == nullptr) throw ZRException("No NightmareSet row " + setID);
    // Stages count from 1 and list positions from 0. With 5 rooms per group, stage 7 gives s = 6,
    // so group index 1 and room index 1, the second room of the second group.
    const int32_t s = stage - 1;
    const int32_t groupIndex = s / n;
    const int32_t roomIndex = s % n;
    // The sign test cannot be left to the group index: for stage 0, s is -1 and -1 / 5 truncates
    // to 0, which would pass as a valid group with a negative room index.
    if (s < 0 || groupIndex >= static_cast<int32_t>(set->Groups.size()) || set->Groups[static_cast<std::size_t>(groupIndex)] == nullptr) {
        throw ZRException("The nightmare set " + setID + " has no group for stage " + std::to_string(stage));
    }
    const auto& group = *set->Groups[static_cast<std::size_t>(groupIndex)];
    // The constant gives the room count the arithmetic assumes; a group may hold fewer rooms.
    if (roomIndex >= static_cast<int32_t>(group.Rooms.size())) {
        throw ZRException("The nightmare group " + group.id + " has no room for stage " + std::to_string(stage));
    }
    return {RoomIdOf(group.Rooms[static_cast<std::size_t>(roomIndex)], "nightmare stage " + std::to_string(stage)),
            group.Region};
}

// Runs in two phases. Up to the idle-battle check it only reads and may throw, leaving the
// contexts as they were; after that it writes. New checks belong in the first phase, or a failed
// start would leave a half-prepared battle.
void BattleStart(BattleManagerContext& self, const StartFinishPorts& ports, const std::string& battleName,
                 StartReply resBase, const std::string& openId, IBtlMgrEventAnyIdleBattleTeardownedListener* listener) {
    const std::optional<BattleMode> mode = GameConsts::BattleModeOf(battleName);
    const auto account = [&] { return AccountOf(ports); };
    StartPlan plan;
    if (mode == BattleMode::Main) {
        const auto& r = ReplyAs<ZR::Res::FieldStartBattle>(resBase, battleName);
        plan.roomID = r.roomID;
        plan.spawn = std::make_shared<ZR::Res::BattleSpawn>(r.btlSpawn);
        // The zone comes from the world context, not from the reply, and is 0 when the account has
        // none.
        const int32_t zone = ports.world != nullptr && ports.world->hasWorldMainDungeonZone() ? ports.world->worldMainDungeonZone().Zone : 0;
        plan.record = stage_start(account(), RecordParty(ports, mode, plan.roomID), zone);
    } else if (mode == BattleMode::Abyss) {
        const auto& r = ReplyAs<ZR::Res::InfiDgnStartBattle>(resBase, battleName);
        plan.roomID = r.roomID;
        plan.grade = 0;
        plan.level = r.level;
        plan.spawn = std::make_shared<ZR::Res::BattleSpawn>(r.btlSpawn);
        // The level from the reply serves as the floor of the record. It also goes into the room
        // info, from where `BattleFinish` reads it back.
        plan.record = abyss_start(account(), RecordParty(ports, mode, plan.roomID),
                                  AbyssNumberOfRoom(ports.gameData, plan.roomID), plan.level, HeldBuffsOf(ports));
    } else if (mode == BattleMode::Assault || mode == BattleMode::Clash) {
        const bool assault = mode == BattleMode::Assault;
        // The two reply types are unrelated, so their ids are held as pointers into the reply and
        // the code after the branch can treat both modes alike.
        const std::string* racID = nullptr;
        const std::string* replyOpenID = nullptr;
        if (assault) {
            const auto& r = ReplyAs<ZR::Res::TDACStartAssault>(resBase, battleName);
            racID = &r.racID;
            replyOpenID = &r.openID;
            plan.spawn = std::make_shared<ZR::Res::BattleSpawn>(r.btlSpawn);
        } else {
            const auto& r = ReplyAs<ZR::Res::TDACStartClash>(resBase, battleName);
            racID = &r.racID;
            replyOpenID = &r.openID;
            plan.spawn = std::make_shared<ZR::Res::BattleSpawn>(r.btlSpawn);
        }
        // An unknown id throws here, because without the row there is no room to fight in.
        const auto& row = RacRow(ports, *racID);
        plan.roomID = RoomIdOf(assault ? row.AssaultRoom : row.ClashRoom, "RoomAssaultClash " + *racID);
        plan.operaOpenID = *replyOpenID;
        const auto party = RecordParty(ports, mode, plan.roomID);
        plan.record = assault ? attack_start(account(), party, &row) : clash_start(account(), party, &row);
    } else if (mode == BattleMode::Nightmare) {
        const auto& r = ReplyAs<ZR::Res::TDNightmareStart>(resBase, battleName);
        // The reply is used for its stage only; room and region are derived from it and may throw.
        const NightmareRoom room = NightmareRoomOfStage(ports, r.stage);
        plan.roomID = room.roomID;
        plan.spawn = std::make_shared<ZR::Res::BattleSpawn>(r.btlSpawn);
        // The open id is the caller's argument here, while Assault and Clash take it from the
        // reply.
        plan.operaOpenID = openId;
        plan.record = nightmare_start(account(), RecordParty(ports, mode, plan.roomID), r.stage, room.roomID,
                                      room.region, NightmareDebuffsOf(ports, r.stage));
    } else if (mode && GameConsts::IsIncidentMode(*mode)) {
        const auto& r = ReplyAs<ZR::Res::TDIncidentStartBattle>(resBase, battleName);
        plan.roomID = r.roomID;
        plan.grade = 0;
        plan.level = 1;
        plan.spawn = std::make_shared<ZR::Res::BattleSpawn>(r.btlSpawn);
        plan.operaOpenID = openId;
        plan.record = incident_start(account(), RecordParty(ports, mode, plan.roomID),
                                     IncidentRoomType(ports.gameData, plan.roomID), 0);
    } else {
        // Nothing has been written yet, so a name without a handled mode leaves no trace. A name
        // that maps to no mode at all also ends here.
        return;  // the idle, arena, room, eclipse and test battles start elsewhere
    }
    // The last check before the first write: without an idle battle there is nothing to hand over
    // from.
    BattleManagerContext* idle = ports.manager ? ports.manager(GameConsts::BattleNameConst::IdleBattleName) : nullptr;
    if (idle == nullptr) throw ZRException("There is no idle battle to hand over from");

    if (ports.world != nullptr) ports.world->ReplaceWorldEntryBattleStatus(battleName, plan.roomID);
    self.ReplaceBtlMgrRoomInfo(plan.roomID, plan.grade, plan.level, plan.spawn);
    // Main gets a party type, the other modes opera info if the plan has an open id. Abyss gets
    // neither.
    if (mode == BattleMode::Main) {
        self.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
    } else if (plan.operaOpenID) {
        self.ReplaceBtlMgrEntryBattleOperaInfo(*plan.operaOpenID, -1);
    }
    // For Main the `listener` argument is not used.
    if (mode != BattleMode::Main) {
        // The listener entity must exist before a listener can be attached, and it is flagged as
        // kept so that the idle battle's reset does not remove it.
        if (!idle->isBtlMgrListenerUI()) {
            idle->isBtlMgrListenerUI(true);
            idle->btlMgrListenerUIEntity()->isDontDestroyOnReset(true);
        }
        if (listener != nullptr) idle->btlMgrListenerUIEntity()->AddBtlMgrEventAnyIdleBattleTeardownedListener(listener);
    }
    // The record is moved out, so `plan.record` must not be read after this.
    Log(ports, std::move(plan.record));
    // Only a stopped clock is set running again; any other rate is kept.
    if (ports.time != nullptr && ports.time->GetTimeRate() == 0.0f) ports.time->SetTimeRate(1.0f);
    // Makes sure there is a state entity to carry the transition, again one that is kept over
    // resets.
    if (!idle->isBtlMgrState()) {
        idle->isBtlMgrState(true);
        idle->btlMgrStateEntity()->isDontDestroyOnReset(true);
    }
    // Written last and on the idle battle, not on `self`: by the time anything reacts to it, the
    // room info, the listener and the log record are already dealt with.
    idle->btlMgrStateEntity()->ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Teardown, 0.0f);
}

// Stores the reply whatever its outcome, but logs only an OK one. A reply whose type does not fit
// the battle's mode is stored and not logged, where `BattleStart` would throw.
void BattleFinish(BattleManagerContext& self, const StartFinishPorts& ports, const std::string& apiCmd,
                  const FinishReply& resBase) {
    // A context without a name component falls back on its own name, so the mode can still be
    // found.
    const std::string battleName = self.hasBattleName() ? self.battleName().Value : self.name();
    const std::optional<BattleMode> mode = GameConsts::BattleModeOf(battleName);
    std::vector<ZR::Param::BattleUnitStat> stats;
    BattleContext* battle = ports.battle ? ports.battle(battleName) : nullptr;
    // Collected before the reply is stored and for failed replies too, since this call does more
    // than read.
    if (battle != nullptr && battle->hasBattleLogicService()) stats = battle->LogicService()->GetUnitStatisticsAndRemoveEntity();

    // Whatever type the variant holds, this yields a base pointer that shares ownership, so the
    // stored reply stays alive after the caller lets go of its own.
    std::shared_ptr<ZR::FuncResBase> base = std::visit([](const auto& r) { return std::shared_ptr<ZR::FuncResBase>(r); }, resBase);
    self.ReplaceBtlMgrEntryBattleFinishedRes(apiCmd, base);
    // The reply is on the context by now, null or failed included, so readers can see how the
    // request ended.
    if (base == nullptr || !base->IsOK()) return;

    // Missing components count as 0, so a battle that never had a time limit is logged with 0
    // seconds.
    const float initial = self.hasBtlMgrTimeLimitInitial() ? self.btlMgrTimeLimitInitial().Value : 0.0f;
    const float left = self.hasBtlMgrTimeLimit() ? self.btlMgrTimeLimit().Value : 0.0f;
    const int32_t pt = PlayedSeconds(initial, left);
    const int32_t wave = self.hasBtlMgrWave() ? self.btlMgrWave().Wave : 0;
    const std::string roomID = self.hasBtlMgrRoomInfo() ? self.btlMgrRoomInfo().RoomID : std::string();
    const int32_t roomLevel = self.hasBtlMgrRoomInfo() ? self.btlMgrRoomInfo().RoomLevel : 0;
    const auto account = AccountOf(ports);
    const auto party = RecordParty(ports, mode, roomID);

    // The tag is a null pointer that only transports the wanted reply type and is never
    // dereferenced. The result is null when the variant holds another type.
    auto typed = [&](auto tag) -> const std::remove_pointer_t<decltype(tag)>* {
        using T = std::shared_ptr<std::remove_pointer_t<decltype(tag)>>;
        const T* r = std::get_if<T>(&resBase);
        return r != nullptr ? r->get() : nullptr;
    };
    if (mode == BattleMode::Main) {
        if (const auto* r = typed(static_cast<ZR::Res::FieldFinishBattle*>(nullptr))) {
            // On a victory the reply already names the following zone, so the one fought is one
            // lower: `nextZone` 13 gives 12 for a win, while after a defeat 12 stays 12.
            const int32_t stageId = r->victory ? r->nextZone - 1 : r->nextZone;
            Log(ports, stage_finish(account, party, stageId, r->addValuResults, r->victory ? 1 : 0, wave, pt, stats));
        }
    } else if (mode == BattleMode::Abyss) {
        if (const auto* r = typed(static_cast<ZR::Res::InfiDgnFinishBattle*>(nullptr))) {
            // The abyss number is looked up again from the room stored at the start; the floor is
            // the level stored beside it.
            Log(ports, abyss_finish(account, party, AbyssNumberOfRoom(ports.gameData, roomID), roomLevel,
                                    HeldBuffsOf(ports), r->addValuResults, r->victory ? 1 : 0, pt, stats));
        }
    } else if (mode == BattleMode::Assault) {
        if (const auto* r = typed(static_cast<ZR::Res::TDACFinishAssault*>(nullptr))) {
            // A row that is not found only leaves region and effect groups empty in the record.
            Log(ports, attack_finish(account, party, RacRowOrNull(ports, r->racID), r->addValuResults,
                                     r->victory ? 1 : 0, wave, pt, stats));
        }
    } else if (mode == BattleMode::Clash) {
        if (const auto* r = typed(static_cast<ZR::Res::TDACFinishClash*>(nullptr))) {
            Log(ports, clash_finish(account, party, RacRowOrNull(ports, r->racID), r->addValuResults,
                                    r->victory ? 1 : 0, pt, stats));
        }
    } else if (mode == BattleMode::Nightmare) {
        if (const auto* r = typed(static_cast<ZR::Res::TDNightmareFinish*>(nullptr))) {
            // The reply is stored already; room data the game data cannot answer only costs the record.
            try {
                // Throws when the account's set or the stage's room cannot be found; the catch
                // below turns that into a warning, so the finish itself still completes.
                const NightmareRoom room = NightmareRoomOfStage(ports, r->stage);
                Log(ports, nightmare_finish(account, party, r->stage, room.roomID, room.region,
                                            NightmareDebuffsOf(ports, r->stage), wave, r->addValuResults,
                                            r->victory ? 1 : 0, pt, stats));
            } catch (const ZRException& e) {
                ZR::Log::Warning(std::string("nightmare_finish not logged: ") + e.what());
            }
        }
    } else if (mode && GameConsts::IsIncidentMode(*mode)) {
        if (const auto* r = typed(static_cast<ZR::Res::TDIncidentFinishBattle*>(nullptr))) {
            // `newRecord` of the reply is passed as the record's `result`, and the sweep value is
            // 0 as in the start record.
            Log(ports, incident_finish(account, party, IncidentRoomType(ports.gameData, roomID), r->addValuResults,
                                       r->victory ? 1 : 0, 0, pt, r->newRecord, r->countLeft, stats));
        }
    }
}

}  // namespace Battle::Manager
