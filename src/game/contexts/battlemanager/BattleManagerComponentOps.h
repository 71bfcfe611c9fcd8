#pragma once
// The queries of the essence incident's list of units left per enemy group.
#include <cstdint>

#include "contexts/BattleManagerComponents.h"

namespace BtlMgr {

// True when every group has no unit left (also for an empty list).
bool IsUnitLeftCountAllZero(const IncidentDefGroupIndexUnitLeftCountComponent& c);
// The number of groups with no unit left.
int32_t GetClearedGroupCount(const IncidentDefGroupIndexUnitLeftCountComponent& c);
// The highest group index with no unit left, -1 when there is none.
int32_t GetLastClearedGroupIndex(const IncidentDefGroupIndexUnitLeftCountComponent& c);

}  // namespace BtlMgr
