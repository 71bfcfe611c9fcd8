#pragma once
// The two operations that frame an entry battle (every battle but the idle one).
//
// `BattleStart` runs in the reply handler of a mode's OK start call, on the battle's own
// manager context: it stores the room, grade, level and the server's spawn plan, records the
// running entry battle in the World context, logs the mode's start record, makes sure game time
// runs, registers the caller for the idle battle's teardown notice and sends the idle battle
// from Combat to Teardown (written whatever state the idle battle is in).
//
// `BattleFinish` runs in the reply handler of the mode's finish call: it drops the field's unit
// statistics (flagged for the end of the step), stores the command and reply for the mode's
// teardown and the result screens (also a reply that is not OK) and, only for an OK reply,
// logs the mode's finish record. `win` and the played time are what this client reports; the
// server must check them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "contexts/BattleManagerComponents.h"
#include "game/protocol/DungeonReplies.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/world/WorldGameLog.h"

class BattleContext;
class BattleManagerContext;
class WorldContext;

namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class ITimeService;
class IEngineAssetService;
}

namespace Battle::Manager {

/// What the two operations reach besides the battle's own manager context.
struct StartFinishPorts {
    std::function<BattleManagerContext*(std::string_view)> manager;
    std::function<BattleContext*(std::string_view)> battle;
    WorldContext* world = nullptr;
    const GameData::JsonObject::IGameData* gameData = nullptr;
    /// The integer Constant of a key (0 when there is none).
    std::function<int32_t(std::string_view)> intConstant;
    Meta::ITimeService* time = nullptr;
    /// The battle configuration assets (the enemy formation the start check measures groups
    /// against); none: the built-in formation.
    Meta::IEngineAssetService* assets = nullptr;
    /// The account values of the records' game block.
    std::function<World::GameLogRecord::AccountValues()> account;
    /// Where the records go (the game-log client); nothing is logged while it is empty.
    std::function<void(const World::GameLogRecord::Record&)> gameLog;
    /// The party of a party type the records carry (World::GameLogRecord::StagePartyOf); without
    /// it the records carry an empty party.
    std::function<ZR::GameLog::LogData::StageParty(GameEnums::PartyType)> party;
    /// The effect ids of the passive effects on a nightmare stage (the nightmare records'
    /// debuffs); without it the records list none.
    std::function<std::vector<std::string>(int32_t)> nightmareDebuffs;

    /// The ports of the shared context root; the records go to `gameLog`.
    static StartFinishPorts FromContexts(std::function<void(const World::GameLogRecord::Record&)> gameLog);
};

/// The start reply of a mode, as its record type.
using StartReply = std::variant<const ZR::Res::FieldStartBattle*, const ZR::Res::InfiDgnStartBattle*,
                                const ZR::Res::TDACStartAssault*, const ZR::Res::TDACStartClash*,
                                const ZR::Res::TDNightmareStart*, const ZR::Res::TDIncidentStartBattle*>;

/// The finish reply of a mode, as its record type; a plain reply for the battles that log none.
using FinishReply =
    std::variant<std::shared_ptr<ZR::FuncResBase>, std::shared_ptr<ZR::Res::FieldFinishBattle>,
                 std::shared_ptr<ZR::Res::InfiDgnFinishBattle>, std::shared_ptr<ZR::Res::TDACFinishAssault>,
                 std::shared_ptr<ZR::Res::TDACFinishClash>, std::shared_ptr<ZR::Res::TDNightmareFinish>,
                 std::shared_ptr<ZR::Res::TDIncidentFinishBattle>>;

/// Names other than "MainBattle", "AbyssBattle", "AssaultBattle", "ClashBattle",
/// "NightmareBattle" and the three incident battles change nothing. A reply of another record
/// type than the battle's, and room data the game data cannot answer (no assault/clash row, no
/// nightmare set or record, a stage outside the set), are refused with ZRException before
/// anything is written. "MainBattle" registers no listener.
void BattleStart(BattleManagerContext& self, const StartFinishPorts& ports, const std::string& battleName,
                 StartReply resBase, const std::string& openId, IBtlMgrEventAnyIdleBattleTeardownedListener* listener);

void BattleFinish(BattleManagerContext& self, const StartFinishPorts& ports, const std::string& apiCmd,
                  const FinishReply& resBase);

/// The whole seconds played: initial limit minus the time left, truncated toward zero.
int32_t PlayedSeconds(float initialLimit, float timeLeft);

/// The nightmare room of a 1-based stage: group (stage-1)/n, room (stage-1)%n of that group.
struct NightmareRoom {
    std::string roomID;
    GameEnums::Region region = GameEnums::Region::NULL_VAL;
};
NightmareRoom NightmareRoomOfStage(const StartFinishPorts& ports, int32_t stage);

}  // namespace Battle::Manager
