// The local server's account cheats of the content-test console over the fixture account:
// stacked hero experience, test mails and the embassy at its top, and the exchanges it lists;
// each refusal changes nothing.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// No extra tables are named, so the exchanges and the embassy's levels come from the base game
// data.
zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

TEST(FakeServerConsoleCheat, StackedExperienceMailsAndTheEmbassy) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    // The calls cover a negative amount, text in place of a number, and a mail count just below
    // and just above the accepted range. All run on one account, so a single comparison afterwards
    // is enough.
    for (const auto& [cmd, prm] :
         std::vector<std::pair<const char*, json>>{{"player/testAddHeroExpStacked", {{"expToAdd", -1}}},
                                                   {"player/testAddHeroExpStacked", {{"expToAdd", "many"}}},
                                                   {"message/testSendRandomMails", {{"count", 0}}},
                                                   {"message/testSendRandomMails", {{"count", 21}}}})
        EXPECT_EQ(p.Func(cmd, prm)["fec"], "INVALID_PARAM") << cmd << prm.dump();
    EXPECT_EQ(p.Login(), before) << "a refusal changes nothing";

    ASSERT_EQ(p.Func("player/testAddHeroExpStacked", {{"expToAdd", 500}})["fec"], "OK");
    // Zero is accepted, unlike -1, and must add nothing, so the total below grows by 500 + 0 =
    // 500.
    ASSERT_EQ(p.Func("player/testAddHeroExpStacked", {{"expToAdd", 0}})["fec"], "OK");
    EXPECT_EQ(p.Login()["hero"]["growth"]["expStacked"], before["hero"]["growth"]["expStacked"].get<int>() + 500);

    const json mails = p.Func("message/testSendRandomMails", {{"count", 2}});
    ASSERT_EQ(mails["fec"], "OK");
    // Each mail comes with its state ("msg"/"new", then "msgst").
    ASSERT_EQ(mails["wiChanges"].size(), 4u);
    EXPECT_EQ(mails["wiChanges"][0]["keys"], json({"msg", "new"}));
    // Two mails with two entries each make four, so the mails stand at 0 and 2 and their states at
    // 1 and 3. The mails need different guids to be told apart.
    EXPECT_NE(mails["wiChanges"][0]["valMsg"]["guid"], mails["wiChanges"][2]["valMsg"]["guid"]);
    EXPECT_EQ(p.Login()["messages"].size(), before["messages"].size() + 2);

    ASSERT_EQ(p.Func("embassy/cheat_fullGrowth", json::object())["fec"], "OK");
    const json regions = p.Login()["embassy"]["regions"];
    // Without this the loop below would pass on an empty list.
    ASSERT_GE(regions.size(), 2u);
    for (const json& r : regions) EXPECT_GE(r["level"].get<int>(), 3) << r.dump();
}

TEST(FakeServerConsoleCheat, AnExchangePaysItsCostForItsValuables) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    EXPECT_EQ(p.Func("exchange/exchange", {{"exchangeID", "EX_NONE"}})["fec"], "INVALID_EXCHANGE");
    // This exchange exists but the account can't pay for it, a different refusal from the unknown
    // id above. Neither may take part of the cost.
    EXPECT_EQ(p.Func("exchange/exchange", {{"exchangeID", "EX_GOLD_TO_STONE"}})["fec"], "NOT_ENOUGH_VALU");
    EXPECT_EQ(p.Login(), before) << "a refusal changes nothing";
    const json r = p.Func("exchange/exchange", {{"exchangeID", "EX_BRANCH_TO_DIA"}});
    ASSERT_EQ(r["fec"], "OK");
    ASSERT_EQ(r["addValuResults"].size(), 1u);
    EXPECT_EQ(r["addValuResults"][0]["valuObj"]["CRN"]["amount"], 20);
    // The paid item and the gained diamonds are reported separately, one change each.
    EXPECT_EQ(r["wiChanges"].size(), 2u) << "the cost and the result";
    const json after = p.Login();
    // The old amount is turned into an int first, because json has no arithmetic of its own.
    EXPECT_EQ(after["vault"]["crns"]["diamond"]["now"], before["vault"]["crns"]["diamond"]["now"].get<int>() + 20);
    for (const json& item : after["inven"]["items"])
        if (item["itemID"] == "HOLY_BRANCH") {
            EXPECT_EQ(item["now"], 6);
        }
}

}  // namespace
