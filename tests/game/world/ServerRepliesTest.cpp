// Applying replies, the currency game-log records, the pre-change checks and the shared shape
// of the server-call wrappers, driven against the scripted server.
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/UnitRecords.h"
#include "game/world/support/WorldRig.h"

namespace {

using ::testing::ElementsAre;
using WorldTest::Json;
using WorldTest::WorldRig;

// Builds one currency entry as a server reply would carry it; with ItemChange it feeds the log,
// apply and validation tests. The first key names the area and the second the currency or item,
// and the code under test picks its path by them. The later tests send requests through SendSeq
// and let the scripted server answer in Deliver, so they can observe what happens before, during
// and after a reply.
ZR::Res::WIChange CrnChange(const std::string& crn, int64_t now, int64_t delta, int64_t valInt, bool skipLog = false) {
    ZR::Res::WIChange c;
    c.keys = {"currency", crn};
    c.deltaCrn.crn.now = now;
    c.deltaCrn.delta = delta;
    c.valInt = valInt;
    c.skipLog = skipLog;
    c.logData.rsn = "rsn1";
    c.logData.add_rsn = "add1";
    return c;
}

// The item counterpart fills in no log data and leaves skipLog as it is by default.
ZR::Res::WIChange ItemChange(const std::string& itemID, int32_t now, int32_t delta) {
    ZR::Res::WIChange c;
    c.keys = {"item", itemID};
    c.deltaItem.item.now = now;
    c.deltaItem.delta = delta;
    return c;
}

TEST(SendCrnGameLog, WritesTheRecordOfEachCurrencyType) {
    // How the expected columns follow from now 30, delta -10 and integer value 100: for paiddia,
    // pcv is the delta, prv is now, and frv is 100 - 30 = 70. For diamond, fcv is the delta, prv
    // is the integer value, and frv is 30 - 100 = -70. Gold and crystal put the delta in fcv and
    // now in frv, and leave the other two at 0.
    struct Case {
        CrnType crn;
        // Only the two currencies that share the "common_gem" record obey this flag; gold and
        // crystal are logged in spite of it.
        bool skipLog;
        const char* name;  // none: nothing written
        int64_t fcv, frv, pcv, prv;
    };
    // now 30, delta -10, valInt 100
    const Case cases[] = {
        {CrnType::paiddia, false, "common_gem", 0, 70, -10, 30},
        {CrnType::diamond, false, "common_gem", -10, -70, 0, 100},
        {CrnType::paiddia, true, nullptr, 0, 0, 0, 0},
        {CrnType::diamond, true, nullptr, 0, 0, 0, 0},
        {CrnType::gold, true, "common_gamemoney", -10, 30, 0, 0},
        {CrnType::crystal, true, "money", -10, 30, 0, 0},
    };
    for (const Case& c : cases) {
        // A new rig per case keeps the logs of one case from being counted in the next.
        WorldRig rig;
        // The growth level is read from the context and ends up in every record as "pl".
        rig.context.ReplaceWorldHeroGrowthLevel(8);
        rig.facade.SendCrnGameLog(c.crn, CrnChange(ZR::EnumToString(c.crn), 30, -10, 100, c.skipLog));
        SCOPED_TRACE(ZR::EnumToString(c.crn) + (c.skipLog ? " skipLog" : ""));
        if (c.name == nullptr) {
            EXPECT_TRUE(rig.logs.empty());
            continue;
        }
        ASSERT_EQ(rig.logs.size(), 1u);
        const Json& d = rig.logs[0].data;
        EXPECT_EQ(rig.logs[0].name, c.name);
        EXPECT_EQ(d["fcv"], c.fcv);
        EXPECT_EQ(d["frv"], c.frv);
        EXPECT_EQ(d["pcv"], c.pcv);
        EXPECT_EQ(d["prv"], c.prv);
        EXPECT_EQ(d["rsn"], "rsn1");
        EXPECT_EQ(d["add_rsn"], "add1");
        EXPECT_EQ(d["pl"], 8);
        // The record name "money" does not tell which currency it is about, so the record names it
        // in its own field.
        if (c.crn == CrnType::crystal) {
            EXPECT_EQ(d["money_idx"], "crystal");
        }
    }
}

TEST(SendCrnGameLog, UsesTheLow32BitsOfTheIntegerValue) {
    WorldRig rig;
    // 2^32 + 3 keeps only its low 32 bits, which is 3. That gives prv 3 and frv 5 - 3 = 2.
    rig.facade.SendCrnGameLog(CrnType::diamond, CrnChange("diamond", 5, 1, (int64_t{1} << 32) + 3));
    ASSERT_EQ(rig.logs.size(), 1u);
    EXPECT_EQ(rig.logs[0].data["prv"], 3);
    EXPECT_EQ(rig.logs[0].data["frv"], 2);
}

TEST(ApplyChanges, HandsTheChangeListToTheServiceAndLogsThePreChanges) {
    WorldRig rig;
    ZR::FuncResBase res;
    res.fec = "OK";
    res.wiChanges = {CrnChange("gold", 1, 1, 0)};
    // The third entry has skipLog set and is a paiddia change, so three pre-changes give two
    // records, in list order.
    res.preWICs = {CrnChange("Gold?", 10, -5, 0), ItemChange("POTION", 3, -2), CrnChange("paiddia", 1, 1, 1, true)};
    rig.facade.ApplyChanges(res);
    ASSERT_EQ(rig.worldInst.applied.size(), 1u);
    // Only wiChanges reach the service. The pre-changes are used for the log and are not applied.
    EXPECT_EQ(rig.worldInst.applied[0].size(), 1u);
    // an unknown currency name is logged as gold; the item is logged with its counts
    EXPECT_THAT(rig.LogNames(), ElementsAre("common_gamemoney", "item"));
    EXPECT_EQ(rig.logs[1].data["item_idx"], "POTION");
    EXPECT_EQ(rig.logs[1].data["cv"], -2);
    EXPECT_EQ(rig.logs[1].data["rv"], 3);
}

TEST(ApplyChanges, EmptyListsWriteNothingAndNoServiceAppliesNothing) {
    WorldRig rig;
    ZR::FuncResBase empty;
    rig.facade.ApplyChanges(empty);
    EXPECT_TRUE(rig.logs.empty());
    // An empty change list is still handed over, so the service sees one call even for an empty
    // reply.
    EXPECT_EQ(rig.worldInst.applied.size(), 1u);

    // Without the service the whole call does nothing: the gold pre-change, which would otherwise
    // be logged, leaves no record either.
    rig.context.RemoveWorldWorldInstService();
    ZR::FuncResBase res;
    res.preWICs = {CrnChange("gold", 1, 1, 0)};
    rig.facade.ApplyChanges(res);
    EXPECT_EQ(rig.worldInst.applied.size(), 1u);
    EXPECT_TRUE(rig.logs.empty());
}

TEST(ApplyChanges, LogsTheUnitsTheServerDecomposedAtOnceForRepliesWithGrantResults) {
    WorldRig rig;
    const Json sample = WorldTest::ReplyFixture("world1/replies/gacha_replacedUnit");
    // a reply record with grant results: one unit was replaced; the kept unit and the item are not logged
    rig.server.Reply("player/testAddHeroExpStacked", sample);
    rig.facade.SendSeq<ZR::Endpoint::PlayerTestAddHeroExpStacked>(ZR::Param::PlayerTestAddHeroExpStacked{}, {});
    rig.server.Deliver();
    // The order matters: the unit records come first, creation before deletion, and then the
    // pre-changes of the reply.
    ASSERT_THAT(rig.LogNames(), ElementsAre("char_create", "char_delete", "common_gem", "item"));
    EXPECT_EQ(rig.logs[0].data["char_data"][0]["idx"], "U_ROYAL_TNK");
    EXPECT_EQ(rig.logs[0].data["char_data"][0]["region"], "ROYAL");
    // The unit's role and its base stats in the log's order, the percentages typed 1.
    const auto* stat = rig.data.holder->Get<GameData::JsonObject::Unit>("U_ROYAL_TNK")->GetUnitStat();
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(
        rig.logs[0].data["char_data"][0]["role"],
        Json::array({{{"main", stat->specialty}, {"sub", stat->subspecialty.empty() ? "NONE" : stat->subspecialty}}}));
    // Collects id and type of each stat in sequence, since the order within the record is checked
    // as well.
    std::vector<std::pair<std::string, int>> stats;
    for (const auto& s : rig.logs[0].data["char_data"][0]["stat"]) stats.emplace_back(s["stat_id"], s["type"]);
    EXPECT_THAT(stats,
                ElementsAre(std::pair<std::string, int>{"AD", 0}, std::pair<std::string, int>{"AD_DOD", 1},
                            std::pair<std::string, int>{"HP", 0}, std::pair<std::string, int>{"AP", 0},
                            std::pair<std::string, int>{"AP_DOD", 1}, std::pair<std::string, int>{"AD_DEF", 0},
                            std::pair<std::string, int>{"AP_DEF", 0}, std::pair<std::string, int>{"HP_RESTORE", 0},
                            std::pair<std::string, int>{"AD_HIT", 1}, std::pair<std::string, int>{"AP_HIT", 1}));
    // Index 2 is HP in the order checked just above.
    EXPECT_EQ(rig.logs[0].data["char_data"][0]["stat"][2]["value"], stat->hp);
    EXPECT_EQ(rig.logs[0].data["add_rsn"], "auto");
    EXPECT_EQ(rig.logs[1].data["type"], 5);
    // The deletion record also tells what the unit was turned into: 30 regioncoin.
    EXPECT_EQ(rig.logs[1].data["reward_data"][0]["idx"], "regioncoin");
    EXPECT_EQ(rig.logs[1].data["reward_data"][0]["amt"], 30);
    EXPECT_EQ(rig.logs[1].data["rsn"], "gacha");
    EXPECT_EQ(rig.logs[2].data["fcv"], -300);
    EXPECT_EQ(rig.logs[2].data["frv"], 500);
    EXPECT_EQ(rig.logs[3].data["category"], static_cast<int32_t>(GameEnums::ItemCategory::material));

    // the same text read as a plain reply carries no grant results: no unit records
    rig.logs.clear();
    rig.server.Reply("player/setPortrait", sample);
    // The endpoint's reply type decides whether grant results are read, not the text that arrived.
    rig.facade.SendSeq<ZR::Endpoint::PlayerSetPortrait>(ZR::Param::PlayerSetPortrait{}, {});
    rig.server.Deliver();
    EXPECT_THAT(rig.LogNames(), ElementsAre("common_gem", "item"));
    EXPECT_EQ(rig.worldInst.applied.size(), 2u);
}

TEST(ValidatePreChange, CountsTheIndexPerAreaAndSwallowsMismatches) {
    WorldRig rig;
    ZR::FuncResBase res;
    // Items and currencies are mixed on purpose. The index counts within one area: crystal is the
    // fourth entry but currency 1, and item B is the third entry but item 1.
    res.preWICs = {ItemChange("A", 0, -1), CrnChange("gold", 0, -100, 0), ItemChange("B", 0, -2),
                   CrnChange("crystal", 0, -7, 0)};
    std::vector<std::string> warnings;
    // The warning sink is global and this one captures a local by reference, so it is unbound
    // again before the test ends.
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    rig.facade.ValidatePreChangeCurrencyDelta(res, CrnType::crystal, -7, 1);  // the second currency change
    // There are only two currency changes, so index 2 finds nothing to compare and stays silent.
    rig.facade.ValidatePreChangeCurrencyDelta(res, CrnType::gold, -100, 2);   // none: passes
    rig.facade.ValidatePreChangeItemDelta(res, "B", -2, 1);
    EXPECT_TRUE(warnings.empty());

    // The name is compared as well as the amount: diamond at -100 fits gold's amount and is still
    // reported. None of the four mismatches throws; each leaves one warning.
    rig.facade.ValidatePreChangeCurrencyDelta(res, CrnType::diamond, -100, 0);
    rig.facade.ValidatePreChangeCurrencyDelta(res, CrnType::gold, -90, 0);
    rig.facade.ValidatePreChangeItemDelta(res, "A", -3, 0);
    rig.facade.ValidatePreChangeItemDelta(res, "Z", -1, 0);
    ZR::Log::BindWarning({});
    EXPECT_THAT(warnings, ElementsAre("PreChange mismatch: diamond != gold", "PreChange mismatch: currency/gold cli=-90, svr=-100",
                                      "PreChange mismatch: item/A cli=-3, svr=-1", "PreChange mismatch: Z != A"));
}

using Portrait = ZR::Endpoint::PlayerSetPortrait;

ZR::Param::PlayerSetPortrait PortraitRequest() {
    ZR::Param::PlayerSetPortrait prm;
    prm.portrait = "P1";
    return prm;
}

// The recorded numbers are the size of the applied list at each step: "before:0" shows that the
// changes were not applied yet, "after:1" that they were. A step that must see the old state thus
// belongs in beforeApply.
TEST(WrapperShape, RunsTheStepsInOrderAfterTheReply) {
    WorldRig rig;
    std::vector<std::string> order;
    World::ReplySteps<Portrait> steps;
    steps.beforeApply = [&](const auto&) { order.push_back("before:" + std::to_string(rig.worldInst.applied.size())); };
    steps.afterApply = [&](const auto&) { order.push_back("after:" + std::to_string(rig.worldInst.applied.size())); };
    steps.onSuccess = [&](const auto&) { order.push_back("success"); };
    steps.afterSuccess = [&](const auto&) { order.push_back("log"); };
    rig.facade.SendSeq<Portrait>(PortraitRequest(), steps);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "player/setPortrait");
    EXPECT_EQ(rig.server.Last().request, Json({{"portrait", "P1"}}));
    EXPECT_TRUE(order.empty());  // nothing before the reply
    rig.server.Deliver();
    EXPECT_THAT(order, ElementsAre("before:0", "after:1", "success", "log"));
}

TEST(WrapperShape, ANotOKReplyStopsOrGoesToTheWrappersOwnFailure) {
    WorldRig rig;
    int successes = 0;
    std::string notOK;
    World::ReplySteps<Portrait> steps;
    steps.onSuccess = [&](const auto&) { ++successes; };
    // Each scripted reply answers one request, in order: the first send gets ERR_X and the second
    // ERR_Y.
    rig.server.ReplyFec("player/setPortrait", "ERR_X");
    rig.facade.SendSeq<Portrait>(PortraitRequest(), steps);
    // For the first send no handler was set, so its error just ends the sequence. Setting onNotOK
    // gives the second send a place to go; in neither case are changes applied or onSuccess run.
    steps.onNotOK = [&](const auto& reply) { notOK = reply.fec; };
    rig.server.ReplyFec("player/setPortrait", "ERR_Y");
    rig.facade.SendSeq<Portrait>(PortraitRequest(), steps);
    rig.server.Deliver();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(notOK, "ERR_Y");
    EXPECT_TRUE(rig.worldInst.applied.empty());
}

TEST(WrapperShape, AHandlerOnTheContextAppliesWhateverTheCode) {
    WorldRig rig;
    World::ReplySteps<ZR::Endpoint::PlayerSetConfigBool> steps;
    // With this use the result code is not checked before applying, so the "ERR" reply still
    // delivers its one change. By default such a reply would be dropped, as the test above shows.
    steps.use = World::ReplyUse::OnContext;
    rig.server.Reply("player/setConfigBool", Json{{"fec", "ERR"}, {"wiChanges", Json::array({Json{{"keys", {"x"}}}})}});
    rig.facade.SendSeq<ZR::Endpoint::PlayerSetConfigBool>(ZR::Param::SetConfigBool{}, steps);
    rig.server.Deliver();
    ASSERT_EQ(rig.worldInst.applied.size(), 1u);
    EXPECT_EQ(rig.worldInst.applied[0].size(), 1u);
}

TEST(WrapperShape, TransportFailuresReachTheFailureCallback) {
    WorldRig rig;
    int failed = 0;
    rig.server.Fail("player/setPortrait");
    // The failure callback is a separate argument beside the steps: it is for calls that got no
    // reply, while onNotOK handles a reply with an error code.
    rig.facade.SendSeq<Portrait>(PortraitRequest(), {}, [&] { ++failed; });
    rig.server.Deliver();
    EXPECT_EQ(failed, 1);
}

TEST(WrapperShape, TestEndpointsAreRefusedOutsideTestBuilds) {
    WorldRig rig;
    // The build kind is asked at each send, so flipping it on the same rig is enough. The refusal
    // is thrown to the caller before anything reaches the server.
    rig.testBuild = false;
    ZR::Param::PlayerTestAddHeroExpStacked prm;
    EXPECT_THROW(rig.facade.SendSeq<ZR::Endpoint::PlayerTestAddHeroExpStacked>(prm, {}), ZRException);
    EXPECT_TRUE(rig.server.calls.empty());
    rig.testBuild = true;
    rig.facade.SendSeq<ZR::Endpoint::PlayerTestAddHeroExpStacked>(prm, {});
    EXPECT_EQ(rig.server.calls.size(), 1u);
}

}  // namespace
