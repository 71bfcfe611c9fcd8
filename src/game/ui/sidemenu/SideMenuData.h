#pragma once
// What the side menu's screens read through their environment: game-data rows by id and whole
// tables, and the World's listener entity their rows listen on; none (or empty) while there is
// no account.
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/WorldFacade.h"

namespace UI::SideMenu {

template <class T>
const T* SideMenuRow(const Engine::SceneObject* at, const std::string& id) {
    World::WorldFacade* f = SideMenuEnv::Of(at).world;
    const auto* data = f != nullptr ? f->GameData() : nullptr;
    return data != nullptr ? data->Get<T>(id) : nullptr;
}

template <class T>
std::vector<const T*> SideMenuRows(const Engine::SceneObject* at) {
    World::WorldFacade* f = SideMenuEnv::Of(at).world;
    const auto* data = f != nullptr ? f->GameData() : nullptr;
    std::vector<const T*> out;
    if (data == nullptr) return out;
    for (const auto* r : data->GetList<T>()) out.push_back(r);
    return out;
}

inline WorldEntity* SideMenuListener(const Engine::SceneObject* at) {
    const SideMenuEnv& env = SideMenuEnv::Of(at);
    return env.contexts != nullptr ? env.contexts->world().worldListenerUIEntity() : nullptr;
}

}  // namespace UI::SideMenu
