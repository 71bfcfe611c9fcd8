#include "game/battle/kits/KitViewData.h"

#include <stdexcept>


namespace Battle::Kits {

float EventTime(const BattleEntity& unit, Views::SpineInfo::EventT type, const std::string& motionName) {
    const Views::SpineInfo* info = unit.hasBattleUnitPropertySpineInfo() ? unit.battleUnitPropertySpineInfo().Value : nullptr;
    const Views::SpineInfo::CustomFrame* frame = info != nullptr ? info->TryGet(type, motionName) : nullptr;
    if (frame == nullptr) throw std::out_of_range("animation event " + motionName);
    return frame->EventTime();
}

}  // namespace Battle::Kits
