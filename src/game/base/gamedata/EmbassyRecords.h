#pragma once
// The village embassy's region levels, region skills and their effects, the embassy unlocks, and
// the region names.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/UnlockBase.h"
#include "game/base/gamedata/UnlockState.h"

namespace GameData::JsonObject {

class EmbassyRegionLevel : public BaseWithStringID {
public:
    std::string region;
    std::int32_t level = 0;
    std::int32_t point = 0;
    std::int32_t marketSlot = 0;
    std::int32_t levelSyncSlot = 0;
    double marketDiscountRate = 0;
    ZR_RECORD(EmbassyRegionLevel, region, level, point, marketSlot, levelSyncSlot, marketDiscountRate)
    static std::string RowID(std::string_view region, std::int32_t level);
};

class EmbassyRegionSkillLevel : public Base {
public:
    std::int32_t level = 0;
    std::int32_t coin = 0;
    std::int32_t unlockRegLv = 0;
    ZR_RECORD(EmbassyRegionSkillLevel, level, coin, unlockRegLv)
    TableKey GetTableKey() const override { return TableKey(level); }
};

class EmbassyRegionSkillEffect : public BaseGenWithStringID<EmbassyRegionSkillEffect> {
public:
    std::string region;
    std::string skill;
    std::int32_t index = 0;
    std::int32_t level = 0;
    std::string effectID;
    ZR_RECORD(EmbassyRegionSkillEffect, region, skill, index, level, effectID)

    // Parses region and skill (a bad name fails the load) and links the effect.
    void Customize(IGameData& gameData) override;
    // Rows by region (the text).
    void StaticSetupTableCache(DataTable<EmbassyRegionSkillEffect>& dt) const override;

    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    GameEnums::EmbassySkill Skill = GameEnums::EmbassySkill::ES1;
    const PassiveEffect* Effect = nullptr;
};

class EmbassyRegionSkillBonusEffect : public BaseGenWithStringID<EmbassyRegionSkillBonusEffect> {
public:
    std::string region;
    std::string skill;
    std::int32_t index = 0;
    std::int32_t level = 0;
    std::string effectID;
    ZR_RECORD(EmbassyRegionSkillBonusEffect, region, skill, index, level, effectID)

    void Customize(IGameData& gameData) override { Effect = gameData.GetPE(effectID); }
    // Rows by region (the text).
    void StaticSetupTableCache(DataTable<EmbassyRegionSkillBonusEffect>& dt) const override;
    std::string IconID() const;
    std::string NameTextID() const;

    const PassiveEffect* Effect = nullptr;
};

// The effects in force per index slot for a region skill at a level: in each slot the last row,
// in table order, whose level is at most the skill level. The slots come in the order their index
// first appears among all the skill's rows, whatever their level; a slot with no row in force
// gives nothing.
template <class Row>
std::vector<const Row*> EffectsInForce(const std::vector<const Row*>& regionRows, std::string_view skill,
                                       std::int32_t skillLevel) {
    std::vector<std::pair<std::int32_t, const Row*>> slots;
    for (const Row* row : regionRows) {
        if (row->skill != skill) continue;
        auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.first == row->index; });
        if (it == slots.end()) it = slots.insert(slots.end(), {row->index, nullptr});
        if (row->level <= skillLevel) it->second = row;
    }
    std::vector<const Row*> rows;
    for (const auto& slot : slots)
        if (slot.second != nullptr) rows.push_back(slot.second);
    return rows;
}

class EmbassyUnitLevelBonus : public Base {
public:
    std::string region;
    ZR_RECORD(EmbassyUnitLevelBonus, region)
};

class EmbassyUnitRegionPoint : public Base {
public:
    std::int32_t rarity = 0;
    std::int32_t point = 0;
    ZR_RECORD(EmbassyUnitRegionPoint, rarity, point)
    TableKey GetTableKey() const override { return TableKey(rarity); }
};

class EmbReg1stLvUnlock : public UnlockBase {
public:
    std::int32_t regLv = 0;
    ZR_RECORD_WITH_BASE(EmbReg1stLvUnlock, UnlockBase, regLv)
    TableKey GetTableKey() const override { return TableKey(regLv); }
    std::int32_t Region1stLevel() const { return regLv; }
    bool IsStateLocked(const IUnlockState& state) const override {
        return state.GetEmbassyRegion1stLevelForUnlock() < regLv;
    }
    std::string GetLockAlertMessage() const override;
};

class EmbRegTotalLvUnlock : public UnlockBase {
public:
    std::int32_t regLv = 0;
    ZR_RECORD_WITH_BASE(EmbRegTotalLvUnlock, UnlockBase, regLv)
    TableKey GetTableKey() const override { return TableKey(regLv); }
    std::int32_t RegionTotalLevel() const { return regLv; }
    bool IsStateLocked(const IUnlockState& state) const override {
        return state.GetEmbassyRegionTotalLevelForUnlock() < regLv;
    }
    std::string GetLockAlertMessage() const override;
};

class Region : public BaseWithStringID {
public:
    ZR_RECORD(Region)
    std::string TextID() const { return "UNIT_REGION_" + id; }
    std::string NameText() const { return GameData()->GetTextResolve(TextID()); }
};

void RegisterEmbassyRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
