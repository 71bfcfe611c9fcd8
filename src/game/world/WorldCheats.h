#pragma once
// The cheat calls of test builds: each sends one sequenced call to a cheat endpoint, and on an
// "OK" reply applies its change lists and copies the reply's own fields into the account. A
// field of 0 or an empty guid leaves what it names unchanged; a reply that is not "OK" changes
// nothing. `onDone` (may be empty) is told whether the reply was "OK", after the account was
// updated. Outside test builds the facade refuses these endpoints (WorldFacade::SendSeq).
#include <cstdint>
#include <functional>
#include <string>

#include "game/protocol/FuncRes.h"
#include "game/protocol/UnitReplies.h"

class WorldEntity;
namespace ZR::Res {
struct FuncResWithAddValuRes;
}

namespace World {

class WorldFacade;

using CheatDone = std::function<void(bool ok)>;

// What a unit's growth cheat reports: the level and the upper passive level when above 0, and
// each gear part whose guid is not empty.
void ApplyUnitCheatGrowth(WorldEntity& unitE, std::int32_t newLevel, std::int32_t newUpPsvLv,
                          const ZR::Res::Unit::Gears& gears);

// "hero/cheat_maxSlotLimit": the slot limit's expansion count becomes the reply's.
void CallCheatMaxSlotLimit(WorldFacade& f, const std::string& slotLimitID, CheatDone onDone);
// "field/cheat_forceClearZone": the main field's zone becomes the reply's next zone.
void CallCheatForceClearZone(WorldFacade& f, std::int32_t zoneToClear, CheatDone onDone);
// "gear/cheat_fullGrowth": the gear's upgrade level, and its enchant item when the reply names one.
void CallCheatGearFullGrowth(WorldFacade& f, const std::string& gearGuid, CheatDone onDone);
// "infidgn/cheat_setLastLevel": the abyss state and its buff list become the reply's. The floor
// sent is the last one cleared: a tester who picks floor N sends N - 1.
void CallCheatSetAbyssLastLevel(WorldFacade& f, std::int32_t abyssNo, std::int32_t lastLevel, CheatDone onDone);
// "player/testAddAllUnits" with the cheat's record; `onDone` gets the number of units granted
// (-1 when the reply was not "OK").
void CallCheatAddAllUnits(WorldFacade& f, bool missingOnly, bool topGradeOnly, const std::string& family,
                          std::function<void(std::int32_t granted)> onDone);
// "unit/cheat_fullGrowth": the unit named by the call.
void CallCheatUnitFullGrowth(WorldFacade& f, const std::string& unitGuid, bool levelUp, bool addGear, CheatDone onDone);
// "unit/cheat_fullGrowthAll": every entry of the reply in its order, on the unit of its guid
// (an entry naming no unit of the account is passed over).
void CallCheatUnitFullGrowthAll(WorldFacade& f, bool levelUp, bool upPsvLvUp, bool addGear, bool keepOldGear,
                                CheatDone onDone);
// The same; `onUnits` gets the number of entries of the reply (-1 when it was not "OK").
void CallCheatUnitFullGrowthAllCount(WorldFacade& f, bool levelUp, bool upPsvLvUp, bool addGear, bool keepOldGear,
                                     std::function<void(std::int32_t units)> onUnits);
// "unit/cheat_setLevel": the caller has set the level locally; the reply carries nothing more.
void CallCheatUnitSetLevel(WorldFacade& f, const std::string& unitGuid, std::int32_t newLv, CheatDone onDone);
// "embassy/cheat_fullGrowth": the reply's change lists only.
void CallCheatEmbassyFullGrowth(WorldFacade& f, CheatDone onDone);
// "asmt/testSetAllAchievesDone": the reply's change lists only.
void CallTestSetAllAchievesDone(WorldFacade& f, CheatDone onDone);
// "message/testSendRandomMails": `count` test mails to the player; the reply's change lists
// bring them.
void CallTestSendRandomMails(WorldFacade& f, std::int32_t count, CheatDone onDone);

}  // namespace World
