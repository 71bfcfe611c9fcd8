/*
 * Keeps one environment for the whole process: Bind moves a new one in, and Current returns it by
 * reference.
 */
#include "game/ui/village/buildings/BuildingEnv.h"

#include <utility>

namespace UI::Village {

namespace {
BuildingEnv& Slot() {
    static BuildingEnv env;
    return env;
}
}  // namespace

void BuildingEnv::Bind(BuildingEnv env) { Slot() = std::move(env); }
const BuildingEnv& BuildingEnv::Current() { return Slot(); }

}  // namespace UI::Village
