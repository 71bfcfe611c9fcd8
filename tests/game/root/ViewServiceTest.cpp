/*
 * Follows a view from an asset event in a battle to the view pools. ViewPlacement chooses pool,
 * parent and binding from the asset type, and EngineViewService listens in the battles and
 * forwards shows and preloads. It obtains the pools through a function given to its constructor,
 * and does so only when the launch state becomes WorldReady. RecordingPools notes what arrives, so
 * the tests can check the calls without a scene. The null service is tested on its own, as it has
 * no pools.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleMatcher.h"
#include "contexts/InputContext.h"
#include "contexts/InputMatcher.h"
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameConsts.h"
#include "game/meta/AssetService.h"
#include "game/root/Contexts.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/root/EngineViewService.h"

namespace {

using Meta::ViewPlacement;

// Stores the placement and strings by value, so they can be checked after the call that delivered
// them. For a preload it keeps just the battle name and ignores the unit counts.
class RecordingPools final : public Meta::IBattleViewPools {
public:
    struct Shown {
        std::string battle;
        ViewPlacement placement;
        std::string path, optionalID;
    };
    std::vector<Shown> shown;
    std::vector<std::string> preloads;
    void ShowView(const std::string& battleName, const ViewPlacement& placement, BattleEntity*, const std::string& path,
                  const std::string& optionalID) override {
        shown.push_back({battleName, placement, path, optionalID});
    }
    void PreloadUnits(const std::unordered_map<std::string, int32_t>&, const std::string& battleName) override {
        preloads.push_back(battleName);
    }
};

// A bound listener is an entity in this group, so the count tells how often the service has bound
// itself to the battle.
size_t Listeners(BattleContext& battle) { return battle.GetGroup(BattleMatcher::BattleAnyAssetListener()).count(); }

TEST(ViewPlacementTest, PoolParentAndBindingPerAssetType) {
    using Battle::AssetType;
    using P = ViewPlacement;
    // Units and missiles have a fixed pool id of their own, while Background and Other use
    // PoolId::Path and the plain entity binding.
    const P unit{P::Pool::Unit, P::PoolId::UnitView, P::Parent::BattleField, true, P::Binding::UnitView};
    EXPECT_EQ(P::For(AssetType::Unit), unit);
    EXPECT_EQ(P::For(AssetType::SubUnit), unit) << "a sub-unit is served exactly like a unit";
    EXPECT_EQ(P::For(AssetType::Projectile),
              (P{P::Pool::Missile, P::PoolId::MissileView, P::Parent::BattleField, true, P::Binding::MissileView}));
    EXPECT_EQ(P::For(AssetType::Background),
              (P{P::Pool::Background, P::PoolId::Path, P::Parent::Background, false, P::Binding::EntityView}));
    EXPECT_EQ(P::For(AssetType::Other),
              (P{P::Pool::Other, P::PoolId::Path, P::Parent::BattleField, false, P::Binding::EntityView}));
}

class EngineViewServiceTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: assets needs resources, and views needs
    // contexts and assets, so views has to stay last. The lambda gives out the address of pools
    // only when the service asks for it.
    Contexts contexts;
    RecordingPools pools;
    Meta::MemoryResources resources;
    Meta::EngineResourcesService assets{resources};
    Meta::EngineViewService views{contexts, assets, [this] { return &pools; }};
};

TEST_F(EngineViewServiceTest, ListenersAreBoundOncePerBattleAndSurviveTheBattlesOwnSweeps) {
    views.InitBattleContextListeners();
    // The second call must notice the listeners already there. A second listener in a battle would
    // mean the same asset is handled twice.
    views.InitBattleContextListeners();
    for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
        EXPECT_EQ(Listeners(*contexts.battle(name)), 1u) << name;
    }
    BattleContext& main = *contexts.battle("MainBattle");
    // The mark is meant for sweeps that spare such entities. A full Reset of the context does not
    // spare them, as the count of 0 below shows.
    for (BattleEntity* e : main.GetGroup(BattleMatcher::BattleAnyAssetListener())) EXPECT_TRUE(e->isDontDestroyOnReset());

    // The battle clear-up empties the context; binding again then adds one listener back.
    main.Reset();
    EXPECT_EQ(Listeners(main), 0u);
    // Only MainBattle lost its listener, so this call fills that gap and leaves ArenaBattle at
    // one.
    views.InitBattleContextListeners();
    EXPECT_EQ(Listeners(main), 1u);
    EXPECT_EQ(Listeners(*contexts.battle("ArenaBattle")), 1u);
}

TEST_F(EngineViewServiceTest, AssetsReachThePoolsOnlyOnceTheWorldIsReady) {
    views.InitBattleContextListeners();
    BattleContext& arena = *contexts.battle("ArenaBattle");
    BattleEntity* unit = arena.CreateEntity();
    // There are no pools yet, so the event is dropped and not queued: after WorldReady the same
    // call is made again, and exactly one view is recorded.
    views.OnBattleAnyAsset(unit, "Units/goblin", Battle::AssetType::SubUnit, "7");
    EXPECT_TRUE(pools.shown.empty());

    StartEntity* state = contexts.start().CreateEntity();
    // An earlier launch state must not fetch the pools.
    views.OnStartAnyLaunchState(state, Start::LaunchState::Started);
    EXPECT_EQ(views.pools(), nullptr);
    views.OnStartAnyLaunchState(state, Start::LaunchState::WorldReady);
    EXPECT_EQ(views.pools(), &pools);

    views.OnBattleAnyAsset(unit, "Units/goblin", Battle::AssetType::SubUnit, "7");
    ASSERT_EQ(pools.shown.size(), 1u);
    // The event carries no battle name, so the service has to work it out from the entity it was
    // given.
    EXPECT_EQ(pools.shown[0].battle, "ArenaBattle");
    EXPECT_EQ(pools.shown[0].placement.pool, ViewPlacement::Pool::Unit);
    EXPECT_EQ(pools.shown[0].optionalID, "7");
}

TEST_F(EngineViewServiceTest, PreloadOpensTheLoadingWindowExceptForTheIdleBattleOrWhenHidden) {
    views.OnStartAnyLaunchState(contexts.start().CreateEntity(), Start::LaunchState::WorldReady);
    // Asks the group anew on each call, so it also sees windows opened since the last one.
    auto windows = [&] { return contexts.world().GetGroup(WorldMatcher::WorldEventOpenLoadingWindow()).GetEntities(); };

    // Each of these two calls meets one of the reasons to open no window: the idle battle, and the
    // hidden flag set to true. The third call below has neither reason and opens one.
    views.PreloadUnits({{"goblin", 2}}, "IdleBattle", false);
    views.PreloadUnits({{"goblin", 2}}, "MainBattle", true);
    EXPECT_TRUE(windows().empty());
    views.PreloadUnits({{"goblin", 2}}, "MainBattle", false);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0]->worldEventOpenLoadingWindow().OpenerID, "entryBattle/preloadUnits");
    EXPECT_FALSE(windows()[0]->worldEventOpenLoadingWindow().FullCover);
    // The window rule does not affect the preload itself: all three calls reach the pools, in
    // order.
    EXPECT_THAT(pools.preloads, ::testing::ElementsAre("IdleBattle", "MainBattle", "MainBattle"));
}

TEST(NullViewServiceTest, PreloadReportsFinishedAtOnce) {
    Contexts contexts;
    Meta::NullViewService views(contexts);
    views.PreloadUnits({}, "RoomBattle", false);
    // The report is an entity in the input context that carries the battle's name. It is there as
    // soon as PreloadUnits returns, with no system run in between, even though the list of units
    // was empty.
    auto done = contexts.input().GetGroup(InputMatcher::ZRInputPreloadUnitFinished()).GetEntities();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->zRInputPreloadUnitFinished().BattleName, "RoomBattle");
}

}  // namespace
