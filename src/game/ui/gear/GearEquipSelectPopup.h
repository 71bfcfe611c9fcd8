#pragma once
// The equip select popup "Common/Unit/UnitDetailInfoEquipGear": the gear a unit may put on in
// one part, best first, one row each ("Common/Unit/UnitDetailInfoEquipGearRow"). A stored stack
// is put on ("gear/putOnGearV2"); another unit's gear is swapped with what this unit wears
// there ("gear/switchGear"). The popup closes after an OK reply; a refusal leaves it open and
// the account as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Icons {
class Icon;
class GearIcon;
}  // namespace UI::Icons

namespace UI::Gear {

class GearOrColdGearFindSortHelper;

class GearEquipSelectRow : public Engine::Behaviour {
public:
    GearEquipSelectRow() = default;
    GearEquipSelectRow(const GearEquipSelectRow& o);
    ~GearEquipSelectRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearEquipSelectRow>(*this); }

    Engine::ObjectRef m_kMCItemIconObject, m_kUnitIconObject, m_kGearIconBase, m_kMCItemIconBase, m_kUnitIconBase, m_kTotalPowerText;
    Engine::ObjectRef EquipButton;
    std::function<void(std::int32_t)> FuncOnClickEquip;

    void Awake() override;
    void Initialize(WorldEntity& candidate, const std::string& unitRegion);
    void OnClickEquipButton();
    std::int32_t CandidateEid() const { return m_nGearOrColdGearEntityID; }
    const std::string& PowerText() const { return powerText_; }

private:
    void ReturnIcons();
    Icons::Icon* m_kGearIcon = nullptr;
    Icons::Icon* m_kMCItemIcon = nullptr;
    Icons::Icon* m_kUnitIcon = nullptr;
    std::int32_t m_nGearOrColdGearEntityID = -1;
    std::string powerText_;
    bool wired_ = false;
};

class UIGearEquipSelectPopup : public UI::ModalUI {
public:
    UIGearEquipSelectPopup() = default;
    UIGearEquipSelectPopup(const UIGearEquipSelectPopup& o);
    ~UIGearEquipSelectPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIGearEquipSelectPopup>(*this); }

    Engine::ObjectRef m_kEquipedGearIconPanelObject, m_kGearIconBase, m_kGearTotalPowerText, m_kListContent, CloseButton;
    // Raised after a gear was put on a free part (or swapped onto one), and after the worn gear
    // of the part was replaced.
    std::vector<std::function<void()>> EquipFinishedEvent, ReplaceFinishedEvent;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }

    void Initialize(std::int32_t unitEid, GameEnums::GearPart part) { Initialize(unitEid, "", part); }
    void Initialize(std::int32_t unitEid, const std::string& gearGuid, GameEnums::GearPart part);
    void OnClickEquipButton(std::int32_t candidateEid);
    void PutOnGear(const std::string& unitGuid, const std::string& cgID);
    void SwitchGear(const std::string& unitGuid1, const std::string& unitGuid2, GameEnums::GearPart part);

    const std::vector<GearEquipSelectRow*>& Rows() const { return rows_; }

private:
    void SetGearRows(const std::vector<WorldEntity*>& candidates);
    void SetEquipedGearInfo(const std::string& gearGuid);
    void Finish(bool replacing);
    static void Raise(const std::vector<std::function<void()>>& handlers);

    std::int32_t m_nUnitEntityID = -1;
    std::string m_strGearGUID;
    GameEnums::GearPart m_eGearPart = GameEnums::GearPart::GA;
    Icons::Icon* m_kGearIcon = nullptr;
    std::unique_ptr<GearOrColdGearFindSortHelper> m_kFindSortHelper;
    std::vector<GearEquipSelectRow*> rows_;
    bool wired_ = false;
    bool sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
