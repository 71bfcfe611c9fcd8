#pragma once
// What the client's loot-drop views reach outside their objects: the battle's drop-effect
// configuration (as the battle's loot picks it: none while drop effects are off), the custom
// drop configurations, the drop-to-box timing, and the interface's chest box, which hears of a
// drop that finished its show on the interface event bus. Nothing here touches a battle.
#include <functional>
#include <memory>
#include <string>

#include "game/views/drops/DropViews.h"

namespace Meta {
class IEngineAssetService;
}
namespace UI {
class EventManager;
}

namespace App {

class ClientDropViewServices final : public Views::Drops::IDropViewServices {
public:
    // `bus`: the interface's event bus of the moment (none: the announcement goes nowhere).
    ClientDropViewServices(Meta::IEngineAssetService* assets, std::function<UI::EventManager*()> bus);

    std::shared_ptr<const ::Battle::BattleDropMovementConfig> BattleDropEffectSO(BattleContext& battle) override;
    std::shared_ptr<const ::Battle::BattleDropMovementConfig> LoadCustomDropSO(const std::string& path) override;
    std::shared_ptr<const ::Battle::BattleDropToBoxEffectConfig> DropToBoxEffectSO() override;
    void DropItemToChestBox(GameEnums::BattleDrop dropType) override;

private:
    Meta::IEngineAssetService* assets_;
    std::function<UI::EventManager*()> bus_;
};

}  // namespace App
