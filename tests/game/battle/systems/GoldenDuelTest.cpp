// Two hand-made heroes trading melee hits for 200 fixed steps, from a fixed seed: the HP of
// both per step and the sequence of the battle's draws are pinned. The swing driver stands in
// for the units' combat states (which will make the same attacks): a unit whose attack delay
// ran out swings at its foe with a 0.2 s wind-up and waits 1 s.
#include <cstdint>
#include <string>
#include <vector>

#include "StepFixture.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;

class GoldenDuelTest : public StepFixture {
protected:
    GoldenDuelTest() {
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, float>>{{"UNIT_DEF_BASE", 100}, {"UNIT_DMG_REDUCE_MAX", 100},
                                                        {"ATK_AMP_MIN", -100}, {"ATK_AMP_MAX", 1000},
                                                        {"ATK_DELAY_BASE", 1}, {"DMG_RANDOM", 10},
                                                        {"AD_DOD_MAX_CAP", 100}, {"CRIR_MAX_CAP", 100},
                                                        {"CRID_MIN_CAP", 100}, {"CRID_MAX_CAP", 300},
                                                        {"DOT_EFFECT_INTERVAL", 1}}) {
            constants[key] = value;
        }
        SetDelta(0.05f);
        battle.CreateEntity();  // unit ids start at 1
    }

    BattleEntity* Hero(TeamType team, float x, float ad, float def, float dodge, float crit) {
        BattleEntity* u = MakeStepUnit({.team = team, .x = x, .hp = 3000, .maxHP = 3000,
                                        .gdUnit = team == TeamType::User ? kTank : kMonster});
        u->ReplaceBattleBaseStatAD(ad);
        u->ReplaceBattleBaseStatADDef(def);
        u->ReplaceBattleBaseStatADDod(dodge);
        u->ReplaceBattleBaseStatCriRate(crit);
        u->ReplaceBattleBaseStatCriDmg(150.0f);
        u->ReplaceBattleBaseStatAtkDelay(1.0f);
        u->ReplaceBattleBaseStatHPRestore(1.0f);
        u->ReplaceBattleUnitHPRestore(0.0f);
        u->AddBattleTimerUnitAtkDelay(0.0f);
        return u;
    }

    void Swing(BattleEntity& unit, BattleEntity& foe) {
        if (!Logic().IsBtlUnitInCombat(&unit) || unit.battleTimerUnitAtkDelay().Value > 0.0f) return;
        const std::int32_t group =
            Logic().CreateAttackGroupEntity(unit.id().Value, Battle::AttackSuspendFlag::None)->id().Value;
        Logic().CreateMeleeAttackEntity(unit, foe, group, 0.2f, 1, true);
        unit.ReplaceBattleTimerUnitAtkDelay(1.0f);
    }
};

std::uint64_t Fnv(std::uint64_t h, std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}

TEST_F(GoldenDuelTest, TwoHeroesFightTwoHundredStepsTheSameWayEveryTime) {
    Tree();
    for (const char* id : {kTank, kMonster}) {
        const_cast<GameData::JsonObject::Unit*>(GD(id))->atkDelay_s = 1.0f;  // filled in by the data setup
    }
    BattleEntity* a = Hero(TeamType::User, 0.0f, 120.0f, 30.0f, 10.0f, 25.0f);
    BattleEntity* b = Hero(TeamType::Enemy, 1.0f, 150.0f, 10.0f, 5.0f, 10.0f);
    std::uint64_t trace = 1469598103934665603ull;
    std::vector<std::pair<std::int64_t, std::int64_t>> checkpoints;
    for (int step = 1; step <= 200; ++step) {
        Swing(*a, *b);
        Swing(*b, *a);
        ASSERT_TRUE(Tree().Step()) << "step " << step;
        trace = Fnv(Fnv(trace, a->battleCurHP().Value), b->battleCurHP().Value);
        if (step % 50 == 0) checkpoints.emplace_back(a->battleCurHP().Value, b->battleCurHP().Value);
    }
    std::uint64_t draws = 1469598103934665603ull;
    for (const Draw& d : random.draws) draws = Fnv(draws, static_cast<std::int64_t>(d.result * 1e6));
    // Printed so that a deliberate change of the rules can pin the new trace.
    std::string seen;
    for (const auto& [ha, hb] : checkpoints) seen += std::to_string(ha) + "/" + std::to_string(hb) + " ";
    SCOPED_TRACE(seen + "trace " + std::to_string(trace) + " draws " + std::to_string(random.draws.size()) + " " +
                 std::to_string(draws));
    EXPECT_EQ(seen, "2769/2776 2532/2229 2009/1591 1904/1189 ");
    EXPECT_EQ(trace, 7784851999950145099ull);
    EXPECT_EQ(random.draws.size(), 77u);
    EXPECT_EQ(draws, 17065455978030167255ull);
}

}  // namespace
}  // namespace BattleTest
