/*
 * Answers questions about unlock ids by walking the game data's rows and asking each one, through
 * a WorldUnlockState built on the facade, whether it is still locked. The open test, the
 * occurrence count and the searches for a locked row share that walk, and the deck sizes, market
 * slots and achievement groups are built on top of them. Village buildings have two separate
 * states: openable comes from an unlock id, while open comes from a list kept in the world
 * context, which OpenVillageBuilding extends.
 */
#include "game/world/WorldUnlocks.h"

#include <algorithm>

#include "game/base/EnumNames.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnlockBase.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldProgress.h"

namespace World {

using GameData::JsonObject::StageUnlock;
using GameData::JsonObject::UnlockBase;

namespace {

// Without game data this yields a shared empty list, so callers can loop without a null check and
// every id then reads as not unlocked. The list is static because a reference to it is returned.
const std::vector<const UnlockBase*>& UnlockList(const WorldFacade& f) {
    static const std::vector<const UnlockBase*> none;
    const auto* data = f.GameData();
    return data != nullptr ? data->GetUnlocks() : none;
}

// A row may list the same id several times, and each repeat counts as one more opening. Code that
// counts uses this; code that asks yes or no uses Lists.
int32_t Occurrences(const UnlockBase& row, std::string_view unlockID) {
    return static_cast<int32_t>(std::count(row.unlockIDs.begin(), row.unlockIDs.end(), unlockID));
}

bool Lists(const UnlockBase& row, std::string_view unlockID) {
    return std::find(row.unlockIDs.begin(), row.unlockIDs.end(), unlockID) != row.unlockIDs.end();
}

}  // namespace

int32_t WorldUnlockState::GetCurrZoneForUnlock() const { return GetCurrZone(*f_); }

bool WorldUnlockState::IsUnitGradeGotForUnlock(GameEnums::GradeName gradeName) const {
    return detail::StatsGrade(*f_, ZR::EnumToString(gradeName)).unitget > 0;
}

int32_t WorldUnlockState::GetEmbassyRegionTotalLevelForUnlock() const { return GetEmbassyRegionTotalLevel(*f_); }

int32_t WorldUnlockState::GetEmbassyRegion1stLevelForUnlock() const { return GetEmbassyRegionMaxLevel(*f_); }

// An account without the VIP component tests as level 0.
int32_t WorldUnlockState::GetVipLevelForUnlock() const {
    return f_->Context().hasWorldHeroShopVipLevel() ? f_->Context().worldHeroShopVipLevel().Value : 0;
}

bool IsUnlocked(WorldFacade& f, std::string_view unlockID) {
    const WorldUnlockState state(f);
    for (const UnlockBase* row : UnlockList(f)) {
        if (Lists(*row, unlockID) && !row->IsStateLocked(state)) return true;
    }
    return false;
}

std::vector<const UnlockBase*> GetTargetUnlocks(WorldFacade& f, std::string_view unlockID) {
    std::vector<const UnlockBase*> rows;
    for (const UnlockBase* row : UnlockList(f)) {
        if (Lists(*row, unlockID)) rows.push_back(row);
    }
    return rows;
}

// A result does not mean that the feature is closed: with two rows listing the id, one open and
// one locked, IsUnlocked is true and this still returns the locked one.
const UnlockBase* GetUnlockZoneFor(WorldFacade& f, std::string_view unlockID) {
    const WorldUnlockState state(f);
    for (const UnlockBase* row : UnlockList(f)) {
        if (Lists(*row, unlockID) && row->IsStateLocked(state)) return row;
    }
    return nullptr;
}

// Open rows are passed over until the first locked one; from there each listing row uses up its
// occurrences. With skipCount 2 and locked rows listing the id 1, 1 and 2 times, remaining goes 1,
// 0, -1 and the third row is returned.
const StageUnlock* GetUnlockZoneForNextCount(WorldFacade& f, std::string_view unlockID, int32_t skipCount) {
    const WorldUnlockState state(f);
    int32_t remaining = skipCount;
    bool counting = false;
    for (const StageUnlock* row : AreaData::Rows<StageUnlock>(f)) {
        const int32_t n = Occurrences(*row, unlockID);
        if (n == 0) continue;
        // Once counting has begun, the lock state of later rows is no longer looked at, so the
        // count depends on the order of the stage rows.
        if (!counting && !row->IsStateLocked(state)) continue;
        counting = true;
        remaining -= n;
        if (remaining < 0) return row;
    }
    return nullptr;
}

bool IsUnlockedAtZone(WorldFacade& f, std::string_view unlockID, int32_t area, int32_t order) {
    for (const StageUnlock* row : AreaData::Rows<StageUnlock>(f)) {
        if (row->area == area && row->wave == order && Lists(*row, unlockID)) return true;
    }
    return false;
}

int32_t GetUnlockIDCount(WorldFacade& f, std::string_view unlockID) {
    const WorldUnlockState state(f);
    int32_t count = 0;
    for (const UnlockBase* row : UnlockList(f)) {
        const int32_t n = Occurrences(*row, unlockID);
        if (n > 0 && !row->IsStateLocked(state)) count += n;
    }
    return count;
}

bool IsAchieveGroupUnlocked(WorldFacade& f, const std::string& achiGroupID) {
    const auto* group = AreaData::Row<GameData::JsonObject::AsmtAchieveGroup>(f, achiGroupID);
    if (group == nullptr) return true;
    return std::all_of(group->reqUnlockIDs.begin(), group->reqUnlockIDs.end(),
                       [&](const std::string& id) { return IsUnlocked(f, id); });
}

// The table's starting size plus one per open occurrence of the slot id: a start of 3 and a single
// open row listing the id twice give 5.
int32_t GetFieldDeckSize(WorldFacade& f) {
    return AreaData::Constant<int32_t>(f, "PARTY_INITIAL_FIELD_SIZE") + GetUnlockIDCount(f, "field_deck_slot");
}

int32_t GetStandbyDeckSize(WorldFacade& f) {
    return AreaData::Constant<int32_t>(f, "PARTY_INITIAL_STANDBY_SIZE") + GetUnlockIDCount(f, "standby_deck_slot");
}

// Each id is tested on its own, so the result is a number of slots and not the highest open one:
// with 1 and 3 open it is 2.
int32_t GetEmbassyRegionMarketSlot(WorldFacade& f) {
    int32_t open = 0;
    for (const char* id : {"embassy_region_market_slot_1", "embassy_region_market_slot_2",
                           "embassy_region_market_slot_3", "embassy_region_market_slot_4"}) {
        if (IsUnlocked(f, id)) ++open;
    }
    return open;
}

bool IsVillageBuildingOpen(WorldFacade& f, std::string_view buildingID) {
    if (!f.Context().hasWorldHeroVillageOpens()) return false;
    const auto& opens = f.Context().worldHeroVillageOpens().Value;
    return std::find(opens.begin(), opens.end(), buildingID) != opens.end();
}

bool IsVillageBuildingOpenable(WorldFacade& f, const std::string& buildingID) {
    return IsUnlocked(f, buildingID + "_open");
}

bool IsAnyVillageBuildingOpenable(WorldFacade& f) {
    for (const auto& [building, name] : ZR::EnumNames<GameEnums::VillageBuildings>::entries) {
        // The enum's names double as building ids, so its null entry has to be left out.
        if (building == GameEnums::VillageBuildings::NULL_VAL) continue;
        if (!IsVillageBuildingOpen(f, name) && IsVillageBuildingOpenable(f, std::string(name))) return true;
    }
    return false;
}

void OpenVillageBuilding(WorldFacade& f, const std::string& buildingID) {
    if (IsVillageBuildingOpen(f, buildingID)) return;
    // The list is copied, extended and handed to Replace, so the change goes through the context
    // instead of altering the stored value in place. Whether the building is openable is not
    // tested here.
    std::vector<std::string> opens = f.Context().hasWorldHeroVillageOpens() ? f.Context().worldHeroVillageOpens().Value : std::vector<std::string>{};
    opens.push_back(buildingID);
    f.Context().ReplaceWorldHeroVillageOpens(std::move(opens));
}

}  // namespace World
