/*
 * Provides the dungeon screens with their world, sound, figure loader and floor-view maker, and
 * fills the random-reward popup from the item records. The popup step reads its world back from
 * the provided environment, so it does nothing useful until the binding has run.
 */
#include "game/ui/assembly/DungeonBindings.h"

#include "game/ui/assembly/Provide.h"
#include <utility>

#include "game/services/sound/AudioController.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/types/Valu.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/dungeon/DungeonEnv.h"
#include "game/meta/AssetService.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/WorldFacade.h"

namespace UI::Assembly {

void BindDungeonScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    UI::Dungeon::DungeonEnv d;
    d.world = parts.env != nullptr ? parts.env->world : nullptr;
    d.playSound = [](const std::string& id) { Controllers::AudioController::PlaySFX(id); };
    // The figures come as the unit screens' bodies do (bound before this).
    d.loadFigure = [services = parts.services](const std::string& prefabPath,
                                               Engine::SceneObject& parent) -> Engine::SceneObject* {
        // Looked up on each call, so the unit environment in force at that moment does the
        // loading; an empty loader gives null.
        const auto& load = UI::Unit::UnitEnv::Of(services).loadBody;
        return load ? load(prefabPath, parent) : nullptr;
    };
    Meta::IEngineAssetService* assets = parts.env != nullptr ? parts.env->assets : nullptr;
    // A floor view stands beside the hub under the scene's top object, outside its canvases.
    d.createFloorView = [assets, services]() -> Engine::SceneObject* {
        UIBattle* hub = UIBattle::Of(services);
        if (assets == nullptr || hub == nullptr || hub->gameObject() == nullptr) return nullptr;
        // Climbs from the hub to the object without a parent; a hub that is itself at the top is
        // used directly.
        Engine::SceneObject* top = hub->gameObject();
        while (top->parent() != nullptr) top = top->parent();
        auto prefab = assets->LoadAssetPrefabUI(UI::Abyss::AbyssFloorView::kTemplate);
        // Both the load result and the prefab inside it are tested before an instance is made.
        if (!prefab || !prefab->prefab()) return nullptr;
        return &prefab->CreateInst(*top, false);
    };
    Provide(*parts.services, std::move(d));
}

void UnbindDungeonScreens(Engine::ServiceSet& services) {
    Withdraw<UI::Dungeon::DungeonEnv>(services);
    // The pool lives outside the service set, so withdrawing the environment does not reset it.
    UI::Abyss::AbyssFloorViewPool::Reset();
}

void InitIconInfoPopup(int popup, Engine::SceneObject& modal, const ZR::Types::Valu::ValuObj& valu) {
    // Other popup kinds leave here with the modal untouched.
    if (popup != static_cast<int>(UI::UIIconInfoHelper::Popup::RandomReward)) return;
    auto* view = modal.GetComponent<UI::DungeonCommon::DungeonRandomRewardPopup>();
    World::WorldFacade* world = UI::Dungeon::DungeonEnv::Of(modal).world;
    const auto* gameData = world != nullptr ? world->GameData() : nullptr;
    if (view == nullptr || gameData == nullptr) return;
    // The valuable's type name is the item's key; an unknown key leaves the popup as it was.
    const auto* item = gameData->Get<GameData::JsonObject::Item>(valu.GetTypeNameInCategory());
    if (item == nullptr) return;
    std::vector<ZR::Types::Valu::ValuObj> candidates;
    for (const auto& c : item->rbdGCObj_candis)
        if (c != nullptr) candidates.push_back(*c);
    view->Initialized(item->NameTextID(), candidates);
}

}  // namespace UI::Assembly
