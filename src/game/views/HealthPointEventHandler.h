#pragma once
// Feeds a unit's hit-point bar with the unit's values: its final maximum HP, its current HP and
// its shield totals, as the battle's events deliver them. Like the other view handlers it stays
// on the entity's listener lists until the entity goes; unbinding forgets the entity only.
#include "contexts/BattleComponents.h"
#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"

class BattleEntity;

namespace Views {

namespace Components {
class IHealthPointComp;
}

class HealthPointEventHandler : public Engine::ComponentOf<HealthPointEventHandler>,
                                public IBattleFinalStatHPListener,
                                public IBattleCurHPListener,
                                public IBattleUnitShieldTotalCurHPListener,
                                public IBattleUnitShieldTotalMaxHPListener,
                                public Battle::IHealthPointEventHandler {
public:
    HealthPointEventHandler() = default;
    // A copy feeds nothing until its view gives it a bar.
    HealthPointEventHandler(const HealthPointEventHandler&)
        : Engine::ComponentOf<HealthPointEventHandler>(),
          IBattleFinalStatHPListener(),
          IBattleCurHPListener(),
          IBattleUnitShieldTotalCurHPListener(),
          IBattleUnitShieldTotalMaxHPListener(),
          Battle::IHealthPointEventHandler() {}

    // The bar fed; a bar that takes no values (none, or not a health-point bar) gets nothing.
    Components::IHealthPointComp* target = nullptr;
    void SetHpDisplay(Battle::IUnitHpBar* hpBar) override;

    void SetEntity(BattleEntity& entity) override;
    void UnsetEntity() override { entity_ = nullptr; }
    BattleEntity* entity() const { return entity_; }

    void OnBattleFinalStatHP(BattleEntity* entity, int64_t value) override;
    void OnBattleCurHP(BattleEntity* entity, int64_t value) override;
    void OnBattleUnitShieldTotalCurHP(BattleEntity* entity, int64_t value) override;
    void OnBattleUnitShieldTotalMaxHP(BattleEntity* entity, int64_t value) override;

private:
    BattleEntity* entity_ = nullptr;
};

}  // namespace Views
