#pragma once
// Passive-effect sources of the account beside the units' own effects: the active relic set of
// a region, the hashtags of the heroes held, the embassy's region skills, the synergies among a
// group of units and the curses of the nightmare groups a stage lies behind. Pure reads: the
// results are new lists; the effects in them are the shared game-data rows.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/world/WorldFacade.h"

namespace GameData::JsonObject {
class SynergyEffect;
}

namespace World {

using GDPassiveEffect = GameData::JsonObject::PassiveEffect;
using GDRewardEffect = GameData::JsonObject::PassiveEffect_REWARD;

// Reward effects by buff source ("EMBASSY", then "UNIT_HASHTAG"), in that order.
using RewardEffectsBySource = std::vector<std::pair<std::string, std::vector<const GDRewardEffect*>>>;
// Members per synergy id.
using SynergyCounts = std::map<std::string, int32_t>;

// The set id of the region when its three places hold relics of one name: the set of the
// lowest-grade relic among them (equal grades keep part order); empty otherwise.
std::string GetActiveRelicSetID(WorldFacade& f, GameEnums::Region region);
// The active sets of every region, in region order.
std::vector<std::string> GetAllActiveRelicSetID(WorldFacade& f);

// The hashtag effects of the heroes held (each hero row once, whatever region is given) that
// pass the type and content filters (NULL_VAL passes all). Reward effects count once per family,
// reward feature and reward type: the largest value, the first met on equal values; they follow
// the other effects.
std::vector<const GDPassiveEffect*> GetUnitHashtagPassiveEffectsActive(WorldFacade& f, GameEnums::Region region,
                                                                     GameEnums::PassiveEffectType effType,
                                                                     GameEnums::PsvEffContentType contentType);
// The effects of the embassy skill entities (of the region, or all for NULL_VAL) at their levels,
// plain effects before bonus effects per skill.
std::vector<const GDPassiveEffect*> GetEmbassyPassiveEffectsActive(WorldFacade& f, GameEnums::Region region,
                                                                 GameEnums::PassiveEffectType effType,
                                                                 GameEnums::PsvEffContentType contentType);
// The reward effects of the feature from the sources switched on by the reward-buff source rows.
RewardEffectsBySource GetPassiveEffectsFromSource(WorldFacade& f, GameEnums::PassiveEffectType effType,
                                                  GameEnums::PsvEffRewardFeature rewFeat);
// The reward effects of a list whose feature is rewFeat, in their order.
std::vector<const GDRewardEffect*> FilterPassiveEffectReward(const std::vector<const GDPassiveEffect*>& effects,
                                                                   GameEnums::PsvEffRewardFeature rewFeat);

// How many of the units belong to each synergy: every unit counts once for each synergy id its
// stat row lists (an id listed twice counts once). Empty guids, unknown guids or ids and
// entities without a unit row are left out.
SynergyCounts GetSynergyCountsFromUnitGuids(WorldFacade& f, const std::vector<std::string>& unitGuids);
SynergyCounts GetSynergyCountsFromUnitEids(WorldFacade& f, const std::vector<int32_t>& unitEids);
SynergyCounts GetSynergyCountsFromWorldUnitEs(WorldFacade& f, const std::vector<WorldEntity*>& wiUnitEs);
// The synergy tiers reached, by synergy row then tier: with overlap every reached tier, without
// the reached tier of the highest count.
std::vector<const GameData::JsonObject::SynergyEffect*> GetSynergyEffectsActiveFor(WorldFacade& f,
                                                                                  const SynergyCounts& dictSyn);
// The curses of every nightmare group before the one that holds the stage.
std::vector<const GDPassiveEffect*> GetAllPassiveEffectsOnStage(WorldFacade& f, int32_t stage);

}  // namespace World
