// The local game server's quest and achievement calls over the account model: each call's
// reply, the next login reply showing its effect, and a refused form of it changing nothing.
// The fixture account holds a cleared daily quest (AsmtV2@q_daily_1), a started one and an
// unstarted one; a new player stands at zone 1 (the first step of AG_STAGE wants zone 1, the
// second 30).
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using json = nlohmann::json;

using MissionPlayer = zrtest::ServerPlayer;

std::int64_t Gold(const json& login) { return login["vault"]["crns"]["gold"]["now"].get<std::int64_t>(); }

// Returns the tab's whole entry, or a null value if the tab is missing. A field read from that
// null is null too, so a comparison fails instead of crashing.
json QuestPoint(const json& login, const std::string& tab) {
    for (const json& q : login["contopen"]["questPoints"])
        if (q["tab"] == tab) return q;
    return json();
}

// -1 means that the login has no such instance, which keeps it apart from one that is there with a
// count of 0.
int PlayCount(const json& login, const std::string& openID) {
    for (const json& i : login["contopen"]["arrInsts"])
        if (i["openID"] == openID) return i["playCount"];
    return -1;
}

// A group without an entry has had no step claimed, so 0 is the true number and not an error mark.
int LastRewardNo(const json& login, const std::string& group) {
    for (const json& e : login["hero"]["achieve"]["arrComplete"])
        if (e["groupID"] == group) return e["lastRewardNo"];
    return 0;
}

// A stack that is gone and one that stands at 0 both give 0, so the checks need not know whether
// the server drops an item that is used up.
std::int64_t HeldItem(const json& login, const std::string& itemID) {
    for (const json& i : login["inven"]["items"])
        if (i["itemID"] == itemID) return i["now"].get<std::int64_t>();
    return 0;
}

// A currency entry without an amount counts as 0. The default is written as a 64-bit value because
// value() takes its return type from it.
std::int64_t Crn(const json& login, const std::string& type) { return login["vault"]["crns"][type].value("now", std::int64_t{0}); }

// The kind picks the list of events to search, such as "loginEvents". An event that is not in it
// gives a null value.
json Event(const json& login, const char* kind, const std::string& eventID) {
    for (const json& e : login["eventmgr"][kind])
        if (e["eventID"] == eventID) return e;
    return json();
}

// -1 marks a relic without a stack, so a stack sold down to 0 would still be told apart from one
// that is missing.
int RelicStack(const json& login, const std::string& crID) {
    for (const json& r : login["depot"]["coldRelics"])
        if (r["crID"] == crID) return r["cnt"];
    return -1;
}

// The test is a table of cases and one loop at the end that runs them, so a new call is covered by
// adding a row.
TEST(FakeServerMission, ACallsEffectIsInItsReplyAndTheNextLoginAndARefusalChangesNothing) {
    zrtools::FakeGameServer::Options options;
    options.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    options.repliesDir = ZR_FIXTURES_DIR + "/server";
    options.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"};
    zrtools::FakeGameServer server(options);
    // The period number is fixed and not worked out from the clock. The case of the old period
    // uses number 6 against this 7.
    const std::string daily = "AsmtQuestTabV2@tab_daily#7";
    const std::string cleared = "AsmtV2@q_daily_1";
    using Calls = std::vector<std::pair<std::string, json>>;
    // The order matters: a refresh starts the period at 0 points, so the quest must be finished
    // after it for its 10 points to count.
    const Calls pointsOfTen = {{"asmt/refreshQuestV2", {{"openID", daily}}}, {"asmt/finishQuestV2", {{"openID", cleared}}}};

    // One row of the table. The calls in before set the scene, cmd with prm must succeed, and the
    // same cmd with refusedPrm must then fail with refusedFec.
    struct Case {
        std::string name;
        Calls before;
        std::string cmd;
        json prm;
        // Checks the reply of the successful call. Rows that are there for their refusal pass an
        // empty function here and in shows.
        std::function<void(const json& funcRes)> reply;
        // Gets the logins from just before and just after the successful call, so a check can
        // state a difference and need not know the starting amounts.
        std::function<void(const json& before, const json& after)> shows;
        // Sent after the success and to the same player, so sending the same parameters again
        // tests a second claim.
        json refusedPrm;
        // Where two reasons apply, the code tells which is checked first. The old period's chest
        // is asked for at 20 points with only 10 earned, and the answer is still about the period.
        std::string refusedFec;
    };
    // In these lists json turns pairs that begin with a string into an object and other lists into
    // an array. An empty array has to be written as json::array().
    const std::vector<Case> cases = {
        {"a cleared quest", {}, "asmt/finishQuestV2", {{"openID", cleared}},
         [](const json& r) {
             EXPECT_EQ(r["questPoint"]["tab"], "daily");
             // One cleared quest is worth 10 points, which is just the first chest's threshold in
             // the cases below.
             EXPECT_EQ(r["questPoint"]["point"], 10);
             EXPECT_EQ(r["addValuResults"].size(), 1u);
             EXPECT_EQ(r["wiChanges"].front()["keys"], (json{"coInst", "AsmtV2@q_daily_1", "playCount"}));
         },
         [&](const json& before, const json& after) {
             EXPECT_EQ(Gold(after), Gold(before) + 100);
             // The count of 1 is what marks the quest as claimed, and the refusal of the second
             // claim rests on it.
             EXPECT_EQ(PlayCount(after, cleared), 1);
         },
         // Claimed once already.
         {{"openID", cleared}}, "ASMT_NOT_DONE"},
        {"a started quest is not cleared", {}, "asmt/finishQuestV2", {{"openID", cleared}}, [](const json&) {},
         [](const json&, const json&) {}, {{"openID", "AsmtV2@q_daily_2"}}, "ASMT_NOT_DONE"},
        {"the cleared quests of a tab", {}, "asmt/finishQuestsInTabV2", {{"openIDs", {cleared}}},
         [](const json& r) { EXPECT_EQ(r["questPoint"]["point"], 10); },
         [](const json& before, const json& after) { EXPECT_EQ(Gold(after), Gold(before) + 100); },
         // Nothing cleared: no tab whose points to answer.
         {{"openIDs", json::array()}}, "ASMT_NOTHING_TO_FINISH"},
        {"a new period of a tab", {}, "asmt/refreshQuestV2", {{"openID", daily}},
         [&](const json& r) {
             EXPECT_TRUE(r["refreshed"].get<bool>());
             // The entry is compared in full: a new period clears both the points and the chests
             // taken, and it carries the highest threshold, 30.
             EXPECT_EQ(r["questPoint"], (json{{"tab", "daily"}, {"openID", daily}, {"point", 0}, {"pointRcvds", json::array()}, {"maxRewPt", 30}}));
         },
         [&](const json&, const json& after) { EXPECT_EQ(QuestPoint(after, "daily")["openID"], daily); },
         {{"openID", "AsmtQuestTabV2@nowhere#1"}}, "CONTOPEN_INVALID"},
        {"a chest reached", pointsOfTen, "asmt/takeQuestRewardV2", {{"openID", daily}, {"point", 10}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 1u); },
         [&](const json& before, const json& after) {
             // The 100 gold of the quest finished beforehand are already in the earlier login, so
             // the difference is the chest's 500 alone.
             EXPECT_EQ(Gold(after), Gold(before) + 500);
             // Chests are remembered by their threshold and not by an index, so 10 here means the
             // chest at 10 points.
             EXPECT_EQ(QuestPoint(after, "daily")["pointRcvds"], json({10}));
         },
         {{"openID", daily}, {"point", 10}}, "QUEST_POINT_ALREADY_TAKEN"},
        {"a chest not reached", pointsOfTen, "asmt/takeQuestRewardV2", {{"openID", daily}, {"point", 10}}, [](const json&) {},
         [](const json&, const json&) {}, {{"openID", daily}, {"point", 20}}, "QUEST_POINT_NOT_ENOUGH"},
        {"a chest of an old period", pointsOfTen, "asmt/takeQuestRewardV2", {{"openID", daily}, {"point", 10}}, [](const json&) {},
         [](const json&, const json&) {}, {{"openID", "AsmtQuestTabV2@tab_daily#6"}, {"point", 20}}, "CONTOPEN_INVALID"},
        {"an achievement step", {}, "asmt/finishAchieve", {{"asmtID", "AG_STAGE_1"}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 1u); },
         [](const json& before, const json& after) {
             EXPECT_EQ(Gold(after), Gold(before) + 150);
             // The number is the last part of the step's id: AG_STAGE_1 leaves 1, and the next
             // claim would be for step 2.
             EXPECT_EQ(LastRewardNo(after, "AG_STAGE"), 1);
         },
         // The next step wants zone 30.
         {{"asmtID", "AG_STAGE_2"}}, "ASMT_NOT_DONE"},
        {"achievement steps at once", {}, "asmt/finishAchieves", {{"asmtIDs", {"AG_STAGE_1"}}}, [](const json&) {},
         [](const json&, const json& after) { EXPECT_EQ(LastRewardNo(after, "AG_STAGE"), 1); },
         // A step claimed already.
         {{"asmtIDs", {"AG_STAGE_1"}}}, "ASMT_NOT_DONE"},
        {"a stage-drop item", {}, "inven/useStageDrop", {{"itemID", "sd_gold_2h"}, {"count", 2}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 1u); },
         [](const json& before, const json& after) { EXPECT_EQ(Gold(after), Gold(before) + 200); },
         // None left.
         {{"itemID", "sd_gold_2h"}, {"count", 1}}, "NOT_ENOUGH_ITEM"},
        {"a value box", {}, "inven/useValuBox", {{"itemID", "vb_gold_small"}, {"count", 2}}, [](const json&) {},
         [](const json& before, const json& after) { EXPECT_EQ(Gold(after), Gold(before) + 2000); },
         // A stage-drop item is no value box.
         {{"itemID", "sd_gold_2h"}, {"count", 1}}, "ITEM_CATEGORY_INVALID"},
        {"the new marks", {}, "inven/unsetNewAdded", {{"itemIDs", {"HOLY_BRANCH"}}}, [](const json&) {},
         [](const json&, const json& after) {
             // The item is found by its id, since its place in the list is not fixed. The refused
             // form sends a plain string where the call wants an array.
             for (const json& i : after["inven"]["items"]) {
                 if (i["itemID"] == "HOLY_BRANCH") {
                     EXPECT_FALSE(i["newAdded"].get<bool>());
                 }
             }
         },
         {{"itemIDs", "HOLY_BRANCH"}}, "CMDERR_PARAM_PARSE"},
        // Item use of pieces, tickets and boxes of choice; the sale of stored relics.
        {"gacha pieces in batches", {}, "inven/useGachaPiece", {{"itemID", "GP_HERO"}, {"times", 2}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 2u) << "a hero a batch"; },
         [](const json& before, const json& after) {
             // A batch takes ten shards, so two batches take 20. The account starts with 25, which
             // leaves the five that cannot make a third.
             EXPECT_EQ(HeldItem(after, "GP_HERO"), HeldItem(before, "GP_HERO") - 20);
             EXPECT_EQ(after["units"].size(), before["units"].size() + 2);
         },
         // Five shards are left: not one batch.
         {{"itemID", "GP_HERO"}, {"times", 1}}, "NOT_ENOUGH_ITEM"},
        {"unit pieces", {}, "inven/useUnitPiece", {{"itemID", "UP_KNIGHT"}, {"times", 2}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"][0]["valuObj"]["UNT"]["unitID"], "KNIGHT_R1"); },
         [](const json& before, const json& after) {
             // Two pieces remain after the two batches. The refused form asks for zero batches,
             // which is turned down as a bad parameter and not as a lack of pieces.
             EXPECT_EQ(HeldItem(after, "UP_KNIGHT"), 2);
             EXPECT_EQ(after["units"].size(), before["units"].size() + 2);
         },
         {{"itemID", "UP_KNIGHT"}, {"times", 0}}, "CMDERR_PARAM_PARSE"},
        {"gacha tickets", {}, "inven/useGachaTicket", {{"itemID", "GT_HERO"}, {"count", 3}}, [](const json&) {},
         [](const json& before, const json& after) {
             // All three tickets are used, one for each new unit.
             EXPECT_EQ(HeldItem(after, "GT_HERO"), 0);
             EXPECT_EQ(after["units"].size(), before["units"].size() + 3);
         },
         // Shards are no tickets.
         {{"itemID", "GP_HERO"}, {"count", 1}}, "ITEM_CATEGORY_INVALID"},
        {"a box of choice", {}, "inven/useSelectable", {{"itemID", "SEL_CHEST"}, {"selCounts", {{{"idx", 0}, {"count", 2}}, {{"idx", 2}, {"count", 1}}}}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 2u); },
         [](const json& before, const json& after) {
             // The picks add up to the boxes used: two of the first choice and one of the third
             // open all three boxes.
             EXPECT_EQ(HeldItem(after, "SEL_CHEST"), 0);
             EXPECT_EQ(Gold(after), Gold(before) + 2000);
             EXPECT_EQ(HeldItem(after, "HOLY_BRANCH"), HeldItem(before, "HOLY_BRANCH") + 2);
             // The crystals must not move, since the choice at index 1 was not picked: only the
             // picked entries are paid out.
             EXPECT_EQ(Crn(after, "crystal"), Crn(before, "crystal"));
         },
         // No box is left; a choice out of the list would be refused as well.
         {{"itemID", "SEL_CHEST"}, {"selCounts", {{{"idx", 1}, {"count", 1}}}}}, "NOT_ENOUGH_ITEM"},
        {"a choice out of the list", {}, "inven/useSelectable", {{"itemID", "SEL_ONE"}, {"selCounts", {{{"idx", 1}, {"count", 1}}}}},
         [](const json&) {}, [](const json& before, const json& after) { EXPECT_EQ(Crn(after, "essence"), Crn(before, "essence") + 100); },
         {{"itemID", "SEL_CHEST"}, {"selCounts", {{{"idx", 3}, {"count", 1}}}}}, "CMDERR_PARAM_PARSE"},
        {"a relic sale", {}, "gallery/sellRelicV2", {{"crIDCounts", {{{"crID", "CR#RLC_1003"}, {"count", 3}}}}},
         [](const json& r) {
             // The client lowers its stack itself: only the gold changes.
             ASSERT_EQ(r["wiChanges"].size(), 1u);
             EXPECT_EQ(r["wiChanges"][0]["keys"][0], "currency");
         },
         [](const json& before, const json& after) {
             // The stack held five, and three are sold. The refused form asks for three again, so
             // it fails on the amount and not on the relic.
             EXPECT_EQ(RelicStack(after, "CR#RLC_1003"), 2);
             EXPECT_EQ(Gold(after), Gold(before) + 900) << "three relics of grade 2 at 300";
         },
         // More than the two left.
         {{"crIDCounts", {{{"crID", "CR#RLC_1003"}, {"count", 3}}}}}, "RELIC_NOT_ENOUGH"},
        // Events: the account's events start on the day the player is made.
        {"a beginner's quest mission done", {}, "event/finishDailyEvent", {{"deaID", "DEA_NEWBIE_1_2"}},
         [](const json& r) {
             // The reply lists every mission done so far. DEA_NEWBIE_1_1 was done before this
             // call, so the 40 points include what it gave.
             EXPECT_EQ(r["dailyEvent"]["point"], 40);
             EXPECT_EQ(r["dailyEvent"]["deaIDsDone"], (json{"DEA_NEWBIE_1_1", "DEA_NEWBIE_1_2"}));
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(Gold(after), Gold(before) + 300);
             // The same points must be in the login, because the next step's claim is checked
             // against the account and not against the reply.
             EXPECT_EQ(Event(after, "dailyEvents", "NEWBIE")["point"], 40);
         },
         // Its condition wants zone 30; the second day's mission has not come yet.
         {{"deaID", "DEA_NEWBIE_1_3"}}, "ASMT_NOT_DONE"},
        {"a beginner's quest mission of a day to come", {}, "event/finishDailyEvent", {{"deaID", "DEA_NEWBIE_1_2"}}, [](const json&) {},
         [](const json&, const json&) {}, {{"deaID", "DEA_NEWBIE_2_1"}}, "DAILYEVENT_DAY_NOT_REACHED"},
        {"a beginner's quest step reached", {{"event/finishDailyEvent", {{"deaID", "DEA_NEWBIE_1_2"}}}}, "event/takeDailyEventReward",
         {{"eventID", "NEWBIE"}, {"point", 40}}, [](const json& r) { EXPECT_EQ(r["dailyEvent"]["pointRcvds"], (json{10, 40})); },
         [](const json& before, const json& after) { EXPECT_EQ(Gold(after), Gold(before) + 1000); },
         // The next step wants 80 points.
         {{"eventID", "NEWBIE"}, {"point", 80}}, "QUEST_POINT_NOT_ENOUGH"},
        {"an attendance day", {}, "event/takeLoginEventReward", {{"eventID", "NEWONE"}, {"day", 2}},
         [](const json& r) { EXPECT_EQ(r["loginEvent"]["daysRcvd"], (json{1, 2})); },
         [](const json& before, const json& after) {
             // Only the second day's 20 diamonds are added. The first day was taken before this
             // call, which is also why claiming it again is refused.
             EXPECT_EQ(Crn(after, "diamond"), Crn(before, "diamond") + 20);
             EXPECT_EQ(Event(after, "loginEvents", "NEWONE")["daysRcvd"], (json{1, 2}));
         },
         // Two login days counted, the last today: the third day has not come.
         {{"eventID", "NEWONE"}, {"day", 3}}, "LOGINEVENT_NOT_READY"},
        {"an attendance day taken", {}, "event/takeLoginEventReward", {{"eventID", "NEWONE"}, {"day", 2}}, [](const json&) {},
         [](const json&, const json&) {}, {{"eventID", "NEWONE"}, {"day", 1}}, "LOGINEVENT_ALREADY_TAKEN"},
        {"a connected-time step", {}, "event/takeConnTimeEventReward", {{"eventID", "CONNTIME_NEW"}, {"day", 1}, {"minute", 10}},
         [](const json& r) { EXPECT_EQ(r["connTimeEvent"]["minsRcvd"], (json{10})); },
         [](const json& before, const json& after) {
             EXPECT_EQ(Gold(after), Gold(before) + 100);
             // Steps taken are kept by their minute for the current day, so the same minute of
             // another day is refused by its day.
             EXPECT_EQ(Event(after, "connTimeEvents", "CONNTIME_NEW")["minsRcvd"], (json{10}));
         },
         // Ten minutes connected this day: not thirty.
         {{"eventID", "CONNTIME_NEW"}, {"day", 1}, {"minute", 30}}, "CONNTIME_NOT_ENOUGH"},
        {"a connected-time step of another day", {}, "event/takeConnTimeEventReward", {{"eventID", "CONNTIME_NEW"}, {"day", 1}, {"minute", 10}},
         [](const json&) {}, [](const json&, const json&) {}, {{"eventID", "CONNTIME_NEW"}, {"day", 2}, {"minute", 10}}, "CONNDAY_DIFF"},
        {"a sale of two monster card stacks", {}, "inven/sellItems", {{"itemIDs", {"MC_GOBLIN", "MC_ORC"}}, {"counts", {2, 1}}},
         [](const json& r) {
             // The client made these changes when it sent the sale: they come back as its pre-changes.
             EXPECT_EQ(r["preWICs"].size(), 3u) << "the gold and both stacks";
             // The gold comes first and the stacks follow in the order in which the sale named
             // them.
             EXPECT_EQ(r["preWICs"][0]["keys"], (json{"currency", "gold"}));
             EXPECT_EQ(r["preWICs"][1]["keys"], (json{"item", "MC_GOBLIN"}));
             // The ordinary changes stay empty, so the client does not apply the sale a second
             // time.
             EXPECT_TRUE(r["wiChanges"].empty());
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(HeldItem(after, "MC_GOBLIN"), 0);
             EXPECT_EQ(HeldItem(after, "MC_ORC"), 0);
             // Two goblin cards at 150 and one orc card at 400 give 700. The counts pair with the
             // item ids by position.
             EXPECT_EQ(Gold(after), Gold(before) + 2 * 150 + 400);
         },
         // The orc card is gone.
         {{"itemIDs", {"MC_ORC"}}, {"counts", {1}}}, "ITEM_NOT_ENOUGH"},
        {"a sale beside an item without a price", {}, "inven/sellItems", {{"itemIDs", {"MC_ORC"}}, {"counts", {1}}},
         [](const json&) {}, [](const json& before, const json& after) { EXPECT_EQ(Gold(after), Gold(before) + 400); },
         // Branches have no price: the goblin cards beside them stay unsold too.
         {{"itemIDs", {"MC_GOBLIN", "HOLY_BRANCH"}}, {"counts", {1, 1}}}, "ITEM_NOT_SELLABLE"},
    };
    for (const Case& c : cases) {
        // The checks run inside functions shared by the loop, so the trace adds the case's name to
        // a failure.
        SCOPED_TRACE(c.name);
        // Each case gets a new player on the one shared server, so what a case claims or spends is
        // not missing in the next. The cleared quest alone is claimed in several of them.
        MissionPlayer p(server);
        p.Login();
        // A failed preparation ends the whole test and not just this case, since what follows
        // would be checked against the wrong state.
        for (const auto& [cmd, prm] : c.before) ASSERT_EQ(p.Call(cmd, prm)["funcRes"]["fec"], "OK") << cmd;
        // Taken after the preparing calls, so their rewards do not count as part of the tested
        // call's effect.
        const json before = p.Login();
        const json reply = p.Call(c.cmd, c.prm)["funcRes"];
        ASSERT_EQ(reply["fec"], "OK");
        c.reply(reply);
        // This login serves twice: it shows the effect of the call, and it is the state that the
        // refusal must leave untouched.
        const json after = p.Login();
        c.shows(before, after);
        // The refusal has to come after the success, because many of them depend on it: a reward
        // already claimed, or a stack that is now too small.
        EXPECT_EQ(p.Call(c.cmd, c.refusedPrm)["funcRes"]["fec"], c.refusedFec);
        EXPECT_EQ(p.Login(), after);
    }
}

}  // namespace
