#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contexts/StartEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/WorldBuild.h"
#include "game/world/WorldEnums.h"
#include "game/world/support/WorldTreeRig.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using namespace ContextsExtensions;
using GameEnums::Faction;
using WorldTreeTest::FixtureLogin;
using WorldTreeTest::TreeRig;

int Count(WorldContext& w, const Ecs::Matcher& m) { return static_cast<int>(w.GetGroup(m).count()); }

std::multiset<std::string> PartyIDs(WorldContext& w) {
    std::multiset<std::string> ids;
    for (WorldEntity* e : w.GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) ids.insert(e->worldPartyID().Value);
    return ids;
}

int Eid(WorldContext& w, const std::string& unitGuid) { return GetEntityWithWorldUnitGuid(w, unitGuid)->creationIndex(); }

// The fixture login of the local game server, built area by area.
TEST(WorldBuild, TheFixtureLoginBuildsEveryArea) {
    TreeRig rig;
    rig.Login(FixtureLogin());
    rig.Build();
    WorldContext& w = rig.w();

    // Start sequence: the reply is released, the listener flags are up, the friend query is
    // queued and the login is logged.
    ASSERT_TRUE(rig.contexts.start().hasStartLoginState());
    EXPECT_EQ(rig.contexts.start().startLoginState().Value, Start::LoginState::LOGGED_IN);
    EXPECT_EQ(rig.contexts.start().startLoginState().LoginRes, nullptr);
    EXPECT_TRUE(w.isWorldListenerVaultCurrency() && w.isWorldListenerUI() && w.isWorldConsumableUpdateTarget());
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.calls[0].cmd, "friend/queryFriends");
    ASSERT_EQ(rig.logs.size(), 1u);
    EXPECT_EQ(rig.logs[0].name, "common_login");
    EXPECT_EQ(rig.logs[0].data["pl"], 25);
    EXPECT_EQ(w.worldWorldInstService().instance, rig.worldInst.get());
    EXPECT_EQ(w.worldRelicHelperService().instance, rig.relicHelper.get());
    EXPECT_EQ(w.worldUnitHelperService().instance, rig.helper.get());

    // Profile and hero record.
    EXPECT_EQ(w.worldHeroGrowthLevel().Value, 25);
    EXPECT_EQ(w.worldHeroGrowthUILevel().Value, 25);
    EXPECT_DOUBLE_EQ(w.worldConnTimeNow().Value, 3600.5);
    EXPECT_DOUBLE_EQ(w.worldConnTimeToAdd().Value, 0);
    EXPECT_DOUBLE_EQ(w.worldConnTimeNetPend().Value, 0);
    EXPECT_TRUE(w.worldHeroOTRTaken().Value.contains("OTR_WELCOME"));
    EXPECT_EQ(GetEntityWithWorldWSPlayKey(w, "play#field")->worldWSPlayCount().Value, 8589934592LL);
    EXPECT_EQ(GetEntityWithWorldHeroStateIntKey(w, "st_int")->worldHeroStateIntValue().Value, -1);
    // " +30 " is the level 30; "3O" is no number and is skipped.
    ASSERT_NE(GetEntityWithWorldHeroStatsUnitLv(w, 30), nullptr);
    EXPECT_EQ(Count(w, WorldMatcher::WorldHeroStatsUnitLv()), 1);

    // Progress: content openings, events, shop, collection book.
    EXPECT_EQ(GetEntityWithWorldContOpenQuestTab(w, "DAILY")->worldContOpenQuestPoint().Value->point, 40);
    EXPECT_EQ(GetEntityWithWorldShopPassIndex(w, 1)->worldShopPassReq().Value->misVal, 15);
    EXPECT_EQ(GetEntityWithWorldEventMgrLoginEventEventID(w, "LOGIN_7")->worldEventMgrLoginEventToday().Value, 1);
    EXPECT_TRUE(
        GetEntityWithWorldEventMgrEventAchieveAsmtID(w, "E_NEWBIE_0")->worldEventMgrEventAchieveAsmtFinished().Value);
    EXPECT_EQ(GetEntityWithWorldShopCRMID(w, "CRM_STARTER")->worldShopCRM().Value->crmID, "CRM_STARTER");
    EXPECT_EQ(*w.worldColBookUnitOpenReward().UnitIDs, (std::unordered_set<std::string>{"KNIGHT_R1"}));

    // Holdings.
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), 5000);
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::crystal), 75);
    EXPECT_EQ(w.worldVaultUnitForERPs().Value, std::vector<std::string>{"ARCHER_R1"});
    EXPECT_EQ(Count(w, WorldMatcher::WorldIdleStackValu()), 1);
    WorldEntity* branch = GetEntityWithWorldInvenItemID(w, "HOLY_BRANCH");
    EXPECT_EQ(branch->worldInvenItemCount().Value, 10);
    EXPECT_TRUE(branch->worldConfNewAdded().Value);
    EXPECT_EQ(GetEntityWithWorldMarketSetID(w, "MS_ROYAL")->worldMarketSetOpenID().Value, "MARKET@ms1#2");
    EXPECT_EQ(GetEntityWithWorldMarketPrdGuid(w, "mp-0001")->worldMarketPrdInst().Order, 0);
    WorldEntity* coldGear = GetEntityWithWorldArmoryColdGearID(w, "GEAR_TNK_GA_SWORD_2#U0");
    EXPECT_EQ(coldGear->worldArmoryColdGearCount().Value, 2);
    EXPECT_TRUE(coldGear->worldConfNewAdded().Value);  // the server's new-stored-gear mark
    EXPECT_TRUE(GetEntityWithWorldDepotColdRelicID(w, "CR#RLC_1002")->worldConfNewAdded().Value);
    EXPECT_NE(GetEntityWithWorldMessageGUID(w, "m-0001"), nullptr);
    EXPECT_EQ(w.worldMainDungeonZone().Zone, 14);

    // Owned instances and the embassy.
    EXPECT_EQ(Count(w, WorldMatcher::WorldRelicGuid()), 3);
    EXPECT_EQ(Count(w, WorldMatcher::WorldGearGuid()), 8);  // three worn, five stored for the blacksmith
    EXPECT_EQ(Count(w, WorldMatcher::WorldUnitGuid()), 36);  // the fixture's three, the game's 25 heroes, eight more knights
    EXPECT_TRUE(w.worldRelicUserSetEffect().RelicSetIDs.empty());
    EXPECT_EQ(GetEntityWithWorldEmbassyRegionRegionID(w, "ROYAL")->worldEmbassyRegionGrowth().Level, 3);
    EXPECT_NE(GetEntityWithWorldEmbassyRegionRegionID(w, "NULL_VAL"), nullptr);

    // Power bases: the knights share family and faction and the one of the highest inner level
    // wins (level 12 at rarity 5 is 62, level 1 at rarity 5 is 51, level 30 at rarity 1 is 40, level
    // 5 at rarity 3 is 35, level 12 at rarity 1 is 22); only bases are dirty.
    const auto& bases = w.worldUnitDefaultPowerBaseUnits().Data;
    // The user-unit families: the fixture's three, the game's 25 heroes and the four heroes of the
    // regions without one of the game's.
    EXPECT_EQ(bases.size(), 32u);
    EXPECT_EQ(bases.at("KNIGHT").at(Faction::TYPE_A), std::make_optional(std::make_pair(Eid(w, "u-p01"), 62)));
    EXPECT_EQ(bases.at("KNIGHT").at(Faction::TYPE_B), std::nullopt);
    EXPECT_EQ(bases.at("ARCHER").at(Faction::TYPE_B), std::make_optional(std::make_pair(Eid(w, "u-0003"), 30)));
    for (const auto& [faction, slot] : bases.at("PRIEST")) EXPECT_EQ(slot, std::nullopt);
    // An owned hero is the base of its own family.
    bool helena = false;
    for (const auto& [faction, slot] : bases.at("HELENA")) helena = helena || (slot && slot->first == Eid(w, "u-h03"));
    EXPECT_TRUE(helena);
    EXPECT_FALSE(GetEntityWithWorldUnitGuid(w, "u-0001")->isWorldUnitDefaultPowerUpdateDirty());
    EXPECT_FALSE(GetEntityWithWorldUnitGuid(w, "u-0002")->isWorldUnitDefaultPowerUpdateDirty());
    EXPECT_FALSE(GetEntityWithWorldUnitGuid(w, "u-a01")->isWorldUnitDefaultPowerUpdateDirty());
    EXPECT_FALSE(GetEntityWithWorldUnitGuid(w, "u-l01")->isWorldUnitDefaultPowerUpdateDirty());
    EXPECT_TRUE(GetEntityWithWorldUnitGuid(w, "u-p01")->isWorldUnitDefaultPowerUpdateDirty());
    EXPECT_EQ(Count(w, WorldMatcher::WorldProxyUpdateAccountPower()), 1);

    // Parties, each with its management copy.
    EXPECT_EQ(PartyIDs(w), (std::multiset<std::string>{"Default", "Default_M", "Idle", "Idle_M"}));
    for (WorldEntity* e : w.GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
        if (e->worldPartyID().Value.starts_with("Default"))
            EXPECT_EQ(e->worldPartyUnitEids().Value[2], Eid(w, "u-0003"));
        else
            EXPECT_TRUE(e->worldPartyInitState().Value);
    }

    // Arena and rooms.
    EXPECT_EQ(Count(w, WorldMatcher::WorldArenaLastMatchTime()), 1);
    EXPECT_EQ(w.worldInfiDgnAbyss().Number, 2);
    EXPECT_EQ(w.worldInfiDgnAbyss().Level, 7);
    EXPECT_EQ(w.worldInfiDgnAbyssBuff().Buffs->size(), 2u);
    EXPECT_EQ(GetEntityWithWorldIncidentID(w, "INC_GOLD")->worldIncidentRecord().Record, 12000);
    EXPECT_EQ(GetEntityWithWorldRacID(w, "RAC_1")->worldRacCounts().SelVal, 2);
    EXPECT_EQ(w.worldNightmareNightmare().Value->setID, "NM_SET_1");

    // The user and the configuration: a day entry without a configuration entity is dropped.
    WorldEntity* self = rig.f().GetUserSelf();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->worldUserNickName().Value, "Tester");
    EXPECT_EQ(self->worldUserGameUserID().Value, "1001");
    EXPECT_EQ(GetEntityWithWorldUserConfigKey(w, "ucfg_sound")->worldUserConfigForDay().Value, 3);
    EXPECT_EQ(GetEntityWithWorldUserConfigKey(w, "ucfg_none"), nullptr);
    EXPECT_TRUE(rig.contexts.start().hasStartUserTimeSlip());

    // Achievements (a group the table lacks is skipped), story books, badges.
    EXPECT_EQ(GetEntityWithWorldAchieveGroupID(w, "AG_ZONE")->worldAchieveLastRewardNo().Value, 2);
    EXPECT_EQ(GetEntityWithWorldAchieveGroupID(w, "AG_FEAT")->worldAchieveLastRewardNo().Value, 0);
    EXPECT_EQ(GetEntityWithWorldAchieveGroupID(w, "AG_NONE"), nullptr);
    EXPECT_EQ(GetEntityWithWorldStoryBookID(w, "SB_KNIGHT")->worldStoryBookState().Value, GameEnums::StoryBookState::PLAYING);
    EXPECT_TRUE(GetEntityWithWorldBadgeTargetID(w, "a#gacha#item_avail")->worldBadgeAlertOn().Value);
    EXPECT_EQ(GetEntityWithWorldBadgeTargetID(w, "x#unknown"), nullptr);

    // The rest of the profile.
    EXPECT_EQ(GetEntityWithWorldLearnGuideID(w, "GUIDE_PARTY")->worldLearnGuideStepIDs().Value.size(), 1u);
    EXPECT_EQ(w.worldFriendFrPoint().Value->rcvAmt, 10);
    EXPECT_EQ(w.worldFinishedTutorialIDSet().Value,
              (std::unordered_set<std::string>{
                  "TUTO_01",   "TUTO_02",   "TUT_002",   "TUT_007",   "TUT_005",   "TUT_027",   "TUT_001_A",
                  "TUT_001_B", "TUT_001_C", "TUT_001_D", "TUT_001_E", "TUT_001_F", "TUT_001_G", "TUT_001_H",
                  "TUT_001_I", "TUT_001_J", "TUT_001_K", "TUT_012",   "TUT_013",   "TUT_039",   "TUT_040",
                  "TUT_051",   "TUT_052",   "TUT_004",   "TUT_024",   "TUT_028",   "TUT_029",   "TUT_020",
                  "TUT_031",   "TUT_049",   "TUT_010",   "TUT_011",   "TUT_015",   "TUT_021",   "TUT_022"}));
    EXPECT_TRUE(w.hasWorldFriendFrReco());
}

// The event manager, the shop and the collection book may be missing from a reply.
TEST(WorldBuild, AReplyWithoutEventsShopAndCollectionBookBuilds) {
    TreeRig rig;
    ZR::Res::LoginRes res = FixtureLogin();
    res.eventmgr.reset();
    res.shop = {};
    res.colbook = {};
    rig.Login(res);
    rig.Build();
    WorldContext& w = rig.w();
    EXPECT_TRUE(w.worldColBookUnitOpenReward().UnitIDs->empty());
    EXPECT_EQ(Count(w, WorldMatcher::WorldEventMgrDailyEventEventID()), 0);
    EXPECT_EQ(GetEntityWithWorldEventMgrEventAchieveAsmtID(w, "E_NEWBIE_0"), nullptr)
        << "without the section the events step makes no assessment either";
    EXPECT_EQ(rig.f().GetUserSelf()->worldUserNickName().Value, "Tester");

    // An event section without daily events: a daily event that is not in the reply keeps its
    // assessments, none finished.
    TreeRig rig2;
    res.eventmgr.emplace();
    rig2.Login(res);
    rig2.Build();
    WorldEntity* asmt = GetEntityWithWorldEventMgrEventAchieveAsmtID(rig2.w(), "E_NEWBIE_0");
    ASSERT_NE(asmt, nullptr);
    EXPECT_FALSE(asmt->worldEventMgrEventAchieveAsmtFinished().Value);
}

// A region the reply gives without level sync has no level-sync record (the embassy shows the
// region without lead and follows); one with a record keeps it.
TEST(WorldBuild, ARegionWithoutLevelSyncHasNoRecord) {
    TreeRig rig;
    ZR::Res::LoginRes res = FixtureLogin();
    ASSERT_GE(res.embassy.regions.size(), 2u);
    res.embassy.regions[0].lvSync.reset();
    res.embassy.regions[1].lvSync.emplace().lead = "u-lead";
    rig.Login(res);
    rig.Build();
    const WorldEntity* none = GetEntityWithWorldEmbassyRegionRegionID(rig.w(), res.embassy.regions[0].regionID);
    const WorldEntity* some = GetEntityWithWorldEmbassyRegionRegionID(rig.w(), res.embassy.regions[1].regionID);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(none->worldEmbassyRegionLvSync().LvSync, nullptr);
    ASSERT_NE(some->worldEmbassyRegionLvSync().LvSync, nullptr);
    EXPECT_EQ(some->worldEmbassyRegionLvSync().LvSync->lead, "u-lead");
}

// A daily event whose last day (start + 7 days) lies before the game time has no assessment
// entities left, unless the reply names one as done.
TEST(WorldBuild, ExpiredDailyEventsGetNoAssessments) {
    struct Case {
        double startAgo;  // seconds before the game time
        bool named;       // the reply names the assessment as done
        bool exists;
    };
    const Case cases[] = {
        {7 * 86400.0, false, true},       // the last moment of the last day
        {7 * 86400.0 + 1, false, false},  // expired
        {7 * 86400.0 + 1, true, true},    // expired, but named as done
        {3 * 86400.0, false, true},
    };
    for (const auto& c : cases) {
        TreeRig rig;
        ZR::Res::LoginRes res = FixtureLogin();
        auto& event = res.eventmgr.value().dailyEvents.at(0);
        event.startDayTime = rig.gameTime - c.startAgo;
        if (!c.named) event.deaIDsDone.clear();
        rig.Login(res);
        rig.Build();
        EXPECT_EQ(GetEntityWithWorldEventMgrEventAchieveAsmtID(rig.w(), "E_NEWBIE_0") != nullptr, c.exists)
            << c.startAgo;
    }
}

// Two market products with one guid: the build is refused before it writes anything, with
// the reason, and the reply stays in the login state.
TEST(WorldBuild, ADuplicateMarketGuidRefusesTheWholeBuild) {
    TreeRig rig;
    ZR::Res::LoginRes res = FixtureLogin();
    res.market.prds.push_back(res.market.prds.at(0));
    rig.Login(res);
    try {
        rig.Build();
        FAIL() << "built";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "MarketPrdEntity with mp-0001 already exists");
    }
    WorldContext& w = rig.w();
    EXPECT_EQ(Count(w, WorldMatcher::WorldUnitGuid()), 0);
    EXPECT_FALSE(w.hasWorldHeroGrowthLevel());
    EXPECT_EQ(rig.f().GetUserSelf(), nullptr);
    EXPECT_NE(rig.contexts.start().startLoginState().LoginRes, nullptr);
    EXPECT_TRUE(rig.server.calls.empty());
}

// Other faults that would stop the build half-way are found before it starts.
TEST(WorldBuild, UnstorableIdsAndMailTypesRefuseTheWholeBuild) {
    const std::function<void(ZR::Res::LoginRes&)> faults[] = {
        [](ZR::Res::LoginRes& r) { r.armory.coldGears.push_back({"", 1}); },
        [](ZR::Res::LoginRes& r) { r.badge.arrNewCGs.push_back({"GEAR_TNK_GA_SWORD_2#X1", true}); },
        [](ZR::Res::LoginRes& r) { r.depot.coldRelics.push_back({"RLC_1001", 1}); },
        [](ZR::Res::LoginRes& r) { r.badge.arrNewCRs.push_back({"CR#", true}); },
        [](ZR::Res::LoginRes& r) { r.messages.at(0).type = "no_such_type"; },
    };
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        TreeRig rig;
        ZR::Res::LoginRes res = FixtureLogin();
        faults[i](res);
        rig.Login(res);
        EXPECT_ANY_THROW(rig.Build()) << i;
        EXPECT_FALSE(rig.w().hasWorldHeroGrowthLevel()) << i;
        EXPECT_EQ(Count(rig.w(), WorldMatcher::WorldUnitGuid()), 0) << i;
    }
}

// A fault the check does not foresee (two relics with one guid fail only when the second is
// made, half-way through the build) still leaves nothing of the account behind.
TEST(WorldBuild, AFaultHalfWayThroughTheBuildLeavesNothingBehind) {
    TreeRig rig;
    ZR::Res::LoginRes res = FixtureLogin();
    res.gallery.relics.push_back(res.gallery.relics.at(0));
    rig.Login(res);
    EXPECT_ANY_THROW(rig.Build());
    // Only the registered services are left.
    EXPECT_EQ(rig.w().count(), 3u);
    EXPECT_FALSE(rig.w().hasWorldHeroGrowthLevel());
    EXPECT_EQ(rig.f().GetUserSelf(), nullptr);
    // The same client builds the next, sound reply whole.
    rig.Logout();
    rig.Login(FixtureLogin());
    rig.Build();
    EXPECT_TRUE(rig.w().hasWorldHeroGrowthLevel());
}

// The account's maxima: a reply one record over a collection's maximum is refused before
// anything is written, with an error that names the collection; at the maximum it passes the
// check.
TEST(WorldBuild, CollectionsOverTheAccountMaximaRefuseTheWholeBuild) {
    using ZR::Res::LoginRes;
    struct Case {
        const char* collection;
        std::size_t limit;
        std::function<void(LoginRes&, std::size_t)> fill;
    };
    const Case cases[] = {
        {"units", 5000, [](LoginRes& r, std::size_t n) { r.units.resize(n, r.units.at(0)); }},
        {"gears", 20000, [](LoginRes& r, std::size_t n) { r.gears.resize(n); }},
        {"items", 5000, [](LoginRes& r, std::size_t n) { r.inven.items.resize(n); }},
        {"relics", 10000, [](LoginRes& r, std::size_t n) { r.gallery.relics.resize(n); }},
        {"parties", 100, [](LoginRes& r, std::size_t n) { r.partymgr.arrParties.resize(n); }},
        {"units in the party Default", 50,
         [](LoginRes& r, std::size_t n) {
             r.partymgr.arrParties.assign(1, {});
             r.partymgr.arrParties[0].id = "Default";
             r.partymgr.arrParties[0].unitGuids.resize(n);
         }},
        {"badges", 20000,
         [](LoginRes& r, std::size_t n) {
             r.badge = {};
             r.badge.arrAlerts.resize(n);
         }},
        {"mails", 2000,
         [](LoginRes& r, std::size_t n) {
             r.messages.clear();
             r.msgmgr.arrMsgStates.resize(n);
         }},
        {"stored gear stacks", 10000, [](LoginRes& r, std::size_t n) { r.armory.coldGears.resize(n); }},
        {"stored relic stacks", 10000, [](LoginRes& r, std::size_t n) { r.depot.coldRelics.resize(n); }},
        {"market products", 1000,
         [](LoginRes& r, std::size_t n) {
             r.market = {};
             r.market.sets.resize(n);
         }},
        {"hero records", 20000,
         [](LoginRes& r, std::size_t n) {
             r.hero = {};
             r.hero.arrHigh.resize(n);
         }},
        {"event records", 20000, [](LoginRes& r, std::size_t n) { r.eventmgr.emplace().connTimeEvents.resize(n); }},
        {"account settings", 20000,
         [](LoginRes& r, std::size_t n) {
             r.user.arrConfigBool.clear();
             r.user.arrConfigString.clear();
             r.user.arrConfigForDay.clear();
             r.user.arrConfigInt.resize(n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collection);
        TreeRig rig;
        LoginRes res = FixtureLogin();
        c.fill(res, c.limit + 1);
        rig.Login(res);
        try {
            rig.Build();
            FAIL() << "built";
        } catch (const ZRException& e) {
            EXPECT_EQ(std::string(e.what()), "The login reply holds " + std::to_string(c.limit + 1) + " " + c.collection +
                                                 ", more than the " + std::to_string(c.limit) + " an account may hold");
        }
        EXPECT_FALSE(rig.w().hasWorldHeroGrowthLevel());
        EXPECT_EQ(Count(rig.w(), WorldMatcher::WorldUnitGuid()), 0);
        EXPECT_NE(rig.contexts.start().startLoginState().LoginRes, nullptr);
        // At the maximum the limits pass (other faults of the filler may still refuse it).
        LoginRes atLimit = FixtureLogin();
        c.fill(atLimit, c.limit);
        try {
            World::CheckLoginResBuildable(rig.f(), atLimit);
        } catch (const std::exception& e) {  // a blank stored-stack id is an invalid argument
            EXPECT_EQ(std::string(e.what()).find("an account may hold"), std::string::npos) << e.what();
        }
    }
}

// Ids the World keys by must be there and unique; a zone below 0 is no zone; a unit or gear
// without its row is left out with a warning that names it.
TEST(WorldBuild, EmptyOrDuplicateIdsAndANegativeZoneAreRefusedAndLeftOutUnitsReported) {
    using ZR::Res::LoginRes;
    struct Case {
        std::function<void(LoginRes&)> fault;
        const char* error;
    };
    const Case cases[] = {
        {[](LoginRes& r) { r.units.at(0).meta.guid.clear(); }, "A unit of the login reply has an empty guid"},
        {[](LoginRes& r) { r.units.at(0).meta.typeID.clear(); }, "of the login reply has no unit id"},
        {[](LoginRes& r) { r.partymgr.arrParties.push_back(r.partymgr.arrParties.at(0)); }, "twice"},
        {[](LoginRes& r) {
             r.partymgr.arrParties.push_back(r.partymgr.arrParties.at(0));
             r.partymgr.arrParties.back().id += "_M";
         },
         "_M twice"},
        {[](LoginRes& r) { r.partymgr.arrParties.at(0).id.clear(); }, "A party of the login reply has an empty id"},
        {[](LoginRes& r) { r.dungeon.zone = -1; }, "The login reply's main-dungeon zone -1 is no zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TreeRig rig;
        LoginRes res = FixtureLogin();
        c.fault(res);
        rig.Login(res);
        try {
            rig.Build();
            FAIL() << "built";
        } catch (const ZRException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_FALSE(rig.w().hasWorldHeroGrowthLevel());
    }

    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    TreeRig rig;
    LoginRes res = FixtureLogin();
    res.units.push_back(res.units.at(0));
    res.units.back().meta.guid = "u-unknown";
    res.units.back().meta.typeID = "NO_SUCH_UNIT";
    rig.Login(res);
    rig.Build();
    ZR::Log::BindWarning(nullptr);
    EXPECT_EQ(GetEntityWithWorldUnitGuid(rig.w(), "u-unknown"), nullptr);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "World build: the unit u-unknown is left out: no unit row NO_SUCH_UNIT"),
              warnings.end());
}

// Logging in, back to the title, logging in again: only the second account is there, and the
// same services are registered again.
TEST(WorldBuild, ASecondLoginHoldsOnlyTheSecondAccount) {
    TreeRig rig;
    rig.Login(FixtureLogin());
    rig.Build();
    rig.Frame();
    rig.Logout();
    EXPECT_EQ(rig.w().count(), 0u);

    ZR::Res::LoginRes second = FixtureLogin();
    second.user.nickname = "Second";
    second.units.resize(1);
    second.partymgr.arrParties.resize(1);
    rig.Login(second);
    rig.Build();
    rig.Frame();
    WorldContext& w = rig.w();
    EXPECT_EQ(Count(w, WorldMatcher::WorldUnitGuid()), 1);
    EXPECT_EQ(PartyIDs(w), (std::multiset<std::string>{"Default", "Default_M"}));
    EXPECT_EQ(Count(w, WorldMatcher::WorldUserSelf()), 1);
    EXPECT_EQ(rig.f().GetUserSelf()->worldUserNickName().Value, "Second");
    EXPECT_EQ(w.worldUnitHelperService().instance, rig.helper.get());
    EXPECT_EQ(w.worldWorldInstService().instance, rig.worldInst.get());
    // The market product of the first login is gone, so the same guid builds again.
    EXPECT_EQ(Count(w, WorldMatcher::WorldMarketPrdGuid()), 1);
}

TEST(WorldBuild, UnitLevelKeysParseAsDecimal32BitIntegers) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"30", 30},       {" +30 ", 30},         {"-7", -7},          {"\t12\n", 12},
        {"3O", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"+-1", std::nullopt},
        {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(World::ParseInt32Key(text), expected) << '"' << text << '"';
}

}  // namespace
