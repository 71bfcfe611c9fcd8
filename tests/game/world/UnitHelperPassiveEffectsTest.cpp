// Passive-effect rebuilds of the unit helper over the world-instance service's routes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/world/UserRelicSetEffectUpdateSystem.h"
#include "game/world/support/UnitHelperRig.h"

namespace {

using GameEnums::PassiveEffectParentType;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using UnitHelperTest::Rig;

// Skill 1 of the tank opens level 1 at unit level 1 and level 2 at unit level 5. Level 1 gives
// the tank AD +10 and its party HP +50; level 2 gives TOTAL_ATK +10 to itself only.
WorldAreaTest::Tables SkillTables() {
    // A tank at level 3 lies between the SkillLevelMeta rows for 1 and 5 and so uses PS_T_LV1;
    // from level 5 on it uses PS_T_LV2. The upper skill has a single row, for level 1, so level 0
    // matches none.
    return {{"PassiveSkillV3Count", R"([{"rarity":1,"maxNo":1},{"rarity":3,"maxNo":1}])"},
            {"SkillLevelMeta", R"([{"unitLv":1,"activeSkillLv":1,"psvSkillLv1":1},{"unitLv":5,"activeSkillLv":1,"psvSkillLv1":2}])"},
            {"PassiveSkill_V3", R"([{"id":"PS_T_LV1","groupID":"PS_T","skillNo":1,"skillLv":1,"effectIDs":["PE_AD_FLAT","PE_PARTY_HP"]},
                                    {"id":"PS_T_LV2","groupID":"PS_T","skillNo":1,"skillLv":2,"effectIDs":["PE_ATK_FLAT"]}])"},
            {"UpperPassiveSkill_V3", R"([{"id":"UP_T_1","groupID":"UP_T","skillLv":1,"effectIDs":["PE_UP_HP"]}])"}};
}

// Live instances held by a unit, as "parent id/party id".
std::vector<std::string> Held(Rig& rig, WorldEntity* unit) {
    std::vector<std::string> held;
    for (WorldEntity* i : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(rig.Ctx(), Rig::Eid(unit))) {
        // A removed instance is only flagged here and can still be found through the owner index,
        // so it has to be skipped by hand.
        if (i->isWorldDestroyed()) continue;
        // An instance without party info works on its owner in any party and is shown with a dash.
        std::string party = i->hasWorldPassiveEffectPartyInfo() ? i->worldPassiveEffectPartyInfo().PartyID : "-";
        held.push_back(i->worldPassiveEffectInst().ParentID + "/" + party);
    }
    // Sorting gives a fixed order, so that ElementsAre can demand the exact list whatever order
    // the index returns.
    std::sort(held.begin(), held.end());
    return held;
}

TEST(UnitHelperPassiveSkills, LevelRebuildKeepsTeammatesEffectsAndQueuesWhatItRemoved) {
    Rig rig(SkillTables());
    rig.queries.BuildQueryCaches(*rig.fx.holder);
    WorldEntity* tank = rig.AddUnit("U_T", 3);
    WorldEntity* flex = rig.AddUnit("U_F", 3);
    rig.AddParty("Default", {Rig::Eid(tank), Rig::Eid(flex)});
    rig.helper.ResetAndCreatePsvEffForUnitByNewPassiveSkill(*tank);
    // The tank holds two instances of the same skill: the AD effect for itself, without a party,
    // and its own share of the party HP effect. The teammate gets only the second.
    EXPECT_THAT(Held(rig, tank), ElementsAre("PS_T_LV1/-", "PS_T_LV1/Default"));
    EXPECT_THAT(Held(rig, flex), ElementsAre("PS_T_LV1/Default"));
    // The base is 80 + 8 * 3 * 2 = 128, and the flat party bonus of 50 makes it 178.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIHP(Rig::Eid(flex), "Default"), 80 + 8 * 3 * 2 + 50);

    // The flexible unit's own rebuild finds no skill of its own; the tank's effect on it stays.
    rig.helper.ResetAndCreatePsvEffForUnitByNewPassiveSkill(*flex);
    EXPECT_THAT(Held(rig, flex), ElementsAre("PS_T_LV1/Default"));
    EXPECT_THAT(rig.RequestIDs(), ::testing::Contains(std::to_string(Rig::Eid(flex)) + "_Default"));

    // At level 5 the tank's party effect is gone from the teammate, who is queued for it.
    for (WorldEntity* e : rig.Ctx().GetEntities()) {
        if (e->hasWorldProxyUpdateUIStat()) e->Destroy();
    }
    tank->ReplaceWorldUnitFollowLevel(5);
    rig.helper.ResetAndCreatePsvEffForUnitByNewPassiveSkill(*tank);
    // Level 2 replaces level 1 instead of adding to it: both PS_T_LV1 instances are gone, and the
    // new effect works on the tank alone.
    EXPECT_THAT(Held(rig, tank), ElementsAre("PS_T_LV2/-"));
    EXPECT_THAT(Held(rig, flex), ElementsAre());
    EXPECT_THAT(rig.RequestIDs(), ::testing::Contains(std::to_string(Rig::Eid(flex)) + "_Default"));
}

TEST(UnitHelperPassiveSkills, UpperPassiveLevelZeroRemovesAndQueues) {
    Rig rig(SkillTables());
    rig.queries.BuildQueryCaches(*rig.fx.holder);
    WorldEntity* tank = rig.AddUnit("U_T", 3);
    WorldEntity* flex = rig.AddUnit("U_F", 3);
    rig.AddParty("Arena", {Rig::Eid(tank), Rig::Eid(flex)});
    tank->AddWorldUnitUpperPassiveSkillLevel(1);
    rig.helper.ResetAndCreatePsvEffForUnitByUpperPassiveSkill(*tank);
    // The upper skill also reaches teammates, under the ID of the party they share.
    EXPECT_THAT(Held(rig, flex), ElementsAre("UP_T_1/Arena"));
    tank->ReplaceWorldUnitUpperPassiveSkillLevel(0);
    rig.helper.ResetAndCreatePsvEffForUnitByUpperPassiveSkill(*tank);
    EXPECT_THAT(Held(rig, flex), ElementsAre());
    // The effect belonged to Arena, yet the request looked for here carries the Default party in
    // its ID.
    EXPECT_THAT(rig.RequestIDs(), ::testing::Contains(std::to_string(Rig::Eid(flex)) + "_Default"));
}

TEST(UnitHelperPartyEffects, UserRebuildKeepsUbiquitousSelfAndGlobalInstances) {
    Rig rig(SkillTables());
    rig.queries.BuildQueryCaches(*rig.fx.holder);
    WorldEntity* tank = rig.AddUnit("U_T", 3);
    WorldEntity* flex = rig.AddUnit("U_F", 3);
    const int32_t t = Rig::Eid(tank), f = Rig::Eid(flex);
    // The -1 is an empty slot in the middle of the party. The rebuild has to step over it and
    // still reach the member behind it.
    WorldEntity* arena = rig.AddParty("Arena", {t, -1, f});
    rig.AddParty("Room", {t});
    rig.AddInst(t, "PE_AD_FLAT", PassiveEffectParentType::HASHTAG);                    // self
    // The owner is -1 and not a unit, so Held lists this instance for neither the tank nor the
    // teammate.
    rig.AddInst(-1, "PE_ROYAL_AD", PassiveEffectParentType::EMBASSY_SKILL);            // global
    rig.AddInst(t, "PE_CRIR_RATE", PassiveEffectParentType::RELIC, "Arena");           // ubiquitous
    // A new-passive-skill instance of the rebuilt party is the kind that gets replaced. No skill
    // row in the tables grants PE_HP_RATE, so it must not come back.
    rig.AddInst(t, "PE_HP_RATE", PassiveEffectParentType::NEW_PASSIVE_SKILL, "Arena");  // rebuilt
    rig.AddInst(t, "PE_SPD_RATE", PassiveEffectParentType::NEW_PASSIVE_SKILL, "Room");  // other party
    rig.helper.UpdatePassiveEffectByUserPartyMemberChange(*arena);
    // Instances made by AddInst show their effect ID as the parent. PE_HP_RATE/Arena has given way
    // to PS_T_LV1/Arena, and the other three stay. No PS_T_LV1 without a party appears, because
    // this rebuild makes party effects only and leaves self effects to the unit's own rebuild.
    EXPECT_THAT(Held(rig, tank), ElementsAre("PE_AD_FLAT/-", "PE_CRIR_RATE/Arena", "PE_SPD_RATE/Room",
                                             "PS_T_LV1/Arena"));
    EXPECT_THAT(Held(rig, flex), ElementsAre("PS_T_LV1/Arena"));
    // The same 128 + 50 = 178 as in the Default party: the tank's skill reaches the teammate
    // through Arena, past the empty slot.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIHP(f, "Arena"), 80 + 8 * 3 * 2 + 50);
    EXPECT_THAT(rig.RequestIDs(), ::testing::IsSupersetOf({std::to_string(t) + "_Default", std::to_string(f) + "_Default"}));
}

TEST(UnitHelperPartyEffects, EnemyRebuildClearsEveryPartyInstanceOfNonUserUnits) {
    Rig rig;
    WorldEntity* enemy = rig.AddUnit("U_T", 3, false, {"Arena"});
    WorldEntity* user = rig.AddUnit("U_F", 3);
    WorldEntity* party = rig.AddParty("Arena", {Rig::Eid(enemy)}, true);
    rig.AddInst(Rig::Eid(enemy), "PE_AD_FLAT", PassiveEffectParentType::RELIC, "Arena");
    rig.AddInst(Rig::Eid(user), "PE_AD_FLAT", PassiveEffectParentType::NEW_PASSIVE_SKILL, "Arena");
    rig.helper.UpdatePassiveEffectByEnemyPartyMemberChange(*party);
    // A relic instance is removed here, although the user party rebuild above keeps one. The enemy
    // rebuild does not sort by parent type.
    EXPECT_THAT(Held(rig, enemy), ElementsAre());
    // The user's unit has an instance under the same party ID. It stays, so the clearing must look
    // at who owns an instance and not just at the party ID.
    EXPECT_THAT(Held(rig, user), ElementsAre("PE_AD_FLAT/Arena"));
}

// ---- relics ----

WorldAreaTest::Tables RelicTables() {
    // Three relics that share region and name complete a set, and the lowest grade among them
    // picks it. The crowns have grades 3, 1 and 2 and give SET_A1; the anchors have 2, 2 and 4 and
    // give SET_B. The sword shares the region but not the name.
    return {{"Relic", R"([
 {"id":"R_A1","region":"ROYAL","nameID":"CROWN","grade":3,"setID":"SET_A3","relicEffIDs":["PE_ROYAL_AD"]},
 {"id":"R_A2","region":"ROYAL","nameID":"CROWN","grade":1,"setID":"SET_A1","relicEffIDs":["PE_ROYAL_AD"]},
 {"id":"R_A3","region":"ROYAL","nameID":"CROWN","grade":2,"setID":"SET_A2","relicEffIDs":[]},
 {"id":"R_A4","region":"ROYAL","nameID":"SWORD","grade":1,"setID":"SET_X","relicEffIDs":[]},
 {"id":"R_B1","region":"PORT","nameID":"ANCHOR","grade":2,"setID":"SET_B","relicEffIDs":["PE_CRIR_RATE"]},
 {"id":"R_B2","region":"PORT","nameID":"ANCHOR","grade":2,"setID":"SET_B","relicEffIDs":[]},
 {"id":"R_B3","region":"PORT","nameID":"ANCHOR","grade":4,"setID":"SET_B4","relicEffIDs":[]}])"},
            {"RelicSet", R"([{"id":"SET_A1","region":"ROYAL","nameID":"CROWN","grade":1,"effectIDs":["PE_AD_FLAT"]},
                             {"id":"SET_B","region":"PORT","nameID":"ANCHOR","grade":2,"effectIDs":["PE_HP_RATE"]}])"}};
}

// Puts a relic of the user on display. The guid is what marks it as displayed: a test below takes
// a relic out by removing the guid and puts it back by adding it again.
WorldEntity* Display(Rig& rig, const std::string& relicID, const std::string& guid) {
    WorldEntity* r = rig.Ctx().CreateEntity();
    r->AddWorldGDRelic(rig.fx.holder->Get<GameData::JsonObject::Relic>(relicID));
    r->AddWorldRelicGuid(guid);
    r->isWorldUserOwned(true);
    return r;
}

TEST(UnitHelperRelics, CompleteSetsTakeTheLowestGradeInRegionOrder) {
    Rig rig(RelicTables());
    // The set list exists from the start, though empty, so the update has a previous value to
    // compare with.
    rig.Ctx().SetWorldRelicUserSetEffect({});
    // The guids mix the two regions, so the relics have to be grouped by region and name and not
    // taken in runs of three.
    for (auto [id, guid] : std::vector<std::pair<const char*, const char*>>{
             {"R_B1", "g1"}, {"R_A1", "g2"}, {"R_A2", "g3"}, {"R_B2", "g4"}, {"R_A3", "g5"}, {"R_B3", "g6"}}) {
        Display(rig, id, guid);
    }
    rig.helper.UpdateUserRelicSetEffect({"g1", "g2", "g3", "g4", "g5", "g6"});
    // The order is checked too: the PORT set comes before the ROYAL one.
    EXPECT_THAT(rig.Ctx().worldRelicUserSetEffect().RelicSetIDs, ElementsAre("SET_B", "SET_A1"));

    // The same list replaces nothing, so the set rebuild is not triggered.
    auto collector = rig.Ctx().CreateCollector(WorldMatcher::WorldRelicUserSetEffect());
    rig.helper.UpdateUserRelicSetEffect({"g1", "g2", "g3", "g4", "g5", "g6"});
    EXPECT_EQ(collector->count(), 0u);
    // Two relics of a region, or three of different names, complete nothing.
    Display(rig, "R_A4", "g7");
    // ROYAL has three relics here, but two crowns and a sword; PORT has only two anchors. Neither
    // completes a set, so the list goes from two sets to none, which is one replacement.
    rig.helper.UpdateUserRelicSetEffect({"g2", "g3", "g7", "g1", "g4"});
    EXPECT_THAT(rig.Ctx().worldRelicUserSetEffect().RelicSetIDs, ElementsAre());
    EXPECT_EQ(collector->count(), 1u);
}

TEST(UnitHelperRelics, RebuildsKeepLiveSourcesAndRemoveGoneOnes) {
    Rig rig(RelicTables());
    // The set is entered directly, without three matching relics, because the set rebuild goes by
    // this list and not by the relics on display.
    rig.Ctx().SetWorldRelicUserSetEffect({"SET_A1"});
    WorldEntity* unit = rig.AddUnit("U_T", 10);
    WorldEntity* crown = Display(rig, "R_A1", "g1");
    Display(rig, "R_B1", "g2");
    rig.helper.ResetAndCreatePsvEffByUserRelicNew();
    rig.helper.ResetAndCreatePsvEffByUserRelicSetEffectNew();
    // Counts the instances of one relic or set that are not flagged as destroyed, since flagged
    // ones are still found by their parent ID.
    auto live = [&](const std::string& parentID) {
        std::size_t n = 0;
        for (WorldEntity* i : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstParentID(rig.Ctx(), parentID)) {
            n += i->isWorldDestroyed() ? 0 : 1;
        }
        return n;
    };
    EXPECT_EQ(live("R_A1"), 1u);
    EXPECT_EQ(live("R_B1"), 1u);
    EXPECT_EQ(live("SET_A1"), 1u);
    // Relic instances carry the stat index; the account's ROYAL unit counts the ROYAL effect.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(unit), "Default"), 37 + 5);
    // A count of one would also hold if the anchor's instance were destroyed and made anew.
    // Keeping the pointer lets the check below tell the two apart.
    WorldEntity* kept = nullptr;
    for (WorldEntity* i : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstParentID(rig.Ctx(), "R_B1")) kept = i;

    // The crown leaves the display; a second run keeps the anchor's instance as it is.
    crown->RemoveWorldRelicGuid();
    // Relics and sets are separate sources. Taking the crown away affects the relic rebuild only,
    // so the set list has to be emptied as well for SET_A1 to go.
    rig.Ctx().ReplaceWorldRelicUserSetEffect({});
    rig.helper.ResetAndCreatePsvEffByUserRelicNew();
    rig.helper.ResetAndCreatePsvEffByUserRelicSetEffectNew();
    EXPECT_EQ(live("R_A1"), 0u);
    EXPECT_EQ(live("SET_A1"), 0u);
    EXPECT_EQ(live("R_B1"), 1u);
    EXPECT_FALSE(kept->isWorldDestroyed());
    // Put back within the same frame, the crown gets fresh instances instead of none.
    crown->AddWorldRelicGuid("g1");
    rig.helper.ResetAndCreatePsvEffByUserRelicNew();
    // The crown's old instance is flagged but can still be found by its parent ID. Taking it for a
    // live one would leave the crown without an effect, and the count would be zero.
    EXPECT_EQ(live("R_A1"), 1u);
}

TEST(UnitHelperRelics, SetSystemRunsOnDisplayedRelics) {
    Rig rig(RelicTables());
    rig.Ctx().SetWorldRelicUserSetEffect({});
    World::UserRelicSetEffectUpdateSystem system(rig.helper);
    for (auto [id, guid] : std::vector<std::pair<const char*, const char*>>{{"R_A1", "g1"}, {"R_A2", "g2"}, {"R_A3", "g3"}}) {
        Display(rig, id, guid);
    }
    // No guids are passed in: the system collects the displayed relics itself and hands them to
    // the helper. The crowns of grades 3, 1 and 2 again give the set of grade 1.
    system.Execute();
    EXPECT_THAT(rig.Ctx().worldRelicUserSetEffect().RelicSetIDs, ElementsAre("SET_A1"));
}

}  // namespace
