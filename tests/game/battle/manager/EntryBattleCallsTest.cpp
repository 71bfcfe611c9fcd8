// The start and finish calls: sequenced calls through the World facade; the start seeds and starts
// the battle on an OK reply, the finish records its reply as the mode's rule says.
#include "../BattleFixture.h"

#include <nlohmann/json.hpp>
#include "contexts/BattleManagerContext.h"
#include "game/base/BattleStateEnums.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/world/support/ScriptedServer.h"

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
        SendFinishCall<ZR::Endpoint::FieldFinishBattle>(facade, ZR::Param::FieldFinishBattle::Victory(3), main, ports, rule,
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

TEST_F(EntryBattleCallsTest, AnOKStartReplySeedsTheBattleAndStartsIt) {
    BattleManagerContext& idle = *contexts.battleManager("IdleBattle");
    idle.isBtlMgrState(true);
    SeedRecorder random;
    server.Reply("field/startBattle", Json{{"fec", "OK"}, {"roomID", "FIELD_3"}, {"seed", 42}});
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

}  // namespace
}  // namespace BattleTest
