#pragma once
// The base of the unlock records (stage, unit grade, embassy level and VIP level unlocks):
// the feature ids a condition of the account unlocks.
#include <string>
#include <vector>

#include "game/base/gamedata/Base.h"

namespace GameData::JsonObject {

class IUnlockState;  // the account state the unlock conditions are tested against

class UnlockBase : public Base {
public:
    std::vector<std::string> unlockIDs;
    ZR_RECORD(UnlockBase, unlockIDs)

    const std::vector<std::string>& UnlockIDs() const { return unlockIDs; }

    // True while the condition is not met.
    virtual bool IsStateLocked(const IUnlockState& state) const = 0;
    // The text shown for a locked feature.
    virtual std::string GetLockAlertMessage() const = 0;
};

}  // namespace GameData::JsonObject
