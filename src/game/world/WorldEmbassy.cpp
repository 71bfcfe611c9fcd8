/*
 * Keeps the embassy's state in world entities, one per region and one per region and skill, and
 * answers questions by joining them with game-data rows. The getters look an entity up and make it
 * on first request, so many of the questions below can add entities as a side effect. A region's
 * level is the shared figure: it picks the discount and slot rows and caps the summed levels of
 * the region's skills. Level-sync records are held by shared pointer, so an edit in place has to
 * be followed by a replace of the component.
 */
#include "game/world/WorldEmbassy.h"

#include <algorithm>
#include <memory>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldAreaData.h"

namespace World {

using GameData::JsonObject::EmbassyRegionSkillLevel;
using GameData::JsonObject::EmbassyUnitLevelBonus;

namespace {

// One item id whatever the region, so the coin test in IsEmbassySkillLvUpAvail looks at the same
// holding for skills of different regions.
constexpr const char* RegionCoinItemID = "regioncoin";

// An entity without growth counts as level 0, the same level a newly made region starts with.
int32_t RegionLevel(WorldEntity& regionE) {
    return regionE.hasWorldEmbassyRegionGrowth() ? regionE.worldEmbassyRegionGrowth().Level : 0;
}

int32_t HeldItemCount(WorldFacade& f, const std::string& itemID) { return f.GetInvenItemCount(itemID); }

// The row is found by region and level together. The result may be null, for instance one step
// past the last level, so callers test it.
const GameData::JsonObject::EmbassyRegionLevel* RegionLevelRow(const WorldFacade& f, const std::string& region,
                                                                int32_t level) {
    return AreaData::Row<GameData::JsonObject::EmbassyRegionLevel>(
        f, GameData::JsonObject::EmbassyRegionLevel::RowID(region, level));
}

}  // namespace

// The id component is what the lookup finds next time, so a second call returns the same entity.
// Growth is added at once because IsEmbassyRegionLvUpAvail reads it without asking whether it is
// there.
WorldEntity* GetEmbassyRegionEntity(WorldFacade& f, const std::string& regionID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEmbassyRegionRegionID(f.Context(), regionID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldEmbassyRegionRegionID(regionID);
    e->AddWorldEmbassyRegionGrowth(0, 0);
    e->AddWorldEmbassyRegionLvSync(nullptr);
    return e;
}

WorldEntity* GetEmbassyRegionEntity(WorldFacade& f, GameEnums::Region region) {
    return GetEmbassyRegionEntity(f, ZR::EnumToString(region));
}

WorldEntity* GetEmbassySkillEntity(WorldFacade& f, const std::string& region, const std::string& skill) {
    const std::string key = region + "_" + skill;
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEmbassySkillKey(f.Context(), key);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    // Region and skill are stored beside the joined key so that GetEmbassySkillLevelSum can filter
    // by region without splitting the key.
    e->AddWorldEmbassySkillKey(key, region, skill);
    e->AddWorldEmbassySkillLevel(0);
    return e;
}

WorldEntity* GetEmbassySkillEntity(WorldFacade& f, GameEnums::Region region, GameEnums::EmbassySkill skill) {
    return GetEmbassySkillEntity(f, ZR::EnumToString(region), ZR::EnumToString(skill));
}

// Can be run again without harm to existing levels: both getters return an entity that is already
// there unchanged.
void PrepareAllEmbassyEntities(WorldFacade& f) {
    for (const auto& region : ZR::EnumNames<GameEnums::Region>::entries) {
        GetEmbassyRegionEntity(f, region.first);
        for (const auto& skill : ZR::EnumNames<GameEnums::EmbassySkill>::entries) {
            GetEmbassySkillEntity(f, region.first, skill.first);
        }
    }
}

int32_t GetEmbassyRegionTotalLevel(WorldFacade& f) {
    int32_t total = 0;
    for (const EmbassyUnitLevelBonus* row : AreaData::Rows<EmbassyUnitLevelBonus>(f)) {
        // A region that has no entity yet gets one here and adds 0; levels 3, 0 and 5 give 8.
        total += RegionLevel(*GetEmbassyRegionEntity(f, row->region));
    }
    return total;
}

int32_t GetEmbassyRegionMaxLevel(WorldFacade& f) {
    int32_t best = 0;
    bool any = false;
    for (const EmbassyUnitLevelBonus* row : AreaData::Rows<EmbassyUnitLevelBonus>(f)) {
        const int32_t level = RegionLevel(*GetEmbassyRegionEntity(f, row->region));
        // The first row's level replaces the starting 0 instead of being compared with it, so the
        // initial value never hides a real level.
        best = any ? std::max(best, level) : level;
        any = true;
    }
    return best;
}

double GetEmbassyRegionMarketDiscountRate(WorldFacade& f, GameEnums::Region region) {
    const std::string regionID = ZR::EnumToString(region);
    // Asks the index directly instead of GetEmbassyRegionEntity, which would make the missing
    // region.
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEmbassyRegionRegionID(f.Context(), regionID);
    if (e == nullptr) return 0;
    const auto* row = RegionLevelRow(f, regionID, RegionLevel(*e));
    return row != nullptr ? row->marketDiscountRate : 0;
}

int32_t GetEmbassySkillLevelSum(WorldFacade& f, const std::string& region) {
    int32_t sum = 0;
    // The group holds the skill entities of different regions together, hence the test on the
    // stored region.
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldEmbassySkillKey())) {
        if (e->worldEmbassySkillKey().Region != region) continue;
        if (e->hasWorldEmbassySkillLevel()) sum += e->worldEmbassySkillLevel().Value;
    }
    return sum;
}

bool IsEmbassyUnitForRegionPointExist(WorldFacade& f) {
    // The component is read only after the check that it exists; an absent one and an empty one
    // both mean that no unit waits.
    return f.Context().hasWorldVaultUnitForERPs() && !f.Context().worldVaultUnitForERPs().Value.empty();
}

// A consumed unit leaves both places: as lead and in its follow slot, whose available time stays
// so that the slot's cooldown holds.
void RemoveEmbassyRegionLvSyncUnitKeepAvailTime(WorldFacade& f, WorldEntity& unitE) {
    // The unit entity must carry both its game-data row and its guid. The row decides which region
    // is searched; other regions' records are not touched.
    const auto* unit = unitE.worldGDUnit().GDUnit;
    const std::string guid = unitE.worldUnitGuid().Value;
    WorldEntity* regionE = GetEmbassyRegionEntity(f, unit->Region());
    if (!regionE->hasWorldEmbassyRegionLvSync()) return;
    // This copies the pointer, not the record: the edits below change the record the entity holds,
    // and the copy keeps it alive during the replace.
    const auto lvSync = regionE->worldEmbassyRegionLvSync().LvSync;
    if (!lvSync) return;
    if (lvSync->lead == guid) {
        lvSync->lead.clear();
        // A lead's removal is announced here and again by the replace at the end, so listeners can
        // run twice for one unit.
        regionE->ReplaceWorldEmbassyRegionLvSync(lvSync);
    }
    // The record is replaced whether or not a slot held the unit (an empty list too: the record
    // reads a missing list as an empty one), so that its listeners hear of the removal.
    auto slot = std::find_if(lvSync->follows.begin(), lvSync->follows.end(),
                             [&](const auto& follow) { return follow.guid == guid; });
    if (slot != lvSync->follows.end()) slot->guid.clear();
    regionE->ReplaceWorldEmbassyRegionLvSync(lvSync);
}

void ReplaceEmbassyRegionLvSync(WorldEntity& regionE,
                                const std::optional<ZR::Res::Embassy::RegionGrowth::LvSync>& lvSync) {
    // The reply's record is copied into a new object, so later edits in place, such as freeing a
    // slot, do not reach the reply.
    regionE.ReplaceWorldEmbassyRegionLvSync(lvSync ? std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>(*lvSync)
                                                   : nullptr);
}

// The points are compared with the next level's own row: if that row asks for 100, then 100 points
// pass and 99 do not. At the last level there is no next row and the answer is false.
bool IsEmbassyRegionLvUpAvail(WorldFacade& f, WorldEntity& regionE) {
    const auto& growth = regionE.worldEmbassyRegionGrowth();
    const auto* next = RegionLevelRow(f, regionE.worldEmbassyRegionRegionID().Value, growth.Level + 1);
    return next != nullptr && growth.Point >= next->point;
}

// A missing row is an error here, unlike in the discount rate, where it gives 0.
int32_t GetEmbassyRegionLvSyncMaxSlot(WorldFacade& f, WorldEntity& regionE) {
    const std::string& regionID = regionE.worldEmbassyRegionRegionID().Value;
    const int32_t level = RegionLevel(regionE);
    const auto* row = RegionLevelRow(f, regionID, level);
    if (row == nullptr) {
        throw ZRException("No EmbassyRegionLevel for " + regionID + " at level " + std::to_string(level));
    }
    return row->levelSyncSlot;
}

bool IsEmbassySkillLvUpAvail(WorldFacade& f, WorldEntity& skillE) {
    const int32_t level = skillE.hasWorldEmbassySkillLevel() ? skillE.worldEmbassySkillLevel().Value : 0;
    const std::string region = skillE.worldEmbassySkillKey().Region;
    // Skill level rows are found by level alone, so the unlock level and coin price are the same
    // for different skills and regions.
    const auto* next = AreaData::Row<EmbassyRegionSkillLevel>(f, level + 1);
    if (next == nullptr) return false;
    const int32_t regionLevel = RegionLevel(*GetEmbassyRegionEntity(f, region));
    if (regionLevel < next->unlockRegLv) return false;
    if (HeldItemCount(f, RegionCoinItemID) < next->coin) return false;
    int32_t top = 0;
    for (const EmbassyRegionSkillLevel* row : AreaData::Rows<EmbassyRegionSkillLevel>(f)) top = std::max(top, row->level);
    if (level >= top) return false;
    int32_t sum = 0;
    for (const auto& skill : ZR::EnumNames<GameEnums::EmbassySkill>::entries) {
        // Skills without an entity are made at level 0, so they leave the sum unchanged. The skill
        // being asked about is part of the sum too.
        WorldEntity* e = GetEmbassySkillEntity(f, region, std::string(skill.second));
        sum += e->hasWorldEmbassySkillLevel() ? e->worldEmbassySkillLevel().Value : 0;
    }
    // With region level 10, a sum of 9 leaves room for one more level (10 <= 10), while a sum of
    // 10 does not (11 > 10).
    return sum + 1 <= regionLevel;
}

}  // namespace World
