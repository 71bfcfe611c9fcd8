/*
 * Keeps the account's records for incident rooms and assault-and-clash rooms as entities in the
 * world context, and derives nightmare stage and group numbers from the nightmare record and
 * game-data constants. The room functions go through a find-or-create lookup, so even a plain
 * query by room id can add an empty entity. Stored counts carry the open id they were made under,
 * and readers compare it, so a new opening starts from 0 without a reset step. Writers replace the
 * whole component and must therefore carry over the values they do not change.
 */
#include "game/world/WorldDungeons.h"

#include <algorithm>
#include <limits>

#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/world/WorldAreaData.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World {

using GameData::JsonObject::RoomIncident;
using GameData::JsonObject::VipLevel;

namespace {

const VipLevel* CurrentVipRow(WorldFacade& f) { return f.VipLevel(); }

// For callers that cannot go on without the row. GetRoomIncidentPlayCount looks the row up itself,
// because there a missing row just means no VIP bonus.
const RoomIncident& IncidentRow(WorldFacade& f, const std::string& roomID) {
    const auto* row = AreaData::Row<RoomIncident>(f, roomID);
    if (row == nullptr) throw ZRException("No RoomIncident " + roomID);
    return *row;
}

// Positions start at 1: with three prices, position 3 reads index 2, while 0 and 4 throw. A
// missing price list counts as length 0, so every position throws.
const ValuPerNumber* PriceAt(WorldFacade& f, const std::string& roomID, int32_t position) {
    const auto& row = IncidentRow(f, roomID);
    const int32_t count = row.ListAddCostVPN != nullptr ? static_cast<int32_t>(row.ListAddCostVPN->size()) : 0;
    if (position < 1 || position > count) throw ZRException("Invalid Incident AddCount for " + roomID);
    return (*row.ListAddCostVPN)[static_cast<std::size_t>(position - 1)];
}

// Null when the entity has no counts; the three getters below turn that, and a different open id,
// into 0.
const World::Rac::CountsComponent* Counts(const WorldEntity& racE) {
    return racE.hasWorldRacCounts() ? &racE.worldRacCounts() : nullptr;
}

// Clamps before the cast, so 3000000000 becomes 2147483647 and not a negative number.
int32_t SaturatedInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t GroupCount(WorldFacade& f) { return AreaData::Constant<int32_t>(f, "NIGHTMARE_GROUP_COUNT"); }
int32_t StagesPerGroup(WorldFacade& f) { return AreaData::Constant<int32_t>(f, "NIGHTMARE_ROOM_COUNT_PER_GROUP"); }

// Throws when there is no record, so the stage functions that use it need the nightmare record
// loaded first. The reference points into the record held by the context and is not a copy.
const ZR::Res::RoomMgr::Nightmare& NightmareRecord(WorldFacade& f) {
    const auto& record = f.Context().worldNightmareNightmare().Value;
    if (!record) throw ZRException("No nightmare record");
    return *record;
}

}  // namespace

// A new entity starts with an empty open id and count 0, which reads as no extra entries for any
// opening.
WorldEntity* GetRoomIncidentEntity(WorldFacade& f, const std::string& roomID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldIncidentID(f.Context(), roomID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldIncidentID(roomID);
    e->AddWorldIncidentAdd("", 0);
    e->AddWorldIncidentRecord(0);
    return e;
}

// A base of 2 in a "DPS_GOLD" room with a VIP gold admission of 1 gives 3. The room comes from
// cmTypeID of the opening, and the open id parameter is not used.
int32_t GetRoomIncidentPlayCount(WorldFacade& f, const ZR::GameOpera::JsonObject::ContOpen& oContOpen,
                                 const std::string&) {
    const int32_t base = oContOpen.cmPlayCnt;
    // An opening that allows no plays stays at 0; the VIP admissions do not open it.
    if (base == 0) return 0;
    const VipLevel* vip = CurrentVipRow(f);
    if (vip == nullptr) return base;
    const auto* room = AreaData::Row<RoomIncident>(f, oContOpen.cmTypeID);
    if (room == nullptr) return base;
    if (room->type == "DPS_GOLD") return base + vip->f_IncidentGoldAddmission;
    if (room->type == "SLIME_CRYSTAL") return base + vip->f_IncidentCrystalAddmission;
    if (room->type == "DEF_ESSENCE") return base + vip->f_IncidentEssenceAddmission;
    return base;
}

int32_t GetRoomIncidentMaxPlayCount(WorldFacade& f, const ZR::GameOpera::JsonObject::ContOpen& oContOpen,
                                    const std::string& openID) {
    const int32_t plays = GetRoomIncidentPlayCount(f, oContOpen, openID);
    // Bought entries do not count either when the opening itself allows no plays.
    if (plays == 0) return 0;
    return plays + GetRoomIncidentAddCount(f, oContOpen.cmTypeID, openID);
}

int32_t GetRoomIncidentAddCount(WorldFacade& f, const std::string& roomID, const std::string& openID) {
    const WorldEntity* e = GetRoomIncidentEntity(f, roomID);
    if (!e->hasWorldIncidentAdd()) return 0;
    const auto& add = e->worldIncidentAdd();
    return add.OpenID == openID ? add.Count : 0;
}

// Overwrites the open id together with the count, so the count of an earlier opening is gone
// afterwards. The number is a new total, not an amount to add.
void SetRoomIncidentAddCount(WorldFacade& f, const std::string& roomID, const std::string& openID, int32_t addCount) {
    GetRoomIncidentEntity(f, roomID)->ReplaceWorldIncidentAdd(openID, addCount);
}

int32_t GetRoomIncidentAddCountMax(WorldFacade& f, const std::string& roomID) { return IncidentRow(f, roomID).maxAddCount; }

std::vector<const ValuPerNumber*> GetRoomIncidentAddCosts(WorldFacade& f, const std::string& roomID) {
    const auto& row = IncidentRow(f, roomID);
    return row.ListAddCostVPN != nullptr ? *row.ListAddCostVPN : std::vector<const ValuPerNumber*>{};
}

const ValuPerNumber* GetRoomIncidentAddCost(WorldFacade& f, const std::string& roomID, int32_t addCount) {
    return PriceAt(f, roomID, addCount);
}

int32_t GetRoomIncidentRecord(WorldFacade& f, const std::string& roomID) {
    const WorldEntity* e = GetRoomIncidentEntity(f, roomID);
    return e->hasWorldIncidentRecord() ? e->worldIncidentRecord().Record : 0;
}

// With two entries bought, this asks for position 3. Once the last listed price has been used, the
// next position lies outside the list and PriceAt throws, so callers should compare the count with
// the list first.
const ValuPerNumber* GetRoomIncidentAddCostNext(WorldFacade& f, WorldEntity& incidentE, const std::string& openID) {
    const std::string roomID = incidentE.worldIncidentID().RoomID;
    return PriceAt(f, roomID, GetRoomIncidentAddCount(f, roomID, openID) + 1);
}

// The zero counts under an empty open id let the getters answer 0 until a setter stores a real
// opening.
WorldEntity* GetRoomAssaultClashEntity(WorldFacade& f, const std::string& racID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldRacID(f.Context(), racID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldRacID(racID);
    e->AddWorldRacCounts("", 0, 0, 0);
    return e;
}

int64_t GetRacSelVal(const WorldEntity& racE, const std::string& openID) {
    const auto* c = Counts(racE);
    return c != nullptr && c->OpenID == openID ? c->SelVal : 0;
}
int32_t GetRacAssaultCount(const WorldEntity& racE, const std::string& openID) {
    const auto* c = Counts(racE);
    return c != nullptr && c->OpenID == openID ? c->AsCount : 0;
}
int32_t GetRacClashCount(const WorldEntity& racE, const std::string& openID) {
    const auto* c = Counts(racE);
    return c != nullptr && c->OpenID == openID ? c->ClCount : 0;
}
// A selected value of 0 stands for not set, so a stored 0 cannot be told from an absent one.
bool IsRacSelValSet(const WorldEntity& racE, const std::string& openID) { return GetRacSelVal(racE, openID) > 0; }
bool IsRacAssaultCleared(const WorldEntity& racE, const std::string& openID) { return GetRacAssaultCount(racE, openID) > 0; }
bool IsRacClashCleared(const WorldEntity& racE, const std::string& openID) { return GetRacClashCount(racE, openID) > 0; }

// The overloads that take a room id create the entity when it is missing; those that take an
// entity change nothing.
bool IsRacAssaultSelValSet(WorldFacade& f, const std::string& racID, const std::string& openID) {
    return IsRacSelValSet(*GetRoomAssaultClashEntity(f, racID), openID);
}
bool IsRacAssaultCleared(WorldFacade& f, const std::string& racID, const std::string& openID) {
    return IsRacAssaultCleared(*GetRoomAssaultClashEntity(f, racID), openID);
}
bool IsRacClashCleared(WorldFacade& f, const std::string& racID, const std::string& openID) {
    return IsRacClashCleared(*GetRoomAssaultClashEntity(f, racID), openID);
}

void SetRacSelVal(WorldFacade& f, const std::string& racID, const std::string& openID, int64_t selVal) {
    WorldEntity* e = GetRoomAssaultClashEntity(f, racID);
    // The other two counts are read under the new open id before the component is replaced. From
    // ("A", 50, 1, 0), setting 70 for "A" gives ("A", 70, 1, 0), but setting it for "B" gives
    // ("B", 70, 0, 0), so clears never pass from one opening to the next.
    e->ReplaceWorldRacCounts(openID, selVal, GetRacAssaultCount(*e, openID), GetRacClashCount(*e, openID));
}

void SetRacAssaultCleared(WorldFacade& f, const std::string& racID, const std::string& openID) {
    WorldEntity* e = GetRoomAssaultClashEntity(f, racID);
    // The count is set to 1, not raised, so repeating the call changes nothing.
    e->ReplaceWorldRacCounts(openID, GetRacSelVal(*e, openID), 1, GetRacClashCount(*e, openID));
}

void SetRacClashCleared(WorldFacade& f, const std::string& racID, const std::string& openID) {
    WorldEntity* e = GetRoomAssaultClashEntity(f, racID);
    e->ReplaceWorldRacCounts(openID, GetRacSelVal(*e, openID), GetRacAssaultCount(*e, openID), 1);
}

void CallOpenAssaultIfNotYet(WorldFacade& f, const std::string& racID, const std::string& openID) {
    if (GetRacSelVal(*GetRoomAssaultClashEntity(f, racID), openID) >= 1) return;
    // The same number that the key "high#unit#level" names in GetWSInt. It is stored before the
    // request goes out, so a value of at least 1 makes the next call for this opening return
    // early.
    SetRacSelVal(f, racID, openID, f.GetHeroHighValue("unit#level"));
    ZR::Param::TDACOpenAssault prm;
    prm.openID = openID;
    f.SendSeq<ZR::Endpoint::TdAssaultClashOpenAssault>(prm, ReplySteps<ZR::Endpoint::TdAssaultClashOpenAssault>{});
}

void CallTestResetAssaultClash(WorldFacade& f, const std::string& racID, const std::string& openID,
                               std::function<void()> callback) {
    ZR::Param::TDACTestResetStates prm;
    prm.openID = openID;
    ReplySteps<ZR::Endpoint::TdAssaultClashTestResetStates> steps;
    // The ids are copied because the reply may come after this function has returned. The facade
    // is captured by reference and must still exist then.
    steps.afterApply = [&f, racID, openID](const auto&) {
        GetRoomAssaultClashEntity(f, racID)->ReplaceWorldRacCounts(openID, 0, 0, 0);
    };
    steps.onSuccess = [callback = std::move(callback)](const auto&) {
        if (callback) callback();
    };
    f.SendSeq<ZR::Endpoint::TdAssaultClashTestResetStates>(prm, std::move(steps));
}

std::optional<ZR::GameOpera::ContOpenInst> GetNightmareInstForNow(WorldFacade& f,
                                                                const ZR::GameOpera::ContOpenQueries& contOpens) {
    return contOpens.FirstFromData(ZR::GameOpera::ContOpenFeat::GDNightmare, f.GameTime());
}

int32_t GetNightmareMaxLimitStage(WorldFacade& f) {
    // One factor is widened first so that the product is formed in 64 bits: 10 groups of 5 stages
    // give 50.
    return SaturatedInt32(static_cast<int64_t>(GroupCount(f)) * StagesPerGroup(f));
}

int32_t GetNightmareNextStage(WorldFacade& f) {
    const auto& record = NightmareRecord(f);
    // The server's clear stage at the top of the range stays there instead of wrapping negative.
    return record.IsOpenIDSet() ? SaturatedInt32(static_cast<int64_t>(record.clearStage) + 1) : 0;
}

// The stage reached on the record, held to the end of the ladder so that a shorter ladder in the
// game data still bounds it; 0 without an open id.
int32_t GetNightmareMaxPlayStage(WorldFacade& f) {
    const auto& record = NightmareRecord(f);
    return std::min(GetNightmareMaxLimitStage(f), record.IsOpenIDSet() ? record.maxStage : 0);
}

int32_t GetNightmareSkipStage(WorldFacade& f, const GameData::JsonObject::NightmareStageClear& dNSC) {
    const VipLevel* vip = CurrentVipRow(f);
    return dNSC.skipStage + (vip != nullptr ? vip->f_nightmareSkipStage : 0);
}

int32_t GetNightmareNextGroupNo(WorldFacade& f) {
    // 64-bit: neither the stage before the next one nor the group after the quotient can
    // overflow, whatever the stage number and the group size in the game data.
    const int64_t perGroup = StagesPerGroup(f);
    // With 5 stages per group, next stage 5 gives 4 / 5 = 0 and so group 1, and next stage 6 gives
    // 5 / 5 = 1 and so group 2. Subtracting 1 keeps the last stage of a group inside it. A group
    // size of 0 gives group 1 instead of a division by zero.
    const int64_t quotient = perGroup == 0 ? 0 : (static_cast<int64_t>(GetNightmareNextStage(f)) - 1) / perGroup;
    return SaturatedInt32(quotient + 1);
}

}  // namespace World
