// Item, stored-gear and stored-relic stacks, item expiry and the new-added calls.
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/GearRecords.h"
#include "game/world/support/WorldRig.h"

namespace {

using WorldTest::Json;
using WorldTest::WorldRig;

// Exercises the item, stored-gear and relic calls of the facade against a fresh WorldRig per test.
// The entity getters hand back the same stack for the same key, so a test can change a component
// on the returned entity and then ask the facade about it. Requests are recorded in
// rig.server.calls at the moment of the call, while replies take effect only in Deliver. An
// expectation placed before Deliver therefore shows what the facade did by itself.
TEST(InventoryStacks, AnItemNeverHeldLeavesAnEmptyStack) {
    WorldRig rig;
    EXPECT_EQ(rig.facade.GetInvenItemCount("POTION"), 0);
    // An item without any count still gets a usable entity, so the caller may dereference it at
    // once. It starts with add date 0 and no new-added mark.
    WorldEntity* e = rig.facade.GetItemEntity("POTION");
    EXPECT_EQ(e->worldLastAddDate().Value, 0);
    EXPECT_FALSE(World::WorldFacade::IsWorldConfNewAdded(*e));
    EXPECT_TRUE(e->isWorldInvenItemForInven());   // material
    // Having an entity does not put an item in the inventory view: the hidden item and the unknown
    // id both answer false, and neither throws.
    EXPECT_FALSE(rig.facade.GetItemEntity("HIDDEN_KEY")->isWorldInvenItemForInven());
    EXPECT_FALSE(rig.facade.GetItemEntity("NO_SUCH_ITEM")->isWorldInvenItemForInven());
    EXPECT_EQ(rig.facade.GetItemEntity("POTION"), e);
}

TEST(InventoryStacks, PredictionsAreUnboundedAndASpendClearsTheMark) {
    WorldRig rig;
    WorldEntity* e = rig.facade.GetItemEntity("POTION");
    e->ReplaceWorldConfNewAdded(true);
    // The Pre calls return the predicted count: 0 + 15 = 15, then 15 - 0 = 15, then 15 - 20 = -5.
    // Neither the cap nor zero limits it, so a negative count is a state that readers of the stack
    // can meet.
    EXPECT_EQ(rig.facade.PreAddItem("POTION", 15), 15);  // past maxCount 10
    EXPECT_TRUE(World::WorldFacade::IsWorldConfNewAdded(*e));
    // Spending 0 leaves 15 but still clears the mark, so the clearing depends on the call and not
    // on a changed count.
    EXPECT_EQ(rig.facade.PreSpendItem("POTION", 0), 15);
    EXPECT_FALSE(World::WorldFacade::IsWorldConfNewAdded(*e));
    EXPECT_EQ(rig.facade.PreSpendItem("POTION", 20), -5);
    // The two Replace calls differ only in the fourth argument: with 0 the passed 99 is dropped
    // without an error and -5 stays, with 1 it is written.
    World::WorldFacade::ReplaceWorldInvenItemCount(*e, "material", "POTION", 0, 99);
    EXPECT_EQ(e->worldInvenItemCount().Value, -5);
    World::WorldFacade::ReplaceWorldInvenItemCount(*e, "material", "POTION", 1, 99);
    EXPECT_EQ(e->worldInvenItemCount().Value, 99);
}

TEST(InventoryStacks, ExpiredItemsAreZeroedAndSentOnce) {
    WorldRig rig;
    const double t = 1'000'000;
    rig.facade.PreAddItem("TIMED_TICKET", 2);
    rig.facade.GetItemEntity("TIMED_TICKET")->ReplaceWorldLastAddDate(t);
    rig.facade.PreAddItem("POTION", 3);  // no time limit
    rig.gameTime = t + 600;
    // Time left is add date plus time limit minus game time. With 600 gone and 3000 left, the
    // ticket's limit is 3600.
    EXPECT_DOUBLE_EQ(rig.facade.GetInvenItemExpireTimeLeft("TIMED_TICKET"), 3000);
    EXPECT_EQ(rig.facade.GetInvenItemExpireTimeLeft("POTION"), 0);
    rig.facade.RemoveInvenExpiredItems();
    EXPECT_TRUE(rig.server.calls.empty());

    // One second past the limit of 3600, so the test does not depend on how the exact boundary is
    // treated.
    rig.gameTime = t + 3601;
    rig.facade.RemoveInvenExpiredItems();
    // The count is 0 before any reply is delivered: the facade zeroes the stack itself, and that
    // zero is what keeps the next call from sending the id again.
    EXPECT_EQ(rig.facade.GetInvenItemCount("TIMED_TICKET"), 0);
    EXPECT_EQ(rig.facade.GetInvenItemCount("POTION"), 3);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "inven/removeItems");
    EXPECT_EQ(rig.server.Last().request, Json({{"itemIDs", {"TIMED_TICKET"}}}));
    // already at 0: not sent again
    rig.facade.RemoveInvenExpiredItems();
    EXPECT_EQ(rig.server.calls.size(), 1u);
    rig.server.Deliver();
    EXPECT_EQ(rig.worldInst.applied.size(), 1u);
}

// A stack's key is the gear id plus suffixes, and the count by plain id reads the "#U0" stack
// alone. With 4 in "#U3", 2 in "#U0" and 5 in "#U0#P20" the answer is 2, not the sum of 11.
TEST(InventoryStacks, ColdGearCountReadsOnlyThePlainStack) {
    WorldRig rig;
    rig.facade.GetColdGearEntity("G_SWORD#U3")->ReplaceWorldArmoryColdGearCount(4);
    EXPECT_EQ(rig.facade.GetColdGearCount("G_SWORD"), 0);
    rig.facade.GetColdGearEntity("G_SWORD#U0")->ReplaceWorldArmoryColdGearCount(2);
    rig.facade.GetColdGearEntity("G_SWORD#U0#P20")->ReplaceWorldArmoryColdGearCount(5);
    WorldEntity* worn = rig.context.CreateEntity();  // a piece a unit wears is no stored gear
    worn->AddWorldGearGuid("g1");
    worn->AddWorldGDGear(rig.data.holder->Get<GameData::JsonObject::Gear>("G_SWORD"));
    worn->AddWorldGearUnitGuid("u1");
    EXPECT_EQ(rig.facade.GetColdGearCount("G_SWORD"), 2);
    WorldEntity* stack = rig.facade.GetColdGearEntity("G_SWORD#U3");
    // The test never sets the id object: the getter fills it from the key, "#U3" giving upgrade 3
    // and "G_SWORD" the gear record.
    EXPECT_EQ(stack->worldArmoryColdGearIDObj().CGIDObj->upgrade, 3);
    ASSERT_NE(stack->worldArmoryColdGearIDObj().GDGear, nullptr);
    EXPECT_EQ(stack->worldArmoryColdGearIDObj().GDGear->id, "G_SWORD");
    // The result has one entry per stack, not per stored piece, so the three keys give 3 whatever
    // their counts are.
    EXPECT_EQ(rig.facade.GetColdGearEsForSpecialty(GameEnums::Specialty::TNK).size(), 3u);
    EXPECT_TRUE(rig.facade.GetColdGearEsForSpecialty(GameEnums::Specialty::FLEX).empty());
    EXPECT_EQ(rig.facade.GetColdRelicCount("R_CROWN"), 0);
    // A new relic stack has no mark component at all, which is a different state from a mark set
    // to false.
    EXPECT_FALSE(rig.facade.GetColdRelicEntity("CR#R_CROWN")->hasWorldConfNewAdded());
}

// An empty wornBy still adds the wearer component, and that is how an unworn piece is written.
// With newAdded as nullopt the mark component is left out, so tests can tell "no mark" from "mark
// is false".
WorldEntity* AddGearPiece(WorldRig& rig, const std::string& guid, const char* gearID, const std::string& wornBy,
                          std::optional<bool> newAdded) {
    WorldEntity* e = rig.context.CreateEntity();
    e->AddWorldGearGuid(guid);
    e->AddWorldGDGear(rig.data.holder->Get<GameData::JsonObject::Gear>(gearID));
    e->AddWorldGearUnitGuid(wornBy);
    if (newAdded) e->AddWorldConfNewAdded(*newAdded);
    return e;
}

TEST(InventoryGear, PiecesByPartSpecialtyAndWearer) {
    WorldRig rig;
    AddGearPiece(rig, "g1", "G_SWORD", "", true);
    AddGearPiece(rig, "g2", "G_SWORD", "u1", false);
    AddGearPiece(rig, "g3", "G_SWORD", "", std::nullopt);
    AddGearPiece(rig, "g4", "G_BOW", "", true);
    // g1, g3 and g4 have an empty wearer; g2 is worn by u1 and is not counted.
    EXPECT_EQ(rig.facade.GetGearCountNotEquipped(), 3);
    EXPECT_EQ(rig.facade.GetGearEsForSpecialtyOlderFirst(GameEnums::Specialty::TNK).size(), 3u);
    // Only g1 is sent: g2's mark is false, g3 has none, and g4 is marked but is not picked for
    // this gear part. The mark is cleared at the call, so the repeat below sends nothing even
    // though no reply was delivered.
    rig.facade.UnsetNewAddedForGearPart(GameEnums::GearPart::GA);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "gear/unsetNewAdded");
    EXPECT_EQ(rig.server.Last().request, Json({{"gearGuids", {"g1"}}}));
    rig.facade.UnsetNewAddedForGearPart(GameEnums::GearPart::GA);  // nothing left to clear
    EXPECT_EQ(rig.server.calls.size(), 1u);
}

TEST(InventoryMarks, WhichUnsetCallsSend) {
    WorldRig rig;
    // Null lists and empty lists are treated alike: with nothing to name, no request goes out.
    rig.facade.UnsetNewAddedForInvenItems(nullptr, nullptr, nullptr);
    const std::vector<std::string> none;
    rig.facade.UnsetNewAddedForInvenItems(&none, &none, &none);
    EXPECT_TRUE(rig.server.calls.empty());

    // with no marked item the "all" call still goes out, with an empty list
    rig.facade.UnsetNewAddedForAllInvenItems();
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "inven/unsetNewAdded");
    // Json::array() is spelled out because an empty brace list would not build a JSON array.
    EXPECT_EQ(rig.server.Last().request["itemIDs"], Json::array());

    rig.facade.GetItemEntity("POTION")->ReplaceWorldConfNewAdded(true);
    rig.facade.GetItemEntity("herocoin")->ReplaceWorldConfNewAdded(true);
    rig.facade.UnsetNewAddedForAllInvenItems();
    // JSON arrays compare element by element, so the order of the ids is part of the expectation.
    EXPECT_EQ(rig.server.Last().request["itemIDs"], Json({"POTION", "herocoin"}));
    EXPECT_FALSE(World::WorldFacade::IsWorldConfNewAdded(*rig.facade.GetItemEntity("POTION")));

    // a relic stack that never had a mark gets one, cleared
    rig.facade.UnsetNewAddedForColdRelic(ZR::Types::ColdRelicID("R_CROWN"));
    WorldEntity* relic = rig.facade.GetColdRelicEntity("CR#R_CROWN");
    ASSERT_TRUE(relic->hasWorldConfNewAdded());
    EXPECT_FALSE(relic->worldConfNewAdded().Value);
    // One command carries all three kinds, and the kinds not asked for go out as empty lists. The
    // call takes the bare relic id, while the request holds the stack key with "CR#".
    EXPECT_EQ(rig.server.Last().request, Json({{"itemIDs", Json::array()}, {"cgIDs", Json::array()}, {"crIDs", {"CR#R_CROWN"}}}));
    rig.facade.UnsetNewAddedForColdGear(ZR::Types::ColdGearID("G_SWORD", 2, 0, ""));
    EXPECT_EQ(rig.server.Last().request["cgIDs"], Json({"G_SWORD#U2"}));
    // Four requests in total: two "all" calls, one relic and one gear.
    EXPECT_EQ(rig.server.calls.size(), 4u);
    // the replies are not used
    rig.server.Deliver();
    EXPECT_TRUE(rig.worldInst.applied.empty());
}

}  // namespace
