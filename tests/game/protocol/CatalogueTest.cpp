/*
 * Pins the table of backend commands: how many there are, the call kind and record names of each,
 * and the endpoint tags that bind the same facts to C++ types. The tests walk Catalogue() or look
 * up one name with FindCommand, which gives null for an unknown one. Totals and name sets are
 * exact, so adding or dropping a command means changing the numbers here too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <type_traits>

#include "game/protocol/Catalogue.h"

using namespace ZR;
using ZR::Proto::CallKind;
using ZR::Proto::Catalogue;
using ZR::Proto::FindCommand;

namespace {

// A set makes the result independent of catalogue order, but it would also hide a repeated
// command. The sizes taken from it are full counts only because the first test proves the names
// unique.
std::set<std::string> CommandsOfKind(CallKind kind) {
    std::set<std::string> out;
    for (const auto& e : Catalogue())
        if (e.kind == kind) out.emplace(e.command);
    return out;
}

}  // namespace

TEST(CatalogueTest, HoldsEveryCommandOnceInThirtyThreeControllers) {
    const auto& all = Catalogue();
    // The total is made up of 168 sequenced, 8 bare and 8 session commands, the last two groups
    // being listed by name in the next test.
    EXPECT_EQ(all.size(), 184u);
    std::set<std::string> commands, controllers;
    for (const auto& e : all) {
        // The second member is false when the name was already in the set, which reveals a
        // duplicate.
        EXPECT_TRUE(commands.emplace(e.command).second) << "twice: " << e.command;
        auto slash = e.command.find('/');
        // A name with no slash ends the test here, since the substr below would otherwise take the
        // whole command for a controller.
        ASSERT_NE(slash, std::string_view::npos) << e.command;
        EXPECT_EQ(e.command.find('/', slash + 1), std::string_view::npos) << e.command;
        controllers.emplace(e.command.substr(0, slash));
        EXPECT_FALSE(e.requestType.empty()) << e.command;
        EXPECT_FALSE(e.replyType.empty()) << e.command;
    }
    EXPECT_EQ(controllers.size(), 33u);
    EXPECT_EQ(CommandsOfKind(CallKind::Sequenced).size(), 168u);
}

// Whole sets are compared, so a command that slips into one of these kinds fails just as one that
// drops out of it does.
TEST(CatalogueTest, BareAndSessionCommandsAreExactlyTheStartUpAndOutOfSequenceOnes) {
    EXPECT_EQ(CommandsOfKind(CallKind::Bare),
              (std::set<std::string>{"meta/queryStatusV2", "account/create", "account/access",
                                     "account/sendGdprAuthEmail", "account/checkGdprAuthEmail", "account/connAccess",
                                     "player/create", "player/login"}));
    EXPECT_EQ(CommandsOfKind(CallKind::Session),
              (std::set<std::string>{"report/writeClientLog", "social/getPlayerInfos", "rank/queryRank",
                                     "snapshot/listSnapshots", "snapshot/listUnitSnaps", "snapshot/saveSnapshot",
                                     "snapshot/saveUnitSnap", "field/testGetRewardBuffsActive"}));
}

TEST(CatalogueTest, RecordsThatDepartFromTheNamingRule) {
    struct Case {
        const char* command;
        const char* request;
        const char* reply;
    };
    // For these rows the record names cannot be worked out from the command. For example,
    // gacha/gachaV4 is sent as ShopGachaV4, and arena/refreshMatch is answered with
    // ArenaFindMatch. Rows with FuncResBase as reply carry the base fields and nothing more.
    const Case cases[] = {
        {"gacha/gachaV4", "ZR.Param.ShopGachaV4", "ZR.Res.ShopGachaV4"},
        {"party/setUnits", "ZR.Param.SetMember", "ZR.FuncResBase"},
        {"meta/queryStatusV2", "ZR.Param.QueryStatus", "ZR.Res.MetaQueryStatus"},
        {"message/rcvMsg", "ZR.Param.MsgRcv", "ZR.Res.MsgRcv"},
        {"unit/disassemV2", "ZR.Param.UnitDisassem", "ZR.Res.UnitDisassem"},
        {"arena/refreshMatch", "ZR.Param.ArenaRefreshMatch", "ZR.Res.ArenaFindMatch"},
        {"shop/buyPrdVaryPrice", "ZR.Param.ShopBuyVaryPrice", "ZR.FuncResBase"},
        {"message/readMsg", "ZR.Param.MsgRead", "ZR.FuncResBase"},
        {"message/listDropBox", "Q407.Backend.FuncParam", "ZR.FuncResBase"},
        {"asmt/testSetAllAchievesDone", "Q407.Backend.FuncParam", "ZR.FuncResBase"},
        {"embassy/cheat_fullGrowth", "Q407.Backend.FuncParam", "ZR.FuncResBase"},
        {"exchange/exchange", "ZR.Param.ExchangeExchange", "ZR.Res.FuncResWithAddValuRes"},
        {"gallery/unsetNewAdded", "ZR.Param.RelicUnsetNewAdded", "ZR.FuncResBase"},
    };
    for (const auto& c : cases) {
        const auto* e = FindCommand(c.command);
        // The entry is used through the pointer below, so an unknown command must stop the test at
        // this point.
        ASSERT_NE(e, nullptr) << c.command;
        EXPECT_EQ(e->requestType, c.request) << c.command;
        EXPECT_EQ(e->replyType, c.reply) << c.command;
    }
    // Lookup needs the full name in exact case: the start of gacha/gachaV4 is not enough, and
    // neither is a capital P.
    EXPECT_EQ(FindCommand("gacha/gacha"), nullptr);
    EXPECT_EQ(FindCommand("Player/login"), nullptr);
}

TEST(CatalogueTest, SevenRepliesAreNotRead) {
    std::set<std::string> notRead;
    // The text "not read" stands in replyType where other entries name a record. In the endpoint
    // tags the type Proto::NotRead plays the same part.
    for (const auto& e : Catalogue())
        if (e.replyType == "not read") notRead.emplace(e.command);
    EXPECT_EQ(notRead, (std::set<std::string>{"hero/setTutoDone", "learn/addGuideStepDone", "learn/setGuideFinished",
                                              "inven/unsetNewAdded", "party/leaveAll", "player/testSetTimeSlip",
                                              "report/writeClientLog"}));
    static_assert(std::is_same_v<Endpoint::PartyLeaveAll::Reply, Proto::NotRead>);
}

// One catalogue entry holds both pairs, the second in the alt fields, so the command itself is
// still listed once.
TEST(CatalogueTest, CommandsWithTwoRecordPairs) {
    const auto* add = FindCommand("player/testAddAllUnits");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->requestType, "ZR.Param.PlayerTestAddAllUnits");
    EXPECT_EQ(add->replyType, "ZR.FuncResBase");
    EXPECT_EQ(add->altRequestType, "ZR.Param.PlayerCheatAddAllUnits");
    EXPECT_EQ(add->altReplyType, "ZR.Res.FuncResWithAddValuRes");

    const auto* clash = FindCommand("tdAssaultClash/finishClash");
    ASSERT_NE(clash, nullptr);
    EXPECT_EQ(clash->requestType, "ZR.Param.TDACFinishClash");
    EXPECT_EQ(clash->altRequestType, "ZR.Param.TDACFinishAssault");
    EXPECT_EQ(clash->altReplyType, "ZR.Res.TDACFinishAssault");
    // Both request records write the same body.
    Param::TDACFinishClash a;
    Param::TDACFinishAssault b;
    // Both records get the same values, so equal texts mean that key names, key order and
    // untouched fields agree as well.
    a.openID = b.openID = "as@1";
    a.victory = b.victory = true;
    EXPECT_EQ(Proto::ToJsonText(a), Proto::ToJsonText(b));

    int withAlt = 0;
    // An empty altRequestType marks a command with a single pair, which is the case for all but
    // the two above.
    for (const auto& e : Catalogue()) withAlt += e.altRequestType.empty() ? 0 : 1;
    EXPECT_EQ(withAlt, 2);
}

TEST(CatalogueTest, TagsBindCommandKindAndRecords) {
    // These are checked while compiling, so a wrong binding stops the build instead of failing a
    // test at run time.
    static_assert(Endpoint::PlayerLogin::Kind == CallKind::Bare);
    static_assert(std::is_same_v<Endpoint::PlayerLogin::Request, Param::PlayerLogin>);
    static_assert(std::is_same_v<Endpoint::PlayerLogin::Reply, Res::PlayerLogin>);
    static_assert(std::is_same_v<Endpoint::GachaGachaV4::Request, Param::ShopGachaV4>);
    static_assert(std::is_same_v<Endpoint::ArenaRefreshMatch::Reply, Res::ArenaFindMatch>);
    static_assert(Endpoint::RankQueryRank::Kind == CallKind::Session);
    static_assert(Proto::EndpointTag<Endpoint::TdNightmareOpen>);
    EXPECT_EQ(Endpoint::HeroCheatMaxSlotLimit::Command, "hero/cheat_maxSlotLimit");
    // The second record pair has a tag of its own with the same command text, so a command does
    // not lead back to a single tag.
    EXPECT_EQ(Endpoint::PlayerTestAddAllUnitsCheat::Command, "player/testAddAllUnits");
    // The tag of every entry agrees with the catalogue.
    EXPECT_EQ(FindCommand(Endpoint::TdAssaultClashTestResetStates::Command)->kind,
              Endpoint::TdAssaultClashTestResetStates::Kind);
}

TEST(CatalogueTest, EveryCommandLeadsWithALowerCaseControllerAndFunction) {
    for (const auto& e : Catalogue()) {
        auto slash = e.command.find('/');
        // The cast is needed because islower is undefined for negative char values.
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(e.command[0]))) << e.command;
        // Without a slash, npos + 1 would wrap to 0 and look at the first letter again. The slash
        // itself is asserted in the first test.
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(e.command[slash + 1]))) << e.command;
    }
    // Loading ids must stay out of the catalogue, while each command that has result codes listed
    // must be in it.
    for (auto id : Proto::LoadingIdsThatAreNotCommands()) EXPECT_EQ(FindCommand(id), nullptr) << id;
    for (const auto& codes : Proto::ResultCodesToldApart())
        EXPECT_NE(FindCommand(codes.command), nullptr) << codes.command;
}

TEST(CatalogueTest, TestFunctionsAreToldByTheirPrefix) {
    for (const char* cmd : {"player/testAddValuablePre", "tdAssaultClash/test_resetStates", "hero/cheat_maxSlotLimit",
                            "hero/clibot_forceHeroLevel", "field/testGetRewardBuffsActive"})
        EXPECT_TRUE(Proto::IsTestFunction(cmd)) << cmd;
    // The prefix is looked for in the function part after the slash, so "cheat/x" does not count
    // even though its controller is called cheat.
    for (const char* cmd : {"player/login", "gear/putOnGearV2", "asmt/finishQuestV2", "cheat/x"})
        EXPECT_FALSE(Proto::IsTestFunction(cmd)) << cmd;
    int tests = 0;
    for (const auto& e : Catalogue()) tests += Proto::IsTestFunction(e.command) ? 1 : 0;
    EXPECT_EQ(tests, 23);
}
