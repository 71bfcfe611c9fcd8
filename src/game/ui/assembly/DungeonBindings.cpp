#include "game/ui/assembly/DungeonBindings.h"

#include <utility>

#include "game/services/sound/AudioController.h"
#include "game/ui/dungeon/DungeonEnv.h"

namespace UI::Assembly {

void BindDungeonScreens(const ScreenBindings::Parts& parts) {
    UI::Dungeon::DungeonEnv d;
    d.world = parts.env != nullptr ? parts.env->world : nullptr;
    d.playSound = [](const std::string& id) { Controllers::AudioController::PlaySFX(id); };
    UI::Dungeon::DungeonEnv::Bind(std::move(d));
}

void UnbindDungeonScreens() { UI::Dungeon::DungeonEnv::Bind({}); }

}  // namespace UI::Assembly
