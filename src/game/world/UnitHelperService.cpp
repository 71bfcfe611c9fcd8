// Interface stats, unit queries and costs, and power of the unit helper.
//
// All stat arithmetic is single precision in the order written; power raises the rate sum in
// double precision and floors. The build never contracts a multiply and an add into one.
#include "game/world/UnitHelperService.h"
#include "game/world/unit/UIStatRefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/GameConsts.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Ids.h"
#include "game/meta/GameDataQueries.h"
#include "game/root/Contexts.h"
#include "game/world/WorldFacade.h"

namespace World {

using GameEnums::StatTypeEnum;
namespace GD = GameData::JsonObject;

namespace {

// A level plus the rarity's inner-level bonus, less one, in 64 bits and held inside the 32-bit
// range: a level or bonus from outside at the limit gives the limit, never a wrapped level.
int32_t InnerLevelOf(int64_t level, int64_t bonusInnerLevel) {
    // Worked example: level 10 with a bonus of 20 gives inner level 29. CalcUIStatByUnitLevel adds
    // two 32-bit levels before calling, so the sum must stay in 64 bits until the clamp has run.
    const int64_t inner = level + bonusInnerLevel - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(inner, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Upper bound of the range check in CalcUnitUIStats. It relies on this type having the highest
// value in the enum, so a stat added after it would be rejected until this constant moves too.
constexpr int32_t kLastStatType = static_cast<int32_t>(StatTypeEnum::TOTAL_DMG_REDUCE);

// The id under which parties, effects and stat entities refer to a unit. An entity without an id
// component falls back to its creation index, so lookups by owner or party slot must go through
// this function to agree.
int32_t EidOf(const WorldEntity& e) { return e.hasId() ? e.id().Value : e.creationIndex(); }

// The size test has to come first: with a suffix longer than the text the subtraction would wrap
// around and substr would throw.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The stat type under which a stage enemy's monster gear is looked up: the physical and magic
// stats of a group share the combined row (amplification and damage reduction keep their own).
StatTypeEnum MonsterGearLookupType(StatTypeEnum type) {
    // A type that belongs to no group has no combined stat and is looked up under itself. So AD is
    // looked up as TOTAL_ATK, while AD_AMP stays AD_AMP.
    const auto total = GameEnums::TotalStatOf(type);
    if (!total || *total == StatTypeEnum::TOTAL_AMP || *total == StatTypeEnum::TOTAL_DMG_REDUCE) return type;
    return *total;
}

// The physical and magic stat of a combined gear effect.
std::optional<std::pair<StatTypeEnum, StatTypeEnum>> SplitCombined(StatTypeEnum type) {
    // Used for weighing gear: a combined effect counts once for each half of the pair. A type that
    // is not combined gives nullopt, and the caller then weighs it as it is.
    switch (type) {
        case StatTypeEnum::TOTAL_ATK: return std::pair{StatTypeEnum::AD, StatTypeEnum::AP};
        case StatTypeEnum::TOTAL_DEF: return std::pair{StatTypeEnum::AD_DEF, StatTypeEnum::AP_DEF};
        case StatTypeEnum::TOTAL_DOD: return std::pair{StatTypeEnum::AD_DOD, StatTypeEnum::AP_DOD};
        case StatTypeEnum::TOTAL_HIT: return std::pair{StatTypeEnum::AD_HIT, StatTypeEnum::AP_HIT};
        case StatTypeEnum::TOTAL_RES: return std::pair{StatTypeEnum::AD_RES, StatTypeEnum::AP_RES};
        case StatTypeEnum::TOTAL_PENE: return std::pair{StatTypeEnum::AD_PENE, StatTypeEnum::AP_PENE};
        case StatTypeEnum::TOTAL_IG_DEF: return std::pair{StatTypeEnum::AD_IG_DEF, StatTypeEnum::AP_IG_DEF};
        case StatTypeEnum::TOTAL_AMP: return std::pair{StatTypeEnum::AD_AMP, StatTypeEnum::AP_AMP};
        case StatTypeEnum::TOTAL_DMG_REDUCE:
            return std::pair{StatTypeEnum::AD_DMG_REDUCE, StatTypeEnum::AP_DMG_REDUCE};
        default: return std::nullopt;
    }
}

// A gain in percent of a base over the computed value (attack speed, cooldown); 0 when the
// computed value is 0 (units without an attack or a skill), never a NaN or an infinity.
float GainPercent(float base, float computed) {
    if (computed == 0.0f) return 0.0f;
    // This undoes the rate formula of CalcUnitUIStats. A delay of 2.0 with a rate of 25 is
    // computed as 1.6, and 2.0 / 1.6 - 1 gives back 25 percent.
    const float gain = (base / computed - 1.0f) * 100.0f;
    return std::isfinite(gain) ? gain : 0.0f;
}

}  // namespace

// Builds the list of stats that count towards unit power, with each weight key put together once
// here instead of on each power calculation.
UnitHelperService::UnitHelperService(WorldFacade& facade, UnitHelperPorts ports)
    : facade_(facade), world_(facade.Context()), ports_(std::move(ports)) {
    // The order is part of the result, because the power sum is added up in single precision in
    // this sequence and another order can round differently. AD_DEF and AP_DEF are left out since
    // defence enters through the AD_RES and AP_RES entries.
    const StatTypeEnum order[] = {StatTypeEnum::AD,        StatTypeEnum::AD_DOD,    StatTypeEnum::AD_HIT,
                                  StatTypeEnum::AD_RES,    StatTypeEnum::AP,        StatTypeEnum::AP_DOD,
                                  StatTypeEnum::AP_HIT,    StatTypeEnum::AP_RES,    StatTypeEnum::HP,
                                  StatTypeEnum::CRIR,      StatTypeEnum::CRID,      StatTypeEnum::MSPD,
                                  StatTypeEnum::ADLY,      StatTypeEnum::HP_RESTORE, StatTypeEnum::COOL,
                                  StatTypeEnum::AD_PENE,   StatTypeEnum::AP_PENE,   StatTypeEnum::AD_IG_DEF,
                                  StatTypeEnum::AP_IG_DEF, StatTypeEnum::CRID_RES,  StatTypeEnum::HEAL_INC};
    for (StatTypeEnum type : order) unitPowerStatList_.push_back({type, "POWER_V3_STAT_" + ZR::EnumToString(type)});
}

// Must run before stats are calculated: the level formula and the critical rate read these cached
// constants and do not go back to the facade. The power functions, by contrast, look their
// constants up at each call.
void UnitHelperService::InitializeCache() {
    constants_.BONUS_STAT_FLV_AD_DOD = Constant("BONUS_STAT_FLV_AD_DOD");
    constants_.BONUS_STAT_FLV_AP_DOD = Constant("BONUS_STAT_FLV_AP_DOD");
    constants_.BONUS_STAT_FLV_AD_HIT = Constant("BONUS_STAT_FLV_AD_HIT");
    constants_.BONUS_STAT_FLV_AP_HIT = Constant("BONUS_STAT_FLV_AP_HIT");
    constants_.BONUS_TNK_STAT_AD_DEF = Constant("BONUS_TNK_STAT_AD_DEF");
    constants_.BONUS_TNK_STAT_AP_DEF = Constant("BONUS_TNK_STAT_AP_DEF");
    constants_.BONUS_FLEX_STAT_AD = Constant("BONUS_FLEX_STAT_AD");
    constants_.BONUS_FLEX_STAT_AP = Constant("BONUS_FLEX_STAT_AP");
    constants_.BONUS_SPT_STAT_HP = Constant("BONUS_SPT_STAT_HP");
    constants_.CRIR_MIN_CAP = Constant("CRIR_MIN_CAP");
    // A new World context: requests noted in the old one name entities that are gone.
    TakeLateUIStatRequests();
    // Both results are dropped on purpose; the calls are made for their side effect of emptying
    // the notes and switching noting off.
    TakeLateAccountPowerRequest();
}

// Hands over the noted unit and party pairs and ends the noting in the same step, so a second call
// returns an empty list. The list can name a pair more than once, since repeated requests are
// noted too.
std::vector<std::pair<int32_t, std::string>> UnitHelperService::TakeLateUIStatRequests() {
    noteLateUIStat_ = false;
    return std::exchange(lateUIStat_, {});
}

// Same pattern as the interface-stat list, with one flag: several account power requests collapse
// into a single true, and reading it resets it.
bool UnitHelperService::TakeLateAccountPowerRequest() {
    noteLatePower_ = false;
    return std::exchange(latePower_, false);
}

// ---- shared lookups ----

const GD::IGameData& UnitHelperService::Data() const {
    const GD::IGameData* data = facade_.GameData();
    if (!data) throw ZRException("UnitHelperService: no game data is loaded");
    return *data;
}

const Meta::GameDataQueries& UnitHelperService::Queries() const {
    if (!ports_.queries) throw ZRException("UnitHelperService: no game-data queries");
    return *ports_.queries;
}

float UnitHelperService::Constant(std::string_view key) const { return facade_.Constant<float>(key); }

// For callers that cannot go on without the unit. Lookups where a missing unit is a normal case
// use GetEntityWithId directly and handle null themselves.
WorldEntity& UnitHelperService::RequireUnit(int32_t eid) {
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(world_, eid);
    if (!unit) throw ZRException("UnitHelperService: no World entity of id " + std::to_string(eid));
    return *unit;
}

// The user's side and the enemy side can hold parties of the same id, so the id alone does not
// identify a party and the enemy flag must match as well. Gives null when no party fits.
WorldEntity* UnitHelperService::FindParty(const std::string& partyID, bool enemy) {
    for (WorldEntity* e : ContextsExtensions::GetEntitiesWithWorldPartyID(world_, partyID)) {
        if (e->isWorldPartyEnemy() == enemy) return e;
    }
    return nullptr;
}

WorldEntity* UnitHelperService::OwnSideParty(WorldEntity& unitE, const std::string& partyID, bool otherSide) {
    // The inequality works as an exclusive or. A user unit looking at its own side gives true, a
    // user unit looking across gives false, and an enemy unit looking across gives true again,
    // which is the user's side.
    const bool userSide = unitE.isWorldUserOwned() != otherSide;
    return FindParty(partyID, !userSide);
}

// ---- interface stats ----

WorldEntity* UnitHelperService::GenerateUIStatEntity(WorldEntity&, const std::string&) { return world_.CreateEntity(); }

// An unknown unit gives null here instead of an exception, so callers have to check the result.
WorldEntity* UnitHelperService::GetUnitStatEntity(int32_t worldUnitEid, const std::string& partyID) {
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(world_, worldUnitEid);
    return unit ? UIStatEntityOf(world_, *unit, partyID) : nullptr;
}

// The central stat calculation. It takes a base from the unit row, scaled by level where the stat
// grows, then collects passive effects and gear as a percent rate and a flat amount, and joins
// them by a formula that depends on the stat. Stage factors are applied last.
float UnitHelperService::CalcUnitUIStats(int32_t wiUnitEID, StatTypeEnum statTypeEnum, const std::string& partyID,
                                         const CalcStatOverrides& o) {
    WorldEntity& unit = RequireUnit(wiUnitEID);
    // This check stays ahead of the override below, so a unit without its own row is refused even
    // when the caller supplies another one.
    if (!unit.hasWorldGDUnit() || !unit.worldGDUnit().GDUnit) {
        throw ZRException("CalcUnitUIStats: unit " + std::to_string(wiUnitEID) + " has no unit row");
    }
    const GD::Unit& row = o.gdUnit ? *o.gdUnit : *unit.worldGDUnit().GDUnit;
    // A stage enemy's rarity stamp belongs to its own row: a caller that asks for the stats of
    // another row (the ascension preview) gets that row's rarity.
    const int32_t rarity =
        (unit.hasWorldUnitRarityOverride() && !o.gdUnit) ? unit.worldUnitRarityOverride().Value : row.rarity;
    // The type can arrive as a number converted from elsewhere, so values outside the enum are
    // stopped before they reach the switches and effect indices.
    if (static_cast<int32_t>(statTypeEnum) > kLastStatType || static_cast<int32_t>(statTypeEnum) < 0) {
        throw ZRException("statTypeEnum: " + std::to_string(static_cast<int32_t>(statTypeEnum)));
    }
    const GD::UnitStat& stat = *row.GetUnitStat();
    // The follow level is what drives stats, not the body level that the cost functions use. A
    // unit without one is calculated from level 0 plus the rarity bonus and the override level.
    const int32_t level = unit.hasWorldUnitFollowLevel() ? unit.worldUnitFollowLevel().Value : 0;

    float base = 0.0f;
    // Binds what stays the same for the growing stats, so the cases below differ by their two row
    // values alone.
    auto levelled = [&](float init, float up) {
        return CalcUIStatByUnitLevel(statTypeEnum, row.Specialty(), rarity, init, up, level, o);
    };
    // Stats that fall to the default, such as resistance, penetration and amplification, have no
    // base in the row. Their result is then the flat sum alone, since a rate multiplies a base of
    // 0.
    switch (statTypeEnum) {
        case StatTypeEnum::AD: base = levelled(stat.ad, stat.ad_up); break;
        case StatTypeEnum::AD_DEF: base = levelled(stat.ad_def, stat.ad_def_up); break;
        case StatTypeEnum::AD_DOD: base = levelled(stat.ad_dod, stat.ad_dod_up); break;
        case StatTypeEnum::AP: base = levelled(stat.ap, stat.ap_up); break;
        case StatTypeEnum::AP_DEF: base = levelled(stat.ap_def, stat.ap_def_up); break;
        case StatTypeEnum::AP_DOD: base = levelled(stat.ap_dod, stat.ap_dod_up); break;
        case StatTypeEnum::HP: base = levelled(stat.hp, stat.hp_up); break;
        case StatTypeEnum::AD_HIT: base = levelled(stat.ad_hit, stat.ad_hit_up); break;
        case StatTypeEnum::AP_HIT: base = levelled(stat.ap_hit, stat.ap_hit_up); break;
        case StatTypeEnum::CRIR: base = stat.criRate; break;
        case StatTypeEnum::CRID: base = stat.criDmg; break;
        case StatTypeEnum::MSPD: base = stat.speed; break;
        // The row's delay, or the animation length the game-data set-up put in its place.
        case StatTypeEnum::ADLY: base = row.atkDelay_s; break;
        case StatTypeEnum::HP_RESTORE: base = stat.hp_restore; break;
        case StatTypeEnum::COOL: base = stat.skillCooltime; break;
        case StatTypeEnum::RAN: base = stat.atkRange; break;
        default: base = 0.0f; break;
    }

    // The pair is taken by value, as the default branch below adds the combined stat's share to
    // both parts.
    auto [rate, flat] = GetTotalPsvEffectValueForStat(unit, statTypeEnum, partyID);
    const bool stageRate = unit.hasWorldUnitStageStatRate();
    float v = 0.0f;
    switch (statTypeEnum) {
        case StatTypeEnum::HP:
            // The rate raises the base but not the flat amount, while the stage factor scales
            // both. With base 1000, rate 20, flat 50 and a stage factor of 2 the result is (50 +
            // 1200) * 2 = 2500.
            v = flat + base * (rate / 100.0f + 1.0f);
            if (stageRate) v = v * unit.worldUnitStageStatRate().HPRate;
            break;
        // Movement speed takes the rate alone; flat effects on it do not enter the result.
        case StatTypeEnum::MSPD: v = base * (rate / 100.0f + 1.0f); break;
        case StatTypeEnum::ADLY:
        // The rate is a speed gain, so it divides the time instead of subtracting from it. A rate
        // of 100 halves a delay of 2.0 to 1.0, and higher rates bring it nearer to 0 without
        // making it negative.
        case StatTypeEnum::COOL: v = base * (1.0f / (rate / 100.0f + 1.0f)); break;
        default: {
            // A stat that belongs to a group also takes the effects written for the combined type.
            // An AD rate of 10 and a TOTAL_ATK rate of 5 are added to 15 and applied once, not
            // multiplied one after the other.
            if (auto combined = GameEnums::TotalStatOf(statTypeEnum)) {
                auto [cRate, cFlat] = GetTotalPsvEffectValueForStat(unit, *combined, partyID);
                rate = rate + cRate;
                flat = flat + cFlat;
            }
            v = flat + base * (rate / 100.0f + 1.0f);
            // The attack factor is applied to AD and AP here; HP has its own factor above. Other
            // stats are not scaled by the stage.
            if ((statTypeEnum == StatTypeEnum::AD || statTypeEnum == StatTypeEnum::AP) && stageRate) {
                v = v * unit.worldUnitStageStatRate().AtkRate;
            }
            break;
        }
    }
    return v;
}

// Turns a row's starting value and growth per level into the value at the unit's inner level.
// Three forms exist: stepped growth for dodge and hit, linear growth with a specialty bonus for
// attack, defence and HP, and plain linear growth for the rest.
float UnitHelperService::CalcUIStatByUnitLevel(StatTypeEnum statTypeEnum, GameEnums::Specialty specialty,
                                               int32_t rarity, float initVal, float upVal, int32_t level,
                                               const CalcStatOverrides& o) {
    // The rarity passed in may be a stage enemy's stamp, which then decides both the inner-level
    // bonus and the growth multipliers.
    const auto* bonus = Data().Get<GD::UnitStatBonusLevel>(rarity);
    if (!bonus) throw ZRException("CalcUIStatByUnitLevel: no UnitStatBonusLevel row for rarity " + std::to_string(rarity));
    // The override level is added to the unit's own level, not put in its place. Widening the
    // first operand makes the whole addition 64-bit.
    const int32_t inner = InnerLevelOf(static_cast<int64_t>(level) + o.level, bonus->innerLevel);

    // The rarity multiplies the growth per level and leaves the starting value alone. Dodge and
    // hit are not changed here; their scaling comes from the constants below.
    float u = upVal;
    switch (statTypeEnum) {
        case StatTypeEnum::AD: u = upVal * static_cast<float>(bonus->ad_up); break;
        case StatTypeEnum::AP: u = upVal * static_cast<float>(bonus->ap_up); break;
        case StatTypeEnum::HP: u = upVal * static_cast<float>(bonus->hp_up); break;
        case StatTypeEnum::AD_DEF: u = upVal * static_cast<float>(bonus->ad_def_up); break;
        case StatTypeEnum::AP_DEF: u = upVal * static_cast<float>(bonus->ap_def_up); break;
        default: break;
    }

    // Stays 0 for stats other than dodge and hit, and those do not reach the return that uses it.
    float factor = 0.0f;
    switch (statTypeEnum) {
        case StatTypeEnum::AD_DOD: factor = constants_.BONUS_STAT_FLV_AD_DOD; break;
        case StatTypeEnum::AP_DOD: factor = constants_.BONUS_STAT_FLV_AP_DOD; break;
        case StatTypeEnum::AD_HIT: factor = constants_.BONUS_STAT_FLV_AD_HIT; break;
        case StatTypeEnum::AP_HIT: factor = constants_.BONUS_STAT_FLV_AP_HIT; break;
        default: break;
    }
    switch (statTypeEnum) {
        case StatTypeEnum::AD_DOD:
        case StatTypeEnum::AP_DOD:
        case StatTypeEnum::AD_HIT:
        case StatTypeEnum::AP_HIT:
            // Dodge and hit grow one step every fifth inner level.
            return (factor * upVal) * static_cast<float>(inner / 5) + initVal;
        case StatTypeEnum::AD:
        case StatTypeEnum::AD_DEF:
        case StatTypeEnum::AP:
        case StatTypeEnum::AP_DEF:
        case StatTypeEnum::HP: {
            // Percentage bonus of the unit's specialty, 0 for stats the specialty does not favour.
            // SPT favours HP, FLEX attack and TNK defence.
            float b = 0.0f;
            switch (specialty) {
                case GameEnums::Specialty::SPT:
                    if (statTypeEnum == StatTypeEnum::HP) b = constants_.BONUS_SPT_STAT_HP;
                    break;
                case GameEnums::Specialty::FLEX:
                    if (statTypeEnum == StatTypeEnum::AD) b = constants_.BONUS_FLEX_STAT_AD;
                    if (statTypeEnum == StatTypeEnum::AP) b = constants_.BONUS_FLEX_STAT_AP;
                    break;
                case GameEnums::Specialty::TNK:
                    if (statTypeEnum == StatTypeEnum::AD_DEF) b = constants_.BONUS_TNK_STAT_AD_DEF;
                    if (statTypeEnum == StatTypeEnum::AP_DEF) b = constants_.BONUS_TNK_STAT_AP_DEF;
                    break;
                default:
                    // Reached for the five growing stats alone, so a row with another specialty
                    // can still have its dodge, hit and rate stats calculated.
                    throw ZRException("specialty: " + std::to_string(static_cast<int32_t>(specialty)) +
                                            ": CalcUIStatByUnitLevel: Playable unit must have specialty!");
            }
            // The specialty bonus is a percentage of one growth step, added every tenth level.
            return (u * static_cast<float>(inner - 1) + initVal) + (u * b / 100.0f) * static_cast<float>(inner / 10);
        }
        // Inner level 1 gives exactly the starting value, since growth counts the levels above the
        // first.
        default: return initVal + upVal * static_cast<float>(inner - 1);
    }
}

// Decides whether an effect tied to a unit family applies in this party. An ALLY condition needs a
// family member in the unit's own party and the unit itself in that party; an ENEMY condition
// needs a family member on the other side alone.
bool UnitHelperService::FamilyConditionHolds(WorldEntity& unitE, const GD::PassiveEffect& effect,
                                             const std::string& partyID) {
    // An effect without a family has no condition, so the party is not looked at.
    if (effect.familyType.empty()) return true;
    const GameEnums::EffectTarget team = effect.FamilyTypeTeam();
    // Only ALLY and ENEMY name a side to look for the family in; any other team fails.
    if (team != GameEnums::EffectTarget::ALLY && team != GameEnums::EffectTarget::ENEMY) return false;
    WorldEntity* party = OwnSideParty(unitE, partyID, team == GameEnums::EffectTarget::ENEMY);
    if (!party || !party->hasWorldPartyUnitEids()) return false;
    const auto& eids = party->worldPartyUnitEids().Value;
    bool familyPresent = false;
    for (int32_t eid : eids) {
        // Negative values mark slots without a unit.
        if (eid < 0) continue;
        WorldEntity* member = ContextsExtensions::GetEntityWithId(world_, eid);
        // The unit itself is not left out, so a unit of the wanted family can meet its own ALLY
        // condition.
        if (member && member->hasWorldGDUnit() && member->worldGDUnit().GDUnit &&
            member->worldGDUnit().GDUnit->family == effect.familyType) {
            familyPresent = true;
            break;
        }
    }
    if (!familyPresent) return false;
    if (team == GameEnums::EffectTarget::ENEMY) return true;
    // Without this second pass a unit outside the party would gain from a family member inside it.
    // For an ENEMY condition the unit's own place does not matter, hence the earlier return.
    const int32_t self = EidOf(unitE);
    for (int32_t eid : eids) {
        if (eid == self) return true;
    }
    return false;
}

// Adds the gear of a stage enemy, which is a grade and an upgrade level and not a set of effect
// entities. Units without the stage gear component are left unchanged.
void UnitHelperService::AddMonsterGear(WorldEntity& unitE, StatTypeEnum statTypeEnum, float& rate, float& flat) {
    // The limit goes by enum order. CalcUnitUIStats asks once for a stat and once more for its
    // combined type, while the lookup below already turns the plain stat into the combined row, so
    // moving values across CRID_RES changes which requests receive gear.
    if (static_cast<int32_t>(statTypeEnum) > static_cast<int32_t>(StatTypeEnum::CRID_RES)) return;
    if (!unitE.hasWorldUnitStageGearOverride()) return;
    const auto& gear = unitE.worldUnitStageGearOverride();
    const GD::MonsterGearStat* row = Queries().GetMonsterGearStat(MonsterGearLookupType(statTypeEnum));
    if (!row) return;
    float g = row->GetGearGradeStat(gear.GearGrade);
    // Upgrade 0 or below, or an upgrade without a row, leaves the grade's value unscaled. A grade
    // value of 40 with an upgrade value of 1.5 becomes 60.
    if (gear.GearUpgrade >= 1) {
        if (const auto* up = Data().Get<GD::MonsterGearUpgrade>(gear.GearUpgrade)) g = g * up->value;
    }
    if (row->ApplyType() == GameEnums::StatApplyTypeEnum::RATE) {
        rate = rate + g;
    } else {
        flat = flat + g;
    }
}

// Sums what raises one stat, as a pair of percent rate and flat amount. It walks the effects owned
// by the unit, then, for user units, the effects indexed by stat, and adds monster gear last.
// Combined types are not merged here; CalcUnitUIStats asks for them separately.
std::pair<float, float> UnitHelperService::GetTotalPsvEffectValueForStat(WorldEntity& unitE, StatTypeEnum statTypeEnum,
                                                                         const std::string& partyID) {
    float rate = 0.0f;
    float flat = 0.0f;
    // Shared by both walks so that an effect has to pass the same tests whichever way it was
    // found. It ends early for an effect that does not count and otherwise adds to the two sums
    // outside.
    auto count = [&](WorldEntity& inst) {
        if (inst.isWorldDestroyed() || !inst.hasWorldPassiveEffectData()) return;
        const auto& data = inst.worldPassiveEffectData();
        if (data.Type != GameEnums::PassiveEffectType::STAT || !data.Data) return;
        // The cast is checked as well as the type tag, because the stat and apply type exist on
        // this record class and not on the general effect.
        const auto* stat = dynamic_cast<const GD::PassiveEffect_STAT*>(data.Data);
        if (!stat || stat->StatType() != statTypeEnum) return;
        // An effect bound to a party counts for that party alone; one without party info counts
        // for whichever party is asked about.
        if (inst.hasWorldPassiveEffectPartyInfo() && inst.worldPassiveEffectPartyInfo().PartyID != partyID) return;
        if (!FamilyConditionHolds(unitE, *stat, partyID)) return;
        // A gear's basic stat carries its own amount on the instance, which takes the place of the
        // value in the effect row.
        const float amount =
            inst.hasWorldPassiveEffectGearBasicStat() ? inst.worldPassiveEffectGearBasicStat().Value : stat->value;
        if (stat->ApplyType() == GameEnums::StatApplyTypeEnum::RATE) {
            rate = rate + amount;
        } else {
            flat = flat + amount;
        }
    };
    for (WorldEntity* inst : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world_, EidOf(unitE))) {
        count(*inst);
    }
    // These effects are not owned by the unit, so they need two more filters: the use type must
    // fit the unit's row and the content type must fit the party. Enemy units skip this part.
    if (unitE.isWorldUserOwned() && unitE.hasWorldGDUnit() && unitE.worldGDUnit().GDUnit) {
        const GD::Unit& row = *unitE.worldGDUnit().GDUnit;
        for (WorldEntity* inst : ContextsExtensions::GetEntitiesWithWorldPassiveEffectStatIndex(world_, statTypeEnum)) {
            // The record is read right below, before count makes its own check, so the null test
            // is needed here too.
            if (!inst->hasWorldPassiveEffectData() || !inst->worldPassiveEffectData().Data) continue;
            const GD::PassiveEffect& effect = *inst->worldPassiveEffectData().Data;
            if (!GameEnums::PsvEffHelper::IsPsvEffUseTypeValid(effect.UseType(), row)) continue;
            if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(effect.ContentType(), partyID)) continue;
            count(*inst);
        }
    }
    AddMonsterGear(unitE, statTypeEnum, rate, flat);
    return {rate, flat};
}

// Defines a named operation per stat that forwards to CalcUnitUIStats. The macro is removed again
// after the list.
#define ZR_UI_STAT_OP(Name, Type)                                                                      \
    float UnitHelperService::Name(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o) { \
        return CalcUnitUIStats(wiUnitEID, StatTypeEnum::Type, partyID, o);                             \
    }
// The critical rate is missing from this list because it adds a constant to the computed value and
// is therefore written out below.
ZR_UI_STAT_OP(CalcUnitUIHP, HP)
ZR_UI_STAT_OP(CalcUnitUIAD, AD)
ZR_UI_STAT_OP(CalcUnitUIADDef, AD_DEF)
ZR_UI_STAT_OP(CalcUnitUIADDod, AD_DOD)
ZR_UI_STAT_OP(CalcUnitUIADRes, AD_RES)
ZR_UI_STAT_OP(CalcUnitUIAP, AP)
ZR_UI_STAT_OP(CalcUnitUIAPDef, AP_DEF)
ZR_UI_STAT_OP(CalcUnitUIAPDod, AP_DOD)
ZR_UI_STAT_OP(CalcUnitUIAPRes, AP_RES)
ZR_UI_STAT_OP(CalcUnitUIHPRestore, HP_RESTORE)
ZR_UI_STAT_OP(CalcUnitUIHealInc, HEAL_INC)
ZR_UI_STAT_OP(CalcUnitUICriDmg, CRID)
ZR_UI_STAT_OP(CalcUnitUIMoveSpeed, MSPD)
ZR_UI_STAT_OP(CalcUnitUIAtkDelay, ADLY)
ZR_UI_STAT_OP(CalcUnitUICooltime, COOL)
ZR_UI_STAT_OP(CalcUnitUIAtkRange, RAN)
ZR_UI_STAT_OP(CalcUnitUIADHit, AD_HIT)
ZR_UI_STAT_OP(CalcUnitUIAPHit, AP_HIT)
ZR_UI_STAT_OP(CalcUnitUIADIgnoreDef, AD_IG_DEF)
ZR_UI_STAT_OP(CalcUnitUIAPIgnoreDef, AP_IG_DEF)
ZR_UI_STAT_OP(CalcUnitUIADAmp, AD_AMP)
ZR_UI_STAT_OP(CalcUnitUIAPAmp, AP_AMP)
ZR_UI_STAT_OP(CalcUnitUIADPene, AD_PENE)
ZR_UI_STAT_OP(CalcUnitUIAPPene, AP_PENE)
ZR_UI_STAT_OP(CalcUnitUIADDmgReduce, AD_DMG_REDUCE)
ZR_UI_STAT_OP(CalcUnitUIAPDmgReduce, AP_DMG_REDUCE)
ZR_UI_STAT_OP(CalcUnitUICridRes, CRID_RES)
#undef ZR_UI_STAT_OP

float UnitHelperService::CalcUnitUICriRate(int32_t wiUnitEID, const std::string& partyID, const CalcStatOverrides& o) {
    // The constant is added on top of the computed rate: 5 from the constant and 12 from row and
    // effects show as 17.
    return constants_.CRIR_MIN_CAP + CalcUnitUIStats(wiUnitEID, StatTypeEnum::CRIR, partyID, o);
}

// Recalculates the full set of shown stats for one unit in one party and stores each in its own
// component. No overrides are passed, so the stored values describe the unit as it stands. A stat
// added to the interface needs a line here and, if it counts for power, an entry in the
// constructor's list.
void UnitHelperService::CalcAndReplaceAllUIStats(WorldEntity& uiStatE, int32_t worldUnitEID, const std::string& partyID) {
    // Added once and then kept. Its presence is also what CalcAndGetUnitStatPowerV3 takes as the
    // sign that the values have been filled in.
    if (!uiStatE.hasWorldUIStatInfo()) uiStatE.AddWorldUIStatInfo(worldUnitEID, partyID);
    const int32_t id = worldUnitEID;
    const std::string& p = partyID;
    uiStatE.ReplaceWorldUIStatAD(CalcUnitUIAD(id, p));
    uiStatE.ReplaceWorldUIStatADDef(CalcUnitUIADDef(id, p));
    uiStatE.ReplaceWorldUIStatHP(CalcUnitUIHP(id, p));
    uiStatE.ReplaceWorldUIStatADDod(CalcUnitUIADDod(id, p));
    uiStatE.ReplaceWorldUIStatADRes(CalcUnitUIADRes(id, p));
    uiStatE.ReplaceWorldUIStatAP(CalcUnitUIAP(id, p));
    uiStatE.ReplaceWorldUIStatAPDef(CalcUnitUIAPDef(id, p));
    uiStatE.ReplaceWorldUIStatAPDod(CalcUnitUIAPDod(id, p));
    uiStatE.ReplaceWorldUIStatAPRes(CalcUnitUIAPRes(id, p));
    uiStatE.ReplaceWorldUIStatHPRestore(CalcUnitUIHPRestore(id, p));
    uiStatE.ReplaceWorldUIStatHealInc(CalcUnitUIHealInc(id, p));
    uiStatE.ReplaceWorldUIStatCriRate(CalcUnitUICriRate(id, p));
    uiStatE.ReplaceWorldUIStatCriDmg(CalcUnitUICriDmg(id, p));
    uiStatE.ReplaceWorldUIStatMoveSpeed(CalcUnitUIMoveSpeed(id, p));
    uiStatE.ReplaceWorldUIStatAtkDelay(CalcUnitUIAtkDelay(id, p));
    uiStatE.ReplaceWorldUIStatAtkRange(CalcUnitUIAtkRange(id, p));
    uiStatE.ReplaceWorldUIStatCooltime(CalcUnitUICooltime(id, p));
    uiStatE.ReplaceWorldUIStatADHit(CalcUnitUIADHit(id, p));
    uiStatE.ReplaceWorldUIStatAPHit(CalcUnitUIAPHit(id, p));
    uiStatE.ReplaceWorldUIStatADAmp(CalcUnitUIADAmp(id, p));
    uiStatE.ReplaceWorldUIStatAPAmp(CalcUnitUIAPAmp(id, p));
    uiStatE.ReplaceWorldUIStatADPene(CalcUnitUIADPene(id, p));
    uiStatE.ReplaceWorldUIStatAPPene(CalcUnitUIAPPene(id, p));
    uiStatE.ReplaceWorldUIStatADDmgReduce(CalcUnitUIADDmgReduce(id, p));
    uiStatE.ReplaceWorldUIStatAPDmgReduce(CalcUnitUIAPDmgReduce(id, p));
    uiStatE.ReplaceWorldUIStatADIgnoreDef(CalcUnitUIADIgnoreDef(id, p));
    uiStatE.ReplaceWorldUIStatAPIgnoreDef(CalcUnitUIAPIgnoreDef(id, p));
    uiStatE.ReplaceWorldUIStatCridRes(CalcUnitUICridRes(id, p));
}

// Finds the stat entity for the unit and party and passes on to the overload above; without such
// an entity nothing is calculated.
void UnitHelperService::CalcAndReplaceAllUIStats(WorldEntity& unitE, const std::string& partyID) {
    WorldEntity* statE = UIStatEntityOf(world_, unitE, partyID);
    if (!statE) return;
    CalcAndReplaceAllUIStats(*statE, EidOf(unitE), partyID);
}

void UnitHelperService::CalcAndReplaceAllUIStatsInParty(const std::string& partyID, GameEnums::TeamType teamType) {
    // Team value 1 means the enemy side; other values are treated as the user's side.
    const bool enemy = static_cast<int32_t>(teamType) == 1;
    WorldEntity* party = FindParty(partyID, enemy);
    if (!party || !party->hasWorldPartyUnitEids()) return;
    // A copy of the list, so a change to the party component while the units are updated cannot
    // invalidate the loop.
    const std::vector<int32_t> eids = party->worldPartyUnitEids().Value;
    for (int32_t eid : eids) {
        if (eid < 0) continue;
        if (WorldEntity* unit = ContextsExtensions::GetEntityWithId(world_, eid)) CalcAndReplaceAllUIStats(*unit, partyID);
    }
}

void UnitHelperService::AddUpdateUIStatProxy(int32_t unitEid) {
    // The default and idle parties, unless the update's party info leaves them out, then the
    // info's own party (read where the info holds it: a request changes no party info).
    static const std::string defaultParty = kDefaultPartyID, idleParty = kIdlePartyID;
    const std::string* infoParty = nullptr;
    bool withDefaults = true;
    if (world_.hasWorldUIStatUpdatePartyInfo()) {
        const auto& info = world_.worldUIStatUpdatePartyInfo();
        withDefaults = !info.ExcludeDefaultParty;
        infoParty = &info.PartyID;
    }
    // The idle party goes through the same membership test as ordinary parties, so a unit that is
    // not in it gets no request for it.
    if (withDefaults) {
        _AddUpdateUIStatProxy(unitEid, defaultParty);
        _AddUpdateUIStatProxy(unitEid, idleParty);
    }
    // If this party repeats one handled above, the request already made is found by its id and no
    // second one is created.
    if (infoParty != nullptr) _AddUpdateUIStatProxy(unitEid, *infoParty);
}

// Creates at most one pending request per unit and party. The id text is the key for finding
// duplicates, so its form has to stay the same wherever it is built.
void UnitHelperService::_AddUpdateUIStatProxy(int32_t unitEid, const std::string& partyID) {
    // "<unit eid>_<party id>", written into a text kept on this thread (the request copies it).
    thread_local std::string id;
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room. No terminator is written, which is why the length comes from the end pointer.
    char digits[16];
    const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, unitEid).ptr;
    id.assign(digits, static_cast<std::size_t>(digitsEnd - digits)).append("_").append(partyID);
    if (ContextsExtensions::GetEntityWithWorldProxyUpdateUIStat(world_, id)) {
        // Past the interface-stat system's turn the existing request may already be applied.
        if (noteLateUIStat_) lateUIStat_.emplace_back(unitEid, partyID);
        return;
    }
    // For the default party and ids ending in "_M" a request is made even if the unit is not a
    // member. For other parties it would be wasted work unless the unit holds a slot, which the
    // search below finds out.
    bool create = partyID == kDefaultPartyID || EndsWith(partyID, "_M");
    if (!create) {
        // Parties of this id on both sides are searched, since the request itself does not say
        // which side the unit is on.
        for (WorldEntity* party : ContextsExtensions::GetEntitiesWithWorldPartyID(world_, partyID)) {
            if (!party->hasWorldPartyUnitEids()) continue;
            for (int32_t eid : party->worldPartyUnitEids().Value) {
                if (eid == unitEid) {
                    create = true;
                    break;
                }
            }
            // The inner break leaves the slot loop alone; this one ends the search over parties.
            if (create) break;
        }
    }
    if (!create) return;
    world_.CreateEntity()->AddWorldProxyUpdateUIStat(id, unitEid, partyID);
    // A new request is noted as well as a repeated one, so the late list covers each accepted
    // request made while noting is on.
    if (noteLateUIStat_) lateUIStat_.emplace_back(unitEid, partyID);
}

void UnitHelperService::QueueUpdates(const std::vector<int32_t>& unitEids) {
    for (int32_t eid : unitEids) AddUpdateUIStatProxy(eid);
}

void UnitHelperService::QueueUpdatesForAllPlayerUnits() {
    std::vector<int32_t> eids;
    // The ids are gathered first because queueing creates entities in the same world, which should
    // not happen while the group's collection is being walked.
    for (WorldEntity* e : world_.GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) eids.push_back(EidOf(*e));
    QueueUpdates(eids);
}

// ---- unit queries and costs ----

std::vector<WorldEntity*> UnitHelperService::GetPlayerUnits() {
    // Asks for both the guid and the unit row component, and returns a copy of the pointers, so
    // the caller can create or change entities while going through it. IsPlayerUnit tests the guid
    // alone.
    const auto& entities =
        world_.GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).GetEntities();
    return {entities.begin(), entities.end()};
}

bool UnitHelperService::IsPlayerUnit(WorldEntity& unitE) { return unitE.hasWorldUnitGuid(); }

namespace {
// Accepts a null party, so the result of FindParty can be passed in unchecked. A true result also
// proves that the party is not null, which CalcAndGetUnitPowerV3 relies on.
bool PartyHolds(WorldEntity* party, int32_t eid) {
    if (!party || !party->hasWorldPartyUnitEids()) return false;
    for (int32_t slot : party->worldPartyUnitEids().Value) {
        if (slot == eid) return true;
    }
    return false;
}
}  // namespace

// Asks for the user's side, so an enemy party with the same id does not count.
bool UnitHelperService::IsPartyJoined(WorldEntity& unitE) { return PartyHolds(FindParty("Default", false), EidOf(unitE)); }

bool UnitHelperService::IsDefenseUnit(WorldEntity& unitE) { return PartyHolds(FindParty("Defense", false), EidOf(unitE)); }

// The returned function keeps a reference to the contexts, which must therefore outlive it.
// Battles are looked up at each call, so one that starts later is seen and one that is absent is
// skipped.
std::function<bool(int32_t worldUnitEid)> OnAnyBattleOf(const Contexts& contexts) {
    return [&contexts](int32_t worldUnitEid) {
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
            BattleContext* battle = contexts.battle(name);
            if (battle != nullptr &&
                ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle, worldUnitEid) != nullptr)
                return true;
        }
        return false;
    };
}

bool UnitHelperService::IsOnAnyBattle(WorldEntity& unitE) {
    // Without the port the answer is false, so the service also works where no battles are
    // connected.
    return ports_.isOnAnyBattle && ports_.isOnAnyBattle(EidOf(unitE));
}

// Matches on the start of the id, case-sensitive, so numbered or suffixed parties such as "Room_2"
// go to the same battle as the plain name. An id with none of these prefixes gives an empty name.
std::string UnitHelperService::GetBattleNameByPartyType(std::string_view partyID) {
    if (partyID.starts_with("Default") || partyID.starts_with("MainBattle")) return "MainBattle";
    if (partyID.starts_with("Room")) return "RoomBattle";
    if (partyID.starts_with("Arena") || partyID.starts_with("Defense")) return "ArenaBattle";
    return {};
}

void UnitHelperService::UpdateCurrentActiveSkillID(WorldEntity& unitE) {
    if (!unitE.hasWorldGDUnit() || !unitE.worldGDUnit().GDUnit || !unitE.hasWorldUnitFollowLevel()) return;
    const auto* skill =
        Queries().GetActiveSkillForUnit(unitE.worldGDUnit().GDUnit->id, unitE.worldUnitFollowLevel().Value);
    // When no skill is found for this level, the id stored earlier stays in place.
    if (skill) unitE.ReplaceWorldUnitActiveSkillCurrentID(skill->id);
}

// Puts the stage values on an enemy unit. They have to be there before its stats are calculated,
// because CalcUnitUIStats and AddMonsterGear read them from the unit.
void UnitHelperService::AppendEnemyBonusData(WorldEntity& unitE, int32_t overrideRarity, float atkFactor, float hpFactor,
                                             int32_t gearGrade, int32_t gearUpgrade) {
    // A negative rarity means no stamp, and the stats then use the rarity of the unit's row.
    // Rarity 0 is a real value and is stamped.
    if (overrideRarity >= 0) unitE.AddWorldUnitRarityOverride(overrideRarity);
    unitE.AddWorldUnitStageStatRate(atkFactor, hpFactor);
    unitE.AddWorldUnitStageGearOverride(gearGrade, gearUpgrade);
}

// A null unit gives kNoInnerLevel, but a unit without a row is an error. The bonus comes from the
// rarity of the row.
int32_t UnitHelperService::GetInnerLevel(WorldEntity* unitE) {
    if (!unitE) return kNoInnerLevel;
    const GD::Unit* row = unitE->hasWorldGDUnit() ? unitE->worldGDUnit().GDUnit : nullptr;
    if (!row) throw ZRException("GetInnerLevel: the unit has no unit row");
    const auto* bonus = Data().Get<GD::UnitStatBonusLevel>(row->rarity);
    if (!bonus) throw ZRException("GetInnerLevel: no UnitStatBonusLevel row for rarity " + std::to_string(row->rarity));
    const int32_t level = unitE->hasWorldUnitFollowLevel() ? unitE->worldUnitFollowLevel().Value : 0;
    return InnerLevelOf(level, bonus->innerLevel);
}

// Finds the strongest user unit of one family and faction and records it as the base for that
// pair. It goes through the whole group each time, so it gives the right answer after a gain, a
// loss or a level change alike.
void UnitHelperService::UpdateDefaultPowerBaseUnit(const std::string& family, GameEnums::Faction faction) {
    WorldEntity* best = nullptr;
    int32_t bestInner = kNoInnerLevel;
    for (WorldEntity* e : world_.GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) {
        if (e->isWorldDestroyed() || !e->hasWorldGDUnit() || !e->worldGDUnit().GDUnit) continue;
        const GD::Unit& row = *e->worldGDUnit().GDUnit;
        if (row.family != family || row.Faction() != faction) continue;
        const int32_t inner = GetInnerLevel(e);
        // The first unit of the highest inner level wins (a stable descending order).
        if (!best || inner > bestInner) {
            best = e;
            bestInner = inner;
        }
    }
    // The component is set up empty on first use; later calls change the same map in place and
    // keep the entries of other families.
    if (!world_.hasWorldUnitDefaultPowerBaseUnits()) world_.SetWorldUnitDefaultPowerBaseUnits({});
    auto& data = world_.worldUnitDefaultPowerBaseUnits().Data;
    if (best) {
        data[family][faction] = std::pair{EidOf(*best), bestInner};
        // Marks the chosen unit alone for a new default power. A unit that held the place before
        // is not touched here.
        best->isWorldUnitDefaultPowerUpdateDirty(true);
    } else {
        // Stores an explicit empty entry, so a base that was destroyed or removed does not linger.
        data[family][faction] = std::nullopt;
    }
    // Requested in both cases, since losing the last unit of a family changes the account power as
    // much as gaining one.
    AddUpdateAccountPowerProxy();
}

int64_t UnitHelperService::GetUnitDefaultPower(int32_t unitEid) {
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(world_, unitEid);
    return unit && unit->hasWorldUnitDefaultPower() ? unit->worldUnitDefaultPower().Value : 0;
}

// The row is keyed by the level being left, so level 5 gives the price of going from 5 to 6. A
// level without a row costs 0; the three functions below work the same way. The crystal price is
// held in the exp field.
int64_t UnitHelperService::GetUnitLevelUpCostCrystal(int32_t currLevel) {
    const auto* row = Data().Get<GD::UnitLevel>(currLevel);
    return row ? row->exp : 0;
}

int64_t UnitHelperService::GetUnitLevelUpCostEssence(int32_t currLevel) {
    const auto* row = Data().Get<GD::UnitLevel>(currLevel);
    return row ? row->essence : 0;
}

int64_t UnitHelperService::GetUnitLevelUpCostGold(int32_t currLevel) {
    const auto* row = Data().Get<GD::UnitLevel>(currLevel);
    return row ? row->gold : 0;
}

int32_t UnitHelperService::GetUnitLevelUpCostHolyBranch(int32_t currLevel) {
    const auto* row = Data().Get<GD::UnitLevel>(currLevel);
    return row ? row->holyBranch : 0;
}

namespace {
// Adds up the cost of the steps already taken. Body level 4 sums the costs of levels 1, 2 and 3,
// and body level 1 gives 0. A null unit or one without a body level also gives 0.
template <class Cost>
int64_t SumLevelCosts(WorldEntity* unit, Cost cost) {
    if (!unit || !unit->hasWorldUnitBodyLevel()) return 0;
    int64_t sum = 0;
    for (int32_t level = 1; level < unit->worldUnitBodyLevel().Value; ++level) sum += cost(level);
    return sum;
}
}  // namespace

int64_t UnitHelperService::GetTotalUsedCrystal(int32_t unitEid) {
    return SumLevelCosts(ContextsExtensions::GetEntityWithId(world_, unitEid),
                         [this](int32_t l) { return GetUnitLevelUpCostCrystal(l); });
}

int64_t UnitHelperService::GetTotalUsedEssence(int32_t unitEid) {
    return SumLevelCosts(ContextsExtensions::GetEntityWithId(world_, unitEid),
                         [this](int32_t l) { return GetUnitLevelUpCostEssence(l); });
}

int64_t UnitHelperService::GetTotalUsedGold(int32_t unitEid) {
    return SumLevelCosts(ContextsExtensions::GetEntityWithId(world_, unitEid),
                         [this](int32_t l) { return GetUnitLevelUpCostGold(l); });
}

int64_t UnitHelperService::GetTotalUsedHolyBranch(int32_t unitEid) {
    return SumLevelCosts(ContextsExtensions::GetEntityWithId(world_, unitEid),
                         [this](int32_t l) { return static_cast<int64_t>(GetUnitLevelUpCostHolyBranch(l)); });
}

// All four currencies must cover the next step and the level must be below the unit's maximum. A
// level without a cost row is free in each currency, so the comparison with the maximum is what
// stops a unit there.
bool UnitHelperService::IsUnitReadyToLevelUp(WorldEntity& unitE) {
    const int32_t level = unitE.hasWorldUnitBodyLevel() ? unitE.worldUnitBodyLevel().Value : 0;
    const int32_t max = facade_.GetUnitMaxLevel(unitE);
    if (facade_.GetVaultCurrency(CrnType::crystal) < GetUnitLevelUpCostCrystal(level)) return false;
    if (facade_.GetVaultCurrency(CrnType::essence) < GetUnitLevelUpCostEssence(level)) return false;
    if (facade_.GetVaultCurrency(CrnType::gold) < GetUnitLevelUpCostGold(level)) return false;
    if (facade_.GetInvenItemCount("HOLY_BRANCH") < GetUnitLevelUpCostHolyBranch(level)) return false;
    return level < max;
}

int32_t UnitHelperService::GetUnitDisassemRegionCoin(const GD::Unit& gdUnit) {
    const auto* row = Data().Get<GD::UnitDisassemCoin>(gdUnit.rarity);
    // A missing row and a negative amount both count as no refund, so the result is never below 0.
    if (!row || row->coin < 0) return 0;
    return row->coin;
}

// An item id that is not in the data costs 0 here, whereas the gear power calculation throws for
// the same case.
int32_t UnitHelperService::GetGearMagicEnchantCostGold(const std::string& itemID) {
    const auto* item = Data().Get<GD::Item>(itemID);
    return item ? item->ecCostGold : 0;
}

int32_t UnitHelperService::GetTotalUsedRegionPiece(int32_t) { return 0; }

// ---- power ----

void UnitHelperService::AddUpdateAccountPowerProxy() {
    // Noted before the duplicate test, so a late call is remembered even when a request is already
    // pending.
    if (noteLatePower_) latePower_ = true;
    // One pending request is enough, because it carries no unit or party of its own.
    if (!world_.GetGroup(WorldMatcher::WorldProxyUpdateAccountPower()).GetEntities().empty()) return;
    world_.CreateEntity()->isWorldProxyUpdateAccountPower(true);
}

// Gives the weighted sum of the unit's interface stats, the basis of both unit and monster power.
// It reads stored values from the stat entity, so pending stat updates have to be applied first
// for the sum to reflect them.
float UnitHelperService::CalcAndGetUnitStatPowerV3(WorldEntity& unitE, const std::string& partyID) {
    WorldEntity* s = GetUnitStatEntity(EidOf(unitE), partyID);
    if (!s) throw ZRException("CalcAndGetUnitStatPowerV3: the unit has no interface stats for party " + partyID);
    // Fills the values the first time alone. Once the info component exists the stored values are
    // used as they are, without a recalculation.
    if (!s->hasWorldUIStatInfo()) CalcAndReplaceAllUIStats(unitE, partyID);
    const GD::Unit& row = *unitE.worldGDUnit().GDUnit;
    const GD::UnitStat& stat = *row.GetUnitStat();
    const float defBase = Constant("UNIT_DEF_BASE");
    // Defence as a share of incoming damage; no share when base and defence add up to 0.
    auto resistance = [defBase](float d, float r) {
        // Example with a base of 100, defence 100 and resistance 10: the share is 0.5, and (0.5 +
        // 0.1) * 100 gives 60.
        const float denom = defBase + d;
        const float share = denom == 0.0f ? 0.0f : d / denom;
        return (share + r / 100.0f) * 100.0f;
    };
    float sum = 0.0f;
    for (const PowerStat& ps : unitPowerStatList_) {
        float w = Constant(ps.weightKey);
        float v = 0.0f;
        switch (ps.type) {
            case StatTypeEnum::AD:
                v = s->worldUIStatAD().Value;
                // A unit whose rate for this kind of attack is 0 still gets credit for the stat,
                // but with its weight multiplied by a separate constant. AP below works the same
                // way.
                if (stat.ad_rate == 0.0f) w = w * Constant("POWER_V3_SUB_ATK_TYPE_RATE");
                break;
            case StatTypeEnum::AP:
                v = s->worldUIStatAP().Value;
                if (stat.ap_rate == 0.0f) w = w * Constant("POWER_V3_SUB_ATK_TYPE_RATE");
                break;
            case StatTypeEnum::AD_DOD: v = s->worldUIStatADDod().Value; break;
            case StatTypeEnum::AD_HIT: v = s->worldUIStatADHit().Value; break;
            // Defence and resistance are joined into one percentage and weighed under the
            // resistance key, so neither is weighed on its own.
            case StatTypeEnum::AD_RES: v = resistance(s->worldUIStatADDef().Value, s->worldUIStatADRes().Value); break;
            case StatTypeEnum::AP_DOD: v = s->worldUIStatAPDod().Value; break;
            case StatTypeEnum::AP_HIT: v = s->worldUIStatAPHit().Value; break;
            case StatTypeEnum::AP_RES: v = resistance(s->worldUIStatAPDef().Value, s->worldUIStatAPRes().Value); break;
            case StatTypeEnum::HP: v = s->worldUIStatHP().Value; break;
            case StatTypeEnum::CRIR: v = s->worldUIStatCriRate().Value; break;
            case StatTypeEnum::CRID: v = s->worldUIStatCriDmg().Value; break;
            case StatTypeEnum::MSPD: v = s->worldUIStatMoveSpeed().Value; break;
            // Delay and cooldown shrink as a unit improves, so they are turned into a gain over
            // the row's value; weighing the raw time would reward slower units. An unchanged delay
            // contributes 0.
            case StatTypeEnum::ADLY: v = GainPercent(row.atkDelay_s, s->worldUIStatAtkDelay().Value); break;
            case StatTypeEnum::HP_RESTORE: v = s->worldUIStatHPRestore().Value; break;
            case StatTypeEnum::COOL: v = GainPercent(stat.skillCooltime, s->worldUIStatCooltime().Value); break;
            case StatTypeEnum::AD_PENE: v = s->worldUIStatADPene().Value; break;
            case StatTypeEnum::AP_PENE: v = s->worldUIStatAPPene().Value; break;
            case StatTypeEnum::AD_IG_DEF: v = s->worldUIStatADIgnoreDef().Value; break;
            case StatTypeEnum::AP_IG_DEF: v = s->worldUIStatAPIgnoreDef().Value; break;
            case StatTypeEnum::CRID_RES: v = s->worldUIStatCridRes().Value; break;
            case StatTypeEnum::HEAL_INC: v = s->worldUIStatHealInc().Value; break;
            default: break;
        }
        sum = sum + v * w;
    }
    return sum;
}

// The rate is looked up by the skill's level, not the unit's; the unit level serves to pick the
// skill. No skill, the "A_NULL" group and a missing row all give 0, which leaves the power
// unraised.
float UnitHelperService::CalcAndGetUnitActiveSkillPowerV3Rate(const std::string& unitID, int32_t unitLv) {
    const auto* skill = Queries().GetActiveSkillForUnit(unitID, unitLv);
    if (!skill || skill->groupID == "A_NULL") return 0.0f;
    const auto* row = Data().Get<GD::PowerV3ActiveSkill>(skill->skillLv);
    return row ? row->value : 0.0f;
}

float UnitHelperService::CalcAndGetUnitUpperPassiveSkillPowerV3Rate(WorldEntity& unitE) {
    // A unit without the component is looked up under level 0, so a row for 0 would apply to it.
    const int32_t key = unitE.hasWorldUnitUpperPassiveSkillLevel() ? unitE.worldUnitUpperPassiveSkillLevel().Value : 0;
    const auto* row = Data().Get<GD::PowerV3UpperPassiveSkill>(key);
    return row ? row->value : 0.0f;
}

// The first listed set of the wanted region decides. If its grade has no row the result is 0, and
// later sets of that region are not tried.
float UnitHelperService::CalcAndGetRelicSetPowerV3Rate(GameEnums::Region region) {
    if (!world_.hasWorldRelicUserSetEffect()) return 0.0f;
    for (const std::string& setID : world_.worldRelicUserSetEffect().RelicSetIDs) {
        const auto* set = Data().Get<GD::RelicSet>(setID);
        if (!set || set->Region() != region) continue;
        const auto* row = Data().Get<GD::PowerV3RelicSet>(set->grade);
        return row ? row->value : 0.0f;
    }
    return 0.0f;
}

// Unit power is the stat sum times a growth factor, times a final rate, rounded down. The factor
// comes from active skill, upper passive skill and, for party members, the relic set of the unit's
// region.
int64_t UnitHelperService::CalcAndGetUnitPowerV3(WorldEntity& unitE, const std::string& partyID) {
    // Looks on the unit's own side, so an enemy unit is tested against the enemy party of this id.
    WorldEntity* party = FindParty(partyID, !unitE.isWorldUserOwned());
    const bool member = PartyHolds(party, EidOf(unitE));
    const float s = CalcAndGetUnitStatPowerV3(unitE, partyID);
    const GD::Unit& row = *unitE.worldGDUnit().GDUnit;
    const int32_t level = unitE.hasWorldUnitFollowLevel() ? unitE.worldUnitFollowLevel().Value : 0;
    const float a = CalcAndGetUnitActiveSkillPowerV3Rate(row.id, level);
    const float u = CalcAndGetUnitUpperPassiveSkillPowerV3Rate(unitE);
    float r = 0.0f;
    // Membership is tested first because it guarantees a party pointer that is not null. A unit
    // previewed outside the party gets no relic share.
    if (member && party->hasWorldPartyRelicRegionSetAvailHash() &&
        party->worldPartyRelicRegionSetAvailHash().Regions.contains(row.Region())) {
        r = CalcAndGetRelicSetPowerV3Rate(row.Region());
    }
    // The rates are added together, not multiplied one by one, and the 1 keeps the stat sum intact
    // when all are 0.
    const float base = ((a + 1.0f) + u) + r;
    const float exponent = Constant("POWER_V3_INC_CONTROL_VALUE") + 2.0f;
    // If the control constant is 0 the exponent is 2: skill rates of 0.1 and 0.1 make a base of
    // 1.2, and a stat sum of 1000 becomes about 1440 before the final rate.
    const double power = std::floor(std::pow(static_cast<double>(base), static_cast<double>(exponent)) *
                                    static_cast<double>(s) * static_cast<double>(Constant("POWER_V3_INC_FINAL_RATE")));
    return Utilities::ZRInteger::DoubleToLong(power);
}

int64_t UnitHelperService::CalcAndGetUnitPowerV3(int32_t worldUnitEid, const std::string& partyID) {
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(world_, worldUnitEid);
    // An unknown id counts as power 0, which lets GetPartyPower add up slots without checking that
    // the units still exist.
    return unit ? CalcAndGetUnitPowerV3(*unit, partyID) : 0;
}

// The unit formula without the upper passive and relic shares, so the base is 1 plus the active
// skill rate. The unit must have its row, and stage values must be in place before the first call,
// as the stats are stored then.
int64_t UnitHelperService::CalcAndGetMonsterPowerV3(WorldEntity& unitE, const std::string& partyID) {
    const float s = CalcAndGetUnitStatPowerV3(unitE, partyID);
    const int32_t level = unitE.hasWorldUnitFollowLevel() ? unitE.worldUnitFollowLevel().Value : 0;
    const float a = CalcAndGetUnitActiveSkillPowerV3Rate(unitE.worldGDUnit().GDUnit->id, level);
    const float base = a + 1.0f;
    const float exponent = Constant("POWER_V3_INC_CONTROL_VALUE") + 2.0f;
    const double power = std::floor(std::pow(static_cast<double>(base), static_cast<double>(exponent)) *
                                    static_cast<double>(s) * static_cast<double>(Constant("POWER_V3_INC_FINAL_RATE")));
    return Utilities::ZRInteger::DoubleToLong(power);
}

int64_t UnitHelperService::GetPartyPower(WorldEntity& partyE) {
    if (!partyE.hasWorldPartyID() || !partyE.hasWorldPartyUnitEids()) return 0;
    // Id and slots are copied, because working out a unit's power can fill in stat components
    // while the loop is running.
    const std::string partyID = partyE.worldPartyID().Value;
    const std::vector<int32_t> eids = partyE.worldPartyUnitEids().Value;
    // Summed in single precision: past 2^24 the sum rounds, and that rounded value is what the
    // server receives with the party.
    float sum = 0.0f;
    for (int32_t eid : eids) {
        if (eid < 0) continue;
        sum = sum + static_cast<float>(CalcAndGetUnitPowerV3(eid, partyID));
    }
    return Utilities::ZRInteger::FloorToLong(sum);
}

// Weighs the stat effects of a gear at a given upgrade, together with those of an enchant item if
// an id is given. It works from records alone, so it also serves gear that has no entity.
float UnitHelperService::CalcAndGetGearStatPowerV3ByGDGear(const GD::Gear& gear, int32_t upgrade,
                                                           const std::string& mcItemID) {
    // A copy of the gear's list, since the item's effects are appended and the shared record must
    // stay unchanged.
    std::vector<std::string> effectIDs = gear.effectIDs;
    if (!mcItemID.empty()) {
        const auto* item = Data().Get<GD::Item>(mcItemID);
        if (!item) throw ZRException("CalcAndGetGearStatPowerV3ByGDGear: no item " + mcItemID);
        effectIDs.insert(effectIDs.end(), item->ecEffectIDs.begin(), item->ecEffectIDs.end());
    }
    auto weight = [this](StatTypeEnum type, GameEnums::StatApplyTypeEnum applyType) {
        std::string key = "POWER_V3_GEAR_" + ZR::EnumToString(type);
        // Defence and HP occur both as percent and as flat amounts, whose numbers are not
        // comparable, so the apply type becomes part of their weight key. Other stats have one
        // weight for both.
        if (type == StatTypeEnum::AD_DEF || type == StatTypeEnum::AP_DEF || type == StatTypeEnum::HP) {
            key += "_" + ZR::EnumToString(applyType);
        }
        return Constant(key);
    };
    float sum = 0.0f;
    for (const std::string& effectID : effectIDs) {
        const auto* effect = Data().GetPE<GD::PassiveEffect_STAT>(effectID);
        // An effect of another kind, or an id without a row, raises an error, so a wrong entry
        // shows up instead of quietly lowering the power.
        if (!effect) throw ZRException("CalcAndGetGearStatPowerV3ByGDGear: " + effectID + " is no stat effect");
        const float value = Queries().GetGearPassiveEffectStatValue(gear, effectID, upgrade, false);
        // A combined effect gives its full value to both halves: a TOTAL_ATK value of 10 adds 10
        // times the AD weight and 10 times the AP weight.
        if (auto split = SplitCombined(effect->StatType())) {
            sum = sum + value * weight(split->first, effect->ApplyType());
            sum = sum + value * weight(split->second, effect->ApplyType());
        } else {
            sum = sum + value * weight(effect->StatType(), effect->ApplyType());
        }
    }
    return sum;
}

int64_t UnitHelperService::CalcAndGetGearPowerV3ByGDGear(const GD::Gear& gear, int32_t upgrade,
                                                         const std::string& mcItemID) {
    // Gear power grows in direct proportion to the stat sum; the skill factor and exponent of unit
    // power play no part.
    const float power = CalcAndGetGearStatPowerV3ByGDGear(gear, upgrade, mcItemID) * Constant("POWER_V3_INC_FINAL_RATE");
    return Utilities::ZRInteger::FloorToLong(power);
}

// Collects upgrade and enchant item from the entity, with 0 and no item as defaults, and passes on
// to the record version. An entity without a gear row has power 0.
int64_t UnitHelperService::CalcAndGetGearPowerV3(WorldEntity& gearE) {
    if (!gearE.hasWorldGDGear() || !gearE.worldGDGear().GDGear) return 0;
    const int32_t upgrade = gearE.hasWorldGearUpgrade() ? gearE.worldGearUpgrade().Value : 0;
    const std::string mc = gearE.hasWorldGearMCItemID() ? gearE.worldGearMCItemID().Value : std::string();
    return CalcAndGetGearPowerV3ByGDGear(*gearE.worldGDGear().GDGear, upgrade, mc);
}

int64_t UnitHelperService::CalcAndGetColdGearPowerV3(WorldEntity& coldGearE) {
    if (!coldGearE.hasWorldArmoryColdGearID()) return 0;
    // Cold gear keeps gear id, upgrade and enchant item together in one id text, which is taken
    // apart here so that the same calculation can be used.
    const auto cg = ZR::Types::ColdGearID::ParseColdGearID(coldGearE.worldArmoryColdGearID().Value);
    const auto* gear = Data().Get<GD::Gear>(cg.gearID);
    if (!gear) throw ZRException("CalcAndGetColdGearPowerV3: no gear " + cg.gearID);
    return CalcAndGetGearPowerV3ByGDGear(*gear, cg.upgrade, cg.mcItemID);
}


// ---- line-up powers ----

int64_t UnitHelperService::GetPowerFromUnitInfos(const std::vector<GD::SpawnUnitInfo>& unitInfos) {
    // Each enemy is built as a real unit, measured and removed again, so its stats go through the
    // same calculation as those of a fought unit. The total is kept as an integer, unlike the
    // single-precision sum of GetPartyPower.
    int64_t sum = 0;
    for (const GD::SpawnUnitInfo& info : unitInfos) {
        WorldEntity* unit = facade_.WI().CreateWorldInstEnemyUnit(info.UnitID, info.Level, kDefaultPartyID, nullptr, nullptr);
        if (!unit) continue;
        // Has to come between creation and the power calculation, which fills the stats on first
        // use and would otherwise store them without rarity stamp, stage factors and gear.
        AppendEnemyBonusData(*unit, info.Rarity, static_cast<float>(info.ATKFactor), static_cast<float>(info.HPFactor),
                             info.GearGrade, info.GearUpgrade);
        const int64_t power = CalcAndGetMonsterPowerV3(*unit, kDefaultPartyID);
        // The unit served for measuring alone, and the power was taken into a local value before
        // this, as the entity must not be used afterwards.
        facade_.WI().DestroyWorldInstUnit(*unit);
        sum += power;
    }
    return sum;
}

int64_t UnitHelperService::GetFieldStagePowerFromCache(const GD::FieldStage& gdStage) {
    // A stored 0 stands for not calculated yet. The result is written back into the shared stage
    // record, so later calls skip the building of units; a stage whose power really is 0 is worked
    // out each time.
    if (gdStage.FieldStagePower == 0) gdStage.UpdateFieldStagePower(GetPowerFromUnitInfos(gdStage.RealWaveUnitInfos));
    return gdStage.FieldStagePower;
}

int64_t UnitHelperService::GetRoomStagePowerFromCache(const GD::RoomStage& gdStage) {
    if (gdStage.RoomStagePower == 0) gdStage.UpdateRoomStagePower(GetPowerFromUnitInfos(gdStage.RealWaveUnitInfos));
    return gdStage.RoomStagePower;
}

int64_t UnitHelperService::GetScaledSpawnWavePowerFromCache(const GD::ScaledSpawnWave& gdSSW, int32_t lvDeltaMob,
                                                            int32_t lvDeltaBoss) {
    // The two level shifts change the enemies of the wave, so each pair has its own entry. Shifts
    // (1, 2) and (2, 1) are stored apart.
    const std::pair key{lvDeltaMob, lvDeltaBoss};
    auto it = gdSSW.ScaledSpawnWavePower.find(key);
    if (it != gdSSW.ScaledSpawnWavePower.end() && it->second != 0) return it->second;
    const int64_t power = GetPowerFromUnitInfos(gdSSW.GetRealWaveSpawnListFor(lvDeltaMob, lvDeltaBoss));
    // Zero is not stored, as the lookup above would pass over it anyway. Writing through the index
    // replaces an older zero entry if one exists.
    if (power != 0) gdSSW.ScaledSpawnWavePower[key] = power;
    return power;
}

}  // namespace World
