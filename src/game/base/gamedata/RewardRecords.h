/*
 * Declares plain data rows whose loaded fields are listed in ZR_RECORD, plus pointers and lists
 * that are not loaded and start out null or empty. Ranged and scaled rewards share one shape: a
 * parent row holds raw pointers to its step or select rows, and those child rows name a table in
 * tableID and carry a minVal and a maxVal. A scaled select also points back to its parent, so a
 * calculation can start from either side. The calculation methods are const and return their lists
 * by value.
 */
#pragma once
// Rewards shown before a battle: ranged rewards by an incident's best record, scaled rewards by a
// dungeon's select value, stage-progress bonuses, idle drop rates and one-time rewards. The
// server grants them; these records compute the same amounts for display.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/ValuFields.h"

namespace GameData::JsonObject {

// Used here only through a pointer, so a forward declaration is enough and the zone header stays
// out of this one.
class FieldZoneV2;

// Reward buffs by source, in insertion order: source name ("VIP", "EMBASSY") to the
// percentages by reward type name ("gold", "NIGHTMARE_dungeoncoin").
using RewardBuffsBySource = std::vector<std::pair<std::string, std::vector<std::pair<std::string, float>>>>;

// One band of a ranged reward. The bounds are 64-bit although RangedReward is queried with a
// 32-bit rangeValue.
class RangedRewardStep : public BaseWithStringID {
public:
    std::string tableID;
    std::int32_t index = 0;
    std::int64_t minVal = 0;
    std::int64_t maxVal = 0;
    double multiRate = 0;
    // Optional keeps a row without a list distinct from one whose list is empty. CandiValus
    // returns a reference, so whatever it gives for the absent case must outlive the call.
    std::optional<ZR::Types::Valu::ValuList> dropGCObj_candiValus;
    ZR_RECORD(RangedRewardStep, tableID, index, minVal, maxVal, multiRate, dropGCObj_candiValus)

    std::int64_t MaxVal() const { return maxVal; }
    const ZR::Types::Valu::ValuList& CandiValus() const;
};

class RangedReward : public BaseWithStringID {
public:
    std::int32_t minReward = 0;
    std::string valuType;
    ZR_RECORD(RangedReward, minReward, valuType)

    void Customize(IGameData& gameData) override;
    ZR::Types::Valu::ValuList GetCalcRewardForRangeVal(std::int32_t rangeValue, const RewardBuffsBySource* buffs,
                                                       std::string_view peRewT) const;
    ZR::Types::Valu::ValuList GetDropRewardCandisForRangeVal(std::int32_t rangeValue) const;

    // Borrowed pointers: the step rows belong elsewhere and must outlive this record. The list is
    // not in ZR_RECORD, so it is empty until something fills it after loading.
    std::vector<const RangedRewardStep*> Steps;
    ZR::Types::Valu::ValuPtr ValuObjWithAmt1CountHidden;
};

class ScaledRewardSelect;
class ScaledRewardBonus;

// Amounts are spread over five parallel fields, one per reward type, and read by key through
// GetBase and GetConst1. ScaledRewardSelect and ScaledRewardBonus repeat the same five as rates,
// so a new reward type has to be added to all three classes and their ZR_RECORD lists.
class ScaledReward : public BaseWithStringID {
public:
    std::string type;
    float gold_base = 0, crystal_base = 0, essence_base = 0, regioncoin_base = 0, dungeoncoin_base = 0;
    float gold_const1 = 0, crystal_const1 = 0, essence_const1 = 0, regioncoin_const1 = 0, dungeoncoin_const1 = 0;
    ZR_RECORD(ScaledReward, type, gold_base, crystal_base, essence_base, regioncoin_base, dungeoncoin_base,
              gold_const1, crystal_const1, essence_const1, regioncoin_const1, dungeoncoin_const1)

    static const std::vector<std::string>& RewTypeKeys();
    // Has the type that the typeKeys parameter of GetRewardForSelVal points to, so the address of
    // the returned list can be passed there to narrow the reward types.
    static const std::vector<std::string>& RewTypeKeysDgnCoinOnly();
    static const std::vector<std::string>& RewTypeKeysOther();

    void Customize(IGameData& gameData) override;
    float GetBase(std::string_view key) const;
    float GetConst1(std::string_view key) const;
    const ScaledRewardSelect* GetSelectForValue(std::int64_t rangeValue) const;

    // Borrowed pointers, as with RangedReward::Steps; each select gives its own parent through
    // Table().
    std::vector<const ScaledRewardSelect*> Selects;
};

class ScaledRewardSelect : public BaseWithStringID {
public:
    std::string tableID;
    std::int32_t index = 0;
    std::int64_t minVal = 0;
    std::int64_t maxVal = 0;
    float rate_gold = 0, rate_crystal = 0, rate_essence = 0, rate_regioncoin = 0, rate_dungeoncoin = 0;
    ZR::Types::Valu::ValuList candiValuObjs;
    ZR_RECORD(ScaledRewardSelect, tableID, index, minVal, maxVal, rate_gold, rate_crystal, rate_essence,
              rate_regioncoin, rate_dungeoncoin, candiValuObjs)

    void Customize(IGameData& gameData) override;
    const ScaledReward* Table() const { return table_; }
    float GetRate(std::string_view key) const;
    const ZR::Types::Valu::ValuList& CandiValuObjs() const { return candiValuObjs; }
    // The amounts of the select for the reward types (null: all five), with a bonus's
    // multipliers and the buffs whose reward type begins with the prefix and ends with the key.
    ZR::Types::Valu::ValuList GetRewardForSelVal(std::int64_t selValue, const ScaledRewardBonus* bonus,
                                                 const RewardBuffsBySource* buffs, std::string_view rewTypePrefix,
                                                 const std::vector<std::string>* typeKeys) const;

private:
    // Null at least until Customize has run, so Table() must not be dereferenced on a freshly
    // loaded row.
    const ScaledReward* table_ = nullptr;
};

// Carries no tableID, so the row itself names no ScaledReward; the caller chooses a bonus and
// passes it to GetRewardForSelVal.
class ScaledRewardBonus : public BaseWithStringID {
public:
    std::int32_t index = 0;
    float rate_gold = 0, rate_crystal = 0, rate_essence = 0, rate_regioncoin = 0, rate_dungeoncoin = 0;
    ZR_RECORD(ScaledRewardBonus, index, rate_gold, rate_crystal, rate_essence, rate_regioncoin, rate_dungeoncoin)
    float GetRate(std::string_view key) const;
};

class RewardBonus : public BaseWithStringID {
public:
    ZR::Types::Valu::ValuList rewValus;
    ZR_RECORD(RewardBonus, rewValus)
    const ZR::Types::Valu::ValuList& RewardValus() const { return rewValus; }
};

class RewardBonusByStageEnter : public RewardBonus {
public:
    std::int32_t area = 0;
    std::int32_t wave = 0;
    // The zone as loaded, a plain number. Zone() returns the separate pointer zone_, which starts
    // null.
    std::int32_t zone = 0;
    ZR_RECORD_WITH_BASE(RewardBonusByStageEnter, RewardBonus, area, wave, zone)

    void Customize(IGameData& gameData) override;
    std::int32_t Area() const { return area; }
    std::int32_t Wave() const { return wave; }
    const FieldZoneV2* Zone() const { return zone_; }
    bool IsBonusApplicable(std::int32_t currZone) const;

private:
    const FieldZoneV2* zone_ = nullptr;
};

class RewardDrop : public BaseWithStringID {
public:
    // Doubles, unlike the float amounts of ScaledReward, and selected by CrnType instead of by a
    // string key.
    double gold = 0, crystal = 0, essence = 0;
    ZR_RECORD(RewardDrop, gold, crystal, essence)
    double GetCrnValue(CrnType crnT) const;
};

// Adds no fields of its own: the inherited string id is all that such a row holds.
class RewardBuffSource : public BaseWithStringID {
public:
    ZR_RECORD(RewardBuffSource)
};

class OneTimeReward : public BaseWithStringID {
public:
    ZR::Types::Valu::ValuList arrResValus;
    ZR_RECORD(OneTimeReward, arrResValus)
};

void RegisterRewardRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
