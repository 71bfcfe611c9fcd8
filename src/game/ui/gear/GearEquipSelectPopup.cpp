/*
 * Fills the equip select popup, then turns a tap on a row into one of two server requests. The
 * popup takes a sorted candidate list from the find-sort helper and makes a row for each entry. A
 * row hands back just its entity id, and the popup looks that id up again to choose between
 * putting on a stored stack and swapping with another unit. Both requests share one in-flight flag
 * and one alive flag, so a second tap sends nothing and a late reply does not touch a destroyed
 * popup. Icons are borrowed from a pool and go back with their listeners removed.
 */
#include "game/ui/gear/GearEquipSelectPopup.h"

#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/UnitGearPorts.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/ui/gear/GearFinder.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using GameEnums::GearPart;
using ZR::Types::Valu::ValuObj;

namespace {

// A unit without its stat record counts as having no row at all, and a null unit gives null too.
// Callers can therefore look up a unit and test just the row before they dereference the unit.
const GameData::JsonObject::Unit* UnitRowOf(WorldEntity* unit) {
    const auto* row = unit != nullptr && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
    return row != nullptr && row->GetUnitStat() != nullptr ? row : nullptr;
}

// The region is that of the unit that would wear the gear, not of the gear, so the same gear can
// show different power for different units. Without a world the text is that of 0.
std::string PowerOf(Engine::ServiceSet* at, WorldEntity& e, const std::string& region) {
    const GearEnv& env = GearEnv::Of(at);
    return Utilities::ZRInteger::FormattedStr(env.world != nullptr ? env.world->GetGearTotalPower(e, region) : 0);
}

// A gear icon from the pool under a parent: shown, its touch panel hidden, its upgrade set.
Icons::GearIcon* GearIconUnder(const Engine::SceneObject* at, Engine::SceneObject* parent, const std::string& gearID,
                               std::int32_t upgrade) {
    // An empty gear id, a missing parent or a missing pool gives no icon. Callers test the result,
    // as a row can be shown without its picture.
    Icons::IconPool* pool = Icons::IconPool::Of(at);
    if (pool == nullptr || parent == nullptr || gearID.empty()) return nullptr;
    auto* icon = dynamic_cast<Icons::GearIcon*>(pool->Get(*ValuObj::CreateValuGER(gearID, 1), parent));
    if (icon == nullptr) return nullptr;
    icon->gameObject()->SetActive(true);
    if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*icon->gameObject())) touch->SetActive(false);
    icon->SetUpgrade(upgrade);
    return icon;
}

// A hold on a gear icon pushes the gear detail popup for the gear id, as a valuable (no gear
// entity, no unit).
void OpenDetailOnHold(Icons::GearIcon& icon, Engine::SceneObject& owner, const std::string& gearID) {
    icon.SetActiveHoldEventTrigger(true);
    // The icon belongs to the pool and may outlast its owner, so the listener checks the weak
    // reference before it uses the raw pointer. The gear id is captured by value for the same
    // reason.
    const std::weak_ptr<Engine::SceneObject> alive = owner.Weak();
    Engine::SceneObject* at = &owner;
    icon.HoldEvent.AddListener([alive, at, gearID](Engine::PointerEventData&) {
        if (alive.expired()) return;
        const GearEnv& env = GearEnv::Of(Engine::ServicesOf(*at));
        Engine::SceneObject* modal = env.pushModal ? env.pushModal("Gear/GearDetailInfoPopup") : nullptr;
        if (auto* popup = modal != nullptr ? modal->GetComponent<UIGearDetailInfoPopup>() : nullptr)
            popup->Initialize(EGearDetailInfoType::VALU_OBJ, -1, -1, gearID);
    });
}

// Takes the field by reference and nulls it, so a second call on the same field does nothing. The
// listeners must go before the icon does: they capture this screen's data and would otherwise fire
// for whoever gets the icon next.
void Return(Icons::Icon*& icon) {
    if (icon == nullptr) return;
    icon->PointerClickEvent.RemoveAllListeners();
    icon->HoldEvent.RemoveAllListeners();
    // The enchant item's tap goes with the row.
    if (Engine::SceneObject* touch = icon->gameObject() != nullptr ? icon->TouchPanelObject() : nullptr)
        if (auto* b = touch->GetComponent<Engine::Button>()) b->onClick.RemoveAllListeners();
    Icons::IconPool::Return(icon);
    icon = nullptr;
}

}  // namespace

// ---- a row ----

GearEquipSelectRow::GearEquipSelectRow(const GearEquipSelectRow& o)
    : Engine::Behaviour(o),
      m_kMCItemIconObject(o.m_kMCItemIconObject),
      m_kUnitIconObject(o.m_kUnitIconObject),
      m_kGearIconBase(o.m_kGearIconBase),
      m_kMCItemIconBase(o.m_kMCItemIconBase),
      m_kUnitIconBase(o.m_kUnitIconBase),
      m_kTotalPowerText(o.m_kTotalPowerText),
      EquipButton(o.EquipButton) {}

// The pool outlives a single row, so a row that goes away has to hand its icons back itself.
GearEquipSelectRow::~GearEquipSelectRow() { ReturnIcons(); }

void GearEquipSelectRow::ReturnIcons() {
    // During shutdown the pool can be gone before the rows are. The pointers are then left alone,
    // since the icons behind them may no longer exist.
    if (!Icons::IconPool::IsAlive()) return;
    Return(m_kGearIcon);
    Return(m_kMCItemIcon);
    Return(m_kUnitIcon);
}

// Initialize calls this as well, so the flag keeps the button from being wired twice, which would
// send each tap through twice. The copy constructor leaves the flag out, so a clone starts unwired
// and binds its own button.
void GearEquipSelectRow::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // The game's own button type is tried first and the plain engine button is the fallback. Just
    // one of them is wired.
    if (auto* b = EquipButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickEquipButton(); });
    else if (auto* plain = EquipButton.ResolveComponent<Engine::Button>(*gameObject())) plain->onClick.AddListener([this] { OnClickEquipButton(); });
}

// Can be called again on the same row: the earlier icons go back to the pool before new ones are
// taken. The region passed in affects the power text alone.
void GearEquipSelectRow::Initialize(WorldEntity& candidate, const std::string& unitRegion) {
    Awake();
    ReturnIcons();
    m_nGearOrColdGearEntityID = candidate.id().Value;
    powerText_ = PowerOf(Engine::ServicesOf(*this), candidate, unitRegion);
    SetPlainText(m_kTotalPowerText.Resolve(*gameObject()), powerText_);
    const GameData::JsonObject::Gear* gear = nullptr;
    std::int32_t upgrade = 0;
    std::string mcItemID;
    // A stack keeps its upgrade and enchant item inside its parsed id, while a gear entity has a
    // component for each. Whatever is absent reads as upgrade 0 or no enchant item, so the icon
    // code below need not know which kind it has.
    if (GearOrColdGearFindSortHelper::IsColdGear(candidate)) {
        const auto& obj = candidate.worldArmoryColdGearIDObj();
        gear = obj.GDGear;
        upgrade = obj.CGIDObj ? obj.CGIDObj->upgrade : 0;
        mcItemID = obj.CGIDObj ? obj.CGIDObj->mcItemID : std::string();
    } else {
        gear = GearOf(&candidate);
        upgrade = candidate.hasWorldGearUpgrade() ? candidate.worldGearUpgrade().Value : 0;
        mcItemID = candidate.hasWorldGearMCItemID() ? candidate.worldGearMCItemID().Value : std::string();
    }
    if (gear != nullptr) {
        if (Icons::GearIcon* icon =
                GearIconUnder(gameObject(), m_kGearIconBase.Resolve(*gameObject()), gear->id, upgrade)) {
            OpenDetailOnHold(*icon, *gameObject(), gear->id);
            m_kGearIcon = icon;
        }
    }
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (!mcItemID.empty() && pool != nullptr) {
        if (Engine::SceneObject* base = m_kMCItemIconBase.Resolve(*gameObject())) {
            // The icon is made for a count of 1, because it stands for the item set in this gear
            // and not for an amount held.
            m_kMCItemIcon = pool->Get(*ValuObj::CreateValuITM(mcItemID, 1), base);
            if (m_kMCItemIcon != nullptr) {
                m_kMCItemIcon->gameObject()->SetActive(true);
                // A tap on the enchant item shows its enchant information.
                if (Engine::SceneObject* touch = m_kMCItemIcon->TouchPanel.Resolve(*m_kMCItemIcon->gameObject())) {
                    touch->SetActive(true);
                    if (auto* b = touch->GetComponent<Engine::Button>()) {
                        // The touch button comes with the pooled icon, so listeners from an
                        // earlier use are dropped before this one is added. One tap then opens one
                        // popup.
                        b->onClick.RemoveAllListeners();
                        // Captures the item id and the services rather than the row, so the tap
                        // does not depend on the row's fields.
                        b->onClick.AddListener([mcItemID, services = Engine::ServicesOf(*this)] {
                            UI::UIIconInfoHelper::OpenMagicEnchantInfoPopup(
                                services, *ValuObj::CreateValuITM(mcItemID, 1), false);
                        });
                    }
                }
            }
        }
    }
    // The wearing unit of another unit's gear, when the account holds it.
    const std::string wearer = !GearOrColdGearFindSortHelper::IsColdGear(candidate) && candidate.hasWorldGearUnitGuid()
                                   ? candidate.worldGearUnitGuid().Value
                                   : std::string();
    const GearEnv& env = GearEnv::Of(*this);
    // A stack has no wearer and neither does gear with an empty unit guid. Both leave the unit
    // null, which hides the unit area in the next step.
    WorldEntity* unit = !wearer.empty() && env.world != nullptr ? ContextsExtensions::GetEntityWithWorldUnitGuid(env.world->Context(), wearer) : nullptr;
    if (Engine::SceneObject* area = m_kUnitIconObject.Resolve(*gameObject())) area->SetActive(unit != nullptr);
    if (const auto* unitRow = UnitRowOf(unit); unitRow != nullptr && pool != nullptr) {
        if (Engine::SceneObject* base = m_kUnitIconBase.Resolve(*gameObject())) {
            m_kUnitIcon = pool->Get(*ValuObj::CreateValuUNT(unitRow->id), base);
            if (m_kUnitIcon != nullptr) {
                m_kUnitIcon->gameObject()->SetActive(true);
                if (Engine::SceneObject* touch = m_kUnitIcon->TouchPanel.Resolve(*m_kUnitIcon->gameObject())) touch->SetActive(false);
            }
        }
    }
}

// Passes the entity id and not a pointer, because the candidate may have been destroyed between
// listing and tap.
void GearEquipSelectRow::OnClickEquipButton() {
    if (FuncOnClickEquip) FuncOnClickEquip(m_nGearOrColdGearEntityID);
}

// ---- the popup ----

UIGearEquipSelectPopup::UIGearEquipSelectPopup(const UIGearEquipSelectPopup& o)
    : UI::ModalUI(o),
      m_kEquipedGearIconPanelObject(o.m_kEquipedGearIconPanelObject),
      m_kGearIconBase(o.m_kGearIconBase),
      m_kGearTotalPowerText(o.m_kGearTotalPowerText),
      m_kListContent(o.m_kListContent),
      CloseButton(o.CloseButton) {}

// The alive flag is cleared first, so row callbacks and replies that still hold a weak reference
// to it stop before they use the popup. Each clone has its own flag, as the copy constructor does
// not share it.
UIGearEquipSelectPopup::~UIGearEquipSelectPopup() {
    *alive_ = false;
    if (Icons::IconPool::IsAlive()) Return(m_kGearIcon);
    // The popup can go away while a request is under way. The sending flag does not say which
    // request that is, so the loading window is closed for both ids.
    if (sending_) {
        const GearEnv& env = GearEnv::Of(*this);
        if (env.closeLoading) env.closeLoading("gear/putOnGearV2"), env.closeLoading("gear/switchGear");
    }
}

void UIGearEquipSelectPopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

// The unit id has to be stored before the rows and the worn gear panel are filled, since both read
// it from the field. An empty gear guid means that the part is free: nothing is left out of the
// list and the worn gear panel is hidden.
void UIGearEquipSelectPopup::Initialize(std::int32_t unitEid, const std::string& gearGuid, GearPart part) {
    Awake();
    m_nUnitEntityID = unitEid;
    m_strGearGUID = gearGuid;
    m_eGearPart = part;
    const GearEnv& env = GearEnv::Of(*this);
    if (env.world == nullptr) return;
    // The helper gets the unit here as well as in the call below, because its search for stacks
    // takes no unit argument and uses the one it holds.
    m_kFindSortHelper = std::make_unique<GearOrColdGearFindSortHelper>(*env.world, unitEid);
    SetGearRows(m_kFindSortHelper->SortWholeGearData(unitEid, gearGuid, part));
    Engine::SceneObject* panel = m_kEquipedGearIconPanelObject.Resolve(*gameObject());
    if (gearGuid.empty()) {
        if (panel != nullptr) panel->SetActive(false);
    } else {
        SetEquipedGearInfo(gearGuid);
    }
}

void UIGearEquipSelectPopup::SetGearRows(const std::vector<WorldEntity*>& candidates) {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject* content = m_kListContent.Resolve(*gameObject());
    const auto* unitRow = UnitRowOf(Entity(Engine::ServicesOf(*this), m_nUnitEntityID));
    // Without a unit row the region is empty, and the powers are then worked out for an empty
    // region.
    const std::string region = unitRow != nullptr ? unitRow->region_s() : std::string();
    for (WorldEntity* candidate : candidates) {
        Engine::SceneObject* o = content != nullptr && env.makeUI ? env.makeUI("Common/Unit/UnitDetailInfoEquipGearRow", *content) : nullptr;
        auto* row = o != nullptr ? o->GetComponent<GearEquipSelectRow>() : nullptr;
        // One failure means that the template or the list's parent is missing, which would be the
        // same for the remaining candidates, so the loop ends instead of logging once per
        // candidate.
        if (row == nullptr) {
            ZR::Log::Warning("the interface package has no equip select row; the popup lists nothing");
            return;
        }
        o->SetActive(true);
        row->Initialize(*candidate, region);
        std::weak_ptr<bool> alive = alive_;
        // The row sits in the scene and not inside this object, so its callback checks the alive
        // flag before using the popup pointer.
        row->FuncOnClickEquip = [this, alive](std::int32_t eid) {
            if (auto a = alive.lock(); a && *a) OnClickEquipButton(eid);
        };
        rows_.push_back(row);
    }
    // Done once after the loop, so the layout is worked out for the full list and not again for
    // each row.
    if (content != nullptr) Engine::RebuildLayout(*content);
}

// The panel is shown before the gear's row is checked, so a guid that finds no gear data leaves it
// visible but not filled in.
void UIGearEquipSelectPopup::SetEquipedGearInfo(const std::string& gearGuid) {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = env.world != nullptr ? ContextsExtensions::GetEntityWithWorldGearGuid(env.world->Context(), gearGuid) : nullptr;
    const auto* row = GearOf(gear);
    if (Engine::SceneObject* panel = m_kEquipedGearIconPanelObject.Resolve(*gameObject())) panel->SetActive(true);
    if (row == nullptr) return;
    if (Icons::GearIcon* icon = GearIconUnder(gameObject(), m_kGearIconBase.Resolve(*gameObject()), row->id,
                                              gear->worldGearUpgrade().Value)) {
        OpenDetailOnHold(*icon, *gameObject(), row->id);
        m_kGearIcon = icon;
    }
    const auto* unitRow = UnitRowOf(Entity(Engine::ServicesOf(*this), m_nUnitEntityID));
    // Uses the wearing unit's region, as the rows do, so the worn gear's power can be compared
    // directly with the candidates'.
    SetPlainText(m_kGearTotalPowerText.Resolve(*gameObject()),
                 PowerOf(Engine::ServicesOf(*this), *gear, unitRow != nullptr ? unitRow->region_s() : std::string()));
}

// Both entities are looked up afresh, and nothing is sent if either is gone. A stack is named to
// the server by its own id. Gear is named by its wearer and the part, so the swap needs two unit
// guids and no gear guid.
void UIGearEquipSelectPopup::OnClickEquipButton(std::int32_t candidateEid) {
    WorldEntity* candidate = Entity(Engine::ServicesOf(*this), candidateEid);
    WorldEntity* unit = Entity(Engine::ServicesOf(*this), m_nUnitEntityID);
    if (candidate == nullptr || unit == nullptr || !unit->hasWorldUnitGuid()) return;
    if (GearOrColdGearFindSortHelper::IsColdGear(*candidate)) {
        PutOnGear(unit->worldUnitGuid().Value, candidate->worldArmoryColdGearID().Value);
    } else {
        SwitchGear(unit->worldUnitGuid().Value, candidate->hasWorldGearUnitGuid() ? candidate->worldGearUnitGuid().Value : "", m_eGearPart);
    }
}

void UIGearEquipSelectPopup::Raise(const std::vector<std::function<void()>>& handlers) {
    // A handler may add or remove handlers while it runs, so the loop walks a copy.
    const auto copy = handlers;
    for (const auto& h : copy)
        if (h) h();
}

// Whether this was a replacement is decided before the request, because after an OK the part is
// filled in both cases. For example, a unit whose part was free sends false and raises the equip
// event, while one that already wore gear there raises the replace event.
void UIGearEquipSelectPopup::Finish(bool replacing) {
    // The handlers outlive the popup's closing; the popup object may be gone after it.
    const auto handlers = replacing ? ReplaceFinishedEvent : EquipFinishedEvent;
    CloseModal();
    Raise(handlers);
}

// Every check comes before the loading window opens and the flag is set, so a call that stops
// early leaves no state to undo.
void UIGearEquipSelectPopup::PutOnGear(const std::string& unitGuid, const std::string& cgID) {
    const GearEnv& env = GearEnv::Of(*this);
    if (env.world == nullptr || sending_) return;
    ZR::Types::ColdGearID id;
    // The id is a string that has to be parsed for its gear id, and a malformed one throws. It is
    // treated like any other failed check.
    try {
        id = ZR::Types::ColdGearID::ParseColdGearID(cgID);
    } catch (const std::exception&) {
        return;
    }
    const auto* gameData = env.world->GameData();
    const auto* gear = gameData != nullptr ? gameData->Get<GameData::JsonObject::Gear>(id.gearID) : nullptr;
    WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(env.world->Context(), unitGuid);
    const auto* unitRow = UnitRowOf(unit);
    if (gear == nullptr || unitRow == nullptr) return;
    WorldEntity* stack = env.world->GetColdGearEntity(cgID);
    // The stack may have been used up since the list was built, so its count is checked again.
    if (stack == nullptr || stack->worldArmoryColdGearCount().Value <= 0) return;
    if (unitRow->Specialty() != gear->Specialty()) return;
    // No value and an empty guid both mean that the part is free. This is read now because the
    // reply may already have changed what the unit wears.
    const bool replacing = !World::WorldFacade::GetUnitGearGuidForPart(*unit, gear->Part()).value_or("").empty();
    if (replacing && env.bus != nullptr)
        env.bus->TriggerEvent<UI::IUnitGearChangeEventHandler>([](UI::IUnitGearChangeEventHandler& h) { h.UnitGearChange(true); });
    if (env.openLoading) env.openLoading("gear/putOnGearV2");
    // Set before the call, so a reply that arrives at once still finds the flag to clear.
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The services are captured separately from the popup, because the loading window has to close
    // even when the popup is gone. Just the part after the alive check may touch the popup.
    env.world->CallPutOnGear(unitGuid, cgID, [this, alive, replacing, services = Engine::ServicesOf(*this)](bool ok) {
        const GearEnv& e = GearEnv::Of(services);
        if (e.closeLoading) e.closeLoading("gear/putOnGearV2");
        if (auto a = alive.lock(); !a || !*a) return;
        sending_ = false;
        // Has to come last, since Finish closes the popup and the object may not survive that. A
        // refusal just clears the flag, so the player can tap again.
        if (ok) Finish(replacing);
    });
}

// The first guid is the popup's unit and the second is the wearer of the chosen gear. The order
// matters, as the first unit alone decides which finished event is raised.
void UIGearEquipSelectPopup::SwitchGear(const std::string& unitGuid1, const std::string& unitGuid2, GearPart part) {
    const GearEnv& env = GearEnv::Of(*this);
    if (env.world == nullptr || sending_) return;
    WorldEntity* unit1 = ContextsExtensions::GetEntityWithWorldUnitGuid(env.world->Context(), unitGuid1);
    WorldEntity* unit2 = unitGuid2.empty() ? nullptr : ContextsExtensions::GetEntityWithWorldUnitGuid(env.world->Context(), unitGuid2);
    const auto* row1 = UnitRowOf(unit1);
    const auto* row2 = UnitRowOf(unit2);
    // The null checks on the rows cover the units as well, so both can be dereferenced below. An
    // empty second guid also ends here, without a request.
    if (row1 == nullptr || row2 == nullptr || row1->Specialty() != row2->Specialty()) return;
    // The other unit may have lost its gear since the list was built, and then there is nothing to
    // swap.
    if (World::WorldFacade::GetUnitGearGuidForPart(*unit2, part).value_or("").empty()) return;
    const bool replacing = !World::WorldFacade::GetUnitGearGuidForPart(*unit1, part).value_or("").empty();
    if (env.openLoading) env.openLoading("gear/switchGear");
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    env.world->CallSwitchGear(unitGuid1, unitGuid2, part,
                              [this, alive, replacing, services = Engine::ServicesOf(*this)](bool ok) {
                                  const GearEnv& e = GearEnv::Of(services);
                                  if (e.closeLoading) e.closeLoading("gear/switchGear");
                                  if (auto a = alive.lock(); !a || !*a) return;
                                  sending_ = false;
                                  if (ok) Finish(replacing);
                              });
}

}  // namespace UI::Gear
