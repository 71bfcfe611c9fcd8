#include "ClientDrops.h"

#include <string_view>

#include "game/battle/LootDrops.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"

namespace App {

ClientDropViewServices::ClientDropViewServices(Meta::IEngineAssetService* assets, std::function<UI::EventManager*()> bus)
    : assets_(assets), bus_(std::move(bus)) {}

std::shared_ptr<const ::Battle::BattleDropMovementConfig> ClientDropViewServices::BattleDropEffectSO(BattleContext& battle) {
    if (assets_ == nullptr) return nullptr;
    // Only the configuration is read: no draw, nothing of the battle changes.
    return ::Battle::LootDrops(battle, ::Battle::LootDrops::ClientEnv(assets_)).GetBattleDropEffectSO();
}

std::shared_ptr<const ::Battle::BattleDropMovementConfig> ClientDropViewServices::LoadCustomDropSO(const std::string& path) {
    // The views ask by the full path inside the custom-drop folder; the configuration is looked
    // up by its name in that folder.
    constexpr std::string_view folder = Views::Drops::DropMovementViewBase::kCustomDropFolder;
    if (assets_ == nullptr || !path.starts_with(folder) || path.size() == folder.size()) return nullptr;
    return ::Battle::BattleDropCustomConfig::GetStaticFromPath(assets_, path.substr(folder.size()));
}

std::shared_ptr<const ::Battle::BattleDropToBoxEffectConfig> ClientDropViewServices::DropToBoxEffectSO() {
    return assets_ != nullptr ? ::Battle::BattleDropToBoxEffectConfig::Get(assets_) : nullptr;
}

void ClientDropViewServices::DropItemToChestBox(GameEnums::BattleDrop dropType) {
    UI::EventManager* bus = bus_ ? bus_() : nullptr;
    if (bus == nullptr) return;
    bus->TriggerEvent<UI::IDropItemToChestBoxEventHandler>(
        [dropType](UI::IDropItemToChestBoxEventHandler& box) { box.DropItemToChestBox(dropType); });
}

}  // namespace App
