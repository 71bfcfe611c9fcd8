// The console's control of the main battle: the state transitions its manager runs next, and
// the teams the battle's AI drives.
#include <algorithm>
#include <string>
#include <vector>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/viewdata/BattleEnums.h"
#include "game/debug/console/DebugConsole.h"
#include "game/root/Contexts.h"

namespace Debug::Console {

namespace {

constexpr const char* kMainBattle = "MainBattle";

BattleManagerContext* MainBattle() {
    Contexts* contexts = Env().contexts;
    return contexts != nullptr ? contexts->battleManager(kMainBattle) : nullptr;
}

BattleManagerEntity* MainBattleState() {
    BattleManagerContext* manager = MainBattle();
    return manager != nullptr ? manager->btlMgrStateEntity() : nullptr;
}

}  // namespace

// Written whatever the battle's state: the manager's systems decide what comes of it.
void DebugConsole::WinMainBattle() {
    BattleManagerEntity* state = MainBattleState();
    if (state == nullptr) return;
    state->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Victory, 0.0f);
    Answer("btl-victory: the main battle goes from combat to victory");
}

void DebugConsole::LoseMainBattle() {
    BattleManagerEntity* state = MainBattleState();
    if (state == nullptr) return;
    state->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Defeat, 0.0f);
    state->ReplaceBtlMgrTransitToDefeat(GameEnums::BattleDefeatType::Eliminated);
    Answer("btl-defeat: the main battle goes from combat to defeat");
}

// The stage number is not used: the battle's own next stage follows its victory.
void DebugConsole::NextStage(std::int32_t) {
    BattleManagerEntity* state = MainBattleState();
    if (state == nullptr || state->hasBtlMgrStateTransition() || !state->isBtlMgrStateCombat()) return;
    state->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Victory, 0.0f);
    Answer("stage: the main battle's combat ends with a victory");
}

// Written back as a replacement, so the battle's listeners hear of it.
void DebugConsole::SwitchUserAI() {
    BattleManagerContext* manager = MainBattle();
    if (manager == nullptr) return;
    std::vector<GameEnums::TeamType> teams =
        manager->hasBtlMgrAITeamList() ? manager->btlMgrAITeamList().List : std::vector<GameEnums::TeamType>{};
    const auto user = std::find(teams.begin(), teams.end(), GameEnums::TeamType::User);
    const bool on = user == teams.end();
    if (on) teams.push_back(GameEnums::TeamType::User);
    else teams.erase(user);
    manager->ReplaceBtlMgrAITeamList(std::move(teams));
    Answer(std::string("user-ai: the user team is ") + (on ? "driven by the AI" : "the player's"));
}

}  // namespace Debug::Console
