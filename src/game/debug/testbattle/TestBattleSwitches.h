#pragma once
// The test battle screen's switches over the "TestBattle" battle: the start flag its units wait
// for, the damage mode (0 damage as usual, 1 no unit below 1 hit point, 2 no damage), the active
// skills' cooldowns of a team, the pause that keeps the rate it stopped, and the texts the screen
// shows each frame.
#include <cstdint>
#include <string>

#include "game/viewdata/BattleEnums.h"

class BattleContext;
class BattleManagerContext;

namespace Debug::TestBattle {

inline constexpr const char* kStartLabel = "전투 시작";
inline constexpr const char* kResetLabel = "전투 리셋";

// Sets or clears the flag on the battle manager's state entity; nothing without one.
void SetTestBattleStarted(BattleManagerContext& manager, bool started);

// The mode of the battle manager's no-death component; 0 without one.
int32_t DamageMode(BattleManagerContext& manager);
// Writes the next mode (0, 1, 2, then 0 again) and returns it.
int32_t NextDamageMode(BattleManagerContext& manager);
const char* DamageModeLabel(int32_t mode);

// Every unit of the team gets its active-skill cooldown replaced by 0.
void ResetActiveSkillCooltimes(BattleContext& battle, GameEnums::TeamType team);

// The pause button: a running rate goes to 0 and is kept in `saved`; a rate of 0 goes back to it.
float TogglePause(float rate, float& saved);

std::string BattleSpeedText(float timeScale);    // "현재 전투 속도: X1.0"
const char* PauseButtonText(float rate);          // "전투재개" while paused, "전투멈춤" otherwise
std::string ElapsedTimeText(float seconds);       // minutes and seconds, "01:05"

}  // namespace Debug::TestBattle
