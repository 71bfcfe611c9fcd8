/*
 * Fills three icon grids from pooled icons: an inventory list, a set of relic ids with their depot
 * counts, and the materials of a gear upgrade. Each grid answers by index how many icons there
 * are, how to build one, whether a built one still fits and how to refresh it. The inventory grid
 * also hangs a listener on a World entity of its own, so count changes refresh the icons it has
 * built. Inventory and relic clicks reach the owner through a replaceable handler, while the gear
 * grid writes the new selected count into a container it does not own and then calls back.
 */
#include "game/ui/grids/InventoryGrids.h"

#include <algorithm>

#include "contexts/WorldComponents.h"
#include "contexts/WorldEntity.h"
#include "game/base/ZRException.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/world/WorldFacade.h"

namespace UI::IconGrids {

// ----- inventory -----

class InvenIconGrid::CountListener final : public IWorldInvenAnyItemCountListener {
public:
    explicit CountListener(InvenIconGrid& grid) : grid_(grid) {}
    // The entity and the count are ignored, because the grid refreshes all its built icons rather
    // than looking for the one that changed.
    void OnWorldInvenAnyItemCount(WorldEntity*, int32_t) override { grid_.OnInventoryCountChanged(); }

private:
    InvenIconGrid& grid_;
};

InvenIconGrid::InvenIconGrid() = default;
// Copies the base grid only. The list, click handler, badge sets and listener start empty, so a
// clone follows no counts until its own Init. Sharing the listener entity would let one grid's
// destructor take away the other's listener.
InvenIconGrid::InvenIconGrid(const InvenIconGrid& o) : IconKindGrid(o) {}

// The listener holds a plain reference to this grid, so it has to be off the World entity before
// the grid goes.
InvenIconGrid::~InvenIconGrid() { StopListening(); }

void InvenIconGrid::StopListening() {
    World::WorldFacade* world = Icons::IconEnv::World(*this);
    // The order of the tests matters: the stored entity is dereferenced only after the World is
    // known to be the one it was made in, since the pointer means nothing in another World.
    if (_addListenerE && listener_ && world && listenerWorld_ == world && _addListenerE->isEnabled() &&
        _addListenerE->creationIndex() == listenerCreationIndex_) {
        // The listener comes off first, then its entity is destroyed, and only further down is the
        // listener object freed, so the entity never holds a pointer to a freed listener.
        _addListenerE->RemoveWorldInvenAnyItemCountListener(listener_.get(), true);
        _addListenerE->Destroy();
    }
    // The fields are cleared even when the removal above was skipped, so a second call does
    // nothing.
    listenerWorld_ = nullptr;
    listenerCreationIndex_ = -1;
    _addListenerE = nullptr;
    listener_.reset();
}

void InvenIconGrid::Init(std::vector<std::shared_ptr<const IconInfos::IconInfo>> iconInfos) {
    // The new list must be in place before the refill, because CreateIcon and IsValidIcon read it
    // through InfoAt.
    _iconInfos = std::move(iconInfos);
    UpdateContentSize();
    UpdateContent();
    // Init replaces the handler with an empty one, so an owner sets its own after Init. That still
    // reaches icons already built, because they look the handler up when clicked.
    IconClickEventHandler = [](Engine::PointerEventData&, std::int32_t) {};
    // Dropping the previous listener first keeps a repeated Init from leaving two of them. Without
    // a World the grid is filled but follows no counts.
    StopListening();
    if (World::WorldFacade* world = Icons::IconEnv::World(*this)) {
        listener_ = std::make_unique<CountListener>(*this);
        _addListenerE = world->Context().CreateEntity();
        _addListenerE->AddWorldInvenAnyItemCountListener(listener_.get());
        listenerWorld_ = world;
        listenerCreationIndex_ = _addListenerE->creationIndex();
    }
}

// Swaps the list and refills; unlike Init it keeps the click handler and the running listener.
void InvenIconGrid::SetIconInfos(std::vector<std::shared_ptr<const IconInfos::IconInfo>> iconInfos) {
    _iconInfos = std::move(iconInfos);
    UpdateContentSize();
    UpdateContent();
}

const IconInfos::IconInfo& InvenIconGrid::InfoAt(std::int32_t index) const {
    // A negative index turns into a huge unsigned value, so at() throws for it just as for an
    // index past the end. A null entry inside the range gets the exception below.
    const auto& info = _iconInfos.at(static_cast<std::size_t>(index));
    if (!info) throw ZRException("icon info " + std::to_string(index) + " is empty");
    return *info;
}

namespace {
Icons::IIconHaving& Having(Icons::Icon* icon, const std::string& iconType) {
    auto* having = dynamic_cast<Icons::IIconHaving*>(icon);
    if (!having) throw ZRException("IconType " + iconType + " is NOT UI.Icons.IIconHaving");
    return *having;
}
}  // namespace

Engine::SceneObject* InvenIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    const auto& info = InfoAt(index);
    const std::string type = info.GetIconType();
    Icons::Icon* icon = TakeIcon(type, parent);
    Icons::IIconHaving* having = dynamic_cast<Icons::IIconHaving*>(icon);
    if (!having) {
        // The icon is already out of the pool here, so it is handed back before the throw;
        // otherwise it would stay under the grid with nothing set on it.
        Icons::IconPool::Return(icon);
        throw ZRException("IconType " + type + " is NOT UI.Icons.IIconHaving");
    }
    having->InitWithIconInfo(info);
    icon->SetTouchPanelActive(true);
    icon->PointerClickEvent.AddListener([this, index](Engine::PointerEventData& e) {
        if (IconClickEventHandler) IconClickEventHandler(e, index);
    });
    return icon->gameObject();
}

bool InvenIconGrid::IsValidIcon(std::int32_t index) {
    Icons::Icon* icon = GetIcon(index);
    if (!icon) return false;
    // The icon itself decides whether it still stands for the info now at this index, which
    // matters after SetIconInfos has moved entries.
    return Having(icon, icon->GetIconType()).IsIconFor(InfoAt(index));
}

void InvenIconGrid::UpdateIcon(std::int32_t index) {
    Icons::Icon* icon = GetIcon(index);
    if (!icon) return;
    Icons::IIconHaving& having = Having(icon, icon->GetIconType());
    having.UpdateBadgeForHaving(InfoAt(index));
    // Ids pile up over all refreshes until RemoveBadge empties the sets, so icons that have since
    // left the grid are still covered.
    having.AddIDToBadgeList(_badgeIDsToTurnOff);
}

void InvenIconGrid::UpdateIconAll() {
    // Walks the whole index range but refreshes only indices that have a slot: with 200 infos and
    // 30 slots, 200 checks lead to 30 updates.
    for (std::int32_t i = 0; i < GetTotalIconCount(); ++i)
        if (GetIconSlot(i)) UpdateIcon(i);
}

void InvenIconGrid::OnInventoryCountChanged() {
    // UpdateIcon runs while the slot container is being walked, so it must not add or remove
    // slots.
    for (const auto& [index, slot] : GetIconSlots()) UpdateIcon(index);
}

void InvenIconGrid::RemoveBadge() {
    World::WorldFacade* world = Icons::IconEnv::World(*this);
    if (world) {
        // The World call takes pointers to vectors, so the id sets are copied first. It is skipped
        // when all three are empty.
        const std::vector<std::string> items(_badgeIDsToTurnOff.itemIDs.begin(), _badgeIDsToTurnOff.itemIDs.end());
        const std::vector<std::string> gears(_badgeIDsToTurnOff.coldGearIDs.begin(), _badgeIDsToTurnOff.coldGearIDs.end());
        const std::vector<std::string> relics(_badgeIDsToTurnOff.coldRelicIDs.begin(), _badgeIDsToTurnOff.coldRelicIDs.end());
        if (!items.empty() || !gears.empty() || !relics.empty()) world->UnsetNewAddedForInvenItems(&items, &gears, &relics);
    }
    _badgeIDsToTurnOff = {};
}

// ----- stacked relics -----

std::int32_t ColdRelicIconGrid::DepotCount(const std::string& coldRelicID) const {
    World::WorldFacade* world = Icons::IconEnv::World(*this);
    WorldEntity* e = world ? world->GetColdRelicEntity(coldRelicID) : nullptr;
    // No World, no entity for the id and no count component all give 0.
    return e && e->hasWorldDepotColdRelicCount() ? e->worldDepotColdRelicCount().Value : 0;
}

void ColdRelicIconGrid::Init(std::vector<std::string> coldRelicIDs) {
    // Only the id list is replaced; ids marked by an earlier SetSelectedColdRelicIDs stay
    // selected.
    _coldRelicIDs = std::move(coldRelicIDs);
    IconClickEventHandler = [](Engine::PointerEventData&, std::int32_t) {};
    UpdateContentSize();
    UpdateContent();
}

Engine::SceneObject* ColdRelicIconGrid::CreateIcon(std::int32_t index, Engine::SceneObject& parent) {
    const std::string& id = _coldRelicIDs.at(static_cast<std::size_t>(index));
    auto* icon = dynamic_cast<Icons::ColdRelicIcon*>(TakeIcon("ColdRelicIcon", parent));
    if (!icon) throw ZRException("IconType ColdRelicIcon is NOT ColdRelicIcon");
    icon->InitWithColdRelic(ZR::Types::ColdRelicID::ParseColdRelicID(id), DepotCount(id), 0);
    icon->SetActiveHoldEventTrigger(_isIconHoldEventTriggerEnabled);
    icon->PointerClickEvent.AddListener([this, index](Engine::PointerEventData& e) {
        if (IconClickEventHandler) IconClickEventHandler(e, index);
    });
    icon->HoldEvent.AddListener([this, icon](Engine::PointerEventData& e) {
        // A hold finds the icon's index at the moment it fires and is dropped when the icon is no
        // longer in the grid, whereas the click above passes the index the icon was built with.
        const std::int32_t at = IndexOfIcon(icon);
        if (at >= 0) IconHoldEvent.Invoke(at, e);
    });
    return icon->gameObject();
}

bool ColdRelicIconGrid::IsValidIcon(std::int32_t index) {
    const auto* icon = dynamic_cast<Icons::ColdRelicIcon*>(GetIcon(index));
    const std::string& id = _coldRelicIDs.at(static_cast<std::size_t>(index));
    // The depot count is part of the test: an icon built with 3 no longer fits once the depot
    // holds 5. An index outside the id list throws even when no icon exists.
    return icon && icon->ColdRelicID == ZR::Types::ColdRelicID::ParseColdRelicID(id) && icon->Count == DepotCount(id);
}

void ColdRelicIconGrid::UpdateIcon(std::int32_t index) {
    if (Icons::Icon* icon = GetIcon(index)) {
        const std::string& id = _coldRelicIDs.at(static_cast<std::size_t>(index));
        // Refreshes the selection mark only; a changed count shows up through IsValidIcon instead.
        icon->SetActiveSelectedMark(std::find(_selectedColdRelicIDs.begin(), _selectedColdRelicIDs.end(), id) != _selectedColdRelicIDs.end());
    }
}

void ColdRelicIconGrid::SetSelectedColdRelicIDs(std::vector<std::string> ids) {
    _selectedColdRelicIDs = std::move(ids);
    for (const auto& [index, slot] : GetIconSlots()) UpdateIcon(index);
}

void ColdRelicIconGrid::CleanUp() {
    IconGrid::CleanUp();
    // Hold listeners go too, so an owner that reuses the grid must subscribe again.
    IconHoldEvent.RemoveAllListeners();
}

// ----- gear upgrade materials -----

ColdGearIconGrid::~ColdGearIconGrid() {
    // The container is only borrowed: the pointer is dropped, not deleted.
    m_kMaterialContiner = nullptr;
    m_funcUpdateSelectMaterial = nullptr;
    m_funcUpdateUnselectMaterial = nullptr;
}

void ColdGearIconGrid::ShowEmptyText(bool on) {
    if (Engine::SceneObject* o = gameObject() ? m_kEmptyTextObject.Resolve(*gameObject()) : nullptr) o->SetActive(on);
}

void ColdGearIconGrid::Init(IGearUpgradeMaterials* container, std::function<void(WorldEntity*)> funcUpdateSelectMaterial,
                            std::function<void(WorldEntity*)> funcUpdateUnselectMaterial) {
    // Init stores the container and callbacks without building icons; UpdateGrid does the filling.
    // The container must stay alive while the grid can still call it.
    m_kMaterialContiner = container;
    m_funcUpdateSelectMaterial = std::move(funcUpdateSelectMaterial);
    m_funcUpdateUnselectMaterial = std::move(funcUpdateUnselectMaterial);
    ShowEmptyText(false);
}

void ColdGearIconGrid::UpdateGrid() {
    if (!m_kMaterialContiner || !m_kMaterialContiner->HasMaterials()) {
        ShowEmptyText(true);
        return;
    }
    ShowEmptyText(false);
    // The container rebuilds its list before the refill, so that the count and the indices used
    // below belong to the new list.
    m_kMaterialContiner->UpdateMaterialList();
    UpdateContentSize();
    UpdateContent();
}

void ColdGearIconGrid::ManualUpdateGridByAutoSelect() {
    if (!m_kMaterialContiner) return;
    m_kMaterialContiner->UpdateAutoSelectColdGear();
    // The automatic choice changes selected counts, so the built icons are refreshed in place
    // without a refill.
    for (const auto& [index, slot] : GetIconSlots()) UpdateIcon(index);
}

// A grid without a container reports 0 icons; CreateIcon relies on this, as it uses the container
// unchecked.
std::int32_t ColdGearIconGrid::GetTotalIconCount() const { return m_kMaterialContiner ? m_kMaterialContiner->MaterialCount() : 0; }

Engine::SceneObject* ColdGearIconGrid::CreateIcon(std::int32_t i, Engine::SceneObject& parent) {
    const auto m = m_kMaterialContiner->MaterialAt(i);
    const std::int32_t selected = m_kMaterialContiner->SelectedCount(i);
    auto increase = [this](std::int32_t at) { OnClickIconIncreaseButton(at); };
    auto decrease = [this](std::int32_t at) { OnClickIconDecreaseButton(at); };
    if (m.isColdGear) {
        auto* icon = dynamic_cast<Icons::ColdGearIcon*>(TakeIcon("ColdGearIcon", parent));
        if (!icon) throw ZRException("IconType ColdGearIcon is NOT ColdGearIcon");
        icon->InitWithColdGear(ZR::Types::ColdGearID::ParseColdGearID(m.id), m.owned, selected);
        // The index is stored on the icon because IsValidIcon compares it with the slot.
        icon->Index = i;
        icon->SetupButtonListener(increase, decrease);
        return icon->gameObject();
    }
    // A material that is not cold gear is wrapped as an ITM value, and TakeIcon picks the icon
    // from that value.
    ZR::Types::Valu::ValuObj v;
    v.category = "ITM";
    v.ITM = ZR::Types::Valu::ValuITM{m.id, m.owned};
    auto* icon = dynamic_cast<Icons::ItemIcon*>(TakeIcon(v, parent));
    if (!icon) throw ZRException("IconType ItemIcon is NOT ItemIcon");
    icon->Index = i;
    icon->SetCount(selected, m.owned);
    icon->SetupButtonListener(increase, decrease);
    return icon->gameObject();
}

bool ColdGearIconGrid::IsValidIcon(std::int32_t i) {
    Icons::Icon* icon = GetIcon(i);
    if (auto* g = dynamic_cast<Icons::ColdGearIcon*>(icon)) return g->Index == i;
    if (auto* t = dynamic_cast<Icons::ItemIcon*>(icon)) return t->Index == i;
    return false;
}

void ColdGearIconGrid::UpdateIcon(std::int32_t i) {
    if (!m_kMaterialContiner) return;
    const auto m = m_kMaterialContiner->MaterialAt(i);
    const std::int32_t selected = m_kMaterialContiner->SelectedCount(i);
    Icons::Icon* icon = GetIcon(i);
    if (auto* g = dynamic_cast<Icons::ColdGearIcon*>(icon))
        g->SetColdGear(ZR::Types::ColdGearID::ParseColdGearID(m.id), m.owned, selected);
    else if (auto* t = dynamic_cast<Icons::ItemIcon*>(icon))
        t->SetCount(selected, m.owned);
}

void ColdGearIconGrid::OnClickIconIncreaseButton(std::int32_t i) {
    if (!m_kMaterialContiner) return;
    const auto m = m_kMaterialContiner->MaterialAt(i);
    const std::int32_t selected = m_kMaterialContiner->SelectedCount(i);
    const auto toast = [this](const std::string& id) {
        // The grid hub's own toast hook comes first; the battle UI is used only when that hook is
        // not set.
        if (const auto& open = IconGridHub::Of(*this).openToastMessage) open(id);
        else if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage(id);
    };
    // Refusals are tested in a fixed order and the first one gives the toast: with 3 owned and 3
    // selected, the stock message appears even if the gear is also at its maximum.
    if (selected >= m.owned) {
        toast("ITEM_SELECT_MAX");
        return;
    }
    if (m_kMaterialContiner->IsGearMaxUpgrade()) {
        toast("GEAR_INFO_UPGRADE_MAX");
        return;
    }
    if (m_kMaterialContiner->IsPossibleStackMaterial()) {
        toast("GEAR_INFO_UPGRADE_MATERIAL_FULL");
        return;
    }
    // The count is written before the refresh because UpdateIcon reads it back from the container,
    // and the callback comes last so that it sees the new selection.
    m_kMaterialContiner->SetSelectedCount(i, selected + 1);
    if (GetIconSlot(i)) UpdateIcon(i);
    if (m_funcUpdateSelectMaterial) m_funcUpdateSelectMaterial(m.entity);
}

void ColdGearIconGrid::OnClickIconDecreaseButton(std::int32_t i) {
    if (!m_kMaterialContiner) return;
    const std::int32_t selected = m_kMaterialContiner->SelectedCount(i);
    // At 0 the click is ignored without a toast, so the count never goes below zero here.
    if (selected <= 0) return;
    m_kMaterialContiner->SetSelectedCount(i, selected - 1);
    if (GetIconSlot(i)) UpdateIcon(i);
    if (m_funcUpdateUnselectMaterial) m_funcUpdateUnselectMaterial(m_kMaterialContiner->MaterialAt(i).entity);
}

}  // namespace UI::IconGrids
