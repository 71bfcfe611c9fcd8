#pragma once
// The abyss screens' rules that read nothing but their arguments: where the next challenge
// goes from the World's abyss, the floor ladder around a floor, the power limit of a floor,
// and what a won floor shows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace UI::Abyss {

// The main screen's build from the abyss the World stands in and its highest cleared floor.
struct MenuPlan {
    std::int32_t abyssNumber = 0;  // where the next challenge goes
    std::int32_t floorNumber = 0;
    bool lastFloorCleared = false;  // every floor of the World's abyss is cleared
    bool lastAbyssCleared = false;  // and the abyss table has no next abyss
};
// `levelCount` is the floors of the World's abyss; `hasNextAbyss` whether the table has a row
// for the abyss after it.
MenuPlan PlanMenu(std::int32_t clearedAbyssNumber, std::int32_t clearedFloorNumber, std::int32_t levelCount, bool hasNextAbyss);

// One panel of the floor ladder: the floor it names and whether it is a real floor.
struct LadderPanel {
    std::int32_t floor = 0;
    bool enabled = false;
};
// Panel i names floor centre - 2 + i; panels below floor 1 or above the top floor are inert.
std::vector<LadderPanel> Ladder(std::int32_t centreFloor, std::int32_t levelCount, std::size_t panelCount);

// The least party power of a floor with a power limit: floor(power x rate).
std::int64_t PowerLimit(std::int64_t stagePower, float rate);
// A start is allowed on a floor without a limit, with a party power at the limit or above, or
// (test builds) with the World's power-limit switch off.
bool PowerAllows(bool floorLimited, std::int64_t partyPower, std::int64_t limit, bool testSwitchOff);

// What a won floor shows once the finish reply came.
enum class AfterVictory {
    Nothing,             // the victory was not in the floor's last wave
    Result,              // the victory result
    BuffPickThenResult,  // a buff pick first (a buff interval is complete and floors follow)
};
AfterVictory AfterVictoryOf(bool finalWave, std::int32_t floor, std::int32_t floorsPerBuff, std::int32_t levelCount);

}  // namespace UI::Abyss
