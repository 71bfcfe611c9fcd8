#pragma once
// The gear upgrade menu "Reinforce/Reinforce": the gear's icon and name, its step and points on
// the gauge, the materials the account holds (gear-point items, then stored gear stacks cheapest
// first) in the cold-gear icon grid with the units picked of each (a press on an icon picks one
// more, its decrease button takes one back), auto-select, the gold the picks cost and the
// reinforce button ("gear/upgradeGearV2"). Nothing changes ahead of the reply; after an OK reply
// the menu shows the gear's new step and the materials left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/gear/GearUpgradeModel.h"
#include "game/ui/grids/InventoryGrids.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Icons {
class Icon;
}

namespace UI::Gear {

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

class GearUpgradeMenu : public UI::MenuUI, public IWorldArmoryAnyColdGearIDListener {
public:
    GearUpgradeMenu() = default;
    GearUpgradeMenu(const GearUpgradeMenu& o);
    ~GearUpgradeMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearUpgradeMenu>(*this); }

    Engine::ObjectRef GearIconBase, GearNameText, AutoSelectButton, ReinforceButton, CloseButton;
    // The gold the picks cost against the gold held (a UI::CostBoard).
    Engine::ObjectRef CostBoard;
    // The material grid (an IconGrids::ColdGearIconGrid).
    Engine::ObjectRef m_kIconGrid;
    // The main icon's animator: its "ReinforcePlay" trigger plays the reinforce animation,
    // whose "UpdateMainIconForAnimation" event shows the new step's marks on the icon.
    Engine::ObjectRef MainIconAnimator;
    // Raised after an upgrade was applied.
    std::vector<std::function<void()>> UpgradeFinishedEvent;

    void Awake() override;
    void OnAndroidBackButton() override { CloseMenu(); }

    void Initialize(std::int32_t gearEid);
    // A stored gear stack was added or changed: the grid lists the materials anew.
    void OnWorldArmoryAnyColdGearID(WorldEntity* entity, const std::string& value) override;
    // Lists the materials the account holds now (material received while the menu is open), the
    // picks cleared.
    void ReloadMaterials();
    // One more unit of the material at a grid index, as its icon's press asks: the grid refuses
    // with its toasts, else it counts the pick and the menu shows the preview.
    void OnClickPlus(std::size_t index);
    // The grid's report of a pick raised or lowered by one.
    void OnUpdateSelectMaterial(WorldEntity* material);
    void OnUpdateUnselectMaterial(WorldEntity* material);
    void OnClickAutoSelect();
    void OnClickReinforce();
    // For the reinforce lesson: true when units are picked and the account holds their gold;
    // with too little gold it shows the not-enough toast of that gold.
    bool IsReadyToUpgrade();
    // Keeps the icon's marks until the reinforce animation asks for the step given; without an
    // animator the step shows at once.
    void PlayUpgradeAnimation(std::int32_t upgrade);
    void UpdateMainIconForAnimation();
    // The marks the main icon shows.
    std::int32_t MainIconUpgrade() const;

    struct Material {
        std::int32_t eid = -1;
        bool isColdGear = false;
        std::string id;  // the stack's id or the item's id
        std::int32_t owned = 0, picked = 0, point = 0;
    };
    const std::vector<Material>& Materials() const { return materials_; }
    IconGrids::ColdGearIconGrid* Grid() const;
    // The gold the picks cost.
    std::int64_t Cost() const;

private:
    // The material list as the grid reads it.
    class MaterialList final : public IconGrids::IGearUpgradeMaterials {
    public:
        explicit MaterialList(GearUpgradeMenu& menu) : menu_(&menu) {}
        bool HasMaterials() const override { return menu_->HasMaterials(); }
        void UpdateMaterialList() override { menu_->BuildMaterials(); }
        void UpdateAutoSelectColdGear() override { menu_->AutoSelect(); }
        std::int32_t MaterialCount() const override { return static_cast<std::int32_t>(menu_->materials_.size()); }
        Material MaterialAt(std::int32_t index) const override;
        std::int32_t SelectedCount(std::int32_t index) const override;
        void SetSelectedCount(std::int32_t index, std::int32_t count) override;
        bool IsGearMaxUpgrade() const override;
        bool IsPossibleStackMaterial() const override { return menu_->PicksFillLastStep(); }

    private:
        GearUpgradeMenu* menu_;
    };

    // Registers for stored gear stack changes on the World's interface listener entity.
    void Listen();
    void Refresh();
    void BuildMaterials();
    // Rebuilds the grid's icons from the account's materials, the picks cleared.
    void UpdateGrid();
    void AutoSelect();
    bool PicksFillLastStep() const;
    const Material* MaterialOf(const WorldEntity* material) const;
    bool AnyPicked() const;
    bool HasMaterials() const;
    // A picked stored stack of an epic-or-better gear or carrying an enchant.
    bool IsInEnchantOrTopTierGradeGear() const;
    bool HoldsGold() const;
    void RequestGearUpgrade();
    std::int32_t Step() const;
    std::int32_t Point() const;

    std::int32_t m_nGearEntityID = -1;
    // The World's interface listener entity this menu is registered on.
    WorldEntity* listened_ = nullptr;
    GearUpgradePreviewInfo preview_;
    std::vector<Material> materials_;
    MaterialList list_{*this};
    Icons::Icon* gearIcon_ = nullptr;
    std::int32_t _nUpgrade = 0;
    bool wired_ = false, sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
