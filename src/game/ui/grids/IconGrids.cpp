/*
 * Supplies the concrete grids for units, account portraits, enemies, gacha picks, valuables and
 * enchant materials. Each one stores its entry list, resizes the content and refills; the base
 * grid then calls back into CreateIcon, UpdateIcon and IsValidIcon with an index into that list.
 * Icons come from the shared icon pool and go back to it through ReturnIcon. Marks such as
 * selected or inactive are kept in the grid as well as on the icons, because an icon exists only
 * while its entry is visible. CleanUp overrides run the base version first, so the slots are
 * returned before the entry data is dropped.
 */
#include "game/ui/grids/IconGrids.h"

#include "game/base/gamedata/SpawnRecords.h"

#include <algorithm>

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldFacade.h"

namespace UI::IconGrids {
namespace {

// A null icon passes through as null; only an icon of the wrong class throws, and the message
// names the type it has.
template <class T>
T* As(Icons::Icon* icon, const char* kind) {
    auto* t = dynamic_cast<T*>(icon);
    if (icon && !t) throw ZRException(icon->GetIconType() + " is not " + kind);
    return t;
}

std::set<std::int32_t> SetOf(const std::vector<std::int32_t>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

// ----- icons from the pool -----

void IconKindGrid::ReturnIcon(Engine::SceneObject& icon) {
    // Pooled icons are recognised by their Icon component. An object without one did not come from
    // the pool and is destroyed by the base version.
    if (auto* i = icon.GetComponent<Icons::Icon>()) {
        Icons::IconPool::Return(i);
        return;
    }
    IconGrid::ReturnIcon(icon);
}

void IconKindGrid::ApplyHoldEventTrigger(Engine::SceneObject& icon, bool on) {
    // Objects without an Icon component ignore the flag.
    if (auto* i = icon.GetComponent<Icons::Icon>()) i->SetActiveHoldEventTrigger(on);
}

Icons::Icon* IconKindGrid::GetIcon(std::int32_t index) const {
    // Null both for an entry that is not built and for a built object that carries no Icon
    // component.
    Engine::SceneObject* o = GetIconObject(index);
    return o ? o->GetComponent<Icons::Icon>() : nullptr;
}

std::int32_t IconKindGrid::IndexOfIcon(const Icons::Icon* icon) const {
    // The reverse lookup for listeners, which know their icon but not its entry. It scans only the
    // built slots, so it stays cheap for long lists. -1 means the grid does not currently hold the
    // icon.
    if (!icon) return -1;
    for (const auto& [index, slot] : _iconSlots)
        if (slot->Icon() == icon->gameObject()) return index;
    return -1;
}

Icons::Icon* IconKindGrid::TakeIcon(const std::string& iconType, Engine::SceneObject& parent) {
    // The pool is looked up from this grid on each call. A missing pool or an icon that could not
    // be made ends in an exception, so callers of this overload can use the result without a null
    // check.
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (!pool) throw ZRException("IconPool is not alive");
    Icons::Icon* icon = pool->Get(iconType, &parent);
    if (!icon) throw ZRException("Failed to create " + iconType + " Icon");
    return icon;
}

Icons::Icon* IconKindGrid::TakeIcon(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& parent) {
    // Here the valuable itself decides which kind of icon the pool makes.
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (!pool) throw ZRException("IconPool is not alive");
    return pool->Get(valu, &parent);
}

// ----- units -----

std::optional<UnitIconGrid::UnitRead> UnitIconGrid::ReadUnit(std::int32_t eid) const {
    // Reads the unit live from the world on each call. An empty result covers a missing world, an
    // unknown entity and an entity without unit data, so callers handle one failure case.
    World::WorldFacade* world = Icons::IconEnv::World(*this);
    if (!world) return std::nullopt;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
    if (!e || !e->hasWorldGDUnit() || !e->worldGDUnit().GDUnit) return std::nullopt;
    UnitRead r;
    r.unitID = e->worldGDUnit().GDUnit->id;
    // A unit without a follow level counts as level 0.
    r.level = e->hasWorldUnitFollowLevel() ? e->worldUnitFollowLevel().Value : 0;
    r.levelSynced = world->IsUnitLevelSynced(*e);
    return r;
}

void UnitIconGrid::SetUnitEids(std::shared_ptr<std::vector<std::int32_t>> unitEids) {
    // A null list becomes an empty one, so the other methods can dereference _unitEids unchecked.
    // The list is shared with the caller, not copied: changes made to it later are seen by the
    // grid, but show only after a refill.
    _unitEids = unitEids ? std::move(unitEids) : std::make_shared<std::vector<std::int32_t>>();
    // Size first, then back to the top, then the refill, because the visible range is computed
    // from the new size and position.
    UpdateContentSize();
    ResetContentToTop();
    UpdateContent();
}

const std::vector<std::int32_t>& UnitIconGrid::GetUnitEids() const { return *_unitEids; }
std::int32_t UnitIconGrid::GetTotalIconCount() const { return static_cast<std::int32_t>(_unitEids->size()); }
// Throws on an index outside the list instead of reading past its end.
std::int32_t UnitIconGrid::EidAt(std::int32_t index) const { return _unitEids->at(static_cast<std::size_t>(index)); }

Icons::UnitIcon* UnitIconGrid::GetUnitIcon(std::int32_t index) const { return dynamic_cast<Icons::UnitIcon*>(GetIcon(index)); }

Engine::SceneObject* UnitIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    const std::int32_t eid = EidAt(index);
    auto* icon = As<Icons::UnitIcon>(TakeIcon("UnitIcon", parent), "UnitIcon");
    // A unit that cannot be read still gets an icon, made from an empty record. IsValidIcon
    // rejects that icon, so the next refill tries again.
    const UnitRead unit = ReadUnit(eid).value_or(UnitRead{});
    icon->Init(unit.unitID, unit.level, unit.levelSynced, std::nullopt);
    // Icons built after the hold flag was set pick it up here.
    icon->SetActiveHoldEventTrigger(_isIconHoldEventTriggerEnabled);
    // The entry index is looked up when the click arrives. If the grid no longer holds the icon,
    // the lookup gives -1 and no event is raised.
    icon->PointerClickEvent.AddListener([this, icon](Engine::PointerEventData&) {
        const std::int32_t at = IndexOfIcon(icon);
        if (at >= 0) IconClickEvent.Invoke(at);
    });
    icon->HoldEvent.AddListener([this, icon](Engine::PointerEventData& e) {
        const std::int32_t at = IndexOfIcon(icon);
        if (at >= 0) IconHoldEvent.Invoke(at, e);
    });
    return icon->gameObject();
}

bool UnitIconGrid::IsValidIcon(std::int32_t index) {
    const auto* icon = GetUnitIcon(index);
    // An icon is stale once its unit has gone or shows another id or level. Comparing with the
    // live unit is what lets a level-up appear on the next refill.
    const auto unit = ReadUnit(EidAt(index));
    if (!icon || !unit) return false;
    return icon->Level == unit->level && icon->UnitID == unit->unitID;
}

void UnitIconGrid::UpdateIcon(std::int32_t index) {
    const std::int32_t eid = EidAt(index);
    Icons::UnitIcon* icon = GetUnitIcon(index);
    if (!icon) return;
    // Marks are looked up by entity id, so they follow a unit when the list is reordered. Each one
    // is set explicitly on or off, since a kept icon may still show the previous state.
    icon->SetBadgeAlert(_badgedUnitEids.count(eid) > 0);
    icon->SetActiveInactiveMark(_inactiveUnitEids.count(eid) > 0);
    icon->SetActiveMemberMark(_memberUnitEids.count(eid) > 0);
    icon->SetActiveSelectedMark(_selectedUnitEids.count(eid) > 0);
    icon->SetActiveSelectableAnimation(_selectableUnitEids.count(eid) > 0);
}

void UnitIconGrid::RefreshAll() {
    // Touches only the built icons. Entries out of view get their marks when UpdateContent builds
    // them and calls UpdateIcon.
    for (const auto& [index, slot] : GetIconSlots()) UpdateIcon(index);
}

// Each of these setters replaces the whole set, so ids absent from the new list lose their mark;
// duplicates collapse. No refill is needed, as the entries themselves are unchanged.
void UnitIconGrid::SetBadgedUnitEids(const std::vector<std::int32_t>& ids) { _badgedUnitEids = SetOf(ids); RefreshAll(); }
void UnitIconGrid::SetInactiveUnitEids(const std::vector<std::int32_t>& ids) { _inactiveUnitEids = SetOf(ids); RefreshAll(); }
void UnitIconGrid::SetSelectedUnitEids(const std::vector<std::int32_t>& ids) { _selectedUnitEids = SetOf(ids); RefreshAll(); }
void UnitIconGrid::SetSelectableUnitEids(const std::vector<std::int32_t>& ids) { _selectableUnitEids = SetOf(ids); RefreshAll(); }
void UnitIconGrid::SetMemberUnitEids(const std::vector<std::int32_t>& ids) { _memberUnitEids = SetOf(ids); RefreshAll(); }

void UnitIconGrid::CleanUp() {
    IconGrid::CleanUp();
    // A new list is put in place instead of clearing the old one, which would empty the caller's
    // vector too.
    _unitEids = std::make_shared<std::vector<std::int32_t>>();
    _badgedUnitEids.clear();
    _inactiveUnitEids.clear();
    _selectableUnitEids.clear();
    _selectedUnitEids.clear();
    _memberUnitEids.clear();
    // Listeners are dropped as well, so an owner that reuses the grid has to subscribe again.
    IconClickEvent.RemoveAllListeners();
    IconHoldEvent.RemoveAllListeners();
}

// ----- account portraits -----

void AccountIconGrid::Init(std::vector<std::string> portraitIDs) {
    // The selected portraits are kept, so a new list can be shown with the earlier selection still
    // marked.
    _portraitIDs = std::move(portraitIDs);
    UpdateContentSize();
    ResetContentToTop();
    UpdateContent();
}

void AccountIconGrid::SetSelectedPortraitIDs(const std::vector<std::string>& ids) {
    // Replaces the selection and refreshes the built icons; the others are marked when they come
    // into view.
    _selectedPortraitIDs = {ids.begin(), ids.end()};
    for (const auto& [index, slot] : GetIconSlots()) UpdateIcon(index);
}

Engine::SceneObject* AccountIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    // Here the list position is the entry index, and at() throws if the two ever disagree.
    const std::string& id = _portraitIDs.at(static_cast<std::size_t>(index));
    auto* icon = As<Icons::AccountIcon>(TakeIcon("AccountIcon", parent), "AccountIcon");
    icon->Init(id);
    // As with unit icons, the index is resolved at click time and an icon the grid has given up
    // raises nothing.
    icon->PointerClickEvent.AddListener([this, icon](Engine::PointerEventData&) {
        const std::int32_t at = IndexOfIcon(icon);
        if (at >= 0) IconClickEvent.Invoke(at);
    });
    return icon->gameObject();
}

bool AccountIconGrid::IsValidIcon(std::int32_t index) {
    const auto* icon = dynamic_cast<Icons::AccountIcon*>(GetIcon(index));
    // When a new list puts another portrait at this position, the mismatch makes the refill
    // replace the icon.
    return icon && icon->PortraitID == _portraitIDs.at(static_cast<std::size_t>(index));
}

void AccountIconGrid::UpdateIcon(std::int32_t index) {
    if (Icons::Icon* icon = GetIcon(index))
        icon->SetActiveSelectedMark(_selectedPortraitIDs.count(_portraitIDs.at(static_cast<std::size_t>(index))) > 0);
}

void AccountIconGrid::CleanUp() {
    IconGrid::CleanUp();
    _selectedPortraitIDs.clear();
    IconClickEvent.RemoveAllListeners();
}

// ----- opponents and monsters -----

void OpponentUnitIconGrid::Init(ZR::Res::GroupSpawnBase::UnitInfoList unitInfos) {
    // Unlike the unit list, a new enemy list does not move the content back to the top.
    UnitInfos = std::move(unitInfos);
    UpdateContentSize();
    UpdateContent();
}

// No list counts as zero entries, so a refill before Init or after CleanUp just returns whatever
// is built.
std::int32_t OpponentUnitIconGrid::GetTotalIconCount() const { return UnitInfos ? static_cast<std::int32_t>(UnitInfos->size()) : 0; }

const ZR::Res::GroupSpawnBase::UnitInfo& OpponentUnitIconGrid::InfoAt(std::int32_t index) const {
    // Turns each kind of bad entry into an exception: no list, an index out of range and a null
    // element. The reference returned is valid only while the list holds that element.
    if (!UnitInfos) throw ZRException("no unit infos");
    const auto& info = UnitInfos->at(static_cast<std::size_t>(index));
    if (!info) throw ZRException("unit info " + std::to_string(index) + " is empty");
    return *info;
}

Engine::SceneObject* OpponentUnitIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    const auto& info = InfoAt(index);
    auto* icon = As<Icons::UnitIcon>(TakeIcon("UnitIcon", parent), "UnitIcon");
    // Level syncing is passed as false, since enemies come from spawn data and not from a world
    // entity.
    icon->Init(info.UnitID(), info.Level(), false, std::nullopt);
    // The id is copied into the listener, because the entry it came from may be gone by the time
    // of a click. The tooltip function is also looked up at that moment, so one installed after
    // the icon was built is used, and without one the click does nothing.
    const std::string unitID = info.UnitID();
    icon->PointerClickEvent.AddListener([unitID, icon](Engine::PointerEventData& e) {
        if (const auto& open = IconGridHub::Of(*icon).openTextTooltipByUnit) open(e.position, unitID);
    });
    return icon->gameObject();
}

namespace {
// Unit and monster icons show an enemy by unit id and level.
template <class T>
bool ShowsInfo(Icons::Icon* icon, const ZR::Res::GroupSpawnBase::UnitInfo& info) {
    // False for a missing icon and for one of another class, so the refill builds a new one in
    // both cases.
    const auto* t = dynamic_cast<T*>(icon);
    return t && t->UnitID == info.UnitID() && t->Level == info.Level();
}
template <class T>
void ShowInfo(Icons::Icon* icon, const ZR::Res::GroupSpawnBase::UnitInfo& info) {
    auto* t = dynamic_cast<T*>(icon);
    if (!t) return;
    // Only the values that differ are set, so refreshing an icon that is already right calls no
    // setter.
    if (t->UnitID != info.UnitID()) t->SetUnitID(info.UnitID());
    if (t->Level != info.Level()) t->SetLevel(info.Level());
}
}  // namespace

bool OpponentUnitIconGrid::IsValidIcon(std::int32_t index) { return ShowsInfo<Icons::UnitIcon>(GetIcon(index), InfoAt(index)); }
void OpponentUnitIconGrid::UpdateIcon(std::int32_t index) { ShowInfo<Icons::UnitIcon>(GetIcon(index), InfoAt(index)); }

void OpponentUnitIconGrid::CleanUp() {
    IconGrid::CleanUp();
    // Dropping the list brings the entry count to zero, so a later refill builds nothing.
    UnitInfos.reset();
}

Engine::SceneObject* MonsterIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    const auto& info = InfoAt(index);
    auto* icon = As<Icons::MonsterIcon>(TakeIcon("MonsterIcon", parent), "MonsterIcon");
    // Init takes no data for this icon kind, so id and level are set right after it; otherwise
    // IsValidIcon would find a mismatch on the next refill.
    icon->Init();
    icon->SetUnitID(info.UnitID());
    icon->SetLevel(info.Level());
    // Copied for the same reason as in the opponent grid; monsters go to their own tooltip
    // function.
    const std::string unitID = info.UnitID();
    icon->PointerClickEvent.AddListener([unitID, icon](Engine::PointerEventData& e) {
        if (const auto& open = IconGridHub::Of(*icon).openTextTooltipByMonster) open(e.position, unitID);
    });
    return icon->gameObject();
}

void MonsterIconGrid::Init(const std::vector<GameData::JsonObject::SpawnUnitInfo>& unitInfos) {
    // Converts the spawn records to the unit info type of the opponent grid, so that counting,
    // InfoAt and CleanUp are inherited unchanged. The new infos are owned by the list, and the
    // caller's records are not needed afterwards.
    ZR::Res::GroupSpawnBase::UnitInfoList list;
    for (const auto& u : unitInfos)
        list.push_back(std::make_shared<const ZR::Res::GroupSpawnBase::UnitInfo>(u.UnitID, u.Level, u.Rarity, u.ATKFactor, u.HPFactor,
                                                                                 u.GearGrade, u.GearUpgrade));
    OpponentUnitIconGrid::Init(std::move(list));
}

bool MonsterIconGrid::IsValidIcon(std::int32_t index) { return ShowsInfo<Icons::MonsterIcon>(GetIcon(index), InfoAt(index)); }
void MonsterIconGrid::UpdateIcon(std::int32_t index) { ShowInfo<Icons::MonsterIcon>(GetIcon(index), InfoAt(index)); }

// ----- gacha pick-up -----

void GachaPickupUnitGrid::Init(std::vector<ZR::Types::Valu::ValuObj> valuObjs, std::string selectedUnitID) {
    // Both members are set before the refill, because UpdateIcon compares each entry with the
    // selected id while the icons are being built.
    _valuObjs = std::move(valuObjs);
    m_strSelectedUnitID = std::move(selectedUnitID);
    UpdateContentSize();
    UpdateContent();
}

Engine::SceneObject* GachaPickupUnitGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    Icons::Icon* icon = TakeIcon(_valuObjs.at(static_cast<std::size_t>(index)), parent);
    icon->gameObject()->SetActive(true);
    icon->SetTouchPanelActive(true);
    // The captured index is the one the slot is stored under. OnClickIcon checks it against the
    // list with at().
    icon->PointerClickEvent.AddListener([this, index](Engine::PointerEventData&) { OnClickIcon(index); });
    return icon->gameObject();
}

bool GachaPickupUnitGrid::IsValidIcon(std::int32_t index) {
    const Icons::Icon* icon = GetIcon(index);
    const auto& valu = _valuObjs.at(static_cast<std::size_t>(index));
    // The icon type is compared before the cast. An entry without unit data does not count as
    // valid, so its icon is made again on each refill.
    if (!icon || icon->GetIconType() != Icons::IconPool::GetIconType(valu) || !valu.UNT) return false;
    const auto* unit = dynamic_cast<const Icons::UnitIcon*>(icon);
    return unit && unit->UnitID == valu.UNT->unitID;
}

void GachaPickupUnitGrid::UpdateIcon(std::int32_t index) {
    const auto& valu = _valuObjs.at(static_cast<std::size_t>(index));
    // Only switches the mark on. Taking it off the previous choice is left to OnClickIcon.
    if (Icons::Icon* icon = GetIcon(index); icon && valu.UNT && valu.UNT->unitID == m_strSelectedUnitID) icon->SetActiveSelectedMark(true);
}

void GachaPickupUnitGrid::OnClickIcon(std::int32_t nIndex) {
    // The previous choice is found by unit id, since only the id is stored. If its icon has
    // scrolled out of view there is no mark to remove, and the id is simply overwritten below.
    const auto found = std::find_if(_valuObjs.begin(), _valuObjs.end(),
                                    [&](const ZR::Types::Valu::ValuObj& v) { return v.UNT && v.UNT->unitID == m_strSelectedUnitID; });
    if (found != _valuObjs.end())
        if (Icons::Icon* old = GetIcon(static_cast<std::int32_t>(found - _valuObjs.begin()))) {
            old->SetActiveSelectedMark(false);
            m_strSelectedUnitID.clear();
        }
    const auto& picked = _valuObjs.at(static_cast<std::size_t>(nIndex));
    // A pick without unit data leaves the selected id empty.
    m_strSelectedUnitID = picked.UNT ? picked.UNT->unitID : std::string();
    if (Icons::Icon* icon = GetIcon(nIndex)) icon->SetActiveSelectedMark(true);
    // Raised last, so listeners run when the stored id and the marks already show the new choice.
    IconClickEvent.Invoke(nIndex);
}

void GachaPickupUnitGrid::CleanUp() {
    IconGrid::CleanUp();
    IconClickEvent.RemoveAllListeners();
    _valuObjs.clear();
    m_strSelectedUnitID.clear();
}

// ----- valuables -----

void ValuIconGrid::Init(const ZR::Types::Valu::ValuList& valus) {
    // Null entries are skipped and the others copied, so the grid does not depend on the caller's
    // objects afterwards.
    std::vector<ZR::Types::Valu::ValuObj> copies;
    for (const auto& v : valus)
        if (v != nullptr) copies.push_back(*v);
    Init(copies);
}

void ValuIconGrid::Init(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs) {
    // Items of the category "vippoint" are left out, which needs the item table; without game data
    // they stay in. Indices therefore refer to the filtered list: if the second of three valuables
    // is dropped, the third becomes entry 1.
    const auto* gd = Icons::IconEnv::GD(*this);
    _valuObjs.clear();
    for (const auto& v : valuObjs) {
        if (v.ITM && gd) {
            const auto* row = gd->Get<GameData::JsonObject::Item>(v.ITM->itemID);
            if (row && row->category == "vippoint") continue;
        }
        _valuObjs.push_back(v);
    }
    UpdateContentSize();
    UpdateContent();
}

std::vector<Engine::SceneObject*> ValuIconGrid::Slots() const {
    // Lists the objects of the built slots in index order, so entries out of view are not
    // included.
    std::vector<Engine::SceneObject*> out;
    for (const auto& [index, slot] : GetIconSlots())
        if (Engine::SceneObject* o = slot->GetIconSlotTF()) out.push_back(o);
    return out;
}

Engine::SceneObject* ValuIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    // The valuable is copied, and the listener keeps its own copy, so an open tooltip request does
    // not depend on _valuObjs staying unchanged.
    const ZR::Types::Valu::ValuObj valu = _valuObjs.at(static_cast<std::size_t>(index));
    Icons::Icon* icon = TakeIcon(valu, parent);
    icon->SetTouchPanelActive(true);
    icon->PointerClickEvent.AddListener([valu, icon](Engine::PointerEventData& e) {
        // A function installed in the hub takes precedence; without one the standard tooltip
        // helper is used.
        if (const auto& open = IconGridHub::Of(*icon).openInfoTooltipOrPopup) open(e, valu);
        else
            UIIconInfoHelper::OpenInfoTooltipOrPopup(e, valu);
    });
    return icon->gameObject();
}

bool ValuIconGrid::IsIconForValu(const Icons::Icon& icon, const ZR::Types::Valu::ValuObj& valu) {
    std::string key;
    // Working out the icon type can throw for a valuable it has no icon for. That counts as a
    // mismatch here, so the check itself does not throw for it.
    try {
        key = Icons::IconPool::GetIconType(valu);
    } catch (const std::exception&) {
        return false;
    }
    // Comparing the type key first rules out icons of another kind; the branches then compare the
    // values shown. Amounts and counts take part, so an item icon showing 5 no longer matches when
    // the entry says 6.
    if (icon.GetIconType() != key) return false;
    if (valu.CRN) {
        const auto* i = dynamic_cast<const Icons::CurrencyIcon*>(&icon);
        return i && i->Type == valu.CRN->type && i->Amount == valu.CRN->amount;
    }
    if (valu.ITM) {
        const auto* i = dynamic_cast<const Icons::ItemIcon*>(&icon);
        return i && i->ItemID == valu.ITM->itemID && i->Count == valu.ITM->count;
    }
    if (valu.UNT) {
        const auto* i = dynamic_cast<const Icons::UnitIcon*>(&icon);
        // Units are matched by id alone, so a difference in other unit data does not replace the
        // icon.
        return i && i->UnitID == valu.UNT->unitID;
    }
    if (valu.GER) {
        const auto* i = dynamic_cast<const Icons::GearIcon*>(&icon);
        return i && i->GearID == valu.GER->gearID && i->Count == valu.GER->count;
    }
    if (valu.RLC) {
        const auto* i = dynamic_cast<const Icons::RelicIcon*>(&icon);
        return i && i->TypeID == valu.RLC->typeID;
    }
    if (valu.HXP) {
        const auto* i = dynamic_cast<const Icons::HeroXPIcon*>(&icon);
        return i && i->XP == valu.HXP->xp;
    }
    // Reached when none of the handled parts is set, so such an entry gets a new icon on each
    // refill.
    return false;
}

bool ValuIconGrid::IsValidIcon(std::int32_t index) {
    const Icons::Icon* icon = GetIcon(index);
    return icon && IsIconForValu(*icon, _valuObjs.at(static_cast<std::size_t>(index)));
}

void M1ValuIconGrid::UpdateContentSize() {
    _fixedDimension = FixableDimension::Width;
    IconGrid::UpdateContentSize();
    const std::int32_t columns = GetIconSlotCount().first;
    // Integer division: 3 entries in 4 columns give 0, so the single incomplete row is centred; 5
    // entries give 1, so the last row stays aligned with the columns above. It runs after the base
    // call and needs at least one column to divide by.
    FillEmptyIconSlot = columns > 0 && static_cast<std::int32_t>(_valuObjs.size()) / columns >= 1;
    if (Engine::RectTransform* rt = RectTransform()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
    }
    // The base call placed the slots with the old FillEmptyIconSlot value, so they are placed once
    // more with the new one.
    for (const auto& [index, slot] : GetIconSlots()) PlaceIconSlot(index, *slot);
}

void M1ValuIconGrid::PlaceIconSlot(std::int32_t iconIndex, IIconGridSlot& iconSlot) {
    // Makes sure the slot is a child of the grid before it is placed, since its local position
    // only means something relative to the grid.
    if (Engine::SceneObject* go = iconSlot.GetIconSlotTF(); go && gameObject() && go->parent() != gameObject())
        go->SetParent(*gameObject(), false);
    PlaceIconSlotBase(iconIndex, iconSlot);
}

void ValuIconGridWithRegionPoint::SetRegionPoints(std::vector<std::pair<GameEnums::Region, std::int32_t>> regionPoints) {
    // Points are matched to valuables by position, in the filtered order that ValuIconGrid::Init
    // produces. The list may be shorter; entries beyond its end show no points.
    _regionPoints = std::move(regionPoints);
    for (const auto& [index, slot] : GetIconSlots()) UpdateIcon(index);
}

void ValuIconGridWithRegionPoint::UpdateIcon(std::int32_t index) {
    Icons::Icon* icon = GetIcon(index);
    if (!icon) return;
    const auto at = static_cast<std::size_t>(index);
    // The all-zero pair (ROYAL with 0 points) marks "no points".
    if (index >= 0 && at < _regionPoints.size() &&
        !(_regionPoints[at].first == GameEnums::Region::ROYAL && _regionPoints[at].second == 0))
        icon->SetActiveRegionPointPanel(true, _regionPoints[at].first, _regionPoints[at].second);
    else
        icon->SetActiveRegionPointPanel(false, GameEnums::Region::NULL_VAL, 0);
}

void ValuIconGridWithRegionPoint::CleanUp() {
    IconGrid::CleanUp();
    // Cleared so that old points do not appear on the next list of valuables.
    _regionPoints.clear();
}

// ----- enchant materials -----

std::int32_t GearEnchantIconGrid::InventoryCount(const std::string& itemID) const {
    // Without a world the count is 0 and the material is still listed.
    World::WorldFacade* world = Icons::IconEnv::World(*this);
    return world ? world->GetInvenItemCount(itemID) : 0;
}

void GearEnchantIconGrid::Init(std::vector<std::string> listMonsterItemIDs) {
    _listMonsterItemIDs = std::move(listMonsterItemIDs);
    // The check is reset before the refill, or UpdateIcon would mark whatever entry now sits at
    // the old index.
    _checkMCItemIndex = -1;
    std::vector<ZR::Types::Valu::ValuObj> valus;
    for (const std::string& id : _listMonsterItemIDs) {
        ZR::Types::Valu::ValuObj v;
        v.category = "ITM";
        // The count held in the inventory becomes the valuable's count. Validity includes the
        // count, so calling Init again after materials were used replaces just the icons whose
        // number changed.
        v.ITM = ZR::Types::Valu::ValuITM{id, InventoryCount(id)};
        valus.push_back(std::move(v));
    }
    ValuIconGrid::Init(valus);
}

Engine::SceneObject* GearEnchantIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    Icons::Icon* icon = TakeIcon(_valuObjs.at(static_cast<std::size_t>(index)), parent);
    icon->SetTouchPanelActive(true);
    // An entry without item data passes an empty id to the click function.
    const std::string itemID = _valuObjs.at(static_cast<std::size_t>(index)).ITM ? _valuObjs[static_cast<std::size_t>(index)].ITM->itemID : "";
    icon->PointerClickEvent.AddListener([this, itemID, index](Engine::PointerEventData&) {
        // Checked at click time, so the function can be set or replaced after the icons are built.
        if (FuncOnClickIcon) FuncOnClickIcon(itemID, index);
    });
    return icon->gameObject();
}

void GearEnchantIconGrid::UpdateIcon(std::int32_t index) {
    Icons::Icon* icon = GetIcon(index);
    if (!icon) return;
    // Both marks are recomputed from the stored index and id, which is how they survive an icon
    // being scrolled out and built again.
    icon->SetActiveSelectedMark(index == _checkMCItemIndex);
    const auto& v = _valuObjs.at(static_cast<std::size_t>(index));
    icon->SetActiveInactiveMark(v.ITM && v.ITM->itemID == _inactiveMCItemID);
}

void GearEnchantIconGrid::SetIconCheckMark(std::int32_t index, bool active) {
    // A negative index clears the check: no icon keeps the mark, now or when rebuilt.
    if (index < 0) {
        // With nothing checked the stored index is -1, for which no slot exists, so this does
        // nothing.
        if (Icons::Icon* old = GetIcon(_checkMCItemIndex)) old->SetActiveSelectedMark(false);
        _checkMCItemIndex = -1;
        return;
    }
    // Stored even when the entry is not built, so UpdateIcon marks it once it scrolls into view.
    _checkMCItemIndex = index;
    if (Icons::Icon* icon = GetIcon(index)) icon->SetActiveSelectedMark(active);
}

void GearEnchantIconGrid::SetIconInactiveMark(std::int32_t index, bool active) {
    if (index < 0) return;
    // Changes only the icon on screen. The state is not remembered, and the next UpdateIcon sets
    // the mark from _inactiveMCItemID again.
    if (Icons::Icon* icon = GetIcon(index)) icon->SetActiveInactiveMark(active);
}

void GearEnchantIconGrid::SetIconInactiveMark(const std::string& mcItemID, bool active) {
    // Resolves the id to its first position in the list; an unknown id is ignored.
    const auto found = std::find(_listMonsterItemIDs.begin(), _listMonsterItemIDs.end(), mcItemID);
    if (found != _listMonsterItemIDs.end()) SetIconInactiveMark(static_cast<std::int32_t>(found - _listMonsterItemIDs.begin()), active);
}

void GearEnchantIconGrid::SetInactiveMCItemID(std::string mcItemID) {
    // The lasting form of the inactive mark: the id is stored, so icons built later receive it
    // too. Each built icon is refreshed, which also takes the mark off the previous item.
    _inactiveMCItemID = std::move(mcItemID);
    for (const auto& [index, slot] : GetIconSlots()) UpdateIcon(index);
}

}  // namespace UI::IconGrids
