#pragma once
// The states of a battle manager's state machine and the reasons a battle is lost, as the
// battle-manager components store them.
#include <cstdint>

namespace GameEnums {

enum class BattleState : std::int32_t {
    Boot = 0, Prepare = 1, Ready = 2, Story = 3, Combat = 4, Defeat = 5, Victory = 6, Teardown = 7, Restart = 8,
    Continue = 9
};

enum class BattleDefeatType : std::int32_t { Eliminated = 0, TimeOver = 1, GiveUp = 2 };

}  // namespace GameEnums
