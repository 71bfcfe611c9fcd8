// VUZUVOZ: the dishes (the skill's throw delays and draws), the wards they leave, the auras the
// wards open and the whole road from a throw to an open aura.
#include "FieldHeroKitFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/VUZUVOZKit.h"
#include "game/viewdata/EffectData.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using Battle::Vector2;
using GameEnums::DirX;

// Wards and Auras return the entities present at the moment of the call, so tests ask again after
// each Execute instead of keeping an old list.
class VUZUVOZKitTest : public FieldHeroKitFixture {
protected:
    VUZUVOZKitTest() { SetDelta(0.1f); }
    std::vector<BattleEntity*> Wards() { return All(BattleMatcher::BattleWard()); }
    std::vector<BattleEntity*> Auras() { return All(BattleMatcher::BattleActiveSkillAura()); }
    /// The dish lands: its flight countdown reaches 0.
    static void Land(BattleEntity& dish) { dish.ReplaceTimer(-0.01f); }
};

// The caster stands at (2.0, 0.2) and the foe at x 6. The landing spots are measured from the
// caster, so the foe's place has no part in them.
TEST_F(VUZUVOZKitTest, TheSkillThrowsFiveDishesAtFrameMinus37Over30WithTwoDrawsEachXFirst) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    BattleEntity* vuz = MakeHero("VUZUVOZ", TeamType::User, 2.0f, 0.2f);
    // A scripted value u maps to low + u * (high - low): 0.75 on -2 to 2 gives 1, and 0.9 on -0.3
    // to 0.3 gives 0.24. Six values cover three dishes; the checks below read the recorded
    // results, so they hold for the last two dishes whatever is drawn there.
    random.Script({0.5f, 0.5f, 0.75f, 0.0f, 0.25f, 0.9f});  // dx 0, 1, -1 (a = 2); dy 0, -0.3, 0.24
    Cast<ActiveSkillSystem_VUZUVOZ>(*vuz, *foe);
    std::vector<std::string> calls;
    // Pins the order as well as the count. Drawing y first, or all x before all y, would hand
    // different values to the dishes from the same stream.
    for (int i = 0; i < 5; ++i) {
        calls.push_back("Float(-2,2)");
        calls.push_back("Float(-0.3,0.3)");
    }
    EXPECT_EQ(random.Calls(), calls);
    const auto dishes = AttacksOf(*vuz);
    ASSERT_EQ(dishes.size(), 5u);
    const int frames[] = {37, 48, 59, 71, 88};
    for (std::size_t i = 0; i < 5; ++i) {
        BattleEntity* dish = dishes[i];
        // Delays count from the first throw: frame 37 gives 0, frame 48 gives 11/30 s and frame 88
        // gives 51/30 = 1.7 s.
        EXPECT_EQ(dish->battleTimerPreAtkDelay().Value, static_cast<float>(frames[i] - 37) / 30.0f);
        EXPECT_EQ(dish->battleUnitVUZUVOZDishIndex().Value, static_cast<int>(i));
        // The dish flies to a spot, not to a unit, so it names no target.
        EXPECT_EQ(dish->battleTargetInfo().Eid, -1);
        // Dish i owns draws 2i and 2i + 1. Dish 1 reads draws 2 and 3, which are 1 and -0.3, and
        // so lands at (3.0, -0.1) facing Right.
        const float dx = static_cast<float>(random.draws[2 * i].result);
        const float dy = static_cast<float>(random.draws[2 * i + 1].result);
        EXPECT_EQ(dish->battleTargetInfo().LastPosition, (Vector2{2.0f + dx, 0.2f + dy}));
        EXPECT_EQ(dish->battleFaceDir().Value, dx > 0.0f ? DirX::Right : DirX::Left);
        EXPECT_FALSE(dish->isBattleNormalAttack());
        EXPECT_FALSE(dish->hasBattleActiveSkillBonus());
        // The asset number starts at 1 while the dish index starts at 0.
        EXPECT_EQ(dish->battleAsset().name, "VUZUVOZ/VUZUVOZ_CLASSIC/DISH_MISSILE_" + std::to_string(i + 1));
    }
    EXPECT_EQ(dishes[0]->battleFaceDir().Value, DirX::Left) << "dx 0 faces Left";
    EXPECT_EQ(dishes[1]->battleFaceDir().Value, DirX::Right);
}

TEST_F(VUZUVOZKitTest, ALandedDishLeavesAWardThatBouncesBackForANormalDishAndOnwardsForASkillDish) {
    struct Case {
        bool normal;
        DirX face;
        float speed;
    };
    // Speed is signed along x. A normal dish gives 2 against its facing, a skill dish 0.5 along
    // it, so both facings are needed to tell a sign rule from a fixed value.
    for (const Case c : {Case{true, DirX::Right, -2.0f}, Case{true, DirX::Left, 2.0f}, Case{false, DirX::Right, 0.5f},
                         Case{false, DirX::Left, -0.5f}}) {
        BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
        BattleEntity* vuz = MakeFighter("VUZUVOZ", TeamType::User, 2.0f, foe);
        vuz->ReplaceBattleFaceDir(c.face);
        if (c.normal) {
            Make<VUZUVOZCombatStateAttackSystem>()->Execute();
        } else {
            Cast<ActiveSkillSystem_VUZUVOZ>(*vuz, *foe);
        }
        // The skill throws five dishes and the second one is followed here; the normal attack has
        // its dish at position 0.
        BattleEntity* dish = AttacksOf(*vuz).at(c.normal ? 0 : 1);
        // A skill dish takes its facing from its random x draw, so the facing of the case has to
        // be forced on it.
        dish->ReplaceBattleFaceDir(c.face);
        auto gen = Make<VuzuvozAttackWardGenSystem>();
        foe->ReplacePosition(Vector2{4.5f, 0.1f});  // the target stepped on during the flight
        // Drops the draws of the throw, leaving only the one for the ward's vertical speed to be
        // checked.
        random.Clear();
        Land(*dish);
        gen->Execute();
        const auto wards = Wards();
        ASSERT_EQ(wards.size(), 1u);
        BattleEntity* ward = wards[0];
        EXPECT_EQ(ward->speed().Value, c.speed);
        EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Float(-0.5,0.5)"}));
        EXPECT_EQ(ward->yAxisSpeed().Value, static_cast<float>(random.draws[0].result));
        EXPECT_FLOAT_EQ(ward->battleUnitVUZUVOZTimerWardBounce().Value, 20.0f / 30.0f);
        EXPECT_EQ(ward->battleWard().OwnerUnitID, "VUZUVOZ");
        // A normal dish carries index 5, one past the skill's 0 to 4, so its ward uses
        // DISH_WARD_6; the skill dish with index 1 uses DISH_WARD_2.
        const int n = c.normal ? 5 : 1;
        EXPECT_EQ(ward->battleUnitVUZUVOZDishIndex().Value, n);
        EXPECT_EQ(ward->battleAsset().name, "VUZUVOZ/VUZUVOZ_CLASSIC/DISH_WARD_" + std::to_string(n + 1));
        // A normal dish follows its target, so the ward appears at (4.5, 0.1), where the foe has
        // moved. A skill dish has no target and leaves the ward at the spot chosen when it was
        // thrown.
        const Vector2 at = c.normal ? Vector2{4.5f, 0.1f} : dish->battleTargetInfo().LastPosition;
        EXPECT_EQ(ward->position().Value, at);
        EXPECT_EQ(ward->battleAttackerInfo().LastPosition, at);
        EXPECT_EQ(ward->battleAttackerInfo().IncidentGroupIndex, -1);
        EXPECT_EQ(ward->isBattleNormalAttack(), c.normal);
        // The cases share one battle. The skill's other four dishes and this ward must go, or the
        // next case would not count exactly one ward.
        for (BattleEntity* e : AttacksOf(*vuz)) e->Destroy();
        for (BattleEntity* e : {ward, vuz, foe}) e->Destroy();
    }
}

TEST_F(VUZUVOZKitTest, ASettledWardOpensAnAuraWhoseSetAndDurationFollowItsDish) {
    struct Case {
        int dish;
        const char* set;
        float duration;
    };
    // Index 5 is the normal dish; 1 and 4 come from the skill. The number after TYPE_B is the
    // index plus one, and the duration differs for each of the three.
    for (const Case c : {Case{5, "A_VUZUVOZ_TYPE_B_6", 2.5f}, Case{1, "A_VUZUVOZ_TYPE_B_2_3", 4.0f},
                         Case{4, "A_VUZUVOZ_TYPE_B_5_3", 7.0f}}) {
        BattleEntity* vuz = MakeHero("VUZUVOZ", TeamType::User, 2.0f);
        // The ward is put together by hand, without a throw, from components of the kind a landed
        // dish leaves.
        BattleEntity* ward = battle.CreateEntity();
        ward->AddBattleWard("VUZUVOZ");
        ward->AddPosition(Vector2{3.0f, 0.4f});
        ward->AddBattleUnitVUZUVOZDishIndex(c.dish);
        ward->AddSpeed(0.5f);
        ward->AddYAxisSpeed(0.2f);
        Service().AddAttackerInfo(*ward, *vuz);
        ward->AddBattleUnitVUZUVOZTimerWardBounce(0.05f);
        auto open = Make<VuzuvozWardAuraOpenSystem>();
        open->Execute();
        EXPECT_TRUE(Auras().empty()) << "still bouncing";
        // No countdown system runs in this test, so the timer is moved past 0 directly. At 0.05
        // nothing may open; at -0.05 the aura must.
        ward->ReplaceBattleUnitVUZUVOZTimerWardBounce(-0.05f);
        open->Execute();
        const auto auras = Auras();
        ASSERT_EQ(auras.size(), 1u) << c.set;
        const auto& aura = auras[0]->battleActiveSkillAura();
        EXPECT_EQ(aura.EffectSetID, c.set);
        EXPECT_EQ(aura.Duration, c.duration);
        EXPECT_EQ(aura.Radius, 1.5f);
        // Two owners are kept apart: the aura's own OwnerEID is the ward it sits on, while
        // battleOwnerUnitEID names the hero who threw it.
        EXPECT_EQ(aura.OwnerEID, ward->id().Value);
        EXPECT_EQ(aura.Type, GameEnums::AuraType::Aura);
        EXPECT_EQ(auras[0]->battleOwnerUnitEID().Value, vuz->id().Value);
        EXPECT_EQ(auras[0]->followPosition().FollowEID, ward->id().Value);
        EXPECT_EQ(auras[0]->timer().Value, c.duration);
        // The ward is tied to its aura, brought to rest and given the same time to live, so the
        // two stay in one place and run out together.
        EXPECT_EQ(ward->battleWardAuraEid().Value, auras[0]->id().Value);
        EXPECT_EQ(ward->speed().Value, 0.0f);
        EXPECT_EQ(ward->yAxisSpeed().Value, 0.0f);
        EXPECT_EQ(ward->timer().Value, c.duration);
        EXPECT_EQ(ward->battleUnitVUZUVOZEventWardPlaced().WardDuration, c.duration);
        const auto shows = All(BattleMatcher::BattleViewEffectData());
        ASSERT_FALSE(shows.empty());
        // Effects of earlier cases are not destroyed at the end of the loop, so the last one in
        // the group is taken.
        const auto* data = shows.back()->battleViewEffectData().Data;
        EXPECT_EQ(data->prefabID, c.dish == 5 ? "dish_wp_area_2" : "heal_area_2");
        EXPECT_EQ(data->battleEntity, auras[0]);
        EXPECT_EQ(data->lifeTime, 0.0f);
        for (BattleEntity* e : {auras[0], ward, vuz}) e->Destroy();
    }
}

TEST_F(VUZUVOZKitTest, TheBounceCountDownLowersOnlyTheWardsStillBouncingAndTheyOpenInTheOrderTheyWereThrown) {
    BattleEntity* vuz = MakeHero("VUZUVOZ", TeamType::User, 2.0f);
    auto bounce = Make<VuzuvozTimerWardBounceSystem>();
    auto open = Make<VuzuvozWardAuraOpenSystem>();
    // All wards get dish 5 and the same speeds, so place and remaining bounce time are the only
    // differences between them.
    auto throwWard = [&](float x, float left) {
        BattleEntity* ward = battle.CreateEntity();
        ward->AddBattleWard("VUZUVOZ");
        ward->AddPosition(Vector2{x, 0.4f});
        ward->AddBattleUnitVUZUVOZDishIndex(5);
        ward->AddSpeed(0.5f);
        ward->AddYAxisSpeed(0.2f);
        Service().AddAttackerInfo(*ward, *vuz);
        ward->AddBattleUnitVUZUVOZTimerWardBounce(left);
        return ward;
    };
    // All thrown after the systems were built; steps of 0.1 s.
    BattleEntity* a = throwWard(3.0f, 0.15f);
    BattleEntity* b = throwWard(3.5f, 0.05f);
    BattleEntity* gone = throwWard(4.0f, 0.15f);
    BattleEntity* c = throwWard(4.5f, 0.15f);
    // The countdown runs before the opening, so a ward that passes 0 opens in the same step. With
    // the order reversed, b would still be waiting after this pair.
    bounce->Execute();
    open->Execute();
    // One step of 0.1 takes a from 0.15 to 0.05, still bouncing, and b from 0.05 to -0.05,
    // settled.
    EXPECT_NEAR(a->battleUnitVUZUVOZTimerWardBounce().Value, 0.05f, 1e-6f);
    EXPECT_NEAR(b->battleUnitVUZUVOZTimerWardBounce().Value, -0.05f, 1e-6f);
    ASSERT_EQ(Auras().size(), 1u) << "b settled";
    gone->Destroy();  // a ward gone while it bounces is let go
    bounce->Execute();
    open->Execute();
    // b is not lowered again; a and c settle in the same step and open in the order thrown.
    EXPECT_NEAR(b->battleUnitVUZUVOZTimerWardBounce().Value, -0.05f, 1e-6f);
    EXPECT_NEAR(c->battleUnitVUZUVOZTimerWardBounce().Value, -0.05f, 1e-6f);
    std::vector<std::int32_t> owners;
    for (BattleEntity* aura : Auras()) owners.push_back(aura->battleActiveSkillAura().OwnerEID);
    // b comes first because it settled a step earlier; a comes before c because it was thrown
    // earlier.
    EXPECT_EQ(owners, (std::vector<std::int32_t>{b->id().Value, a->id().Value, c->id().Value}));
    bounce->Execute();
    // A ward still being counted down would now stand at -0.15.
    EXPECT_NEAR(a->battleUnitVUZUVOZTimerWardBounce().Value, -0.05f, 1e-6f) << "nothing left bouncing";
}

TEST_F(VUZUVOZKitTest, ThroughTheStepANormalDishLandsAfterItsWindUpAndFlightAndItsWardOpensTwentyFramesLater) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    MakeFighter("VUZUVOZ", TeamType::User, 2.0f, foe);
    int steps = 0;
    // The cap ends the loop if no dish ever lands; the assertion after it then reports the
    // failure.
    while (Wards().empty() && steps < 30) {
        KitSteps(1);
        ++steps;
    }
    ASSERT_FALSE(Wards().empty());
    // At 0.1 s a step the wind-up takes about 3 steps and the flight about 7, on top of the
    // throwing step. The tolerance of one allows for timers that end just before or after a step
    // boundary.
    EXPECT_NEAR(steps, 12, 1) << "the throwing step, 0.3 s of wind-up, then 0.7 s of flight";
    int bounce = 0;
    while (Auras().empty() && bounce < 30) {
        KitSteps(1);
        ++bounce;
    }
    ASSERT_FALSE(Auras().empty());
    // 20/30 s is 6.67 steps, so the seventh step is the first to pass it.
    EXPECT_NEAR(bounce, 7, 1) << "20/30 s of bounce";
    EXPECT_EQ(Auras()[0]->battleActiveSkillAura().EffectSetID, "A_VUZUVOZ_TYPE_B_6");
}

}  // namespace
}  // namespace BattleTest
