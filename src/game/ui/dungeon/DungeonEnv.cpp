#include "game/ui/dungeon/DungeonEnv.h"

#include <utility>

namespace UI::Dungeon {

namespace {
DungeonEnv& DungeonSlot() {
    static DungeonEnv env;
    return env;
}
}  // namespace

void DungeonEnv::Bind(DungeonEnv env) { DungeonSlot() = std::move(env); }
const DungeonEnv& DungeonEnv::Current() { return DungeonSlot(); }

}  // namespace UI::Dungeon
