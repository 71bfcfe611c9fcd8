/*
 * Runs the hall tab where a hero is ascended by spending other heroes. The chosen base sits in
 * _baseUnitEid and the recipe's slots in _materialUnitEids, with -1 for none; a new base is
 * followed by OnSetBaseUnitEid and a slot changes through SetMaterialEid, which redraw panels,
 * buttons and grid marks. A grid click picks the base first, then fills or frees slots. Ascending
 * goes through an optional warning, a preview and a show popup, after which the selection is
 * cleared and the grid listed anew. Callbacks that may outlive the panel carry a weak copy of
 * alive_ and test it first.
 */
#include "game/ui/hall/AscensionTab.h"

#include <algorithm>
#include <tuple>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/TextService.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/HallText.h"
#include "game/ui/hall/QuickAscendPopup.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/ascension/AscensionService.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/RectLayout.h"

namespace UI::HallComponent {

namespace {

namespace GD = GameData::JsonObject;
using UI::ButtonComponents::DarkableButton;
using ButtonState = DarkableButton::ButtonState;

// The party whose members are marked in the grid and refused as materials; it is also the party
// name passed on when a unit's details open.
constexpr const char* kDefaultParty = "Default";

using Hall::Facade;

// A hero the ascension's reply destroyed is no unit any more, although its entity lasts until the
// World's cleanup: the grid reset on the reply must not list it again.
using Hall::UnitOf;

using Hall::RowOf;

using Hall::Contains;

bool Locked(WorldEntity& unit) { return unit.hasWorldConfLocked() && unit.worldConfLocked().Value; }

std::int32_t Level(WorldEntity& unit) { return unit.hasWorldUnitFollowLevel() ? unit.worldUnitFollowLevel().Value : 0; }

// The material rule of one slot: a named unit, a grade, or a grade of a region.
bool PassesFilter(WorldEntity& unit, const GD::UnitFilter& filter) {
    const GD::Unit& row = RowOf(unit);
    // A named unit settles the rule alone, and grade and region are then not looked at. The id
    // comparison covers a row that is equal but held at another address.
    if (filter.CondUnit() != nullptr) return filter.CondUnit() == &row || filter.CondUnit()->id == row.id;
    // Without a region only the grade counts: a filter of rarity 4 and no region takes a rarity 4
    // hero from anywhere, while the line below also asks for the matching region.
    if (filter.CondRegion() == GameEnums::Region::NULL_VAL) return row.rarity == filter.CondRarity();
    return row.rarity == filter.CondRarity() && row.Region() == filter.CondRegion();
}

void SetShown(Engine::Component& self, const Engine::ObjectRef& ref, bool on) {
    // Needs a live gameObject, as do the two helpers below, so callers test for it first. A
    // reference that resolves to nothing is skipped.
    if (Engine::SceneObject* o = ref.Resolve(*self.gameObject())) o->SetActive(on);
}

void SetButton(Engine::Component& self, const Engine::ObjectRef& ref, bool normal) {
    // Dark is only a look here: the click handlers test the conditions again and answer with a
    // toast.
    if (auto* b = ref.ResolveComponent<DarkableButton>(*self.gameObject())) b->SetButtonState(normal ? ButtonState::Normal : ButtonState::Dark, true);
}

Icons::UnitIcon* IconAt(Engine::Component& self, const Engine::ObjectRef& ref) {
    return ref.ResolveComponent<Icons::UnitIcon>(*self.gameObject());
}

}  // namespace

void ListenRegionFilter(const Engine::ObjectRef& filterRef, Engine::SceneObject& self, const std::weak_ptr<bool>& alive,
                        std::function<void()> onChanged) {
    auto* filter = filterRef.ResolveComponent<UI::RegionFilterPanel>(self);
    if (filter == nullptr) return;
    // The filter is put on "no region" before the listener is added, so this first setting does
    // not call onChanged.
    filter->SetRegionToggleOn(GameEnums::Region::NULL_VAL);
    filter->RegionChangedEvent.AddListener([alive, onChanged = std::move(onChanged)](GameEnums::Region) {
        // The filter panel can outlive the tab, so the weak pointer is tested before the callback
        // touches it.
        if (!alive.expired()) onChanged();
    });
}

bool PassesRegionFilter(const Engine::ObjectRef& filterRef, const Engine::SceneObject* self, WorldEntity& unit) {
    auto* filter = self != nullptr ? filterRef.ResolveComponent<UI::RegionFilterPanel>(*self) : nullptr;
    // A missing panel counts as "no region", which lets every unit through.
    const GameEnums::Region region = filter != nullptr ? filter->Region() : GameEnums::Region::NULL_VAL;
    if (region == GameEnums::Region::NULL_VAL) return true;
    const GD::UnitStat* stat = RowOf(unit).GetUnitStat();
    // The region is compared by its name in the unit's stat record. Once a region is picked, a
    // unit without a stat record is left out.
    return stat != nullptr && stat->region == ZR::EnumToString(region);
}

// Lists the player's units that the caller's unitOf still accepts and that pass the region filter,
// in the order the helper gives them. The lookup comes in as a function so that each caller
// decides which entities still count as units. Without a helper the list is empty.
std::vector<std::int32_t> SelectableUnitEids(const Engine::ObjectRef& filterRef, const Engine::SceneObject* self,
                                             WorldEntity* (*unitOf)(Engine::ServiceSet* at, std::int32_t eid)) {
    std::vector<std::int32_t> out;
    World::UnitHelperService* helper = Hall::HallEnv::Of(self).unitHelper;
    if (helper == nullptr) return out;
    for (WorldEntity* unit : helper->GetPlayerUnits())
        if (unit != nullptr && unitOf(Engine::ServicesOf(self), unit->id().Value) != nullptr &&
            PassesRegionFilter(filterRef, self, *unit))
            out.push_back(unit->id().Value);
    return out;
}

void ListenUnitGuids(Engine::ServiceSet* at, IWorldUnitAnyGuidListener& tab, bool on, bool& listening,
                     WorldContext*& listenedWorld) {
    World::WorldFacade* world = Facade(at);
    // Turning on uses the current World, but turning off goes back to the context remembered at
    // that time, so the listener is removed from where it was added even if the services now give
    // another World.
    WorldContext* ctx = on ? (world != nullptr ? &world->Context() : nullptr) : listenedWorld;
    WorldEntity* ui = ctx != nullptr ? ctx->worldListenerUIEntity() : nullptr;
    // The listening flag makes repeated calls harmless. If there is no World or no UI entity yet,
    // the flag stays false and a later call can try again.
    if (on && !listening && ui != nullptr) {
        listening = true;
        listenedWorld = ctx;
        ui->AddWorldUnitAnyGuidListener(&tab);
    } else if (!on && listening) {
        listening = false;
        listenedWorld = nullptr;
        // The flag and the context are already cleared at this point, so the state is "not
        // listening" even when the UI entity has lost its listener component.
        if (ui != nullptr && ui->hasWorldUnitAnyGuidListener()) ui->RemoveWorldUnitAnyGuidListener(&tab);
    }
}

// Prepares the grid and connects click and hold for a tab. The click passes on the bare index, and
// the hold turns the index into a unit and opens its details.
void BindUnitIconGrid(IconGrids::UnitIconGrid& grid, const std::weak_ptr<bool>& alive, std::function<void(std::int32_t index)> onClick,
                      std::function<std::vector<std::int32_t>()> listed) {
    grid.Init();
    grid.IconClickEvent.AddListener([alive, onClick = std::move(onClick)](std::int32_t index) {
        if (!alive.expired()) onClick(index);
    });
    grid.SetActiveHoldEventTrigger(true);
    // The services are fetched now and kept by the hold callback, which has no component of its
    // own to ask.
    Engine::ServiceSet* services = Engine::ServicesOf(grid);
    grid.IconHoldEvent.AddListener(
        [alive, services, listed = std::move(listed)](std::int32_t index, Engine::PointerEventData&) {
            if (alive.expired()) return;
            // The list is asked for at the time of the hold, because a sort or filter may have
            // changed it since binding. An index that no longer fits is ignored.
            const std::vector<std::int32_t> units = listed();
            if (index < 0 || static_cast<std::size_t>(index) >= units.size()) return;
            if (const auto& open = Hall::HallEnv::Of(services).openUnitDetail) open(kDefaultParty, units[index], {});
        });
}

// Copies the object references only. Selection, tweens, listener state and the first-shown flag
// start fresh, so a clone does its own first-time setup and never shares a running flight.
AscensionTabPanel::AscensionTabPanel(const AscensionTabPanel& o)
    : Engine::Behaviour(o), IHallTabPanel(), IWorldUnitAnyGuidListener(), BaseUnitNotExistMessagePanel(o.BaseUnitNotExistMessagePanel),
      SelectBaseUnitMessagePanel(o.SelectBaseUnitMessagePanel), AboutMaterialUnitMessagePanel(o.AboutMaterialUnitMessagePanel),
      AboutMaterialUnitMessageText(o.AboutMaterialUnitMessageText), AscensionPanel(o.AscensionPanel), RegionFilterPanel(o.RegionFilterPanel),
      AscensionButton(o.AscensionButton), UnitIconGridScrollRect(o.UnitIconGridScrollRect), UnitIconGrid(o.UnitIconGrid),
      BaseUnitIcon(o.BaseUnitIcon), AnimationLayer(o.AnimationLayer), QuickAscendButton(o.QuickAscendButton),
      MaterialUnitIconPanels(o.MaterialUnitIconPanels), MaterialUnitIcons(o.MaterialUnitIcons), MaterialUnitIconSamples(o.MaterialUnitIconSamples) {}

AscensionTabPanel::~AscensionTabPanel() {
    *alive_ = false;
    // The World must drop its pointer to this listener before the panel is gone.
    Listen(false);
    // The flights are stopped without landing their icons, since the panel that owns the frames is
    // going away.
    for (auto& [id, placing] : _animationTweeners) placing.tween->Kill(false);
    if (_focusingMaterialUnitIconAnimationTweener != nullptr) _focusingMaterialUnitIconAnimationTweener->Kill(false);
    // What follows resolves references from the scene object, so without one there is nothing left
    // to clean.
    if (gameObject() == nullptr) return;
    // The grid's icons go back to the pool; the panel's own icons are cleaned up.
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
    std::vector<const Engine::ObjectRef*> icons{&BaseUnitIcon};
    for (const auto* list : {&MaterialUnitIcons, &MaterialUnitIconSamples})
        for (const Engine::ObjectRef& r : *list) icons.push_back(&r);
    // Icons that were never initialised are passed over, for example a sample slot that no recipe
    // has used.
    for (const Engine::ObjectRef* r : icons)
        if (Icons::UnitIcon* icon = IconAt(*this, *r); icon != nullptr && icon->IsInitialized()) icon->CleanUp();
}

IconGrids::UnitIconGrid* AscensionTabPanel::Grid() const {
    return gameObject() != nullptr ? UnitIconGrid.ResolveComponent<IconGrids::UnitIconGrid>(*gameObject()) : nullptr;
}

std::vector<std::int32_t> AscensionTabPanel::ListedUnitEids() const {
    IconGrids::UnitIconGrid* grid = Grid();
    return grid != nullptr ? grid->GetUnitEids() : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> AscensionTabPanel::DefaultPartyEids() const {
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    // No World, no such party or no member list all give an empty list, which means that nobody is
    // refused as a party member.
    WorldEntity* party = world != nullptr ? world->GetUserParty(kDefaultParty) : nullptr;
    return party != nullptr && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
}

// ---- showing and hiding ----

void AscensionTabPanel::FirstShown() {
    // One-time setup. OnTabShown calls this on every showing, so without the flag each return to
    // the tab would add the click listeners again.
    if (firstShown_) return;
    firstShown_ = true;
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // The service has to exist before OnSetBaseUnitEid below, because the quick button's state is
    // worked out from it.
    if (env.makeAscensionService) _ascensionService = env.makeAscensionService(nullptr);
    Engine::SceneObject& self = *gameObject();
    std::weak_ptr<bool> alive = alive_;
    ListenRegionFilter(RegionFilterPanel, self, alive, [this] {
        // A region change while the tab is hidden needs no work, as OnTabShown lists the units
        // anew anyway.
        if (shown_) ResetUnitIconGrid();
    });
    if (Icons::UnitIcon* base = IconAt(*this, BaseUnitIcon)) {
        base->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnClickBaseUnitIcon();
        });
    }
    // The slot number is captured by value, so each icon frees its own slot. Icons that do not
    // resolve are skipped without shifting the numbers of the rest.
    for (std::size_t i = 0; i < MaterialUnitIcons.size(); ++i)
        if (Icons::UnitIcon* icon = IconAt(*this, MaterialUnitIcons[i])) {
            icon->PointerClickEvent.AddListener([this, alive, i](Engine::PointerEventData&) {
                if (!alive.expired()) OnClickMaterialUnitIcon(static_cast<std::int32_t>(i));
            });
        }
    if (auto* b = AscensionButton.ResolveComponent<DarkableButton>(self)) b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickAscendButton();
        });
    if (auto* b = QuickAscendButton.ResolveComponent<DarkableButton>(self)) b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickQuickAscendButton();
        });
    _baseUnitEid = -1;
    OnSetBaseUnitEid();
}

void AscensionTabPanel::OnTabShown() {
    // A second call while the tab is shown does nothing; otherwise the grid's click and hold
    // callbacks would be connected twice.
    if (gameObject() == nullptr || shown_) return;
    FirstShown();
    shown_ = true;
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.showValu) env.showValu({1, 2});  // gold, diamond
    if (IconGrids::UnitIconGrid* grid = Grid())
        BindUnitIconGrid(*grid, alive_, [this](std::int32_t index) { OnClickIcon(index); }, [this] { return ListedUnitEids(); });
    Listen(true);
    ResetUnitIconGrid();
}

void AscensionTabPanel::OnTabHidden() {
    // Every flying icon lands in its frame; the focusing scroll stops, the scroll view back on.
    std::vector<std::string> ids;
    // The ids are copied first because LandPlacing erases from the map, which would break a loop
    // running over it.
    for (const auto& [id, placing] : _animationTweeners) ids.push_back(id);
    for (const std::string& id : ids) LandPlacing(id);
    KillFocusing();
    // The landing above is done even when the tab was not marked as shown; the rest only undoes
    // what OnTabShown set up.
    if (!shown_) return;
    shown_ = false;
    Listen(false);
    // Hiding forgets the base, and OnSetBaseUnitEid empties the slots with it, so the tab opens
    // again at the choice of a base.
    _baseUnitEid = -1;
    OnSetBaseUnitEid();
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
}

void AscensionTabPanel::Listen(bool on) {
    ListenUnitGuids(Engine::ServicesOf(*this), *this, on, listening_, listenedWorld_);
}

void AscensionTabPanel::OnWorldUnitAnyGuid(WorldEntity*, const std::string&) {
    // A change of any unit's guid lists the grid anew, because the set of player units may have
    // changed with it.
    if (shown_) ResetUnitIconGrid();
}

// ---- recipe and flags ----

const AscensionTabPanel::Recipe* AscensionTabPanel::GetAscendReceipe() const {
    // Null covers no base, a base that is no longer a unit, and a hero whose row has no recipe.
    // Callers treat all three alike.
    WorldEntity* base = UnitOf(Engine::ServicesOf(*this), _baseUnitEid);
    return base != nullptr ? RowOf(*base).AscendRecipe() : nullptr;
}

bool AscensionTabPanel::IsAscendable(WorldEntity& unit) const { return RowOf(unit).AscendRecipe() != nullptr; }

bool AscensionTabPanel::IsReadyToAscend(WorldEntity& unit) const {
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    // This asks the World whether the given hero could be ascended, which drives the grid's badge
    // and sorting. The overload below looks at the slots filled in this tab.
    return world != nullptr && world->IsUnitAscendAvail(unit);
}

bool AscensionTabPanel::IsReadyToAscend() const {
    // The test for an empty list matters: none_of is true for an empty range, so a base without
    // slots would otherwise count as ready.
    return _baseUnitEid >= 1 && !_materialUnitEids.empty() &&
           std::none_of(_materialUnitEids.begin(), _materialUnitEids.end(), [](std::int32_t e) { return e == -1; });
}

std::int32_t AscensionTabPanel::GetEmptyMaterialUnitIndex() const {
    // The lowest free slot wins: with slots 41, -1, -1 the answer is 1. The result -1 means that
    // all are filled or that there are none.
    for (std::size_t i = 0; i < _materialUnitEids.size(); ++i)
        if (_materialUnitEids[i] < 0) return static_cast<std::int32_t>(i);
    return -1;
}

void AscensionTabPanel::SetMaterialEid(std::int32_t index, std::int32_t eid) {
    // An index outside the recipe's slots is ignored, which covers a click on a slot icon the
    // current recipe does not use.
    if (index < 0 || static_cast<std::size_t>(index) >= _materialUnitEids.size()) return;
    // A material taken out while it flies lands at once (its slot then hides it): a flight only
    // forgotten would leave its icon on the animation layer with its touch panel off.
    if (eid < 0) LandPlacing(CreatePlacingMaterialUnitIconAnimationID(index));
    _materialUnitEids[static_cast<std::size_t>(index)] = eid;
    // The redraw must come before the flight: it shows the slot's icon and gives it the new unit,
    // and the flight then moves that same icon.
    OnMaterialUnitEidsChanged();
    if (eid >= 0) PlayPlacingMaterialUnitIconAnimation(index, eid, [] {});
}

std::vector<std::int32_t> AscensionTabPanel::GetSelectableUnitEids() const { return SelectableUnitEids(RegionFilterPanel, gameObject(), &UnitOf); }

std::vector<std::int32_t> AscensionTabPanel::GetSelectableMaterialUnitEids(std::int32_t baseUnitEid,
                                                                           const std::vector<std::int32_t>& materialUnitEids,
                                                                           const Filter& filter) const {
    std::vector<std::int32_t> out;
    for (std::int32_t eid : GetSelectableUnitEids()) {
        // The base can never be its own material, and a unit already in a slot cannot fill a
        // second one.
        if (eid == baseUnitEid || Contains(materialUnitEids, eid)) continue;
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        if (unit != nullptr && PassesFilter(*unit, filter)) out.push_back(eid);
    }
    return out;
}

std::vector<std::int32_t> AscensionTabPanel::GetSelectableMaterialUnitEids(std::int32_t baseUnitEid) const {
    std::vector<std::int32_t> out;
    WorldEntity* base = UnitOf(Engine::ServicesOf(*this), baseUnitEid);
    const Recipe* recipe = base != nullptr ? RowOf(*base).AscendRecipe() : nullptr;
    if (recipe == nullptr) return out;
    // Collects the units that fit at least one slot, whatever the slots hold now. With two slots
    // that both ask for rarity 4, a rarity 4 hero matches twice but is listed once. Locks and
    // party membership are not tested here, only when the unit is clicked.
    for (const Filter* filter : recipe->MatUnitFilters) {
        if (filter == nullptr) continue;
        for (std::int32_t eid : GetSelectableMaterialUnitEids(baseUnitEid, {}, *filter))
            if (!Contains(out, eid)) out.push_back(eid);
    }
    return out;
}

void AscensionTabPanel::SortUnitEids(std::vector<std::int32_t>& eids) const {
    struct Criterion {
        std::int32_t EntityID;
        bool IsAscendable, IsReadyToAscend;
        std::int32_t Rarity, Region, Level, FamilyOrderNumber, Faction;
    };
    std::vector<Criterion> rows;
    rows.reserve(eids.size());
    for (std::int32_t eid : eids) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        // An id that no longer gives a unit drops out, so the list can come back shorter than it
        // went in.
        if (unit == nullptr) continue;
        const GD::Unit& row = RowOf(*unit);
        rows.push_back({eid, IsAscendable(*unit), IsReadyToAscend(*unit), row.rarity, static_cast<std::int32_t>(row.Region()), Level(*unit),
                        row.Family() != nullptr ? row.Family()->uiOrder : 0, static_cast<std::int32_t>(row.Faction())});
    }
    // Ascendable first, ready first, rarity down, region up, level down, family order up, faction up.
    std::stable_sort(rows.begin(), rows.end(), [](const Criterion& a, const Criterion& b) {
        // Tuples compare from left to right, so a later value counts only when all earlier ones
        // are equal. Negation turns an order round: rarity 5 becomes -5 and comes before -4, and
        // an ascendable hero gives false, which comes before true. Full ties keep the order they
        // came in, because the sort is stable.
        return std::make_tuple(!a.IsAscendable, !a.IsReadyToAscend, -a.Rarity, a.Region, -a.Level, a.FamilyOrderNumber, a.Faction) <
               std::make_tuple(!b.IsAscendable, !b.IsReadyToAscend, -b.Rarity, b.Region, -b.Level, b.FamilyOrderNumber, b.Faction);
    });
    eids.clear();
    for (const Criterion& c : rows) eids.push_back(c.EntityID);
}

// ---- the grid ----

void AscensionTabPanel::ResetUnitIconGrid() {
    IconGrids::UnitIconGrid* grid = Grid();
    if (grid == nullptr) return;
    // Listing, sorting and handing over come first, and the marks after them, since
    // UpdateUnitIconGrid reads the listed ids back from the grid.
    auto eids = std::make_shared<std::vector<std::int32_t>>(GetSelectableUnitEids());
    SortUnitEids(*eids);
    grid->SetUnitEids(eids);
    UpdateUnitIconGrid();
}

void AscensionTabPanel::UpdateUnitIconGrid() {
    IconGrids::UnitIconGrid* grid = Grid();
    if (grid == nullptr) return;
    const std::vector<std::int32_t> listed = grid->GetUnitEids();
    std::vector<std::int32_t> badged, inactive, selected;
    // Without a base the grid is a choice of heroes to ascend: ready ones get a badge, those
    // without a recipe go inactive, and any glow left from an earlier base is cleared.
    if (_baseUnitEid < 0) {
        for (std::int32_t eid : listed)
            if (WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid)) {
                if (IsReadyToAscend(*unit)) badged.push_back(eid);
                if (!IsAscendable(*unit)) inactive.push_back(eid);
            }
        grid->SetSelectableUnitEids({});
    } else {
        selected.push_back(_baseUnitEid);
        // With a base the grid is a choice of materials, so everything that fits no slot goes
        // inactive. The base fits none either, but it is left out because it is marked as
        // selected. Badges end up empty.
        const std::vector<std::int32_t> candidates = GetSelectableMaterialUnitEids(_baseUnitEid);
        for (std::int32_t eid : listed)
            if (eid != _baseUnitEid && !Contains(candidates, eid)) inactive.push_back(eid);
    }
    grid->SetBadgedUnitEids(badged);
    grid->SetSelectedUnitEids(selected);
    grid->SetInactiveUnitEids(inactive);
    grid->SetMemberUnitEids(DefaultPartyEids());
}

// ---- choosing ----

void AscensionTabPanel::AskUnlock(WorldEntity& unit, std::function<void()> then) {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    // The guid is kept instead of the entity, because the unit may be gone by the time the player
    // answers. The World is looked up again then for the same reason.
    const std::string guid = unit.worldUnitGuid().Value;
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    hub->OpenMsgPopup(
        "Ascension_CharacterPopup_Unlock", UI::MsgPopup::ButtonFlag::OK,
        [alive, services, guid, then = std::move(then)] {
            // Testing here also protects the caller's continuation, which uses the panel without a
            // test of its own.
            if (alive.expired()) return;
            if (World::WorldFacade* world = Hall::HallEnv::Of(services).world) world->SetUnitLocked(guid, false);
            then();
        },
        "UI_MESSAGE_POPUP");
}

void AscensionTabPanel::OnClickIcon(std::int32_t index) {
    const std::vector<std::int32_t> listed = ListedUnitEids();
    // The index comes from a click on the icon and is checked against the current list, which may
    // have grown shorter.
    if (index < 0 || static_cast<std::size_t>(index) >= listed.size()) return;
    const std::int32_t eid = listed[static_cast<std::size_t>(index)];
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
    if (unit == nullptr) return;
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    auto toast = [&env](const char* id) {
        if (env.toast) env.toast(id);
    };
    // The first click chooses the base: it needs a recipe, and a locked hero is unlocked through
    // the popup first. Party members are allowed as a base; only the material path below refuses
    // them.
    if (_baseUnitEid < 0) {
        if (!IsAscendable(*unit)) return toast("TOASTMSG_UNIT_CAN_NOT_UPGRADE");
        if (Locked(*unit)) {
            AskUnlock(*unit, [this, eid] { SetBaseUnitEid(eid); });
            return;
        }
        SetBaseUnitEid(eid);
        return;
    }
    // Clicking the base again gives it up, and all slots are emptied with it.
    if (eid == _baseUnitEid) {
        SetBaseUnitEid(-1);
        return;
    }
    // A click on a unit already in a slot takes it out. This comes before the search for a free
    // slot, so it also works when all slots are filled.
    for (std::size_t i = 0; i < _materialUnitEids.size(); ++i)
        if (_materialUnitEids[i] == eid) {
            SetMaterialEid(static_cast<std::int32_t>(i), -1);
            return;
        }
    const Recipe* recipe = GetAscendReceipe();
    if (recipe == nullptr) return;
    const std::int32_t slot = GetEmptyMaterialUnitIndex();
    if (slot < 0) return toast("Ascension_SystemPopup_FullMaterialCard");
    // The slot count comes from the recipe's mats and the rules from MatUnitFilters, so the slot
    // is checked against the second list as well. A slot without a rule accepts nobody.
    const Filter* filter = static_cast<std::size_t>(slot) < recipe->MatUnitFilters.size() ? recipe->MatUnitFilters[static_cast<std::size_t>(slot)] : nullptr;
    // The unit is tested only against the rule of the first free slot. If slot 0 is taken and slot
    // 1 asks for another region, a hero that would fit slot 2 is refused until slot 1 is filled.
    if (filter == nullptr || !Contains(GetSelectableMaterialUnitEids(_baseUnitEid, _materialUnitEids, *filter), eid))
        return toast("TOASTMSG_UNIT_CAN_NOT_MATERIAL");
    // The party test comes before the lock test, so a player is not asked to unlock a hero who
    // would then be refused.
    if (Contains(DefaultPartyEids(), eid)) return toast("POPUP_USED_PARTY_CHARACTER");
    if (Locked(*unit)) {
        const std::int32_t base = _baseUnitEid;
        AskUnlock(*unit, [this, slot, eid, base] {
            // The tab may have changed under the popup: only the same base and a still-empty slot take it.
            if (_baseUnitEid == base && static_cast<std::size_t>(slot) < _materialUnitEids.size() && _materialUnitEids[slot] < 0 &&
                !Contains(_materialUnitEids, eid))
                SetMaterialEid(slot, eid);
        });
        return;
    }
    SetMaterialEid(slot, eid);
}

void AscensionTabPanel::SetBaseUnitEid(std::int32_t eid) {
    _baseUnitEid = eid;
    OnSetBaseUnitEid();
}

void AscensionTabPanel::OnClickBaseUnitIcon() { SetBaseUnitEid(-1); }

void AscensionTabPanel::OnClickMaterialUnitIcon(std::int32_t index) { SetMaterialEid(index, -1); }

void AscensionTabPanel::OnSetBaseUnitEid() {
    if (gameObject() == nullptr) return;
    const bool hasBase = _baseUnitEid >= 0;
    // The hint in the empty tab depends on this: either the player is asked to choose a base, or
    // is told that there is none to choose. With a base both hints are hidden and the ascension
    // panel takes their place.
    const bool anyUnit = !GetSelectableUnitEids().empty();
    SetShown(*this, SelectBaseUnitMessagePanel, !hasBase && anyUnit);
    SetShown(*this, BaseUnitNotExistMessagePanel, !hasBase && !anyUnit);
    SetShown(*this, AscensionPanel, hasBase);
    SetShown(*this, AboutMaterialUnitMessagePanel, hasBase);
    UpdateMaterialDescription();
    // Without a base the icon keeps its last hero, which does not show because the panel around it
    // is hidden.
    if (WorldEntity* base = UnitOf(Engine::ServicesOf(*this), _baseUnitEid))
        if (Icons::UnitIcon* icon = IconAt(*this, BaseUnitIcon)) {
            World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
            icon->Init(RowOf(*base).id, Level(*base), world != nullptr && world->IsUnitLevelSynced(*base), std::nullopt);
        }
    UpdateButtons();
    // Choosing a base starts all slots empty: a recipe with three mats gives -1, -1, -1. No base
    // or no recipe leaves the list empty, which IsReadyToAscend and the ascend button treat as not
    // ready.
    _materialUnitEids.clear();
    if (const Recipe* recipe = hasBase ? GetAscendReceipe() : nullptr) _materialUnitEids.assign(recipe->mats.size(), -1);
    // From here the order matters: the slots are redrawn from the new list, then the grid gets its
    // marks, and last the focusing scroll looks for the first usable material.
    OnMaterialUnitEidsChanged();
    UpdateUnitIconGrid();
    if (hasBase) PlayFocusingMaterialUnitIconAnimation();
}

void AscensionTabPanel::OnMaterialUnitEidsChanged() {
    if (gameObject() == nullptr) return;
    const Recipe* recipe = _baseUnitEid >= 0 ? GetAscendReceipe() : nullptr;
    // The samples show what each slot asks for, underneath the question of what it holds now; the
    // filled icons are handled further down.
    for (std::size_t i = 0; i < MaterialUnitIconSamples.size(); ++i) {
        Icons::UnitIcon* sample = IconAt(*this, MaterialUnitIconSamples[i]);
        if (sample == nullptr) continue;
        if (_baseUnitEid < 0) {
            sample->gameObject()->SetActive(false);
            continue;
        }
        // A sample beyond the recipe's slots is left as it is, since its frame is hidden below.
        if (recipe == nullptr || i >= _materialUnitEids.size() || i >= recipe->MatUnitFilters.size()) continue;
        const Filter* filter = recipe->MatUnitFilters[i];
        sample->gameObject()->SetActive(true);
        if (filter == nullptr) continue;
        if (filter->CondUnit() != nullptr) {
            // A named unit is shown by its own icon; level 0 stands in because the sample is a
            // demand and not an owned hero.
            sample->Init(filter->CondUnit()->id, 0, false, std::nullopt);
        } else {
            // For a rule by grade the icon is first reset to no unit, so nothing of an earlier
            // sample stays, and then gets the region and the rarity asked for.
            sample->Init("", 0, false, std::nullopt);
            sample->SetRegion(ZR::EnumToString(filter->CondRegion()));
            sample->SetRarity(filter->CondRarity());
        }
    }
    // Frames of the recipe's slots are shown, the others hidden; a filled slot shows its unit.
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    // With no base every frame shows (the ascension panel around them is hidden); a base without a
    // recipe leaves them as they are.
    if (_baseUnitEid < 0 || recipe != nullptr)
        for (std::size_t i = 0; i < MaterialUnitIconPanels.size(); ++i)
            SetShown(*this, MaterialUnitIconPanels[i], _baseUnitEid < 0 || i < _materialUnitEids.size());
    for (std::size_t i = 0; i < MaterialUnitIcons.size(); ++i) {
        Icons::UnitIcon* icon = IconAt(*this, MaterialUnitIcons[i]);
        if (icon == nullptr) continue;
        WorldEntity* unit =
            i < _materialUnitEids.size() ? UnitOf(Engine::ServicesOf(*this), _materialUnitEids[i]) : nullptr;
        // An empty slot and a unit that no longer exists look the same: the icon is hidden and the
        // sample remains as the hint.
        if (unit == nullptr) {
            icon->gameObject()->SetActive(false);
            continue;
        }
        icon->gameObject()->SetActive(true);
        icon->Init(RowOf(*unit).id, Level(*unit), world != nullptr && world->IsUnitLevelSynced(*unit), std::nullopt);
    }
    // Each change of a slot can make the set complete or incomplete, so the ascend button is
    // worked out again here.
    UpdateButtons();
    if (IconGrids::UnitIconGrid* grid = Grid()) {
        std::vector<std::int32_t> selected;
        // Placed materials and the base are marked together: with base 7 and slots 12, -1 the grid
        // marks 12 and 7.
        for (std::int32_t eid : _materialUnitEids)
            if (eid >= 0) selected.push_back(eid);
        if (_baseUnitEid >= 0) selected.push_back(_baseUnitEid);
        grid->SetSelectedUnitEids(selected);
    }
}

void AscensionTabPanel::UpdateMaterialDescription() {
    const Recipe* recipe = _baseUnitEid >= 0 ? GetAscendReceipe() : nullptr;
    if (recipe == nullptr) return;
    Engine::SceneObject* o = AboutMaterialUnitMessageText.Resolve(*gameObject());
    auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) return;
    // The text is a heading line followed by the slot rules in order, joined by commas; two rules
    // A and B give the heading, a line break and "A, B".
    std::string out = Hall::TextOf(Engine::ServicesOf(*this), "Ascension_Name_Combination_MaterialCard") + "\n";
    for (std::size_t i = 0; i < recipe->MatUnitFilters.size(); ++i) {
        if (i > 0) out += ", ";
        if (const Filter* f = recipe->MatUnitFilters[i])
            out += Hall::MaterialDescription(Engine::ServicesOf(*this), *f);
    }
    text->text = out;
}

void AscensionTabPanel::UpdateButtons() {
    SetButton(*this, AscensionButton, IsReadyToAscend());
    SetButton(*this, QuickAscendButton, IsQuickAscendButtonActive());
}

// ---- the focusing scroll ----

void AscensionTabPanel::KillFocusing() {
    if (_focusingMaterialUnitIconAnimationTweener == nullptr) return;
    // The handle is moved out and the member cleared before the kill, so a call made from inside
    // the tween finds nothing more to stop. The local handle keeps the tween alive until this
    // method ends.
    Engine::TweenerHandle tween = std::move(_focusingMaterialUnitIconAnimationTweener);
    _focusingMaterialUnitIconAnimationTweener = nullptr;
    tween->Kill(false);
    if (auto* scroll = gameObject() != nullptr ? UnitIconGridScrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject()) : nullptr)
        scroll->enabled = true;
}

void AscensionTabPanel::PlayFocusingMaterialUnitIconAnimation() {
    // An earlier scroll is stopped first; two tweens would pull the same grid to different places.
    KillFocusing();
    IconGrids::UnitIconGrid* grid = Grid();
    if (grid == nullptr) return;
    const std::vector<std::int32_t> candidates = GetSelectableMaterialUnitEids(_baseUnitEid);
    const std::vector<std::int32_t> party = DefaultPartyEids();
    const std::vector<std::int32_t> listed = grid->GetUnitEids();
    // The scroll goes to the first listed candidate outside the default party, because a party
    // member would be refused on a click. If there is none, the grid neither moves nor glows.
    const auto target = std::find_if(listed.begin(), listed.end(),
                                     [&](std::int32_t eid) { return Contains(candidates, eid) && !Contains(party, eid); });
    if (target == listed.end()) return;
    auto* rect = grid->gameObject()->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* viewport = grid->ViewportRect();
    auto glow = [alive = std::weak_ptr<bool>(alive_), this, candidates] {
        if (alive.expired()) return;
        // The candidates glow (party members too) once the grid has come to rest.
        if (IconGrids::UnitIconGrid* g = Grid()) g->SetSelectableUnitEids(candidates);
    };
    // Without the measurements there is nothing to scroll, so the glow comes at once.
    if (rect == nullptr || viewport == nullptr) {
        glow();
        return;
    }
    // The grid's top moves to the viewport's top plus the target's distance below the grid's top
    // (less the top padding), no further than the end of the scroll range.
    Engine::Vector2 g[4], v[4];
    rect->GetCanvasCorners(g);
    viewport->GetCanvasCorners(v);
    const Engine::Vector2 slot = grid->GetIconSlotLocalPosition(static_cast<std::int32_t>(target - listed.begin()));
    const float s = Engine::Layout::Place(*rect, std::nullopt).ToCanvas(slot).y;
    // Take a viewport from 500 down to 100, a grid from 500 down to -500, a slot at 200 and a top
    // padding of 20. The distance is 500 - 200 - 20 = 280 and the range is 1000 - 400 = 600, so
    // the grid moves up by 280. A slot at -300 gives 780, which is cut to 600 so that the grid's
    // end stays at the viewport's bottom. A grid shorter than the viewport has range 0.
    const float distance = g[1].y - s - static_cast<float>(grid->Padding.top);
    const float range = std::max(0.0f, (g[1].y - g[3].y) - (v[1].y - v[3].y));
    const float endY = rect->anchoredPosition.y + (v[1].y + std::min(distance, range) - g[1].y);
    // Scrolling by hand is off during the flight, since the scroll view and the tween would both
    // set the grid's position. KillFocusing turns it on again.
    if (auto* scroll = UnitIconGridScrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject())) scroll->enabled = false;
    std::weak_ptr<Engine::SceneObject> gridAlive = grid->gameObject()->Weak();
    // The runner may still tick after the grid is gone, so both functions test the weak pointer
    // before using the raw rectangle.
    auto tween = Engine::TweenerRunner::Unscaled().To<float>(
        [rect, gridAlive] { return gridAlive.expired() ? 0.0f : rect->anchoredPosition.y; },
        [rect, gridAlive](const float& y) {
            if (!gridAlive.expired()) rect->anchoredPosition.y = y;
        },
        endY, 0.35f);
    tween->SetEase(Engine::Eases::Of(Engine::Ease::OutBack));
    std::weak_ptr<bool> alive = alive_;
    // The glow tests the panel itself. KillFocusing then releases the finished tween and gives the
    // scroll view back.
    tween->OnComplete([this, alive, glow] {
        glow();
        if (!alive.expired()) KillFocusing();
    });
    _focusingMaterialUnitIconAnimationTweener = tween;
}

// ---- the placing flight ----

std::string AscensionTabPanel::CreatePlacingMaterialUnitIconAnimationID(std::int32_t materialIndex) {
    // One id per slot, so a slot has at most one flight in the map while different slots can fly
    // at the same time.
    return "PlacingMaterialUnitIconAnimation_" + std::to_string(materialIndex);
}

void AscensionTabPanel::LandPlacing(const std::string& id) {
    auto it = _animationTweeners.find(id);
    if (it == _animationTweeners.end()) return;
    // The entry leaves the map before anything runs, so a nested call for the same slot finds no
    // flight. Only the landing step is run here; the callback given for a normal finish is not.
    Placing placing = std::move(it->second);
    _animationTweeners.erase(it);
    placing.tween->Kill(false);
    if (placing.land) placing.land();
}

void AscensionTabPanel::PlayPlacingMaterialUnitIconAnimation(std::int32_t materialIndex, std::int32_t unitEid, std::function<void()> callback) {
    IconGrids::UnitIconGrid* grid = Grid();
    const auto i = static_cast<std::size_t>(materialIndex);
    Engine::SceneObject* layer = gameObject() != nullptr ? AnimationLayer.Resolve(*gameObject()) : nullptr;
    Engine::SceneObject* frame = i < MaterialUnitIconPanels.size() ? MaterialUnitIconPanels[i].Resolve(*gameObject()) : nullptr;
    Icons::UnitIcon* unitIcon = i < MaterialUnitIcons.size() ? IconAt(*this, MaterialUnitIcons[i]) : nullptr;
    Engine::SceneObject* icon = unitIcon != nullptr ? unitIcon->gameObject() : nullptr;
    // If any part of the scene is missing there is no flight, and the callback runs at once so
    // that a caller waiting for it is not left hanging.
    if (grid == nullptr || layer == nullptr || frame == nullptr || icon == nullptr) {
        if (callback) callback();
        return;
    }
    const std::string id = CreatePlacingMaterialUnitIconAnimationID(materialIndex);
    // An earlier flight of the slot lands and stops first: dropped from the map alone, its tween
    // would go on moving the icon that this flight moves.
    LandPlacing(id);
    // The centre is the middle of two opposite corners in canvas space, which makes objects under
    // different parents comparable. An object without a rectangle gives its position instead.
    auto centre = [](const Engine::SceneObject& o) {
        Engine::Vector2 c[4];
        if (const auto* r = o.GetComponent<Engine::RectTransform>()) r->GetCanvasCorners(c);
        else return Engine::Vector3{o.position().x, o.position().y, 0};
        return Engine::Vector3{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0};
    };
    // The flight starts at the unit's grid icon (the frame when the grid does not show it).
    const std::vector<std::int32_t> listed = grid->GetUnitEids();
    const auto at = std::find(listed.begin(), listed.end(), unitEid);
    // The grid may list a unit without having an icon for it, for example when it is scrolled out
    // of view, so this can be null even if the id was found.
    Icons::UnitIcon* from = at != listed.end() ? grid->GetUnitIcon(static_cast<std::int32_t>(at - listed.begin())) : nullptr;
    const Engine::Vector3 start = centre(from != nullptr ? *from->gameObject() : *frame);
    const Engine::Vector3 end = centre(*frame);
    icon->SetActive(true);
    Engine::SceneObject* touch = icon->Find("TouchPanel");
    // The touch panel is off during the flight, so a click cannot take the unit out again from the
    // moving icon. The landing turns it back on.
    if (touch != nullptr) touch->SetActive(false);
    icon->SetParent(*layer, false);
    icon->SetLocalPosition({0, 0, 0});
    // The icon is measured once at the layer's origin, and later positions are offsets from there.
    // If it sits at (960, 540) there and the grid icon at (1400, 300), the flight starts at local
    // (440, -240); a frame at (500, 800) gives the end (-460, 260).
    const Engine::Vector3 laidOut = centre(*icon);
    icon->SetLocalPosition({start.x - laidOut.x, start.y - laidOut.y, 0});
    std::weak_ptr<Engine::SceneObject> iconAlive = icon->Weak(), frameAlive = frame->Weak();
    std::weak_ptr<Engine::SceneObject> touchAlive = touch != nullptr ? touch->Weak() : std::weak_ptr<Engine::SceneObject>();
    // The landing holds no reference to the panel, so it can run after the panel is gone. The weak
    // pointers tell whether the scene objects still exist.
    auto land = [icon, frame, touch, iconAlive, frameAlive, touchAlive] {
        if (!touchAlive.expired()) touch->SetActive(true);
        if (iconAlive.expired() || frameAlive.expired()) return;
        // The icon returns to its frame at the frame's origin, which also removes any rounding
        // left over from the flight.
        icon->SetParent(*frame, false);
        icon->SetLocalPosition({0, 0, 0});
    };
    auto tween = Engine::TweenerRunner::Unscaled().To<Engine::Vector3>(
        [icon, iconAlive] { return iconAlive.expired() ? Engine::Vector3{} : icon->localPosition(); },
        [icon, iconAlive](const Engine::Vector3& p) {
            if (!iconAlive.expired()) icon->SetLocalPosition(p);
        },
        Engine::Vector3{end.x - laidOut.x, end.y - laidOut.y, 0}, 0.35f);
    tween->SetTarget(icon);
    std::weak_ptr<bool> alive = alive_;
    tween->OnComplete([this, alive, id, land, callback] {
        // With the panel gone neither the map nor the callback may be touched, so only the landing
        // is done.
        if (alive.expired()) return land();
        _animationTweeners.erase(id);
        land();
        if (callback) callback();
    });
    // The landing is stored with the tween so that LandPlacing can finish the flight early when
    // the slot is freed, filled again or the tab is hidden.
    _animationTweeners[id] = {tween, land};
}

// ---- ascending ----

void AscensionTabPanel::OnClickAscendButton() {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (_baseUnitEid < 0) {
        if (env.toast) env.toast("Ascension_SystemPopup_NeedBasecard");
        return;
    }
    // An empty list is tested on its own, because any_of is false for it and a base without slots
    // would slip through.
    if (_materialUnitEids.empty() || std::any_of(_materialUnitEids.begin(), _materialUnitEids.end(), [](std::int32_t e) { return e < 0; })) {
        if (env.toast) env.toast("Ascension_SystemPopup_NeedMaterialCard");
        return;
    }
    // A material above level 1 has been raised by the player, who is asked once more before it is
    // spent.
    const bool grown = std::any_of(_materialUnitEids.begin(), _materialUnitEids.end(), [this](std::int32_t eid) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        return unit != nullptr && Level(*unit) > 1;
    });
    UIBattle* hub = UIBattle::Of(*this);
    if (!grown || hub == nullptr) {
        OpenAscendInfo();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    hub->OpenMsgPopup("Ascension_CharacterPopup_ growth", UI::MsgPopup::ButtonFlag::OK,
                      [this, alive] {
                          if (!alive.expired()) OpenAscendInfo();
                      },
                      "UI_MESSAGE_POPUP");
}

void AscensionTabPanel::OpenAscendInfo() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(Temple::UpgradeInfo::kTemplate), true, "") : nullptr;
    auto* info = popup != nullptr ? popup->GetComponent<Temple::UpgradeInfo>() : nullptr;
    if (info == nullptr) {
        ZR::Log::Warning("the upgrade preview did not open");
        return;
    }
    // The preview gets the base and the slots as they are now; the ascension itself starts only
    // when the preview raises DoAscendEvent.
    info->Init(_baseUnitEid, _materialUnitEids);
    std::weak_ptr<bool> alive = alive_;
    info->DoAscendEvent->AddListener([this, alive] {
        if (!alive.expired()) RunAscendHost();
    });
}

void AscensionTabPanel::RunAscendHost() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(Temple::UpgradeHost::kTemplate), true, "") : nullptr;
    auto* host = popup != nullptr ? popup->GetComponent<Temple::UpgradeHost>() : nullptr;
    if (host == nullptr) {
        ZR::Log::Warning("the upgrade show did not open");
        return;
    }
    // The ids are read again when the player confirms, not taken over from the preview.
    host->Init(_baseUnitEid, _materialUnitEids);
    std::weak_ptr<bool> alive = alive_;
    host->Run([this, alive] {
        if (!alive.expired()) OnAscensionFinishedEvent();
    });
}

void AscensionTabPanel::OnAscensionFinishedEvent() {
    // The base and the materials are spent or changed after an ascension, so the old selection
    // goes first and the list is then built from the units that remain. A hidden tab is listed
    // again when it is next shown.
    SetBaseUnitEid(-1);
    if (shown_) ResetUnitIconGrid();
}

bool AscensionTabPanel::IsQuickAscendButtonActive() {
    World::UnitHelperService* helper = Hall::HallEnv::Of(*this).unitHelper;
    if (_ascensionService == nullptr || helper == nullptr) return false;
    std::vector<std::int32_t> eids;
    // All player units count here, whatever the region filter shows, so the quick button does not
    // change with the filter.
    for (WorldEntity* unit : helper->GetPlayerUnits())
        if (unit != nullptr) eids.push_back(unit->id().Value);
    // Either kind of set is enough; the second search runs only when the first finds nothing.
    return !_ascensionService->GetQuickAscendableUnitSets(eids).empty() || !_ascensionService->GetRecommandAscendableUnitSets(eids).empty();
}

void AscensionTabPanel::OnClickQuickAscendButton() {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // The test is made again at the click, because the button's look may be older than the units'
    // state.
    if (!IsQuickAscendButtonActive()) {
        if (env.toast) env.toast("TOASTMSG_NO_ONE_COMBINE");
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(QuickAscendPopup::kTemplate), true, "") : nullptr;
    auto* quick = popup != nullptr ? popup->GetComponent<QuickAscendPopup>() : nullptr;
    if (quick == nullptr) {
        ZR::Log::Warning("the quick ascend popup did not open");
        return;
    }
    // The popup gets a service of its own instead of the tab's. When it reports the end of an
    // ascension, the tab cleans up exactly as after a normal one.
    quick->Init(env.makeAscensionService ? env.makeAscensionService(nullptr) : nullptr);
    std::weak_ptr<bool> alive = alive_;
    quick->AscensionFinishedEvent->AddListener([this, alive] {
        if (!alive.expired()) OnAscensionFinishedEvent();
    });
}

}  // namespace UI::HallComponent
