/*
 * Collects the passive effects and synergy counts that the account's relics, units, embassy skills
 * and nightmare stage bring into force. The embassy and hashtag collectors share one filter by
 * effect type and content type, and GetPassiveEffectsFromSource runs both and narrows the results
 * to one reward feature. The synergy functions turn guids or entity ids into unit entities, count
 * synergy ids over them, and leave it to GetSynergyEffectsActiveFor to match the counts with the
 * game data. Effects are returned as pointers to game-data rows, not copies, so the lists are
 * valid only while that data stays loaded.
 */
#include "game/world/WorldEffectSources.h"

#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldRelics.h"

namespace World {

using GameData::JsonObject::EmbassyRegionSkillBonusEffect;
using GameData::JsonObject::EmbassyRegionSkillEffect;
using GameData::JsonObject::Hashtag;
using GameData::JsonObject::NightmareSet;
using GDRelic = GameData::JsonObject::Relic;
using GameData::JsonObject::RewardBuffSource;
using GameData::JsonObject::Synergy;
using GameData::JsonObject::SynergyEffect;
using GDUnit = GameData::JsonObject::Unit;
using GameEnums::PassiveEffectType;
using GameEnums::PsvEffContentType;

namespace {

// NULL_VAL works as a wildcard for either argument, so passing it for both lets every effect
// through.
bool PassesFilter(const GDPassiveEffect& effect, PassiveEffectType effType, PsvEffContentType contentType) {
    return (effType == PassiveEffectType::NULL_VAL || effect.PassiveEffectType() == effType) &&
           (contentType == PsvEffContentType::NULL_VAL || effect.ContentType() == contentType);
}

// Serves both the skill effect table and the bonus effect table, which is why it is a template. It
// appends to out, so results from several skills and tables gather in one list. Game data without
// the table adds nothing.
template <class Row>
void AppendSkillEffects(const WorldFacade& f, const std::string& region, const std::string& skill, int32_t level,
                        PassiveEffectType effType, PsvEffContentType contentType,
                        std::vector<const GDPassiveEffect*>& out) {
    if (!AreaData::HasTable<Row>(f)) return;
    const auto& regionRows = f.GameData()->template GetList<Row>(GameData::TableKey(region));
    for (const Row* row : EffectsInForce(regionRows, skill, level)) {
        if (row->Effect != nullptr && PassesFilter(*row->Effect, effType, contentType)) out.push_back(row->Effect);
    }
}

// Counts a synergy once per unit even if the unit lists it twice: ids "a", "", "a" add 1 to "a".
// Two units with the same synergy still add 2.
void CountSynergiesOf(const WorldEntity* unitE, SynergyCounts& counts) {
    if (unitE == nullptr || !unitE->hasWorldGDUnit() || unitE->worldGDUnit().GDUnit == nullptr) return;
    const auto& ids = unitE->worldGDUnit().GDUnit->synergyIDs_s();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The search covers only the ids before position i, so finding one there means this id has
        // been counted already.
        if (ids[i].empty() || std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) !=
                                  ids.begin() + static_cast<std::ptrdiff_t>(i)) {
            continue;
        }
        ++counts[ids[i]];
    }
}

}  // namespace

// A region has an active set when at least three relics are placed and all of them share one
// nameID; otherwise the id is empty. The weakest relic decides the set: grades 4, 2 and 3 give the
// setID of the grade 2 relic.
std::string GetActiveRelicSetID(WorldFacade& f, GameEnums::Region region) {
    std::vector<const GDRelic*> placed;
    for (const auto& [part, name] : ZR::EnumNames<GameEnums::RelicPart>::entries) {
        const WorldEntity* e = GetUserRelicIn(f, region, part);
        if (e != nullptr) placed.push_back(e->worldGDRelic().Value);
    }
    if (placed.size() < 3) return {};
    std::string reference;
    for (const GDRelic* relic : placed) {
        // The first relic supplies the name that the others must match; one different relic
        // cancels the whole set.
        if (reference.empty()) {
            reference = relic->nameID;
        } else if (relic->nameID != reference) {
            return {};
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const GDRelic* a, const GDRelic* b) { return a->grade < b->grade; });
    return placed.front()->setID;
}

// Regions without an active set leave no entry, so a position in the result does not tell which
// region it belongs to.
std::vector<std::string> GetAllActiveRelicSetID(WorldFacade& f) {
    std::vector<std::string> sets;
    for (const auto& [region, name] : ZR::EnumNames<GameEnums::Region>::entries) {
        std::string id = GetActiveRelicSetID(f, region);
        if (!id.empty()) sets.push_back(std::move(id));
    }
    return sets;
}

// The region argument is ignored. Effects come from the distinct unit rows, so several copies of
// one unit give their hashtag effects once. When reward effects are asked for, similar ones are
// reduced to the strongest.
std::vector<const GDPassiveEffect*> GetUnitHashtagPassiveEffectsActive(WorldFacade& f, GameEnums::Region,
                                                                     PassiveEffectType effType,
                                                                     PsvEffContentType contentType) {
    std::vector<const GDUnit*> rows;
    // Requiring the guid as well leaves out entities that have just a unit row.
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()}))) {
        const GDUnit* unit = e->worldGDUnit().GDUnit;
        if (unit != nullptr && std::find(rows.begin(), rows.end(), unit) == rows.end()) rows.push_back(unit);
    }
    std::vector<const GDPassiveEffect*> effects;
    std::vector<std::pair<std::string, const GDRewardEffect*>> rewards;  // by key, first-stored order
    for (const GDUnit* unit : rows) {
        for (const Hashtag* hashtag : unit->Hashtags()) {
            const GDPassiveEffect* effect = hashtag != nullptr ? hashtag->Effect() : nullptr;
            if (effect == nullptr || !PassesFilter(*effect, effType, contentType)) continue;
            // The reduction below applies only when the caller asks for REWARD. Under NULL_VAL,
            // reward effects pass through here with the rest and may repeat for a family.
            if (effType != PassiveEffectType::REWARD) {
                effects.push_back(effect);
                continue;
            }
            const auto* reward = dynamic_cast<const GDRewardEffect*>(effect);
            if (reward == nullptr) continue;
            // Rewards compete when family, feature and reward type all agree. Values 5 and 8 under
            // one key leave 8; on equal values the first one found stays.
            const std::string key =
                unit->family + "_" + ZR::EnumToString(reward->RewardFeature()) + "_" + reward->rewardType;
            auto it = std::find_if(rewards.begin(), rewards.end(), [&](const auto& r) { return r.first == key; });
            if (it == rewards.end()) {
                rewards.emplace_back(key, reward);
            } else if (reward->value > it->second->value) {
                it->second = reward;
            }
        }
    }
    for (const auto& [key, reward] : rewards) effects.push_back(reward);
    return effects;
}

// NULL_VAL as the region takes the skills of all regions. Each skill adds its regular effects
// first and then its bonus effects.
std::vector<const GDPassiveEffect*> GetEmbassyPassiveEffectsActive(WorldFacade& f, GameEnums::Region region,
                                                                 PassiveEffectType effType,
                                                                 PsvEffContentType contentType) {
    const std::string regionName = ZR::EnumToString(region);
    std::vector<const GDPassiveEffect*> effects;
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldEmbassySkillKey())) {
        const auto& key = e->worldEmbassySkillKey();
        if (region != GameEnums::Region::NULL_VAL && key.Region != regionName) continue;
        // A skill without a level component is looked up at level 0, and EffectsInForce decides
        // what that level yields.
        const int32_t level = e->hasWorldEmbassySkillLevel() ? e->worldEmbassySkillLevel().Value : 0;
        AppendSkillEffects<EmbassyRegionSkillEffect>(f, key.Region, key.Skill, level, effType, contentType, effects);
        AppendSkillEffects<EmbassyRegionSkillBonusEffect>(f, key.Region, key.Skill, level, effType, contentType, effects);
    }
    return effects;
}

std::vector<const GDRewardEffect*> FilterPassiveEffectReward(const std::vector<const GDPassiveEffect*>& effects,
                                                                   GameEnums::PsvEffRewardFeature rewFeat) {
    std::vector<const GDRewardEffect*> rewards;
    for (const GDPassiveEffect* effect : effects) {
        // The cast gives null both for an effect of another kind and for a null pointer, so one
        // test drops the two cases.
        const auto* reward = dynamic_cast<const GDRewardEffect*>(effect);
        if (reward != nullptr && reward->RewardFeature() == rewFeat) rewards.push_back(reward);
    }
    return rewards;
}

// A source is listed only if the game data has a RewardBuffSource row of that name, so the data
// can switch it off. A listed source may still have an empty effect list, and callers should not
// take its presence as a bonus.
RewardEffectsBySource GetPassiveEffectsFromSource(WorldFacade& f, PassiveEffectType effType,
                                                  GameEnums::PsvEffRewardFeature rewFeat) {
    RewardEffectsBySource sources;
    if (AreaData::Row<RewardBuffSource>(f, "EMBASSY") != nullptr) {
        sources.emplace_back("EMBASSY", FilterPassiveEffectReward(GetEmbassyPassiveEffectsActive(
                                                                      f, GameEnums::Region::NULL_VAL, effType,
                                                                      PsvEffContentType::NULL_VAL),
                                                                  rewFeat));
    }
    if (AreaData::Row<RewardBuffSource>(f, "UNIT_HASHTAG") != nullptr) {
        sources.emplace_back("UNIT_HASHTAG", FilterPassiveEffectReward(GetUnitHashtagPassiveEffectsActive(
                                                                           f, GameEnums::Region::NULL_VAL, effType,
                                                                           PsvEffContentType::NULL_VAL),
                                                                       rewFeat));
    }
    return sources;
}

// Entities are not checked for repeats, so a unit passed twice counts twice. Null entries and
// entities without a unit row add nothing.
SynergyCounts GetSynergyCountsFromWorldUnitEs(WorldFacade&, const std::vector<WorldEntity*>& wiUnitEs) {
    SynergyCounts counts;
    for (const WorldEntity* e : wiUnitEs) CountSynergiesOf(e, counts);
    return counts;
}

SynergyCounts GetSynergyCountsFromUnitGuids(WorldFacade& f, const std::vector<std::string>& unitGuids) {
    std::vector<WorldEntity*> units;
    for (const std::string& guid : unitGuids) {
        // Empty guids are passed over, as are guids with no entity, so a team list with gaps can
        // be handed in as it is.
        if (guid.empty()) continue;
        if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(f.Context(), guid)) units.push_back(e);
    }
    return GetSynergyCountsFromWorldUnitEs(f, units);
}

SynergyCounts GetSynergyCountsFromUnitEids(WorldFacade& f, const std::vector<int32_t>& unitEids) {
    std::vector<WorldEntity*> units;
    for (int32_t eid : unitEids) {
        // Negative ids are skipped before the lookup, which lets them mark empty places in the
        // list.
        if (eid < 0) continue;
        if (WorldEntity* e = ContextsExtensions::GetEntityWithId(f.Context(), eid)) units.push_back(e);
    }
    return GetSynergyCountsFromWorldUnitEs(f, units);
}

std::vector<const SynergyEffect*> GetSynergyEffectsActiveFor(WorldFacade& f, const SynergyCounts& dictSyn) {
    std::vector<const SynergyEffect*> effects;
    // Going through the table and not the counts gives the effects in table order, whatever order
    // the units came in. A counted id without a row adds nothing.
    for (const Synergy* row : AreaData::Rows<Synergy>(f)) {
        const auto it = dictSyn.find(row->id);
        if (it == dictSyn.end()) continue;
        for (const SynergyEffect* effect : row->GetActiveEffects(it->second)) effects.push_back(effect);
    }
    return effects;
}

// A stage carries the curses of every group before its own: stages 1 to P none, P + 1 to 2P
// the first group's, and so on. The battle reads the same groups, so screen and battle agree.
std::vector<const GDPassiveEffect*> GetAllPassiveEffectsOnStage(WorldFacade& f, int32_t stage) {
    std::vector<const GDPassiveEffect*> effects;
    // A missing record gives an empty list here, while the stage functions in WorldDungeons.cpp
    // throw for it.
    if (!f.Context().hasWorldNightmareNightmare() || !f.Context().worldNightmareNightmare().Value) return effects;
    const auto* set = AreaData::Row<NightmareSet>(f, f.Context().worldNightmareNightmare().Value->setID);
    if (set == nullptr) return effects;
    const int32_t perGroup = AreaData::Constant<int32_t>(f, "NIGHTMARE_ROOM_COUNT_PER_GROUP");
    // With 5 rooms per group, stage 5 gives 4 / 5 = 0, stage 6 gives 1 and stage 11 gives 2. A
    // group size of 0 yields no groups instead of a division by zero.
    const int32_t groupsBefore = perGroup == 0 ? 0 : (stage - 1) / perGroup;
    // The second bound stops at the groups the set has, so a stage past the last group carries the
    // effects of all of them and no more.
    for (int32_t g = 0; g < groupsBefore && g < static_cast<int32_t>(set->Groups.size()); ++g) {
        // A null group is skipped but keeps its place, so the groups after it still start at their
        // own stages.
        if (set->Groups[static_cast<std::size_t>(g)] == nullptr) continue;
        for (const GDPassiveEffect* effect : set->Groups[static_cast<std::size_t>(g)]->Effects) effects.push_back(effect);
    }
    return effects;
}

}  // namespace World
