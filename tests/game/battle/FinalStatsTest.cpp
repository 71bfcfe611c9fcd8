// Final stats: the buff and debuff sums, the shared formula, the per-stat floors and caps, the
// delay factors and the refresh after a buff changes.
#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "BattleFixture.h"
#include "game/base/ZRException.h"
#include "game/battle/BuffStatIndex.h"

namespace BattleTest {
namespace {

using GameEnums::ActiveSkillEffectType;
using GameEnums::StatApplyTypeEnum;
using GameEnums::StatTypeEnum;

// Each buff or debuff is an entity of its own that names its unit by id, so a test can replace or
// destroy a single instance through the returned pointer without touching the unit.
class FinalStatsTest : public BattleFixture {
protected:
    // Duration and effect id are the same for each instance, so only the stat, apply type, value,
    // stacking flag and side can decide a result. The order of calls counts as well, because the
    // earliest instance wins a tie.
    BattleEntity* Buff(BattleEntity& unit, StatTypeEnum stat, StatApplyTypeEnum apply, float value, bool overlap = false,
                       ActiveSkillEffectType type = ActiveSkillEffectType::BUFF) {
        BattleEntity* e = battle.CreateEntity();
        e->AddBattleActiveSkillBuffDebuffInst(unit.id().Value, "FX", type, stat, apply, 10.0f, value, overlap, "");
        return e;
    }
    BattleEntity* Debuff(BattleEntity& unit, StatTypeEnum stat, StatApplyTypeEnum apply, float value,
                         bool overlap = false) {
        return Buff(unit, stat, apply, value, overlap, ActiveSkillEffectType::DEBUFF);
    }
};

// Non-stacking buffs compete by what they are worth on the base of 500, so the 10 % rate (50)
// beats the flat 40, which then adds nothing. The winner is reported in its own terms: buffRate is
// 10, and the buffAbs of 10 comes from the two stacking fives alone.
TEST_F(FinalStatsTest, StrongestNonStackingBuffWinsByEffectAndStackingOnesAddOnTop) {
    BattleEntity* unit = MakeUnit();
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::ABS, 40);   // key 40
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::RATE, 10);  // key 500 x 10 % = 50
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::ABS, 5, true);
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::ABS, 5, true);
    const auto s = Service().CalcActiveSkillBuffDebuffPct(*unit, StatTypeEnum::AD, 500);
    EXPECT_EQ(s.buffRate, 10);
    EXPECT_EQ(s.buffAbs, 10);
    EXPECT_EQ(s.debuffRate, 0);
    EXPECT_EQ(s.debuffAbs, 0);
}

// On a base of 100 the rate and the flat buff are both worth 10, so only their order can separate
// them. The stacking TOTAL_ATK buff takes no part in that contest and is added for AD and AP
// alike.
TEST_F(FinalStatsTest, OnEqualKeysTheFirstCandidateWinsAndTotalsJoinBothMembers) {
    BattleEntity* unit = MakeUnit();
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::RATE, 10);       // key 10 on base 100
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::ABS, 10);        // key 10: later, loses
    Buff(*unit, StatTypeEnum::TOTAL_ATK, StatApplyTypeEnum::ABS, 7, true);
    auto& s = Service();
    const auto ad = s.CalcActiveSkillBuffDebuffPct(*unit, StatTypeEnum::AD, 100);
    EXPECT_EQ(ad.buffRate, 10);
    EXPECT_EQ(ad.buffAbs, 7);
    const auto ap = s.CalcActiveSkillBuffDebuffPct(*unit, StatTypeEnum::AP, 100);
    EXPECT_EQ(ap.buffRate, 0) << "an AD buff does not count for AP";
    EXPECT_EQ(ap.buffAbs, 7) << "a TOTAL_ATK buff counts for AP too";
}

// A replaced instance moves to the end of its unit's instances, so it loses a tie it won
// before; a replaced value counts at once; a removed one no longer counts. The same whether
// the stats were queried before the changes or first after them.
TEST_F(FinalStatsTest, ReplacesAndRemovesReorderAndUpdateTheCandidates) {
    for (const bool queriedFirst : {false, true}) {
        SCOPED_TRACE(queriedFirst ? "queried before the changes" : "first queried after the changes");
        // A new unit for each round keeps the instances left by the round before out of the sums,
        // since those still belong to the old unit.
        BattleEntity* unit = MakeUnit();
        auto& s = Service();
        BattleEntity* rate = Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::RATE, 10);  // key 10 on base 100
        BattleEntity* abs = Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::ABS, 10);    // key 10: later, loses
        BattleEntity* stack = Buff(*unit, StatTypeEnum::TOTAL_ATK, StatApplyTypeEnum::ABS, 5, true);
        // This one must stay out of the AD sums. It shows up only in the last check, where AP gets
        // 50 from it and 12 from the replaced TOTAL_ATK buff, 62 in all.
        Buff(*unit, StatTypeEnum::AP, StatApplyTypeEnum::ABS, 50);
        // The first round's query makes the battle's lists of instances by stat from the
        // instances as they are then.
        ASSERT_EQ(battle.HasEntityIndex(Battle::BuffStatIndex::kName), queriedFirst);
        if (queriedFirst) {
            const auto before = s.CalcActiveSkillBuffDebuffPct(*unit, StatTypeEnum::AD, 100);
            EXPECT_EQ(before.buffRate, 10);
            EXPECT_EQ(before.buffAbs, 5);
        }
        // A copy, so the arguments of the replace do not depend on the component that is being
        // replaced.
        const auto r = rate->battleActiveSkillBuffDebuffInst();
        // All values stay the same here, so a changed result can only come from the new position
        // in the order.
        rate->ReplaceBattleActiveSkillBuffDebuffInst(r.OwnerEID, r.EffectID, r.BuffType, r.statTypeEnum,
                                                     r.statApplyTypeEnum, r.Duration, r.Value, r.Overlap, r.EffPrefab);
        const auto t = stack->battleActiveSkillBuffDebuffInst();
        stack->ReplaceBattleActiveSkillBuffDebuffInst(t.OwnerEID, t.EffectID, t.BuffType, t.statTypeEnum,
                                                      t.statApplyTypeEnum, t.Duration, 12, t.Overlap, t.EffPrefab);
        const auto replaced = s.CalcActiveSkillBuffDebuffPct(*unit, StatTypeEnum::AD, 100);
        EXPECT_EQ(replaced.buffRate, 0) << "the replaced rate buff moved behind the absolute one";
        // The flat buff now comes first and wins the tie with 10, and the stacking buff adds its
        // new value of 12 instead of 5.
        EXPECT_EQ(replaced.buffAbs, 22);
        // With the flat buff gone the rate buff is the only non-stacking AD candidate left, so it
        // wins again from its later position.
        abs->Destroy();
        const auto removed = s.CalcActiveSkillBuffDebuffPct(*unit, StatTypeEnum::AD, 100);
        EXPECT_EQ(removed.buffRate, 10);
        EXPECT_EQ(removed.buffAbs, 12);
        EXPECT_EQ(s.CalcActiveSkillBuffDebuffPct(*unit, StatTypeEnum::AP, 100).buffAbs, 62);
    }
}

// The sums against the rule itself over a long run of instances made, replaced and removed:
// crowds of equal rate buffs (which the lists' summaries answer), rates a hair apart that tie
// once multiplied, values a hair apart with the same rate, stacking, absolute, non-finite and
// total instances, and base stats that are positive, zero, negative, tiny, huge or not a number.
TEST_F(FinalStatsTest, SumsMatchTheRuleOverChangingInstances) {
    // Two values whose rates (value / 100) are equal, and two whose rates are a hair apart.
    float sameRateA = 13.0f, sameRateB = std::nextafter(13.0f, 20.0f);
    // Walks up from 13 one float at a time until two neighbours give the same quotient by 100.
    // Such a pair ties on any base although the values differ, so the reported rate shows which of
    // the two was chosen.
    while (sameRateB / 100.0f != sameRateA / 100.0f) {
        sameRateA = sameRateB;
        sameRateB = std::nextafter(sameRateB, 20.0f);
    }
    const float nearRate = std::nextafter(10.0f, 11.0f);
    // The order matters: plain draws in the random run use only the first eight entries, where 10
    // fills half the places and so makes many ties. The 5, the negative value, NaN and infinity
    // come up only in draws that are not plain.
    const float values[] = {10, 10, 10, 10, 20, nearRate, sameRateA, sameRateB, 5, -10,
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    // Each base strains the comparison in its own way. At -5 a 10 % buff is worth -0.5 and a 20 %
    // buff -1, so the smaller rate wins. At 0 the finite rates all tie, and with NaN no rate key
    // compares greater than another.
    const float bases[] = {100, 1, 3.3e38f, 1e-40f, 0, -5, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(), 7.77f};

    // The rule: the candidates in the owner index's order, the unit's instances of the stat
    // first and those of its total after them.
    auto rule = [&](const BattleEntity& unit, StatTypeEnum stat, float base) {
        std::vector<const Battle::ActiveSkill::BuffDebuffInstComponent*> candidates;
        const auto& mine = ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(battle, unit.id().Value);
        const std::optional<StatTypeEnum> total = GameEnums::TotalStatOf(stat);
        for (const BattleEntity* e : mine) {
            if (e->battleActiveSkillBuffDebuffInst().statTypeEnum == stat) candidates.push_back(&e->battleActiveSkillBuffDebuffInst());
        }
        for (const BattleEntity* e : mine) {
            if (total && e->battleActiveSkillBuffDebuffInst().statTypeEnum == *total) {
                candidates.push_back(&e->battleActiveSkillBuffDebuffInst());
            }
        }
        Battle::LogicService::BuffDebuffSums sums;
        for (const auto side : {ActiveSkillEffectType::BUFF, ActiveSkillEffectType::DEBUFF}) {
            const Battle::ActiveSkill::BuffDebuffInstComponent* strongest = nullptr;
            float strongestKey = 0;
            for (const auto* c : candidates) {
                if (c->BuffType != side || c->Overlap) continue;
                // The division comes before the multiplication on purpose: the other order can
                // round differently and so make or break a tie between rates that lie close
                // together.
                const float key = c->statApplyTypeEnum == StatApplyTypeEnum::RATE ? base * (c->Value / 100.0f) : c->Value;
                // The first candidate is taken whatever its key, so a lone negative buff still
                // counts. After that only a strictly greater key wins, which keeps the earliest of
                // equals. A NaN key in first place is never displaced, and a later one never wins.
                if (strongest == nullptr || key > strongestKey) {
                    strongest = c;
                    strongestKey = key;
                }
            }
            float rate = 0, abs = 0;
            if (strongest != nullptr) {
                if (strongest->statApplyTypeEnum == StatApplyTypeEnum::RATE) rate = strongest->Value;
                else if (strongest->statApplyTypeEnum == StatApplyTypeEnum::ABS) abs = strongest->Value;
            }
            // Stacking values are added one by one in candidate order onto the winner's value.
            // Float addition depends on its order, so summing them apart and adding the winner at
            // the end could change the last bits.
            for (const auto* c : candidates) {
                if (c->BuffType != side || !c->Overlap) continue;
                if (c->statApplyTypeEnum == StatApplyTypeEnum::RATE) rate += c->Value;
                else if (c->statApplyTypeEnum == StatApplyTypeEnum::ABS) abs += c->Value;
            }
            (side == ActiveSkillEffectType::BUFF ? sums.buffRate : sums.debuffRate) = rate;
            (side == ActiveSkillEffectType::BUFF ? sums.buffAbs : sums.debuffAbs) = abs;
        }
        return sums;
    };
    // Comparing bit patterns lets a NaN result match the same NaN, which == would never do, and
    // tells 0 from -0.
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    auto& s = Service();
    // Querying AP next to AD shows that TOTAL_ATK instances reach both stats and AD instances only
    // one. A failed ASSERT leaves just this lambda, so callers have to test HasFatalFailure
    // themselves to stop.
    auto check = [&](BattleEntity& unit, int round) {
        for (const float base : bases) {
            for (const auto stat : {StatTypeEnum::AD, StatTypeEnum::AP}) {
                const auto got = s.CalcActiveSkillBuffDebuffPct(unit, stat, base);
                const auto want = rule(unit, stat, base);
                ASSERT_EQ(bits(got.buffRate), bits(want.buffRate)) << "round " << round << " base " << base;
                ASSERT_EQ(bits(got.buffAbs), bits(want.buffAbs)) << "round " << round << " base " << base;
                ASSERT_EQ(bits(got.debuffRate), bits(want.debuffRate)) << "round " << round << " base " << base;
                ASSERT_EQ(bits(got.debuffAbs), bits(want.debuffAbs)) << "round " << round << " base " << base;
            }
        }
    };

    // Ties first: rates a hair apart that a tiny base makes equal (the first one wins), and
    // equal rates of different values (again the first).
    const std::vector<std::vector<float>> ties = {
        {10, nearRate}, {nearRate, 10}, {sameRateA, sameRateB}, {sameRateB, sameRateA}, {5, sameRateB, 10, sameRateA}};
    for (std::size_t c = 0; c < ties.size(); ++c) {
        BattleEntity* unit = MakeUnit();
        for (const float v : ties[c]) Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::RATE, v);
        // Tie cases get the round numbers -1 to -5, so a failure message tells them apart from the
        // random rounds, which count from 0.
        check(*unit, -1 - static_cast<int>(c));
        if (HasFatalFailure()) return;
    }

    // Two units share the battle, so a change to one that leaks into the sums of the other is
    // noticed.
    BattleEntity* units[] = {MakeUnit(), MakeUnit()};
    std::vector<BattleEntity*> live;
    // The seed is fixed so that a failing round comes up again when the test is repeated.
    std::mt19937 draw(45);
    // Gives an index from 0 to n - 1. n must not be 0, as the remainder would then be undefined.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(draw() % n); };
    for (int round = 0; round < 600; ++round) {
        // Values 0 to 4 make an instance, 5 to 7 destroy one and 8 or 9 replace one. More are made
        // than removed, so the crowds grow as the run goes on.
        const std::size_t op = pick(10);
        // Mostly plain rate buffs; now and then another kind, side or stat.
        const bool plain = pick(4) != 0;
        const float value = plain ? values[pick(8)] : values[pick(std::size(values))];
        const auto apply = plain || pick(2) == 0 ? StatApplyTypeEnum::RATE : StatApplyTypeEnum::ABS;
        const bool overlap = !plain && pick(3) == 0;
        const auto type = plain || pick(2) == 0 ? ActiveSkillEffectType::BUFF : ActiveSkillEffectType::DEBUFF;
        const auto stat = plain || pick(4) != 0 ? StatTypeEnum::AD : StatTypeEnum::TOTAL_ATK;
        // With nothing alive there is nothing to destroy or replace, so an instance is made
        // whatever the draw. This also keeps pick from being called with 0 below.
        if (op < 5 || live.empty()) {
            live.push_back(Buff(*units[pick(2)], stat, apply, value, overlap, type));
        } else if (op < 8) {
            const std::size_t k = pick(live.size());
            live[k]->Destroy();
            // The pointer leaves the list together with its entity, so no later round can pick a
            // destroyed instance.
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            // A replace keeps or changes the value and moves the instance to the end.
            BattleEntity* e = live[pick(live.size())];
            const auto r = e->battleActiveSkillBuffDebuffInst();
            // Side, apply type and value each change independently in about half the cases. Owner,
            // stat and stacking flag stay, so an instance changes its contest but never its unit.
            e->ReplaceBattleActiveSkillBuffDebuffInst(r.OwnerEID, r.EffectID, pick(2) == 0 ? r.BuffType : type, r.statTypeEnum,
                                                      pick(2) == 0 ? r.statApplyTypeEnum : apply, r.Duration,
                                                      pick(2) == 0 ? r.Value : value, r.Overlap, r.EffPrefab);
        }
        // Both units are checked after each step, not only the one that was changed.
        for (BattleEntity* unit : units) {
            check(*unit, round);
            if (HasFatalFailure()) return;
        }
    }
}

// The rates are netted first and scale the base: 100 x (1 + (40 - 15) / 100) = 125. The flat
// difference of 20 - 5 = 15 is added unscaled, which gives 140.
TEST_F(FinalStatsTest, FormulaAddsTheAbsoluteDifferenceAfterTheRateAndFloorsAtZero) {
    BattleEntity* unit = MakeUnit();
    unit->ReplaceBattleBaseStatAD(100);
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::RATE, 40);
    Buff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::ABS, 20, true);
    Debuff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::RATE, 15);
    Debuff(*unit, StatTypeEnum::AD, StatApplyTypeEnum::ABS, 5, true);
    auto& s = Service();
    EXPECT_EQ(s.CalcFinalAD(*unit), 140.0f);
    unit->ReplaceBattleBaseStatAP(-10);
    EXPECT_EQ(s.CalcFinalAP(*unit), 0.0f);
    unit->ReplaceBattleBaseStatAtkDelay(-1);
    EXPECT_EQ(s.CalcFinalAtkDelay(*unit), -1.0f) << "delay and cooltime have no floor at 0";
}

// With both statuses on, AD is 50. Had enlarge been applied as well, the halving and the doubling
// would cancel out to 100. ADHit keeps its base of 100, and once shrink is removed enlarge doubles
// AD to 200.
TEST_F(FinalStatsTest, ShrinkWinsOverEnlargeAndTouchesOnlyAttackDefenceAndHP) {
    constants["CC_SHRINK_ATK_RATE"] = 0.5f;
    constants["CC_SHRINK_HP_RATE"] = 0.5f;
    constants["CC_ENLARGE_ATK_RATE"] = 1.0f;
    BattleEntity* unit = MakeUnit({.maxHP = 1000});
    unit->ReplaceBattleBaseStatAD(100);
    unit->ReplaceBattleBaseStatADHit(100);
    unit->AddBattleUnitStatusShrink(1.0f);
    unit->AddBattleUnitStatusEnlarge(1.0f);
    auto& s = Service();
    EXPECT_EQ(s.CalcFinalAD(*unit), 50.0f);
    EXPECT_EQ(s.CalcFinalHP(*unit), 500);
    EXPECT_EQ(s.CalcFinalADHit(*unit), 100.0f);
    unit->RemoveBattleUnitStatusShrink();
    EXPECT_EQ(s.CalcFinalAD(*unit), 200.0f);
}

// One unit collects buffs through the whole test, so each block works on a stat of its own or
// first removes what would disturb it.
TEST_F(FinalStatsTest, EdgeTable) {
    constants["MSPD_BTL_MAX_INC_PCT"] = 50;
    constants["ADLY_BTL_MAX_INC_PCT"] = 50;
    constants["ADLY_BTL_MAX_DEC_PCT"] = 100;
    constants["CRIR_MIN_CAP"] = 5;
    constants["CRIR_MAX_CAP"] = 100;
    constants["CRID_MIN_CAP"] = 300;
    constants["CRID_MAX_CAP"] = 200;
    constants["HEAL_INC_MIN_CAP"] = -50;
    constants["AD_PENE_MAX_CAP"] = 30;
    auto& s = Service();

    BattleEntity* u = MakeUnit();
    u->ReplaceBattleBaseStatMoveSpeed(2);
    Buff(*u, StatTypeEnum::MSPD, StatApplyTypeEnum::RATE, 80);
    Buff(*u, StatTypeEnum::MSPD, StatApplyTypeEnum::ABS, 1, true);
    // 2 x 1.5 + 1 = 4. Without the clamp the 80 % would give 2 x 1.8 + 1 = 4.6.
    EXPECT_EQ(s.CalcFinalMoveSpeed(*u), 4.0f) << "rate clamped to +50, absolute in full";

    u->ReplaceBattleBaseStatAtkDelay(1.5f);
    BattleEntity* fast = Buff(*u, StatTypeEnum::ADLY, StatApplyTypeEnum::RATE, 50);
    // A delay is divided by the speed gained, not reduced by a percentage: 1.5 / (1 + 0.5) = 1.
    EXPECT_EQ(s.CalcFinalAtkDelay(*u), 1.0f);
    fast->Destroy();
    Debuff(*u, StatTypeEnum::ADLY, StatApplyTypeEnum::RATE, 100);
    // A full 100 % slowdown would make the divisor 0. The result stays finite at almost 1000 times
    // the base, as with a divisor of about 0.001.
    EXPECT_EQ(s.CalcFinalAtkDelay(*u), 999.99994f * 1.5f);

    u->ReplaceBattleBaseStatCooltime(10);
    Buff(*u, StatTypeEnum::COOL, StatApplyTypeEnum::RATE, 25);
    Buff(*u, StatTypeEnum::COOL, StatApplyTypeEnum::ABS, 3, true);
    // Cooltime is divided too, 10 / 1.25 = 8, and the flat buff of 3 has no effect on it.
    EXPECT_EQ(s.CalcFinalCooltime(*u), 8.0f);

    u->ReplaceBattleBaseStatCriRate(3);
    EXPECT_EQ(s.CalcFinalCriRate(*u), 5.0f);
    u->ReplaceBattleBaseStatCriDmg(250);
    // The caps are crossed deliberately, 300 below and 200 above, to reveal their order: 250 is
    // lifted to 300 and then cut to 200. The other order would end at 300.
    EXPECT_EQ(s.CalcFinalCriDmg(*u), 200.0f) << "the upper cap is applied last";
    EXPECT_EQ(s.CalcFinalHealInc(*u), 0.0f) << "the lower cap only lifts";
    u->ReplaceBattleBaseStatADPene(40);
    EXPECT_EQ(s.CalcFinalADPene(*u), 30.0f);
    EXPECT_EQ(s.CalcFinalAPPene(*u), 0.0f) << "AP_PENE_MAX_CAP missing reads 0";

    struct HPCase {
        float base;
        std::int64_t expected;
    };
    // HP never falls below 1 and drops its fraction, so 99.9 becomes 99. The last case needs a
    // 64-bit result, and its odd digits are the float nearest to 5e12.
    for (const HPCase c : {HPCase{0.4f, 1}, HPCase{-20.0f, 1}, HPCase{99.9f, 99}, HPCase{5e12f, 4999999913984}}) {
        u->ReplaceBattleBaseStatHP(c.base);
        EXPECT_EQ(s.CalcFinalHP(*u), c.expected) << c.base;
    }
    EXPECT_EQ(Battle::LogicService::CalcEnemyLevel(1), 1);
    EXPECT_EQ(Battle::LogicService::CalcEnemyLevel(5), 9);
}

// Refreshing the total stat writes both of its members, AD and AP. A stat that cannot be buffed
// throws an exception naming it.
TEST_F(FinalStatsTest, RefreshWritesFinalStatsOfCombatUnitsAndRefusesRange) {
    BattleEntity* unit = MakeUnit();
    unit->ReplaceBattleBaseStatAD(10);
    unit->ReplaceBattleBaseStatAP(20);
    auto& s = Service();
    s.UpdateStatByActiveSkillBuff(*unit, StatTypeEnum::TOTAL_ATK);
    EXPECT_EQ(unit->battleFinalStatAD().Value, 10.0f);
    EXPECT_EQ(unit->battleFinalStatAP().Value, 20.0f);
    try {
        s.UpdateStatByActiveSkillBuff(*unit, StatTypeEnum::RAN);
        FAIL() << "RAN has no buff";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "Unsupported Active Skill Effect StatType RAN");
    }
    unit->isBattleUnitStateCombat(false);
    // The new base would give 99, so a final value still at 10 proves that the refresh skipped the
    // unit.
    unit->ReplaceBattleBaseStatAD(99);
    s.UpdateStatByActiveSkillBuff(*unit, StatTypeEnum::AD);
    EXPECT_EQ(unit->battleFinalStatAD().Value, 10.0f) << "a unit out of combat is left alone";
}

}  // namespace
}  // namespace BattleTest
