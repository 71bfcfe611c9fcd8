// The world-instance service: units, gear, relics, passive-effect instances, destruction and
// parties, on the fixture game data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "contexts/WorldMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/WorldInstService.h"
#include "game/world/unit/UIStatRefs.h"
#include "game/world/support/WorldRig.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using GameEnums::PassiveEffectParentType;

// Two units of the fixture: U_ROYAL_TNK (region ROYAL, rarity 1), U_PORT_TNK (PORT, rarity 2).
struct InstRig : WorldTest::WorldRig {
    // The context keeps a raw pointer to the member service, so a rig must stay where it was
    // built: a copied or moved one would leave the context pointing at the old address.
    explicit InstRig(std::map<std::string, std::string> rows = {}) : WorldRig(std::move(rows)), service(facade) {
        ContextsIdExtensions::SubscribeId(context);
        context.ReplaceWorldWorldInstService(&service);
    }

    // The growth pair is fixed, so each unit made here has body level 7 and upper passive skill
    // level 2. An unknown type id gives nullptr and a guid already held throws, so a test needs a
    // fresh guid for every unit.
    WorldEntity* Unit(const std::string& guid, const std::string& typeID = "U_ROYAL_TNK",
                      ZR::Res::Unit::Gears gears = {}) {
        ZR::Res::Unit record;
        record.meta = {typeID, guid};
        record.growth = {7, 2};
        record.gears = std::move(gears);
        record.conf = {true, true};
        record.createDate = 123.5;
        return service.CreateWorldInstUserUnit(record);
    }
    WorldEntity* Gear(const std::string& guid, bool userOwned, const std::string& typeID = "G_SWORD") {
        ZR::Res::Gear record;
        record.typeID = typeID;
        record.guid = guid;
        record.upgrade = 3;
        return service.CreateWorldInstGear(record, userOwned);
    }
    // Notices stay in the context until they are destroyed, so a test that counts again after a
    // later step must first destroy the ones it has already looked at.
    std::vector<WorldEntity*> Notices() {
        return context.GetGroup(WorldMatcher::WorldProxyUnitRemovedFromParty()).GetEntities();
    }
    static int32_t Eid(WorldEntity* e) { return e->id().Value; }

    World::WorldInstService service;
};

TEST(WorldInstUnits, AnAccountUnitCarriesItsRecordAndOneEmptyInterfaceStatEntityPerPartyType) {
    InstRig rig;
    // No gear named gb1 is ever created. The unit stores the guid as given, while the empty string
    // becomes an absent value.
    WorldEntity* u = rig.Unit("u1", "U_ROYAL_TNK", {"", "gb1", ""});
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->isWorldUnit());
    EXPECT_TRUE(u->isWorldUserOwned());
    EXPECT_EQ(u->worldUnitGuid().Value, "u1");
    EXPECT_EQ(u->worldUnitBodyLevel().Value, 7);
    EXPECT_EQ(u->worldUnitFollowLevel().Value, 7);
    EXPECT_EQ(u->worldUnitUpperPassiveSkillLevel().Value, 2);
    EXPECT_EQ(u->worldCreateDate().Value, 123.5);
    EXPECT_TRUE(u->worldConfLocked().Value);
    EXPECT_EQ(u->worldUnitGearPartGA().gearGuid, std::nullopt) << "an empty guid is no gear";
    EXPECT_EQ(u->worldUnitGearPartGB().gearGuid, std::optional<std::string>("gb1"));
    EXPECT_FALSE(u->worldUnitGearPartGBBetterAvail().Value);
    EXPECT_TRUE(u->worldUnitAscendAvail().Dirty);
    EXPECT_FALSE(u->worldUnitAscendAvail().Avail);

    // Every party type is mapped; its interface-stat entity is made when first asked for, once.
    const auto& refs = u->worldUnitUIStatRef().Dict;
    ASSERT_EQ(refs.size(), 27u);
    EXPECT_TRUE(refs.contains("Default"));
    EXPECT_TRUE(refs.contains("TestBattle"));
    // Counted before the loop, so that the total of 27 more at the end also shows that the
    // repeated lookup in each round adds nothing.
    const std::size_t entities = rig.context.GetEntities().size();
    std::set<int32_t> ids;
    // The loop walks the live map while the lookup writes the new id into the entry being visited.
    // The sentinel therefore has to be checked before the first lookup, and the lookup must change
    // values only, not keys.
    for (const auto& [party, eid] : refs) {
        EXPECT_EQ(eid, World::kUIStatNotMade) << party;
        WorldEntity* uiStat = World::UIStatEntityOf(rig.context, *u, party);
        ASSERT_NE(uiStat, nullptr);
        EXPECT_EQ(uiStat->GetComponentIndices().size(), 1u) << "only its id";
        EXPECT_EQ(World::UIStatEntityOf(rig.context, *u, party), uiStat);
        EXPECT_EQ(refs.at(party), uiStat->id().Value);
        ids.insert(refs.at(party));
    }
    // The set would collapse equal ids, so 27 entries prove that no two party types share an
    // interface-stat entity.
    EXPECT_EQ(ids.size(), 27u);
    EXPECT_EQ(rig.context.GetEntities().size(), entities + 27);
    EXPECT_EQ(World::UIStatEntityOf(rig.context, *u, "NoSuchParty"), nullptr);

    ZR::Res::Unit unknown;
    unknown.meta = {"NO_SUCH_UNIT", "u2"};
    // The same count serves both failures below: the unknown type that returns nullptr and the
    // duplicate guid that throws. Neither may leave a half-built entity behind.
    const std::size_t before = rig.context.GetEntities().size();
    EXPECT_EQ(rig.service.CreateWorldInstUserUnit(unknown), nullptr);
    EXPECT_EQ(rig.context.GetEntities().size(), before);
    EXPECT_THROW(rig.Unit("u1"), ZRException) << "a guid held already";
    EXPECT_EQ(rig.context.GetEntities().size(), before);
}

// Enemy and token units are given a single level and a single party, so their reference map has
// one key instead of the full set that an account unit gets.
TEST(WorldInstUnits, OtherUnitsCarryOneInterfaceStatEntityForTheirParty) {
    InstRig rig;
    WorldEntity* enemy = rig.service.CreateWorldInstEnemyUnit("U_PORT_TNK", 12, "MainBattle");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->isWorldUnit());
    EXPECT_FALSE(enemy->isWorldUserOwned());
    // The level passed in lands in the follow level alone. Code that reads the body level must
    // first check that the component exists, because an enemy has none.
    EXPECT_EQ(enemy->worldUnitFollowLevel().Value, 12);
    EXPECT_FALSE(enemy->hasWorldUnitBodyLevel());
    EXPECT_THAT(enemy->worldUnitUIStatRef().Dict, ElementsAre(::testing::Key("MainBattle")));

    // The party id becomes the map key unchanged. A token also lacks the unit flag, so a group
    // built on that flag does not contain it.
    WorldEntity* token = rig.service.CreateWorldInstTokenUnit("U_PORT_TNK", 3, "Arena_x", GameEnums::TeamType{});
    ASSERT_NE(token, nullptr);
    EXPECT_FALSE(token->isWorldUnit());
    EXPECT_THAT(token->worldUnitUIStatRef().Dict, ElementsAre(::testing::Key("Arena_x")));
    EXPECT_EQ(rig.service.CreateWorldInstEnemyUnit("NO_SUCH_UNIT", 1, "Default"), nullptr);
}

// U_PORT_TNK has rarity 2, which meets the rarity 0 rows of levels 1 to 3 but not the rarity 5 row
// of level 4, so the result is 3.
TEST(WorldInstUnits, ATestBattleUnitGetsTheHighestUpperLevelItsRarityReaches) {
    // The fixture table: levels 1 to 3 from rarity 0, level 4 from rarity 5.
    InstRig rig;
    WorldEntity* u = rig.service.CreateWorldInstUserUnitForTestBattle("U_PORT_TNK", 30, "TestBattle");
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->isWorldUserOwned());
    EXPECT_EQ(u->worldUnitBodyLevel().Value, 30);
    EXPECT_EQ(u->worldUnitUpperPassiveSkillLevel().Value, 3);
    EXPECT_EQ(u->worldUnitUIStatRef().Dict.size(), 1u);

    // Here the lowest row asks for rarity 2 and U_ROYAL_TNK has 1. With no row reached the level
    // falls to 0, not to the first row's level 1.
    InstRig high{{{"UnitUpperPassiveSkillLevel", R"([{"level":1,"unitRarity":2},{"level":2,"unitRarity":3}])"}}};
    EXPECT_EQ(high.service.CreateWorldInstUserUnitForTestBattle("U_ROYAL_TNK", 1, "TestBattle")
                  ->worldUnitUpperPassiveSkillLevel().Value,
              0)
        << "rarity 1 is below every row";
}

// Creating gear looks the guid up first. What happens on a match depends on ownership: a foreign
// request gets the existing entity back, an owned one throws.
TEST(WorldInstGear, AForeignGearOfAKnownGuidIsThatGearAndAnOwnedOneIsRefused) {
    InstRig rig;
    WorldEntity* foreign = rig.Gear("g1", false);
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(foreign->isWorldUserOwned());
    EXPECT_EQ(foreign->worldGearUpgrade().Value, 3);
    // Asking again for the same foreign gear is harmless and yields the same pointer, so a caller
    // need not check for it beforehand.
    EXPECT_EQ(rig.Gear("g1", false), foreign);
    EXPECT_THROW(rig.Gear("g1", true), ZRException);
    WorldEntity* owned = rig.Gear("g2", true);
    EXPECT_TRUE(owned->isWorldUserOwned());
    EXPECT_EQ(rig.Gear("g3", true, "NO_SUCH_GEAR"), nullptr);

    ZR::Res::Relic relic;
    relic.typeID = "R_CROWN";
    relic.guid = "r1";
    relic.level = 4;
    relic.effectIDs = {"E1"};
    WorldEntity* relicE = rig.service.CreateWorldInstRelic(relic, true);
    ASSERT_NE(relicE, nullptr);
    EXPECT_EQ(relicE->worldUnitFollowLevel().Value, 4) << "relics keep their level where units do";
    EXPECT_THAT(relicE->worldRelicEffectIDs().List, ElementsAre("E1"));
    // Destroying flags the entity and takes its ownership away, but does not remove it in this
    // call, which is why the pointer can still be read below.
    rig.service.DestroyWorldInstRelic(*relicE);
    EXPECT_FALSE(relicE->isWorldUserOwned());
    EXPECT_TRUE(relicE->isWorldDestroyed());
}

// Effects of a unit: U1 (ROYAL) and U2 (PORT) in "Default" and "Arena", U3 (ROYAL) in "Arena".
struct EffectRig : InstRig {
    // The STAT rows share stat, apply type and value and differ only in content type and use type,
    // so any difference in who is reached comes from those two columns.
    EffectRig()
        : InstRig({{"PassiveEffect_STAT", R"([
            {"effectID":"PE_ALL","contentType":"ANY","useType":"PARTY_ALL","stat":"AD","applyType":"ABS","value":1},
            {"effectID":"PE_ROYAL","contentType":"ANY","useType":"R_ROYAL","stat":"AD","applyType":"ABS","value":1},
            {"effectID":"PE_SELF","contentType":"ANY","useType":"SELF","stat":"AD","applyType":"ABS","value":1},
            {"effectID":"PE_GLOBAL","contentType":"ANY","useType":"GLOBAL","stat":"AD","applyType":"ABS","value":1},
            {"effectID":"PE_ABYSS","contentType":"ABYSS","useType":"PARTY_ALL","stat":"AD","applyType":"ABS","value":1}])"},
                   {"PassiveEffect_REWARD", R"([{"effectID":"PE_REW","contentType":"ANY","useType":"SELF","rewardType":"gold","rewardFeature":"IDLE","value":5}])"}}) {
        // The units have to exist before the parties, because a party turns guids into entity ids
        // when it is created and leaves a slot empty for a guid it cannot find.
        u1 = Unit("u1");
        u2 = Unit("u2", "U_PORT_TNK");
        u3 = Unit("u3");
        defaultParty = service.CreateWorldInstUserParty("Default", {"u1", "u2"}, false);
        arena = service.CreateWorldInstUserParty("Arena", {"u1", "u2", "u3"}, false);
    }
    const GameData::JsonObject::PassiveEffect* PE(const char* id) { return data.holder->GetPE(id); }
    // (owner, party id, party owner) of each instance.
    static std::vector<std::tuple<int32_t, std::string, int32_t>> Shape(const std::vector<WorldEntity*>& insts) {
        // The order of the instances is kept, so the tests pin the order of creation too. Each
        // instance must have party info, which rules this helper out for SELF effects.
        std::vector<std::tuple<int32_t, std::string, int32_t>> shape;
        for (WorldEntity* e : insts) {
            const auto& info = e->worldPassiveEffectPartyInfo();
            shape.emplace_back(e->worldPassiveEffectInst().OwnerEid, info.PartyID, info.PartyOwnerEid);
        }
        return shape;
    }
    WorldEntity *u1, *u2, *u3, *defaultParty, *arena;
};

// An empty party filter means every party the unit is in. For u1 that is two members in Default
// plus three in Arena, five instances in all, each naming u1 as the party owner.
TEST(WorldInstEffects, APartyEffectOfAUnitReachesTheMatesOfEveryPartyItIsIn) {
    EffectRig rig;
    const int32_t a = InstRig::Eid(rig.u1), b = InstRig::Eid(rig.u2), c = InstRig::Eid(rig.u3);
    using T = std::tuple<int32_t, std::string, int32_t>;
    EXPECT_THAT(EffectRig::Shape(rig.service.CreateWorldInstPassiveEffectInstForUnit(
                    a, PassiveEffectParentType::HASHTAG, "H1", rig.PE("PE_ALL"), "")),
                ElementsAre(T{a, "Default", a}, T{b, "Default", a}, T{a, "Arena", a}, T{b, "Arena", a},
                            T{c, "Arena", a}));
    // The two conditions narrow the result one after the other: the filter drops Default, then
    // R_ROYAL drops u2, whose region is PORT, leaving u1 and u3 in Arena.
    EXPECT_THAT(EffectRig::Shape(rig.service.CreateWorldInstPassiveEffectInstForUnit(
                    a, PassiveEffectParentType::HASHTAG, "H1", rig.PE("PE_ROYAL"), "Arena")),
                ElementsAre(T{a, "Arena", a}, T{c, "Arena", a}))
        << "the filter keeps one party, the use type the ROYAL members";
    // A filter naming a party without the unit gives an empty list, not an exception.
    EXPECT_THAT(rig.service.CreateWorldInstPassiveEffectInstForUnit(c, PassiveEffectParentType::HASHTAG, "H1",
                                                                    rig.PE("PE_ALL"), "Default"),
                IsEmpty())
        << "u3 is not in Default";
    // A GLOBAL effect creates nothing when it is applied through a unit, even with no filter.
    EXPECT_THAT(rig.service.CreateWorldInstPassiveEffectInstForUnit(a, PassiveEffectParentType::HASHTAG, "H1",
                                                                    rig.PE("PE_GLOBAL"), ""),
                IsEmpty());
}

// The parent type changes the outcome for the same effect. PE_ALL gave five instances under
// HASHTAG; under RELIC it gives one for each of the 27 party types, all owned by u1, including
// types whose party does not exist in this rig.
TEST(WorldInstEffects, ARelicEffectStaysOnItsUnitOncePerAdmittedPartyType) {
    EffectRig rig;
    const int32_t a = InstRig::Eid(rig.u1);
    const auto all =
        rig.service.CreateWorldInstPassiveEffectInstForUnit(a, PassiveEffectParentType::RELIC, "R1", rig.PE("PE_ALL"), "");
    ASSERT_EQ(all.size(), 27u);
    for (WorldEntity* e : all) {
        EXPECT_EQ(e->worldPassiveEffectInst().OwnerEid, a);
        EXPECT_EQ(e->worldPassiveEffectPartyInfo().PartyOwnerEid, a);
    }
    // The content type ABYSS admits two party types. The rig has created neither party, so a relic
    // effect does not depend on the unit's current membership.
    const auto abyss = rig.service.CreateWorldInstPassiveEffectInstForUnit(a, PassiveEffectParentType::RELIC, "R1",
                                                                           rig.PE("PE_ABYSS"), "");
    EXPECT_THAT(EffectRig::Shape(abyss),
                ElementsAre(std::tuple<int32_t, std::string, int32_t>{a, "Abyss", a},
                            std::tuple<int32_t, std::string, int32_t>{a, "Abyss_M", a}));

    // A SELF effect is not split by party type: there is one instance, and readers must check for
    // party info before using it.
    const auto self =
        rig.service.CreateWorldInstPassiveEffectInstForUnit(a, PassiveEffectParentType::RELIC, "R1", rig.PE("PE_SELF"), "");
    ASSERT_EQ(self.size(), 1u);
    EXPECT_FALSE(self[0]->hasWorldPassiveEffectPartyInfo());
    EXPECT_EQ(self[0]->worldPassiveEffectData().Type, GameEnums::PassiveEffectType::STAT);

    // A global instance belongs to no unit and carries -1 as its owner, so code that looks up the
    // owner entity must expect that value.
    WorldEntity* reward = rig.service.CreateWorldInstPassiveEffectInstForGlobal(PassiveEffectParentType::EMBASSY_SKILL,
                                                                              "E1", rig.PE("PE_REW"));
    EXPECT_EQ(reward->worldPassiveEffectInst().OwnerEid, -1);
    EXPECT_FALSE(reward->hasWorldPassiveEffectData()) << "reward effects carry no data component";
}

// The instances come from the parties handed in, not from a unit, so the party owner is -1 while
// each member is still the owner of its own instance. Arena is left out, and u3 with it.
TEST(WorldInstEffects, AContentEffectReachesTheMembersOfTheGivenPartiesAndRefusesSelfEffects) {
    EffectRig rig;
    const auto made = rig.service.CreateWorldInstPassiveEffectInstForParties({rig.defaultParty},
                                                                             PassiveEffectParentType::ABYSS, "A1",
                                                                             rig.PE("PE_ALL"));
    using T = std::tuple<int32_t, std::string, int32_t>;
    EXPECT_THAT(EffectRig::Shape(made),
                ElementsAre(T{InstRig::Eid(rig.u1), "Default", -1}, T{InstRig::Eid(rig.u2), "Default", -1}));
    // The exception is caught by hand because its text matters: it names the use type and the
    // parent id. The FAIL line covers the case where nothing is thrown.
    try {
        rig.service.CreateWorldInstPassiveEffectInstForParties({rig.arena}, PassiveEffectParentType::ABYSS, "A1",
                                                               rig.PE("PE_SELF"));
        FAIL() << "a SELF effect has no party to reach";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "PsvEffUseType.SELF is not valid in this context. parentID: A1");
    }
}

TEST(WorldInstDestroy, AUnitWearingOwnedGearIsRefusedBeforeAnythingChanges) {
    EffectRig rig;
    rig.Gear("mine", true);
    rig.Gear("foreign", false);
    // The foreign gear sits in the part before the owned one on purpose. A destroy that checked
    // and flagged part by part would already have flagged the foreign gear when it reached the
    // owned one and threw.
    WorldEntity* u = rig.Unit("u9", "U_ROYAL_TNK", {"foreign", "mine", ""});
    EXPECT_THROW(rig.service.DestroyWorldInstUnit(*u), ZRException);
    EXPECT_FALSE(u->isWorldDestroyed());
    EXPECT_FALSE(u->isWorldUnitWillBeDestroyed());
    EXPECT_TRUE(u->worldConfNewAdded().Value);
    EXPECT_TRUE(u->worldUnitAscendAvail().Dirty);
    EXPECT_FALSE(ContextsExtensions::GetEntityWithWorldGearGuid(rig.context, "foreign")->isWorldDestroyed());

    // This call does take owned gear as well, and it clears the guids on the unit so that no part
    // still refers to a destroyed entity.
    rig.service.DestroyWorldInstAllGearsInUnit(*u);
    EXPECT_TRUE(ContextsExtensions::GetEntityWithWorldGearGuid(rig.context, "mine")->isWorldDestroyed());
    EXPECT_FALSE(u->worldUnitGearPartGA().gearGuid.has_value());
    EXPECT_FALSE(u->worldUnitGearPartGB().gearGuid.has_value());
}

TEST(WorldInstDestroy, DestroyingAUnitFlagsItsGearStatsAndOwnEffectsAndRepicksItsPowerBase) {
    EffectRig rig;
    std::vector<std::pair<std::string, GameEnums::Faction>> repicked;
    // A recorder takes the place of the port, so the test sees only what the service asks for,
    // family and faction, and not how a new base would be picked.
    rig.service.Ports().updateDefaultPowerBaseUnit = [&](const std::string& family, GameEnums::Faction faction) {
        repicked.emplace_back(family, faction);
    };
    WorldEntity* foreign = rig.Gear("foreign", false);
    // The third part names a gear that was never created. Destruction has to pass over it without
    // failing.
    WorldEntity* u = rig.Unit("u9", "U_ROYAL_TNK", {"foreign", "", "missing"});
    const int32_t eid = InstRig::Eid(u);
    std::unordered_map<std::string, std::unordered_map<GameEnums::Faction, std::optional<std::pair<int32_t, int32_t>>>>
        bases;
    const GameEnums::Faction faction = u->worldGDUnit().GDUnit->Faction();
    // The first number of the pair is the unit's entity id. It is what makes u9 the power base of
    // this family and faction, and so what triggers the new pick.
    bases["FAM_A"][faction] = std::pair<int32_t, int32_t>{eid, 7};
    rig.context.SetWorldUnitDefaultPowerBaseUnits(std::move(bases));
    // The two instances differ only in their owner, so the checks below show that destruction
    // selects effects by owner id and leaves those of other units alone. A null effect record is
    // enough for that.
    WorldEntity* own = rig.service.CreateWorldInstPassiveEffectInst(eid, PassiveEffectParentType::GEAR, "g", nullptr);
    WorldEntity* mate = rig.service.CreateWorldInstPassiveEffectInst(InstRig::Eid(rig.u1),
                                                                    PassiveEffectParentType::GEAR, "g", nullptr);
    // Only the Default interface-stat entity is made before the destruction. The other entries
    // must still hold the sentinel for the loop below to mean anything.
    WorldEntity* shown = World::UIStatEntityOf(rig.context, *u, "Default");
    rig.service.DestroyWorldInstUnit(*u);
    EXPECT_TRUE(shown->isWorldDestroyed());
    EXPECT_TRUE(u->isWorldDestroyed());
    EXPECT_TRUE(u->isWorldUnitWillBeDestroyed());
    EXPECT_FALSE(u->worldConfNewAdded().Value);
    EXPECT_FALSE(u->worldUnitAscendAvail().Dirty);
    EXPECT_TRUE(foreign->isWorldDestroyed());
    // Destruction has to read the map directly. Going through the lookup that makes entities would
    // turn each sentinel into a real id, creating entities just to destroy them.
    for (const auto& [party, statEid] : u->worldUnitUIStatRef().Dict) {
        if (party == "Default") continue;
        EXPECT_EQ(statEid, World::kUIStatNotMade) << party << ": an entity never asked for is never made";
    }
    EXPECT_TRUE(own->isWorldDestroyed());
    EXPECT_FALSE(mate->isWorldDestroyed());
    EXPECT_THAT(repicked, ElementsAre(std::pair<std::string, GameEnums::Faction>{"FAM_A", faction}));

    rig.service.DestroyWorldInstUnit(*rig.u2);
    EXPECT_EQ(repicked.size(), 1u) << "u2 is no power base";
}

// Positions are kept: the empty guid leaves a hole of -1 in slot 1 and u3 stays in slot 2. The
// list is then padded with -1 up to ten slots.
TEST(WorldInstParties, AUserPartyFillsItsTenSlotsFromTheGuids) {
    InstRig rig;
    WorldEntity* u1 = rig.Unit("u1");
    WorldEntity* u3 = rig.Unit("u3");
    WorldEntity* p = rig.service.CreateWorldInstUserParty("Arena", {"u1", "", "u3"}, true);
    EXPECT_THAT(p->worldPartyUnitEids().Value,
                ElementsAre(InstRig::Eid(u1), -1, InstRig::Eid(u3), -1, -1, -1, -1, -1, -1, -1));
    EXPECT_TRUE(p->worldPartyInitState().Value);
    EXPECT_EQ(rig.service.GetUserParty("Arena"), p);
    // User and enemy parties are looked up separately, so the same id can be present on one side
    // and absent on the other.
    EXPECT_EQ(rig.service.GetEnemyParty("Arena"), nullptr);
    EXPECT_FALSE(rig.service.IsUserPartyEmpty("Arena"));
    EXPECT_THAT(rig.Notices(), IsEmpty());

    // Six empty guids fill slots 0 to 5, which puts u1 in slot 6 and the unknown guid in slot 7.
    // The party holds a unit and still counts as empty.
    WorldEntity* back = rig.service.CreateWorldInstUserParty("Defense", {"", "", "", "", "", "", "u1", "gone"}, false);
    EXPECT_TRUE(rig.service.IsUserPartyEmpty("Defense")) << "slots 6 and above do not count";
    EXPECT_EQ(back->worldPartyUnitEids().Value[7], -1) << "a guid of no unit leaves its slot empty";
}

// Notices come from replacing the list through UpdatePartyUnitEids, which compares the units held
// before with those held after. Positions do not matter in that comparison.
TEST(WorldInstParties, ANewListPostsTheUnitsThatLeftAndJoinOrLeaveNever) {
    InstRig rig;
    const int32_t a = InstRig::Eid(rig.Unit("a")), b = InstRig::Eid(rig.Unit("b")), c = InstRig::Eid(rig.Unit("c"));
    WorldEntity* p = rig.service.CreateWorldInstUserParty("Arena", {"a", "b", "c"}, false);
    rig.service.UpdatePartyUnitEids(*p, {c, a, b});
    EXPECT_THAT(rig.Notices(), IsEmpty()) << "only reordered";
    // Before this call the party holds c, a and b. Only a is missing from the new list, so there
    // is one notice with one id; the -1 and the repeated b add nothing to it.
    rig.service.UpdatePartyUnitEids(*p, {c, -1, b, b});
    ASSERT_EQ(rig.Notices().size(), 1u);
    EXPECT_EQ(rig.Notices()[0]->worldProxyUnitRemovedFromParty().PartyID, "Arena");
    EXPECT_THAT(rig.Notices()[0]->worldProxyUnitRemovedFromParty().EidList, ElementsAre(a));
    // Removed so that the later check for no notices speaks only of the calls that follow.
    rig.Notices()[0]->Destroy();

    // An update keeps the length of the list it is given, so the ten slots are spelled out again
    // here. Slot 1 stays -1, yet the join below appends an eleventh entry and does not fill that
    // hole.
    rig.service.UpdatePartyUnitEids(*p, {c, -1, b, -1, -1, -1, -1, -1, -1, -1});
    rig.service.JoinUserParty(rig.Unit("d"), "Arena");
    EXPECT_EQ(p->worldPartyUnitEids().Value.size(), 11u) << "joining appends past the ten slots";
    // Leaving writes -1 into the unit's slot and does not close the gap, so the other units keep
    // their positions.
    rig.service.LeaveFromAllButDefaultParty(*ContextsExtensions::GetEntityWithId(rig.context, c));
    EXPECT_EQ(p->worldPartyUnitEids().Value[0], -1);
    EXPECT_THAT(rig.Notices(), IsEmpty()) << "join and leave change the held list";

    // At the end both lists are equal and ten long with c in slot 0. MainBattle keeps the unit
    // along with Default, although the name of the call spares only Default, and the join has not
    // lengthened the list as it did for Arena.
    WorldEntity* def = rig.service.CreateWorldInstUserParty("Default", {"c"}, false);
    WorldEntity* main = rig.service.CreateWorldInstUserParty("MainBattle", {"c"}, false);
    rig.service.JoinUserParty(rig.Unit("e"), "Default");
    rig.service.LeaveFromAllButDefaultParty(*ContextsExtensions::GetEntityWithId(rig.context, c));
    EXPECT_EQ(def->worldPartyUnitEids().Value, main->worldPartyUnitEids().Value);
    EXPECT_EQ(def->worldPartyUnitEids().Value[0], c);
    EXPECT_EQ(def->worldPartyUnitEids().Value.size(), 10u);
    EXPECT_TRUE(rig.service.IsUnitInFieldParty(*ContextsExtensions::GetEntityWithId(rig.context, c)));
    EXPECT_FALSE(rig.service.IsUnitInIdleParty(*ContextsExtensions::GetEntityWithId(rig.context, c)));
}

// With the constant at 3, the three ROYAL units reach the count and the two PORT units do not,
// wherever they stand in the party.
TEST(WorldInstParties, ARegionCountsForRelicSetsFromTheConstantOn) {
    InstRig rig{{{"Constant", R"([{"key":"RELIC_SET_ACTIVE_UNIT_COUNT","value":"3"}])"}}};
    for (const char* g : {"r1", "r2", "r3"}) rig.Unit(g);
    for (const char* g : {"p1", "p2"}) rig.Unit(g, "U_PORT_TNK");
    WorldEntity* p = rig.service.CreateWorldInstUserParty("Arena", {"r1", "p1", "r2", "p2", "r3"}, false);
    EXPECT_THAT(p->worldPartyRelicRegionSetAvailHash().Regions, ElementsAre(GameEnums::Region::ROYAL));
    // The new list copies slot 0 out of the party before the call replaces what the party holds.
    // One ROYAL unit is left, fewer than three, so the region must drop out as part of the update.
    rig.service.UpdatePartyUnitEids(*p, {p->worldPartyUnitEids().Value[0]});
    EXPECT_THAT(p->worldPartyRelicRegionSetAvailHash().Regions, IsEmpty());
}

// Zero is a valid entity id and -1 alone marks an empty slot. A test for truth or for values above
// zero would lose this unit from both the region count and the notice.
TEST(WorldInstParties, TheUnitOfIdZeroLeavesAndCountsLikeAnyOther) {
    InstRig rig{{{"Constant", R"([{"key":"RELIC_SET_ACTIVE_UNIT_COUNT","value":"2"}])"}}};
    // World ids start at 0; the rig's first entity has none, so a unit can take 0.
    rig.Unit("r1")->ReplaceId(0);
    ASSERT_NE(ContextsExtensions::GetEntityWithId(rig.context, 0), nullptr);
    rig.Unit("r2");
    WorldEntity* p = rig.service.CreateWorldInstUserParty("Arena", {"r1", "r2"}, false);
    EXPECT_THAT(p->worldPartyRelicRegionSetAvailHash().Regions, ElementsAre(GameEnums::Region::ROYAL));
    rig.service.UpdatePartyUnitEids(*p, {-1, p->worldPartyUnitEids().Value[1]});
    ASSERT_EQ(rig.Notices().size(), 1u);
    EXPECT_THAT(rig.Notices()[0]->worldProxyUnitRemovedFromParty().EidList, ElementsAre(0));
}

// An enemy party id is the party type, followed by an underscore and the suffix when there is one.
// A second party of the same id, or one of type Default, is refused with nullptr and no exception.
TEST(WorldInstParties, EnemyPartiesAreOnePerIdUntilDestroyedWithTheirUnits) {
    InstRig rig;
    EXPECT_EQ(rig.service.GetEnemyPartyID("Arena", ""), "Arena");
    EXPECT_EQ(rig.service.GetEnemyPartyID("Arena", "7"), "Arena_7");
    EXPECT_EQ(rig.service.CreateWorldInstEnemyParty("Default", ""), nullptr);
    WorldEntity* p = rig.service.CreateWorldInstEnemyParty("Arena", "7");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isWorldPartyEnemy());
    EXPECT_EQ(rig.service.CreateWorldInstEnemyParty("Arena", "7"), nullptr);
    WorldEntity* enemy = rig.service.CreateWorldInstEnemyUnit("U_PORT_TNK", 5, "Arena");
    rig.service.JoinEnemyParty(enemy, "Arena_7");
    // A null unit still takes a slot, written as -1, so the units that join after it keep the
    // positions they were meant to have.
    rig.service.JoinEnemyParty(nullptr, "Arena_7");
    EXPECT_THAT(p->worldPartyUnitEids().Value, ElementsAre(InstRig::Eid(enemy), -1));
    // This user party carries the enemy party's id on purpose, to show that destruction by type
    // goes by side as well as by id.
    WorldEntity* user = rig.service.CreateWorldInstUserParty("Arena_7", {}, false);

    // The type Arena also covers the suffixed id Arena_7. The unit is only flagged as destroyed,
    // whereas the party itself is gone when the call returns, so its id can be used again straight
    // away.
    rig.service.ImmediateDestroyAllEnemyPartyWithType("Arena");
    EXPECT_TRUE(enemy->isWorldDestroyed());
    EXPECT_EQ(rig.service.GetEnemyParty("Arena_7"), nullptr) << "gone at once";
    EXPECT_EQ(rig.service.GetUserParty("Arena_7"), user) << "the other side stays";
    EXPECT_NE(rig.service.CreateWorldInstEnemyParty("Arena", "7"), nullptr);
}

}  // namespace
