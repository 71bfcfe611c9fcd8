#pragma once
// The gear detail popup "Gear/GearDetailInfoPopup": one gear's name, grade, icon, power, part
// and specialty, region, stat rows, region buff, enchant item and region set effect. For gear a unit wears, its buttons change it (the
// equip select popup with the worn gear on top) or take it off ("gear/takeOffGearV2", applied
// from the OK reply).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Icons {
class Icon;
}
namespace GameData::JsonObject {
class Gear;
class PassiveEffect;
}

namespace UI::Gear {

enum class EGearDetailInfoType : std::int32_t { NONE = 0, GEAR = 1, COLD_GEAR = 2, VALU_OBJ = 3 };

// A worn or stored gear's stat value text: the effect's base value, then in green the bonus over
// it (the upgraded value minus the base, plus the given percentage of the base for a unit of the
// gear's region), signed; the base alone when the bonus is 0.
std::string GearStatValueText(const GameData::JsonObject::PassiveEffect& effect, float upgradedValue, float regionSharePct);

class UIGearDetailInfoPopup : public UI::ModalUI {
public:
    UIGearDetailInfoPopup() = default;
    UIGearDetailInfoPopup(const UIGearDetailInfoPopup& o);
    ~UIGearDetailInfoPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIGearDetailInfoPopup>(*this); }

    Engine::ObjectRef m_kGearNameText, m_kGradeText, m_kIconBase, m_kPowerValueText, m_kSpecialtyNameText;
    std::vector<Engine::ObjectRef> m_listStatTitleTexts, m_listStatValuTexts;
    Engine::ObjectRef m_kEnchantNameText, m_kEnchantIconBase, m_kEnchantEmptySlotObject, m_kEnchantBoardObject;
    Engine::ObjectRef m_kSpecialtyIconImageBase, m_kUpgradeButtonBadge;
    Engine::ObjectRef m_kRegionIconBase, m_kRegionNameText, m_kRegionChangeButtonObj, m_kBuffInfoText, m_kSetEffectText;
    Engine::ObjectRef m_kButtonPanelObject, ChangeButton, UnequipButton, UpgradeButton, EnchantButton, BackButton;
    // Raised after the change or unequip the popup started was applied.
    std::vector<std::function<void()>> EquipFinishedEvent, UnequipFinishedEvent, ReplaceFinishedEvent;
    // Raised when the upgrade or enchant menu the popup opened (closing itself under it) closes.
    std::vector<std::function<void()>> UpgradeFinishedEvent, EnchantFinishedEvent;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }

    // A gear instance worn by a unit (unitEid -1: none), or a stored stack (`COLD_GEAR`), or a
    // gear id with no entity (`VALU_OBJ`).
    void Initialize(EGearDetailInfoType type, std::int32_t gearEid, std::int32_t unitEid, const std::string& gearID = "");
    void UpdateDetailInfo();
    void OnClickChangeButton();
    void OnClickUnequipButton();
    void OnClickUpgradeButton();
    void OnClickGearEnchantButton();

    std::int32_t GearEid() const { return m_nGearEntityID; }

private:
    void ReturnIcons();
    void UpdateSpecialtyIcon(const GameData::JsonObject::Gear& gear);
    void UpdateEnchant(const GameData::JsonObject::Gear& gear, const std::string& mcItemID);
    void UpdateButtons(const GameData::JsonObject::Gear& gear);
    void UpdateRegion(const GameData::JsonObject::Gear& gear);
    void UpdateRegionBuff(const GameData::JsonObject::Gear& gear);
    void UpdateSetEffect(const GameData::JsonObject::Gear& gear);
    // The set effect of the gear's region is in force for the wearing unit and this gear is of
    // the lowest grade worn: three parts worn, all of the unit's region, all at or above the set
    // effect grade.
    bool IsSetEffectInForce(const GameData::JsonObject::Gear& gear) const;
    static void Raise(const std::vector<std::function<void()>>& handlers);
    EGearDetailInfoType m_ePopupType = EGearDetailInfoType::NONE;
    std::int32_t m_nUnitEntityID = -1, m_nGearEntityID = -1;
    std::string m_strGearID;
    Icons::Icon* icon_ = nullptr;
    Icons::Icon* enchantIcon_ = nullptr;
    Engine::SceneObject* regionIcon_ = nullptr;
    Engine::SceneObject* specialtyIcon_ = nullptr;
    bool wired_ = false, sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
