// ZIZUVADAZ: the hopping Move state and the gang strike with its heal missiles.
#include "SequencedKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/ZIZUVADAZKit.h"
#include "game/viewdata/EffectData.h"

namespace BattleTest {
namespace {

using GameEnums::UnitCombatState;
using Battle::Kits::ZIZUVADAZCombatStateMoveSystem;

class ZIZUVADAZKitTest : public SequencedKitFixture {
protected:
    ZIZUVADAZKitTest() {
        SetDelta(0.05f);
        KitTree();
        env = KitEnv();
        zizu = MakeHero("ZIZUVADAZ", TeamType::User, 0.0f);
    }
    // Enters Move and runs the Move step until the first hop is due (clock at or below 0).
    void EnterMoveAndWait(Battle::Kits::ZIZUVADAZCombatStateMoveSystem& move) {
        Battle::Kits::ZIZUVADAZCombatStateMoveTransitionOnEnterSystem enter(env);
        enter.Activate();
        zizu->AddBattleUnitCombatStateTransition(UnitCombatState::Init, UnitCombatState::Move);
        enter.Execute();
        zizu->RemoveBattleUnitCombatStateTransition();
        EXPECT_TRUE(zizu->isBattleUnitCombatStateMove());
        EXPECT_EQ(zizu->battleUnitZIZUVADAZJumpDelay().Value, 0.1f);
        move.Execute();  // 0.05 left
        move.Execute();  // 0.1 - 0.05 - 0.05: due
        EXPECT_FALSE(zizu->hasBattleUnitJumpSpeed());
    }
    void Aim(const BattleEntity& target) { zizu->ReplaceBattleUnitAggroEid(target.id().Value); }

    Battle::Systems::StepContext env;
    BattleEntity* zizu = nullptr;
};

TEST_F(ZIZUVADAZKitTest, AHopCoversTheDrawnDistanceInJumpTimeEndsAtRestAndDriftsUpFirst) {
    ZIZUVADAZCombatStateMoveSystem move(env);
    Aim(*MakeStepUnit({.team = TeamType::Enemy, .x = 10.0f}));
    EnterMoveAndWait(move);
    random.Clear();
    random.Script({0.5f, 0.5f});  // factor 1.0, drift 0.65
    move.Execute();
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Float(0.7,1.3)", "Float(0.6,0.7)"}));
    // d = 2 x 1.0: v = 2d / 0.4, a = -v / 0.4.
    EXPECT_FLOAT_EQ(zizu->battleUnitJumpSpeed().Speed, 10.0f);
    EXPECT_FLOAT_EQ(zizu->battleUnitJumpSpeed().Accel, -25.0f);
    EXPECT_FLOAT_EQ(zizu->speed().Value, 10.0f);
    EXPECT_FLOAT_EQ(zizu->acceleration().Accel, -25.0f);
    EXPECT_EQ(zizu->acceleration().Duration, 0.4f);
    EXPECT_FLOAT_EQ(zizu->yAxisSpeed().Value, 0.65f);
    EXPECT_FLOAT_EQ(zizu->battleUnitZIZUVADAZJumpDelay().Value, 0.4f - 0.05f);
    // The hop ends once the clock ran out: stopped, then a pause of 0.1.
    for (int i = 0; i < 8; ++i) move.Execute();
    EXPECT_FALSE(zizu->hasBattleUnitJumpSpeed());
    EXPECT_EQ(zizu->speed().Value, 0.0f);
    EXPECT_FLOAT_EQ(zizu->battleUnitZIZUVADAZJumpDelay().Value, 0.1f - 0.05f);
    // The next hop starts higher than the last one began: it drifts down.
    zizu->ReplacePosition(Battle::Vector2{2.0f, 0.3f});
    zizu->ReplaceBattleUnitZIZUVADAZJumpDelay(0.0f);
    random.Script({0.5f, 0.0f});
    move.Execute();
    EXPECT_FLOAT_EQ(zizu->yAxisSpeed().Value, -0.6f);
}

TEST_F(ZIZUVADAZKitTest, HopLengthIsCappedDirectionFollowsTheTargetAndSpeedScalesWithMoveRate) {
    struct Case {
        float targetX;
        float rate;
        float factorSample;
        float expectedSpeed;
    };
    // Cap: |dx| + 0.5 + 0.5 + 0.4. Equal x hops towards -x. Rate m: speed x m, accel x m^2.
    for (const Case c : {Case{1.0f, 1.0f, 1.0f, 2.0f * 2.4f / 0.4f}, Case{0.0f, 1.0f, 0.5f, -2.0f * 1.4f / 0.4f},
                         Case{-10.0f, 2.0f, 0.5f, -2.0f * 2.0f / 0.4f * 2.0f}}) {
        ZIZUVADAZCombatStateMoveSystem move(env);
        zizu->isBattleUnitCombatStateMove(true);
        BattleEntity* target = MakeStepUnit({.team = TeamType::Enemy, .x = c.targetX});
        Aim(*target);
        zizu->ReplaceBattleUnitMoveSpeedRate(c.rate);
        zizu->ReplaceBattleUnitZIZUVADAZJumpDelay(0.0f);
        random.Script({c.factorSample, 0.0f});
        move.Execute();
        EXPECT_FLOAT_EQ(zizu->speed().Value, c.expectedSpeed) << c.targetX;
        EXPECT_FLOAT_EQ(zizu->acceleration().Accel, -(c.expectedSpeed / c.rate) / 0.4f * c.rate * c.rate);
        zizu->RemoveBattleUnitJumpSpeed();
        target->isBattleUnitStateCombat(false);
    }
}

TEST_F(ZIZUVADAZKitTest, ReachIsTestedOnlyBetweenHopsAndDisablingInterruptsAHop) {
    ZIZUVADAZCombatStateMoveSystem move(env);
    BattleEntity* target = MakeStepUnit({.team = TeamType::Enemy, .x = 1.0f});
    Aim(*target);
    zizu->isBattleUnitCombatStateMove(true);
    zizu->isBattleUnitAggroLocked(true);
    zizu->ReplaceBattleFinalStatAtkRange(5.0f);
    zizu->ReplaceBattleUnitJumpSpeed(1.0f, -2.5f);
    zizu->ReplaceBattleUnitZIZUVADAZJumpDelay(0.2f);
    move.Execute();
    EXPECT_FALSE(zizu->hasBattleUnitCombatStateTransition());  // the hop goes on
    zizu->ReplaceBattleUnitZIZUVADAZJumpDelay(0.0f);
    move.Execute();  // the hop ends
    EXPECT_FALSE(zizu->hasBattleUnitCombatStateTransition());
    zizu->ReplaceBattleUnitZIZUVADAZJumpDelay(0.0f);
    move.Execute();
    ASSERT_TRUE(zizu->hasBattleUnitCombatStateTransition());
    EXPECT_EQ(zizu->battleUnitCombatStateTransition().TransitTo, UnitCombatState::Attack);
    zizu->RemoveBattleUnitCombatStateTransition();
    zizu->AddBattleUnitStatusStun(1.0f);
    move.Execute();
    EXPECT_EQ(zizu->battleUnitCombatStateTransition().TransitTo, UnitCombatState::Disabled);
}

TEST_F(ZIZUVADAZKitTest, TheGangDrawsItsTargetsThenDelaySideAndLookPerMember) {
    BattleEntity* enemy = MakeStepUnit({.team = TeamType::Enemy, .x = 5.0f, .hp = 1000000, .maxHP = 1000000});
    enemy->ReplacePosition(Battle::Vector2{5.0f, 0.2f});
    FireTrigger(*zizu, *enemy);
    random.Clear();
    random.Script({0.0f, 0.0f, 0.0f, 0.5f, 0.2f, 0.3f, 0.25f, 0.9f, 0.3f, 0.0f, 0.1f, 0.3f});
    KitSteps(1);
    const std::vector<std::string> targets(3, "Int(0,1)");
    std::vector<std::string> expected = targets;
    for (int i = 0; i < 3; ++i) {
        for (const char* c : {"Float(0,1)", "Bool(0.5)", "Int(0,9)"}) expected.emplace_back(c);
    }
    EXPECT_EQ(random.Calls(), expected);

    std::vector<BattleEntity*> strikes, heals;
    for (BattleEntity* e : All(BattleMatcher::BattleTimerPreAtkDelay())) (e->isBattleZizuvadazHeal() ? heals : strikes).push_back(e);
    ASSERT_EQ(strikes.size(), 3u);
    ASSERT_EQ(heals.size(), 3u);
    const float delays[3] = {0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(strikes[i]->battleTimerPreAtkDelay().Value, delays[i] + 11.0f / 15.0f);
        EXPECT_EQ(strikes[i]->battleTargetInfo().Eid, enemy->id().Value);
        EXPECT_FLOAT_EQ(strikes[i]->battleActiveSkillBonus().Value, 1.5f);
        EXPECT_EQ(strikes[i]->battleAttackActionID().Value, "ACT_SPLASH");
        EXPECT_EQ(strikes[i]->battleAttackUnitHitEffect().HitEffectPrefabIDs, (std::vector<std::string>{"ZIZUVADAZ/ZIZU_CLASSIC/DMG_EFF_1", "ZIZUVADAZ/ZIZU_CLASSIC/DMG_EFF_2"}));
        EXPECT_EQ(heals[i]->battleAttackDamageDivider().Value, 3);
        EXPECT_FLOAT_EQ(heals[i]->battleActiveSkillBonus().Value, 0.4f);
    }
    const auto gangs = All(BattleMatcher::BattleUnitZIZUVADAZGangEffect());
    ASSERT_EQ(gangs.size(), 3u);
    EXPECT_FLOAT_EQ(gangs[0]->position().Value.x, 6.0f);  // Bool true: beyond the target
    EXPECT_FLOAT_EQ(gangs[1]->position().Value.x, 4.0f);
    EXPECT_FLOAT_EQ(gangs[0]->position().Value.y, 0.2f - 0.05f);
    EXPECT_FLOAT_EQ(gangs[0]->timer().Value, 5.0f - 0.05f);  // counted once in the step that made it
    EXPECT_EQ(gangs[0]->battleUnitZIZUVADAZGangEffect().HealEid, heals[0]->id().Value);
    // Each member shows the look its draw picked (0.3 of nine: the third), after its delay,
    // bound to its gang entity and facing the target.
    const auto looks = All(BattleMatcher::BattleViewEffectData());
    ASSERT_EQ(looks.size(), 3u);
    const auto& look = *looks[0]->battleViewEffectData().Data;
    EXPECT_EQ(look.prefabID, "ZIZUVADAZ/ZIZU_CLASSIC/A_EFF_IDS_3");
    EXPECT_FLOAT_EQ(looks[0]->battleViewEffectData().Delay, 0.5f);
    EXPECT_EQ(look.battleEntity, gangs[0]);
    EXPECT_EQ(look.faceDir, GameEnums::DirX::Left);
    EXPECT_EQ(look.lifeTime, 0.0f);
    EXPECT_EQ(looks[1]->battleViewEffectData().Data->faceDir, GameEnums::DirX::Right);
}

TEST_F(ZIZUVADAZKitTest, AHealFliesAtAnAllyOrGoesWhenNoAllyIsInCombat) {
    BattleEntity* ally = MakeStepUnit({.team = TeamType::User, .x = 1.0f, .hp = 10});
    KitSteps(1);
    BattleEntity* heal = Logic().CreateHealEntity_ZIZUVADAZ(*zizu, -1, 0.0f, 1, true);
    KitSteps(1);
    EXPECT_TRUE(heal->isBattleFiredMissile());
    EXPECT_EQ(heal->battleAsset().name, "Effects/Missiles/eff_shot_heal");
    EXPECT_GE(heal->timer().Value, 0.4f);
    EXPECT_LE(heal->timer().Value, 0.6f);
    EXPECT_EQ(heal->battleTargetInfo().Eid, ally->id().Value);  // the skill's search: least HP

    ally->isBattleUnitStateCombat(false);
    BattleEntity* lost = Logic().CreateHealEntity_ZIZUVADAZ(*zizu, -1, 0.0f, 1, true);
    zizu->isBattleUnitStateCombat(false);
    std::int32_t destroyed = 0;
    battle.GetGroup(BattleMatcher::BattleDestroyed()).OnEntityAdded.Add(
        [&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) { destroyed += e == lost; });
    KitSteps(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ZIZUVADAZKitTest, AHealLeavesTheHandBoneOfItsGangMembersEffectWhenThatEffectIsShown) {
    MakeStepUnit({.team = TeamType::User, .x = 1.0f, .hp = 10});
    KitSteps(1);
    BattleEntity* thrown = Logic().CreateHealEntity_ZIZUVADAZ(*zizu, -1, 0.0f, 1, true);
    BattleEntity* unseen = Logic().CreateHealEntity_ZIZUVADAZ(*zizu, -1, 0.0f, 1, true);
    BattleEntity* plain = Logic().CreateHealEntity_ZIZUVADAZ(*zizu, -1, 0.0f, 1, true);
    auto gangFor = [&](const BattleEntity& heal) {
        BattleEntity* gang = battle.CreateEntity();
        gang->AddBattleUnitZIZUVADAZGangEffect(heal.id().Value);
        return gang;
    };
    BattleEntity* shown = gangFor(*thrown);
    gangFor(*unseen);  // its effect has no view object on the field
    // The field's views: only the shown member's effect has an object with bones.
    std::vector<std::string> asked;
    Views::Effect::EffectData::SetBonePositionLookup(
        [&](const BattleEntity& e, const std::string& bone) -> std::optional<Battle::Vector2> {
            asked.push_back(bone);
            if (&e != shown) return std::nullopt;
            return Battle::Vector2{7.0f, 8.0f};
        });
    struct Reset {
        ~Reset() { Views::Effect::EffectData::SetBonePositionLookup({}); }
    } reset;
    KitSteps(1);
    ASSERT_TRUE(thrown->hasBattleAttackCustomStartPos());
    EXPECT_EQ(thrown->battleAttackCustomStartPos().Value.x, 7.0f);
    EXPECT_EQ(thrown->battleAttackCustomStartPos().Value.y, 8.0f);
    EXPECT_FALSE(unseen->hasBattleAttackCustomStartPos());
    EXPECT_FALSE(plain->hasBattleAttackCustomStartPos());
    EXPECT_EQ(asked, (std::vector<std::string>{"p_eff_heal_1", "p_eff_heal_1"}));
}

}  // namespace
}  // namespace BattleTest
