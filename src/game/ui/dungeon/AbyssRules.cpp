/*
 * Works out the abyss screens' decisions as plain functions without shared state, so the same
 * arguments give the same answer. The menu plan's floor is what the main screen passes on as the
 * centre of the ladder.
 */
#include "game/ui/dungeon/AbyssRules.h"

#include "game/base/text/ZRInteger.h"

namespace UI::Abyss {

MenuPlan PlanMenu(std::int32_t clearedAbyssNumber, std::int32_t clearedFloorNumber, std::int32_t levelCount, bool hasNextAbyss) {
    MenuPlan p;
    // With 7 of 10 floors cleared the plan is floor 8 of the same abyss. With 10 of 10 it names
    // the next abyss but keeps floor 10, so the ladder stays at the top.
    if (clearedFloorNumber < levelCount) {
        p.abyssNumber = clearedAbyssNumber;
        p.floorNumber = clearedFloorNumber + 1;
        return p;
    }
    p.lastFloorCleared = true;
    p.abyssNumber = clearedAbyssNumber + 1;
    p.floorNumber = levelCount;
    p.lastAbyssCleared = !hasNextAbyss;
    return p;
}

std::vector<LadderPanel> Ladder(std::int32_t centreFloor, std::int32_t levelCount, std::size_t panelCount) {
    std::vector<LadderPanel> out;
    out.reserve(panelCount);
    for (std::size_t i = 0; i < panelCount; ++i) {
        // Five panels around floor 1 name -1, 0, 1, 2 and 3; the first two are disabled.
        const std::int32_t f = centreFloor - 2 + static_cast<std::int32_t>(i);
        out.push_back({f, f >= 1 && f <= levelCount});
    }
    return out;
}

std::int64_t PowerLimit(std::int64_t stagePower, float rate) { return Utilities::ZRInteger::FloatMulti(stagePower, static_cast<double>(rate)); }

bool PowerAllows(bool floorLimited, std::int64_t partyPower, std::int64_t limit, bool testSwitchOff) {
    return !floorLimited || partyPower >= limit || testSwitchOff;
}

AfterVictory AfterVictoryOf(bool finalWave, std::int32_t floor, std::int32_t floorsPerBuff, std::int32_t levelCount) {
    if (!finalWave) return AfterVictory::Nothing;
    // Without floors per buff no pick is ever earned.
    if (floorsPerBuff <= 0 || floor % floorsPerBuff != 0 || floor == levelCount) return AfterVictory::Result;
    // With 10 floors and a buff every 5, floor 5 earns a pick; floor 10 does not.
    return AfterVictory::BuffPickThenResult;
}

}  // namespace UI::Abyss
