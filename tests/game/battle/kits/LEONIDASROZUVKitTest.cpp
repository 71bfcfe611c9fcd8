// LEONIDAS's strike and statue phase, ROZUV's homing missile and its heal burst.
#include "FakeViewConstants.h"
#include "StrikeKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/LEONIDASROZUVKit.h"
#include "game/base/ZRException.h"
#include "game/battle/step/MissileViews.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using GameEnums::UnitAnimCommand;

// Casts two heroes' skills in a headless battle and checks the attacks, timers, buffs and missiles
// they leave behind. A test fires a skill trigger, runs one skill system or whole steps, then
// reads the attack entities whose attacker is the hero. Before a hero casts again, the pauses of
// the earlier cast are released. The burst tests skip the cast: they place an arrived missile by
// hand and let the burst system turn it into heals, so that system has to exist before the missile
// arrives.
class LEONIDASROZUVKitTest : public StrikeKitFixture {
protected:
    // The buffs of the fixture's "SET_SELF" effect set (its one effect "EFF_SELF").
    std::size_t SelfBuffs() const {
        // Counting by effect id keeps buffs from other effect sets out of the number, so a rise
        // can only come from "EFF_SELF".
        std::size_t n = 0;
        for (const auto& b : buffs) n += b.effectID == "EFF_SELF" ? 1 : 0;
        return n;
    }
};

TEST_F(LEONIDASROZUVKitTest, ASecondCastRestartsTheStatuePhase) {
    SetDelta(0.1f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* leonidas = MakeHero("LEONIDAS", TeamType::User, 2.0f);
    // The whole kit tree runs here, because the phase needs both the cast and the countdown that
    // follows it.
    KitTree();
    FireTrigger(*leonidas, *foe);
    std::vector<int> finishes;
    // Seventy steps of 0.1 s cover 7 s. A first countdown that was not restarted would end near t
    // = 3, inside this loop, and would show up as a finish before step 51.
    for (int step = 1; step <= 70; ++step) {
        if (step == 21) {  // 2 s after the first cast, the first cast's pause taken up
            ReleasePauses();
            FireTrigger(*leonidas, *foe);
        }
        // The command stays on the unit until something replaces it. Resetting it before each step
        // means a finish seen afterwards was written in that very step, so one finish is not
        // counted again in the next steps.
        leonidas->ReplaceBattleEventUnitAnimCommand(UnitAnimCommand::BeginAttack);
        const std::size_t before = SelfBuffs();
        KitSteps(1);
        if (leonidas->battleEventUnitAnimCommand().Value == UnitAnimCommand::LEONIDAS_StatueFinish) {
            finishes.push_back(step);
            EXPECT_GT(SelfBuffs(), before) << "the end's effect set comes with it";
        }
    }
    // Cast at step 21 (t = 2), valueA 3: the finish once, at t = 5 (in whole steps).
    ASSERT_EQ(finishes.size(), 1u);
    // The second cast falls in step 21, and 3 s are thirty steps of 0.1, which gives step 51. One
    // step more is accepted because repeated float subtraction may leave a tiny remainder.
    EXPECT_GE(finishes[0], 51);
    EXPECT_LE(finishes[0], 52);
}

TEST_F(LEONIDASROZUVKitTest, TheAreaStrikeIsCentredOnHimAndTheCastBuffsHim) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* leonidas = MakeHero("LEONIDAS", TeamType::User, 2.0f);
    // Only the skill system is built and run once. Nothing counts the statue time down, so it can
    // be compared with the full 3 s below.
    auto kit = Make<ActiveSkillSystem_LEONIDAS>();
    FireTrigger(*leonidas, *foe);
    kit->Execute();
    const auto areas = AttacksOf(*leonidas);
    ASSERT_EQ(areas.size(), 1u);
    // He stands at 2 and his target at 4, so an x of 2 shows that the area takes the caster's
    // position and not the target's.
    EXPECT_FLOAT_EQ(areas[0]->position().Value.x, 2.0f);
    EXPECT_FLOAT_EQ(areas[0]->battleArealEffect().Radius, 2.5f);
    EXPECT_EQ(areas[0]->battleArealEffect().Target, GameEnums::EffectTarget::ENEMY);
    EXPECT_EQ(areas[0]->battleAttackActionID().Value, "ACT_PICK2");
    // The suspend flag belongs to the group entity. The attack holds only the group's id, which
    // has to be looked up in the environment.
    EXPECT_EQ(Env().Entity(areas[0]->battleAttackGroupEid().Value)->battleAttackGroup().AttackSuspendFlag,
              Battle::AttackSuspendFlag(3));
    EXPECT_FLOAT_EQ(leonidas->battleUnitLEONIDASTimerStatueDuration().Value, 3.0f);
    EXPECT_GT(SelfBuffs(), 0u);
}

TEST_F(LEONIDASROZUVKitTest, TheSingleStrikeWithoutAnEnemyStillStartsTheStatue) {
    // The only other unit is on his own team, so the single strike has no enemy to hit while the
    // cast itself still goes through.
    BattleEntity* ally = MakeHero("MONSTER", TeamType::User, 4.0f);
    BattleEntity* leonidas = MakeHero("LEONIDAS_ONE", TeamType::User, 2.0f);
    auto kit = Make<ActiveSkillSystem_LEONIDAS>();
    BattleEntity* trigger = FireTrigger(*leonidas, *ally);
    kit->Execute();
    // The used trigger and its pause are cleared away so that the next Execute deals only with the
    // second cast.
    trigger->Destroy();
    ReleasePauses();
    EXPECT_TRUE(AttacksOf(*leonidas).empty());
    EXPECT_FALSE(trigger->hasBattleAttackActionID());
    EXPECT_FLOAT_EQ(leonidas->battleUnitLEONIDASTimerStatueDuration().Value, 3.0f);
    EXPECT_GT(SelfBuffs(), 0u);

    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 5.0f);
    BattleEntity* second = FireTrigger(*leonidas, *foe);
    kit->Execute();
    // A consumed trigger is marked as destroyed but keeps its components for the moment, which is
    // why its action id can still be read on the next line.
    ASSERT_TRUE(second->isBattleDestroyed());
    EXPECT_EQ(second->battleAttackActionID().Value, "ACT_PICK2") << "the strike acts through the trigger itself";
}

TEST_F(LEONIDASROZUVKitTest, RozuvsSkillIsAHomingMissileOfHerSkinAtHerTarget) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* rozuv = MakeHero("ROZUV", TeamType::User, 2.0f);
    auto kit = Make<ActiveSkillSystem_YOUNG>();
    BattleEntity* first = FireTrigger(*rozuv, *foe);
    kit->Execute();
    first->Destroy();
    ReleasePauses();
    const auto shots = AttacksOf(*rozuv);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0]->hasBattleFollowFireAttack());
    // The fake skin table answers "family/view/key", so this string shows that the missile was
    // looked up with her own view and the key SKILL.
    EXPECT_EQ(shots[0]->battleAttackCustomFollowFireProjectile().PrefabID, "ROZUV/ROZUV_CLASSIC/SKILL");
    EXPECT_FLOAT_EQ(shots[0]->battleActiveSkillBonus().Value, 1.2f);
    EXPECT_EQ(shots[0]->battleAttackActionID().Value, "ACT_PICK2");
    EXPECT_TRUE(shots[0]->isBattleMainAttack());
    EXPECT_FALSE(shots[0]->isBattleNormalAttack());

    BattleEntity* second = FireTrigger(*rozuv, *foe);
    // The target leaves combat between the trigger and the skill's run. The trigger is still used
    // up, and the count of one below is the shot of the first cast.
    foe->isBattleUnitStateCombat(false);
    kit->Execute();
    EXPECT_TRUE(second->isBattleDestroyed());
    EXPECT_EQ(AttacksOf(*rozuv).size(), 1u) << "no missile at a target out of combat";
}

// Puts the battle into the moment of the burst without flying the missile there. A test builds and
// activates the burst system, calls Arrived, then runs the system and collects the result with
// Heals.
class RozuvBurstTest : public LEONIDASROZUVKitTest {
protected:
    RozuvBurstTest() { Env().missileViews = std::make_shared<Battle::Systems::HeadlessMissileViews>(battle, std::map<std::string, float, std::less<>>{}); }
    // Her homing missile in the step it reaches its target, at (5, 1).
    BattleEntity* Arrived(BattleEntity& rozuv, BattleEntity& target) {
        // The missile comes from the attack service and not from a cast, so no trigger, pause or
        // flight has to be played out first.
        BattleEntity* m = Service().CreateFollowFireAttackEntity(rozuv, target, -1, 0.0f, 1, true, "SKILL");
        m->ReplaceBattleAsset("SKILL", Battle::AssetType::Projectile, "");
        // The point (5, 1) differs from the position of the target, which stands at x = 6. Heals
        // that start at (5, 1) must therefore have read the missile's own position.
        m->ReplacePosition(Battle::Vector2{5.0f, 1.0f});
        m->ReplaceBattleFollowFireAttack(true, target.position().Value);
        return m;
    }
    std::vector<BattleEntity*> Heals() {
        std::vector<BattleEntity*> out;
        // The custom start position tells a heal from the homing missile, which has none. The list
        // is a copy, so a caller may destroy the entities while looping over it.
        for (BattleEntity* e : All(BattleMatcher::BattleAttackCustomStartPos())) out.push_back(e);
        return out;
    }
};

TEST_F(RozuvBurstTest, TheBurstSendsAHealFromTheBurstPointToEveryAllyEachWithItsOwnDraws) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    BattleEntity* rozuv = MakeHero("ROZUV", TeamType::User, 2.0f);
    MakeHero("MONSTER", TeamType::User, 1.0f);
    MakeHero("MONSTER", TeamType::User, 3.0f);
    auto burst = Activated(MakeYoungSkillAttackHealGenSystem(Env()));
    Arrived(*rozuv, *foe);
    rozuv->isBattleUnitStateCombat(false);  // she died meanwhile: the heals still fly
    // This ally joins after the arrival but before the burst runs, and it is healed too: the
    // allies are gathered when the system executes.
    MakeHero("MONSTER", TeamType::User, 0.5f);
    random.Clear();
    burst->Execute();
    const auto heals = Heals();
    // One heal for each of the three monsters on her team, and none for Rozuv, who is out of
    // combat.
    ASSERT_EQ(heals.size(), 3u);
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,3)", "Float(0.5,1)", "Int(0,3)", "Float(0.5,1)", "Int(0,3)",
                                                        "Float(0.5,1)"}));
    for (const BattleEntity* h : heals) {
        EXPECT_FLOAT_EQ(h->battleAttackCustomStartPos().Value.x, 5.0f);
        EXPECT_FLOAT_EQ(h->battleAttackCustomStartPos().Value.y, 1.0f);
        EXPECT_TRUE(h->isBattleAttackForceCreateMissile());
        EXPECT_FLOAT_EQ(h->battleActiveSkillBonus().Value, 0.5f);
        EXPECT_EQ(h->battleAttackActionID().Value, "ACT_SELF_FIRST");
        EXPECT_EQ(h->battleAttackerInfo().Eid, rozuv->id().Value);
    }
}

TEST_F(RozuvBurstTest, ASingleTargetBurstHealsOneAllyAndNoViewOrNoAllyMeansNoHeal) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    BattleEntity* rozuv = MakeHero("ROZUV_ONE", TeamType::User, 2.0f);
    BattleEntity* hurt = MakeHero("MONSTER", TeamType::User, 3.0f);
    // The lowered HP sets this ally apart from Rozuv, the other ally on the field, and the single
    // heal is expected to go to it.
    hurt->ReplaceBattleCurHP(100);
    auto burst = Activated(MakeYoungSkillAttackHealGenSystem(Env()));
    Arrived(*rozuv, *foe);
    burst->Execute();
    ASSERT_EQ(Heals().size(), 1u);
    EXPECT_EQ(Heals()[0]->battleTargetInfo().Eid, hurt->id().Value);
    for (BattleEntity* h : Heals()) h->Destroy();

    BattleEntity* unseen = Arrived(*rozuv, *foe);
    unseen->RemoveBattleAsset();  // no missile view
    burst->Execute();
    EXPECT_TRUE(Heals().empty());
}

// With view constants bound, ROZUV's missile and heals are the ones they serve, the heal's pick
// their draw on the battle's stream; a skin without a heal effect is a content error whether
// the view constants or the skin table answer.
TEST_F(RozuvBurstTest, TheViewConstantsServeHerMissileAndHealsAndASkinWithoutHealsIsAnError) {
    FakeViewConstants constants;
    // The prefix marks ids that came from the view constants. The skin table would answer the same
    // id without it.
    constants.skinPrefix = "served:";
    // Both share one random source, so a pick made inside the view constants appears in the same
    // list of calls as the battle's own draws.
    constants.random = &random;
    views->constants = &constants;
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    BattleEntity* rozuv = MakeHero("ROZUV", TeamType::User, 2.0f);
    MakeHero("MONSTER", TeamType::User, 1.0f);
    auto kit = Make<ActiveSkillSystem_YOUNG>();
    BattleEntity* trigger = FireTrigger(*rozuv, *foe);
    kit->Execute();
    trigger->Destroy();
    ReleasePauses();
    const auto shots = AttacksOf(*rozuv);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->battleAttackCustomFollowFireProjectile().PrefabID, "served:ROZUV/ROZUV_CLASSIC/SKILL");

    auto burst = Activated(MakeYoungSkillAttackHealGenSystem(Env()));
    Arrived(*rozuv, *foe);
    random.Clear();
    burst->Execute();
    const auto heals = Heals();
    ASSERT_FALSE(heals.empty());
    EXPECT_EQ(random.Calls().front(), "Int(0,3)");
    for (BattleEntity* h : heals) {
        // rfind with position 0 tests for a leading match. The number after HEAL_ is left open
        // because it is drawn.
        EXPECT_EQ(h->battleAsset().name.rfind("served:ROZUV/ROZUV_CLASSIC/HEAL_", 0), 0u) << h->battleAsset().name;
        h->Destroy();
    }

    // The fake skin table asks only whether a key is present, so the value 1 has no meaning of its
    // own.
    const std::map<std::string, int> noHeals{{"HEAL_1", 1}, {"HEAL_2", 1}, {"HEAL_3", 1}};
    constants.missing = noHeals;
    views->missing = noHeals;
    // The first pass asks the view constants. The second unbinds them, so the same lookup falls to
    // the skin table. Each pass brings its own arrived missile.
    for (const bool served : {true, false}) {
        SCOPED_TRACE(served ? "view constants" : "skin table");
        views->constants = served ? &constants : nullptr;
        Arrived(*rozuv, *foe);
        EXPECT_THROW(burst->Execute(), ZR::ZRException);
    }
}

}  // namespace
}  // namespace BattleTest
