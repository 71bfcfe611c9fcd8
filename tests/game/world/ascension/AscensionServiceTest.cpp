// Ascension candidate sets and the ascension call.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contexts/WorldEntityIndices.h"
#include "game/protocol/UnitReplies.h"
#include "game/world/ascension/AscensionService.h"
#include "game/world/support/UnitHelperRig.h"

namespace {

using ::testing::ElementsAre;
using UnitHelperTest::Rig;
using World::Ascension::AscendableUnitSet;
using World::Ascension::AscensionService;

// U_T ascends with two copies of itself (quick); U_F ascends with any ROYAL unit of rarity 1
// (recommended); U_R, a ROYAL unit of rarity 1 too, is the base of no recipe.
WorldAreaTest::Tables AscendTables() {
    return {{"Unit", R"([
 {"id":"U_T","unitStatID":"ST_T","family":"FAM_T","rarity":1,"ownable":true},
 {"id":"U_R","unitStatID":"ST_T","family":"FAM_T","rarity":1,"ownable":true},
 {"id":"U_F","unitStatID":"ST_F","family":"FAM_F","rarity":1,"ownable":true},
 {"id":"U_S","unitStatID":"ST_S","family":"FAM_S","rarity":3,"ownable":true}])"},
            {"UnitFilter", R"([{"id":"F_T","condUnit":"U_T"},{"id":"F_ROYAL1","condRegion":"ROYAL","condRarity":1},
                               {"id":"F_BAZ3","condRegion":"BAZ","condRarity":3}])"},
            {"UnitAscend", R"([{"baseUnitID":"U_T","fixUnitID":"U_S","mats":["F_T","F_T"]},
                               {"baseUnitID":"U_F","fixUnitID":"U_S","mats":["F_ROYAL1"]},
                               {"baseUnitID":"U_S","fixUnitID":"U_S","mats":["F_BAZ3"]}])"},
            {"Gear", R"([{"id":"G_A","specialty":"TNK","part":"GA","nameID":"A","grade":1,"region":"ROYAL"}])"}};
}

struct AscendRig : Rig {
    AscendRig() : Rig(AscendTables()), service(fx.f(), helper, Ports()) {}
    World::Ascension::AscensionPorts Ports() {
        World::Ascension::AscensionPorts p;
        p.openLoadingWindow = [this](const std::string& id, bool) { windows.push_back("open " + id); };
        p.closeLoadingWindow = [this](const std::string& id) { windows.push_back("close " + id); };
        p.restartIdleBattle = [this] { ++restarts; };
        p.logEvent = [this](const std::string& c, const std::string& i) { events.push_back(c + "/" + i); };
        return p;
    }
    WorldEntity* Unit(const std::string& row, int32_t level, bool locked = false) {
        WorldEntity* u = AddUnit(row, level);
        u->AddWorldConfLocked(locked);
        for (auto add : {&WorldEntity::AddWorldUnitGearPartGA, &WorldEntity::AddWorldUnitGearPartGB,
                         &WorldEntity::AddWorldUnitGearPartGC}) {
            (u->*add)(std::nullopt);
        }
        all.push_back(Eid(u));
        return u;
    }
    AscensionService service;
    std::vector<int32_t> all;
    std::vector<std::string> windows, events;
    int restarts = 0;
};

TEST(Ascension, QuickSetsNeverReuseLockedOrDefaultUnitsAsMaterials) {
    AscendRig rig;
    WorldEntity* t1 = rig.Unit("U_T", 5);
    WorldEntity* t2 = rig.Unit("U_T", 4);
    WorldEntity* t3 = rig.Unit("U_T", 3);
    rig.Unit("U_T", 2, true);  // locked: neither base nor material
    rig.Unit("U_T", 1);
    rig.AddParty("Default", {Rig::Eid(t1)});
    // The Default member is the first base; two copies go to it, the last base finds one copy.
    EXPECT_THAT(rig.service.GetQuickAscendableUnitSets(rig.all),
                ElementsAre(AscendableUnitSet{Rig::Eid(t1), {Rig::Eid(t2), Rig::Eid(t3)}}));
    EXPECT_TRUE(rig.service.IsGrownUnitInMaterialUnits({{Rig::Eid(t1), {Rig::Eid(t2), Rig::Eid(t3)}}}));
    EXPECT_THAT(rig.service.GetMaterialUnitEids({{1, {2, 3}}, {4, {5}}}), ElementsAre(5, 2, 3));
}

TEST(Ascension, RecommendedSetsTakeMaterialsOfEveryType) {
    AscendRig rig;
    WorldEntity* flex = rig.Unit("U_F", 3);
    WorldEntity* tank = rig.Unit("U_T", 1);
    EXPECT_THAT(rig.service.GetRecommandAscendableUnitSets(rig.all),
                ElementsAre(AscendableUnitSet{Rig::Eid(flex), {Rig::Eid(tank)}}));
    // A unit of the filter's region and rarity whose type is the base of no recipe is a material
    // like any other, ordered by the owned units of its own type: fewer first.
    AscendRig other;
    WorldEntity* base = other.Unit("U_F", 3);
    WorldEntity* plain = other.Unit("U_R", 1);
    EXPECT_THAT(other.service.GetRecommandAscendableUnitSets(other.all),
                ElementsAre(AscendableUnitSet{Rig::Eid(base), {Rig::Eid(plain)}}));
    other.Unit("U_R", 1);
    WorldEntity* single = other.Unit("U_T", 1);
    EXPECT_THAT(other.service.GetRecommandAscendableUnitSets(other.all),
                ElementsAre(AscendableUnitSet{Rig::Eid(base), {Rig::Eid(single)}}));
}

TEST(Ascension, MaterialsLeaveOnlyWhenTheServerConfirms) {
    AscendRig rig;
    WorldEntity* base = rig.Unit("U_T", 5);
    WorldEntity* m1 = rig.Unit("U_T", 1);
    WorldEntity* m2 = rig.Unit("U_T", 1);
    rig.AddParty("Default", {Rig::Eid(base)});
    WorldEntity* arena = rig.AddParty("Arena", {Rig::Eid(m1)});
    const AscendableUnitSet set{Rig::Eid(base), {Rig::Eid(m1), Rig::Eid(m2)}};
    int callbacks = 0;
    rig.service.Ascend(set, [&](const ZR::Res::UnitAscendV2&) { ++callbacks; });
    ASSERT_EQ(rig.fx.server.calls.size(), 1u);
    EXPECT_EQ(rig.fx.server.calls[0].cmd, "unit/ascendV2");
    EXPECT_EQ(rig.fx.server.calls[0].request["infos"][0]["matUnitGuids"].size(), 2u);
    rig.fx.server.Reply("{}", "FAIL");
    EXPECT_FALSE(m1->isWorldDestroyed());
    EXPECT_THAT(arena->worldPartyUnitEids().Value, ::testing::Contains(Rig::Eid(m1)));
    EXPECT_EQ(callbacks, 0);
    EXPECT_THAT(rig.windows, ElementsAre("open unit/ascendV2", "close unit/ascendV2"));

    rig.service.Ascend(set, [&](const ZR::Res::UnitAscendV2&) { ++callbacks; });
    const std::string guid = base->worldUnitGuid().Value;
    rig.fx.server.Reply(R"({"results":[{"baseUnitGuid":")" + guid + R"(","newTypeID":"U_S","disassemValus":[]}]})");
    EXPECT_TRUE(m1->isWorldDestroyed());
    EXPECT_TRUE(m2->isWorldDestroyed());
    EXPECT_EQ(base->worldGDUnit().GDUnit->id, "U_S");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(rig.restarts, 1);  // the base was in the Default party
    EXPECT_THAT(rig.events, ElementsAre("temple/temple_upgrade"));
    std::vector<std::string> logs;
    for (const auto& r : rig.fx.logs) logs.push_back(r.name);
    EXPECT_THAT(logs, ::testing::IsSupersetOf({"char_upgrade", "char_delete"}));
    // The upgrade's record: the base as it was and as it is, each with its guid and level, and
    // the materials used; the deletion's record names the materials.
    const auto upgrade =
        std::find_if(rig.fx.logs.begin(), rig.fx.logs.end(), [](const auto& r) { return r.name == "char_upgrade"; });
    ASSERT_NE(upgrade, rig.fx.logs.end());
    std::string keys;
    for (const auto& [key, value] : upgrade->data.items()) keys += key + ",";
    EXPECT_EQ(
        keys,
        "_time,nid,gnid,server_id,max_story,pl,rsn,success,old_gd,cur_gd,old_char_data,cur_char_data,use_char_data,"
        "reward_data,");
    EXPECT_EQ(upgrade->data["success"], 1);
    EXPECT_EQ(upgrade->data["rsn"], "upgrade");
    EXPECT_EQ(upgrade->data["old_char_data"][0]["idx"], "U_T");
    EXPECT_EQ(upgrade->data["cur_char_data"][0]["idx"], "U_S");
    EXPECT_EQ(upgrade->data["old_gd"], upgrade->data["old_char_data"][0]["grade"]);
    EXPECT_EQ(upgrade->data["cur_gd"], upgrade->data["cur_char_data"][0]["grade"]);
    EXPECT_NE(upgrade->data["old_gd"], upgrade->data["cur_gd"]);
    EXPECT_EQ(upgrade->data["cur_char_data"][0]["uid"], guid);
    EXPECT_EQ(upgrade->data["cur_char_data"][0]["lv"], 5);
    EXPECT_EQ(upgrade->data["use_char_data"].size(), 2u);
    const auto deleted =
        std::find_if(rig.fx.logs.begin(), rig.fx.logs.end(), [](const auto& r) { return r.name == "char_delete"; });
    ASSERT_NE(deleted, rig.fx.logs.end());
    EXPECT_EQ(deleted->data["type"], 1);
    ASSERT_EQ(deleted->data["char_data"].size(), 2u);
    EXPECT_EQ(deleted->data["char_data"][0]["uid"], m1->worldUnitGuid().Value);
}

// The server hands the gear a material wore back to the inventory in the reply's change lists,
// under the guid the client flagged destroyed with the material: the gear stays, unworn.
TEST(Ascension, TheGearAMaterialWoreComesBackUnworn) {
    AscendRig rig;
    WorldEntity* base = rig.Unit("U_T", 5);
    WorldEntity* m1 = rig.Unit("U_T", 1);
    WorldEntity* m2 = rig.Unit("U_T", 1);
    ZR::Res::Gear worn{"G_A", "gear-1", 2, 7, m1->worldUnitGuid().Value, ""};
    WorldEntity* gear = rig.fx.f().WI().CreateWorldInstGear(worn, true);
    ASSERT_NE(gear, nullptr);
    m1->ReplaceWorldUnitGearPartGA(std::optional<std::string>("gear-1"));
    rig.service.Ascend(AscendableUnitSet{Rig::Eid(base), {Rig::Eid(m1), Rig::Eid(m2)}},
                       [](const ZR::Res::UnitAscendV2&) {});
    rig.fx.server.Reply(R"({"results":[{"baseUnitGuid":")" + base->worldUnitGuid().Value +
                        R"(","newTypeID":"U_S","disassemValus":[]}],
        "wiChanges":[{"keys":["gear","add"],"valGear":{"typeID":"G_A","guid":"gear-1","upgrade":2,"point":7,
                      "unitGuid":"","mcItemID":""}}]})");
    EXPECT_TRUE(m1->isWorldDestroyed());
    WorldEntity* back = ContextsExtensions::GetEntityWithWorldGearGuid(rig.fx.f().Context(), "gear-1");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isWorldDestroyed());
    EXPECT_TRUE(back->isWorldUserOwned());
    EXPECT_EQ(back->worldGearUnitGuid().Value, "");
    EXPECT_EQ(back->worldGearUpgrade().Value, 2);
}

}  // namespace
