// The chapters' readiness and playable rules, one table of cases over the hub's own tutorial: the
// account of the fixture login (its field zone, its unlocks, its units), the windows open on the
// hub, the main battle's state and bench, and the story player (recorded here).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "game/root/Contexts.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/world/AreaFixture.h"

namespace {

using namespace TutorialHubTest;
using namespace ZR::Tutorial;

struct Case {
    const char* id = "";
    int area = 1, wave = 1;  // the current field zone
    std::vector<std::string> unlocked = {};
    // Not calm: a message popup over the lobby, or the window the case opens (the zone entry and
    // the field battle screen are menus, so a lobby under them is never calm; the rules that want
    // them do not ask for a calm lobby).
    bool calm = true, zoneEnter = false, fieldBattle = false, combat = false, bench = false;
    int units = 0;       // 0: the account's own units; n: the account keeps only n of them
    bool story = false;  // the story player is busy
    bool ready = false, playable = false;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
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
    return cases;
}

// The chapters that open a feature of the lobby: a calm lobby with the feature open.
const std::vector<Case>& FeatureCases() {
    static const std::vector<Case> cases = {
        {.id = "TUT_002", .unlocked = {"mailbox_open"}, .ready = true, .playable = true},
        {.id = "TUT_002", .unlocked = {"mailbox_open"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_002", .unlocked = {"friend_open"}, .ready = false, .playable = true},
        {.id = "TUT_004", .unlocked = {"station_open"}, .ready = true, .playable = true},
        {.id = "TUT_004", .unlocked = {"station_open"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_004", .unlocked = {"market_open"}, .ready = false, .playable = true},
        {.id = "TUT_005", .unlocked = {"market_open"}, .ready = true, .playable = true},
        {.id = "TUT_005", .unlocked = {"market_open"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_005", .unlocked = {"friend_open"}, .ready = false, .playable = true},
        {.id = "TUT_007", .unlocked = {"friend_open"}, .ready = true, .playable = true},
        {.id = "TUT_007", .unlocked = {"friend_open"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_007", .ready = false, .playable = true},
        {.id = "TUT_010", .unlocked = {"hall_open"}, .ready = true, .playable = true},
        {.id = "TUT_010", .unlocked = {"hall_open"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_010", .unlocked = {"station_open"}, .ready = false, .playable = true},
        {.id = "TUT_015", .unlocked = {"embassy_open"}, .ready = true, .playable = true},
        {.id = "TUT_015", .unlocked = {"embassy_open"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_015", .unlocked = {"hall_open"}, .ready = false, .playable = true},
        {.id = "TUT_021", .unlocked = {"station_friend_gatch"}, .ready = true, .playable = true},
        {.id = "TUT_021", .unlocked = {"station_friend_gatch"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_021", .unlocked = {"station_pickup_gatch"}, .ready = false, .playable = true},
        {.id = "TUT_022", .unlocked = {"station_pickup_gatch"}, .ready = true, .playable = true},
        {.id = "TUT_022", .unlocked = {"station_pickup_gatch"}, .calm = false, .ready = false, .playable = true},
        {.id = "TUT_022", .unlocked = {"station_friend_gatch"}, .ready = false, .playable = true},
    };
    return cases;
}

std::vector<Case> AllCases() {
    std::vector<Case> all = Cases();
    all.insert(all.end(), FeatureCases().begin(), FeatureCases().end());
    return all;
}

// The unlocked key sets of the cases, each once: the fixture's game data is made per set.
std::vector<std::vector<std::string>> UnlockSets() {
    std::vector<std::vector<std::string>> sets;
    for (const Case& c : AllCases())
        if (std::find(sets.begin(), sets.end(), c.unlocked) == sets.end()) sets.push_back(c.unlocked);
    return sets;
}

// The keys the rules read; the fixture's own unlock rows lose them (the VIP levels open the
// battle speeds by flags).
const std::set<std::string> kLessonKeys = {
    "bottom_unit",  "standby_deck_slot", "x2_speed_up", "x3_speed_up",  "friend_open",          "market_open",
    "mailbox_open", "station_open",      "hall_open",   "embassy_open", "station_friend_gatch", "station_pickup_gatch"};

// The fixture's game data over a field of 18 zones (area 1 waves 1 to 10 are zones 1 to 10,
// area 2 waves 1 to 8 zones 11 to 18, the zones past the fixture's copies of its last), where
// of the lesson keys exactly `open` open, at zone 1.
std::unique_ptr<GameData::JsonObject::GameDataSO> ReadinessData(const std::vector<std::string>& open) {
    return WorldAreaTest::FixtureHolderEdited([&open](GameData::FileObj& file) {
        if (file.name != "FieldZoneV2" && file.name != "StageUnlock" && file.name != "VipLevel") return;
        nlohmann::json doc = nlohmann::json::parse(file.jsonstr);
        nlohmann::json& rows = doc["rows"];
        if (file.name == "VipLevel") {
            for (nlohmann::json& row : rows) {
                row.erase("f_BattleSpeedx2");
                row.erase("f_BattleSpeedx3");
            }
        } else if (file.name == "FieldZoneV2") {
            const nlohmann::json last = rows.back();
            for (int z = last["zone"].get<int>() + 1; z <= 18; ++z) {
                nlohmann::json row = last;
                row["zone"] = z;
                row["area"] = z <= 10 ? 1 : 2;
                row["order"] = z <= 10 ? z - 1 : z - 11;
                rows.push_back(row);
            }
        } else {
            for (nlohmann::json& row : rows) {
                nlohmann::json kept = nlohmann::json::array();
                for (const auto& id : row["unlockIDs"])
                    if (!kLessonKeys.contains(id.get<std::string>())) kept.push_back(id);
                row["unlockIDs"] = kept;
            }
            nlohmann::json row = rows.front();
            row["area"] = 1;
            row["wave"] = 1;
            row["zoneV2"] = 1;
            row["unlockIDs"] = open;
            rows.push_back(row);
        }
        file.jsonstr = doc.dump();
    });
}

// The hub over that account, with the main battle's state entity, its logic service and the
// user's bench list.
class ChapterReadiness : public HubTutorialRig, public ::testing::WithParamInterface<std::vector<std::string>> {
protected:
    ChapterReadiness() : HubTutorialRig(ReadinessData(GetParam())) {}

    RecordingStories stories;
    Meta::RandomService random{"tutorial", 1};
    std::unique_ptr<Battle::LogicService> logic;
    BattleManagerEntity* state = nullptr;
    BattleEntity* bench = nullptr;

    void ConfigureTutorial(HubTutorial::Env& e) override {
        e.storyPlayer = [this]() -> UI::IStoryPlayer* { return &stories; };
    }
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        BattleContext& battle = *rig.contexts.battle("MainBattle");
        BattleManagerContext& manager = *rig.contexts.battleManager("MainBattle");
        state = manager.CreateEntity();
        state->isBtlMgrState(true);
        Battle::LogicServiceEnv e;
        e.battle = &battle;
        e.manager = &manager;
        e.world = &rig.w();
        e.battleName = "MainBattle";
        e.gameData = rig.holder.get();
        e.random = &random;
        logic = std::make_unique<Battle::LogicService>(std::move(e));
        battle.SetBattleLogicService(logic.get());
        bench = battle.CreateEntity();
        bench->AddBattleDeckOutFieldUnits(std::vector<std::int32_t>{-1, -1, -1});
        bench->AddBattleTeam(GameEnums::TeamType::User);
    }
    void TearDown() override {
        if (!HasFatalFailure() && hub) Clear();
        if (logic) rig.contexts.battle("MainBattle")->RemoveBattleLogicService();
        HubTutorialRig::TearDown();
    }

    std::vector<WorldEntity*> Units() {
        return rig.w().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).GetEntities();
    }
    // The account, the hub's windows, the main battle and the story player as the case has them.
    void Arrange(const Case& c) {
        rig.w().ReplaceWorldMainDungeonZone(c.area == 1 ? c.wave : 10 + c.wave);
        for (std::vector<WorldEntity*> units = Units(); c.units > 0 && units.size() > static_cast<std::size_t>(c.units); units = Units())
            units.back()->Destroy();
        stories.busy = c.story;
        state->isBtlMgrStateCombat(c.combat);
        bench->ReplaceBattleDeckOutFieldUnits({c.bench ? Units().front()->id().Value : -1, -1, -1});
        if (c.zoneEnter) {
            Engine::SceneObject* menu = hub->PushMenu("MainLobby/ZoneEnterPopup");
            auto* popup = menu ? menu->GetComponent<UI::ZoneEnterPopup>() : nullptr;
            ASSERT_NE(popup, nullptr);
            popup->Init(rig.w().worldMainDungeonZone().Zone);  // as the lobby's enter button opens it
        }
        if (c.fieldBattle) {
            ASSERT_NE(hub->PushMenu("Field/FieldBattle"), nullptr);
        }
        if (!c.calm && !c.zoneEnter && !c.fieldBattle) hub->OpenMsgPopup("", "Over the lobby", 1, nullptr, "UI_MESSAGE_POPUP");
        AdvanceUnscaled(0.25f);  // the windows open
    }
    // The windows closed, the popups by the back key as a player closes them.
    void Clear() {
        hub->ForceCloseAllMenu();
        for (int i = 0; i < 4 && !Popups().empty(); ++i) PressBack();
        AdvanceUnscaled(0.25f);
    }
};

TEST_P(ChapterReadiness, ReadyAndPlayableRules) {
    // The cases of this set of unlocks, those that keep fewer units last (they go for good).
    std::vector<Case> cases;
    for (const Case& c : AllCases())
        if (c.unlocked == GetParam()) cases.push_back(c);
    std::stable_sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) {
        return (a.units == 0 ? INT_MAX : a.units) > (b.units == 0 ? INT_MAX : b.units);
    });
    ASSERT_GE(Units().size(), 3u) << "the fixture account has units of its own";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.area) + "-" + std::to_string(c.wave));
        Arrange(c);
        if (HasFatalFailure()) return;
        auto player = CreateChapterPlayer(c.id);
        ASSERT_NE(player, nullptr) << c.id;
        player->Init(Toolkit(), nullptr);
        EXPECT_EQ(player->IsReady(), c.ready);
        EXPECT_EQ(player->IsPlayable(), c.playable);
        EXPECT_EQ(player->GetTutorialID(), c.id);
        Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Unlocks, ChapterReadiness, ::testing::ValuesIn(UnlockSets()),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
                             std::string name = info.param.empty() ? "none" : "";
                             for (const std::string& k : info.param) name += k;
                             std::erase(name, '_');
                             return name;
                         });

TEST(ChapterPlayers, TheStartUpRulesTheChaptersWhoseTemplatesAreAuthored) {
    std::vector<std::string> ruled;
    for (const auto& p : CreateTutorialPlayers())
        if (dynamic_cast<ChapterTutorialPlayer*>(p.get())) ruled.push_back(p->GetTutorialID());
    EXPECT_EQ(ruled, (std::vector<std::string>{
                         "TUT_001_A", "TUT_001_B", "TUT_001_C", "TUT_001_D", "TUT_001_E", "TUT_001_G", "TUT_001_H",
                         "TUT_001_I", "TUT_001_J", "TUT_001_K", "TUT_002",   "TUT_050",   "TUT_010",   "TUT_004",
                         "TUT_020",   "TUT_005",   "TUT_012",   "TUT_013",   "TUT_015",   "TUT_039",   "TUT_028",
                         "TUT_040",   "TUT_022",   "TUT_029",   "TUT_024",   "TUT_031",   "TUT_007",   "TUT_021",
                         "TUT_049",   "TUT_051",   "TUT_052"}));
}

}  // namespace
