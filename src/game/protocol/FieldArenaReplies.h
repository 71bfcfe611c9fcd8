/*
 * Describes field battles, idle stack gains and arena matches as plain records: replies to
 * commands, and the login sections that hold the matching state. The idle stack appears as a
 * stored state in DropChest and as an update in the field replies. Arena replies are built around
 * ArenaLoopRecord, alone or joined to a player's public data. Several replies pair a flag with a
 * value that is always a member, so the flag has to be read first.
 */
#pragma once
// Main field battles, the idle stack, the arena, and their login sections.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/BattleSpawn.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/SocialReplies.h"
#include "game/protocol/UnitReplies.h"

namespace ZR::Res {

struct FieldStartBattle : FuncResBase {
    std::string roomID;
    BattleSpawn btlSpawn;
    int32_t seed = 0;
    ZR_PROTO_RECORD_DERIVED(FieldStartBattle, FuncResBase, roomID, btlSpawn, seed)
};

struct FieldUpdateIdleStack : FuncResBase {
    // Shared by FieldUpdateIdleStack and FieldFinishBattle, so one routine can apply both. It
    // matches DropChest::IdleStack field by field except that its values are named valusAdded
    // there and valus in the stored state.
    struct IdleStackUpdate {
        double lastStackTime = 0;
        double stackSeconds = 0;
        int32_t stackCount = 0;
        int32_t heroExp = 0;
        ValuList valusAdded;
        ZR_PROTO_RECORD(IdleStackUpdate, lastStackTime, stackSeconds, stackCount, heroExp, valusAdded)
    };
    IdleStackUpdate idleStackUpdate;
    ZR_PROTO_RECORD_DERIVED(FieldUpdateIdleStack, FuncResBase, idleStackUpdate)
};

struct FieldFinishBattle : FuncResBase {
    // The most reward entries and change lists (each list) a finish reply may hold, as every
    // reply (ReplyLimits.h): a reply with more does not read, before any of them is made.
    static constexpr std::size_t kMaxRewards = Proto::ReplyListCapOf("addValuResults");
    // The reader applies this limit to wiChanges and to preWICs separately; their lengths are not
    // added together.
    static constexpr std::size_t kMaxChangeLists = Proto::ReplyListCapOf("wiChanges");
    std::vector<AddValuResult> addValuResults;
    int32_t nextZone = 0;
    bool victory = false;
    int32_t heroExpAdded = 0;
    bool clearRewMailSent = false;
    FieldUpdateIdleStack::IdleStackUpdate idleStackUpdate;
    ZR_PROTO_RECORD_DERIVED(FieldFinishBattle, FuncResBase, addValuResults, nextZone, victory, heroExpAdded,
                      clearRewMailSent, idleStackUpdate)
};

struct FieldTakeIdleStack : FuncResWithAddValuRes {
    // Only the time of the stack is returned here, not a full IdleStackUpdate, so the other stored
    // idle fields cannot be refreshed from this reply.
    double idleLastStackTime = 0;
    ValuList dropValus;
    int32_t heroExpAdded = 0;
    ZR_PROTO_RECORD_DERIVED(FieldTakeIdleStack, FuncResWithAddValuRes, idleLastStackTime, dropValus, heroExpAdded)
};

struct FieldLevelUpHero : FuncResWithAddValuRes {
    // Gives level and experience before and after, so a screen can show the change without keeping
    // an earlier copy: oldLv 3 and newLv 5 mean two levels gained.
    struct HeroGrowth {
        int32_t oldLv = 0;
        int32_t oldExp = 0;
        int32_t newLv = 0;
        int32_t newExp = 0;
        ZR_PROTO_RECORD(HeroGrowth, oldLv, oldExp, newLv, newExp)
    };
    HeroGrowth heroGrowth;
    ZR_PROTO_RECORD_DERIVED(FieldLevelUpHero, FuncResWithAddValuRes, heroGrowth)
};

// Buffs are grouped by source, and one rewT may occur under several sources, so a total per rewT
// means walking all the groups.
struct RewardBuffsBySource {
    struct RewardBuff {
        std::string rewT;
        double value = 0;
        ZR_PROTO_RECORD(RewardBuff, rewT, value)
    };
    std::string buffSrc;
    std::vector<RewardBuff> rewardBuffs;
    ZR_PROTO_RECORD(RewardBuffsBySource, buffSrc, rewardBuffs)
};

struct FieldTestGetRewardBuffsActive : FuncResBase {
    std::vector<RewardBuffsBySource> rewardBuffsBySource;
    ZR_PROTO_RECORD_DERIVED(FieldTestGetRewardBuffsActive, FuncResBase, rewardBuffsBySource)
};

struct FieldCheatForceClearZone : FuncResBase {
    int32_t nextZone = 0;
    ZR_PROTO_RECORD_DERIVED(FieldCheatForceClearZone, FuncResBase, nextZone)
};

// Login sections.

struct DropChest {
    // Kept as a type apart from IdleStackUpdate even though the first four fields agree; a field
    // added to one does not appear in the other.
    struct IdleStack {
        double lastStackTime = 0;
        double stackSeconds = 0;
        int32_t stackCount = 0;
        int32_t heroExp = 0;
        ValuList valus;
        ZR_PROTO_RECORD(IdleStack, lastStackTime, stackSeconds, stackCount, heroExp, valus)
    };
    IdleStack idleStack;
    ZR_PROTO_RECORD(DropChest, idleStack)
};

struct Dungeon {
    int32_t zone = 0;
    ZR_PROTO_RECORD(Dungeon, zone)
};

struct ClearedBattle {
    std::vector<std::string> dailyBattle;
    ZR_PROTO_RECORD(ClearedBattle, dailyBattle)
};

// Started and finished battles have separate ids. Compare the two before relying on victory, which
// would otherwise be read as the result of a battle it does not belong to.
struct EBSArena {
    std::string startedBattleID;
    double startTime = 0;
    std::string finishedBattleID;
    bool victory = false;
    std::string oppNickname;
    ZR_PROTO_RECORD(EBSArena, startedBattleID, startTime, finishedBattleID, victory, oppNickname)
};

struct EntryBattleState {
    EBSArena arena;
    ZR_PROTO_RECORD(EntryBattleState, arena)
};

// ArenaFindMatch returns this same type, so the stored state can be replaced as a whole after a
// match search.
struct ArenaState {
    struct MatchState {
        double lastMatchTime = 0;
        ZR_PROTO_RECORD(MatchState, lastMatchTime)
    };
    MatchState matchState;
    ZR_PROTO_RECORD(ArenaState, matchState)
};

// Arena records.

struct DFPartyInfo {
    std::vector<Unit> units;
    std::vector<Gear> gears;

    // "UNIT #n guid/typeID" per unit, then "GEAR #n guid/typeID" per gear, each numbered from 1
    // and ended by a line break.
    std::string ToString() const;

    ZR_PROTO_RECORD(DFPartyInfo, units, gears)
};

struct ArenaLoopRecord {
    struct States {
        // Tells whether a defense party was set, which an empty dfPartyInfo alone would not show.
        bool dfPartySet = false;
        ZR_PROTO_RECORD(States, dfPartySet)
    };
    std::string openID;
    std::string plGaUID;
    std::string tier;
    int32_t point = 0;
    DFPartyInfo dfPartyInfo;
    States states;
    ZR_PROTO_RECORD(ArenaLoopRecord, openID, plGaUID, tier, point, dfPartyInfo, states)
};

// Derives from PlayerInfo, so it can be passed wherever a PlayerInfo reference is taken; copying
// it into a PlayerInfo value drops alr.
struct PlayerInfoWithAlr : PlayerInfo {
    ArenaLoopRecord alr;
    ZR_PROTO_RECORD_DERIVED(PlayerInfoWithAlr, PlayerInfo, alr)
};

// Each flag guards a member that exists either way: found for alr, tierUpdated for tierUpdateInfo,
// arenaPartyUpdated for arenaParty. With the flag false the member may hold just its defaults,
// such as newRank 0, and should not be shown or stored.
struct ArenaQueryArenaInfo : FuncResBase {
    struct TierUpdateInfo {
        std::string oldTier;
        int32_t newRank = 0;
        ZR_PROTO_RECORD(TierUpdateInfo, oldTier, newRank)
    };
    bool found = false;
    ArenaLoopRecord alr;
    bool newNextLoop = false;
    bool tierUpdated = false;
    TierUpdateInfo tierUpdateInfo;
    bool arenaPartyUpdated = false;
    Party arenaParty;
    bool defensePartyCopiedFromDefault = false;
    ZR_PROTO_RECORD_DERIVED(ArenaQueryArenaInfo, FuncResBase, found, alr, newNextLoop, tierUpdated, tierUpdateInfo,
                      arenaPartyUpdated, arenaParty, defensePartyCopiedFromDefault)
};

// Two separate lists whose types do not tie them together; code that pairs them by index must
// check that their sizes agree.
struct ArenaQueryRank : FuncResBase {
    std::vector<PlayerInfoWithAlr> plInfoWithAlrs;
    std::vector<int32_t> ranks;
    ZR_PROTO_RECORD_DERIVED(ArenaQueryRank, FuncResBase, plInfoWithAlrs, ranks)
};

struct ArenaBattleStart : FuncResBase {
    // Written with ALR in capitals, unlike plInfoWithAlrs in the list replies. The macro takes the
    // name as written, so both places must change together.
    PlayerInfoWithAlr plInfoWithALR;
    std::string startedBattleID;
    ZR_PROTO_RECORD_DERIVED(ArenaBattleStart, FuncResBase, plInfoWithALR, startedBattleID)
};

// Carries both tiers, so a promotion or demotion shows as oldTier differing from newTier without
// an earlier arena record.
struct ArenaBattleFinish : FuncResBase {
    std::string battleID;
    bool victory = false;
    std::string oldTier;
    std::string newTier;
    int32_t newRank = 0;
    int32_t lastPoint = 0;
    ValuList btlRewards;
    ZR_PROTO_RECORD_DERIVED(ArenaBattleFinish, FuncResBase, battleID, victory, oldTier, newTier, newRank, lastPoint,
                      btlRewards)
};

// Reply of "arena/findMatch" and "arena/refreshMatch".
struct ArenaFindMatch : FuncResBase {
    // Bare records come beside the ones joined with player data; the two lists are independent
    // members, and neither size implies the other.
    std::vector<ArenaLoopRecord> alrs;
    std::vector<PlayerInfoWithAlr> plInfoWithAlrs;
    ArenaState arenaState;
    ZR_PROTO_RECORD_DERIVED(ArenaFindMatch, FuncResBase, alrs, plInfoWithAlrs, arenaState)
};

}  // namespace ZR::Res
