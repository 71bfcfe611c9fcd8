// The main battle replayed as the client runs it: built by the client's battles (views bound on
// the headless engine, stepped on the fixed step) over the World of the fixture login, from the
// start data the local game server answers zone 1 with. Two runs give the same trace, though
// the engine's shared generator has moved on between them: the battle's own draws of that kind
// come from its seed.
#include "ClientBattles.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/gamedata/Records.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleEntityService.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/battle/trace/TraceRecorder.h"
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

struct FixedTime final : Meta::ITimeService {
    void SetTimeRate(float value) override { rate = value; }
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return 0.02f; }
    float rate = 1.0f;
};

// One client's battles over a freshly built World.
struct ClientMainBattle {
    ClientMainBattle() {
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(WorldTreeTest::FixtureLogin());
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(1);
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
    ~ClientMainBattle() { battles->TearDown(); }

    Meta::BattleEntityService::Env EntityEnv() {
        Meta::BattleEntityService::Env e;
        e.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        e.constant = [this](const std::string& key) { return GameData::JsonObject::GetConstant<float>(*rig.holder, key); };
        e.world = [this] { return &rig.w(); };
        return e;
    }

    // The start reply's effect: the stream seeded, the room and plan on the manager; then a
    // minute of game time on the fixed step, traced.
    Battle::Trace::Trace Fight() {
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
    FixedTime time;
    Meta::RandomService random{"IdleBattle", 7};
    Meta::BattleEntityService entities{EntityEnv()};
    std::unique_ptr<App::ClientBattles> battles;
};

TEST(ClientBattleReplay, TheClientsMainBattleGivesTheSameTraceTwice) {
    const Battle::Trace::Trace first = ClientMainBattle().Fight();
    const Battle::Trace::Trace second = ClientMainBattle().Fight();
    EXPECT_GT(first.DrawCount(), 0u);
    const auto difference = Battle::Trace::FirstDifference(first, second);
    EXPECT_FALSE(difference.has_value()) << Battle::Trace::Describe(*difference);
}

}  // namespace
