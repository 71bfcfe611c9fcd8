// Putting on a gear over the fixture account: what the part wears after each form of an OK
// reply, and what becomes of the gear worn before.
#include <gtest/gtest.h>

#include <string>

#include "contexts/WorldEntityIndices.h"
#include "game/world/WorldFacade.h"
#include "game/world/support/WorldTreeRig.h"

namespace {

using GameEnums::GearPart;

// A guid missing from the index and an entity still indexed but marked destroyed both count as
// gone, so the checks below don't depend on when a removed entity leaves the index.
bool Alive(WorldContext& w, const std::string& guid) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldGearGuid(w, guid);
    return e != nullptr && !e->isWorldDestroyed();
}

// u-0001 wears g-0001 on GA; a sword from the stored stack replaces it.
TEST(GearCalls, AReplacementTakesTheWornGearOffWhateverTheReplyNames) {
    const std::string sword =
        R"({"typeID": "GEAR_TNK_GA_SWORD_2", "guid": "g-new", "upgrade": 0, "point": 0, "unitGuid": "u-0001", "mcItemID": ""})";
    // No reply mentions g-0001. The three differ only in how g-new arrives and whether newGearGuid
    // names it, so the removal has to come from what the client knew the part was wearing.
    struct Case {
        const char* why;
        std::string reply;
    } cases[] = {
        {"the new gear in gearUpdated, no guid named", R"({"gearUpdated": )" + sword + R"(, "newGearGuid": ""})"},
        {"the new gear in gearUpdated and named", R"({"gearUpdated": )" + sword + R"(, "newGearGuid": "g-new"})"},
        {"the new gear made by a change list and named",
         R"({"wiChanges": [{"keys": ["gear", "add"], "valGear": )" + sword + R"(}], "newGearGuid": "g-new"})"},
    };
    // Each case needs a fresh rig, because a swap leaves g-new on the part and the next case must
    // start from g-0001.
    for (const Case& c : cases) {
        WorldTreeTest::TreeRig rig;
        rig.Login(WorldTreeTest::FixtureLogin());
        rig.Build();
        while (rig.server.Open() > 0) rig.server.Reply();
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), "u-0001");
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(World::WorldFacade::GetUnitGearGuidForPart(*unit, GearPart::GA).value_or(""), "g-0001");
        bool ok = false;
        rig.facade->CallPutOnGear("u-0001", "GEAR_TNK_GA_SWORD_2#U0", [&ok](bool done) { ok = done; });
        // The loop above has answered the calls left open by login and build, so the one open call
        // here is the put-on itself.
        ASSERT_EQ(rig.server.Open(), 1u);
        // The request carries the guid that was worn when the call was made, before any reply has
        // changed the part.
        EXPECT_EQ(rig.server.calls.back().request.value("oldGearGuid", std::string()), "g-0001");
        rig.server.Reply(c.reply);
        EXPECT_TRUE(ok) << c.why;
        EXPECT_EQ(World::WorldFacade::GetUnitGearGuidForPart(*unit, GearPart::GA).value_or(""), "g-new") << c.why;
        EXPECT_TRUE(Alive(rig.w(), "g-new")) << c.why;
        EXPECT_FALSE(Alive(rig.w(), "g-0001")) << c.why << ": the worn gear went back to storage";
    }
}

}  // namespace
