#pragma once
// What the unlock records test against: the account's progress, answered by the account model.
#include <cstdint>

#include "game/base/GameEnums.h"

namespace GameData::JsonObject {

class IUnlockState {
public:
    virtual ~IUnlockState() = default;
    virtual std::int32_t GetCurrZoneForUnlock() const = 0;
    virtual bool IsUnitGradeGotForUnlock(GameEnums::GradeName gradeName) const = 0;
    virtual std::int32_t GetEmbassyRegionTotalLevelForUnlock() const = 0;
    virtual std::int32_t GetEmbassyRegion1stLevelForUnlock() const = 0;
    virtual std::int32_t GetVipLevelForUnlock() const = 0;
};

}  // namespace GameData::JsonObject
