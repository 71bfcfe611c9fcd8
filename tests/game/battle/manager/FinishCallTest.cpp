// The finish call: a sequenced call through the World facade whose reply is recorded as the
// mode's rule says, and whose change lists apply only when it is OK.
#include "../BattleFixture.h"
#include "contexts/BattleManagerContext.h"
#include "game/battle/manager/FinishCall.h"
#include "game/world/support/ScriptedServer.h"

namespace BattleTest {
namespace {

using namespace Battle::Manager;

class FinishCallTest : public BattleFixture {
protected:
    // The server port is a lambda that takes the address only when called, and server is declared
    // before facade, so it exists by then. The finish ports are filled in the body because ports
    // is constructed after facade.
    FinishCallTest() : facade(contexts.world(), Ports()) {
        ports.battle = [this](std::string_view name) { return contexts.battle(name); };
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { logs.push_back(r.name); };
        main.ReplaceBattleName("MainBattle");
    }
    World::WorldPorts Ports() {
        World::WorldPorts p;
        p.server = [this] { return &server; };
        return p;
    }
    // Sends the same victory request each time, so the cases differ only in the rule and the
    // scripted reply; after counts completed calls whatever their outcome.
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

TEST_F(FinishCallTest, TheReplyIsRecordedByTheModesRule) {
    Finish(FinishRecord::WhenOK);
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].cmd, "field/finishBattle");
    EXPECT_FALSE(main.hasBtlMgrEntryBattleFinishedRes());  // nothing before the reply
    server.Deliver();
    ASSERT_TRUE(main.hasBtlMgrEntryBattleFinishedRes());
    EXPECT_EQ(main.btlMgrEntryBattleFinishedRes().ApiCmd, "field/finishBattle");
    EXPECT_EQ(logs, std::vector<std::string>{"stage_finish"});
    EXPECT_EQ(after, 1);

    // Clears the stored reply, so the check below can only see what the refused call leaves
    // behind.
    main.RemoveBtlMgrEntryBattleFinishedRes();
    server.ReplyFec("field/finishBattle", "FIELD_INVALID");
    Finish(FinishRecord::WhenOK);
    server.Deliver();
    EXPECT_FALSE(main.hasBtlMgrEntryBattleFinishedRes());
    // The callback runs for a refused reply too: 1 from the first call plus 1 from this one.
    EXPECT_EQ(after, 2);

    server.ReplyFec("field/finishBattle", "FIELD_INVALID");
    Finish(FinishRecord::Always);
    server.Deliver();
    ASSERT_TRUE(main.hasBtlMgrEntryBattleFinishedRes());
    EXPECT_FALSE(main.btlMgrEntryBattleFinishedRes().Res->IsOK());
    // The single entry dates from the first call, as logs is not cleared between calls.
    EXPECT_EQ(logs.size(), 1u);  // a refused reply is stored, never logged

    // Without this removal the reply stored under Always would still be there and the check for
    // Never would fail.
    main.RemoveBtlMgrEntryBattleFinishedRes();
    Finish(FinishRecord::Never);
    server.Deliver();
    EXPECT_FALSE(main.hasBtlMgrEntryBattleFinishedRes());
}

}  // namespace
}  // namespace BattleTest
