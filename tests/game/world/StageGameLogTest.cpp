// The party block of the battle records over the fixture account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/StageGameLog.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"
#include "game/world/support/WorldTreeRig.h"

namespace {

using GameEnums::PartyType;
using WorldTreeTest::FixtureLogin;
using WorldTreeTest::TreeRig;

// Checks the party block that StagePartyOf builds for the battle records against what WorldFacade
// itself reports for the same party. The first test logs the fixture account in, gives the first
// field unit exactly one gear, and compares power, unit order, gear entries and synergies with the
// facade's answers. Expected values are read from the facade and the game data instead of being
// written out, so changed fixture numbers need no edits here. The second test asks for a party the
// account does not have and expects an empty block. Guids turns a unit list into its guids so that
// the order can be compared too.
std::vector<std::string> Guids(const std::vector<WorldEntity*>& units) {
    std::vector<std::string> out;
    for (WorldEntity* u : units) out.push_back(u->worldUnitGuid().Value);
    return out;
}

// The field units (await 0) and the standby ones (await 1) in slot order; a unit lists the gear
// it wears slot by slot; the synergies follow the World's counts of the party's members.
TEST(StageGameLog, ThePartyBlockListsTheFieldThenTheStandbyUnitsWithTheirGearAndSynergies) {
    TreeRig rig;
    ContextsIdExtensions::SubscribeId(rig.contexts);  // as the client does: party slots hold entity ids
    rig.Login(FixtureLogin());
    rig.Build();
    World::WorldFacade& f = rig.f();
    WorldEntity* party = f.GetUserParty(PartyType::Default);
    ASSERT_NE(party, nullptr);
    const std::vector<WorldEntity*> field = f.GetInfieidUnitEntitiesInParty(PartyType::Default);
    const std::vector<WorldEntity*> standby = f.GetOutfieidUnitEntitiesInParty(PartyType::Default);
    // The checks below index field[0] and block.infield[0], so an empty field has to stop the test
    // here.
    ASSERT_FALSE(field.empty());

    // The first field unit wears one gear, in its last slot only.
    const auto& gears = rig.holder->GetList<GameData::JsonObject::Gear>();
    ASSERT_FALSE(gears.empty());
    const GameData::JsonObject::Gear* gear = gears.front();
    // Clearing GA and GB takes off whatever the login put there, so the single entry expected
    // later can come only from GC.
    for (GameEnums::GearPart part : {GameEnums::GearPart::GA, GameEnums::GearPart::GB})
        World::WorldFacade::SetUnitGear(*field[0], part, std::nullopt);
    // The unit's slot stores just a guid. The id, grade and region in the log come from the gear's
    // data row, so an entity has to carry both the guid and that row.
    WorldEntity* worn = rig.w().CreateEntity();
    worn->AddWorldGearGuid("gear-on-first");
    worn->AddWorldGDGear(gear);
    World::WorldFacade::SetUnitGear(*field[0], GameEnums::GearPart::GC, std::string("gear-on-first"));

    const ZR::GameLog::LogData::StageParty block = World::GameLogRecord::StagePartyOf(f, PartyType::Default);
    EXPECT_EQ(block.power, f.GetPartyPower(*party));
    ASSERT_EQ(block.infield.size(), field.size());
    ASSERT_EQ(block.standby.size(), standby.size());
    std::vector<std::string> listed;
    for (const auto& u : block.infield) {
        listed.push_back(u.char_uid);
        EXPECT_EQ(u.await, 0) << u.char_uid;
    }
    for (const auto& u : block.standby) {
        listed.push_back(u.char_uid);
        EXPECT_EQ(u.await, 1) << u.char_uid;
    }
    // Field guids come first and standby guids after them, matching the order in which the two
    // lists of the block were read into listed.
    std::vector<std::string> expected = Guids(field);
    for (const std::string& g : Guids(standby)) expected.push_back(g);
    EXPECT_EQ(listed, expected);

    const auto& first = block.infield[0];
    EXPECT_EQ(first.char_idx, field[0]->worldGDUnit().GDUnit->id);
    EXPECT_EQ(first.char_lv, field[0]->worldUnitBodyLevel().Value);
    EXPECT_EQ(first.grade, ZR::EnumToString(field[0]->worldGDUnit().GDUnit->GradeName()));
    // One entry for three slots: the empty GA and GB are left out, not written as blank entries.
    // The assert also guards the reads of equip_data[0].
    ASSERT_EQ(first.equip_data.size(), 1u);
    EXPECT_EQ(first.equip_data[0].equip_uid, "gear-on-first");
    EXPECT_EQ(first.equip_data[0].equip_idx, gear->id);
    EXPECT_EQ(first.equip_data[0].equip_grade, ZR::EnumToString(gear->GradeName()));
    EXPECT_EQ(first.equip_data[0].equip_region, gear->region);

    // Both sides are kept as vectors of pairs, so the order of the synergies is compared as well
    // as their ids and counts.
    std::vector<std::pair<std::string, int32_t>> synergies, listedSynergies;
    for (const auto& [id, count] : World::GetSynergyCountsFromUnitEids(f, party->worldPartyUnitEids().Value))
        synergies.emplace_back(id, count);
    for (const auto& e : block.effects) listedSynergies.emplace_back(e.effect_id, e.stat);
    EXPECT_EQ(listedSynergies, synergies);
}

// The fixture account has no Eclipse party. That gives a zero power and empty lists instead of an
// exception, so a caller can log the block without looking for the party first.
TEST(StageGameLog, APartyTheAccountLacksGivesNoPowerAndEmptyLists) {
    TreeRig rig;
    rig.Login(FixtureLogin());
    rig.Build();
    const ZR::GameLog::LogData::StageParty block = World::GameLogRecord::StagePartyOf(rig.f(), PartyType::Eclipse);
    EXPECT_EQ(block.power, 0);
    EXPECT_TRUE(block.infield.empty());
    EXPECT_TRUE(block.standby.empty());
    EXPECT_TRUE(block.effects.empty());
}

}  // namespace
