// The follow mover reads the same speed and points from a bound follow-missile view as from the
// headless views: two mirrored missiles, one drawn and one not, fly and hit in step.
#include <cmath>

#include "StepFixture.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/step/MissileViews.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/views/MissileArtInfo.h"
#include "game/views/battle/missiles/MissileViews.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;

// Sets the constants for the fight and a step length that keeps the flight exact, since the test
// compares positions without a tolerance.
class MissileViewParityTest : public StepFixture {
protected:
    MissileViewParityTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        constants["ATK_DELAY_BASE"] = 1;
        // An eighth of a second is exact in binary: at speed 8 a missile moves 1 unit a step, with
        // no rounding between the two directions.
        SetDelta(0.125f);
    }
};

TEST_F(MissileViewParityTest, AMissileWithItsViewBoundFliesAndHitsLikeTheHeadlessOne) {
    auto step = StepEnv();
    step.missileSpeeds = {{"arrow", 8.0f}};
    auto headless = std::make_shared<Battle::Systems::HeadlessMissileViews>(battle, step.missileSpeeds);
    // The bound views are given the headless ones as well, so a missile with no view in the scene
    // still has a source for its speed and points.
    step.missileViews = std::make_shared<Views::Battle::Missiles::BoundMissileViews>(battle, headless);
    Battle::Systems::BattleSystems tree(std::move(step));
    tree.Activate();
    // The attacker keeps a pointer to this, so it has to outlive the steps below.
    Views::UnitArtInfo art;
    art.Projectile = "arrow";
    BattleEntity* attacker = MakeStepUnit({.team = TeamType::User, .x = 0.0f});
    attacker->ReplaceBattleFinalStatAD(100.0f);
    attacker->AddBattleUnitArtInfo(&art);
    BattleEntity* right = MakeStepUnit({.team = TeamType::Enemy, .x = 3.0f});
    BattleEntity* left = MakeStepUnit({.team = TeamType::Enemy, .x = -3.0f});
    auto group = [&] { return Logic().CreateAttackGroupEntity(attacker->id().Value, Battle::AttackSuspendFlag::None)->id().Value; };
    BattleEntity* drawn = Logic().CreateFollowFireAttackEntity(*attacker, *right, group(), 0.0f, 1, true, "");
    BattleEntity* headlessOne = Logic().CreateFollowFireAttackEntity(*attacker, *left, group(), 0.0f, 1, true, "");
    ASSERT_TRUE(tree.Step());  // fired; the view service binds views after the step

    Engine::SceneObject field("field");
    auto& object = field.AddChild(std::make_unique<Engine::SceneObject>("missile"));
    // Must equal the "arrow" speed given to the headless views, or the two missiles would drift
    // apart.
    object.AddChild(std::make_unique<Engine::SceneObject>("MissileArtPrefab")).AddComponent<Views::MissileArtInfo>().MoveSpeed = 8.0f;
    auto& view = object.AddComponent<Views::Battle::Missiles::FollowMissileView>();
    view.SetEntity(*drawn);
    ASSERT_EQ(battle.ObjLookup()->GetGameObject(drawn->id().Value), &object);

    // Four steps are enough to cover the 3 units to the target; the cap keeps a missile that never
    // hits from looping forever.
    for (int i = 0; i < 4 && drawn->isEnabled(); ++i) {
        ASSERT_TRUE(headlessOne->isEnabled());
        EXPECT_EQ(drawn->position().Value.x, -headlessOne->position().Value.x) << "step " << i;
        ASSERT_TRUE(tree.Step());
    }
    EXPECT_FALSE(drawn->isEnabled());
    EXPECT_FALSE(headlessOne->isEnabled());
    EXPECT_EQ(right->battleCurHP().Value, left->battleCurHP().Value);
    // Equal HP would also hold if neither missile had hit, so a real loss is checked too.
    EXPECT_LT(right->battleCurHP().Value, 1000);
    view.Reset();
}

}  // namespace
}  // namespace BattleTest
