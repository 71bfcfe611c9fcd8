/*
 * Shows the details of one piece of gear in a modal popup and starts the change, unequip, upgrade
 * and enchant actions on it. Initialize stores what to show, and UpdateDetailInfo then finds the
 * gear record by popup type and hands it to the Update methods, each filling one part of the
 * popup. World data, texts, object creation and menu opening come through GearEnv, whose entries
 * are tested before use where they may be absent. Opened popups and menus report back through the
 * handler lists, which are passed on as the popup closes. Replies that can arrive late hold a weak
 * reference to alive_ and touch the popup only while that flag is still true.
 */
#include "game/ui/gear/GearDetailInfoPopup.h"

#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UnitGearPorts.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "contexts/WorldMatcher.h"
#include "contexts/MetaContext.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/MetaContextAssets.h"
#include "game/root/Contexts.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using ZR::Types::Valu::ValuObj;

namespace {

const char* PartTextID(GameEnums::GearPart part) {
    switch (part) {
        case GameEnums::GearPart::GA: return "UNIT_DETAIL_INFO_EQUIP_PART_A";
        case GameEnums::GearPart::GB: return "UNIT_DETAIL_INFO_EQUIP_PART_B";
        case GameEnums::GearPart::GC: return "UNIT_DETAIL_INFO_EQUIP_PART_C";
    }
    // A value outside the three parts gives an empty text ID instead of undefined behaviour at the
    // end of the function.
    return "";
}

// Grey marks a region buff or set effect that is absent or not in force; white marks a region buff
// in force. A set effect in force takes its grade's colour instead.
constexpr Engine::Color kGrey{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Accepts a null object or one without a Text component and does nothing then, so callers can pass
// the result of Resolve straight in.
void SetColouredText(Engine::SceneObject* o, const std::string& text, Engine::Color colour) {
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) {
        t->text = text;
        t->color = colour;
    }
}

// Goes from entity to record with a check at each step, so a null unit or an entity without the
// component gives null.
const GameData::JsonObject::Unit* UnitRow(WorldEntity* unit) {
    return unit != nullptr && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
}

// The unit's region as a string ("" without a unit or its stats).
std::string UnitRegion(WorldEntity* unit) {
    const auto* row = UnitRow(unit);
    return row != nullptr && row->GetUnitStat() != nullptr ? row->GetUnitStat()->region : std::string();
}

}  // namespace

// Builds the base value followed by a coloured bonus. The bonus is the upgrade gain plus
// regionSharePct per cent of the base, not of the upgraded value. With a base of 100, an upgraded
// value of 120 and a share of 10, it is 20 + 10 = 30, so the text shows 100 and then + 30. With a
// share of 0 and an upgraded value equal to the base, only the base text is returned.
std::string GearStatValueText(const GameData::JsonObject::PassiveEffect& effect, float upgradedValue, float regionSharePct) {
    const double base = effect.GetEffectMajorValue();
    // In the stat's own float precision, so an unchanged value leaves no bonus.
    float bonus = upgradedValue - static_cast<float>(base);
    bonus += static_cast<float>(base) * regionSharePct / 100.0f;
    std::string text = effect.GetEffectTextWithoutValue(base);
    // The bonus text shows the magnitude; the sign is written before it.
    if (bonus > 0) text += "<color=#008000ff> + " + effect.GetEffectTextWithoutValue(bonus) + "</color>";
    else if (bonus < 0) text += "<color=#008000ff> - " + effect.GetEffectTextWithoutValue(bonus) + "</color>";
    return text;
}

namespace {

// Takes the pointer by reference and clears it, so a second call on the same member does nothing
// and an icon is not returned twice. When the pool no longer lives, the pointer is just dropped,
// because there is nothing left to return it to.
void ReturnIcon(Icons::Icon*& icon) {
    if (icon == nullptr) return;
    if (Icons::IconPool::IsAlive()) Icons::IconPool::Return(icon);
    icon = nullptr;
}

}  // namespace

// Looks the colour up in the grade colour list of the meta assets. Without contexts, an asset
// service or the list itself, the caller's fallback is used, so a text still gets a colour while
// those assets are absent.
Engine::Color GradeColour(Engine::ServiceSet* at, GameEnums::GradeName grade, Engine::Color fallback) {
    Contexts* contexts = GearEnv::Of(at).contexts;
    if (contexts != nullptr && contexts->meta().hasMetaAssetService() && contexts->meta().AssetService() != nullptr)
        if (auto list = Meta::GetGradeColorList(contexts->meta())) {
            const auto c = list->value.GetColorForGrade(grade);
            return {c.r, c.g, c.b, c.a};
        }
    return fallback;
}

// Copies the base and the references to the template's widgets only. Members left out of the list,
// such as alive_, wired_, sending_, the icons and the handler lists, start from their own initial
// values. A shared alive_ would let one popup's destructor silence the other, and copied icon
// pointers would be returned to the pool twice. A new widget reference has to be added here too,
// or copies will lose it.
UIGearDetailInfoPopup::UIGearDetailInfoPopup(const UIGearDetailInfoPopup& o)
    : UI::ModalUI(o),
      m_kGearNameText(o.m_kGearNameText),
      m_kGradeText(o.m_kGradeText),
      m_kIconBase(o.m_kIconBase),
      m_kPowerValueText(o.m_kPowerValueText),
      m_kSpecialtyNameText(o.m_kSpecialtyNameText),
      m_listStatTitleTexts(o.m_listStatTitleTexts),
      m_listStatValuTexts(o.m_listStatValuTexts),
      m_kEnchantNameText(o.m_kEnchantNameText),
      m_kEnchantIconBase(o.m_kEnchantIconBase),
      m_kEnchantEmptySlotObject(o.m_kEnchantEmptySlotObject),
      m_kEnchantBoardObject(o.m_kEnchantBoardObject),
      m_kSpecialtyIconImageBase(o.m_kSpecialtyIconImageBase),
      m_kUpgradeButtonBadge(o.m_kUpgradeButtonBadge),
      m_kRegionIconBase(o.m_kRegionIconBase),
      m_kRegionNameText(o.m_kRegionNameText),
      m_kRegionChangeButtonObj(o.m_kRegionChangeButtonObj),
      m_kBuffInfoText(o.m_kBuffInfoText),
      m_kSetEffectText(o.m_kSetEffectText),
      m_kButtonPanelObject(o.m_kButtonPanelObject),
      ChangeButton(o.ChangeButton),
      UnequipButton(o.UnequipButton),
      UpgradeButton(o.UpgradeButton),
      EnchantButton(o.EnchantButton),
      BackButton(o.BackButton) {}

// The flag is cleared first, so any callback that runs from here on sees a dead popup, even if
// something else still holds the shared flag. The pooled icons then go back. If a take-off call is
// still waiting for its reply, the loading display opened for it is closed here as well.
UIGearDetailInfoPopup::~UIGearDetailInfoPopup() {
    *alive_ = false;
    ReturnIcons();
    if (sending_) {
        const GearEnv& env = GearEnv::Of(*this);
        if (env.closeLoading) env.closeLoading("gear/takeOffGearV2");
    }
}

void UIGearDetailInfoPopup::ReturnIcons() {
    ReturnIcon(icon_);
    ReturnIcon(enchantIcon_);
}

void UIGearDetailInfoPopup::Awake() {
    // Initialize calls Awake itself, so this can run more than once. Without the guard each button
    // would get a second listener and one click would run its handler twice. Without a scene
    // object the flag stays false, which leaves a later call free to do the wiring.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Connects one button reference to one member function. A reference that finds no button is
    // skipped, so a template may leave a button out. The listener locks the weak flag before it
    // uses this, because the button's listener list could outlast the popup.
    auto bind = [this, alive](const Engine::ObjectRef& ref, void (UIGearDetailInfoPopup::*handler)()) {
        auto* b = ref.ResolveComponent<Engine::Button>(*gameObject());
        if (b == nullptr) return;
        b->onClick.AddListener([this, alive, handler] {
            if (auto a = alive.lock(); a && *a) (this->*handler)();
        });
    };
    bind(ChangeButton, &UIGearDetailInfoPopup::OnClickChangeButton);
    bind(UnequipButton, &UIGearDetailInfoPopup::OnClickUnequipButton);
    bind(UpgradeButton, &UIGearDetailInfoPopup::OnClickUpgradeButton);
    bind(EnchantButton, &UIGearDetailInfoPopup::OnClickGearEnchantButton);
    if (auto* b = BackButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

// The type decides which identifier counts: GEAR and COLD_GEAR are found by gearEid, VALU_OBJ by
// gearID. The unit is used for the region buff, the set effect and the change and unequip buttons.
// All four values must be stored before UpdateDetailInfo, which takes no arguments and reads the
// members.
void UIGearDetailInfoPopup::Initialize(EGearDetailInfoType type, std::int32_t gearEid, std::int32_t unitEid, const std::string& gearID) {
    Awake();
    m_ePopupType = type;
    m_nGearEntityID = gearEid;
    m_nUnitEntityID = unitEid;
    m_strGearID = gearID;
    UpdateDetailInfo();
}

void UIGearDetailInfoPopup::UpdateDetailInfo() {
    const GearEnv& env = GearEnv::Of(*this);
    if (env.world == nullptr || gameObject() == nullptr) return;
    Engine::SceneObject& root = *gameObject();
    WorldEntity* entity = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    const GameData::JsonObject::Gear* gear = nullptr;
    std::int32_t upgrade = 0;
    std::string mcItemID;
    // Each case yields the record and, where the gear has them, its upgrade level and enchant item
    // ID. Worn gear keeps these in separate components and stored gear in one ID object, while a
    // gear valuable has only a record and keeps upgrade 0 and no enchant item.
    switch (m_ePopupType) {
        case EGearDetailInfoType::GEAR:
            if (entity != nullptr && entity->hasWorldGDGear()) {
                gear = entity->worldGDGear().GDGear;
                upgrade = entity->worldGearUpgrade().Value;
                mcItemID = entity->worldGearMCItemID().Value;
            }
            break;
        case EGearDetailInfoType::COLD_GEAR:
            if (entity != nullptr && entity->hasWorldArmoryColdGearIDObj()) {
                gear = entity->worldArmoryColdGearIDObj().GDGear;
                if (const auto& id = entity->worldArmoryColdGearIDObj().CGIDObj) {
                    upgrade = id->upgrade;
                    mcItemID = id->mcItemID;
                }
            }
            break;
        case EGearDetailInfoType::VALU_OBJ: {
            const auto* gameData = env.world->GameData();
            gear = gameData != nullptr ? gameData->Get<GameData::JsonObject::Gear>(m_strGearID) : nullptr;
            break;
        }
        case EGearDetailInfoType::NONE: break;
    }
    // Without a record nothing below can be filled in, so the popup keeps what it showed before.
    // The Update methods called further down take the record by reference and rely on this check.
    if (gear == nullptr) return;
    const Meta::GameDataQueries* queries = env.world->Queries();
    std::string name = queries != nullptr ? queries->GetGearName(*gear) : std::string();
    SetPlainText(m_kGearNameText.Resolve(root), name.empty() ? env.Text(gear->nameID) : name);
    SetPlainText(m_kGradeText.Resolve(root),
                 env.Text(GameEnums::GradeConvert::ToTextID(gear->GradeName())) + " +" + std::to_string(upgrade));

    // The method may run again on an open popup, so the icons of the previous run go back to the
    // pool before new ones are taken. Otherwise they would stay under their base objects and the
    // members would lose track of them.
    ReturnIcons();
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (Engine::SceneObject* base = m_kIconBase.Resolve(root); base != nullptr && pool != nullptr) {
        if (auto* icon = dynamic_cast<Icons::GearIcon*>(pool->Get(*ValuObj::CreateValuGER(gear->id, 1), base))) {
            icon->gameObject()->SetActive(true);
            if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*icon->gameObject())) touch->SetActive(false);
            icon->SetUpgrade(upgrade);
            // An empty ID means no enchant item, and the icon is told so with nullopt rather than
            // with an empty string.
            icon->SetMCItemID(mcItemID.empty() ? std::nullopt : std::optional<std::string>(mcItemID));
            icon_ = icon;
        }
    }
    // The power is worked out from the entity, so gear shown from its record alone gets 0.
    const std::int64_t power = entity != nullptr ? env.world->GetGearTotalPower(*entity, "") : 0;
    SetPlainText(m_kPowerValueText.Resolve(root), Utilities::ZRInteger::FormattedStr(power));
    UpdateSpecialtyIcon(*gear);
    SetPlainText(m_kSpecialtyNameText.Resolve(root),
                 env.Text("UNIT_SPECIALTY_" + gear->specialty) + " " + env.Text(PartTextID(gear->Part())));
    UpdateRegion(*gear);

    // One row per effect of the record, the rest hidden. Worn and stored gear show the effect's
    // base value and, in green, what its upgrades add; a unit of the gear's region also gets the
    // region's share of the base value.
    const float regionPct = env.world->Constant<float>("GEAR_REGION_BUFF_PCT");
    // The test for an empty region is needed because UnitRegion also returns an empty string when
    // there is no unit or no stats. Without it, gear of no region would match a missing unit and
    // receive the share.
    const bool regionShare = m_ePopupType == EGearDetailInfoType::GEAR && !gear->region.empty() &&
                             UnitRegion(Entity(Engine::ServicesOf(*this), m_nUnitEntityID)) == gear->region;
    const auto* statData = env.world->GameData();
    // The number of title widgets sets the number of rows. With three titles and two effects the
    // third row is hidden; effects beyond the last title are not shown. The value list may be
    // shorter than the title list, in which case the value is null and only the title is filled.
    for (std::size_t i = 0; i < m_listStatTitleTexts.size(); ++i) {
        Engine::SceneObject* title = m_listStatTitleTexts[i].Resolve(root);
        Engine::SceneObject* value = i < m_listStatValuTexts.size() ? m_listStatValuTexts[i].Resolve(root) : nullptr;
        SetPlainText(title, "");
        SetPlainText(value, "");
        const GameData::JsonObject::PassiveEffect* effect = i < gear->Effects.size() ? gear->Effects[i] : nullptr;
        // A row is the title's parent; a row without an effect is hidden whole.
        if (Engine::SceneObject* row = title != nullptr ? title->parent() : nullptr) row->SetActive(effect != nullptr);
        if (effect == nullptr) continue;
        SetPlainText(title, effect->GetEffectTextHead());
        // A gear valuable shows a single plain number without a green bonus, taken at upgrade 0.
        // The number is first turned into text on its own and then placed into the stat's format,
        // which adds whatever surrounds it. Effects that are not stat effects, or a world without
        // game data, use the bare {0} format.
        if (m_ePopupType == EGearDetailInfoType::VALU_OBJ) {
            const auto* stat = dynamic_cast<const GameData::JsonObject::PassiveEffect_STAT*>(effect);
            const std::string format = stat != nullptr && statData != nullptr
                                           ? UI::LocalizedText::GetGearStatValuFormatText(*statData, stat->stat, stat->applyType)
                                           : std::string("{0}");
            const float v = queries != nullptr ? queries->GetGearPassiveEffectStatValue(*gear, effect->effectID, 0, false) : 0.0f;
            SetPlainText(value, ZR::Text::Format(format, {ZR::Text::Format("{0:0.#}", {static_cast<double>(v)})}));
            continue;
        }
        const float upgraded = queries != nullptr ? queries->GetGearPassiveEffectStatValue(*gear, effect->effectID, upgrade, false) : 0.0f;
        SetPlainText(value, GearStatValueText(*effect, upgraded, regionShare ? regionPct : 0.0f));
    }

    UpdateRegionBuff(*gear);

    UpdateEnchant(*gear, mcItemID);
    UpdateSetEffect(*gear);
    UpdateButtons(*gear);
}

void UIGearDetailInfoPopup::UpdateSpecialtyIcon(const GameData::JsonObject::Gear& gear) {
    const GearEnv& env = GearEnv::Of(*this);
    // This image is created for the popup rather than borrowed from the pool, so it is destroyed
    // through its parent instead of returned. It goes before the new one is made, so that repeated
    // updates do not stack images on the base.
    if (specialtyIcon_ != nullptr && specialtyIcon_->parent() != nullptr) specialtyIcon_->parent()->DestroyChild(*specialtyIcon_);
    specialtyIcon_ = nullptr;
    const char* name = nullptr;
    switch (gear.Specialty()) {
        case GameEnums::Specialty::TNK: name = "tnk"; break;
        case GameEnums::Specialty::FLEX: name = "flex"; break;
        case GameEnums::Specialty::SPT: name = "spt"; break;
        // Any other specialty leaves name null, and the place for the icon then stays empty.
        default: break;
    }
    Engine::SceneObject* base = m_kSpecialtyIconImageBase.Resolve(*gameObject());
    if (name != nullptr && base != nullptr && env.makePath) specialtyIcon_ = env.makePath(std::string("Images/Specialties/") + name, *base);
}

// The enchant board: worn gear and gear valuables of the enchant grade or above; its button for
// worn gear only. Worn gear shows its enchant item (a touch opens the item's information) with
// the item's name and one line per enchant effect, or the empty slot.
void UIGearDetailInfoPopup::UpdateEnchant(const GameData::JsonObject::Gear& gear, const std::string& mcItemID) {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject& root = *gameObject();
    if (m_ePopupType != EGearDetailInfoType::GEAR)
        if (Engine::SceneObject* button = EnchantButton.Resolve(root)) button->SetActive(false);
    Engine::SceneObject* board = m_kEnchantBoardObject.Resolve(root);
    if (m_ePopupType == EGearDetailInfoType::COLD_GEAR) {
        if (board != nullptr) board->SetActive(false);
        return;
    }
    // The constant is a number on the data's grade scale, so it is converted to a grade name
    // first. Both sides of the comparison are then values of the same enum, and gear exactly at
    // the required grade passes.
    const auto enchantGrade = GameEnums::GradeConvert::GearGradeToName(env.world->Constant<std::int32_t>("GEAR_MAGIC_ENCHANT_GRADE"));
    if (static_cast<std::int32_t>(gear.GradeName()) < static_cast<std::int32_t>(enchantGrade)) {
        if (board != nullptr) board->SetActive(false);
        return;
    }
    // For a gear valuable of sufficient grade the board is left in its present state, since there
    // is no enchant item to look up.
    if (m_ePopupType != EGearDetailInfoType::GEAR) return;
    if (board != nullptr) board->SetActive(true);
    const auto* gameData = env.world->GameData();
    const auto* item = !mcItemID.empty() && gameData != nullptr ? gameData->Get<GameData::JsonObject::Item>(mcItemID) : nullptr;
    Engine::SceneObject* empty = m_kEnchantEmptySlotObject.Resolve(root);
    // Covers both an empty item ID and an ID without a row in the item table. No icon has to be
    // removed here, because UpdateDetailInfo returned the earlier one before calling this method.
    if (item == nullptr) {
        if (empty != nullptr) empty->SetActive(true);
        SetPlainText(m_kEnchantNameText.Resolve(root), "");
        return;
    }
    ReturnIcon(enchantIcon_);
    if (empty != nullptr) empty->SetActive(false);
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (Engine::SceneObject* base = m_kEnchantIconBase.Resolve(root); base != nullptr && pool != nullptr) {
        enchantIcon_ = pool->Get(*ValuObj::CreateValuITM(item->id, 1), base);
        if (enchantIcon_ != nullptr) {
            enchantIcon_->gameObject()->SetActive(true);
            if (Engine::SceneObject* touch = enchantIcon_->TouchPanel.Resolve(*enchantIcon_->gameObject())) {
                touch->SetActive(true);
                if (auto* b = touch->GetComponent<Engine::Button>()) {
                    // The icon comes from a pool and its button may still carry a listener from an
                    // earlier use. Without this a touch could open the information of another item
                    // as well.
                    b->onClick.RemoveAllListeners();
                    // The listener gets its own copy of the ID and the services instead of this,
                    // so it needs neither the popup nor the item record when the touch comes.
                    const std::string id = item->id;
                    b->onClick.AddListener([id, services = Engine::ServicesOf(*this)] {
                        UI::UIIconInfoHelper::OpenMagicEnchantInfoPopup(services, *ValuObj::CreateValuITM(id, 1),
                                                                        false);
                    });
                }
            }
        }
    }
    // The name ends with one line break and each effect starts with another, which leaves a blank
    // line between them. An item with two effects gives the name, a blank line and two effect
    // lines.
    std::string text = env.Text(item->id) + "\n";
    for (const auto* effect : item->ECEffects())
        if (effect != nullptr) text += "\n" + effect->GetEffectTextFull().value_or("");
    SetPlainText(m_kEnchantNameText.Resolve(root), text);
}

// The buttons act on gear a unit wears; the upgrade button is for gear of grade Rare or above,
// its badge on while a step is left and the account holds any upgrade material.
void UIGearDetailInfoPopup::UpdateButtons(const GameData::JsonObject::Gear& gear) {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject& root = *gameObject();
    Engine::SceneObject* panel = m_kButtonPanelObject.Resolve(root);
    if (m_ePopupType == EGearDetailInfoType::NONE) return;
    if (m_ePopupType != EGearDetailInfoType::GEAR) {
        if (panel != nullptr) panel->SetActive(false);
        return;
    }
    if (panel != nullptr) panel->SetActive(true);
    Engine::SceneObject* upgrade = UpgradeButton.Resolve(root);
    const bool upgradable = static_cast<std::int32_t>(gear.GradeName()) >= static_cast<std::int32_t>(GameEnums::GradeName::Rare);
    if (upgrade != nullptr) upgrade->SetActive(upgradable);
    // The badge belongs to the upgrade button, so with the button hidden the search for materials
    // can be skipped.
    if (!upgradable) return;
    WorldEntity* entity = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    // Strictly below the cap: if the constant were 5, an upgrade of 4 would still have a step left
    // and 5 would not. An entity that is missing or has no upgrade component counts as having none
    // left.
    const bool belowCap = entity != nullptr && entity->hasWorldGearUpgrade() &&
                          entity->worldGearUpgrade().Value < env.world->Constant<std::int32_t>("GEAR_MAX_UPGRADE");
    // Two sources count as material, and one hit in either is enough: stored gear with a count
    // above zero, or an inventory item of the category gearpoint with a count other than zero. The
    // items are looked through only when no stored gear was found, as each of them needs a record
    // lookup.
    bool materials = false;
    auto& ctx = env.world->Context();
    for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities())
        if (e->hasWorldArmoryColdGearCount() && e->worldArmoryColdGearCount().Value > 0) materials = true;
    if (!materials)
        if (const auto* gameData = env.world->GameData())
            for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
                const auto* row = gameData->Get<GameData::JsonObject::Item>(e->worldInvenItemID().Value);
                if (row != nullptr && row->category == "gearpoint" && env.world->GetInvenItemCount(row->id) != 0) materials = true;
            }
    if (auto* badge = m_kUpgradeButtonBadge.ResolveComponent<Badge::BadgeDot>(root)) badge->SetManualOn(belowCap && materials);
}

// The old icon is destroyed before the region is looked at, so switching to gear without a region
// leaves no icon behind. The change button is hidden in both cases.
void UIGearDetailInfoPopup::UpdateRegion(const GameData::JsonObject::Gear& gear) {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject& root = *gameObject();
    Engine::SceneObject* base = m_kRegionIconBase.Resolve(root);
    if (regionIcon_ != nullptr && regionIcon_->parent() != nullptr) regionIcon_->parent()->DestroyChild(*regionIcon_);
    regionIcon_ = nullptr;
    if (Engine::SceneObject* change = m_kRegionChangeButtonObj.Resolve(root)) change->SetActive(false);
    if (gear.region.empty()) {
        if (base != nullptr) base->SetActive(false);
        SetPlainText(m_kRegionNameText.Resolve(root), env.Text("GEAR_REGION_NONE"));
        return;
    }
    if (base != nullptr) {
        base->SetActive(true);
        if (env.makeUI) regionIcon_ = env.makeUI("IconComponent/UnitIconComponent/RegionIcons/" + gear.region, *base);
    }
    SetPlainText(m_kRegionNameText.Resolve(root), env.Text("UNIT_REGION_" + gear.region));
}

void UIGearDetailInfoPopup::UpdateRegionBuff(const GameData::JsonObject::Gear& gear) {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject* line = m_kBuffInfoText.Resolve(*gameObject());
    // The percentage is the same constant that UpdateDetailInfo passes to GearStatValueText, so
    // this line and the green bonus in the stat rows agree. It is a whole percentage, where 10
    // means ten per cent, not a fraction.
    const auto buffText = [&] {
        const float pct = env.world != nullptr ? env.world->Constant<float>("GEAR_REGION_BUFF_PCT") : 0.0f;
        return ZR::Text::Format(env.Text("GEAR_REGION_BUFF_DESC"), {env.Text("UNIT_REGION_" + gear.region), pct});
    };
    WorldEntity* unit = Entity(Engine::ServicesOf(*this), m_nUnitEntityID);
    // Worn gear needs a unit to speak of a buff at all. Stored gear and gear valuables with a
    // region go on and show the buff text in grey, as a description of what the gear could give.
    if (gear.region.empty() || (m_ePopupType == EGearDetailInfoType::GEAR && unit == nullptr)) {
        SetColouredText(line, env.Text("GEAR_REGION_BUFF_NONE"), kGrey);
        return;
    }
    // Only a unit of the gear's region gets the buff, shown white.
    const bool inForce = m_ePopupType == EGearDetailInfoType::GEAR && UnitRegion(unit) == gear.region;
    SetColouredText(line, buffText(), inForce ? kWhite : kGrey);
}

// The set effect needs all three parts worn, so the first part without a GUID or without a record
// ends the check. After that come the conditions on region, grade and lowest grade, each of which
// can only turn the result to false.
bool UIGearDetailInfoPopup::IsSetEffectInForce(const GameData::JsonObject::Gear& gear) const {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* unit = Entity(Engine::ServicesOf(*this), m_nUnitEntityID);
    if (env.world == nullptr || unit == nullptr) return false;
    std::vector<const GameData::JsonObject::Gear*> worn;
    for (GameEnums::GearPart part : {GameEnums::GearPart::GA, GameEnums::GearPart::GB, GameEnums::GearPart::GC}) {
        const std::string guid = World::WorldFacade::GetUnitGearGuidForPart(*unit, part).value_or(std::string());
        if (guid.empty()) return false;
        const auto* row = GearOf(ContextsExtensions::GetEntityWithWorldGearGuid(env.world->Context(), guid));
        if (row == nullptr) return false;
        worn.push_back(row);
    }
    const std::string unitRegion = UnitRegion(unit);
    const auto required = GameEnums::GradeConvert::GearGradeToName(env.world->Constant<std::int32_t>("GEAR_SET_EFFECT_GRADE"));
    // Every worn piece must share one region, and that region must also be the unit's. Three
    // matching pieces on a unit of another region therefore do not count.
    for (const auto* row : worn)
        if (row->region != worn.front()->region || row->region != unitRegion) return false;
    for (const auto* row : worn)
        if (static_cast<std::int32_t>(row->GradeName()) < static_cast<std::int32_t>(required)) return false;
    // Only the lowest worn grade shows its set effect in force.
    for (const auto* row : worn)
        if (row->id != gear.id && row->grade < gear.grade) return false;
    return true;
}

void UIGearDetailInfoPopup::UpdateSetEffect(const GameData::JsonObject::Gear& gear) {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject* line = m_kSetEffectText.Resolve(*gameObject());
    if (gear.region.empty()) {
        SetColouredText(line, env.Text("GEAR_REGION_SET_BUFF_NONE"), kGrey);
        return;
    }
    const bool inForce = m_ePopupType == EGearDetailInfoType::GEAR && IsSetEffectInForce(gear);
    const Engine::Color colour = inForce ? GradeColour(Engine::ServicesOf(*this), gear.GradeName()) : kGrey;
    // A region, specialty and grade without a set effect row has no set effect to show.
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const GameData::JsonObject::GearRegionSetEffect* set = nullptr;
    // The rows are listed by region and then narrowed down by specialty and grade; the first match
    // is taken. The table is asked for only when the game data has it, so data without it ends in
    // the same text as a missing row.
    if (gameData != nullptr && gameData->FindTable(typeid(GameData::JsonObject::GearRegionSetEffect)))
        for (const auto* row : gameData->GetList<GameData::JsonObject::GearRegionSetEffect>(GameData::TableKey(gear.region)))
            if (row->Specialty() == gear.Specialty() && row->grade == gear.grade) {
                set = row;
                break;
            }
    if (set == nullptr) {
        SetColouredText(line, env.Text("GEAR_REGION_SET_BUFF_NONE"), kGrey);
        return;
    }
    // The title names the region, and each effect of the set adds a line below it. The whole text
    // has one colour, so an effect that is not in force can still be read in grey.
    std::string text = ZR::Text::Format(env.Text("GEAR_REGION_SET_BUFF_TITLE"), {env.Text("UNIT_REGION_" + gear.region)});
    for (const auto* effect : set->Effects)
        if (effect != nullptr) text += "\n" + effect->GetEffectTextFull().value_or(std::string());
    SetColouredText(line, text, colour);
}

void UIGearDetailInfoPopup::Raise(const std::vector<std::function<void()>>& handlers) {
    // Works on a copy, so a handler that changes the list it came from does not disturb the loop.
    // Empty handlers are skipped, since calling an empty std::function throws.
    const auto copy = handlers;
    for (const auto& h : copy)
        if (h) h();
}

void UIGearDetailInfoPopup::OnClickChangeButton() {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    if (gear == nullptr || GearOf(gear) == nullptr || !env.pushModal) return;
    Engine::SceneObject* modal = env.pushModal("Common/Unit/UnitDetailInfoEquipGear");
    auto* popup = modal != nullptr ? modal->GetComponent<UIGearEquipSelectPopup>() : nullptr;
    if (popup == nullptr) return;
    // The select popup gets the unit, the GUID of the gear now worn and its part, which ties the
    // selection to the same slot.
    popup->Initialize(m_nUnitEntityID, gear->worldGearGuid().Value, gear->worldGDGear().GDGear->Part());
    std::weak_ptr<bool> alive = alive_;
    // The gear shown here is no longer worn: the popup closes with the change.
    popup->EquipFinishedEvent.push_back([this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        // The list is copied before CloseModal so that the handlers do not have to be read from
        // the popup after it has closed. They run after closing, which lets them open or refresh
        // other screens without this popup in the way.
        const auto handlers = EquipFinishedEvent;
        CloseModal();
        Raise(handlers);
    });
    popup->ReplaceFinishedEvent.push_back([this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        const auto handlers = ReplaceFinishedEvent;
        CloseModal();
        Raise(handlers);
    });
}

void UIGearDetailInfoPopup::OnClickUnequipButton() {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    WorldEntity* unit = Entity(Engine::ServicesOf(*this), m_nUnitEntityID);
    // sending_ stays true from the call until its reply, so further clicks in between do not send
    // a second request.
    if (gear == nullptr || unit == nullptr || env.world == nullptr || sending_ || GearOf(gear) == nullptr)
        return;
    // A plain change: the unit screen shows the removal's stat change.
    if (env.bus != nullptr)
        env.bus->TriggerEvent<UI::IUnitGearChangeEventHandler>(
            [](UI::IUnitGearChangeEventHandler& h) { h.UnitGearChange(false); });
    // The gear comes off with the OK reply, so a refused call leaves it worn and in the account.
    if (env.openLoading) env.openLoading("gear/takeOffGearV2");
    // Set before the call is made. If the reply came during CallTakeOffGear itself, setting it
    // afterwards would overwrite the false from the reply and block the button for good.
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    env.world->CallTakeOffGear(unit->worldUnitGuid().Value, gear->worldGDGear().GDGear->Part(),
                               [this, alive, services = Engine::ServicesOf(*this)](bool ok) {
                                   // The environment is looked up again from the captured
                                   // services, because the popup may be gone by now. The loading
                                   // display is closed before the check of the flag, so that it
                                   // disappears even without a popup.
                                   const GearEnv& e = GearEnv::Of(services);
                                   if (e.closeLoading) e.closeLoading("gear/takeOffGearV2");
                                   if (auto a = alive.lock(); !a || !*a) return;
                                   sending_ = false;
                                   // After a refused call the popup stays open with sending_
                                   // cleared, so the player can try again. The handlers and the
                                   // sound are kept for success.
                                   if (!ok) return;
                                   const auto handlers = UnequipFinishedEvent;
                                   CloseModal();
                                   if (e.playSound) e.playSound("UI_UNEQUIP");
                                   Raise(handlers);
                               });
}

void UIGearDetailInfoPopup::OnClickUpgradeButton() {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    if (gear == nullptr || env.world == nullptr) return;
    // Gear at or above the cap gets a message instead of a menu, and so does gear without an
    // upgrade component.
    if (!gear->hasWorldGearUpgrade() || gear->worldGearUpgrade().Value >= env.world->Constant<std::int32_t>("GEAR_MAX_UPGRADE")) {
        if (env.toast) env.toast("GEAR_DETAIL_INFO_MAX_UPGRADED_GEAR");
        return;
    }
    if (env.playSound) env.playSound("UI_BLACKSMITH");
    // The upgrade is a menu of its own: this popup closes under it, and what opened the popup
    // hears of the menu's end through UpgradeFinishedEvent.
    Engine::SceneObject* o = env.pushMenu ? env.pushMenu("Reinforce/Reinforce") : nullptr;
    auto* menu = o != nullptr ? o->GetComponent<GearUpgradeMenu>() : nullptr;
    if (menu == nullptr) {
        ZR::Log::Warning("the interface package has no gear upgrade menu; gear entity " + std::to_string(m_nGearEntityID) + " stays as it is");
        return;
    }
    menu->Initialize(m_nGearEntityID);
    // The handlers are attached to the menu's OnClose rather than raised here, so they run once
    // the player leaves the menu. This has to come before CloseModal, while the popup's list is
    // still there to read. If the menu could not be opened, the return above leaves the popup
    // open.
    for (const auto& h : UpgradeFinishedEvent)
        if (h) menu->OnClose.AddListener(h);
    CloseModal();
}

// Follows the same path as the upgrade button, but without a cap to check: open the menu, give it
// the gear, attach the handlers to its closing and only then close this popup.
void UIGearDetailInfoPopup::OnClickGearEnchantButton() {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject* o = env.pushMenu ? env.pushMenu("Enchant/Enchant") : nullptr;
    auto* menu = o != nullptr ? o->GetComponent<GearMagicEnchant>() : nullptr;
    if (menu == nullptr) {
        ZR::Log::Warning("the interface package has no magic enchant menu; gear entity " + std::to_string(m_nGearEntityID) + " stays as it is");
        return;
    }
    menu->Initialize(m_nGearEntityID);
    for (const auto& h : EnchantFinishedEvent)
        if (h) menu->OnClose.AddListener(h);
    CloseModal();
}

}  // namespace UI::Gear
