#pragma once
// Keeps one body effect per shield of a unit: "SHIELD_<id>" for every shield-instance entity id
// in the unit's shield list, added when an id comes and cleared when it goes. Shield effects go
// to the body-effect component directly: they show even with battle effects switched off.
#include <cstdint>
#include <vector>

#include "contexts/BattleComponents.h"
#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"

class BattleEntity;

namespace Views::Components {

class BattleUnitBodyEffectComp;

class ShieldComp : public Engine::Behaviour, public IBattleUnitShieldEIDsListener, public Battle::IShieldView {
public:
    ShieldComp() = default;
    ShieldComp(const ShieldComp& other) : Engine::Behaviour(other), IBattleUnitShieldEIDsListener(), Battle::IShieldView() {}

    // Finds the body-effect component of the view object.
    void Awake() override;
    // Follows the unit's shield list. The list remembered from an earlier binding is dropped:
    // ids are per battle context, so a pooled view bound again starts from no shields.
    void SetEntity(BattleEntity& unitEntity) override;
    void OnBattleUnitShieldEIDs(BattleEntity* entity, const std::vector<int32_t>& list) override;

    const std::vector<int32_t>& shieldEIDs() const { return shieldEIDs_; }
    BattleEntity* unitEntity() const { return unitEntity_; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ShieldComp>(*this); }

private:
    BattleEntity* unitEntity_ = nullptr;
    std::vector<int32_t> shieldEIDs_;
    BattleUnitBodyEffectComp* battleUnitBodyEffect_ = nullptr;
};

}  // namespace Views::Components
