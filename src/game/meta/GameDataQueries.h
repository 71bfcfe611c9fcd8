#pragma once
// The game-data service's derived lookups: skill levels by unit level and the skill rows that
// apply, the embassy region skill effects in force per level, and gear upgrades, stats and
// names. BuildQueryCaches rebuilds the caches from the holder at every load; the queries read
// them and the holder's tables.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"

namespace Meta {

class GameDataQueries {
public:
    virtual ~GameDataQueries() = default;

    // Rebuilds every cache from the given holder (emptied first).
    void BuildQueryCaches(const GameData::JsonObject::IGameData& gameData);

    // ---- skill levels (skill numbers 1 to 3; an other number has no open levels) ----
    std::int32_t GetPassiveSkillMaxLv(std::int32_t skillNo) const;
    // 999999 when the skill never reaches skillLv (also for skillLv below 1).
    std::int32_t GetPassiveSkillV3OpenLv(std::int32_t skillNo, std::int32_t skillLv) const;
    std::int32_t GetV3PassiveSkillLevelByUnitLevel(std::int32_t skillNo, std::int32_t unitLv) const;
    const GameData::JsonObject::PassiveSkill_V3* GetV3PassiveSkillOfLevel(std::string_view groupID,
                                                                         std::int32_t skillLv) const;
    std::vector<const GameData::JsonObject::PassiveSkill_V3*> GetV3PassiveSkillsByUnit(std::string_view unitID) const;
    std::vector<const GameData::JsonObject::PassiveSkill_V3*> GetAvailV3PassiveSkills(std::string_view unitID,
                                                                                     std::int32_t unitLv) const;
    bool IsAnyPassiveSkillV3OpenLv(std::int32_t unitLevel) const;
    std::int32_t GetPassiveSkillNoV3ByOpenLevel(std::int32_t openLv) const;
    const GameData::JsonObject::PassiveSkill_V3* GetPassiveSkillV3WithOpenLv(std::string_view unitID,
                                                                            std::int32_t openLv) const;
    const GameData::JsonObject::UpperPassiveSkill_V3* GetUpperPassiveSkillV3(std::string_view upperPassiveSkillGroupID,
                                                                            std::int32_t upperPassiveLv) const;
    std::int32_t GetActiveSkillLevelByUnitLevel(std::int32_t unitLv) const;
    // 0 when the active skill never reaches skillLv (also for skillLv below 1).
    std::int32_t GetActiveSkillOpenLevelBySkillLevel(std::int32_t skillLv) const;
    // Null for an unknown unit or a group without rows; a level below 1 gives the first row.
    const GameData::JsonObject::UnitActiveSkill* GetActiveSkillBySkillLevel(std::string_view unitID,
                                                                           std::int32_t skillLv) const;
    const GameData::JsonObject::UnitActiveSkill* GetActiveSkillForUnit(std::string_view unitID,
                                                                      std::int32_t unitLv) const;

    // The unit levels at which any new passive skill of a rarity opens; empty for a rarity
    // without rows.
    const std::set<std::int32_t>& GetNewPassiveSkillOpenLevels(std::int32_t rarity) const;
    // The skill-level row of a unit level; null when the table has none for it.
    const GameData::JsonObject::SkillLevelMeta* GetSkillLevelMetaByUnitLevel(std::int32_t unitLv) const;

    // ---- embassy (a triple outside the region names, ES1..ES6 and 0..level count fails) ----
    const std::vector<const GameData::JsonObject::EmbassyRegionSkillEffect*>& GetEmbassyRegionSkillEffectsActive(
        std::string_view regionID, std::string_view skillID, std::int32_t level) const;
    const std::vector<const GameData::JsonObject::EmbassyRegionSkillBonusEffect*>&
    GetEmbassyRegionSkillBonusEffectsActive(std::string_view regionID, std::string_view skillID,
                                            std::int32_t level) const;
    const GameData::JsonObject::EmbassyRegionLevel* GetEmbassyRegionLevel(std::string_view region,
                                                                         std::int32_t level) const;
    const GameData::JsonObject::EmbassyRegionLevel* GetEmbassyRegionLevel(GameEnums::Region region,
                                                                         std::int32_t level) const;

    // ---- gear ----
    const GameData::JsonObject::GearUpgradePointReq* GetGearUpgradePointReq(std::int32_t grade,
                                                                           std::int32_t upgrade) const;
    const GameData::JsonObject::GearUpgradePointMat* GetGearUpgradePointMat(std::int32_t grade,
                                                                           std::int32_t upgrade) const;
    const GameData::JsonObject::GearUpgradeStatV2* GetGearUpgradeStat(std::int32_t upgrade) const;
    // Fails when an upgrade from 1 to the given one has no upgrade stat row.
    float GetGearPassiveEffectStatValue(const GameData::JsonObject::Gear& kGearData, std::string_view effectID,
                                        std::int32_t upgrade, bool regionEffectOn) const;
    // Fails when no row fits.
    const GameData::JsonObject::GearRegionSetEffect& GetGearRegionSetEffect(std::string_view region,
                                                                           GameEnums::Specialty specialty,
                                                                           std::int32_t grade) const;
    const GameData::JsonObject::MonsterGearStat* GetMonsterGearStat(GameEnums::StatTypeEnum statTypeEnum) const;
    std::string GetGearNameTextID(const GameData::JsonObject::Gear& dGear) const;
    std::string GetGearName(const GameData::JsonObject::Gear& dGear) const;
    // The candidates in order, a gear replacing the first gear already listed that it beats.
    ZR::Types::Valu::ValuList GetDropGCObjBest(const ZR::Types::Valu::ValuList& candidates) const;

protected:
    // The holder the queries read; fails when none is loaded.
    virtual const GameData::JsonObject::IGameData& QueryData() const = 0;

private:
    struct OpenLevels {
        std::vector<std::int32_t> list;
        std::set<std::int32_t> set;
    };
    using EmbassyKey = std::tuple<std::string, std::string, std::int32_t>;
    template <class Row>
    using EmbassyCache = std::map<EmbassyKey, std::vector<const Row*>, std::less<>>;

    const OpenLevels* PassiveOpenLevels(std::int32_t skillNo) const;
    // The unit's passive skill group of that number; empty when it has none.
    static std::string PassiveGroupOf(const GameData::JsonObject::Unit& unit, std::int32_t skillNo);
    const GameData::JsonObject::Unit* FindUnit(std::string_view unitID) const;
    // The gear row of a gear valuable; null for any other valuable or an unknown gear.
    const GameData::JsonObject::Gear* GearOf(const ZR::Types::Valu::ValuPtr& valu) const;
    template <class Row>
    const std::vector<const Row*>& EmbassyLookup(const EmbassyCache<Row>& cache, std::string_view regionID,
                                                 std::string_view skillID, std::int32_t level) const;

    std::array<OpenLevels, 3> passiveOpenLevels_;
    std::vector<std::int32_t> activeOpenLevels_;
    std::map<std::int32_t, std::set<std::int32_t>> newPassiveOpenLevelsByRarity_;
    std::unordered_map<std::int32_t, const GameData::JsonObject::SkillLevelMeta*> skillLevelRowsByUnitLevel_;
    std::unordered_map<std::string, std::vector<const GameData::JsonObject::UnitActiveSkill*>> activeSkillsByGroup_;
    EmbassyCache<GameData::JsonObject::EmbassyRegionSkillEffect> embassyEffects_;
    EmbassyCache<GameData::JsonObject::EmbassyRegionSkillBonusEffect> embassyBonusEffects_;
    std::map<GameEnums::StatTypeEnum, const GameData::JsonObject::MonsterGearStat*> monsterGearStats_;
};

}  // namespace Meta
