// The account statistics: one World entity per statistic kind and key, each holding the
// server's values record of that kind; a key read before the server named it gets zeros.
#include "contexts/WorldEntityIndices.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/WorldFacade.h"

namespace World {

// Kind is pasted into the method, component, index lookup and record names: Unit makes
// GetHeroStatsUnitEntity, which looks up WorldHeroStatsUnit and adds a HeroStatsUnitValues record.
// A new kind therefore needs all of those under matching names, plus the declaration in the
// facade. The values record is added along with the key, so callers can follow its pointer on an
// entity made here. Later calls with the same key find that entity instead of making a second one.
#define ZR_WORLD_STATS_GETTER(Kind, KeyType, key)                                                   \
    WorldEntity* WorldFacade::GetHeroStats##Kind##Entity(KeyType key) {                            \
        if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldHeroStats##Kind(context_, key)) { \
            return e;                                                                               \
        }                                                                                           \
        WorldEntity* e = context_.CreateEntity();                                                   \
        e->AddWorldHeroStats##Kind(key);                                                            \
        e->AddWorldHeroStats##Kind##Values(std::make_shared<ContextRecord::HeroStats##Kind##Values>()); \
        return e;                                                                                   \
    }

// Each line defines one facade method. The third argument only names the parameter; kinds with the
// same key text stay separate because each has its own component. UnitLv alone is keyed by a
// number.
ZR_WORLD_STATS_GETTER(ItemCat, const std::string&, category)
ZR_WORLD_STATS_GETTER(Region, const std::string&, regionID)
ZR_WORLD_STATS_GETTER(Grade, const std::string&, gradeName)
ZR_WORLD_STATS_GETTER(Specialty, const std::string&, specialty)
ZR_WORLD_STATS_GETTER(Faction, const std::string&, faction)
ZR_WORLD_STATS_GETTER(Unit, const std::string&, unitID)
ZR_WORLD_STATS_GETTER(UnitLv, int32_t, level)
ZR_WORLD_STATS_GETTER(Family, const std::string&, familyID)
ZR_WORLD_STATS_GETTER(FamGr, const std::string&, famgr)
ZR_WORLD_STATS_GETTER(FamGrFac, const std::string&, famgrfac)
ZR_WORLD_STATS_GETTER(Relic, const std::string&, relicID)
ZR_WORLD_STATS_GETTER(RegionFam, const std::string&, regionID)
ZR_WORLD_STATS_GETTER(RegionGr, const std::string&, regiongr)
ZR_WORLD_STATS_GETTER(FacFam, const std::string&, faction)
ZR_WORLD_STATS_GETTER(GradeSet, const std::string&, gradeName)

#undef ZR_WORLD_STATS_GETTER

int64_t WorldFacade::GetHeroStatUnitGet(const std::string& unitID) {
    // Goes through the creating getter, so asking about an unknown unit adds its entity and
    // returns 0.
    return GetHeroStatsUnitEntity(unitID)->worldHeroStatsUnitValues().Value->get;
}

}  // namespace World
