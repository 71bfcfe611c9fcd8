#pragma once
// The reward screens' cards from the value cards: the card factory's card for a valuable, the
// unit card template bound to a World unit, the relic card of a World relic.
#include "game/ui/framework/RewardPorts.h"

namespace Meta {
class IEngineAssetService;
}

namespace UI::Rewards {

class CardsValuCardFactory final : public IValuCardFactory {
public:
    explicit CardsValuCardFactory(Meta::IEngineAssetService& assets) : assets_(assets) {}
    static constexpr const char* UnitCardPath = "UnitCard/UnitCard";
    static constexpr const char* RelicCardPath = "Common/Valu/RelicCard";

    // None (with a warning) for a valuable no card fits.
    Engine::SceneObject* CreateValuCard(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& container, bool newMark) override;
    Engine::SceneObject* CreateUnitCard(WorldEntity& unitE, WorldEntity* uiStatE, Engine::SceneObject& container, const bool* newMark) override;
    Engine::SceneObject* CreateRelicCard(int relicEid, Engine::SceneObject& container) override;

private:
    Meta::IEngineAssetService& assets_;
};

}  // namespace UI::Rewards
