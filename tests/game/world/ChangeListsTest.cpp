// The change-list dispatch: what each area changes and which game-log records it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/backend/liveops/GameOpera.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldInstService.h"
#include "game/world/WorldLimits.h"
#include "game/world/WorldQuests.h"
#include "game/world/support/WorldRig.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ZR::Res::WIChange;

// Builds one entry of a change list. The first key names the area and the rest narrow it down;
// `fill` sets the values that area reads, and without it they keep their defaults. It runs before
// Change returns.
WIChange Change(std::vector<std::string> keys, const std::function<void(WIChange&)>& fill = {}) {
    WIChange wic;
    wic.keys = std::move(keys);
    if (fill) fill(wic);
    return wic;
}

// A world whose context knows a change service. The base is built first, so the facade exists when
// the service takes it. The context is given a pointer to the member `service`, so a rig must stay
// where it was built.
struct ChangeRig : WorldTest::WorldRig {
    explicit ChangeRig(std::map<std::string, std::string> rows = {}) : WorldRig(std::move(rows)), service(facade) {
        // Comes before anything is put in the context, so that the service's own entity is covered
        // by the subscription too.
        ContextsIdExtensions::SubscribeId(context);
        context.ReplaceWorldWorldInstService(&service);
    }
    // Clears the log first, so that the records checked after a call are those of that call alone.
    // The state of the world carries over from one call to the next.
    void Apply(std::vector<WIChange> changes) {
        logs.clear();
        service.ApplyChanges(changes);
    }
    World::WorldInstService service;
};

TEST(ChangeListDispatch, KnownAreasApplyInOrderAndEverythingElseIsPassedOver) {
    ChangeRig rig;
    // Entries with an unknown area, no keys, too few keys or an odd key stand between the good
    // ones, so the 9 and the 2 arrive only if a bad entry does not end the list.
    rig.Apply({Change({"high", "maxPower"}, [](WIChange& c) { c.valInt = 5; }),
               Change({"nosuch", "x"}), Change({}), Change({"high"}), Change({"dropchest", "open"}),
               Change({"herost", "other#key"}, [](WIChange& c) { c.valInt = 1; }),
               Change({"high", "maxPower"}, [](WIChange& c) { c.valInt = 9; }),
               Change({"high", "other"}, [](WIChange& c) { c.valInt = 2; })});
    EXPECT_EQ(rig.facade.GetHeroHighValue("maxPower"), 9) << "the later entry last";
    EXPECT_EQ(rig.facade.GetHeroHighValue("other"), 2);
    EXPECT_THAT(rig.logs, IsEmpty());
    // Counting the entities shows that the entries passed over left no empty ones behind.
    EXPECT_EQ(rig.context.GetEntities().size(), 3u) << "the service's unique and two high-value entities";
}

TEST(ChangeListAreas, ACurrencyMovesByItsDeltaAloneAndIsLoggedFirst) {
    struct Case {
        int64_t delta;
        int64_t now, added, spent;
    };
    // Starting from 100 held, 500 added and 400 spent, a loss goes to `spent` as a positive amount
    // (400 + 30) and a gain to `added`. A delta of 0 moves nothing but is still logged.
    for (const Case& c : {Case{-30, 70, 500, 430}, Case{30, 130, 530, 400}, Case{0, 100, 500, 400}}) {
        ChangeRig rig;
        rig.facade.SetCrnBase(CrnType::crystal, 100, 500, 400);
        rig.Apply({Change({"currency", "crystal"}, [&](WIChange& w) {
            w.deltaCrn.delta = c.delta;
            // The totals sent along must not reach the vault; a 999 in the checks below would mean
            // they had been copied.
            w.deltaCrn.crn = {999, 999, 999};
        })});
        const ZR::Res::VaultCrn& v = rig.facade.GetVaultCrnValue(CrnType::crystal);
        EXPECT_EQ(v.now, c.now) << c.delta;
        EXPECT_EQ(v.added, c.added) << c.delta;
        EXPECT_EQ(v.spent, c.spent) << c.delta;
        EXPECT_THAT(rig.LogNames(), ElementsAre("money")) << c.delta;
    }
    ChangeRig rig;
    rig.facade.SetCrnBase(CrnType::gold, 100, 100, 0);
    // Currency names are matched with their case, so this entry is dropped before both the vault
    // and the log.
    rig.Apply({Change({"currency", "Gold"}, [](WIChange& w) { w.deltaCrn.delta = 50; })});
    EXPECT_EQ(rig.facade.GetVaultCurrency(CrnType::gold), 100) << "an unknown name is not taken for gold";
    EXPECT_THAT(rig.logs, IsEmpty());
}

TEST(ChangeListAreas, StoredGearAndRelicsFollowTheirOwnLogRules) {
    const std::string cg = ZR::Types::ColdGearID::FromGearID("G_SWORD").ToString();
    const std::string cr = ZR::Types::ColdRelicID("R_CROWN").ToString();
    // Capturing by reference is sound here, because Change runs the function before these
    // parameters go away.
    auto gear = [&](int32_t delta, bool skipLog) {
        return Change({"coldGear", "add"}, [&](WIChange& w) {
            w.deltaColdGear = {cg, delta};
            w.skipLog = skipLog;
        });
    };
    auto relic = [&](int32_t delta, bool skipLog) {
        return Change({"coldRelic", "add"}, [&](WIChange& w) {
            w.deltaColdRelic = {cr, delta};
            w.skipLog = skipLog;
        });
    };
    struct Case {
        WIChange change;
        std::vector<std::string> logs;
    };
    ChangeRig rig;
    // Gear logs a gain as created and a loss as deleted, and honours skipLog. A relic logs its
    // gain even with skipLog set, and its loss not at all. A delta of 0 gives no record.
    for (const Case& c : {Case{gear(2, false), {"equip_create"}}, Case{gear(-1, false), {"equip_delete"}},
                          Case{gear(0, false), {}}, Case{gear(3, true), {}}, Case{relic(1, true), {"relic_create"}},
                          Case{relic(-1, false), {}}}) {
        rig.Apply({c.change});
        EXPECT_EQ(rig.LogNames(), c.logs) << c.change.StrKeys() << " " << c.change.deltaColdGear.delta
                                          << c.change.deltaColdRelic.delta;
    }
    // The cases share one rig, so the counts add up: 2 - 1 + 0 + 3 = 4 for the gear and 1 - 1 = 0
    // for the relic. The entry that skipped its log was counted all the same.
    EXPECT_EQ(rig.facade.GetColdGearEntity(cg)->worldArmoryColdGearCount().Value, 4);
    EXPECT_EQ(rig.facade.GetColdRelicEntity(cr)->worldDepotColdRelicCount().Value, 0);

    rig.Apply({gear(1, false)});
    const auto& equip = rig.logs.at(0).data.at("equip_data").at(0);
    EXPECT_EQ(equip.at("idx"), "G_SWORD");
    EXPECT_EQ(equip.at("amt"), 5) << "the stack's count";
}

TEST(ChangeListAreas, AnItemIsCountedAndLoggedEvenWhenTheEntrySkipsLogs) {
    ChangeRig rig;
    // Two are held beforehand, which keeps three numbers apart: the change of 3, the resulting
    // stack of 5 and the 7 the server names.
    rig.facade.PreAddItem("POTION", 2);
    rig.Apply({Change({"item", "POTION"}, [](WIChange& w) {
        w.deltaItem.delta = 3;
        // From this record come the time of the last gain and the mark for a new item, but not the
        // count.
        w.deltaItem.item = {7, 0, 0, 55.0, true};
        w.skipLog = true;
    })});
    WorldEntity* item = rig.facade.GetItemEntity("POTION");
    EXPECT_EQ(item->worldInvenItemCount().Value, 5);
    EXPECT_TRUE(item->worldConfNewAdded().Value);
    EXPECT_EQ(item->worldLastAddDate().Value, 55.0);
    ASSERT_THAT(rig.LogNames(), ElementsAre("item"));
    EXPECT_EQ(rig.logs[0].data.at("cv"), 3);
    // The log takes the remaining amount from the server's record, not from the stack of 5 counted
    // here.
    EXPECT_EQ(rig.logs[0].data.at("rv"), 7);
}

// An account at its maximum of item stacks takes no new one (a warning names the collection)
// while the stacks it holds still move; a count saturates instead of wrapping.
TEST(ChangeListAreas, AnAccountAtItsMaximumTakesNoNewStackAndCountsSaturate) {
    ChangeRig rig;
    // Asking for an item's entity makes one when there is none, which fills the account with empty
    // stacks up to the limit.
    for (std::size_t i = 0; i < World::Limits::kItems; ++i) rig.facade.GetItemEntity("ITEM_" + std::to_string(i));
    std::vector<std::string> warnings;
    // The warning handler writes to a local vector, so it has to be unbound again before the test
    // ends.
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    const auto add = [](std::string id, int32_t delta) {
        return Change({"item", std::move(id)}, [delta](WIChange& w) { w.deltaItem.delta = delta; });
    };
    // ITEM_0 starts at 0, so the first change lands exactly on the type's maximum and the 5 more
    // would wrap if they were simply added.
    rig.Apply({add("ONE_MORE", 1), add("ITEM_0", std::numeric_limits<int32_t>::max()), add("ITEM_0", 5)});
    ZR::Log::BindWarning(nullptr);
    // Looks in the index directly, because GetItemEntity is the call that makes missing entities
    // and would blur the answer.
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldInvenItemID(rig.context, "ONE_MORE"), nullptr);
    EXPECT_EQ(rig.facade.GetItemEntity("ITEM_0")->worldInvenItemCount().Value, std::numeric_limits<int32_t>::max());
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("the account holds the most items it may (5000)")));
}

TEST(ChangeListAreas, StatisticsSetTheNamedFieldAndAFirstUnitIsMarkedFirstGot) {
    ChangeRig rig;
    auto stat = [](std::vector<std::string> keys, int64_t value) {
        return Change(std::move(keys), [&](WIChange& w) { w.valInt = value; });
    };
    // The mark belongs to the latest change: going from none to 1 sets it, and going from 1 to 2
    // clears it again.
    rig.Apply({stat({"stat", "unit", "U1", "get"}, 1)});
    EXPECT_TRUE(rig.facade.GetHeroStatsUnitEntity("U1")->worldHeroStatsUnitValues().Value->firstGot);
    rig.Apply({stat({"stat", "unit", "U1", "get"}, 2)});
    const auto& unit = *rig.facade.GetHeroStatsUnitEntity("U1")->worldHeroStatsUnitValues().Value;
    EXPECT_FALSE(unit.firstGot);
    EXPECT_EQ(unit.get, 2);

    // Good and bad entries are mixed: an unknown field, a level with a letter in it, a region
    // without a field and an unknown kind. Each must be passed over without disturbing its
    // neighbours.
    rig.Apply({stat({"stat", "grade", "Epic", "ascend"}, 4), stat({"stat", "grade", "Epic", "nosuch"}, 8),
               stat({"stat", "unitlv", "30", "reach"}, 6), stat({"stat", "unitlv", "3x", "reach"}, 6),
               stat({"stat", "region", "ROYAL"}, 1), stat({"stat", "nosuch", "k", "get"}, 1)});
    const auto& grade = *rig.facade.GetHeroStatsGradeEntity("Epic")->worldHeroStatsGradeValues().Value;
    EXPECT_EQ(grade.ascend, 4);
    // The unknown field must not spill into another one of the same record.
    EXPECT_EQ(grade.unitget, 0);
    EXPECT_EQ(rig.facade.GetHeroStatsUnitLvEntity(30)->worldHeroStatsUnitLvValues().Value->reach, 6);
    EXPECT_EQ(rig.facade.GetHeroStatsUnitLvEntity(3)->worldHeroStatsUnitLvValues().Value->reach, 0)
        << "a level that is no number is skipped, not read as 3";
}

TEST(ChangeListAreas, AQuestIsLoggedCompleteOnlyWhenItsCountCrossesTheTarget) {
    // The mission is met at a play count of 5 or more, which is the target the changes below move
    // across.
    ChangeRig rig{{{"Asmt", R"([{"id":"Q1","type":"single","tab":"weekly",
        "mission":{"t":"x","cond":{"lv":"play#x","op":">=","rvT":"i","rvInt":5}}}])"}}};
    // The mission is worked out by Customize, so this has to run before the first count arrives.
    // The list hands out const records, hence the cast.
    for (const auto* asmt : rig.data.holder->GetList<GameData::JsonObject::Asmt>()) {
        const_cast<GameData::JsonObject::Asmt*>(asmt)->Customize(*rig.data.holder);  // its mission
    }
    auto open = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
    // Ties the open quest to the table row Q1; the changes themselves name the quest by its
    // openID.
    open->cmTypeID = "Q1";
    auto inst = std::make_shared<ZR::GameOpera::JsonObject::ContOpenInst>();
    inst->oContOpen = open;
    inst->openID = "AsmtV2@q";
    rig.context.SetWorldQuestInsts(0.0, {inst}, {{inst->openID, inst}});
    auto count = [](const std::string& openID, int64_t value) {
        return Change({"coInst", openID, "asmtMisCnt"}, [&](WIChange& w) { w.valInt = value; });
    };
    struct Case {
        int64_t value;
        std::vector<std::string> logs;
    };
    // The counts run on from case to case. 4 to 5 crosses the target and logs, 5 to 6 is already
    // past it, 6 to 3 falls back silently, and 3 to 9 crosses again and logs once more.
    for (const Case& c : {Case{4, {}}, Case{5, {"quest_complete"}}, Case{6, {}}, Case{3, {}}, Case{9, {"quest_complete"}}}) {
        rig.Apply({count("AsmtV2@q", c.value)});
        EXPECT_EQ(rig.LogNames(), c.logs) << c.value;
    }
    // Both entries are in one list: the first takes the count from 9 down to 1, and the second is
    // compared with that 1, not with the 9 from before the list.
    rig.Apply({count("AsmtV2@q", 1), count("AsmtV2@q", 5)});
    ASSERT_THAT(rig.LogNames(), ElementsAre("quest_complete"));
    EXPECT_EQ(rig.logs[0].data.at("quest_type"), 2);
    EXPECT_EQ(rig.logs[0].data.at("quest_idx"), "Q1");
    EXPECT_EQ(rig.logs[0].data.at("pl"), rig.facade.LogAccountValues().level) << "the facade's account values";

    // The first entry names an openID with no quest behind it, so its 7 passes the 5 of Q1 without
    // a record. The second changes the play count, which is kept apart from the mission count.
    rig.Apply({count("AsmtV2@other", 7), Change({"coInst", "AsmtV2@q", "playCount"}, [](WIChange& w) { w.valInt = 2; })});
    EXPECT_THAT(rig.logs, IsEmpty());
    // The count is stored even though no quest is known for it.
    EXPECT_EQ(World::GetContOpenAsmtMisCnt(*World::GetCOInstEntity(rig.facade, "AsmtV2@other")), 7);
    EXPECT_EQ(World::GetContOpenPlayCount(rig.facade, "AsmtV2@q"), 2);
}

TEST(ChangeListAreas, AVipChangeMergesTheRewardsOfTheLevelsPassed) {
    // The rows are out of order on purpose, and the 1000 gold of levels 3 and 6 would show at once
    // in the sum if either end were taken wrongly.
    ChangeRig rig{{{"VipLevel", R"([
        {"level":4,"rewardValus":[{"category":"CRN","CRN":{"type":"gold","amount":10}}]},
        {"level":5,"rewardValus":[{"category":"CRN","CRN":{"type":"gold","amount":5}},
                                  {"category":"ITM","ITM":{"itemID":"POTION","count":1}}]},
        {"level":3,"rewardValus":[{"category":"CRN","CRN":{"type":"gold","amount":1000}}]},
        {"level":6,"rewardValus":[{"category":"CRN","CRN":{"type":"gold","amount":1000}}]}])"}}};
    // Going from level 3 to 5 passes 4 and 5: the level left behind does not pay again. Gold
    // merges to 10 + 5 = 15 in one reward, followed by the potion.
    rig.Apply({Change({"vip", "change"}, [](WIChange& w) { w.valVip = {3, 5, 40, 90}; })});
    ASSERT_THAT(rig.LogNames(), ElementsAre("vip"));
    const auto& rewards = rig.logs[0].data.at("reward_data");
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].at("amt"), 15);
    EXPECT_EQ(rewards[1].at("idx"), "POTION");
    EXPECT_EQ(rig.logs[0].data.at("old_exp"), 40);
    EXPECT_EQ(rig.context.worldHeroShopVipLevel().Value, 5);
    EXPECT_EQ(rig.context.worldHeroShopVipPoint().Value, 90);

    // From 5 to 5 passes no level, yet the change is logged, with an empty reward list. The plain
    // level entry after it overwrites the level.
    rig.Apply({Change({"vip", "change"}, [](WIChange& w) { w.valVip = {5, 5, 90, 95}; }),
               Change({"vip", "level"}, [](WIChange& w) { w.valInt = (int64_t{1} << 32) + 7; })});
    EXPECT_TRUE(rig.logs.at(0).data.at("reward_data").empty());
    // The value 2^32 + 7 is cut down to a 32-bit level, which leaves 7.
    EXPECT_EQ(rig.context.worldHeroShopVipLevel().Value, 7) << "the low 32 bits";
}

TEST(ChangeListAreas, TheConnectionTimeIsReplacedWithoutAJump) {
    ChangeRig rig;
    rig.context.SetWorldHeroRecordConnTime(100.0);
    // Seconds counted here on top of the server's time and not yet confirmed by it.
    rig.context.SetWorldConnTimeNetPend(3.0);
    rig.Apply({Change({"record", "connTime"}, [](WIChange& w) { w.valFloat = 100.0; })});
    // The server's time is the 100 already held, so the pending part has nothing to give back.
    EXPECT_EQ(rig.context.worldConnTimeNetPend().Value, 3.0);
    rig.Apply({Change({"record", "connTime"}, [](WIChange& w) { w.valFloat = 110.0; }),
               Change({"record", "connDayCount"}, [](WIChange& w) { w.valInt = 4; })});
    EXPECT_EQ(rig.context.worldHeroRecordConnTime().Value, 110.0);
    // The server's time rose by 10, so 10 is taken off the pending 3. The sum of the two stays 103
    // before and after, which is what keeps the shown time from jumping; the pending part may go
    // below zero for that.
    EXPECT_EQ(rig.context.worldConnTimeNetPend().Value, -7.0);
    EXPECT_EQ(rig.context.worldHeroRecordConnDayCount().Value, 4);
}

TEST(ChangeListAreas, KeyedStatesBadgesAndTheAccountLists) {
    ChangeRig rig;
    auto val = [](std::vector<std::string> keys, int64_t value) {
        return Change(std::move(keys), [&](WIChange& w) { w.valInt = value; });
    };
    const std::string cg = ZR::Types::ColdGearID::FromGearID("G_SWORD").ToString();
    // The middle part of a hero state key gives its type, b for a flag and i for a number. Of the
    // two alerts, the one with the prefix a is taken and the one with x is refused.
    rig.Apply({val({"herost", "hst#b#seen"}, 2), val({"herost", "hst#i#n"}, 9),
               Change({"badge", "alert", "a#mail"}, [](WIChange& w) { w.valBadgeAlert.on = true; }),
               Change({"badge", "alert", "x#mail"}, [](WIChange& w) { w.valBadgeAlert.on = true; }),
               val({"badge", "newCG", cg}, 1), val({"shop", "openspeworld"}, 3), val({"shop", "openspeworld"}, 4),
               Change({"vault", "addUnitForERP"}, [](WIChange& w) { w.valString = "u1"; }),
               Change({"vault", "addUnitForERP"}, [](WIChange& w) { w.valString = "u2"; }),
               val({"play", "field#try"}, 12)});
    // Any value other than 0 turns a flag on, here a 2.
    EXPECT_TRUE(rig.facade.GetHeroStateBoolValue("hst#b#seen"));
    EXPECT_EQ(rig.facade.GetHeroStateIntValue("hst#i#n"), 9);
    EXPECT_TRUE(World::GetBadgeAlertEntity(rig.facade, "a#mail")->worldBadgeAlertOn().Value);
    // Searched through the index, so that the check cannot itself bring the refused badge into
    // being.
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldBadgeTargetID(rig.context, "x#mail"), nullptr);
    EXPECT_TRUE(rig.facade.GetColdGearEntity(cg)->worldConfNewAdded().Value);
    // Each entry adds one world to the set instead of replacing it; the units in the list below
    // are added in the order they came.
    EXPECT_EQ(rig.context.worldHeroShopSpeWorldUnlock().Value, (std::unordered_set<int32_t>{3, 4}));
    EXPECT_THAT(rig.context.worldVaultUnitForERPs().Value, ElementsAre("u1", "u2"));
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldWSPlayKey(rig.context, "field#try")->worldWSPlayCount().Value, 12);

    rig.Apply({val({"herost", "hst#b#seen"}, 0)});
    EXPECT_FALSE(rig.facade.GetHeroStateBoolValue("hst#b#seen"));
}

TEST(ChangeListAreas, GrantedUnitsGearAndRelicsBecomeOwnedEntities) {
    ChangeRig rig;
    // Each grant makes an entity marked as owned by the user. The list also holds a unit of a type
    // no table knows and the same piece of gear a second time, and neither may upset the rest.
    rig.Apply({Change({"unit", "add"},
                      [](WIChange& w) {
                          w.valUnit.meta = {"U_PORT_TNK", "nu1"};
                          w.valUnit.growth.level = 3;
                          w.logData.rsn = "gacha";
                      }),
               Change({"gear", "add"}, [](WIChange& w) { w.valGear = {"G_SWORD", "ng1", 0, 0, "", ""}; }),
               Change({"relic", "add"},
                      [](WIChange& w) {
                          w.valRelic.typeID = "R_CROWN";
                          w.valRelic.guid = "nr1";
                      }),
               Change({"unit", "add"}, [](WIChange& w) { w.valUnit.meta = {"NO_SUCH", "nu2"}; }),
               Change({"gear", "add"}, [](WIChange& w) { w.valGear = {"G_SWORD", "ng1", 0, 0, "", ""}; })});
    WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.context, "nu1");
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isWorldUserOwned());
    // One record for the whole list: the unknown unit writes none, and neither do the gear and the
    // relic.
    ASSERT_THAT(rig.LogNames(), ElementsAre("char_create"));
    EXPECT_EQ(rig.logs[0].data.at("char_data").at(0).at("uid"), "nu1");
    EXPECT_EQ(rig.logs[0].data.at("char_data").at(0).at("lv"), 3);
    // The reason is taken from the log data that came with the entry.
    EXPECT_EQ(rig.logs[0].data.at("rsn"), "gacha");
    EXPECT_TRUE(ContextsExtensions::GetEntityWithWorldGearGuid(rig.context, "ng1")->isWorldUserOwned());
    EXPECT_TRUE(ContextsExtensions::GetEntityWithWorldRelicGuid(rig.context, "nr1")->isWorldUserOwned());
}

}  // namespace

namespace {

// Goes in through the facade instead of the rig's Apply, as a server reply does.
TEST(ChangeListDispatch, AReplyOfTheFacadeAppliesItsChangesAndOnlyLogsItsPreChanges) {
    ChangeRig rig;
    ZR::FuncResBase res;
    res.fec = "OK";
    res.wiChanges = {Change({"high", "h"}, [](WIChange& w) { w.valInt = 4; })};
    // A pre-change is written to the log, but its delta of 2 must leave the item count at 0, since
    // it describes something already accounted for.
    res.preWICs = {Change({"item", "POTION"}, [](WIChange& w) { w.deltaItem.delta = 2; })};
    rig.facade.ApplyChanges(res);
    EXPECT_EQ(rig.facade.GetHeroHighValue("h"), 4);
    EXPECT_EQ(rig.facade.GetInvenItemCount("POTION"), 0);
    EXPECT_THAT(rig.LogNames(), ElementsAre("item"));
}

}  // namespace

namespace {

TEST(ChangeListAreas, ANewMailIsStoredFormattedAndAnUnknownKindLeavesNoMailBehind) {
    ChangeRig rig;
    // The state entry for m1 comes after its mail, and a mail of an unknown kind lies between
    // them, so a failure on that one would also cost the state.
    rig.Apply({Change({"msg", "new"},
                      [](WIChange& w) {
                          w.valMsg.guid = "m1";
                          w.valMsg.type = "mailto1";
                          w.valMsg.cont.title = "Hi {0}";
                          w.valMsg.cont.titleArgs = {"you"};
                      }),
               Change({"msg", "new"},
                      [](WIChange& w) {
                          w.valMsg.guid = "m2";
                          w.valMsg.type = "nosuchkind";
                      }),
               Change({"msgst", "m1"}, [](WIChange& w) { w.valMsgSt = {"m1", 1.0, 2.0, 0.0}; })});
    WorldEntity* m1 = ContextsExtensions::GetEntityWithWorldMessageGUID(rig.context, "m1");
    ASSERT_NE(m1, nullptr);
    // The rig's texts put "text:" before an id. Title and argument are both looked up first, and
    // the argument is then set into the title's {0}.
    EXPECT_EQ(m1->worldMessageValue().ContTitle, "text:Hi text:you") << "texts of the ids, then the arguments";
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldMessageGUID(rig.context, "m2"), nullptr);
    // The state is kept under the mail's id in an entity of its own, reached through a different
    // index than the mail.
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldMsgMgrMsgID(rig.context, "m1")->worldMsgMgrMsgState().RcvTime, 2.0);
}

}  // namespace

namespace {

TEST(ChangeListAreas, AStoredGearRecordCarriesItsStatOptionsAtItsUpgradeStep) {
    // Only two of the gear's three effects have a row in the stat table, one absolute and one a
    // rate, so both ways of applying a value are covered.
    ChangeRig rig{{{"Gear", R"([{"id":"G_X","specialty":"TNK","part":"GB","nameID":"X","grade":3,"region":"PORT",
                                 "effectIDs":["PE_AD","PE_ADLY","PE_NONE"]}])"},
                   {"PassiveEffect_STAT", R"([
                       {"effectID":"PE_AD","contentType":"ANY","useType":"SELF","stat":"AD","applyType":"ABS","value":10},
                       {"effectID":"PE_ADLY","contentType":"ANY","useType":"SELF","stat":"ADLY","applyType":"RATE","value":1}])"},
                   {"GearUpgradeStatV2", R"([{"upgrade":1,"value":10},{"upgrade":2,"value":20}])"}}};
    // The ending U2 stands for upgrade step 2. The steps build on each other, 10% and then 20%, so
    // 10 becomes 10 * 1.1 * 1.2 = 13.2 and not 13.
    rig.Apply({Change({"coldGear", "add"}, [](WIChange& w) { w.deltaColdGear = {"G_X#U2", 2}; })});
    ASSERT_THAT(rig.LogNames(), ElementsAre("equip_create"));
    const auto& equip = rig.logs[0].data.at("equip_data").at(0);
    EXPECT_EQ(equip.at("type"), "TNK_GB");
    EXPECT_FALSE(equip.contains("upgrade")) << "the step shows in the options only";
    const auto& options = equip.at("option");
    ASSERT_EQ(options.size(), 2u) << "an effect id without a stat effect gives no option";
    EXPECT_EQ(options[0].at("option_type"), 0);
    EXPECT_FLOAT_EQ(options[0].at("value").get<float>(), 10.0f * 1.1f * 1.2f);
    EXPECT_EQ(options[1].at("option_type"), 1);
    // A delay gets better by getting smaller, so it is divided by the same 1.32, giving about
    // 0.76.
    EXPECT_FLOAT_EQ(options[1].at("value").get<float>(), 1.0f / (1.1f * 1.2f)) << "attack delay shrinks";
}

}  // namespace

// Sums of a server's numbers hold at the type's ends instead of overflowing: a currency's
// amounts (what is held follows the server below nothing too), stored gear and relic counts, a
// VIP walk to the top level.
TEST(ChangeListAreas, WildDeltasFromTheServerSaturate) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t delta;
        int64_t now, added, spent;
    };
    // Starting from 9000 held, 500 added and 400 spent. The lowest delta still fits into what is
    // held, as kMin + 9000, but as an amount spent it has no positive counterpart and stops at
    // kMax. The deltas -9001 and -9000 show that what is held goes to -1 instead of stopping at 0.
    for (const Case& c : {Case{kMax, kMax, kMax, 400}, Case{kMin, kMin + 9000, 500, kMax}, Case{-9001, -1, 500, 9401},
                          Case{-9000, 0, 500, 9400}, Case{kMax - 1, kMax, kMax, 400}}) {
        ChangeRig rig;
        rig.facade.SetCrnBase(CrnType::gold, 9000, 500, 400);
        rig.Apply({Change({"currency", "gold"}, [&](WIChange& w) { w.deltaCrn.delta = c.delta; })});
        const ZR::Res::VaultCrn& v = rig.facade.GetVaultCrnValue(CrnType::gold);
        EXPECT_EQ(v.now, c.now) << c.delta;
        EXPECT_EQ(v.added, c.added) << c.delta;
        EXPECT_EQ(v.spent, c.spent) << c.delta;
    }
    ChangeRig rig;
    const std::string cg = ZR::Types::ColdGearID::FromGearID("G_SWORD").ToString();
    const std::string cr = ZR::Types::ColdRelicID("R_CROWN").ToString();
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max(), kBottom = std::numeric_limits<int32_t>::min();
    // The second gain comes on top of a full count, and the second loss on top of -5, so each sum
    // passes its end of the type and has to stop there. Relic counts may go below zero.
    rig.Apply({Change({"coldGear", "add"}, [&](WIChange& w) { w.deltaColdGear = {cg, kTop}; }),
               Change({"coldGear", "add"}, [&](WIChange& w) { w.deltaColdGear = {cg, kTop}; }),
               Change({"coldRelic", "add"}, [&](WIChange& w) { w.deltaColdRelic = {cr, -5}; }),
               Change({"coldRelic", "add"}, [&](WIChange& w) { w.deltaColdRelic = {cr, kBottom}; })});
    EXPECT_EQ(rig.facade.GetColdGearEntity(cg)->worldArmoryColdGearCount().Value, kTop);
    EXPECT_EQ(rig.facade.GetColdRelicEntity(cr)->worldDepotColdRelicCount().Value, kBottom);
    // A VIP change to the top level walks a bounded number of levels and wraps nowhere.
    rig.Apply({Change({"vip", "change"}, [](WIChange& w) { w.valVip = {kTop - 1, kTop, 0, 1}; }),
               Change({"vip", "change"}, [](WIChange& w) { w.valVip = {0, kTop, 0, 1}; })});
    EXPECT_EQ(rig.context.worldHeroShopVipLevel().Value, kTop);
}

// The amount a purchase's change list says is held after it is logged as the server gives it,
// below nothing too, and the logged differences hold at the type's ends.
TEST(ChangeListAreas, AHeldAmountIsLoggedAsTheServerGivesIt) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    // Each case sets what the server says is held and the paid part, and names the log field to
    // read. Paid diamonds are taken away from the other number, so 5 - kMin stops at kMax; for
    // diamonds the paid part is taken off what is held, so kMin - 5 stops at kMin and kMax + 5 at
    // kMax.
    const struct {
        CrnType crn;
        int64_t now;
        int32_t paid;
        const char* remaining;
        int64_t logged;
    } cases[] = {
        {CrnType::paiddia, kMin, 5, "frv", kMax},
        {CrnType::diamond, kMin, 5, "frv", kMin},
        {CrnType::diamond, kMax, -5, "frv", kMax},
        {CrnType::gold, kMin, 0, "frv", kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ZR::EnumToString(c.crn) + " " + std::to_string(c.now));
        ChangeRig rig;
        rig.facade.SetCrnBase(c.crn, 100, 100, 0);
        rig.Apply({Change({"currency", ZR::EnumToString(c.crn)}, [&](WIChange& w) {
            // The delta and the held amount disagree on purpose, which shows where each one goes:
            // the vault follows the delta, 100 + kMin, and the log follows the held amount.
            w.deltaCrn.delta = kMin;
            w.deltaCrn.crn.now = c.now;
            w.valInt = c.paid;
        })});
        EXPECT_EQ(rig.facade.GetVaultCrnValue(c.crn).now, kMin + 100);
        ASSERT_EQ(rig.logs.size(), 1u);
        EXPECT_EQ(rig.logs[0].data.at(c.remaining).get<int64_t>(), c.logged);
    }
}
