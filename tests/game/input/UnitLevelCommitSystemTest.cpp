// The unit level commit: one call per burst of level-ups, half a second of game time after the last.
#include "game/input/UnitLevelCommitSystem.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/input/support/InputRig.h"

namespace {

using InputTest::InputRig;
using InputTest::Json;

// A row holds the price of leaving its level, so going from 10 to 13 adds up rows 10, 11 and 12.
// Row 13 has deliberately different figures: if it were counted, the 600 from the exp column would
// become 1599 and the holy branches would no longer be 0.
constexpr const char* Levels = R"([
    {"level":10,"exp":100,"essence":10,"gold":1000,"holyBranch":0},
    {"level":11,"exp":200,"essence":20,"gold":2000,"holyBranch":0},
    {"level":12,"exp":300,"essence":30,"gold":3000,"holyBranch":0},
    {"level":13,"exp":999,"essence":99,"gold":9999,"holyBranch":9}])";

// What the unit screen does on one press: the level goes up and the burst's marker is refreshed.
void Press(InputRig& rig, WorldEntity& unit) {
    // Read before the level changes, because a new marker has to remember the level the burst
    // began at.
    const int32_t before = unit.worldUnitBodyLevel().Value;
    unit.ReplaceWorldUnitBodyLevel(before + 1);
    for (WorldEntity* e : rig.contexts.world().GetEntities()) {
        // A marker of the same unit is refreshed: its old level stays and only its time moves,
        // which restarts the wait. One already flagged as destroyed belongs to a committed burst
        // and is passed over, so the press opens a new burst.
        if (e->hasWorldUnitOldLevel() && !e->isWorldDestroyed() && e->worldUnitOldLevel().UnitGuid == unit.worldUnitGuid().Value) {
            e->ReplaceWorldUnitOldLevel(e->worldUnitOldLevel().UnitGuid, e->worldUnitOldLevel().OldLevel, rig.gameTime);
            return;
        }
    }
    rig.contexts.world().CreateEntity()->AddWorldUnitOldLevel(unit.worldUnitGuid().Value, before, rig.gameTime);
}

TEST(UnitLevelCommit, ABurstFromTenToThirteenIsOneCallWithTheCostsOfTenElevenAndTwelve) {
    InputRig rig(InputTest::Tables{{"UnitLevel", Levels}});
    WorldEntity* unit = rig.Unit("u1", "UNIT_A", 10);
    for (int i = 0; i < 3; ++i) {
        Press(rig, *unit);
        rig.Frame();
        rig.gameTime += 0.2;
    }
    EXPECT_TRUE(rig.server.calls.empty()) << "0.4 s after the first press, 0 s after the last";
    rig.gameTime += 0.2;  // the last press was 0.4 s ago
    rig.Frame();
    EXPECT_TRUE(rig.server.calls.empty());
    rig.gameTime += 0.1;  // 0.5 s
    rig.server.Reply("unit/levelUp", Json{{"fec", "OK"}, {"unitGuid", "u1"}, {"oldLv", 10}, {"newLv", 13}});
    // Only the execute step runs, without the clean-up that Frame() adds, so the marker can be
    // inspected between the two.
    rig.tree->Execute();
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "unit/levelUp");
    // Crystal is 100+200+300, essence 10+20+30 and gold 1000+2000+3000. The crystal cost comes
    // from the table's exp column.
    EXPECT_EQ(rig.server.Last().request, (Json{{"unitGuid", "u1"}, {"oldLv", 10}, {"newLv", 13}, {"cliReqCrystal", 600},
                                              {"cliReqEssence", 60}, {"cliReqGold", 6000}, {"cliReqHolyBranch", 0}}));
    int markers = 0;
    for (WorldEntity* e : rig.contexts.world().GetEntities()) {
        if (e->hasWorldUnitOldLevel()) {
            ++markers;
            EXPECT_TRUE(e->isWorldDestroyed());
        }
    }
    EXPECT_EQ(markers, 1);
    // The time condition still holds in this second run, so the destroyed flag alone keeps the
    // marker from being sent again.
    rig.tree->Execute();
    EXPECT_EQ(rig.server.calls.size(), 1u) << "a flagged marker is not sent twice";

    rig.server.Deliver();
    ASSERT_EQ(rig.LogNames(), std::vector<std::string>{"char_levelup"});
    const Json& log = rig.logs[0].data;
    EXPECT_EQ(log.at("old_char_data"), (Json::array({Json{{"idx", "UNIT_A"}, {"uid", "u1"}, {"lv", 10}}})));
    EXPECT_EQ(log.at("cur_char_data")[0].at("lv"), 13);
    EXPECT_EQ(log.at("pr_data"), (Json::array({Json{{"type", "crystal"}, {"amt", 600}}, Json{{"type", "essence"}, {"amt", 60}},
                                               Json{{"type", "gold"}, {"amt", 6000}}})))
        << "the holy branches, 0, are left out";
}

// Markers are kept per unit guid, so two units pressed in the same moment are committed
// separately, each from its own old level.
TEST(UnitLevelCommit, TwoUnitsOfOneBurstGiveTwoCallsAndALaterPressStartsANewMarker) {
    InputRig rig(InputTest::Tables{{"UnitLevel", Levels}});
    WorldEntity* a = rig.Unit("ua", "UNIT_A", 10);
    WorldEntity* b = rig.Unit("ub", "UNIT_B", 12);
    Press(rig, *a);
    Press(rig, *b);
    rig.gameTime += 0.5;
    rig.Frame();
    ASSERT_EQ(rig.server.calls.size(), 2u);
    // The first burst took the unit from 10 to 11, so this one goes from 11 to 12 and costs row 11
    // alone: 200 crystal.
    Press(rig, *a);  // next frame: a new burst from level 11
    rig.gameTime += 0.5;
    rig.Frame();
    ASSERT_EQ(rig.server.calls.size(), 3u);
    EXPECT_EQ(rig.server.Last().request.at("oldLv"), 11);
    EXPECT_EQ(rig.server.Last().request.at("newLv"), 12);
    EXPECT_EQ(rig.server.Last().request.at("cliReqCrystal"), 200);
}

// Two presses take the level from 10 to 12, which costs rows 10 and 11: 300 crystal and 3000 gold.
// The refusal must undo both levels, not just the last, and write no level-up log.
TEST(UnitLevelCommit, ARefusedCommitPutsTheLevelAndTheCostsBack) {
    InputRig rig(InputTest::Tables{{"UnitLevel", Levels}});
    WorldEntity* unit = rig.Unit("u1", "UNIT_A", 10);
    Press(rig, *unit);
    Press(rig, *unit);
    rig.gameTime += 0.5;
    rig.server.ReplyFec("unit/levelUp", "UNIT_LEVEL_MAX");
    rig.Frame();
    // Taken after the commit and before the reply, so the difference measured below is exactly
    // what the refusal gives back.
    const int64_t crystalBefore = rig.facade.GetVaultCurrency(CrnType::crystal);
    rig.server.Deliver();
    EXPECT_EQ(unit->worldUnitBodyLevel().Value, 10);
    EXPECT_EQ(rig.facade.GetVaultCurrency(CrnType::crystal), crystalBefore + 300);
    EXPECT_EQ(rig.facade.GetVaultCurrency(CrnType::gold), 3000);
    EXPECT_TRUE(rig.logs.empty());
    EXPECT_EQ(rig.refusals, std::vector<std::string>{"unit/levelUp UNIT_LEVEL_MAX"});
}

TEST(UnitLevelCommit, AMarkerWhoseUnitIsGoneIsDroppedWithoutACall) {
    InputRig rig(InputTest::Tables{{"UnitLevel", Levels}});
    rig.contexts.world().CreateEntity()->AddWorldUnitOldLevel("gone", 3, rig.gameTime);
    // One second is well past the half-second wait, so the missing call is due to the missing unit
    // and not to the timing.
    rig.gameTime += 1;
    rig.Frame();
    EXPECT_TRUE(rig.server.calls.empty());
}

}  // namespace
