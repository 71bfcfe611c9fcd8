// DADIDUZA's anchor: out to the target's back, the hit and grab request, the stay, the reel-back
// at a speed fixed when it starts, and the follow-up blows or their cancel.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "StrikeKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/AnchorViews.h"
#include "game/battle/kits/DADIDUZAKit.h"
#include "game/battle/step/MissileViews.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using Battle::DADIDUZAAnchorAttackState;
using GameEnums::UnitAnimCommand;

// Steps the battle in 0.1 s ticks and judges the anchor by the entities and components it leaves
// behind, so distances and durations turn into step counts. The first four tests build the kit
// tree before they fire the trigger and then let the whole tree run, mostly through RunAnchor,
// which logs state changes and hands the live anchor to a callback. The last two leave the tree
// out: one executes the move system by hand on an anchor prepared to be in flight, the other
// queries the headless views directly.
class DADIDUZAKitTest : public StrikeKitFixture {
protected:
    DADIDUZAKitTest() { SetDelta(0.1f); }
    BattleEntity* Anchor() {
        for (BattleEntity* e : All(BattleMatcher::BattleDADIDUZAAnchorAttack())) {
            // An anchor already marked destroyed can still be in the group, so it is skipped. The
            // caller gets null both before the throw and after the end.
            if (!e->isBattleDestroyed()) return e;
        }
        return nullptr;
    }
    struct Seen {
        DADIDUZAAnchorAttackState state;
        int step;
    };
    // Steps until the anchor is gone, noting each state the first step it is seen in.
    std::vector<Seen> RunAnchor(int maxSteps, const std::function<void(int step, BattleEntity&)>& each = {}) {
        std::vector<Seen> seen;
        for (int step = 1; step <= maxSteps; ++step) {
            KitSteps(1);
            BattleEntity* anchor = Anchor();
            if (anchor == nullptr) {
                // With nothing recorded yet the anchor has still to appear, so stepping goes on.
                // Once it has been seen, its absence ends the run. If it never appears, the result
                // is empty after maxSteps.
                if (!seen.empty()) break;
                continue;
            }
            const auto state = anchor->battleDADIDUZAAnchorAttackState().State;
            // Only changes are stored, so the difference between two neighbouring step numbers is
            // the length of the earlier state in steps. A state entered and left within one step
            // would not be recorded.
            if (seen.empty() || seen.back().state != state) seen.push_back({state, step});
            // The callback runs after the step, so whatever it changes is first felt by the
            // systems in the next step.
            if (each) each(step, *anchor);
        }
        return seen;
    }
};

TEST_F(DADIDUZAKitTest, TheAnchorRunsItsStatesInOrderAndTheFollowUpComesFromTheCustomFrames) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 10.0f);  // facing Left
    BattleEntity* dadiduza = MakeHero("DADIDUZA", TeamType::User, 0.0f);
    KitTree();
    FireTrigger(*dadiduza, *foe);
    float arrivedX = 0.0f;
    const auto seen = RunAnchor(60, [&](int, BattleEntity& anchor) {
        if (anchor.battleDADIDUZAAnchorAttackState().State == DADIDUZAAnchorAttackState::TargetHit) {
            arrivedX = anchor.position().Value.x;
            // The foe stands at 10 and faces the thrower, so its back is on the far side: 10 +
            // 0.15.
            EXPECT_FLOAT_EQ(anchor.battleDADIDUZAAnchorAttack().TargetPos.x, 10.15f) << "the target's back";
        }
    });
    using S = DADIDUZAAnchorAttackState;
    // An assertion, because the checks below index up to seen[5].
    ASSERT_EQ(seen.size(), 6u);
    const S order[] = {S::Created, S::MovingToTarget, S::TargetHit, S::Staying, S::Returning, S::Finished};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(seen[i].state, order[i]) << i;
    // 10.15 at speed 6: 1.69 s, plus up to one step.
    const int outSteps = seen[2].step - seen[1].step;
    // At 0.6 a step, 16 moves cover 9.6 and 17 cover 10.2, so 10.15 is reached on the seventeenth.
    // The lower bound allows for a first move made in the very step that entered MovingToTarget.
    EXPECT_GE(outSteps, 16);
    EXPECT_LE(outSteps, 17);
    // The tolerance is one step of flight, 6 * 0.1.
    EXPECT_NEAR(arrivedX, 10.15f, 0.6f);
    EXPECT_GE(seen[4].step - seen[3].step, 4) << "the 0.4 s stay";
    EXPECT_LE(seen[4].step - seen[3].step, 5);
    // 0.1333 s is 1.33 steps, which rounds up to 2.
    EXPECT_EQ(seen[5].step - seen[4].step, 2) << "0.1333 s back, whatever the distance";
    EXPECT_EQ(dadiduza->battleEventUnitAnimCommand().Value, UnitAnimCommand::DADIDUZA_Skill2ndProceed);
    std::vector<BattleEntity*> blows;
    for (BattleEntity* a : AttacksOf(*dadiduza)) {
        // Keeps the follow-up blows apart from attacks of DADIDUZA that are not melee.
        if (a->isBattleMeleeAttack()) blows.push_back(a);
    }
    ASSERT_EQ(blows.size(), 3u);
    const float pre[] = {3 / 30.0f, 9 / 30.0f, 15 / 30.0f};
    for (std::size_t k = 0; k < 3; ++k) {
        // The blows are due at 0.1, 0.3 and 0.5 s, but the timers may already have run for up to
        // one step, hence the tolerance of 0.1 plus a little for rounding.
        EXPECT_NEAR(blows[k]->battleTimerPreAtkDelay().Value, pre[k], 0.1f + 1e-5f) << k;  // counted since
        EXPECT_EQ(blows[k]->battleAttackDamageDivider().Value, 3);
        EXPECT_FLOAT_EQ(blows[k]->battleActiveSkillBonus().Value, 0.8f);
        EXPECT_FALSE(blows[k]->isBattleNormalAttack());
        EXPECT_EQ(blows[k]->hasBattleAttackActionID(), k == 2);
    }
}

TEST_F(DADIDUZAKitTest, TheReelBackSpeedIsFixedWhenItStarts) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    BattleEntity* dadiduza = MakeHero("DADIDUZA", TeamType::User, 0.0f);
    KitTree();
    FireTrigger(*dadiduza, *foe);
    // A negative value means that the speed has not been captured yet.
    float speed = -1.0f;
    Battle::Vector2 before{};
    bool checked = false;
    RunAnchor(60, [&](int, BattleEntity& anchor) {
        if (anchor.battleDADIDUZAAnchorAttackState().State != DADIDUZAAnchorAttackState::Returning || checked) return;
        if (speed < 0.0f) {
            speed = anchor.battleDADIDUZAAnchorShotHitInterpolate().MissileSpeed;
            // The distance is 6 + 0.15, so the speed is about 46.1. The anchor may stop up to 0.6
            // away from its goal, and that slack is divided by the same return time.
            EXPECT_NEAR(speed, 6.15f / 0.13333334f, 0.6f / 0.13333334f);
            // The rate is the inverse of the return time: 1 / 0.1333 = 7.5.
            EXPECT_NEAR(anchor.battleDADIDUZAAnchorShotHitInterpolate().ShotHitRateSpeed, 7.5f, 1e-3f);
            before = anchor.position().Value;
            // A speed worked out again from here would be about 26.15 / 0.1333 = 196 instead of
            // 46, so the next step tells the two apart.
            dadiduza->ReplacePosition(Battle::Vector2{-20.0f, 0.0f});  // she walks far off meanwhile
            return;
        }
        const Battle::Vector2 now = anchor.position().Value;
        // One step covers about 4.6 of the 6.15, so the anchor is still Returning when this second
        // sample is taken. Only the length of the move is compared, not its direction.
        EXPECT_NEAR(std::hypot(now.x - before.x, now.y - before.y), speed * 0.1f, 1e-3f);
        checked = true;
    });
    // Without this the test would pass even if no second Returning step ever came.
    EXPECT_TRUE(checked);
}

TEST_F(DADIDUZAKitTest, ATargetOutOfCombatCancelsTheThrowOrTheFollowUp) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* dadiduza = MakeHero("DADIDUZA", TeamType::User, 0.0f);
    KitTree();
    FireTrigger(*dadiduza, *foe);
    // The foe leaves combat after the trigger but before the step that would throw the anchor.
    foe->isBattleUnitStateCombat(false);
    KitSteps(1);
    EXPECT_EQ(Anchor(), nullptr);
    EXPECT_EQ(dadiduza->battleEventUnitAnimCommand().Value, UnitAnimCommand::CancelAttack);

    foe->isBattleUnitStateCombat(true);
    ReleasePauses();
    FireTrigger(*dadiduza, *foe);
    RunAnchor(60, [&](int, BattleEntity& anchor) {
        if (anchor.battleDADIDUZAAnchorAttackState().State == DADIDUZAAnchorAttackState::Returning) {
            // By Returning the hit is already over, so leaving combat now can only affect the
            // follow-up.
            foe->isBattleUnitStateCombat(false);
        }
    });
    EXPECT_EQ(dadiduza->battleEventUnitAnimCommand().Value, UnitAnimCommand::DADIDUZA_Skill2ndCancel);
    EXPECT_TRUE(AttacksOf(*dadiduza).empty() ||
                std::none_of(AttacksOf(*dadiduza).begin(), AttacksOf(*dadiduza).end(),
                             [](const BattleEntity* a) { return a->isBattleMeleeAttack(); }));
}

TEST_F(DADIDUZAKitTest, TheAnchorIsDestroyedWhenItsThrowerLeavesCombatAndWaitsWithoutViews) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 8.0f);
    BattleEntity* dadiduza = MakeHero("DADIDUZA", TeamType::User, 0.0f);
    KitTree();
    FireTrigger(*dadiduza, *foe);
    // The way is 8.15 at 0.6 a step, about 14 steps, so after three the anchor is still well in
    // flight.
    KitSteps(3);
    BattleEntity* anchor = Anchor();
    ASSERT_NE(anchor, nullptr);
    ASSERT_EQ(anchor->battleDADIDUZAAnchorAttackState().State, DADIDUZAAnchorAttackState::MovingToTarget);
    // Without the target's view (the target is gone) the anchor neither moves nor changes state.
    foe->Destroy();
    const float x = anchor->position().Value.x;
    KitSteps(2);
    EXPECT_FLOAT_EQ(anchor->position().Value.x, x);
    EXPECT_EQ(anchor->battleDADIDUZAAnchorAttackState().State, DADIDUZAAnchorAttackState::MovingToTarget);
    // The waiting anchor still watches its thrower, and one step is enough to end it.
    dadiduza->isBattleUnitStateCombat(false);
    KitSteps(1);
    EXPECT_EQ(Anchor(), nullptr);
}

TEST_F(DADIDUZAKitTest, ASkillAnchorArrivingAsksForTheGrabOfItsTarget) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 1.0f);
    BattleEntity* dadiduza = MakeHero("DADIDUZA", TeamType::User, 0.0f);
    Env().missileViews = std::make_shared<Battle::Systems::HeadlessMissileViews>(battle, std::map<std::string, float, std::less<>>{});
    // With an empty speed table the anchor flies at the fallback speed of 6.
    Env().anchorViews = std::make_shared<HeadlessAnchorViews>(battle, std::map<std::string, float, std::less<>>{});
    auto move = Make<DADIDUZAAnchorMoveSystem>();
    BattleEntity* anchor = Service().CreateDADIDUZAAnchorAttack(*dadiduza, *foe, -1, 0.0f, 0.4f, 0.15f, 1, true, "");
    // No tree runs the throw here, so the asset, the fired flag and the state are set by hand. The
    // asset is needed because the views give no anchor view without one.
    anchor->ReplaceBattleAsset("ANCHOR", Battle::AssetType::Projectile, "");
    anchor->isBattleFiredMissile(true);
    anchor->ReplaceBattleDADIDUZAAnchorAttackState(DADIDUZAAnchorAttackState::MovingToTarget);
    move->Execute();  // 1.15 away, 0.6 a step: it arrives in the second step
    EXPECT_TRUE(All(BattleMatcher::BattleProxyCC()).empty());
    move->Execute();
    ASSERT_EQ(anchor->battleDADIDUZAAnchorAttackState().State, DADIDUZAAnchorAttackState::TargetHit);
    const auto grabs = All(BattleMatcher::BattleProxyCC());
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_EQ(grabs[0]->battleProxyCC().UnitEid, foe->id().Value);
    EXPECT_EQ(grabs[0]->battleProxyCC().CCType, GameEnums::CCType::GRABBED);
    // The grab is requested for exactly as long as the reel-back takes, and the request names the
    // anchor as the grabber.
    EXPECT_FLOAT_EQ(grabs[0]->battleProxyCC().Duration, DADIDUZAAnchorMoveSystem::RETURN_TIME);
    EXPECT_EQ(grabs[0]->battleProxyGrabberMissileEid().Value, anchor->id().Value);
}

TEST_F(DADIDUZAKitTest, HeadlessAnchorViewsServeTheSpeedTableAndKeepTheReturnSpeedPerAnchor) {
    HeadlessAnchorViews views(battle, {{"FAST", 9.0f}, {"ZERO", 0.0f}});
    BattleEntity* a = battle.CreateEntity();
    a->AddBattleDADIDUZAAnchorAttack(Battle::Vector2{}, Battle::Vector2{}, 0.4f, 0.15f);
    EXPECT_EQ(views.AnchorView(a->id().Value), nullptr) << "not fired yet";
    a->AddBattleAsset("FAST", Battle::AssetType::Projectile, "");
    BattleEntity* b = battle.CreateEntity();
    b->AddBattleDADIDUZAAnchorAttack(Battle::Vector2{}, Battle::Vector2{}, 0.4f, 0.15f);
    b->AddBattleAsset("ZERO", Battle::AssetType::Projectile, "");
    EXPECT_FLOAT_EQ(views.AnchorView(a->id().Value)->GetMissileMoveSpeed(), 9.0f);
    // A speed of zero in the table is replaced by the fallback of 6.
    EXPECT_FLOAT_EQ(views.AnchorView(b->id().Value)->GetMissileMoveSpeed(), 6.0f);
    // Both speeds are written before either is read. If the views shared one value, the first
    // anchor would read back 5 instead of 40.
    views.AnchorView(a->id().Value)->SetReturnSpeed(40.0f);
    views.AnchorView(b->id().Value)->SetReturnSpeed(5.0f);
    EXPECT_FLOAT_EQ(views.AnchorView(a->id().Value)->ReturnSpeed(), 40.0f);
    EXPECT_FLOAT_EQ(views.AnchorView(b->id().Value)->ReturnSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(views.AnchorView(a->id().Value)->GetMissileTargetAnchor().x, 0.0f);
}

}  // namespace
}  // namespace BattleTest
