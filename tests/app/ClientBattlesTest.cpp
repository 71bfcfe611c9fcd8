// The client's battles built from an Env alone, over the World built from the fixture login and
// without a game server: what the replay tests and the benchmarks build; the client's main
// battle replayed from its start data.
#include "BattleTally.h"

#include <nlohmann/json.hpp>
#include "ClientBattles.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/Records.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleEntityService.h"
#include "game/battle/BattleEnums.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/battle/trace/TraceRecorder.h"
#include "game/contexts/Feature.h"
#include "game/meta/TimeService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/Json.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/support/WorldTreeRig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct Time final : Meta::ITimeService {
    void SetTimeRate(float value) override { rate = value; }
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return 0.02f; }
    float rate = 1.0f;
};

// One client's battles over a freshly built World.
struct ClientBattlesRig {
    ClientBattlesRig() {
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(WorldTreeTest::FixtureLogin());
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(1);  // the zone the fixture game data has stages for
        App::ClientBattles::Env env;
        env.contexts = &rig.contexts;
        env.gameData = rig.holder.get();
        env.time = &time;
        env.random = &random;
        env.entityService = &entities;
        env.worldInst = rig.worldInst.get();
        env.unitHelper = rig.helper.get();
        battles = std::make_unique<App::ClientBattles>(std::move(env));
    }

    Meta::BattleEntityService::Env EntityEnv() {
        Meta::BattleEntityService::Env e;
        e.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        e.constant = [this](const std::string& key) { return GameData::JsonObject::GetConstant<float>(*rig.holder, key); };
        e.world = [this] { return &rig.w(); };
        return e;
    }
    BattleManagerContext& Idle() { return *rig.contexts.battleManager("IdleBattle"); }

    // The start reply's effect: the stream seeded, the room and plan on the manager; then a
    // minute of game time on the fixed step, traced.
    Battle::Trace::Trace FightMainBattle() {
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/field_battle.json");
        std::stringstream text;
        text << in.rdbuf();
        const ZR::Proto::Json fixture = ZR::Proto::ParseText(text.str());
        const auto& zone = fixture.at("zones").at(0);
        EXPECT_EQ(zone.at("zone").get<int>(), 1);
        const auto seed = fixture.at("seed").get<std::int32_t>();
        random.SetSeed("MainBattle", seed);
        battles->SeedBattle("MainBattle", seed);
        battles->Setup();
        rig.contexts.battleManager("MainBattle")
            ->ReplaceBtlMgrRoomInfo(zone.at("roomID").get<std::string>(), 0, 0,
                                    std::make_shared<ZR::Res::BattleSpawn>(zone.at("btlSpawn").get<ZR::Res::BattleSpawn>()));
        Battle::Trace::Trace trace;
        {
            Battle::Trace::Session session(*battles->Driver(), random, *rig.contexts.battle("MainBattle"), "MainBattle");
            battles->SetActive("MainBattle", true);
            for (int i = 0; i < 3000; ++i) battles->StepFixed();
            trace = session.trace();
        }
        EXPECT_TRUE(battles->Faults().empty()) << battles->Faults().front().message;
        EXPECT_GE(rig.contexts.battleManager("MainBattle")->btlMgrWave().Wave, 2);
        return trace;
    }

    WorldTreeTest::TreeRig rig;
    Time time;
    Meta::RandomService random{"IdleBattle", 7};
    Meta::BattleEntityService entities{EntityEnv()};
    std::unique_ptr<App::ClientBattles> battles;
};

struct ClientBattlesTest : ::testing::Test, ClientBattlesRig {};

TEST_F(ClientBattlesTest, TheIdleBattleStartsFromTheRootAndFightsOnTheFixedStep) {
    battles->Setup();
    for (const std::string& name : battles->BattleNames()) EXPECT_FALSE(battles->IsActive(name)) << name;
    EXPECT_EQ(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager), nullptr);

    time.rate = 0;  // a menu had paused the game
    battles->StartIdleBattle();
    EXPECT_TRUE(battles->IsActive("IdleBattle"));
    EXPECT_EQ(time.rate, 1.0f);
    ASSERT_NE(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager), nullptr);
    ASSERT_NE(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Battle), nullptr);

    App::BattleTally tally(*rig.contexts.battle("IdleBattle"), Idle());
    for (int i = 0; i < 3000 && tally.kills == 0; ++i) {
        battles->StepFixed();
        tally.AfterStep();
    }
    EXPECT_TRUE(battles->Faults().empty()) << battles->Faults().front().message;
    ASSERT_TRUE(Idle().btlMgrStateEntity()->isBtlMgrStateCombat());
    EXPECT_EQ(tally.waves, 1);
    EXPECT_GT(tally.kills, 0);
    EXPECT_EQ(Idle().btlMgrUnitEnteredCount().Value.at(GameEnums::TeamType::User), 3);
}

// The World's battle-status events switch battles; the schedule's trees follow.
TEST_F(ClientBattlesTest, BattleStatusEventsSwitchBattlesUntilTearDown) {
    battles->Setup();
    battles->Setup();  // a second set-up changes nothing
    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", true);
    rig.Frame();
    EXPECT_TRUE(battles->IsActive("IdleBattle"));
    Feature* manager = battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager);
    ASSERT_NE(manager, nullptr);
    manager->Execute();  // the schedule's step: the manager's guarded step
    EXPECT_NE(Idle().btlMgrStateEntity(), nullptr);

    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", false);
    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("NoSuchBattle", true);
    rig.Frame();
    EXPECT_FALSE(battles->IsActive("IdleBattle"));
    EXPECT_EQ(battles->StepTree("IdleBattle", App::ClientBattles::Tree::Manager), nullptr);

    battles->TearDown();
    EXPECT_FALSE(battles->IsSetUp());
    EXPECT_EQ(battles->Driver(), nullptr);
    rig.w().CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", true);
    rig.Frame();  // nobody listens any more
    EXPECT_FALSE(battles->IsActive("IdleBattle"));
}

// The main battle as the client runs it, from the start data the local game server answers
// zone 1 with, gives the same trace twice, though the engine's shared generator has moved on
// between the two: the battle's own draws of that kind come from its seed.
TEST(ClientBattleReplay, TheClientsMainBattleGivesTheSameTraceTwice) {
    const Battle::Trace::Trace first = ClientBattlesRig().FightMainBattle();
    const Battle::Trace::Trace second = ClientBattlesRig().FightMainBattle();
    EXPECT_GT(first.DrawCount(), 0u);
    const auto difference = Battle::Trace::FirstDifference(first, second);
    EXPECT_FALSE(difference.has_value()) << Battle::Trace::Describe(*difference);
}

}  // namespace
