// NKAHO: the plant skill timed to its motion's attack event, then grab, fire or spore.
#include "SequencedKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/NKAHOKit.h"

namespace BattleTest {
namespace {

using GameEnums::DirX;

class NKAHOKitTest : public SequencedKitFixture {
protected:
    NKAHOKitTest() {
        SetDelta(0.1f);
        KitTree();
        nkaho = MakeHero("NKAHO", TeamType::User, 3.0f);
        nkaho->AddBattleUnitPropertyPreSkillDelay(0.2f, 0.0f);
        enemyA = MakeStepUnit({.team = TeamType::Enemy, .x = 6.0f, .hp = 1000000, .maxHP = 1000000});
        enemyB = MakeStepUnit({.team = TeamType::Enemy, .x = 7.0f, .hp = 1000000, .maxHP = 1000000});
    }
    // Starts the plant skill of that index at once.
    void Start(int index) {
        nkaho->ReplaceBattleUnitNKAHOSkillIndex(index);
        nkaho->ReplaceBattleUnitNKAHOTimerSkillStart(0.0f);
    }
    BattleEntity* nkaho = nullptr;
    BattleEntity* enemyA = nullptr;
    BattleEntity* enemyB = nullptr;
};

TEST_F(NKAHOKitTest, TheSkillStartsAtItsMotionsAttackEventLessTheWindUp) {
    BattleEntity* trigger = FireTrigger(*nkaho, *enemyA);
    trigger->AddBattleUnitNKAHOSkillIndex(1);
    KitSteps(1);
    EXPECT_EQ(nkaho->battleUnitNKAHOSkillIndex().Value, 1);
    EXPECT_FLOAT_EQ(nkaho->battleUnitNKAHOTimerSkillStart().Value, 18.0f / 30.0f - 0.2f);
    // It counts down in battle time and, at 0, runs the skill and clears both components.
    KitSteps(3);
    EXPECT_TRUE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
    KitSteps(2);
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOSkillIndex());
    EXPECT_FALSE(All(BattleMatcher::BattleCurveFireAttack()).empty());
}

TEST_F(NKAHOKitTest, TheFireVolleyDrawsATargetAndAProjectilePerMissileAndOnlyTheFirstCarriesTheSet) {
    random.Clear();
    Start(1);
    KitSteps(1);
    // valueD 2.5: missiles 0, 1 and 2, 1/30 s apart.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)"}));
    const auto missiles = All(BattleMatcher::BattleCurveFireAttack());
    ASSERT_EQ(missiles.size(), 3u);
    for (std::size_t i = 0; i < missiles.size(); ++i) {
        EXPECT_FLOAT_EQ(missiles[i]->battleTimerPreAtkDelay().Value, static_cast<float>(i) * (1.0f / 30.0f));
        EXPECT_FLOAT_EQ(missiles[i]->battleActiveSkillBonus().Value, 0.8f);
    }
    EXPECT_EQ(All(BattleMatcher::BattleAttackBuffData()).size(), 1u);
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
}

TEST_F(NKAHOKitTest, TheMasterFireAimsEveryMissileAtOneEnemyDrawnFirst) {
    nkaho->ReplaceBattleActiveSkillCurrentID("A_NKAHO_MASTER_END");
    random.Clear();
    random.Script({0.9f});
    Start(1);
    KitSteps(1);
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)"}));
    for (BattleEntity* m : All(BattleMatcher::BattleCurveFireAttack())) EXPECT_EQ(m->battleTargetInfo().Eid, enemyB->id().Value);
}

TEST_F(NKAHOKitTest, GrabBindsAroundHerAndSporeCoversTwiceTheReachAhead) {
    Start(0);
    KitSteps(1);
    auto splashes = All(BattleMatcher::BattleSplashAttack());
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->battleSplashAttack().Radius, 15.0f);
    EXPECT_EQ(splashes[0]->battleTimerPreAtkDelay().Value, 0.5f);
    EXPECT_EQ(splashes[0]->battleAttackCustomCCEffect().EffectID, "plants_bind_eff_1");
    EXPECT_EQ(splashes[0]->battleAttackActionID().Value, "ACT_SPLASH");
    EXPECT_FLOAT_EQ(splashes[0]->battleActiveSkillBonus().Value, 1.0f);

    // The spore area has no delay: it is resolved in the step that makes it.
    std::vector<std::pair<Battle::ArealEffectComponent, Battle::Vector2>> made;
    battle.GetGroup(BattleMatcher::BattleArealEffect()).OnEntityAdded.Add(
        [&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
            auto* a = static_cast<BattleEntity*>(e);
            made.emplace_back(a->battleArealEffect(), a->hasPosition() ? a->position().Value : Battle::Vector2{-99, -99});
        });
    for (const DirX facing : {DirX::Right, DirX::Left}) {
        made.clear();
        nkaho->ReplaceBattleFaceDir(facing);
        Start(2);
        KitSteps(1);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].first.Target, GameEnums::EffectTarget::ENEMY);
        EXPECT_EQ(made[0].first.Radius, 2.0f);
    }
}

TEST_F(NKAHOKitTest, AnUnknownIndexRunsNothingButClearsTheStart) {
    Start(5);
    KitSteps(1);
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
    EXPECT_TRUE(All(BattleMatcher::BattleSplashAttack()).empty());
    EXPECT_TRUE(All(BattleMatcher::BattleArealEffect()).empty());
    EXPECT_TRUE(All(BattleMatcher::BattleCurveFireAttack()).empty());
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

using GameEnums::UnitAnimCommand;

class NKAHOAttackStateTest : public SequencedKitFixture {
protected:
    NKAHOAttackStateTest() {
        SetDelta(0.1f);
        manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
        KitTree();
        enemy = MakeStepUnit({.team = TeamType::Enemy, .x = 2.0f, .hp = 1000000, .maxHP = 1000000});
        nkaho = MakeFighter("NKAHO", TeamType::User, 0.0f, enemy);
        nkaho->AddBattleUnitWorldEid(MakeWorldUnit("NKAHO")->id().Value);
    }
    GameData::JsonObject::UnitActionValue& Weights() {
        return const_cast<GameData::JsonObject::UnitActionValue&>(*gameData->Get<GameData::JsonObject::UnitActionValue>("NKAHO"));
    }
    std::vector<BattleEntity*> Plants() { return All(BattleMatcher::BattleUnitTokenParentEid()); }
    BattleEntity* enemy = nullptr;
    BattleEntity* nkaho = nullptr;
};

TEST_F(NKAHOAttackStateTest, HerHealthChoosesThePlantSkillFireFirstThenGrab) {
    struct Case {
        std::int64_t hp;
        int index;
        UnitAnimCommand command;
    };
    Battle::Kits::NKAHOCombatStateAttackSystem attack(Env());
    // Thresholds valueF 30 (fire) and valueE 60 (grab) of 1000 HP.
    for (const Case c : {Case{300, 1, UnitAnimCommand::NKAHO_SkillFire}, Case{301, 0, UnitAnimCommand::NKAHO_SkillGrab},
                         Case{600, 0, UnitAnimCommand::NKAHO_SkillGrab}, Case{601, 2, UnitAnimCommand::NKAHO_SkillSpore}}) {
        nkaho->ReplaceBattleCurHP(c.hp);
        nkaho->ReplaceBattleActiveSkillCooltime(0.0f);
        nkaho->ReplaceBattleTimerUnitSkillDelay(0.0f);
        nkaho->isBattleUnitAggroLocked(true);
        nkaho->ReplaceBattleUnitAggroEid(enemy->id().Value);
        random.Clear();
        attack.Execute();
        EXPECT_TRUE(random.Calls().empty());  // no skill-select rule
        const auto triggers = All(BattleMatcher::BattleActiveSkillTriggered());
        ASSERT_EQ(triggers.size(), 1u) << c.hp;
        EXPECT_EQ(triggers[0]->battleUnitNKAHOSkillIndex().Value, c.index) << c.hp;
        EXPECT_EQ(nkaho->battleEventUnitAnimCommand().Value, c.command);
        triggers[0]->Destroy();
    }
}

TEST_F(NKAHOAttackStateTest, ASummonDrawsTheKindThenEveryTokenThenEachPlantsSpot) {
    MakePassive(nkaho->id().Value)->AddBattleUnitPassiveEffectNKAHOToken(0.0f, 100.0f);
    MakePassive(nkaho->id().Value)->AddBattleUnitPassiveEffectNKAHOToken(0.0f, 30.0f);
    MakePassive(nkaho->id().Value)->AddBattleUnitPassiveEffectNKAHOToken(50.0f, 0.0f);  // no summon chance: no draw
    Battle::Kits::NKAHOCombatStateAttackSystem attack(Env());
    random.Clear();
    random.Script({0.5f, 0.0f, 0.9f, 1.0f, 0.5f, 0.0f, 0.5f});
    attack.Execute();
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Float(0,1)", "Bool(1)", "Bool(0.3)", "Float(-0.25,0.25)",
                                                        "Float(-0.25,0.25)", "Float(-0.25,0.25)", "Float(-0.25,0.25)"}));
    const auto plants = Plants();
    ASSERT_EQ(plants.size(), 2u);  // weights 1, 0, 0: two grab plants, 0.5 ahead of her
    EXPECT_EQ(plants[0]->battleGDUnit().GDUnit->id, "PLANTS_GRAB_NKAHO");
    EXPECT_EQ(plants[0]->battleUnitTokenParentEid().Value, nkaho->id().Value);
    EXPECT_EQ(plants[0]->battleTeam().Value, TeamType::User);
    EXPECT_FLOAT_EQ(plants[0]->position().Value.x, 0.5f + 0.25f);
    EXPECT_FLOAT_EQ(plants[0]->position().Value.y, 0.0f);
    EXPECT_FLOAT_EQ(plants[1]->position().Value.x, 0.5f - 0.25f);
    EXPECT_EQ(plants[0]->battleTimerUnitForceKillDelay().Value, 4.0f);  // the grab family's valueA
    EXPECT_TRUE(All(BattleMatcher::BattleTimerPreAtkDelay()).empty());  // no attack of her own
    EXPECT_FLOAT_EQ(nkaho->battleTimerUnitAtkDelay().Value, 2.0f);
}

TEST_F(NKAHOAttackStateTest, TheKindIsWeightedAndAllZeroWeightsGiveAGrabPlant) {
    struct Case {
        float a, b, c, sample;
        const char* plant;
        float x;
    };
    Battle::Kits::NKAHOCombatStateAttackSystem attack(Env());
    nkaho->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    for (const Case c : {Case{0, 0, 0, 0.5f, "PLANTS_GRAB_NKAHO", -0.5f}, Case{0, 2, 1, 0.5f, "PLANTS_FIRE_NKAHO", 1.0f},
                         Case{0, 2, 1, 0.9f, "PLANTS_SPORE_NKAHO", -0.75f}}) {
        Weights().valueA = c.a;
        Weights().valueB = c.b;
        Weights().valueC = c.c;
        for (BattleEntity* p : Plants()) p->Destroy();
        nkaho->ReplaceBattleTimerUnitAtkDelay(0.0f);
        random.Script({c.sample, 0.5f, 0.5f});
        attack.Execute();
        const auto plants = Plants();
        ASSERT_EQ(plants.size(), 1u);
        EXPECT_EQ(plants[0]->battleGDUnit().GDUnit->id, c.plant);
        EXPECT_FLOAT_EQ(plants[0]->position().Value.x, c.x);  // facing Left: ahead is -x
    }
    Weights().valueA = 1;
    Weights().valueB = 0;
    Weights().valueC = 0;
}

TEST_F(NKAHOAttackStateTest, ASporePlantBuffsOnlyAttackingEnemiesItsReachOverlaps) {
    BattleEntity* spore = MakeFighter("PLANTS_SPORE_NKAHO", TeamType::User, 5.0f, nullptr);
    spore->isBattleUnitFamilyNKAHOPlantSpore(true);
    BattleEntity* attacking = MakeStepUnit({.team = TeamType::Enemy, .x = 6.4f});  // body 5.9 to 6.9, reach to 6
    attacking->isBattleUnitCombatStateAttack(true);
    BattleEntity* walking = MakeStepUnit({.team = TeamType::Enemy, .x = 5.5f});
    walking->isBattleUnitCombatStateMove(true);
    BattleEntity* far = MakeStepUnit({.team = TeamType::Enemy, .x = 6.6f});
    far->isBattleUnitCombatStateAttack(true);
    spore->isBattleUnitAggroLocked(true);
    spore->ReplaceBattleUnitAggroEid(attacking->id().Value);
    Battle::Kits::NKAHOPlantSporeStateAttackSystem attack(Env());
    attack.Execute();
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].target, attacking);
    EXPECT_EQ(spore->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginAttack);
}

}  // namespace
}  // namespace BattleTest
