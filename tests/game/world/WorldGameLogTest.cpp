// The game-log records the World builds: a valuable of a category this client does not know is
// written as "unknown" with no amount (and named in the log) instead of ending the client; the
// World's units, gears and relics go into their blocks with their own fields, in the blocks'
// key order; and the records carry the facade's account values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/types/Ids.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/GameLogEntities.h"
#include "game/world/WorldGameLog.h"
#include "game/world/support/WorldRig.h"

namespace {

namespace GL = World::GameLogRecord;
using ZR::Types::Valu::ValuObj;

// Only the category is overwritten; the item part with 3 herocoin stays filled. A builder that
// read the item without looking at the category would then log "herocoin" and 3 instead of
// "unknown" and 0, and the test would notice.
ValuObj OfCategory(const std::string& category) {
    ValuObj v = *ValuObj::CreateValuITM("herocoin", 3);
    v.category = category;
    return v;
}

// Writes the block through the game's own record writer, so the tests see the same keys and the
// same order as a real log entry.
template <class Block>
GL::Json AsJson(const Block& block) {
    GL::Json j;
    ZR::JsonLayer::WriteRecord(j, block);
    return j;
}

// One builder per entry kind, reduced to the valuable's type name (as "type") and amount.
struct Builder {
    const char* name;
    std::function<GL::Json(const ValuObj&)> entry;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for the loop over it.
const std::vector<Builder>& Builders() {
    static const std::vector<Builder> builders{
        {"reward_data",
         [](const ValuObj& v) {
             const auto r = GL::CommonKeyDataUtil::GetRewardData(v);
             return GL::Json{{"type", r.idx}, {"amt", r.amt}};
         }},
        {"pr_data", [](const ValuObj& v) { return AsJson(GL::CommonKeyDataUtil::GetPrData(v)); }},
        {"item_data",
         [](const ValuObj& v) {
             const auto i = GL::CommonKeyDataUtil::GetItemData(v);
             return GL::Json{{"type", i.idx}, {"amt", i.amt}};
         }},
        {"relic_delete",
         [](const ValuObj& v) {
             // This kind is reached through a whole record: the valuable is wrapped in a grant
             // result, and the first entry of the record's pr_data is taken out again.
             ZR::Res::AddValuResult result;
             result.valuObj = std::make_shared<ValuObj>(v);
             return GL::relic_delete({}, nullptr, "CR1", {result}).data["pr_data"][0];
         }},
    };
    return builders;
}

TEST(WorldGameLog, AValuableOfAnUnknownCategoryIsLoggedAsUnknown) {
    std::vector<std::string> warnings;
    // Collects the warnings into a local vector that the handler refers to. The handler is
    // therefore unbound at the end, or a later warning would write into a vector that is gone.
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    for (const Builder& b : Builders()) {
        // Names the builder in the failure message, since the same checks run for all of them.
        SCOPED_TRACE(b.name);
        // The vector is shared by the builders and compared as a whole, so it must start empty for
        // "exactly one warning" to hold.
        warnings.clear();
        GL::Json entry;
        ASSERT_NO_THROW(entry = b.entry(OfCategory("XYZ")));
        EXPECT_EQ(entry["type"], "unknown");
        EXPECT_EQ(entry["amt"], 0);
        EXPECT_EQ(warnings, std::vector<std::string>{
                                "Game log: a valuable of the unknown category \"XYZ\" is logged as unknown"});

        // The counter-check: a known category keeps its id and amount and raises no warning, so
        // the fallback is not simply taken for everything.
        warnings.clear();
        ASSERT_NO_THROW(entry = b.entry(OfCategory("ITM")));
        EXPECT_EQ(entry["type"], "herocoin");
        EXPECT_EQ(entry["amt"], 3);
        EXPECT_TRUE(warnings.empty());
    }
    ZR::Log::BindWarning(nullptr);
}

// Joins the keys in stored order with commas. Comparing the result catches an added, a lost and a
// moved key alike.
std::string Keys(const GL::Json& object) {
    std::string keys;
    for (const auto& [key, value] : object.items()) keys += (keys.empty() ? "" : ",") + key;
    return keys;
}

// The seven keys that open most of the records below. The gold record is checked against its own
// list, as it has no max_story and places pl and server_id last.
const std::string kGameBlock = "_time,nid,gnid,server_id,max_story,pl,rsn";

TEST(WorldGameLog, AUnitEntityGoesIntoItsBlockWithItsGuidAndLevel) {
    WorldTest::WorldRig rig;
    const auto* row = rig.data.holder->Get<GameData::JsonObject::Unit>("U_ROYAL_TNK");
    ASSERT_NE(row, nullptr);
    WorldEntity* unit = rig.context.CreateEntity();
    unit->AddWorldUnitGuid("u-1");
    unit->AddWorldUnitBodyLevel(7);
    unit->AddWorldGDUnit(row);

    // The first argument holds the account's values, max_story 4 and level 9, and the last one the
    // reason and the added reason. The unit's own level of 7 must end up in char_data and not in
    // pl.
    const GL::Record r = GL::char_create({4, 9}, *unit, {"gacha", "x"});
    EXPECT_EQ(Keys(r.data), kGameBlock + ",char_data,add_rsn");
    EXPECT_EQ(r.data["max_story"], 4) << "the account's values, not the bound ones";
    EXPECT_EQ(r.data["pl"], 9);
    EXPECT_EQ(r.data["rsn"], "gacha");
    // The unit's block sits in an array, even for a single unit.
    const GL::Json& c = r.data["char_data"][0];
    EXPECT_EQ(Keys(c), "idx,uid,region,lv,grade,disposition,role,stat");
    EXPECT_EQ(c["idx"], "U_ROYAL_TNK");
    EXPECT_EQ(c["uid"], "u-1");
    EXPECT_EQ(c["lv"], 7);
    EXPECT_EQ(c["region"], "ROYAL");
    EXPECT_EQ(c["disposition"], "TYPE_A");
    EXPECT_EQ(c["grade"], ZR::EnumToString(row->GradeName()));
    // The role is an array holding one object, and this unit has TNK as both its main and its sub
    // role. Comparing the dump fixes the shape as well as the values.
    EXPECT_EQ(c["role"].dump(), R"([{"main":"TNK","sub":"TNK"}])");
    EXPECT_EQ(c["stat"].size(), 10u);

    // A unit of its record alone has no guid and level 1; an entity without a record only its
    // guid and level.
    const GL::Json fromRow = AsJson(GL::CommonKeyDataUtil::GetCharData(*row));
    EXPECT_TRUE(fromRow["uid"].is_null());
    EXPECT_EQ(fromRow["lv"], 1);
    WorldEntity* bare = rig.context.CreateEntity();
    bare->AddWorldUnitGuid("u-2");
    // With no data row there is nothing to take an id or role from, so both stay empty instead of
    // the call failing. The level falls back to 1 because no body level was set.
    const auto noRow = GL::CharDataOf(*bare);
    EXPECT_EQ(noRow.uid, "u-2");
    EXPECT_EQ(noRow.lv, 1);
    EXPECT_TRUE(noRow.idx.empty());
    EXPECT_TRUE(noRow.role.empty());
}

TEST(WorldGameLog, GearsAndRelicsGoIntoTheirBlocks) {
    WorldTest::WorldRig rig;
    const auto* sword = rig.data.holder->Get<GameData::JsonObject::Gear>("G_SWORD");
    ASSERT_NE(sword, nullptr);
    // A stored stack: its count and the step of its id.
    WorldEntity* stack = rig.facade.GetColdGearEntity(ZR::Types::ColdGearID::FromGearID("G_SWORD").ToString());
    stack->ReplaceWorldArmoryColdGearCount(5);
    // The stack is known by its id and count, so the data holder goes along to find the gear's
    // row. The instance further down carries its row itself and gets by with an empty source.
    const GL::Record created = GL::equip_create({1, 2}, {rig.data.holder.get(), nullptr}, *stack, {"r", "a"});
    EXPECT_EQ(Keys(created.data), kGameBlock + ",equip_data,add_rsn");
    const GL::Json& e = created.data["equip_data"][0];
    EXPECT_EQ(Keys(e), "amt,idx,name,grade,region,type,enchant,option");
    EXPECT_EQ(e["amt"], 5);
    EXPECT_EQ(e["idx"], "G_SWORD");
    EXPECT_EQ(e["type"], "TNK_GA");
    EXPECT_EQ(e["region"], "ROYAL");
    // For a stack this is the step within its id, which is 0 for an id made from the gear alone.
    EXPECT_EQ(e["enchant"], 0);

    // A gear instance: count 1, and enchanted when it holds an enchant item.
    WorldEntity* gear = rig.context.CreateEntity();
    gear->AddWorldGDGear(sword);
    // The upgrade level must not leak into the block: enchant is expected to be 1 for the enchant
    // item, not 3.
    gear->AddWorldGearUpgrade(3);
    gear->AddWorldGearMCItemID("MC_GOBLIN");
    const auto single = GL::EquipDataOf({}, *gear);
    EXPECT_EQ(single.amt, 1);
    EXPECT_EQ(single.enchant, 1);
    EXPECT_EQ(single.grade, ZR::EnumToString(sword->GradeName()));
    EXPECT_EQ(GL::EnchantOf(*gear), std::optional<std::string>("MC_GOBLIN"));
    gear->ReplaceWorldGearMCItemID("");
    EXPECT_EQ(GL::EnchantOf(*gear), std::nullopt);

    WorldEntity* relic = rig.facade.GetColdRelicEntity(ZR::Types::ColdRelicID("R_CROWN").ToString());
    const GL::Record placed = GL::relic_create({1, 2}, *relic, {"r", "a"});
    EXPECT_EQ(Keys(placed.data), kGameBlock + ",relic_data,add_rsn");
    // The whole block is compared as text, which fixes the key order too. The grade is read from
    // the relic's row, so the test does not depend on which grade the table gives it.
    EXPECT_EQ(placed.data["relic_data"].dump(),
              R"([{"relic_idx":"R_CROWN","region":"ROYAL","grade":")" +
                  ZR::EnumToString(rig.data.holder->Get<GameData::JsonObject::Relic>("R_CROWN")->GradeName()) +
                  R"(","part":"RA"}])");
}

TEST(WorldGameLog, AGrantedUnitsRewardEntryCarriesItsGuid) {
    ZR::Res::AddValuResult unit;
    unit.valuObj = ValuObj::CreateValuUNT("U_ROYAL_TNK");
    unit.addedRes.unitGuid = "u-9";
    // No amount was given for the unit, and it is logged as 1. The guid comes from the grant
    // result, as the valuable itself only names the kind of unit.
    EXPECT_EQ(AsJson(GL::CommonKeyDataUtil::GetRewardData(unit)).dump(),
              R"({"type":"UNT","idx":"U_ROYAL_TNK","uid":"u-9","amt":1})");
    ZR::Res::AddValuResult gold;
    gold.valuObj = ValuObj::CreateValuCRN(CrnType::gold, 50);
    // Sets a guid on a currency grant as well, to show that the category decides and not the mere
    // presence of a guid.
    gold.addedRes.unitGuid = "u-9";
    EXPECT_EQ(GL::CommonKeyDataUtil::GetRewardData(gold).uid, "") << "only a unit names a guid";
}

TEST(WorldGameLog, CurrencyRecordsCarryTheAccountLevel) {
    // A spent amount keeps its sign: -5 goes in and -5 is logged as fcv. Of the account's two
    // values only the level, 9, has a key in this record.
    const GL::Record gold = GL::common_gamemoney({4, 9}, -5, 20, {"shop", "buy"});
    EXPECT_EQ(Keys(gold.data), "_time,nid,gnid,fcv,frv,pcv,prv,sk,rsn,add_rsn,pl,server_id");
    EXPECT_EQ(gold.data["pl"], 9);
    EXPECT_EQ(gold.data["fcv"], -5);
    const GL::Record crystal = GL::money({4, 9}, CrnType::crystal, 3, 7, {"r", "a"});
    // Other currencies use a record that starts with the common block and names the currency in
    // money_idx, so here the max_story of 4 is carried along as well.
    EXPECT_EQ(Keys(crystal.data), kGameBlock + ",money_idx,fcv,frv,pcv,prv,add_rsn");
    EXPECT_EQ(crystal.data["money_idx"], "crystal");
    EXPECT_EQ(crystal.data["max_story"], 4);
    EXPECT_EQ(crystal.data["rsn"], "r");
}

}  // namespace
