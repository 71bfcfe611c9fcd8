/*
 * Turns a valuable's category text into the enum by table position ("ITM" gives 1), so table and
 * enum order must match.
 */
#include "game/protocol/BaseTypes.h"

namespace ZR::Proto {

std::optional<ValuCategory> TryCategory(const ValuPtr& v) {
    if (!v) return std::nullopt;
    static const char* const names[] = {"CRN", "ITM", "UNT", "GER", "RLC", "HXP"};
    for (int32_t i = 0; i < 6; ++i)
        if (v->category == names[i]) return static_cast<ValuCategory>(i);
    return std::nullopt;
}

}  // namespace ZR::Proto
