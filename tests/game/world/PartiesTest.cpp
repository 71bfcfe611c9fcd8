// The user's parties, the copy from the default party and "party/setUnits".
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/world/support/WorldRig.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using GameEnums::PartyType;
using WorldTest::Json;
using WorldTest::WorldRig;

// Builds four units and lets each test lay out parties as flat slot lists, in which a slot holds a
// unit's entity id or -1 for empty. The tests name units by index through Eid(i) or units[i],
// while the facade speaks in guids towards the server and in entity ids inside a party. Most
// expectations check that translation, and that gaps survive it.
struct PartyRig : WorldRig {
    PartyRig() {
        for (const char* guid : {"uA", "uB", "uC", "uD"}) {
            WorldEntity* e = context.CreateEntity();
            e->AddId(e->creationIndex() + 100);
            e->AddWorldUnitGuid(guid);
            units.push_back(e);
        }
    }
    int32_t Eid(int i) const { return units[static_cast<std::size_t>(i)]->id().Value; }
    WorldEntity* Party(const std::string& id, std::vector<int32_t> slots, bool initState, bool enemy = false) {
        WorldEntity* e = context.CreateEntity();
        e->AddWorldPartyID(id);
        e->AddWorldPartyUnitEids(std::move(slots));
        e->AddWorldPartyInitState(initState);
        // The enemy flag is set only on request; a party without it counts as the user's own.
        if (enemy) e->isWorldPartyEnemy(true);
        return e;
    }
    std::vector<WorldEntity*> units;
};

TEST(Parties, UserPartiesSkipEnemiesAndTheInitialState) {
    PartyRig rig;
    WorldEntity* enemy = rig.Party("Abyss", {}, false, true);
    EXPECT_EQ(rig.facade.GetUserParty(PartyType::Abyss), nullptr);
    // With only an enemy party of that type, the init-state query answers true. A true result
    // therefore does not prove that a user party exists.
    EXPECT_TRUE(rig.facade.IsPartyInitState(PartyType::Abyss));
    WorldEntity* abyss = rig.Party("Abyss", {}, false);
    EXPECT_EQ(rig.facade.GetUserParty("Abyss"), abyss);
    EXPECT_NE(rig.facade.GetUserParty("Abyss"), enemy);
    EXPECT_FALSE(rig.facade.IsPartyInitState(PartyType::Abyss));
}

TEST(Parties, GuidsToSlotsStopAtARepeat) {
    PartyRig rig;
    // The walk ends at the second "uA", so the result has three entries and "uC" is never reached.
    // An empty guid becomes -1 and keeps its place, which leaves "uB" in slot 2.
    EXPECT_THAT(rig.facade.GetUnitEidsOfUnitGuid({"uA", "", "uB", "uA", "uC"}),
                ElementsAre(rig.Eid(0), -1, rig.Eid(1)));
    EXPECT_THAT(rig.facade.GetUnitEidsOfUnitGuid({"uA", "", "uB"}), ElementsAre(rig.Eid(0), -1, rig.Eid(1)));
}

TEST(Parties, ADuplicateGuidChangesNothingAndSendsNothing) {
    PartyRig rig;
    WorldEntity* abyss = rig.Party("Abyss", {-1, -1, -1}, true);
    // The party starts with empty slots and the flag at true, so even a partial write before the
    // repeat was noticed would show below.
    rig.facade.CallPartySetUnits("Abyss", {"uA", "", "uB", "uA", "uC"}, 500);
    EXPECT_TRUE(rig.server.calls.empty());
    EXPECT_TRUE(abyss->worldPartyInitState().Value);
    EXPECT_THAT(abyss->worldPartyUnitEids().Value, ElementsAre(-1, -1, -1));
}

TEST(Parties, CopyFromDefaultKeepsTheSlotsAndSendsTheDefaultPower) {
    PartyRig rig;
    // The value the rig answers for a party's power; it has to turn up unchanged in the request.
    rig.partyPower = 4321;
    // Units sit in slots 0, 2 and 7 with gaps between them, so a copy that closed the gaps would
    // fail. In the request each -1 becomes an empty guid and all ten slots are sent.
    std::vector<int32_t> slots(10, -1);
    slots[0] = rig.Eid(0);
    slots[2] = rig.Eid(1);
    slots[7] = rig.Eid(2);
    rig.Party("Default", slots, false);
    WorldEntity* abyss = rig.Party("Abyss", std::vector<int32_t>(10, -1), true);
    rig.facade.CopyPartyFromDefaultIfStateInit(PartyType::Abyss);
    EXPECT_EQ(abyss->worldPartyUnitEids().Value, slots);
    // Slots and flag change before the reply is delivered, so a second copy is already blocked
    // while the first request is unanswered.
    EXPECT_FALSE(abyss->worldPartyInitState().Value);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "party/setUnits");
    EXPECT_EQ(rig.server.Last().request,
              Json({{"partyID", "Abyss"}, {"unitGuids", {"uA", "", "uB", "", "", "", "", "uC", "", ""}}, {"power", 4321}}));
    // the flag is now false: a second copy does nothing
    rig.facade.CopyPartyFromDefaultIfStateInit(PartyType::Abyss);
    EXPECT_EQ(rig.server.calls.size(), 1u);
    rig.server.Deliver();
    EXPECT_EQ(rig.worldInst.applied.size(), 1u);
}

TEST(Parties, DefaultMainBattleAndIdleAreNeverCopiedTo) {
    PartyRig rig;
    // All three parties have the flag at true and Default holds a unit, so only the party type can
    // hold the copy back.
    rig.Party("Default", {rig.Eid(0)}, true);
    rig.Party("MainBattle", {-1}, true);
    rig.Party("Idle", {-1}, true);
    for (PartyType t : {PartyType::Default, PartyType::MainBattle, PartyType::Idle, PartyType::Clash}) {
        rig.facade.CopyPartyFromDefaultIfStateInit(t);  // Clash has no user party
    }
    EXPECT_TRUE(rig.server.calls.empty());
}

TEST(Parties, UnitsInAndOutOfTheField) {
    PartyRig rig;
    // The id 9999 belongs to no unit; it is dropped from the result and does not yield a null
    // entry.
    rig.Party("Abyss", {rig.Eid(0), -1, rig.Eid(1), 9999}, false);
    // The slot index decides where a unit stands: index 5 is still in the field, while 6 and 8 are
    // out of it. Empty slots are skipped in both lists.
    rig.Party("Room", {-1, -1, -1, -1, -1, rig.Eid(0), rig.Eid(2), -1, rig.Eid(3), -1}, false);
    EXPECT_THAT(rig.facade.GetInfieidUnitEntitiesInParty(PartyType::Abyss), ElementsAre(rig.units[0], rig.units[1]));
    EXPECT_TRUE(rig.facade.GetOutfieidUnitEntitiesInParty(PartyType::Abyss).empty());
    EXPECT_THAT(rig.facade.GetInfieidUnitEntitiesInParty(PartyType::Room), ElementsAre(rig.units[0]));
    EXPECT_THAT(rig.facade.GetOutfieidUnitEntitiesInParty(PartyType::Room), ElementsAre(rig.units[2], rig.units[3]));
}

TEST(Parties, CountsGuidsAndThePartiesThatHoldAUnit) {
    PartyRig rig;
    WorldEntity* p = rig.Party("Default", {5, -1, 0, -1, -1, -1, -1, -1, -1, -1}, false);
    // The count reads the slots alone: 5 and 0 match no unit of the rig and still count, and only
    // -1 is empty.
    EXPECT_EQ(World::WorldFacade::GetPartyUnitCount(*p), 2) << "the unit of id 0 counts";
    rig.Party("Default_M", {rig.Eid(3)}, false);
    rig.Party("Arena", {rig.Eid(3)}, false, true);
    rig.Party("Arena_friend42", {rig.Eid(3)}, false);
    rig.Party("Abyss", {rig.Eid(3)}, false);
    rig.Party("Idle", {rig.Eid(2)}, false);
    // Unit uD is in four parties, but two are left out: "Arena" is an enemy party, and
    // "Arena_friend42" is not reported although it has no enemy flag. Idle holds another unit.
    EXPECT_THAT(rig.facade.GetPartiesWhereUnitIn(*rig.units[3]),
                UnorderedElementsAre(PartyType::Default_M, PartyType::Abyss));
    WorldEntity* idle = rig.facade.GetUserParty(PartyType::Idle);
    EXPECT_THAT(rig.facade.GetUnitGUIDsOfPartyEntity(*idle), ElementsAre("uC"));
}

}  // namespace
