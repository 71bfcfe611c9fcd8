/*
 * Holds one process-wide ShopEnv: Bind replaces it whole, and Current lends it out read-only.
 */
#include "game/ui/shop/ShopEnv.h"

#include <utility>

namespace UI::Shop {

namespace {
ShopEnv& Slot() {
    static ShopEnv env;
    return env;
}
}  // namespace

void ShopEnv::Bind(ShopEnv env) { Slot() = std::move(env); }
const ShopEnv& ShopEnv::Current() { return Slot(); }

}  // namespace UI::Shop
