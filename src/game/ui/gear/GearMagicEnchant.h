#pragma once
// The magic enchant menu "Enchant/Enchant": the gear's current monster card and the owned
// monster-card items in the enchant icon grid (the current one listed last and marked inactive),
// one to pick (its icon checked), its gold,
// and the enchant button ("gear/enchantGear"; over a carried card the alert "Enchant/EnchantPopup"
// asks first). While an enchant is under way a touch blocker covers the menu; it is lowered when
// the enchant animation ends (the animation starts with the OK reply), or at once when the reply
// is a refusal, which starts no animation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Icons {
class Icon;
}

namespace UI::IconGrids {
class GearEnchantIconGrid;
}

namespace UI::Gear {

// The enchant animation: Play fires the trigger "EnchantPlay" of the object's animator, whose
// clip ends with the event "OnFinish"; OnFinish raises AnimationFinisehdEvent. Without an
// animator the event comes once ClipLength of unscaled time has passed.
class GearMagicEnchantAnimationFinish : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearMagicEnchantAnimationFinish>(*this); }
    float ClipLength = 1.0f;
    std::function<void()> AnimationFinisehdEvent;
    void Awake() override;
    void Play();
    void OnFinish();
    bool Playing() const { return playing_; }
    void Update() override;

private:
    float left_ = 0;
    bool playing_ = false;
};

class UIEnchantAlertPopup : public UI::ModalUI {
public:
    UIEnchantAlertPopup() = default;
    // A copy is wired anew and holds no action.
    UIEnchantAlertPopup(const UIEnchantAlertPopup& o) : UI::ModalUI(o), ConfirmButton(o.ConfirmButton), CancelButton(o.CancelButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIEnchantAlertPopup>(*this); }
    Engine::ObjectRef ConfirmButton, CancelButton;
    std::function<void()> m_funcOnClickConfirm;
    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Initialize(std::function<void()> onConfirm) {
        Awake();
        m_funcOnClickConfirm = std::move(onConfirm);
    }

private:
    bool wired_ = false;
};

class GearMagicEnchant : public UI::MenuUI, public IWorldInvenAnyItemCountListener {
public:
    GearMagicEnchant() = default;
    GearMagicEnchant(const GearMagicEnchant& o);
    ~GearMagicEnchant() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearMagicEnchant>(*this); }

    // m_kIconGrid: the grid of the owned monster-card items (an IconGrids::GearEnchantIconGrid).
    Engine::ObjectRef m_kIconGrid, m_kGearIconBase, m_kGearNameText, m_kBeforeNameText, m_kAfterNameText,
        m_kEmptyMonsterItemTextObject;
    Engine::ObjectRef m_kTouchBlocker, m_kEnchantButton, m_kEnchantAnimator, CloseButton;
    // The gold of the picked card against the gold held (a UI::CostBoard).
    Engine::ObjectRef CostBoard;
    Engine::ObjectRef m_kBeforeObject, m_kArrowObject, m_kAfterObject, m_kBeforeEquipMCItemIconBase, m_kAfterEquipMCItemIconBase;
    Engine::ObjectRef m_kBeforeStatValuText, m_kAfterStatValuText, m_kBeforeNoneStatTextObject, m_kAfterNoneStatTextObject;
    std::vector<std::function<void()>> EnchantFinishedEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAndroidBackButton() override;

    void Initialize(std::int32_t gearEid);
    // An inventory item count changed: the grid lists the owned cards anew (the pick stays).
    void OnWorldInvenAnyItemCount(WorldEntity* entity, std::int32_t value) override;
    // The grid's click on the icon of an item at an index: picks it, or clears the pick when it
    // was picked.
    void OnClickMonsterIcon(const std::string& itemID, std::int32_t index);
    void OnClickEnchantButton();
    void OnFinishEnchant();

    IconGrids::GearEnchantIconGrid* GetIconGrid() const;
    // The items the grid lists, in its order.
    const std::vector<std::string>& MonsterItemIDs() const { return itemIDs_; }
    const std::string& Picked() const { return m_strSelectedMonsterItemID; }
    bool Blocked() const;
    // For the gear-enchant lesson: a card is picked and the account holds its gold.
    bool IsReadyToEnchant() const;

private:
    void RequestEnchant();
    void UpdateIconGrid();
    void Refresh();
    std::string CurrentItem() const;
    // The before or after panel of a card (none: its no-card text) with the card's icon.
    void UpdatePanel(const std::string& itemID, bool after);
    void ReturnItemIcons();

    std::int32_t m_nGearEntityID = -1;
    // The World's interface listener entity this menu is registered on.
    WorldEntity* listened_ = nullptr;
    std::string m_strSelectedMonsterItemID;
    std::int32_t m_nSelectedIconIndex = -1;
    std::vector<std::string> itemIDs_;
    Icons::Icon* m_kBeforeEquipMCItemIcon = nullptr;
    Icons::Icon* m_kAfterEquipMCItemIcon = nullptr;
    bool wired_ = false, sending_ = false, initialized_ = false;
    bool hiddenSinceListed_ = false;  // hidden after its cards were listed: list them anew when shown
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
