// The chapters' readiness and playable rules, one table of cases over the account (field zone,
// unlocks, units) and the screen and main-battle state the toolkit reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/tutorial/support/TutorialRig.h"

namespace {

using namespace ZR::Tutorial;
using TutorialTest::FakeToolkit;

// Area 1 waves 1 to 10 are zones 1 to 10, area 2 waves 1 to 8 zones 11 to 18.
std::string Zones() {
    std::string rows = "[";
    for (int z = 1; z <= 18; ++z) {
        const int area = z <= 10 ? 1 : 2, order = z <= 10 ? z - 1 : z - 11;
        rows += std::string(z > 1 ? "," : "") + R"({"zone":)" + std::to_string(z) + R"(,"area":)" + std::to_string(area) +
                R"(,"order":)" + std::to_string(order) + "}";
    }
    return rows + "]";
}

// Every key of `open` opens at zone 1; "far_key" only at zone 99.
std::string Unlocks(const std::vector<std::string>& open) {
    std::string ids;
    for (const std::string& k : open) ids += std::string(ids.empty() ? "" : ",") + "\"" + k + "\"";
    return R"([{"area":1,"wave":1,"zoneV2":1,"unlockIDs":[)" + ids + R"(]},{"area":9,"wave":9,"zoneV2":99,"unlockIDs":["far_key"]}])";
}

struct Case {
    const char* id = "";
    int area = 1, wave = 1;  // the current field zone
    std::vector<std::string> unlocked = {};
    bool calm = true, zoneEnter = false, fieldBattle = false, combat = false, bench = false;
    int units = 0;
    bool story = false;  // the story player is busy
    bool ready = false, playable = false;
};

struct PlayerRig {
    explicit PlayerRig(const Case& c)
        : world({{"FieldZoneV2", Zones()}, {"StageUnlock", Unlocks(c.unlocked)}}), toolkit(world.facade) {
        world.context.SetWorldMainDungeonZone(c.area == 1 ? c.wave : 10 + c.wave);
        toolkit.interrupted = !c.calm;
        toolkit.zoneEnterVisible = c.zoneEnter;
        toolkit.fieldBattleVisible = c.fieldBattle;
        toolkit.mainInCombat = c.combat;
        toolkit.benchHoldsUnit = c.bench;
        toolkit.stories.busy = c.story;
        for (int i = 0; i < c.units; ++i) {
            WorldEntity* e = world.context.CreateEntity();
            e->AddWorldGDUnit(nullptr);
            e->AddWorldUnitGuid("u-" + std::to_string(i));
        }
    }
    WorldTest::WorldRig world;
    FakeToolkit toolkit;
};

TEST(ChapterPlayers, ReadyAndPlayableRules) {
    const std::vector<Case> cases = {
        // Wave 1-1 not cleared: the first chapter plays over a calm lobby only.
        {.id = "TUT_001_A", .area = 1, .wave = 1, .ready = true, .playable = true},
        {.id = "TUT_001_A", .area = 1, .wave = 1, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_001_A", .area = 1, .wave = 2, .ready = false, .playable = false},
        {.id = "TUT_001_B", .area = 1, .wave = 2, .ready = true, .playable = true},
        {.id = "TUT_001_B", .area = 1, .wave = 3, .ready = true, .playable = false},
        {.id = "TUT_001_C", .area = 2, .wave = 8, .ready = true, .playable = true},
        {.id = "TUT_001_D", .area = 1, .wave = 3, .ready = false, .playable = true},
        {.id = "TUT_001_D", .area = 1, .wave = 3, .unlocked = {"bottom_unit"}, .ready = true, .playable = true},
        {.id = "TUT_001_D", .area = 1, .wave = 3, .unlocked = {"bottom_unit"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_001_E", .area = 1, .wave = 4, .ready = true, .playable = false},
        {.id = "TUT_001_G", .area = 1, .wave = 4, .ready = true, .playable = true},
        {.id = "TUT_001_H", .area = 1, .wave = 6, .ready = true, .playable = false},
        {.id = "TUT_001_I", .area = 1, .wave = 5, .ready = true, .playable = true},
        {.id = "TUT_001_J", .area = 1, .wave = 6, .ready = true, .playable = true},
        {.id = "TUT_001_K", .area = 2, .wave = 1, .ready = true, .playable = false},
        // Standby deck: its unlock, three units and the zone-enter popup, no calm lobby asked.
        {.id = "TUT_012", .area = 1, .wave = 5, .unlocked = {"standby_deck_slot"}, .calm = false, .zoneEnter = true, .units = 3, .ready = true, .playable = true},
        {.id = "TUT_012", .area = 1, .wave = 5, .unlocked = {"standby_deck_slot"}, .zoneEnter = true, .units = 2, .ready = false, .playable = true},
        {.id = "TUT_012", .area = 1, .wave = 5, .unlocked = {"standby_deck_slot"}, .zoneEnter = false, .units = 3, .ready = false, .playable = true},
        {.id = "TUT_012", .area = 1, .wave = 5, .zoneEnter = true, .units = 3, .ready = false, .playable = true},
        // Bench: a benched unit and the field battle screen of a battle still fighting, with no
        // story over it (the screen also shows under the victory story); an empty bench is not enough.
        {.id = "TUT_013", .area = 1, .wave = 5, .calm = false, .fieldBattle = true, .combat = true, .bench = true, .ready = true, .playable = true},
        {.id = "TUT_013", .area = 1, .wave = 5, .fieldBattle = true, .combat = true, .bench = false, .ready = false, .playable = true},
        {.id = "TUT_013", .area = 1, .wave = 5, .fieldBattle = false, .combat = true, .bench = true, .ready = false, .playable = true},
        {.id = "TUT_013", .area = 1, .wave = 5, .fieldBattle = true, .combat = false, .bench = true, .ready = false, .playable = true},
        {.id = "TUT_013", .area = 1, .wave = 5, .calm = false, .fieldBattle = true, .combat = true, .bench = true, .story = true, .ready = false, .playable = true},
        // Battle speed: the unlock, the main battle in combat and the field battle screen.
        {.id = "TUT_039", .area = 2, .wave = 1, .unlocked = {"x2_speed_up"}, .calm = false, .fieldBattle = true, .combat = true, .ready = true, .playable = true},
        {.id = "TUT_039", .area = 2, .wave = 1, .unlocked = {"x2_speed_up"}, .fieldBattle = true, .combat = false, .ready = false, .playable = true},
        {.id = "TUT_039", .area = 2, .wave = 1, .unlocked = {"x3_speed_up"}, .fieldBattle = true, .combat = true, .ready = false, .playable = true},
        {.id = "TUT_040", .area = 2, .wave = 1, .unlocked = {"x3_speed_up"}, .fieldBattle = true, .combat = true, .ready = true, .playable = true},
        {.id = "TUT_040", .area = 2, .wave = 1, .unlocked = {"x3_speed_up"}, .fieldBattle = false, .combat = true, .ready = false, .playable = true},
        // Member selection: 050 needs wave 1-8 cleared and starts over the popup (a menu).
        {.id = "TUT_050", .area = 1, .wave = 9, .calm = false, .zoneEnter = true, .ready = true, .playable = true},
        {.id = "TUT_050", .area = 1, .wave = 8, .zoneEnter = true, .ready = false, .playable = true},
        {.id = "TUT_050", .area = 1, .wave = 10, .zoneEnter = true, .ready = true, .playable = false},
        {.id = "TUT_051", .area = 2, .wave = 3, .calm = false, .zoneEnter = true, .ready = true, .playable = true},
        {.id = "TUT_051", .area = 2, .wave = 5, .zoneEnter = false, .ready = false, .playable = false},
        {.id = "TUT_052", .area = 2, .wave = 7, .zoneEnter = true, .ready = true, .playable = true},
        {.id = "TUT_052", .area = 2, .wave = 8, .zoneEnter = true, .ready = true, .playable = false},
    };
    for (const Case& c : cases) {
        PlayerRig rig(c);
        auto player = CreateChapterPlayer(c.id);
        ASSERT_NE(player, nullptr) << c.id;
        player->Init(rig.toolkit, nullptr);
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.area) + "-" + std::to_string(c.wave));
        EXPECT_EQ(player->IsReady(), c.ready);
        EXPECT_EQ(player->IsPlayable(), c.playable);
        EXPECT_EQ(player->GetTutorialID(), c.id);
    }
}

TEST(ChapterPlayers, TheStartUpRulesTheChaptersWhoseTemplatesAreAuthored) {
    std::vector<std::string> ruled;
    for (const auto& p : CreateTutorialPlayers())
        if (dynamic_cast<ChapterTutorialPlayer*>(p.get())) ruled.push_back(p->GetTutorialID());
    EXPECT_EQ(ruled, (std::vector<std::string>{"TUT_001_A", "TUT_001_B", "TUT_001_C", "TUT_001_D", "TUT_001_E", "TUT_001_G",
                                                "TUT_001_H", "TUT_001_I", "TUT_001_J", "TUT_001_K", "TUT_012", "TUT_013",
                                                "TUT_039", "TUT_040", "TUT_051", "TUT_052"}));
    EXPECT_EQ(FindChapterRule("TUT_002"), nullptr);
}

}  // namespace
