/*
 * Declares the data that the timed dungeon modes exchange with the server: one tree of player
 * state, RoomMgr, and one reply record per command. In each mode a start reply brings the battle's
 * spawn data and seed, and a finish reply brings the outcome. Replies that change abyss buffs or
 * the nightmare state carry them in RoomMgr's own nested types, so a new value can be assigned
 * over the old one without conversion. The records hold values only and check nothing; field names
 * are repeated in the macro line that closes each record, so a field is added or renamed in both
 * places.
 */
#pragma once
// The timed dungeon modes: abyss, incidents, assault and clash, nightmare, and the login
// section that holds the player's state in all of them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/BattleSpawn.h"
#include "game/protocol/FuncRes.h"

namespace ZR::Res {

// Abyss, incident and RAC states are lists whose entries carry their own ids, while nightmare is a
// single value that is present even when nothing is open.
struct RoomMgr {
    struct InfiDgn {
        // ToString joins with one underscore and escapes nothing: spe "atk" at level 2 gives
        // "atk_2". A spe that has underscores itself keeps them, so code that takes the text apart
        // must split at the last one.
        struct Buff {
            std::string spe;
            int32_t level = 0;

            // "<spe>_<level>"
            std::string ToString() const { return spe + "_" + std::to_string(level); }

            ZR_PROTO_RECORD(Buff, spe, level)
        };
        std::string typeName;
        int32_t num = 0;
        int32_t level = 0;
        std::vector<Buff> buffs;
        ZR_PROTO_RECORD(InfiDgn, typeName, num, level, buffs)
    };
    // TDIncidentAddCount returns the same roomID, openID and addCount. The new value of record
    // comes from TDIncidentFinishBattle as newRecord.
    struct Incident {
        std::string roomID;
        std::string openID;
        int32_t addCount = 0;
        int32_t record = 0;
        ZR_PROTO_RECORD(Incident, roomID, openID, addCount, record)
    };
    // The start and finish replies of both assault and clash repeat racID and openID, which is how
    // a reply is matched to its entry in racs.
    struct RAC {
        std::string racID;
        std::string openID;
        int32_t selVal = 0;
        int32_t asCount = 0;
        int32_t clCount = 0;
        ZR_PROTO_RECORD(RAC, racID, openID, selVal, asCount, clCount)
    };
    // The unprefixed fields belong to the current period and the "last" ones to the period before.
    // With skipDone false, clearStage 0, lastSelVal 2 and lastClearStage 4, IsSkippable is true;
    // once clearStage becomes 1 it is false, whatever the previous period holds.
    struct Nightmare {
        std::string openID;
        std::string setID;
        int32_t selVal = 0;
        int32_t maxStage = 0;
        int32_t clearStage = 0;
        bool skipDone = false;
        int32_t lastSelVal = 0;
        int32_t lastClearStage = 0;
        // IsSkippable does not look at this flag, so a reward still waiting neither allows nor
        // blocks a skip.
        bool lastRewRcvd = false;

        // IsSkippable does not ask this question. A caller that needs an open period as well must
        // check both.
        bool IsOpenIDSet() const { return !openID.empty(); }
        // Nothing played or skipped yet in this period, and the previous period cleared at
        // least one stage at a selected difficulty.
        bool IsSkippable() const { return !skipDone && clearStage == 0 && lastClearStage >= 1 && lastSelVal > 0; }

        ZR_PROTO_RECORD(Nightmare, openID, setID, selVal, maxStage, clearStage, skipDone, lastSelVal, lastClearStage,
                  lastRewRcvd)
    };

    std::vector<InfiDgn> infiDgns;
    std::vector<Incident> incidents;
    std::vector<RAC> racs;
    Nightmare nightmare;
    ZR_PROTO_RECORD(RoomMgr, infiDgns, incidents, racs, nightmare)
};

// Abyss.

struct InfiDgnStartBattle : FuncResBase {
    int32_t abyssNo = 0;
    int32_t level = 0;
    std::string roomID;
    // Spawn data and seed arrive in one reply, here and in the start replies of the other modes;
    // keep them together, as both belong to the same battle.
    BattleSpawn btlSpawn;
    int32_t seed = 0;
    ZR_PROTO_RECORD_DERIVED(InfiDgnStartBattle, FuncResBase, abyssNo, level, roomID, btlSpawn, seed)
};

struct InfiDgnFinishBattle : FuncResBase {
    int32_t abyssNo = 0;
    bool victory = false;
    int32_t newLastLevel = 0;
    // Declared here as a list because this reply derives from plain FuncResBase, unlike the finish
    // replies of the other modes, which derive from FuncResWithAddValuRes.
    std::vector<AddValuResult> addValuResults;
    int32_t roomLevel = 0;
    ZR_PROTO_RECORD_DERIVED(InfiDgnFinishBattle, FuncResBase, abyssNo, victory, newLastLevel, addValuResults, roomLevel)
};

struct InfiDgnSelectBuff : FuncResBase {
    int32_t abyssNo = 0;
    std::string buffSpe;
    int32_t nextBuffLv = 0;
    // A list beside the single buff named by buffSpe, with the element type of
    // RoomMgr::InfiDgn::buffs.
    std::vector<RoomMgr::InfiDgn::Buff> buffs;
    ZR_PROTO_RECORD_DERIVED(InfiDgnSelectBuff, FuncResBase, abyssNo, buffSpe, nextBuffLv, buffs)
};

struct InfiDgnResetBuff : FuncResBase {
    int32_t abyssNo = 0;
    std::vector<RoomMgr::InfiDgn::Buff> buffs;
    ZR_PROTO_RECORD_DERIVED(InfiDgnResetBuff, FuncResBase, abyssNo, buffs)
};

struct InfiDgnGotoNext : FuncResBase {
    int32_t nextAbyssNo = 0;
    int32_t level = 0;
    std::vector<RoomMgr::InfiDgn::Buff> buffs;
    ZR_PROTO_RECORD_DERIVED(InfiDgnGotoNext, FuncResBase, nextAbyssNo, level, buffs)
};

// The fields have "new" in front of their names, unlike those of InfiDgnGotoNext, so code that
// applies one reply cannot be reused for the other by field name.
struct InfiDgnCheatSetLastLevel : FuncResBase {
    int32_t newAbyssNo = 0;
    int32_t newLastLevel = 0;
    std::vector<RoomMgr::InfiDgn::Buff> newBuffs;
    ZR_PROTO_RECORD_DERIVED(InfiDgnCheatSetLastLevel, FuncResBase, newAbyssNo, newLastLevel, newBuffs)
};

// Incidents.

struct TDIncidentStartBattle : FuncResBase {
    std::string roomID;
    BattleSpawn btlSpawn;
    int32_t seed = 0;
    ZR_PROTO_RECORD_DERIVED(TDIncidentStartBattle, FuncResBase, roomID, btlSpawn, seed)
};

struct TDIncidentFinishBattle : FuncResWithAddValuRes {
    std::string openID;
    std::string roomID;
    int32_t countLeft = 0;
    bool victory = false;
    int32_t newRecord = 0;
    ZR_PROTO_RECORD_DERIVED(TDIncidentFinishBattle, FuncResWithAddValuRes, openID, roomID, countLeft, victory, newRecord)
};

// Has neither victory nor newRecord, so a reader must leave the stored record as it is.
struct TDIncidentAutoFinish : FuncResWithAddValuRes {
    std::string openID;
    std::string roomID;
    int32_t countLeft = 0;
    ZR_PROTO_RECORD_DERIVED(TDIncidentAutoFinish, FuncResWithAddValuRes, openID, roomID, countLeft)
};

struct TDIncidentAddCount : FuncResBase {
    std::string roomID;
    std::string openID;
    int32_t addCount = 0;
    ZR_PROTO_RECORD_DERIVED(TDIncidentAddCount, FuncResBase, roomID, openID, addCount)
};

// Assault and clash.

struct TDACOpenAssault : FuncResBase {
    // The reply names no racID or openID, so the reader must already know which RAC entry the
    // value is for.
    int32_t selVal = 0;
    ZR_PROTO_RECORD_DERIVED(TDACOpenAssault, FuncResBase, selVal)
};

struct TDACStartAssault : FuncResBase {
    std::string racID;
    std::string openID;
    int32_t seed = 0;
    BattleSpawn btlSpawn;
    ZR_PROTO_RECORD_DERIVED(TDACStartAssault, FuncResBase, racID, openID, seed, btlSpawn)
};

struct TDACFinishAssault : FuncResWithAddValuRes {
    std::string racID;
    std::string openID;
    bool victory = false;
    ZR_PROTO_RECORD_DERIVED(TDACFinishAssault, FuncResWithAddValuRes, racID, openID, victory)
};

// Same fields as TDACStartAssault but a type of its own, which keeps a clash reply from being
// passed where an assault reply is expected.
struct TDACStartClash : FuncResBase {
    std::string racID;
    std::string openID;
    int32_t seed = 0;
    BattleSpawn btlSpawn;
    ZR_PROTO_RECORD_DERIVED(TDACStartClash, FuncResBase, racID, openID, seed, btlSpawn)
};

struct TDACFinishClash : FuncResWithAddValuRes {
    std::string racID;
    std::string openID;
    bool victory = false;
    ZR_PROTO_RECORD_DERIVED(TDACFinishClash, FuncResWithAddValuRes, racID, openID, victory)
};

// Nightmare.

struct TDNightmareOpen : FuncResWithAddValuRes {
    RoomMgr::Nightmare nightmare;
    bool hasRewardForLast = false;
    ZR_PROTO_RECORD_DERIVED(TDNightmareOpen, FuncResWithAddValuRes, nightmare, hasRewardForLast)
};

struct TDNightmareStart : FuncResBase {
    std::string openID;
    int32_t stage = 0;
    int32_t seed = 0;
    BattleSpawn btlSpawn;
    ZR_PROTO_RECORD_DERIVED(TDNightmareStart, FuncResBase, openID, stage, seed, btlSpawn)
};

// Brings the outcome of one stage together with the whole nightmare state, so clearStage need not
// be worked out from stage and victory.
struct TDNightmareFinish : FuncResWithAddValuRes {
    std::string openID;
    int32_t stage = 0;
    bool victory = false;
    RoomMgr::Nightmare nightmare;
    ZR_PROTO_RECORD_DERIVED(TDNightmareFinish, FuncResWithAddValuRes, openID, stage, victory, nightmare)
};

// After a skip, ask IsSkippable of the state in this reply, not of the copy that was held before
// the call.
struct TDNightmareSkipStages : FuncResWithAddValuRes {
    RoomMgr::Nightmare nightmare;
    ZR_PROTO_RECORD_DERIVED(TDNightmareSkipStages, FuncResWithAddValuRes, nightmare)
};

struct TDNightmareTestResetStates : FuncResBase {
    RoomMgr::Nightmare nightmare;
    ZR_PROTO_RECORD_DERIVED(TDNightmareTestResetStates, FuncResBase, nightmare)
};

}  // namespace ZR::Res
