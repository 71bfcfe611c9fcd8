/*
 * Fills the facade's hooks with lambdas that forward to free functions, turning the reward buffs
 * into the hook's own map type. Each lambda holds the facade by reference, so the hooks must not
 * outlive it.
 */
#include "game/world/WorldAreaHooks.h"

#include "game/world/WorldEmbassy.h"
#include "game/world/WorldQuests.h"

namespace World {

void InstallAreaHooks(WorldFacade& f) {
    f.hooks.calcRewardBuffs = [&f](GameEnums::PsvEffRewardFeature feature) {
        DictRewardBuffsBySource buffs;
        for (const auto& [source, byType] : CalcRewardBuffs(f, feature)) {
            auto& entry = buffs[source];
            for (const auto& [rewardType, percent] : byType) entry[rewardType] = percent;
        }
        return buffs;
    };
    f.hooks.embassyRegionTotalLevel = [&f] { return GetEmbassyRegionTotalLevel(f); };
    f.hooks.getEmbassyRegionEntity = [&f](const std::string& regionID) { return GetEmbassyRegionEntity(f, regionID); };
}

}  // namespace World
