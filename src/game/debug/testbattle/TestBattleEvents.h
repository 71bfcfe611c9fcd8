#pragma once
// The event-bus interfaces of the test battle: a user unit was added to the test battle (the
// screen refreshes its stat rows), a damage mode to show on the screen's damage button, and the
// family picker as the screen opens it for a side.
#include <cstdint>

#include "game/viewdata/BattleEnums.h"

namespace Debug::TestBattle {

class ITestBattleEventHandler {
public:
    virtual ~ITestBattleEventHandler() = default;
    virtual void UserUnitAdded() = 0;
};

class ISkillTesterUIEventHandler {
public:
    virtual ~ISkillTesterUIEventHandler() = default;
    virtual void OnDamageToggle(int32_t mode) = 0;
};

class IUnitFamilyPicker {
public:
    virtual ~IUnitFamilyPicker() = default;
    virtual void Init(GameEnums::TeamType team) = 0;
};

}  // namespace Debug::TestBattle
