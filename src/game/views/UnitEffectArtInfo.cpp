/*
 * Stores an effect's bone name without surrounding white space: " hand " becomes "hand", and a
 * blank name becomes empty.
 */
#include "game/views/UnitEffectArtInfo.h"

namespace Views {

void UnitEffectArtInfo::SetBoneName(const std::string& name) {
    const auto first = name.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        boneName_.clear();
        return;
    }
    const auto last = name.find_last_not_of(" \t\r\n\f\v");
    boneName_ = name.substr(first, last - first + 1);
}

}  // namespace Views
