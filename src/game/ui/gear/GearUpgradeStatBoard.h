#pragma once
// The upgrade menu's stat board: a row per stat effect of the gear with its value at the gear's
// step and, while picks reach a step, its value there; and a row of step stars now and after.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/gear/GearUpgradeModel.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Gear {

// A stat value written into a format's {0} (whatever number format follows the 0) with at most
// one decimal digit (12, 12.5).
std::string GearStatValueText(const std::string& format, float value);

class GearReinforceAbilityRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearReinforceAbilityRow>(*this); }
    Engine::ObjectRef m_kAbilityNameText, m_kCurrentAbilityValuText, m_kNextAbilityValuText, m_kArrowObject;

    void Initialize();
    void UpdateOriginStatInfo(const std::string& strTextID, const std::string& strValuFormat, float fStatValu);
    void UpdatePreviewStatInfo(const std::string& strValuFormat, float fStatValu);
    void DisalbePreviewStatInfo();
};

class GearReinforceLevelRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearReinforceLevelRow>(*this); }
    std::vector<Engine::ObjectRef> m_listCurrentLevelIcons, m_listNextLevelIcons;
    Engine::ObjectRef m_kArrowObject;

    void Initialize(std::int32_t limitUpgradeStep);
    void SetOriginLevelInfo(std::int32_t level);
    void SetInActivePreviewLevel();
    void SetPreviewLevelInfo(std::int32_t level, ESelectedColdGearState state);

private:
    std::int32_t LIMIT_UPGRADE_STEP = 0;
};

class GearUpgradeStatBoard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearUpgradeStatBoard>(*this); }
    Engine::ObjectRef m_kLevelRow;
    std::vector<Engine::ObjectRef> m_listAbilityRow;

    void Initialize(std::int32_t nGearEntityID, std::int32_t limitUpgradeStep);
    void UpdateGearOriginStat();
    void UpdatePreviewGearStat(std::int32_t nUpgradeStep, std::int32_t nTargetUpgradeStep, std::int32_t nSelectedMatGearCount,
                               ESelectedColdGearState eState);

private:
    GearReinforceLevelRow* LevelRow() const;
    GearReinforceAbilityRow* AbilityRow(std::size_t i) const;
    std::int32_t m_nGearEntityID = -1;
};

}  // namespace UI::Gear
