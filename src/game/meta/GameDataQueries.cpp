/*
 * Answers questions about skills, embassy effects and gear from caches and from the tables of the
 * loaded game data. BuildQueryCaches derives the caches from the holder it is given, while the
 * queries fetch other rows through QueryData, so both have to stand for the same data set. The
 * caches keep plain pointers to the holder's rows and must be rebuilt when the holder is replaced.
 * Passive skill queries turn a unit level into a skill level by the cached open levels, then fetch
 * the row of the unit's skill group; active ones pick from cached, sorted groups.
 */
#include "game/meta/GameDataQueries.h"

#include <algorithm>

#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/Records.h"

namespace Meta {

using namespace GameData::JsonObject;
using GameData::TableKey;

namespace {

constexpr std::int32_t kNeverOpens = 999999;
// The skill part of the embassy cache keys: a skill id that is not listed here gets no entries,
// and looking it up throws.
constexpr std::array<std::string_view, 6> kEmbassySkills = {"ES1", "ES2", "ES3", "ES4", "ES5", "ES6"};

// Works out the effects in force for one region ahead of time, for each skill and each level from
// 0 to levelCount inclusive. With a levelCount of 2 that is 3 levels for 6 skills, so 18 entries.
// A combination without effects still gets its entry if the list is empty, which lets
// EmbassyLookup tell it from an unknown key.
template <class Row>
void BuildEmbassyCache(const IGameData& gameData, std::string_view region, std::int32_t levelCount,
                       std::map<std::tuple<std::string, std::string, std::int32_t>, std::vector<const Row*>,
                                std::less<>>& cache) {
    if (!gameData.FindTable(typeid(Row))) return;
    const auto& regionRows = gameData.GetList<Row>(TableKey(std::string(region)));
    for (std::string_view skill : kEmbassySkills) {
        for (std::int32_t level = 0; level <= levelCount; ++level) {
            cache[{std::string(region), std::string(skill), level}] =
                GameData::JsonObject::EffectsInForce(regionRows, skill, level);
        }
    }
}

// The rows of a table, none when the data set has no such table (the caches then stay empty;
// the lookups that need the table still fail).
template <class M>
const std::vector<const M*>& RowsIfLoaded(const IGameData& gameData) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<const M*> none;
    return gameData.FindTable(typeid(M)) ? gameData.GetList<M>() : none;
}

}  // namespace

void GameDataQueries::BuildQueryCaches(const IGameData& gameData) {
    // The array has a fixed size, so its elements are reset one by one. Without this a second load
    // would append its open levels to those of the first.
    for (auto& levels : passiveOpenLevels_) levels = {};
    activeOpenLevels_.clear();
    newPassiveOpenLevelsByRarity_.clear();
    skillLevelRowsByUnitLevel_.clear();
    activeSkillsByGroup_.clear();
    embassyEffects_.clear();
    embassyBonusEffects_.clear();
    monsterGearStats_.clear();

    // Skill open levels: a unit level where a skill's level changes opens its next level.
    const SkillLevelMeta* previous = nullptr;
    for (const SkillLevelMeta* row : RowsIfLoaded<SkillLevelMeta>(gameData)) {
        for (std::int32_t skillNo = 1; skillNo <= 3; ++skillNo) {
            // The first row always counts as a change, so a table with rows gives each skill at
            // least one open level. Rows with unit levels 1, 2, 3 and skill levels 1, 1, 2 give
            // the list {1, 3}. The comparison is with the row before, so the result depends on the
            // table's row order, and a jump by several skill levels adds only one entry.
            if (!previous || row->GetPsvSkillLv(skillNo) != previous->GetPsvSkillLv(skillNo)) {
                auto& levels = passiveOpenLevels_[static_cast<std::size_t>(skillNo - 1)];
                levels.list.push_back(row->unitLv);
                // The list gives the open level by position, the set answers whether a unit level
                // opens anything.
                levels.set.insert(row->unitLv);
            }
        }
        if (!previous || row->activeSkillLv != previous->activeSkillLv) activeOpenLevels_.push_back(row->unitLv);
        skillLevelRowsByUnitLevel_.emplace(row->unitLv, row);  // a repeated unit level keeps its first row
        previous = row;
    }
    for (const UnitNewPassiveSkillMeta* row : RowsIfLoaded<UnitNewPassiveSkillMeta>(gameData)) {
        newPassiveOpenLevelsByRarity_[row->rarity].insert(row->openLv);
    }

    for (const UnitActiveSkill* row : RowsIfLoaded<UnitActiveSkill>(gameData)) activeSkillsByGroup_[row->groupID].push_back(row);
    for (auto& [group, rows] : activeSkillsByGroup_) {
        // GetActiveSkillBySkillLevel picks by position, so the rows must be in level order; rows
        // of equal level keep their table order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const UnitActiveSkill* a, const UnitActiveSkill* b) { return a->skillLv < b->skillLv; });
    }

    // The number of rows serves as the highest level. Without the table it is 0, and only level 0
    // is cached.
    const auto levelCount = static_cast<std::int32_t>(RowsIfLoaded<EmbassyRegionSkillLevel>(gameData).size());
    for (const auto& [member, name] : ZR::EnumNames<GameEnums::Region>::entries) {
        BuildEmbassyCache(gameData, name, levelCount, embassyEffects_);
        BuildEmbassyCache(gameData, name, levelCount, embassyBonusEffects_);
    }

    for (const MonsterGearStat* row : RowsIfLoaded<MonsterGearStat>(gameData)) {
        // emplace leaves an existing entry alone and reports it, so a duplicate stat stops the
        // load instead of being dropped silently. The other caches are already filled at this
        // point.
        if (!monsterGearStats_.emplace(row->StatType(), row).second) {
            throw ZRException("MonsterGearStat: a second row for stat " + row->stat);
        }
    }
}

// ---- skill levels ----

const std::set<std::int32_t>& GameDataQueries::GetNewPassiveSkillOpenLevels(std::int32_t rarity) const {
    static const std::set<std::int32_t> none;
    const auto it = newPassiveOpenLevelsByRarity_.find(rarity);
    return it == newPassiveOpenLevelsByRarity_.end() ? none : it->second;
}

const SkillLevelMeta* GameDataQueries::GetSkillLevelMetaByUnitLevel(std::int32_t unitLv) const {
    const auto it = skillLevelRowsByUnitLevel_.find(unitLv);
    return it == skillLevelRowsByUnitLevel_.end() ? nullptr : it->second;
}

// Turns the skill number, counted from 1, into an array index. The result is never null for 1 to
// 3, which GetPassiveSkillNoV3ByOpenLevel relies on when it uses the pointer unchecked.
const GameDataQueries::OpenLevels* GameDataQueries::PassiveOpenLevels(std::int32_t skillNo) const {
    if (skillNo < 1 || skillNo > 3) return nullptr;
    return &passiveOpenLevels_[static_cast<std::size_t>(skillNo - 1)];
}

std::string GameDataQueries::PassiveGroupOf(const Unit& unit, std::int32_t skillNo) {
    const UnitStat* stat = unit.GetUnitStat();
    // The check for numbers below 1 has to come before the subtraction: 0 would pass the size test
    // and then index far outside the list.
    if (!stat || skillNo < 1 || static_cast<std::size_t>(skillNo) > stat->passiveSkillIDs.size()) return {};
    return stat->passiveSkillIDs[static_cast<std::size_t>(skillNo - 1)];
}

const Unit* GameDataQueries::FindUnit(std::string_view unitID) const {
    return QueryData().Get<Unit>(unitID);
}

std::int32_t GameDataQueries::GetPassiveSkillMaxLv(std::int32_t skillNo) const {
    const OpenLevels* levels = PassiveOpenLevels(skillNo);
    return levels ? static_cast<std::int32_t>(levels->list.size()) : 0;
}

// Reads the list by position: with open levels {1, 10, 20}, skill level 3 gives 20 and skill level
// 4 gives kNeverOpens.
std::int32_t GameDataQueries::GetPassiveSkillV3OpenLv(std::int32_t skillNo, std::int32_t skillLv) const {
    const OpenLevels* levels = PassiveOpenLevels(skillNo);
    if (!levels || skillLv < 1 || static_cast<std::size_t>(skillLv) > levels->list.size()) return kNeverOpens;
    return levels->list[static_cast<std::size_t>(skillLv - 1)];
}

// Finds the first open level above the unit level; its index is the number of levels reached. With
// {1, 10, 20}, unit level 15 stops at index 2 and returns 2, and unit level 25 runs through and
// returns 3. This needs the list in ascending order. An empty list gives 0.
std::int32_t GameDataQueries::GetV3PassiveSkillLevelByUnitLevel(std::int32_t skillNo, std::int32_t unitLv) const {
    const OpenLevels* levels = PassiveOpenLevels(skillNo);
    if (!levels) return 0;
    const auto& list = levels->list;
    const auto count = static_cast<std::int32_t>(list.size());
    // The first level counts as reached at any unit level.
    for (std::int32_t i = 1; i < count; ++i) {
        if (list[static_cast<std::size_t>(i)] > unitLv) return i;
    }
    return count;
}

const PassiveSkill_V3* GameDataQueries::GetV3PassiveSkillOfLevel(std::string_view groupID, std::int32_t skillLv) const {
    return QueryData().Get<PassiveSkill_V3>(PassiveSkill_V3::LevelRowID(groupID, skillLv));
}

// Collects the rows of all levels for each of the unit's groups, whatever the unit's level;
// GetAvailV3PassiveSkills instead adds one entry per skill number, for the level reached.
std::vector<const PassiveSkill_V3*> GameDataQueries::GetV3PassiveSkillsByUnit(std::string_view unitID) const {
    std::vector<const PassiveSkill_V3*> skills;
    const Unit* unit = FindUnit(unitID);
    if (!unit || !unit->GetUnitStat()) return skills;
    for (const std::string& groupID : unit->GetUnitStat()->passiveSkillIDs) {
        const auto& rows = QueryData().GetList<PassiveSkill_V3>(TableKey(groupID));
        skills.insert(skills.end(), rows.begin(), rows.end());
    }
    return skills;
}

std::vector<const PassiveSkill_V3*> GameDataQueries::GetAvailV3PassiveSkills(std::string_view unitID,
                                                                            std::int32_t unitLv) const {
    std::vector<const PassiveSkill_V3*> skills;
    const Unit* unit = FindUnit(unitID);
    if (!unit) return skills;
    for (std::int32_t skillNo = 1; skillNo <= 3; ++skillNo) {
        const std::string groupID = PassiveGroupOf(*unit, skillNo);
        // A skill number without a group is skipped, so a position in the result does not tell the
        // skill number.
        if (groupID.empty()) continue;
        skills.push_back(GetV3PassiveSkillOfLevel(groupID, GetV3PassiveSkillLevelByUnitLevel(skillNo, unitLv)));
    }
    return skills;
}

bool GameDataQueries::IsAnyPassiveSkillV3OpenLv(std::int32_t unitLevel) const {
    return GetPassiveSkillNoV3ByOpenLevel(unitLevel) != -1;
}

// When several skills open at the same unit level, the lowest skill number wins, and
// GetPassiveSkillV3WithOpenLv then reports that skill alone. -1 means that nothing opens.
std::int32_t GameDataQueries::GetPassiveSkillNoV3ByOpenLevel(std::int32_t openLv) const {
    for (std::int32_t skillNo = 1; skillNo <= 3; ++skillNo) {
        if (PassiveOpenLevels(skillNo)->set.contains(openLv)) return skillNo;
    }
    return -1;
}

const PassiveSkill_V3* GameDataQueries::GetPassiveSkillV3WithOpenLv(std::string_view unitID, std::int32_t openLv) const {
    const std::int32_t skillNo = GetPassiveSkillNoV3ByOpenLevel(openLv);
    if (skillNo == -1) return nullptr;
    const Unit* unit = FindUnit(unitID);
    if (!unit) return nullptr;
    const std::string groupID = PassiveGroupOf(*unit, skillNo);
    if (groupID.empty()) return nullptr;
    // The open level is used as the unit level here, which gives the skill level reached at that
    // moment.
    return GetV3PassiveSkillOfLevel(groupID, GetV3PassiveSkillLevelByUnitLevel(skillNo, openLv));
}

const UpperPassiveSkill_V3* GameDataQueries::GetUpperPassiveSkillV3(std::string_view upperPassiveSkillGroupID,
                                                                    std::int32_t upperPassiveLv) const {
    for (const UpperPassiveSkill_V3* row :
         QueryData().GetList<UpperPassiveSkill_V3>(TableKey(std::string(upperPassiveSkillGroupID)))) {
        if (row->skillLv == upperPassiveLv) return row;
    }
    return nullptr;
}

// Counts the open levels at or below the unit level, so order does not matter: {1, 12, 30} at unit
// level 15 gives 2. Unlike the passive lookup, a unit level below the first open level gives 0.
std::int32_t GameDataQueries::GetActiveSkillLevelByUnitLevel(std::int32_t unitLv) const {
    return static_cast<std::int32_t>(
        std::count_if(activeOpenLevels_.begin(), activeOpenLevels_.end(), [&](std::int32_t lv) { return lv <= unitLv; }));
}

std::int32_t GameDataQueries::GetActiveSkillOpenLevelBySkillLevel(std::int32_t skillLv) const {
    if (skillLv < 1 || static_cast<std::size_t>(skillLv) > activeOpenLevels_.size()) return 0;
    return activeOpenLevels_[static_cast<std::size_t>(skillLv - 1)];
}

const UnitActiveSkill* GameDataQueries::GetActiveSkillBySkillLevel(std::string_view unitID, std::int32_t skillLv) const {
    const Unit* unit = FindUnit(unitID);
    if (!unit || !unit->GetUnitStat()) return nullptr;
    auto it = activeSkillsByGroup_.find(unit->GetUnitStat()->activeSkillID);
    if (it == activeSkillsByGroup_.end() || it->second.empty()) return nullptr;
    const auto& rows = it->second;
    // Levels outside the group are pulled to its ends: with 3 rows, level 0 gives index 0 and
    // level 5 gives index 2. The 64-bit type keeps the subtraction from overflowing at the
    // smallest 32-bit level.
    const auto index = std::clamp<std::int64_t>(std::int64_t{skillLv} - 1, 0, static_cast<std::int64_t>(rows.size()) - 1);
    return rows[static_cast<std::size_t>(index)];
}

const UnitActiveSkill* GameDataQueries::GetActiveSkillForUnit(std::string_view unitID, std::int32_t unitLv) const {
    // A level of 0 from the first call still yields the group's first row, because the second call
    // clamps it.
    return GetActiveSkillBySkillLevel(unitID, GetActiveSkillLevelByUnitLevel(unitLv));
}

// ---- embassy ----

template <class Row>
const std::vector<const Row*>& GameDataQueries::EmbassyLookup(const EmbassyCache<Row>& cache,
                                                               std::string_view regionID, std::string_view skillID,
                                                               std::int32_t level) const {
    auto it = cache.find(std::make_tuple(std::string(regionID), std::string(skillID), level));
    // A missing key is an error, not an empty result. It also occurs when the effect table was not
    // loaded, since its cache is then empty.
    if (it == cache.end()) {
        throw ZRException("No embassy region skill effects for " + std::string(regionID) + " " + std::string(skillID) +
                          " level " + std::to_string(level));
    }
    return it->second;
}

const std::vector<const EmbassyRegionSkillEffect*>& GameDataQueries::GetEmbassyRegionSkillEffectsActive(
    std::string_view regionID, std::string_view skillID, std::int32_t level) const {
    return EmbassyLookup(embassyEffects_, regionID, skillID, level);
}

const std::vector<const EmbassyRegionSkillBonusEffect*>& GameDataQueries::GetEmbassyRegionSkillBonusEffectsActive(
    std::string_view regionID, std::string_view skillID, std::int32_t level) const {
    return EmbassyLookup(embassyBonusEffects_, regionID, skillID, level);
}

const EmbassyRegionLevel* GameDataQueries::GetEmbassyRegionLevel(std::string_view region, std::int32_t level) const {
    return QueryData().Get<EmbassyRegionLevel>("ERL_" + std::string(region) + "_" + std::to_string(level));
}

const EmbassyRegionLevel* GameDataQueries::GetEmbassyRegionLevel(GameEnums::Region region, std::int32_t level) const {
    return GetEmbassyRegionLevel(ZR::EnumToString(region), level);
}

// ---- gear ----

const GearUpgradePointReq* GameDataQueries::GetGearUpgradePointReq(std::int32_t grade, std::int32_t upgrade) const {
    return QueryData().Get<GearUpgradePointReq>(GearUpgradePointReq::RowID(grade, upgrade));
}

const GearUpgradePointMat* GameDataQueries::GetGearUpgradePointMat(std::int32_t grade, std::int32_t upgrade) const {
    return QueryData().Get<GearUpgradePointMat>(GearUpgradePointMat::RowID(grade, upgrade));
}

const GearUpgradeStatV2* GameDataQueries::GetGearUpgradeStat(std::int32_t upgrade) const {
    return QueryData().Get<GearUpgradeStatV2>(upgrade);
}

// Upgrade steps multiply, while the region bonus is added once to the finished multiplier. With
// step values 10 and 20, upgrade 2 gives 1.1 * 1.2 = 1.32; a region constant of 10 makes it 1.42,
// so an effect value of 50 becomes 71. An unknown effect gives 0.
float GameDataQueries::GetGearPassiveEffectStatValue(const Gear& kGearData, std::string_view effectID,
                                                     std::int32_t upgrade, bool regionEffectOn) const {
    const auto* effect = QueryData().GetPE<PassiveEffect_STAT>(effectID);
    if (!effect) return 0.0f;
    // Only the effects the gear lists grow with its upgrades.
    const bool listed = std::find(kGearData.effectIDs.begin(), kGearData.effectIDs.end(), effectID) !=
                        kGearData.effectIDs.end();
    // With 0 steps the loop is skipped and the multiplier stays 1; the region bonus still applies
    // to effects the gear does not list.
    const std::int32_t steps = listed ? upgrade : 0;
    float multiplier = 1.0f;
    for (std::int32_t u = 1; u <= steps; ++u) {
        const GearUpgradeStatV2* stat = GetGearUpgradeStat(u);
        if (!stat) throw ZRException("GearUpgradeStatV2 for upgrade " + std::to_string(u) + " not found");
        multiplier *= 1.0f + stat->value / 100.0f;
    }
    float bonus = 0.0f;
    if (regionEffectOn) {
        const Constant* pct = QueryData().Get<Constant>("GEAR_REGION_BUFF_PCT");
        // A missing constant counts as 0 percent, whereas a missing upgrade row throws.
        bonus = (pct ? pct->FloatValue() : 0.0f) / 100.0f;
    }
    return (multiplier + bonus) * effect->value;
}

const GearRegionSetEffect& GameDataQueries::GetGearRegionSetEffect(std::string_view region,
                                                                  GameEnums::Specialty specialty,
                                                                  std::int32_t grade) const {
    for (const GearRegionSetEffect* row : QueryData().GetList<GearRegionSetEffect>(TableKey(std::string(region)))) {
        if (row->Specialty() == specialty && row->grade == grade) return *row;
    }
    // The function returns a reference and so has no way to report a missing row except by
    // throwing.
    throw ZRException("No GearRegionSetEffect for " + std::string(region) + " " + ZR::EnumToString(specialty) +
                      " grade " + std::to_string(grade));
}

const MonsterGearStat* GameDataQueries::GetMonsterGearStat(GameEnums::StatTypeEnum statTypeEnum) const {
    auto it = monsterGearStats_.find(statTypeEnum);
    return it == monsterGearStats_.end() ? nullptr : it->second;
}

std::string GameDataQueries::GetGearNameTextID(const Gear& dGear) const {
    std::string threePart = dGear.specialty + "_" + dGear.part + "_" + dGear.nameID;
    std::string withGrade = threePart + "_G" + std::to_string(dGear.grade);
    // A text specific to the grade takes precedence. The shorter id is returned without a check
    // that it has a text.
    return QueryData().HasText(withGrade) ? withGrade : threePart;
}

// Read as the text service reads an id: chained ids followed, and an id without a text shown
// as the id itself rather than as nothing.
std::string GameDataQueries::GetGearName(const Gear& dGear) const {
    return QueryData().GetTextResolve(GetGearNameTextID(dGear));
}

const Gear* GameDataQueries::GearOf(const ZR::Types::Valu::ValuPtr& valu) const {
    // The category alone is not enough: the gear part may be null and is read on the next line.
    if (!valu || valu->category != "GER" || !valu->GER) return nullptr;
    return QueryData().Get<Gear>(valu->GER->gearID);
}

// Keeps at most one entry per candidate and changes only the first kept gear that the candidate
// beats, in that gear's place. Candidates that are not gear, or that beat nothing kept, are
// appended, so the result depends on the order of the input.
ZR::Types::Valu::ValuList GameDataQueries::GetDropGCObjBest(const ZR::Types::Valu::ValuList& candidates) const {
    ZR::Types::Valu::ValuList best;
    for (const auto& candidate : candidates) {
        const Gear* gear = GearOf(candidate);
        // Starting at the end sends a candidate without a gear row straight to the append below.
        auto beaten = best.end();
        if (gear) {
            beaten = std::find_if(best.begin(), best.end(), [&](const ZR::Types::Valu::ValuPtr& kept) {
                const Gear* keptGear = GearOf(kept);
                return keptGear && gear->IsBetterGear(*keptGear);
            });
        }
        if (beaten != best.end()) {
            *beaten = candidate;
        } else {
            best.push_back(candidate);
        }
    }
    return best;
}

}  // namespace Meta
