// The start and finish calls: sequenced calls through the World facade; the start seeds and starts
// the battle on an OK reply, the finish records its reply as the mode's rule says.
#include <functional>
#include <string>
#include <vector>

#include "../BattleFixture.h"

#include <nlohmann/json.hpp>
#include "contexts/BattleManagerContext.h"
#include "game/base/BattleStateEnums.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/world/support/ScriptedServer.h"
#include "game/world/WorldGameLog.h"

namespace BattleTest {
namespace {

using namespace Battle::Manager;
using WorldTest::Json;

class EntryBattleCallsTest : public BattleFixture {
protected:
    EntryBattleCallsTest() : facade(contexts.world(), Ports()) {
        ports.battle = [this](std::string_view name) { return contexts.battle(name); };
        ports.manager = [this](std::string_view name) { return contexts.battleManager(name); };
        ports.world = &contexts.world();
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { logs.push_back(r.name); };
        main.ReplaceBattleName("MainBattle");
    }
    World::WorldPorts Ports() {
        World::WorldPorts p;
        p.server = [this] { return &server; };
        return p;
    }
    void Finish(FinishRecord rule) {
        SendFinishCall<ZR::Endpoint::FieldFinishBattle>(facade, ZR::Param::FieldFinishBattle{{}, 3, true, false}, main,
                                                        ports, rule,
                                                        [this](const ZR::Res::FieldFinishBattle&) { ++after; });
    }

    WorldTest::ScriptedServer server;
    World::WorldFacade facade;
    BattleManagerContext& main = *contexts.battleManager("MainBattle");
    StartFinishPorts ports;
    std::vector<std::string> logs;
    int after = 0;
};

TEST_F(EntryBattleCallsTest, TheReplyIsRecordedByTheModesRule) {
    Finish(FinishRecord::WhenOK);
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].cmd, "field/finishBattle");
    EXPECT_FALSE(main.hasBtlMgrEntryBattleFinishedRes());  // nothing before the reply
    server.Deliver();
    ASSERT_TRUE(main.hasBtlMgrEntryBattleFinishedRes());
    EXPECT_EQ(main.btlMgrEntryBattleFinishedRes().ApiCmd, "field/finishBattle");
    EXPECT_EQ(logs, std::vector<std::string>{"stage_finish"});
    EXPECT_EQ(after, 1);

    main.RemoveBtlMgrEntryBattleFinishedRes();
    server.ReplyFec("field/finishBattle", "FIELD_INVALID");
    Finish(FinishRecord::WhenOK);
    server.Deliver();
    EXPECT_FALSE(main.hasBtlMgrEntryBattleFinishedRes());
    EXPECT_EQ(after, 2);

    server.ReplyFec("field/finishBattle", "FIELD_INVALID");
    Finish(FinishRecord::Always);
    server.Deliver();
    ASSERT_TRUE(main.hasBtlMgrEntryBattleFinishedRes());
    EXPECT_FALSE(main.btlMgrEntryBattleFinishedRes().Res->IsOK());
    EXPECT_EQ(logs.size(), 1u);  // a refused reply is stored, never logged

    main.RemoveBtlMgrEntryBattleFinishedRes();
    Finish(FinishRecord::Never);
    server.Deliver();
    EXPECT_FALSE(main.hasBtlMgrEntryBattleFinishedRes());
}

struct SeedRecorder final : Meta::IRandomService {
    void SetSeed(std::string_view key, std::int32_t seed) override { seeds.push_back(std::string(key) + "=" + std::to_string(seed)); }
    bool Bool(std::string_view, float) override { return false; }
    std::int32_t Int(std::string_view) override { return 0; }
    std::int32_t Int(std::string_view, std::int32_t) override { return 0; }
    std::int32_t Int(std::string_view, std::int32_t, std::int32_t) override { return 0; }
    float Float(std::string_view) override { return 0; }
    float Float(std::string_view, float, float) override { return 0; }
    std::vector<std::string> seeds;
};

// A start reply of the main battle: one wave of one group of two monsters, the boss last.
Json StartReply() {
    Json group{{"idx", 0},          {"units", {"MONSTER", "MONSTER"}}, {"unitLevel", 3},       {"unit_rarity", -1},
               {"unit_atkFactor", 1.0}, {"unit_hpFactor", 1.0},        {"unit_gearGrade", 0}, {"unit_gearUpgrade", 0},
               {"unitGap", 1.0}};
    Json wave{{"wave", 1},          {"groups", {group}},    {"groupGap", 1.0},     {"boss", "BOSS"},
              {"bossLevel", 5},     {"boss_rarity", -1},    {"boss_atkFactor", 1.0}, {"boss_hpFactor", 1.0},
              {"boss_gearGrade", 0}, {"boss_gearUpgrade", 0}};
    return Json{{"fec", "OK"}, {"roomID", "FIELD_3"}, {"seed", 42}, {"btlSpawn", {{"waveSpawns", {wave}}}}};
}

TEST_F(EntryBattleCallsTest, AnOKStartReplySeedsTheBattleAndStartsIt) {
    BattleManagerContext& idle = *contexts.battleManager("IdleBattle");
    idle.isBtlMgrState(true);
    SeedRecorder random;
    server.Reply("field/startBattle", StartReply());
    server.ReplyFec("field/startBattle", "FIELD_LOCKED");
    int started = 0;
    for (int i = 0; i < 2; ++i) {
        ZR::Param::FieldStartBattle request;
        SendStartCall<ZR::Endpoint::FieldStartBattle>(facade, request, "MainBattle", "", nullptr, ports, &random,
                                                      [&](const ZR::Res::FieldStartBattle&) { ++started; });
    }
    server.Deliver();
    EXPECT_EQ(started, 1);  // the refused one does nothing
    EXPECT_EQ(random.seeds, std::vector<std::string>{"MainBattle=42"});
    EXPECT_EQ(main.btlMgrRoomInfo().RoomID, "FIELD_3");
    EXPECT_EQ(idle.btlMgrStateEntity()->btlMgrStateTransition().TransitTo, GameEnums::BattleState::Teardown);
}

// A start reply that cannot be fought is refused at the start with its reason, before any
// battle entity exists: the battle is not seeded or started and the idle battle fights on. A
// start the server refuses is told as well.
TEST_F(EntryBattleCallsTest, AStartReplyThatCannotBeFoughtIsRefusedBeforeAnyBattleEntityExists) {
    ports.gameData = gameData.get();
    BattleManagerContext& idle = *contexts.battleManager("IdleBattle");
    idle.isBtlMgrState(true);
    const auto plan = [](Json& r) -> Json& { return r["btlSpawn"]["waveSpawns"]; };
    struct Case {
        std::function<void(Json&)> fault;
        std::string reason;
    };
    const Case cases[] = {
        {[&](Json& r) { r.erase("btlSpawn"); }, "the spawn plan has no waves"},
        {[&](Json& r) { r["btlSpawn"] = nullptr; }, "the spawn plan has no waves"},
        {[&](Json& r) { plan(r)[0]["groups"] = Json::array(); }, "wave 1 has no group"},
        {[&](Json& r) { plan(r)[0]["groups"][0]["units"][1] = "NO_SUCH_UNIT"; },
         "wave 1 group 0: the unit NO_SUCH_UNIT has no unit row"},
        {[&](Json& r) { plan(r)[0]["boss"] = "NO_SUCH_BOSS"; }, "wave 1 boss: the unit NO_SUCH_BOSS has no unit row"},
        {[&](Json& r) { plan(r)[0]["groups"][0]["unitLevel"] = 2147483647; },
         "wave 1 group 0: the unit MONSTER has the level 2147483647 (1 to 10000)"},
        {[&](Json& r) { plan(r)[0]["boss_rarity"] = 2147483647; },
         "wave 1 boss: the unit BOSS has the rarity 2147483647, which has no stat-bonus row"},
        {[&](Json& r) { plan(r)[0]["groups"][0]["unit_atkFactor"] = 1e300; },
         "wave 1 group 0: the unit MONSTER has the attack factor 1e+300 (0 to 1e+06)"},
        {[&](Json& r) { plan(r)[0]["groups"][0]["unit_gearGrade"] = -1; },
         "wave 1 group 0: the unit MONSTER has the gear grade -1 (0 to 1000)"},
        {[&](Json& r) { plan(r)[0]["groups"][0]["unitGap"] = -1.0; }, "wave 1 group 0 has the unit gap -1"},
        {[&](Json& r) { plan(r)[0]["groups"][0]["units"] = Json(std::vector<std::string>(9, "MONSTER")); },
         "wave 1 group 0 holds 10 units, but an enemy group has only 9 spawn positions"},
        {[&](Json& r) { plan(r)[0]["groups"] = Json(std::vector<Json>(100, plan(r)[0]["groups"][0])); },
         "wave 1 has 100 groups (at most 20)"},
        {[&](Json& r) {
             Json wave = plan(r)[0];
             plan(r) = Json::array();
             for (int w = 1; w <= 51; ++w) plan(r).push_back(wave), plan(r).back()["wave"] = w;
         },
         "the spawn plan has 51 waves (at most 50)"},
        {[&](Json& r) { plan(r)[0]["wave"] = 3; }, "wave 1 is numbered 3"},
    };
    SeedRecorder random;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Json reply = StartReply();
        c.fault(reply);
        server.Reply("field/startBattle", reply);
        std::vector<std::string> refusals;
        int started = 0;
        SendStartCall<ZR::Endpoint::FieldStartBattle>(
            facade, ZR::Param::FieldStartBattle{}, "MainBattle", "", nullptr, ports, &random,
            [&](const ZR::Res::FieldStartBattle&) { ++started; }, [&](const std::string& r) { refusals.push_back(r); });
        const std::size_t entities = battle.GetEntities().size() + contexts.battle("MainBattle")->GetEntities().size();
        server.Deliver();
        EXPECT_EQ(refusals, std::vector<std::string>{"the start reply cannot be fought: " + c.reason});
        EXPECT_EQ(started, 0);
        EXPECT_TRUE(random.seeds.empty());
        EXPECT_FALSE(main.hasBtlMgrRoomInfo());
        EXPECT_EQ(battle.GetEntities().size() + contexts.battle("MainBattle")->GetEntities().size(), entities);
        EXPECT_FALSE(idle.btlMgrStateEntity()->hasBtlMgrStateTransition());
    }
    server.ReplyFec("field/startBattle", "FIELD_LOCKED");
    std::vector<std::string> refusals;
    SendStartCall<ZR::Endpoint::FieldStartBattle>(facade, ZR::Param::FieldStartBattle{}, "MainBattle", "", nullptr, ports,
                                                  &random, {}, [&](const std::string& r) { refusals.push_back(r); });
    server.Deliver();
    EXPECT_EQ(refusals, std::vector<std::string>{"the server refused the start (FIELD_LOCKED)"});
    // The reply as the fixture plan holds it starts.
    server.Reply("field/startBattle", StartReply());
    SendStartCall<ZR::Endpoint::FieldStartBattle>(facade, ZR::Param::FieldStartBattle{}, "MainBattle", "", nullptr, ports,
                                                  &random, {}, [&](const std::string& r) { refusals.push_back(r); });
    server.Deliver();
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_EQ(main.btlMgrRoomInfo().RoomID, "FIELD_3");
}

}  // namespace
}  // namespace BattleTest
