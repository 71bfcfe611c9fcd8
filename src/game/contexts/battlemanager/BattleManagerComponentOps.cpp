/*
 * Scans the units-left list for exact zeros, a group's index being its position in Value.
 */
#include "game/contexts/battlemanager/BattleManagerComponentOps.h"

#include <algorithm>

namespace BtlMgr {

bool IsUnitLeftCountAllZero(const IncidentDefGroupIndexUnitLeftCountComponent& c) {
    return std::all_of(c.Value.begin(), c.Value.end(), [](int32_t n) { return n == 0; });
}

int32_t GetClearedGroupCount(const IncidentDefGroupIndexUnitLeftCountComponent& c) {
    return static_cast<int32_t>(std::count(c.Value.begin(), c.Value.end(), 0));
}

int32_t GetLastClearedGroupIndex(const IncidentDefGroupIndexUnitLeftCountComponent& c) {
    // Walks back from the end, so {0, 3, 0, 2} gives 2. The signed index starts at -1 for an empty
    // list, which skips the loop.
    for (auto i = static_cast<int32_t>(c.Value.size()) - 1; i >= 0; --i) {
        if (c.Value[static_cast<std::size_t>(i)] == 0) return i;
    }
    return -1;
}

}  // namespace BtlMgr
