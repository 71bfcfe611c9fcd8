// The test battle in the client against the local game server, over the battle systems as they
// run: started as the consoles start it, its first preset's teams set up by the preset
// controller and the fight started; every unit of both teams comes out on the field, the
// preset's user units (queued after the party's fixed slots) as well as two added the pickers'
// way (into the first slots).
#if ZR_TEST_TOOLS
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"
#include "app/support/SteppedWalk.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/testbattle/TestBattleHelper.h"
#include "game/debug/testbattle/TestBattlePreset.h"
#include "game/debug/testbattle/TestBattleUI.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/UIBattle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct TestBattleInClient : LocalServerRun {};

// Every unit of a team that has come out on the field so far, by game-data id.
void Seen(BattleContext& battle, GameEnums::TeamType team, std::map<std::string, std::set<int32_t>>& seen) {
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
        if (!e->hasBattleTeam() || e->battleTeam().Value != team || !e->hasId()) continue;
        if (e->hasBattleGDUnit() && e->battleGDUnit().GDUnit != nullptr)
            seen[e->battleGDUnit().GDUnit->id].insert(e->id().Value);
    }
}

std::map<std::string, int> Counts(const std::map<std::string, std::set<int32_t>>& seen) {
    std::map<std::string, int> n;
    for (const auto& [id, ids] : seen) n[id] = static_cast<int>(ids.size());
    return n;
}

TEST_F(TestBattleInClient, APresetsTeamsAndUnitsAddedThePickersWayAllComeOutOnTheField) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(600, 1, 0));
    enum class Step { Lobby, Screen, Fight, Done };
    std::map<std::string, std::set<int32_t>> users, enemies;
    AppTest::SteppedWalk<Step> walk(Step::Lobby, kScreen, std::chrono::seconds(150));
    const std::map<std::string, int> expectedUsers = {{"ARCHER_R1", 2}, {"KNIGHT_R1", 2}, {"PRIEST_R1", 1}};
    const std::map<std::string, int> expectedEnemies = {{"GOBLIN_A", 2}, {"ORC_BOSS", 1}};
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui)) return *go;
        BattleContext* battle = view.contexts.battle(Debug::TestBattle::kBattleName);
        switch (walk.step) {
            case Step::Lobby:
                if (hub == nullptr || !AppTest::Settled(hub) || hub->IsAnyModalUIOpen() || walk.Waited() < 60)
                    return true;
                if (Debug::TestBattle::BeginTestBattle(&view.ui->Services())) walk.To(Step::Screen);
                return true;
            case Step::Screen: {
                auto* screen = dynamic_cast<Debug::TestBattle::TestBattleUI*>(hub->TopMenu());
                if (screen == nullptr || battle == nullptr ||
                    battle->GetGroup(BattleMatcher::BattleUnitSpawner()).count() < 2)
                    return true;
                Engine::SceneObject* preset = screen->gameObject()->Find("Presets/Preset0");
                auto* controller =
                    preset != nullptr ? preset->GetComponent<Debug::TestBattle::TestBattleController>() : nullptr;
                EXPECT_NE(controller, nullptr);
                if (controller == nullptr) return false;
                controller->SpawnUnit();
                controller->StartBattle();
                const Debug::TestBattle::HelperEnv units = Debug::TestBattle::ClientHelperEnv(&view.ui->Services());
                for (const char* id : {"KNIGHT_R1", "ARCHER_R1"})
                    Debug::TestBattle::TestBattleHelper::AddUnit(units, GameEnums::TeamType::User, id, 1);
                walk.To(Step::Fight);
                return true;
            }
            case Step::Fight:
                if (battle == nullptr) return true;
                // Everyone has come out once the counts are reached (each unit a spawner's
                // cooldown after the one before it). The battle runs on real time, so the wait
                // is the walk's, in real time: a count of frames lasts less the faster they run.
                Seen(*battle, GameEnums::TeamType::User, users);
                Seen(*battle, GameEnums::TeamType::Enemy, enemies);
                if (Counts(users) == expectedUsers && Counts(enemies) == expectedEnemies) {
                    walk.To(Step::Done);
                    return false;
                }
                return true;
            case Step::Done: return false;
        }
        return false;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(walk.step, Step::Done) << walk.why;
    EXPECT_EQ(Counts(users), expectedUsers);
    EXPECT_EQ(Counts(enemies), expectedEnemies);
}

}  // namespace
#endif
