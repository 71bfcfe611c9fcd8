/*
 * Keeps one process-wide WorldMapEnv, default-constructed on first use, which Bind replaces whole
 * and Current returns by reference.
 */
#include "game/ui/worldmap/WorldMapEnv.h"

#include <utility>

namespace UI::WorldMap {

namespace {
WorldMapEnv& WorldMapSlot() {
    static WorldMapEnv env;
    return env;
}
}  // namespace

void WorldMapEnv::Bind(WorldMapEnv env) { WorldMapSlot() = std::move(env); }
const WorldMapEnv& WorldMapEnv::Current() { return WorldMapSlot(); }

}  // namespace UI::WorldMap
