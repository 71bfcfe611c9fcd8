#pragma once
// The embassy: one entity per region (points, level, level-sync record) and one per region
// skill (level); totals and maxima of region levels, the market discount, whether a region or
// a skill can be levelled now, the level-sync slots and the removal of a unit from level sync.
#include <cstdint>
#include <optional>
#include <string>

#include "game/world/WorldFacade.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/protocol/EmbassyReplies.h"

namespace World {

// The region entity, made at point 0, level 0 and without a level-sync record when missing.
WorldEntity* GetEmbassyRegionEntity(WorldFacade& f, const std::string& regionID);
WorldEntity* GetEmbassyRegionEntity(WorldFacade& f, GameEnums::Region region);
// The skill entity of region + "_" + skill, made at level 0 when missing.
WorldEntity* GetEmbassySkillEntity(WorldFacade& f, const std::string& region, const std::string& skill);
WorldEntity* GetEmbassySkillEntity(WorldFacade& f, GameEnums::Region region, GameEnums::EmbassySkill skill);
// Every region (the nine values, none and the filter value included) and its six skills.
void PrepareAllEmbassyEntities(WorldFacade& f);

// Over the regions the unit-level bonus rows name, in table order (a region named twice counts
// twice): the sum and the largest of their levels (0 without rows).
int32_t GetEmbassyRegionTotalLevel(WorldFacade& f);
int32_t GetEmbassyRegionMaxLevel(WorldFacade& f);
// The discount rate of the region's current level; 0 when the region has no entity (none is
// made) or its level has no row.
double GetEmbassyRegionMarketDiscountRate(WorldFacade& f, GameEnums::Region region);
// The sum of the levels of the skill entities of that region (none is made).
int32_t GetEmbassySkillLevelSum(WorldFacade& f, const std::string& region);
// Units wait to be turned into region points.
bool IsEmbassyUnitForRegionPointExist(WorldFacade& f);
// Frees the unit's place as its region's level-sync lead and its follow slot (the slot keeps its
// available time), replacing the record so that its listeners run.
void RemoveEmbassyRegionLvSyncUnitKeepAvailTime(WorldFacade& f, WorldEntity& unitE);
// The level-sync record of a reply on the region entity: a copy of it, or none when the reply
// has none (the screens then show the region without level sync).
void ReplaceEmbassyRegionLvSync(WorldEntity& regionE,
                                const std::optional<ZR::Res::Embassy::RegionGrowth::LvSync>& lvSync);

// On a region entity: the next level has a row and the points reach it.
bool IsEmbassyRegionLvUpAvail(WorldFacade& f, WorldEntity& regionE);
// On a region entity: the level-sync slots of its current level. Fails with ZRException when
// that level has no row.
int32_t GetEmbassyRegionLvSyncMaxSlot(WorldFacade& f, WorldEntity& regionE);
// On a skill entity: the next skill level has a row, the region's level opens it, the region
// coins pay for it, the skill is below the top level and the region's level still has room for
// one more skill level (the sum of its six skills + 1 <= the region level).
bool IsEmbassySkillLvUpAvail(WorldFacade& f, WorldEntity& skillE);

}  // namespace World
