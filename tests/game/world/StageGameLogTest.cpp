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
using World::GameLogRecord::Json;
using WorldTreeTest::FixtureLogin;
using WorldTreeTest::TreeRig;

std::vector<std::string> Guids(const std::vector<WorldEntity*>& units) {
    std::vector<std::string> out;
    for (WorldEntity* u : units) out.push_back(u->worldUnitGuid().Value);
    return out;
}

// The field units come first (await 0), then the standby ones (await 1); a unit lists the gear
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
    ASSERT_FALSE(field.empty());

    // The first field unit wears one gear, in its last slot only.
    const auto& gears = rig.holder->GetList<GameData::JsonObject::Gear>();
    ASSERT_FALSE(gears.empty());
    const GameData::JsonObject::Gear* gear = gears.front();
    for (GameEnums::GearPart part : {GameEnums::GearPart::GA, GameEnums::GearPart::GB})
        World::WorldFacade::SetUnitGear(*field[0], part, std::nullopt);
    WorldEntity* worn = rig.w().CreateEntity();
    worn->AddWorldGearGuid("gear-on-first");
    worn->AddWorldGDGear(gear);
    World::WorldFacade::SetUnitGear(*field[0], GameEnums::GearPart::GC, std::string("gear-on-first"));

    const Json block = World::GameLogRecord::StagePartyBlock(f, PartyType::Default);
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block.begin().key(), "party_power");
    const Json& units = block.at("party_data");
    ASSERT_EQ(units.size(), field.size() + standby.size());
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < units.size(); ++i) {
        listed.push_back(units[i].at("char_uid").get<std::string>());
        EXPECT_EQ(units[i].at("await"), i < field.size() ? 0 : 1) << i;
    }
    std::vector<std::string> expected = Guids(field);
    for (const std::string& g : Guids(standby)) expected.push_back(g);
    EXPECT_EQ(listed, expected);

    const Json& first = units[0];
    EXPECT_EQ(first.at("char_idx"), field[0]->worldGDUnit().GDUnit->id);
    EXPECT_EQ(first.at("char_lv"), field[0]->worldUnitBodyLevel().Value);
    EXPECT_EQ(first.at("grade"), ZR::EnumToString(field[0]->worldGDUnit().GDUnit->GradeName()));
    EXPECT_EQ(first.at("equip_data"), Json::array({Json{{"equip_uid", "gear-on-first"},
                                                        {"equip_idx", gear->id},
                                                        {"equip_grade", ZR::EnumToString(gear->GradeName())},
                                                        {"equip_region", gear->region}}}));

    Json synergies = Json::array();
    for (const auto& [id, count] : World::GetSynergyCountsFromUnitEids(f, party->worldPartyUnitEids().Value))
        synergies.push_back(Json{{"effect_id", id}, {"stat", count}});
    EXPECT_EQ(block.at("effect_data"), synergies);
}

TEST(StageGameLog, APartyTheAccountLacksGivesNoPowerAndEmptyLists) {
    TreeRig rig;
    rig.Login(FixtureLogin());
    rig.Build();
    EXPECT_EQ(World::GameLogRecord::StagePartyBlock(rig.f(), PartyType::Eclipse),
              (Json{{"party_power", 0}, {"party_data", Json::array()}, {"effect_data", Json::array()}}));
}

}  // namespace
