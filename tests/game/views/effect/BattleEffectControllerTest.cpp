/*
 * Checks the controller that takes field effects from a pool, shows them at once or after a queued
 * delay, and gets them back in the pool when they end. The fixture supplies the pools, the on/off
 * switch, the battle managers and a predictable random source through the controller's Env. Two
 * clocks are driven by hand: FixedStep counts the queue down, and Frames updates the shown views,
 * which count their own life. An effect that has ended leaves the field for its pool, so the
 * number of views under the field tells how many are still shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/views/cache/FieldFixture.h"
#include "game/views/effect/BattleEffectController.h"
#include "game/views/helpers/FieldHelpers.h"
#include "game/views/effect/MissileEffectView.h"
#include "game/views/helpers/ProjectileComps.h"
#include "platform/engine/Tween.h"
#include "game/views/effect/SimpleEffectView.h"
#include "platform/engine/Skeleton.h"
#include "contexts/BattleManagerListeners.h"

namespace ViewsTest::Field {
namespace {

using Views::Effect::BattleEffectController;
using Views::Effect::EditableEffectGroupData;
using Views::Effect::EffectBehaviorType;
using Views::Effect::EffectData;
using Views::Effect::MissileEffectView;
using Views::Effect::SimpleEffectView;
using Pool = Views::IGameObjectPoolController::Pool;
constexpr auto kLeft = Views::Effect::kFaceLeft;
constexpr auto kRight = Views::Effect::kFaceRight;

// The two flags are read at each call, so a test can change them after the controller has been
// built. randomAtMin picks the low end of a range or its middle, which makes drawn positions and
// delays predictable.
class EffectControllerTest : public FieldFixture {
protected:
    EffectControllerTest() {
        AddEffect("hit_001");
        BattleEffectController::Env env;
        env.pools = pools.get();
        // The lambda reads the flag through the fixture instead of copying it, so switching
        // effects off takes hold at the next show.
        env.showBattleEffect = [this] { return showEffects; };
        env.battleManager = [this](const std::string& name) { return services.BattleManagerFor(name); };
        env.random = [this](float min, float max) { return randomAtMin ? min : (min + max) / 2; };
        controller = std::make_unique<BattleEffectController>(env);
    }
    ~EffectControllerTest() override {
        // Bound effects leave their entities before the contexts go.
        for (auto* v : fieldRoot.GetComponentsInChildren<SimpleEffectView>(false)) v->TriggerLifeTimeFinishedEvent();
    }
    // Frames of the effects under the field.
    void Frames(int n) {
        // The list is fetched anew for each frame, because a view that ends during one frame has
        // left the field by the next.
        for (int i = 0; i < n; ++i)
            for (auto* v : fieldRoot.GetComponentsInChildren<SimpleEffectView>(false)) v->Update();
    }
    std::size_t Shown() const { return fieldRoot.GetComponentsInChildren<SimpleEffectView>(false).size(); }

    bool showEffects = true;
    bool randomAtMin = true;
    std::unique_ptr<BattleEffectController> controller;
};

// An unbound effect asked to live 0 s gets 0.1 s instead, which is two frames of 0.05 s: still
// shown after the first, gone after the second. The scale of 2 applies to x and y, while z stays
// 1.
TEST_F(EffectControllerTest, AnUnboundEffectWithoutLifeTimeShowsForATenthOfASecond) {
    SimpleEffectView* view = controller->ShowSimpleEffect(&fieldRoot, {2, 1}, kLeft, "hit_001", "MainBattle", 2.0f, 0.0f);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->lifeTime(), 0.1f);
    EXPECT_EQ(view->gameObject()->parent(), &fieldRoot);
    EXPECT_EQ(view->gameObject()->localPosition(), (Engine::Vector3{2, 1, 0}));
    EXPECT_EQ(view->gameObject()->GetComponent<Engine::LocalTransform>()->localScale, (Engine::Vector3{2, 2, 1}));
    services.dt = 0.05f;
    Frames(1);
    EXPECT_EQ(Shown(), 1u);
    Frames(1);
    EXPECT_EQ(Shown(), 0u);
    auto& cache = pools->GetCache("MainBattle", Pool::SimpleEffect);
    // The ended effect lies free in the cache of its battle, under its id.
    EXPECT_EQ(cache.HowMany("hit_001"), 1);
    // The pool's return scaled it back.
    EXPECT_EQ(cache.Get("hit_001")->GetComponent<Engine::LocalTransform>()->localScale, (Engine::Vector3{1, 1, 1}));
}

// An effect layered by height takes its depth from its height at once and keeps following it
// every frame (a depth component of its own, kept for the pooled object's later uses).
TEST_F(EffectControllerTest, AnEffectLayeredByHeightFollowsItsHeightEveryFrame) {
    SimpleEffectView* view =
        controller->ShowSimpleEffect(&fieldRoot, {2, 1}, kLeft, "hit_001", "MainBattle", 1.0f, 1.0f, true);
    ASSERT_NE(view, nullptr);
    // The depth is three times the height: y 1 gives z 3 at once, and y 1.5 gives 4.5 after the
    // component's next Update.
    EXPECT_EQ(view->gameObject()->localPosition(), (Engine::Vector3{2, 1, 3}));
    auto* depth = view->gameObject()->GetComponent<Views::Helpers::CopyY2ZPositionComp>();
    ASSERT_NE(depth, nullptr);
    view->gameObject()->SetLocalPosition({2, 1.5f, 3});
    depth->Update();  // its frame
    EXPECT_FLOAT_EQ(view->gameObject()->localPosition().z, 4.5f);
}

TEST_F(EffectControllerTest, AnEffectOfABattleWithoutListenerEntityStillEnds) {
    // This manager has no listener entity, so the effect has nothing to register on. It must then
    // report that it is not listening and still count down its 0.3 s.
    BattleManagerContext bare("ArenaBattle");
    services.managers["ArenaBattle"] = &bare;
    SimpleEffectView* view = controller->ShowSimpleEffect(&fieldRoot, {}, kLeft, "hit_001", "ArenaBattle", 1.0f, 0.3f);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->listening());
    EXPECT_FLOAT_EQ(view->lifeTime(), 0.3f);
    Frames(4);
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(EffectControllerTest, AContainerWithoutEffectGoesBackAndEmptyIdsShowNothing) {
    auto& cache = pools->GetCache("MainBattle", Pool::SimpleEffect);
    // An unknown id still takes a container from the pool. With no effect to put in it, the
    // container goes back and the caller gets null; the second call takes the same one, which
    // keeps the created count at 1.
    EXPECT_EQ(controller->ShowSimpleEffect(&fieldRoot, {}, kLeft, "no_such_effect", "MainBattle"), nullptr);
    EXPECT_EQ(fieldRoot.childCount(), 0u);
    EXPECT_EQ(cache.HowMany("no_such_effect"), 1);
    EXPECT_EQ(controller->ShowSimpleEffect(&fieldRoot, {}, kLeft, "no_such_effect", "MainBattle"), nullptr);
    EXPECT_EQ(cache.pool().CreatedCount(), 1u);  // the same container each time

    // An empty id is turned away before the pool and before the queue, so neither count moves.
    EXPECT_EQ(controller->ShowSimpleEffect(&fieldRoot, {}, kLeft, "", "MainBattle"), nullptr);
    controller->ShowSimpleEffectWithDelay(&fieldRoot, {}, kLeft, "", "MainBattle", 0.5f);
    EXPECT_EQ(controller->QueuedCount(), 0u);
    EXPECT_EQ(cache.pool().CreatedCount(), 1u);
}

TEST_F(EffectControllerTest, EffectsSwitchedOffShowNothingWhileTheQueueStillEmpties) {
    showEffects = false;
    EXPECT_EQ(controller->ShowSimpleEffect(&fieldRoot, {}, kLeft, "hit_001", "MainBattle"), nullptr);
    controller->ShowSimpleEffectWithDelay(&fieldRoot, {}, kLeft, "hit_001", "MainBattle", 0.1f);
    // The step of 0.2 s passes the 0.1 s delay. The entry must leave the queue although nothing is
    // shown, or entries would pile up while effects are off.
    controller->FixedStep(0.2f);
    EXPECT_EQ(controller->QueuedCount(), 0u);
    EXPECT_EQ(fieldRoot.childCount(), 0u);
}

TEST_F(EffectControllerTest, TheQueueCountsOnBattleTimeAndReadyClearsOnlyThatBattle) {
    controller->RegisterReadyListeners({"IdleBattle", "MainBattle", "ArenaBattle"});
    controller->ShowSimpleEffectWithDelay(&fieldRoot, {}, kLeft, "hit_001", "IdleBattle", 0.3f);
    controller->ShowSimpleEffectWithDelay(&fieldRoot, {}, kLeft, "hit_001", "MainBattle", 0.3f);
    // Two steps of 0.2 s pass the 0.3 s delay of the main battle's entry. The paused idle battle's
    // entry keeps its full 0.3 s.
    idleMgr.isBtlMgrPaused(true);
    controller->FixedStep(0.2f);
    controller->FixedStep(0.2f);
    EXPECT_EQ(controller->QueuedCount("IdleBattle"), 1u);  // paused: no count
    EXPECT_EQ(controller->QueuedCount("MainBattle"), 0u);
    EXPECT_EQ(Shown(), 1u);

    idleMgr.isBtlMgrPaused(false);
    idleMgr.isReadyToDeactivate(true);
    // One second is well over the 0.3 s still to wait, so only the coming deactivation can hold
    // this entry back.
    controller->FixedStep(1.0f);
    EXPECT_EQ(controller->QueuedCount("IdleBattle"), 1u);  // about to be deactivated: untouched
    idleMgr.isReadyToDeactivate(false);

    // Ready of the main battle drops its own entries only.
    controller->ShowSimpleEffectWithDelay(&fieldRoot, {}, kLeft, "hit_001", "MainBattle", 5.0f);
    // Counts the controller in the main battle's list instead of checking that the list is empty,
    // since shown effects listen there too. The cast is needed because the list holds interface
    // pointers, and the controller's interface part may have another address than the object
    // itself.
    const auto readyListeners = [this] {
        const auto& l = mainMgr.btlMgrListenerUIEntity()->btlMgrAnyStateReadyListener().value;
        return std::count(l.begin(), l.end(), static_cast<IBtlMgrAnyStateReadyListener*>(controller.get()));
    };
    ASSERT_EQ(readyListeners(), 1);
    // The entity passed in tells the controller whose entries to drop: the main battle's go, the
    // idle battle's stays until its own call.
    controller->OnBtlMgrAnyStateReady(mainMgr.btlMgrListenerUIEntity());
    EXPECT_EQ(controller->QueuedCount("MainBattle"), 0u);
    EXPECT_EQ(controller->QueuedCount("IdleBattle"), 1u);
    controller->OnBtlMgrAnyStateReady(idleMgr.btlMgrListenerUIEntity());
    EXPECT_EQ(controller->QueuedCount(), 0u);
    controller->UnregisterReadyListeners();
    EXPECT_EQ(readyListeners(), 0);  // the shown effect still listens
}

// The area around (10, 4), 4 wide and 2 high, has its quarter centres at x 9 or 11 and y 3.5 or
// 4.5. The entries go upper right, lower right, lower left, upper left, and the fifth starts over
// at upper right.
TEST_F(EffectControllerTest, ARandomGroupCyclesThroughTheFourQuarters) {
    EditableEffectGroupData group;
    group.SetPos({10, 4});
    group.width = 4;
    group.height = 2;
    group.effCount = 6;
    group.prefabIDs = {"hit_001"};
    group.minDelay = 0.5f;
    group.maxDelay = 1.0f;
    randomAtMin = false;  // every draw the middle of its range: the quarter centres
    controller->AddEffectGroup(group, &fieldRoot, "MainBattle");
    ASSERT_EQ(controller->QueuedCount(), 6u);
    // The middle of 0.5 and 1.0 is 0.75, so this one step releases all six entries together.
    controller->FixedStep(0.75f);
    const auto shown = fieldRoot.GetComponentsInChildren<SimpleEffectView>(false);
    ASSERT_EQ(shown.size(), 6u);
    std::vector<Engine::Vector3> positions;
    // The views come in the order they were shown, so the list below checks the order of release
    // as well as the places.
    for (auto* v : shown) positions.push_back(v->gameObject()->localPosition());
    // Walked last first: entries 5, 4, ... 0.
    const std::vector<Engine::Vector3> expected = {{11, 3.5f, 0}, {11, 4.5f, 0}, {9, 4.5f, 0}, {9, 3.5f, 0}, {11, 3.5f, 0}, {11, 4.5f, 0}};
    EXPECT_EQ(positions, expected);
}

// The flight covers 25 units at speed 5, which takes 5 s, and the effect lives for the shorter of
// that and its own life time: 5 s of the 10 asked for, but 2 s when 2 are asked for. From x 1 it
// ends at 26 to the right and at -24 to the left.
TEST_F(EffectControllerTest, ADirectMissileEffectLivesItsFlightTime) {
    EffectData data;
    data.behaviorType = EffectBehaviorType::DirectMissile;
    data.behaviorData.speed = 5;
    data.behaviorData._direction = kRight;
    data.prefabID = "hit_001";
    data.lifeTime = 10;
    data.pos = {1, 2};
    auto* view = dynamic_cast<MissileEffectView*>(controller->ShowSimpleEffect(data, &fieldRoot, "MainBattle"));
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->lifeTime(), 5.0f);
    EXPECT_EQ(view->dest(), (::Battle::Vector2{26, 2}));
    // Its projectile flies it on the tween clock and counts the flight down on the battle's.
    services.dt = 2.5f;
    // Frames advances the battle clock and the step below the tween clock; the test has to drive
    // both. After 2.5 s half the flight is left, and x is 1 + 5 * 2.5 = 13.5.
    Frames(1);
    Engine::TweenRunner::Default().Step(2.5f);
    const auto* projectile = view->gameObject()->GetComponent<Views::Helpers::DirectProjectileComp>();
    ASSERT_NE(projectile, nullptr);
    EXPECT_FLOAT_EQ(projectile->flyingTime(), 2.5f);
    EXPECT_FLOAT_EQ(view->gameObject()->localPosition().x, 13.5f);
    data.lifeTime = 2;
    data.behaviorData._direction = kLeft;
    auto* shorter = dynamic_cast<MissileEffectView*>(controller->ShowSimpleEffect(data, &fieldRoot, "MainBattle"));
    ASSERT_NE(shorter, nullptr);
    EXPECT_FLOAT_EQ(shorter->lifeTime(), 2.0f);
    EXPECT_EQ(shorter->dest(), (::Battle::Vector2{-24, 2}));
    // The controller does not show a curved missile from effect data; it throws instead of falling
    // back to a plain effect.
    data.behaviorType = EffectBehaviorType::CurvedMissile;
    EXPECT_THROW(controller->ShowSimpleEffect(data, &fieldRoot, "MainBattle"), std::logic_error);
}

TEST_F(EffectControllerTest, ABoundEffectEndsWithItsEntityAndOutlivesARestart) {
    auto* unit = main.CreateEntity();
    unit->AddId(9);
    EffectData data;
    data.prefabID = "hit_001";
    data.lifeTime = 5;
    data.battleEntity = unit;
    SimpleEffectView* bound = controller->ShowSimpleEffect(data, &fieldRoot, "MainBattle");
    SimpleEffectView* loose = controller->ShowSimpleEffect(&fieldRoot, {}, kLeft, "hit_001", "MainBattle", 1, 5);
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(bound->entityLinked());
    EXPECT_FLOAT_EQ(bound->lifeTime(), 5.0f);
    // A restart ends the unbound effect only.
    const auto listeners = mainMgr.btlMgrListenerUIEntity()->btlMgrAnyStateReadyListener().value;
    for (auto* l : listeners) l->OnBtlMgrAnyStateReady(mainMgr.btlMgrListenerUIEntity());
    EXPECT_EQ(Shown(), 1u);
    EXPECT_TRUE(unit->hasPositionListener());
    // Destroying the entity ends the bound effect at once, without a frame in between. The view is
    // back in its pool afterwards, so it can still be asked about its links.
    unit->Destroy();
    EXPECT_EQ(Shown(), 0u);
    EXPECT_FALSE(bound->entityLinked());
    EXPECT_FALSE(bound->listening());
}

TEST_F(EffectControllerTest, FadeOutStartsOnlyWithinTheLifeTime) {
    auto& effect = AddEffect("aura_001");
    effect.AddComponent<Engine::SkeletonAnimation>();
    SimpleEffectView* view = controller->ShowSimpleEffect(&fieldRoot, {}, kLeft, "aura_001", "MainBattle", 1, 2);
    ASSERT_NE(view, nullptr);
    // A fade starting at 3 s lies outside the life of 2 s and is ignored, so the start delay stays
    // 0. With the life raised to 5 s the same call is accepted.
    view->SetFadeout(3);
    EXPECT_FLOAT_EQ(view->fadeOutStartDelay(), 0.0f);
    view->SetLifeTime(5);
    view->SetFadeout(3);
    EXPECT_FLOAT_EQ(view->fadeOutStartDelay(), 3.0f);
    services.dt = 1.5f;
    // Two frames of 1.5 s reach the fade's start at 3 s, which leaves 5 - 3 = 2 s for the tween.
    Frames(2);
    ASSERT_TRUE(view->fadeTween());
    EXPECT_FLOAT_EQ(view->fadeTween()->Duration(), 2.0f);  // over the remaining life
    // Ending the effect must also drop the tween, or it would go on fading an object that the pool
    // may already have lent out again.
    view->TriggerLifeTimeFinishedEvent();
    EXPECT_FALSE(view->fadeTween());
}

}  // namespace
}  // namespace ViewsTest::Field
