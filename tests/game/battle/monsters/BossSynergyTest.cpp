// The KING_ONI and OGRE bosses' skills and the six team synergies.
#include "MonsterFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/monsters/SynergySkills.h"
#include "game/battle/systems/ActiveSkillSystems.h"
#include "game/battle/systems/GlobalSkillSystems.h"

#include <algorithm>

namespace BattleTest {
namespace {

using namespace Battle::Monsters;

// Splits a cast in two: Cast() builds the units and the trigger, Fire() runs the skill. In
// between, a test can fill in the values and entries that the skill takes from monsterViews, which
// is why those assignments sit between the two calls.
class BossTest : public MonsterFixture {
protected:
    void Cast(const char* kind, TeamType team = TeamType::User, float x = 2, bool second = false) {
        // The foe stands at 5 on the other team, so an owner at the default 2 has it on the right
        // and an owner at 6 has it on the left.
        foe = MakeUnit({.team = team == TeamType::User ? TeamType::Enemy : TeamType::User, .x = 5, .gdUnit = kMonster});
        owner = Monster(kind, team, x, foe);
        // The OGRE_7 test relies on these: 9 frames are 0.3 s and 12 frames are 0.4 s.
        SetTiming(*owner, {{"skill_3_atk_delay", 9}, {"skill_3_teleport_delay", 12}});
        // A second Cast() in one test overwrites foe, owner and member, while the earlier units
        // stay in the battle. Tests therefore read AttacksOf(*owner) to see the newest cast alone.
        member = Member(kind);
        // ASSERT_NE works only in a function that returns void, so Cast() hands its results over
        // through the members.
        ASSERT_NE(member, nullptr) << kind;
        Trigger(*owner, *foe, second);
        Step();
    }
    void Fire() { Run(*member); }
    static float PreDelay(const BattleEntity* a) { return a->battleTimerPreAtkDelay().Value; }

    BattleEntity* foe = nullptr;
    BattleEntity* owner = nullptr;
    std::unique_ptr<Ecs::ISystem> member;
};

TEST_F(BossTest, KingOniSlamsInNTicksOfAnIntervalAheadOfItselfAndBuffsItsOwnSide) {
    Cast("KING_ONI");
    // The first value is the number of ticks and the second the interval in seconds: 3 and 0.5
    // give ticks at 0, 0.5 and 1 s.
    monsterViews->values["KING_ONI"] = {3.0f, 0.5f};
    Fire();
    const auto ticks = AttacksOf(*owner);
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(PreDelay(ticks[i]), 0.5f * static_cast<float>(i));
        // The divider equals the number of ticks, so more ticks spread the slam's damage over time
        // and do not multiply it.
        EXPECT_EQ(ticks[i]->battleAttackDamageDivider().Value, 3);
        // The slam lands 2 ahead of the owner: 2 + 2 = 4.
        EXPECT_EQ(ticks[i]->position().Value.x, 4.0f);
        EXPECT_EQ(ticks[i]->battleSplashAttack().Radius, 1.5f);
        EXPECT_FLOAT_EQ(ticks[i]->battleActiveSkillBonus().Value, 3.0f);
        EXPECT_EQ(ticks[i]->battleAttackPushUnit().Distance, 0.1f);
        EXPECT_EQ(ticks[i]->battleAttackHitSound().SoundID, "AS_KING_ONI_KOHH_01");
        EXPECT_EQ(ticks[i]->battleAttackUnitHitEffect().CriEffectPrefabIDs, (std::vector<std::string>{"damage_001", "damage_002"}));
    }
    EXPECT_EQ(buffs.size(), 1u);  // the owner is its side's only unit
}

TEST_F(BossTest, KingOniDoesNothingUnlessItsAssetGivesExactlyTwoValuesAndFacesItsSlam) {
    Cast("KING_ONI");
    // One value too many drops the whole cast, the buff included, so the count has to be checked
    // before anything is made.
    monsterViews->values["KING_ONI"] = {3.0f, 0.5f, 1.0f};
    Fire();
    EXPECT_TRUE(AttacksOf(*owner).empty());
    EXPECT_TRUE(buffs.empty());

    Cast("KING_ONI", TeamType::Enemy, 6);
    monsterViews->values["KING_ONI"] = {2.0f, 0.25f};
    Fire();
    const auto ticks = AttacksOf(*owner);
    ASSERT_EQ(ticks.size(), 2u);
    // For an owner at 6 facing left, ahead means 6 - 2 = 4. Without regard to the facing the slam
    // would land at 8, behind its back.
    EXPECT_EQ(ticks[0]->position().Value.x, 4.0f);
}

TEST_F(BossTest, KingOni2SendsOneHealPerAllyFromTheStruckTargetDrawingEachFlightTime) {
    Cast("KING_ONI_2");
    // A second unit on the owner's side. The owner counts as an ally too, which makes two heals
    // and two flight-time draws.
    Monster("HUMAN_L_014", TeamType::User, 1);
    random.Clear();
    Fire();
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Float(0.5,1)", "Float(0.5,1)"}));
    const auto made = AttacksOf(*owner);
    ASSERT_EQ(made.size(), 3u);  // the strike, then the heals
    EXPECT_FLOAT_EQ(made[0]->battleActiveSkillBonus().Value, 1.0f);
    EXPECT_EQ(made[0]->battleAttackActionID().Value, "ACT_1");
    for (std::size_t i = 1; i < 3; ++i) {
        // The heals set out from 5, where the struck foe stands, and not from the owner at 2.
        EXPECT_EQ(made[i]->battleAttackCustomStartPos().Value.x, 5.0f);
        EXPECT_FLOAT_EQ(made[i]->battleActiveSkillBonus().Value, 0.2f);
    }
}

TEST_F(BossTest, KingOni2SecondSkillIsAnExecutionStrike) {
    Cast("KING_ONI_2", TeamType::User, 2, true);
    Fire();
    const auto made = AttacksOf(*owner);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->battleActiveSkillBonus().Value, 1.5f);
    EXPECT_EQ(made[0]->battleAttackActionID().Value, "ACT_2");
    // A 30 percent chance to deal 100 percent of max HP is what makes this strike an execution.
    EXPECT_EQ(made[0]->battleAttackMaxHPProportionDmg().ChancePct, 30.0f);
    EXPECT_EQ(made[0]->battleAttackMaxHPProportionDmg().ProportionPct, 100.0f);
}

TEST_F(BossTest, Ogre10DashesToRestAtItsTargetsXOrPoundsForAShareOfMaxHP) {
    Cast("OGRE_10");
    Fire();
    // The dash covers 3, from 2 to 5, in 17 frames (0.5667 s), braking evenly to a stop. That
    // needs a speed of 2 * 3 / 0.5667 = 10.588 and an acceleration of -10.588 / 0.5667 = -18.685.
    // A different distance or duration changes both numbers.
    EXPECT_FLOAT_EQ(owner->battleUnitJumpSpeed().Speed, 10.588235f);
    EXPECT_FLOAT_EQ(owner->battleUnitJumpSpeed().Accel, -18.68512f);
    EXPECT_EQ(owner->battleUnitAttackSequence().Duration, 0.56666666f);
    // 5 frames at 30 per second, so the hit lands while the dash is still under way.
    EXPECT_EQ(PreDelay(AttacksOf(*owner)[0]), 0.16666667f);

    Cast("OGRE_10", TeamType::User, 2, true);
    Fire();
    const auto made = AttacksOf(*owner);
    ASSERT_EQ(made.size(), 1u);
    // With a bonus of 0 the pound's damage rests on the 25 percent share of max HP.
    EXPECT_EQ(made[0]->battleActiveSkillBonus().Value, 0.0f);
    EXPECT_EQ(made[0]->battleSplashAttack().Radius, 2.0f);
    EXPECT_EQ(made[0]->battleAttackMaxHPProportionDmg().ProportionPct, 25.0f);
}

TEST_F(BossTest, Ogre2RaisesAFollowingAuraAndShowsItOnlyForASingleEffectEntry) {
    Cast("OGRE_2");
    // Two entries suppress the view effect but not the aura, which is still made with its full
    // radius, effect set and timer.
    monsterViews->entries["OGRE_2"] = {{"a", 1, {}, 0, 5}, {"b", 1, {}, 0, 5}};
    Fire();
    // This group covers the whole battle, so it is read before the second Cast() and Fire() can
    // add another aura.
    auto& auras = battle.GetGroup(BattleMatcher::BattleActiveSkillAura());
    ASSERT_EQ(auras.count(), 1u);
    const BattleEntity* aura = auras.GetEntities()[0];
    EXPECT_EQ(aura->battleActiveSkillAura().Radius, 4.0f);
    EXPECT_EQ(aura->battleActiveSkillAura().EffectSetID, "SET_OGRE");
    EXPECT_EQ(aura->timer().Value, 6.0f);
    EXPECT_EQ(aura->followPosition().FollowEID, owner->id().Value);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleViewEffectData()).count(), 0u);

    Cast("OGRE_2");
    monsterViews->entries["OGRE_2"] = {{"a", 1, {}, 0, 5}};
    Fire();
    // The first cast left this count at 0, so the one effect belongs to the second cast.
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleViewEffectData()).count(), 1u);
}

TEST_F(BossTest, Ogre7CannotBeTargetedUntilItsStrikeLandsAndTeleportsToTheCastTimeSpot) {
    Cast("OGRE_7");
    Fire();
    // The foe moves away only after the cast. That the teleport still points to 5 shows that the
    // spot was stored at cast time and is not looked up on arrival.
    foe->ReplacePosition({9.0f, 0.0f});
    // The same 9 frames as the strike's delay, so the owner becomes targetable again just as the
    // strike lands. The teleport delay is 3 frames longer.
    EXPECT_FLOAT_EQ(owner->battleUnitStatusNontargetable().Duration, 9 / 30.0f);
    const auto made = AttacksOf(*owner);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(PreDelay(made[0]), 9 / 30.0f);
    EXPECT_EQ(made[0]->battleAttackMaxHPProportionDmg().ChancePct, 20.0f);
    EXPECT_EQ(owner->battleUnitTeleporter().Position.x, 5.0f);
    EXPECT_FLOAT_EQ(owner->battleUnitTeleporter().Delay, 12 / 30.0f);
}

// ---- team synergies ----

class SynergyTest : public MonsterFixture {
protected:
    // Puts the manager in Combat, since the synergies hold still outside it, and sets the delta to
    // 0, so that time passes only where a test asks for it.
    SynergyTest() {
        state = manager.CreateEntity();
        state->isBtlMgrState(true);
        state->isBtlMgrStateCombat(true);
        SetDelta(0.0f);
        Feature();  // collecting before the instances are made
    }
    /// The global-skill feature over the fixture's step.
    Battle::Systems::GlobalSkillSystems& Feature() {
        // Built on the first call and reused afterwards, so that what its reactive systems have
        // collected is kept from one Execute() to the next.
        if (!feature_) {
            feature_ = std::make_unique<Battle::Systems::GlobalSkillSystems>(Step());
            feature_->ActivateReactiveSystems();
        }
        return *feature_;
    }
    // Gives the user team one instance of a global skill row. A timer of 0 is due at the next
    // Execute() even when the delta is 0, while a timer of 1 needs time to pass first.
    BattleEntity* Instance(const char* id, float timer) {
        BattleEntity* inst = battle.CreateEntity();
        inst->AddBattleGlobalSkillInst(gameData->Get<GameData::JsonObject::GlobalSkill>(id), TeamType::User);
        inst->AddBattleGlobalSkillTimer(timer);
        return inst;
    }
    std::size_t HealsOf(const BattleEntity& unit) {
        std::size_t n = 0;
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleProxyHeal()).GetEntities()) {
            // The heals are not used up between steps here, so the count adds up over the whole
            // test. Destroyed ones are left out.
            if (e->battleProxyHeal().TargetEID == unit.id().Value && !e->isBattleDestroyed()) ++n;
        }
        return n;
    }

    BattleManagerEntity* state = nullptr;
    std::unique_ptr<Battle::Systems::GlobalSkillSystems> feature_;
};

TEST_F(SynergyTest, BazHealsItsRegionOnItsSideOnlyInCombatAndCatchesUpAnOvershotInterval) {
    BattleEntity* baz = MakeUnit({.team = TeamType::User, .x = 1, .maxHP = 1000, .gdUnit = kMonster});
    // This unit and the next are the controls: one on the right side but from another region, the
    // other the same unit as baz on the wrong side.
    BattleEntity* royal = MakeUnit({.team = TeamType::User, .x = 2, .gdUnit = kTank});
    BattleEntity* enemyBaz = MakeUnit({.team = TeamType::Enemy, .x = 6, .gdUnit = kMonster});
    Instance("GS_BAZ_SYNERGY_4", 1.0f);
    state->isBtlMgrStateCombat(false);
    SetDelta(12.0f);
    Feature().Execute();
    // The timer must stand still outside combat as well. Had it run here, it would be 12 s further
    // behind and all four later calls would heal, giving 4 heals and not 3.
    EXPECT_EQ(HealsOf(*baz), 0u);

    state->isBtlMgrStateCombat(true);
    Feature().Execute();  // 1 - 12 + 5: two intervals behind
    EXPECT_EQ(HealsOf(*baz), 1u);
    SetDelta(0.0f);
    // The first heal left the timer at -6. With no time passing, the next two calls heal and bring
    // it to -1 and then 4, and the third finds nothing due.
    Feature().Execute();
    Feature().Execute();
    Feature().Execute();  // caught up: at most one per step
    EXPECT_EQ(HealsOf(*baz), 3u);
    EXPECT_EQ(HealsOf(*royal), 0u);
    EXPECT_EQ(HealsOf(*enemyBaz), 0u);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleProxyHeal()).GetEntities()[0]->battleProxyHeal().Heal, 100);
}

TEST_F(SynergyTest, DelReadiesItsRegionsSkillsButSparesBosses) {
    BattleEntity* hero = MakeUnit({.team = TeamType::User, .x = 1, .gdUnit = "DEL_NONE"});
    BattleEntity* boss = MakeUnit({.team = TeamType::User, .x = 2, .gdUnit = "DEL_M_BOSS"});
    // Both units get the same remaining cooltime, so being a boss is the difference the test sees.
    for (BattleEntity* u : {hero, boss}) {
        u->AddBattleActiveSkillCooltime(7.0f);
        u->ReplaceBattleFinalStatCooltime(10.0f);
    }
    auto reset = Battle::Systems::MakeCooltimeResetSystem(Step());
    // The synergy only asks for the reset and this second system carries it out, so it has to be
    // collecting before the instance fires. The cast to a reference throws if the interface is
    // missing, which fails the test cleanly.
    dynamic_cast<Ecs::IReactiveSystem&>(*reset).Activate();
    Instance("GS_DEL_SYNERGY_4", 0.0f);
    Feature().Execute();
    dynamic_cast<Ecs::IExecuteSystem&>(*reset).Execute();
    EXPECT_EQ(hero->battleActiveSkillCooltime().Value, 0.0f);
    EXPECT_EQ(boss->battleActiveSkillCooltime().Value, 7.0f);
}

TEST_F(SynergyTest, PortAndUnderdogRollOncePerEnemyInGroupOrderAfterTheirResistances) {
    BattleEntity* resistant = MakeUnit({.team = TeamType::Enemy, .x = 5, .gdUnit = kMonster});
    BattleEntity* plain = MakeUnit({.team = TeamType::Enemy, .x = 6, .gdUnit = kMonster});
    MakeUnit({.team = TeamType::User, .x = 1, .gdUnit = kTank});
    // Each resistance sits on a passive of its own, tied to the unit by its id. The 30 here
    // cancels PORT's stun chance of 30, and the 100 below cancels UNDERDOG's push chance of 100.
    MakePassive(resistant->id().Value)->AddBattleUnitPassiveEffectStunDecrease(30);
    MakePassive(resistant->id().Value)->AddBattleUnitPassiveEffectPushDecrease(100);
    Instance("GS_PORT_SYNERGY_4", 0.0f);
    random.Clear();
    // The first draw is the lowest possible and still fails against a chance of 0. The roll is
    // made all the same, so a fully resistant enemy uses up a draw and the next enemy's value does
    // not shift.
    random.Script({0.0f, 0.5f});
    Feature().Execute();
    const auto port = random.Calls();
    ASSERT_GE(port.size(), 2u);
    EXPECT_EQ(port[0], "Bool(0)");    // 30 - 30: never stunned
    EXPECT_EQ(port[1], "Bool(0.3)");  // 0.5 misses
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleProxyCC()).count(), 0u);

    // PORT's instance has already fired and adds no roll in this step: the call list below holds
    // UNDERDOG's two and nothing else.
    Instance("GS_UNDERDOG_SYNERGY_4", 0.0f);
    random.Clear();
    random.Script({0.0f, 0.0f});
    SetDelta(0.0f);
    Feature().Execute();
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Bool(0)", "Bool(1)"}));
    auto pushes = battle.GetGroup(BattleMatcher::BattleProxyPush()).GetEntities();
    // Two rolls but one push: the resistant enemy's chance of 0 fails, the plain one's chance of 1
    // succeeds.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]->battleProxyPush().UnitEid, plain->id().Value);
    EXPECT_FLOAT_EQ(pushes[0]->battleProxyPush().Speed, 1.0f / 0.1f);
}

// Synergies due in the same step fire in the table's order, whatever order their triggers were
// made in, each once: here UNDERDOG's instance comes first, yet PORT (before it in the table)
// rolls first.
TEST_F(SynergyTest, SynergiesDueInOneStepFireOnceEachInTheTablesOrder) {
    MakeUnit({.team = TeamType::Enemy, .x = 6, .gdUnit = kMonster});
    MakeUnit({.team = TeamType::User, .x = 1, .gdUnit = kTank});
    Instance("GS_UNDERDOG_SYNERGY_4", 0.0f);
    Instance("GS_PORT_SYNERGY_4", 0.0f);
    random.Clear();
    // The chances tell the skills apart: 0.3 is PORT's stun and 1 is UNDERDOG's push. A draw of
    // 0.9 misses the first and hits the second.
    random.Script({0.9f, 0.9f});
    Feature().Execute();
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Bool(0.3)", "Bool(1)"}));
    std::vector<std::string> finished;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleEventGlobalSkillFinished()).GetEntities())
        finished.push_back(e->battleEventGlobalSkillFinished().SkillID);
    // Sorted because the firing order is already proved by the rolls. What remains to be shown is
    // that each skill finished exactly once.
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (std::vector<std::string>{"GS_PORT_SYNERGY_4", "GS_UNDERDOG_SYNERGY_4"}));
}

}  // namespace
}  // namespace BattleTest
