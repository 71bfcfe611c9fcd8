#pragma once
// The gear upgrade menu "Reinforce/Reinforce": the gear's step and points, the materials the
// account holds (gear-point items, then stored gear stacks cheapest first) with the units
// picked of each, auto-select, the gold the picks cost and the reinforce button
// ("gear/upgradeGearV2"). Nothing changes ahead of the reply; after an OK reply the menu shows
// the gear's new step and the materials left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/gear/GearUpgradeModel.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Icons {
class Icon;
}

namespace UI::Gear {

// One material row: its icon, the picked and held counts and the plus and minus buttons.
class GearUpgradeMaterialRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearUpgradeMaterialRow>(*this); }
    Engine::ObjectRef IconBase, CountText, PointText, PlusButton, MinusButton;
    Icons::Icon* icon = nullptr;
};

// The warning before an upgrade eats an epic-or-better or an enchanted stored gear stack: its
// confirm button runs the upgrade, its close button and the back key only close it.
class UIGearUpgradeAlertPopup : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "Reinforce/ReinforceAlertPopup";
    UIGearUpgradeAlertPopup() = default;
    // A copy is wired anew and holds no action.
    UIGearUpgradeAlertPopup(const UIGearUpgradeAlertPopup& o) : UI::ModalUI(o), ConfirmButton(o.ConfirmButton), CloseButton(o.CloseButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIGearUpgradeAlertPopup>(*this); }
    Engine::ObjectRef ConfirmButton, CloseButton;
    std::function<void()> m_funcOnClickConfirm;

    void Awake() override;
    void Initialize(std::function<void()> onConfirm) { m_funcOnClickConfirm = std::move(onConfirm); }
    void OnClickConfirmButton();
    void OnClickCloseButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool wired_ = false;
};

class GearUpgradeMenu : public UI::MenuUI {
public:
    GearUpgradeMenu() = default;
    GearUpgradeMenu(const GearUpgradeMenu& o);
    ~GearUpgradeMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearUpgradeMenu>(*this); }

    Engine::ObjectRef GearIconBase, StepText, PointText, MaterialContent, AutoSelectButton, CostText, ReinforceButton, CloseButton;
    // The main icon's animator: its "ReinforcePlay" trigger plays the reinforce animation,
    // whose "UpdateMainIconForAnimation" event shows the new step's marks on the icon.
    Engine::ObjectRef MainIconAnimator;
    // Raised after an upgrade was applied.
    std::vector<std::function<void()>> UpgradeFinishedEvent;

    void Awake() override;
    void OnAndroidBackButton() override { CloseMenu(); }

    void Initialize(std::int32_t gearEid);
    // Lists the materials the account holds now (material received while the menu is open), the
    // picks cleared.
    void ReloadMaterials();
    void OnClickPlus(std::size_t index);
    void OnClickMinus(std::size_t index);
    void OnClickAutoSelect();
    void OnClickReinforce();
    // For the reinforce lesson: true when units are picked and the account holds their gold;
    // with too little gold it shows the not-enough toast of that gold.
    bool IsReadyToUpgrade();
    // The same answer without the toast.
    bool CanUpgrade() const { return AnyPicked() && HoldsGold(); }
    // Keeps the icon's marks until the reinforce animation asks for the step given; without an
    // animator the step shows at once.
    void PlayUpgradeAnimation(std::int32_t upgrade);
    void UpdateMainIconForAnimation();
    // The marks the main icon shows.
    std::int32_t MainIconUpgrade() const;

    struct Material {
        std::int32_t eid = -1;
        std::string id;  // the stack's id or the item's id
        std::int32_t owned = 0, picked = 0, point = 0;
    };
    const std::vector<Material>& Materials() const { return materials_; }
    std::vector<GearUpgradeMaterialRow*> Rows() const { return rows_; }
    // The gold the picks cost.
    std::int64_t Cost() const;

private:
    void Refresh();
    void BuildMaterials();
    // Gives the rows' icons back; `destroy` also removes the rows (not while the menu goes).
    void ClearRows(bool destroy);
    bool AnyPicked() const;
    bool HasMaterials() const;
    // A picked stored stack of an epic-or-better gear or carrying an enchant.
    bool IsInEnchantOrTopTierGradeGear() const;
    bool HoldsGold() const;
    void RequestGearUpgrade();
    std::int32_t Step() const;
    std::int32_t Point() const;

    std::int32_t m_nGearEntityID = -1;
    GearUpgradePreviewInfo preview_;
    std::vector<Material> materials_;
    std::vector<GearUpgradeMaterialRow*> rows_;
    Icons::Icon* gearIcon_ = nullptr;
    std::int32_t _nUpgrade = 0;
    bool wired_ = false, sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
