/*
 * Computes rewards from table rows, with optional bonus shares for buffs. The Customize methods
 * run first: they link each table to its steps or selects, and each select or stage bonus to the
 * row it names, as plain pointers into the game data. After that the const methods only read those
 * links and build new lists. Ranged rewards add up every step reached, while scaled rewards use
 * one chosen select and multiply its rates. Buffs are added last, as separate valuables that carry
 * their source.
 */
#include "game/base/gamedata/RewardRecords.h"

#include "game/base/json/RecordFields.h"

#include <algorithm>
#include <cmath>

#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/SpawnRecords.h"

namespace GameData::JsonObject {

using ZR::Types::Valu::ValuList;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuObjUtil;
using ZR::Types::Valu::ValuPtr;

namespace {

// ⌊p / 100 × amount⌋ in single precision, as the server computes a buff's share.
std::int64_t BuffShare(float percent, std::int64_t amount) {
    // 15 percent of 250 is 37.5, which gives 37. The arithmetic must stay in float: double could
    // floor to a different whole number, and float itself holds whole amounts exactly only up to
    // 16777216.
    const float share = percent / 100.0f * static_cast<float>(amount);
    // Casting infinity or NaN to an integer is undefined. A result of 0 makes both callers skip
    // the buff, as they add shares of at least 1.
    if (!std::isfinite(share)) return 0;
    return static_cast<std::int64_t>(std::floor(share));
}

ValuPtr BuffValu(std::string_view key, std::int64_t amount, const std::string& source) {
    ValuPtr valu = ValuObj::CreateValuCrnOrItem(key, amount);
    valu->SetValuProp("buffSrc", source);
    return valu;
}

}  // namespace

// ---- ranged rewards ----

const ValuList& RangedRewardStep::CandiValus() const {
    // The candidate list may be null. The static empty list lets callers loop without a check and
    // keeps the returned reference valid.
    static const ValuList kEmpty;
    return dropGCObj_candiValus ? *dropGCObj_candiValus : kEmpty;
}

void RangedReward::Customize(IGameData& gameData) {
    // Cleared first so that customizing again does not double the steps. They keep the order of
    // the game data's list and are not sorted here, so the rows of one table must come in
    // ascending minVal.
    Steps.clear();
    for (const RangedRewardStep* step : gameData.GetList<RangedRewardStep>()) {
        if (step->tableID == id) Steps.push_back(step);
    }
    // A valuType with a Currency row must also name a CrnType member, or the parse throws; any
    // other valuType is taken as an item key.
    if (gameData.Get<Currency>(valuType)) {
        ValuObjWithAmt1CountHidden = ValuObj::CreateValuCRN(ZR::ParseEnum<CrnType>(valuType), 1, true);
    } else {
        ValuObjWithAmt1CountHidden = ValuObj::CreateValuITM(valuType, 1, true);
    }
}

ValuList RangedReward::GetCalcRewardForRangeVal(std::int32_t rangeValue, const RewardBuffsBySource* buffs,
                                                std::string_view peRewT) const {
    // Steps accumulate. With minReward 10 and steps of minVal 0, 100 and 200 whose multiRate is 5,
    // 7.9 and 3, a rangeValue of 150 gives 10 + 5 + 7 = 22. Each rate is floored by itself, so two
    // steps of 5.5 add 10, not 11.
    std::int64_t amount = minReward;
    for (const RangedRewardStep* step : Steps) {
        // Stops at the first step out of reach, which is right only while minVal ascends. A step
        // whose minVal equals rangeValue counts.
        if (step->minVal > rangeValue) break;
        amount += static_cast<std::int64_t>(std::floor(step->multiRate));
    }
    ValuList result;
    if (amount < 1) return result;
    ValuObjUtil::AddValuIntoListMergingMUTABLE(result, ValuObj::CreateValuCrnOrItem(valuType, amount));
    if (!buffs || peRewT.empty()) return result;
    for (const auto& [source, percents] : *buffs) {
        for (const auto& [rewardType, percent] : percents) {
            // The reward type must match exactly here, unlike in the scaled rewards. Writing the
            // test as !(percent > 0) also drops NaN.
            if (rewardType != peRewT || !(percent > 0)) continue;
            // Taken from the unbuffed amount, so buffs do not compound: on 22, two buffs of 50
            // percent give 11 each.
            const std::int64_t bonus = BuffShare(percent, amount);
            if (bonus >= 1) ValuObjUtil::AddValuIntoListMergingMUTABLE(result, BuffValu(valuType, bonus, source));
        }
    }
    return result;
}

ValuList RangedReward::GetDropRewardCandisForRangeVal(std::int32_t rangeValue) const {
    ValuList result;
    for (const RangedRewardStep* step : Steps) {
        if (step->minVal > rangeValue) break;
        // These valuables belong to the step records, so they go through the IMMUTABLE merge,
        // unlike the freshly created ones above.
        for (const ValuPtr& valu : step->CandiValus()) ValuObjUtil::AddValuIntoListMergingIMMUTABLE(result, valu);
    }
    return result;
}

// ---- scaled rewards ----

const std::vector<std::string>& ScaledReward::RewTypeKeys() {
    static const std::vector<std::string> keys{"gold", "crystal", "essence", "regioncoin", "dungeoncoin"};
    return keys;
}
const std::vector<std::string>& ScaledReward::RewTypeKeysDgnCoinOnly() {
    static const std::vector<std::string> keys{"dungeoncoin"};
    return keys;
}
// This list and the dungeoncoin one together make up RewTypeKeys. A new key belongs in the full
// list, in one of these two and in ZR_BY_REWARD_KEY, where an unknown key reads as 0.
const std::vector<std::string>& ScaledReward::RewTypeKeysOther() {
    static const std::vector<std::string> keys{"gold", "crystal", "essence", "regioncoin"};
    return keys;
}

void ScaledReward::Customize(IGameData& gameData) {
    Selects.clear();
    for (const ScaledRewardSelect* select : gameData.GetList<ScaledRewardSelect>()) {
        if (select->tableID == id) Selects.push_back(select);
    }
    // Table order need not follow index, so the selects are sorted before ChooseByValue sees them;
    // equal indexes keep their table order.
    std::stable_sort(Selects.begin(), Selects.end(),
                     [](const ScaledRewardSelect* a, const ScaledRewardSelect* b) { return a->index < b->index; });
}

// Pastes the key between prefix and suffix: an empty prefix with _base reads gold_base, and rate_
// with an empty suffix reads rate_gold. It ends in a return, so it must be the whole function
// body.
#define ZR_BY_REWARD_KEY(prefix, suffix)                        \
    if (key == "gold") return prefix##gold##suffix;             \
    if (key == "crystal") return prefix##crystal##suffix;       \
    if (key == "essence") return prefix##essence##suffix;       \
    if (key == "regioncoin") return prefix##regioncoin##suffix; \
    if (key == "dungeoncoin") return prefix##dungeoncoin##suffix; \
    return 0;

float ScaledReward::GetBase(std::string_view key) const { ZR_BY_REWARD_KEY(, _base) }
float ScaledReward::GetConst1(std::string_view key) const { ZR_BY_REWARD_KEY(, _const1) }
float ScaledRewardSelect::GetRate(std::string_view key) const { ZR_BY_REWARD_KEY(rate_, ) }
float ScaledRewardBonus::GetRate(std::string_view key) const { ZR_BY_REWARD_KEY(rate_, ) }
#undef ZR_BY_REWARD_KEY

const ScaledRewardSelect* ScaledReward::GetSelectForValue(std::int64_t rangeValue) const {
    return ChooseByValue(Selects, rangeValue);
}

void ScaledRewardSelect::Customize(IGameData& gameData) { table_ = gameData.Get<ScaledReward>(tableID); }

ValuList ScaledRewardSelect::GetRewardForSelVal(std::int64_t, const ScaledRewardBonus* bonus,
                                                const RewardBuffsBySource* buffs, std::string_view rewTypePrefix,
                                                const std::vector<std::string>* typeKeys) const {
    // A missing table does not stop loading; it surfaces here, at the first reward asked for.
    if (!table_) throw ZRException("ScaledRewardSelect " + id + ": ScaledReward " + tableID + " not found");
    const std::vector<std::string>& keys = typeKeys ? *typeKeys : ScaledReward::RewTypeKeys();
    ValuList result;
    for (const std::string& key : keys) {
        const float base = table_->GetBase(key);
        if (base <= 0) continue;
        // The constant and the rate are added before multiplying: base 100, constant 1, rate 0.5
        // and bonus rate 2 give 300, or 150 without a bonus. A bonus whose rate is 0 removes the
        // reward.
        const float sum = table_->GetConst1(key) + GetRate(key);
        const float multiplier = bonus ? bonus->GetRate(key) : 1.0f;
        const float product = base * sum * multiplier;
        if (!std::isfinite(product)) continue;
        const auto amount = static_cast<std::int64_t>(std::floor(product));
        if (amount < 1) continue;
        result.push_back(ValuObj::CreateValuCrnOrItem(key, amount));
        if (!buffs || rewTypePrefix.empty()) continue;
        for (const auto& [source, percents] : *buffs) {
            for (const auto& [rewardType, percent] : percents) {
                // Only the two ends of the reward type are compared. No present key is the ending
                // of another; a new key "coin" would also pick up buffs meant for regioncoin.
                if (!rewardType.starts_with(rewTypePrefix) || !rewardType.ends_with(key) || !(percent > 0)) continue;
                const std::int64_t share = BuffShare(percent, amount);
                if (share >= 1) ValuObjUtil::AddValuIntoListMergingMUTABLE(result, BuffValu(key, share, source));
            }
        }
    }
    return result;
}

// ---- bonuses and drops ----

void RewardBonusByStageEnter::Customize(IGameData& gameData) { zone_ = gameData.Get<FieldZoneV2>(zone); }

bool RewardBonusByStageEnter::IsBonusApplicable(std::int32_t currZone) const {
    if (!zone_) throw ZRException("RewardBonusByStageEnter " + id + ": FieldZoneV2 " + std::to_string(zone) + " not found");
    // The limit is inclusive: with a zone of 5 in the linked row, 5 and 6 qualify and 4 does not.
    return currZone >= zone_->zone;
}

double RewardDrop::GetCrnValue(CrnType crnT) const {
    switch (crnT) {
        case CrnType::gold: return gold;
        case CrnType::crystal: return crystal;
        case CrnType::essence: return essence;
        // Currencies without a column in this record count as 0 and do not fail.
        default: return 0;
    }
}

// A record type left out of this list cannot be found in the registry by its class name.
void RegisterRewardRecords(RecordRegistry& registry) {
    registry.Register<RangedReward>();
    registry.Register<RangedRewardStep>();
    registry.Register<ScaledReward>();
    registry.Register<ScaledRewardSelect>();
    registry.Register<ScaledRewardBonus>();
    registry.Register<RewardBonus>();
    registry.Register<RewardBonusByStageEnter>();
    registry.Register<RewardDrop>();
    registry.Register<RewardBuffSource>();
    registry.Register<OneTimeReward>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of RewardRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::RangedRewardStep)
ZR_JSON_DEFINE(GameData::JsonObject::RangedReward)
ZR_JSON_DEFINE(GameData::JsonObject::ScaledReward)
ZR_JSON_DEFINE(GameData::JsonObject::ScaledRewardSelect)
ZR_JSON_DEFINE(GameData::JsonObject::ScaledRewardBonus)
ZR_JSON_DEFINE(GameData::JsonObject::RewardBonus)
ZR_JSON_DEFINE(GameData::JsonObject::RewardBonusByStageEnter)
ZR_JSON_DEFINE(GameData::JsonObject::RewardDrop)
ZR_JSON_DEFINE(GameData::JsonObject::RewardBuffSource)
ZR_JSON_DEFINE(GameData::JsonObject::OneTimeReward)
