#include "game/ui/hall/HallEnv.h"

#include <utility>

namespace UI::Hall {

namespace {
HallEnv& HallSlot() {
    static HallEnv env;
    return env;
}
}  // namespace

void HallEnv::Bind(HallEnv env) { HallSlot() = std::move(env); }
const HallEnv& HallEnv::Current() { return HallSlot(); }

}  // namespace UI::Hall
