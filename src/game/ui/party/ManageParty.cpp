/*
 * Edits a party as a list of unit GUIDs, one per position, kept beside an editing copy of the
 * party in the World. Setup takes the ports and hooks up the controls; Open then loads the saved
 * members into the copy and the slots. The edit methods change guids_ and end in
 * OnSetPartyUnitGuids, which moves cards between slots and cache, writes the copy, announces new
 * synergies and marks the party power for redrawing. Update does what was put off to a later
 * frame: the power text, the pick-up effects and the entry into battle. Saving goes out as an
 * input entity under the original party's ID.
 */
#include "game/ui/party/ManageParty.h"

#include "game/ui/controls/Buttons.h"

#include <algorithm>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "game/base/Log.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/contexts/ContextRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/party/NightmareBan.h"
#include "game/ui/party/UnitCardLinks.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {
namespace {

// Positions 0 to 5 are the field; from 6 on they are standby, counted from zero again, so position
// 7 is standby index 1.
constexpr std::size_t kFieldPositions = 6;

// An empty GUID marks a position with no unit; guids_ keeps such entries so that the positions
// after them do not shift.
bool Empty(const std::string& guid) { return guid.empty(); }

// With isTextID set, the text goes to a LocalizedText as an ID. If the object has none, it falls
// through to the plain Text, which then shows the ID itself.
void SetTextOf(Engine::SceneObject* o, const std::string& text, bool isTextID) {
    if (!o) return;
    if (isTextID)
        if (auto* localized = o->GetComponent<LocalizedText>()) {
            localized->SetText(std::string_view(text));
            return;
        }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// A missing object or button drops the callback silently. When a BaseButton is found, the engine
// button gets no listener, so one click cannot call back twice.
void Bind(Engine::SceneObject* o, std::function<void()> onClick) {
    if (!o) return;
    // The reference may name the button or an object holding it (a panel shown and hidden); the
    // button is the interface's own (the darkable enter button) or the engine's.
    if (auto* button = o->GetComponentInChildren<ButtonComponents::BaseButton>(true))
        button->onClick.AddListener(std::move(onClick));
    else if (auto* plain = o->GetComponentInChildren<Engine::Button>(true))
        plain->onClick.AddListener(std::move(onClick));
}

}  // namespace

// ---- creation and opening ----

ManageParty::ManageParty(const ManageParty& other)
    : UI::MenuUI(other),
      MemberUnitCardSlots(other.MemberUnitCardSlots),
      TitleText(other.TitleText),
      PartyPowerText(other.PartyPowerText),
      UnitCardSlotPrepareEffect(other.UnitCardSlotPrepareEffect),
      CardDragArea(other.CardDragArea),
      UnitCardSelectFrontParticleEffect(other.UnitCardSelectFrontParticleEffect),
      UnitCardSelectBackwardParticleEffect(other.UnitCardSelectBackwardParticleEffect),
      RevertButton(other.RevertButton),
      SaveButton(other.SaveButton),
      EnterButtonPanel(other.EnterButtonPanel),
      EnterButton(other.EnterButton),
      CloseButton(other.CloseButton),
      BackButton(other.BackButton),
      AboutOutFieldDeckEffectButton(other.AboutOutFieldDeckEffectButton),
      UnitCardFocusAnimator(other.UnitCardFocusAnimator),
      UnitCardSlotGrid(other.UnitCardSlotGrid),
      ScrollRect(other.ScrollRect),
      RegionFilter(other.RegionFilter),
      SortMenu(other.SortMenu),
      PowerToggle(other.PowerToggle) {}

// Undoes the World registration made in Setup. worldListening_ is true only when that took place,
// so a copied menu that was never set up skips it. The contexts must still be alive here.
ManageParty::~ManageParty() {
    if (env_.contexts && worldListening_) {
        if (WorldEntity* l = env_.contexts->world().worldListenerUIEntity()) {
            if (l->hasWorldHeroGrowthAnyUILevelListener()) l->RemoveWorldHeroGrowthAnyUILevelListener(this);
            if (l->hasWorldMainDungeonAnyZoneListener()) l->RemoveWorldMainDungeonAnyZoneListener(this);
        }
    }
    EnterBattleEvent.RemoveAllListeners();
}

// Looks the slot up by its path and remembers it for the time when the path fails. The answer may
// be null for an index out of range, a menu without an object or a slot that is gone, so callers
// test it.
ManagePartyUnitCardSlot* ManageParty::MemberSlot(std::size_t i) const {
    if (i >= MemberUnitCardSlots.size() || !gameObject()) return nullptr;
    if (foundSlots_.size() < MemberUnitCardSlots.size()) foundSlots_.resize(MemberUnitCardSlots.size());
    if (auto* slot = MemberUnitCardSlots[i].ResolveComponent<ManagePartyUnitCardSlot>(*gameObject())) {
        // The weak handle tells later whether the remembered raw pointer may still be used.
        foundSlots_[i] = {slot, slot->gameObject()->Weak()};
        return slot;
    }
    // A slot lifted out of the menu's tree no longer lies at its path; it is still the menu's.
    const auto& [slot, alive] = foundSlots_[i];
    return slot != nullptr && !alive.expired() ? slot : nullptr;
}


// Runs once per menu: the slot and button listeners are added without a check, so a second run
// would make one click act twice. The ports are stored first because the steps below read env_.
void ManageParty::Setup(ManagePartyEnv env) {
    env_ = std::move(env);
    // Open looks at this flag and leaves out its own Setup when the owner has already called it.
    setUp_ = true;
    for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i) {
        ManagePartyUnitCardSlot* slot = MemberSlot(i);
        if (!slot) continue;
        slot->contexts = env_.contexts;
        slot->openRequireUnlockToast = env_.openRequireUnlockToast;
        slot->ReplaceUnitCard(nullptr, "");
        if (auto* drop = slot->DropHandler.ResolveComponent<ManagePartyDropHandler>(*slot->gameObject())) {
            drop->PreparedEvent.AddListener([this, slot] { OnUnitCardSlotPreparedEvent(*slot); });
            drop->IdleEvent.AddListener([this, slot] { OnUnitCardSlotIdleEvent(*slot); });
        }
    }
    if (env_.contexts) {
        if (WorldEntity* l = env_.contexts->world().worldListenerUIEntity()) {
            l->AddWorldHeroGrowthAnyUILevelListener(this);
            l->AddWorldMainDungeonAnyZoneListener(this);
            // Tells the destructor that there are listeners to take off.
            worldListening_ = true;
        }
    }
    // The lock state comes from env_.world, so this has to follow the assignment of env_.
    InitUnitCardSlot();
    Engine::SceneObject& self = *gameObject();
    // The highlight moves between slots; it is kept by handle, not by its path.
    if (Engine::SceneObject* effect = UnitCardSlotPrepareEffect.Resolve(self)) prepareEffect_ = effect->Weak();
    // So does the focus effect, which moves into the grid.
    if (Engine::SceneObject* effect = UnitCardFocusAnimator.Resolve(self)) focusEffect_ = effect->Weak();
    // A tutorial may lift a button out of the menu, so the button can outlive the menu: its
    // clicks reach the menu only while the menu's object lives.
    const auto guarded = [alive = self.Weak()](std::function<void()> f) {
        return [alive, f = std::move(f)] {
            if (!alive.expired()) f();
        };
    };
    Bind(RevertButton.Resolve(self), guarded([this] { OnClickRevertButton(); }));
    Bind(SaveButton.Resolve(self), guarded([this] { OnClickSaveButton(); }));
    Bind(EnterButton.Resolve(self), guarded([this] { OnClickEnterButton(); }));
    Bind(BackButton.Resolve(self), guarded([this] { OnClickBackButton(); }));
    Bind(CloseButton.Resolve(self), guarded([this] { OnClickCloseButton(); }));
    Bind(AboutOutFieldDeckEffectButton.Resolve(self), guarded([this] { OnClickAboutOutFieldDeckEffectButton(); }));
    // A locked member slot's lock panel tells what opens the slot.
    for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i)
        if (ManagePartyUnitCardSlot* slot = MemberSlot(i))
            Bind(slot->LockPanel.Resolve(*slot->gameObject()), guarded([slot] { slot->OnClickLock(); }));
    WireGrid();
}

// Resolved anew at each call. Null means no object or no grid, and callers then skip the grid's
// part of their work.
UI::CardSlots::UnitCardSlotGrid* ManageParty::GetUnitCardGrid() const {
    return gameObject() ? UnitCardSlotGrid.ResolveComponent<UI::CardSlots::UnitCardSlotGrid>(*gameObject()) : nullptr;
}

// gridWired_ keeps the listeners from being added twice. It is set before the controls are
// resolved, so they must already be in place when this first runs.
void ManageParty::WireGrid() {
    if (gridWired_) return;
    gridWired_ = true;
    Engine::SceneObject& self = *gameObject();
    // Grid cards reach the card handlers through their party link; they are never dragged: a
    // drag begun on one only stops the hold effect.
    if (UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid()) {
        grid->UnitCardClickEvent.AddListener([this](UI::UnitCard::UnitCard* card) {
            if (card) OnUnitCardClickEvent(UnitCardLink::On(*card));
        });
        grid->UnitCardHoldEvent.AddListener([this](UI::UnitCard::UnitCard* card, Engine::Vector3 p) {
            if (card) OnUnitCardHoldEvent(UnitCardLink::On(*card), {p.x, p.y});
        });
        grid->UnitCardPointerUpEvent.AddListener([this](UI::UnitCard::UnitCard* card) {
            if (card) OnUnitCardPointerUpEvent(UnitCardLink::On(*card));
        });
        grid->UnitCardBeginDragEvent.AddListener([this](UI::UnitCard::UnitCard*, Engine::Vector3) {
            if (env_.stopHoldEffect) env_.stopHoldEffect();
        });
    }
    if (auto* filter = RegionFilter.ResolveComponent<UI::RegionFilterPanel>(self))
        filter->RegionChangedEvent.AddListener([this](GameEnums::Region region) { OnRegionChangedEvent(region); });
    if (auto* menu = SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(self)) {
        menu->SortTypeChangedEvent.AddListener([this](UI::CardSlots::SortType type) { OnSortTypeChangedEvent(type); });
        menu->SortOrderTypeChangedEvent.AddListener(
            [this](UI::CardSlots::SortOrderType order) { OnSortOrderTypeChangedEvent(order); });
    }
    if (auto* power = PowerToggle.ResolveComponent<Engine::Toggle>(self))
        power->onValueChanged.AddListener([this](bool on) { OnClickSetActivePowerToggle(on); });
}

// The grid's own list wins; the gridUnitEids member answers only when the menu has no grid.
std::vector<std::int32_t> ManageParty::GridUnitEids() const {
    if (const UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid()) return grid->GetUnitEids();
    return gridUnitEids;
}

// Rebuilds the candidates from the player's units rather than from the current list, so going from
// one region to another loses nobody. NULL_VAL means no filter. Without a unitHelper the grid is
// given an empty list.
void ManageParty::ApplyRegionFilter(GameEnums::Region region) {
    UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid();
    if (!grid) return;
    // The scroll view has no inertia to stop; going back to the top is the whole reset.
    if (auto* scroll = ScrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject())) scroll->SetNormalizedPosition({0, 1});
    grid->ResetScrollPosition();
    std::vector<WorldEntity*> units = env_.unitHelper ? env_.unitHelper->GetPlayerUnits() : std::vector<WorldEntity*>{};
    if (region != GameEnums::Region::NULL_VAL) {
        // The unit records hold their region as text, so the enum is compared by its name. A unit
        // without a stat record has no region to match and drops out of a filtered list.
        const std::string name = ZR::EnumToString(region);
        std::erase_if(units, [&](WorldEntity* u) {
            const auto* gd = u && u->hasWorldGDUnit() ? u->worldGDUnit().GDUnit : nullptr;
            const auto* stat = gd ? gd->GetUnitStat() : nullptr;
            return !stat || stat->region != name;
        });
    }
    grid->SetUnitEntities(units);
}

// The touch sound belongs to the player's choice; Open calls ApplyRegionFilter directly and stays
// silent.
void ManageParty::OnRegionChangedEvent(GameEnums::Region region) {
    Play("UI_TOUCH");
    ApplyRegionFilter(region);
}

void ManageParty::OnSortTypeChangedEvent(UI::CardSlots::SortType sortType) {
    if (UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid()) grid->SetSortType(sortType);
}

void ManageParty::OnSortOrderTypeChangedEvent(UI::CardSlots::SortOrderType sortOrderType) {
    if (UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid()) grid->SetSortOrderType(sortOrderType);
}

void ManageParty::OnClickSetActivePowerToggle(bool) { Play("UI_TOUCH"); }

// Has the grid focus the unit, then moves the one shared focus effect onto the cell that holds its
// card. If no cell holds the card, the effect stays where it was.
void ManageParty::FocusUnitCard(std::int32_t eid) {
    UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid();
    if (!grid) return;
    grid->FocusUnitCard(eid);
    UI::CardSlots::UnitCardSlot* cell = nullptr;
    for (const auto& [index, slot] : grid->GetCells()) {
        UI::UnitCard::UnitCard* card = slot ? slot->GetUnitCard() : nullptr;
        if (card && card->UnitEid() == eid) {
            cell = slot;
            break;
        }
    }
    // The shared pointer keeps the effect alive until the method ends. The handle is needed
    // because the effect leaves its path once it has been moved into the grid.
    const std::shared_ptr<Engine::SceneObject> focusHeld = focusEffect_.lock();
    Engine::SceneObject* focus = focusHeld.get();
    if (!cell || !focus) return;
    Engine::SceneObject* content = grid->RectTransform.Resolve(*grid->gameObject());
    if (!content) content = grid->gameObject();
    focus->SetParent(*content, false);
    // As the last sibling the effect draws over the cells.
    focus->SetAsLastSibling();
    auto* focusRect = focus->GetComponent<Engine::RectTransform>();
    auto* cellRect = cell->gameObject()->GetComponent<Engine::RectTransform>();
    if (focusRect && cellRect) {
        // The effect takes the cell's place in the content.
        focusRect->anchorMin = cellRect->anchorMin;
        focusRect->anchorMax = cellRect->anchorMax;
        focusRect->anchoredPosition = cellRect->anchoredPosition;
    }
    focus->SetLocalPosition(cell->gameObject()->localPosition());
    focus->SetActive(true);
    if (auto* animator = focus->GetComponent<Engine::ParamAnimator>()) animator->SetTrigger("Play");
}

// Tells whether the World's deck sizes reach this position; without a World nothing is locked.
// With a field size of 4 and a standby size of 2, positions 0 to 3 and 6 to 7 are open, while 4, 5
// and 8 are locked.
bool ManageParty::IsPositionUnlocked(std::size_t position) const {
    if (!env_.world) return true;
    if (position < kFieldPositions) return static_cast<std::int32_t>(position) < World::GetFieldDeckSize(*env_.world);
    return static_cast<std::int32_t>(position - kFieldPositions) < World::GetStandbyDeckSize(*env_.world);
}

// Sets the lock panel both ways, so calling it again after a deck has grown also hides the panels
// that are no longer due.
void ManageParty::InitUnitCardSlot() {
    for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i) {
        ManagePartyUnitCardSlot* slot = MemberSlot(i);
        if (!slot) continue;
        if (Engine::SceneObject* lock = slot->LockPanel.Resolve(*slot->gameObject())) lock->SetActive(!IsPositionUnlocked(i));
    }
}

// Starts an editing session; "Default" is edited through "Default_M". Throws a ZRException if that
// name is no PartyType or if either party is missing from the World. Without a World it logs a
// warning and returns with nothing loaded.
void ManageParty::Open(const std::string& partyID) {
    // A screen the client opened from its template takes the client's ports now.
    if (!setUp_)
        if (const auto& make = ManagePartyEnvSource::Of(*this).make) Setup(make());
    Play("UI_OPEN_MANAGE_PARTY");
    originalPartyID_ = partyID;
    // Listeners of an earlier opening are dropped, so whoever wants EnterBattleEvent must
    // subscribe after Open.
    EnterBattleEvent.RemoveAllListeners();
    SetTextOf(TitleText.Resolve(*gameObject()), "DEFAULT_PARTY", true);
    managePartyID_ = partyID + "_M";
    // Only parties with an editing copy can be edited.
    if (!ZR::TryParseEnum<GameEnums::PartyType>(managePartyID_)) throw ZRException("The party " + partyID + " has no editing copy");
    if (env_.worldInst == nullptr || env_.world == nullptr || env_.contexts == nullptr) {
        ZR::Log::Warning("The party screen has no World: party " + partyID + " is not shown");
        return;
    }
    WorldEntity* party = env_.worldInst->GetUserParty(partyID);
    WorldEntity* copy = env_.worldInst->GetUserParty(managePartyID_);
    if (!party || !copy) throw ZRException("The party " + partyID + " or its editing copy is missing");
    // Overwrites the copy with the saved members, which discards edits left in it by a session
    // that ended without saving.
    env_.worldInst->UpdatePartyUnitEids(*copy, party->worldPartyUnitEids().Value);
    env_.contexts->world().ReplaceWorldUIStatUpdatePartyInfo(managePartyID_, false);
    guids_ = env_.world->GetUnitGUIDsOfPartyEntity(*copy);
    // The baseline for IsPartyChanged and for the revert button; saving moves it forward.
    oldGuids_ = guids_;
    // Taken before the list is set, so that synergies the party already had do not count as new
    // and set off effects and sound on opening.
    synergyEffects_ = ActiveSynergies(guids_);
    if (UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid())
        if (const auto type = ZR::TryParseEnum<GameEnums::PartyType>(managePartyID_)) grid->SetPartyType(*type);
    // The list stays the same; the call is made for OnSetPartyUnitGuids, which fills the slots
    // with cards.
    SetPartyUnitGuids(std::vector<std::string>(guids_));
    ShowPower();
    // The power was drawn just now, so the request raised by OnSetPartyUnitGuids is withdrawn and
    // Update does not work it out again.
    updatePartyPower_ = false;
    // The candidate grid: by power, ascending, every region.
    if (UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid()) {
        grid->SetSortType(UI::CardSlots::SortType::Power);
        grid->SetSortOrderType(UI::CardSlots::SortOrderType::Ascend);
    }
    if (auto* menu = SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(*gameObject())) {
        // The grid already has these settings; without the notification the menu merely shows them
        // and does not send them back through the sort listeners.
        menu->SetSortTypeWithoutNotify(UI::CardSlots::SortType::Power);
        menu->SetSortOrderTypeWithoutNotify(UI::CardSlots::SortOrderType::Ascend);
    }
    ApplyRegionFilter(GameEnums::Region::NULL_VAL);
    UpdateEnterButton();
}

// Each bit decides one control, and a bit that is not set hides its control: REVERT | SAVE shows
// those two and hides the enter panel, and 0 hides all three.
void ManageParty::ShowButton(std::int32_t flag) {
    if (Engine::SceneObject* o = RevertButton.Resolve(*gameObject())) o->SetActive((flag & ButtonFlag::REVERT) != 0);
    if (Engine::SceneObject* o = SaveButton.Resolve(*gameObject())) o->SetActive((flag & ButtonFlag::SAVE) != 0);
    if (Engine::SceneObject* o = EnterButtonPanel.Resolve(*gameObject())) o->SetActive((flag & ButtonFlag::ENTER) != 0);
}

// ---- the member list ----

WorldEntity* ManageParty::UnitByGuid(const std::string& guid) const {
    // An empty GUID stands for an empty position, so it yields null without a lookup.
    if (guid.empty() || !env_.contexts) return nullptr;
    return ContextsExtensions::GetEntityWithWorldUnitGuid(env_.contexts->world(), guid);
}

// Negative ids stand for empty positions; 0 is a valid id and is looked up.
WorldEntity* ManageParty::UnitByEid(std::int32_t eid) const {
    if (eid < 0 || !env_.contexts) return nullptr;
    return ContextsExtensions::GetEntityWithId(env_.contexts->world(), eid);
}

// Gives an empty string when the unit or its record is missing. Callers comparing families must
// rule out an empty one first, or two unknowns would match.
std::string ManageParty::FamilyOf(const WorldEntity* unit) const {
    if (!unit || !unit->hasWorldGDUnit() || !unit->worldGDUnit().GDUnit) return {};
    return unit->worldGDUnit().GDUnit->family;
}

// The test for an empty GUID matters because guids_ itself contains empty strings for free
// positions.
bool ManageParty::IsMember(const std::string& guid) const {
    return !guid.empty() && std::find(guids_.begin(), guids_.end(), guid) != guids_.end();
}

// Replaces the whole list at once, so the slots, the copy and the synergies are brought up to date
// a single time and not per unit.
void ManageParty::SetPartyUnitGuids(const std::vector<std::string>& guids) {
    guids_ = guids;
    OnSetPartyUnitGuids();
}

// Puts the unit into the first free, unlocked position. The list is not searched for the GUID, so
// a caller that must avoid a duplicate asks IsMember first. The sound plays even when there is no
// room and the party stays as it was.
void ManageParty::AddPartyUnit(const std::string& guid) {
    Play("UI_DECK_INSERT");
    const std::int32_t at = GetNextEmptySlotIndex();
    if (at < 0) return;
    guids_[static_cast<std::size_t>(at)] = guid;
    OnSetPartyUnitGuids();
}

// Leaves a gap and does not close ranks: removing B from A, B, C gives A, empty, C, and the others
// keep their positions.
void ManageParty::RemovePartyUnit(const std::string& guid) {
    Play("UI_DECK_REMOVE");
    ReplacePartyUnit(guid, "");
}

// Changes the first match only, and does nothing if oldGuid is not in the list. An empty oldGuid
// matches the first empty position, whether or not that is unlocked.
void ManageParty::ReplacePartyUnit(const std::string& oldGuid, const std::string& newGuid) {
    const auto it = std::find(guids_.begin(), guids_.end(), oldGuid);
    if (it == guids_.end()) return;
    *it = newGuid;
    OnSetPartyUnitGuids();
}

// Searches from position 0, so field positions fill before standby ones. With a full field deck of
// size 4, positions 4 and 5 are empty but locked, and the answer is 6 if a standby position is
// open. -1 means no room.
std::int32_t ManageParty::GetNextEmptySlotIndex() const {
    for (std::size_t i = 0; i < guids_.size(); ++i)
        if (Empty(guids_[i]) && IsPositionUnlocked(i)) return static_cast<std::int32_t>(i);
    return -1;
}

// Has the same length and order as guids_, so index k is position k. Empty positions and GUIDs
// without an entity become -1 and are not left out, which UpdateUnitCardSlots relies on.
std::vector<std::int32_t> ManageParty::GetPartyUnitEids() const {
    std::vector<std::int32_t> ids;
    ids.reserve(guids_.size());
    for (const std::string& g : guids_) {
        const WorldEntity* unit = UnitByGuid(g);
        ids.push_back(unit && unit->hasId() ? unit->id().Value : -1);
    }
    return ids;
}

// Only the field counts: a party whose members all stand in standby positions is empty, and saving
// or entering with it is refused.
bool ManageParty::IsPartyEmpty() const {
    for (std::size_t i = 0; i < guids_.size() && i < kFieldPositions; ++i)
        if (!Empty(guids_[i])) return false;
    return true;
}

// Compares position by position and treats a missing tail as empty. A against A, empty is
// unchanged, while A, B against B, A is a change because the order matters.
bool ManageParty::IsPartyChanged() const {
    const std::size_t n = std::max(guids_.size(), oldGuids_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < guids_.size() ? guids_[i] : std::string();
        const std::string b = i < oldGuids_.size() ? oldGuids_[i] : std::string();
        if (a != b) return true;
    }
    return false;
}

std::vector<const GameData::JsonObject::SynergyEffect*> ManageParty::ActiveSynergies(const std::vector<std::string>& guids) const {
    if (!env_.world) return {};
    return World::GetSynergyEffectsActiveFor(*env_.world, World::GetSynergyCountsFromUnitGuids(*env_.world, guids));
}

// Brings everything that depends on guids_ into line with it. It needs env_.worldInst, which it
// uses without a test.
void ManageParty::OnSetPartyUnitGuids() {
    // Comes first because the effects below are hung on the slots according to the cards they now
    // hold.
    UpdateUnitCardSlots();
    const std::vector<std::int32_t> ids = GetPartyUnitEids();
    // The power is worked out from the copy, so the copy has to be written before Update calls
    // ShowPower.
    if (WorldEntity* copy = env_.worldInst->GetUserParty(managePartyID_)) env_.worldInst->UpdatePartyUnitEids(*copy, ids);
    const auto now = ActiveSynergies(guids_);
    // Collects the synergies that were not active before this edit, compared by ID and each listed
    // once. If X was active and now X and two effects of Y are, this holds just Y.
    std::vector<std::string> fresh;
    for (const auto* e : now) {
        if (!e) continue;
        const bool before = std::any_of(synergyEffects_.begin(), synergyEffects_.end(),
                                        [&](const auto* o) { return o && o->synergyID == e->synergyID; });
        if (!before && std::find(fresh.begin(), fresh.end(), e->synergyID) == fresh.end()) fresh.push_back(e->synergyID);
    }
    if (!fresh.empty()) {
        // Plays an effect on the slots whose unit carries one of the new synergies; the sound
        // after the loop is played once however many slots light up.
        for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i) {
            ManagePartyUnitCardSlot* slot = MemberSlot(i);
            IPartyUnitCard* card = slot ? slot->GetUnitCard() : nullptr;
            const WorldEntity* unit = card ? UnitByEid(card->UnitEid()) : nullptr;
            if (!unit || !unit->hasWorldGDUnit() || !unit->worldGDUnit().GDUnit || !unit->worldGDUnit().GDUnit->GetUnitStat()) continue;
            const auto& ids2 = unit->worldGDUnit().GDUnit->GetUnitStat()->synergyIDs;
            const bool has = std::any_of(fresh.begin(), fresh.end(),
                                         [&](const std::string& s) { return std::find(ids2.begin(), ids2.end(), s) != ids2.end(); });
            if (!has) continue;
            if (Engine::SceneObject* fx = GetActivatedSynergyEffect()) {
                fx->SetParent(*slot->gameObject(), false);
                fx->SetAsLastSibling();
                fx->SetActive(true);
            }
        }
        Play("UI_POSITIVE_POPUP");
    }
    // Stored after the comparison. A synergy that is lost in one edit and regained in a later one
    // therefore counts as new again.
    synergyEffects_ = now;
    // Leaves the power to the next Update, so several edits within a frame cost one calculation.
    updatePartyPower_ = true;
    UpdateEnterButton();
}

// Takes an effect from the pool or has one made, and returns null when neither is possible. The
// caller parents it and switches it on. The end callback is set once at creation and stays with
// the effect through later uses. An effect without a ControllerAnimator does not come back to the
// pool.
Engine::SceneObject* ManageParty::GetActivatedSynergyEffect() {
    Engine::SceneObject* fx = nullptr;
    if (!synergyPool_.empty()) {
        fx = synergyPool_.back();
        synergyPool_.pop_back();
    } else if (env_.createSynergyEffect) {
        fx = env_.createSynergyEffect(*gameObject());
        if (fx) {
            fx->SetActive(false);
            // The effect goes back to the pool when its animation ends.
            if (auto* animator = fx->GetComponent<Engine::ControllerAnimator>()) {
                animator->onStateEnded = [this, fx](const std::string&) {
                    fx->SetActive(false);
                    synergyPool_.push_back(fx);
                };
            }
        }
    }
    return fx;
}

// Matches the cards in the slots to the list in two passes: first the cards that no longer fit go
// to the cache, then the empty slots are filled. If units 5 and 9 swap slots, both cards are in
// the cache before either is asked for again, so no new card is made.
void ManageParty::UpdateUnitCardSlots() {
    const std::vector<std::int32_t> ids = GetPartyUnitEids();
    const std::size_t n = MemberUnitCardSlots.size();
    for (std::size_t k = n; k-- > 0;) {
        ManagePartyUnitCardSlot* slot = MemberSlot(k);
        IPartyUnitCard* card = slot ? slot->GetUnitCard() : nullptr;
        if (!card) continue;
        if (k >= ids.size() || ids[k] < 0 || card->UnitEid() != ids[k]) {
            // The slot lets go of the card before it enters the cache, so that no card is both in
            // a slot and free to be handed out.
            slot->ReplaceUnitCard(nullptr, "");
            ReturnUnitCard(*card);
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        ManagePartyUnitCardSlot* slot = MemberSlot(k);
        // World id 0 is a unit like any other; -1 marks an empty position.
        if (!slot || slot->GetUnitCard() || k >= ids.size() || ids[k] < 0) continue;
        WorldEntity* unit = UnitByEid(ids[k]);
        if (!unit) continue;
        if (IPartyUnitCard* card = GetUnitCard(*unit)) slot->ReplaceUnitCard(card, managePartyID_);
    }
    if (originalPartyID_ == "Nightmare") {
        const std::string banned = GetBannedFamilyInNightmare();
        for (std::size_t k = 0; k < n; ++k) {
            ManagePartyUnitCardSlot* slot = MemberSlot(k);
            if (!slot || !slot->gameObject()->activeInHierarchy()) continue;
            IPartyUnitCard* card = slot->GetUnitCard();
            // Without the test for an empty family, a unit with no record would be marked whenever
            // there is no ban.
            const bool mark = card && !banned.empty() && FamilyOf(UnitByEid(card->UnitEid())) == banned;
            if (Engine::SceneObject* m = slot->BannedMark.Resolve(*slot->gameObject())) m->SetActive(mark);
        }
        // The list is rebuilt and handed to the grid even when it is empty, so that marks from an
        // earlier ban do not linger there.
        bannedEids_.clear();
        if (!banned.empty() && env_.unitHelper)
            for (WorldEntity* u : env_.unitHelper->GetPlayerUnits())
                if (u && FamilyOf(u) == banned) bannedEids_.push_back(u->id().Value);
        if (UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid()) grid->SetBannedUnitEids(bannedEids_);
    }
    // The list still has -1 for the empty positions when it goes to the grid.
    joinedEids_ = ids;
    if (UI::CardSlots::UnitCardSlotGrid* grid = GetUnitCardGrid()) grid->SetJoinedUnit(joinedEids_);
    for (std::size_t k = 0; k < n; ++k) {
        ManagePartyUnitCardSlot* slot = MemberSlot(k);
        if (!slot) continue;
        if (Engine::SceneObject* m = slot->JoinMark.Resolve(*slot->gameObject())) m->SetActive(slot->GetUnitCard() != nullptr);
    }
    // Region icon effect.
    const auto* gd = GameData();
    if (!gd || !env_.world) return;
    std::vector<std::string> regions;
    // A synergy counts as a region's when its ID is also the key of a Region record; the others
    // are passed over.
    for (const auto* e : World::GetSynergyEffectsActiveFor(*env_.world, World::GetSynergyCountsFromUnitEids(*env_.world, ids)))
        if (e && gd->Get<GameData::JsonObject::Region>(e->synergyID)) regions.push_back(e->synergyID);
    for (std::size_t k = 0; k < n; ++k) {
        ManagePartyUnitCardSlot* slot = MemberSlot(k);
        IPartyUnitCard* card = slot ? slot->GetUnitCard() : nullptr;
        if (!card) continue;
        const WorldEntity* unit = UnitByEid(card->UnitEid());
        std::string region;
        if (unit && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit && unit->worldGDUnit().GDUnit->GetUnitStat())
            region = unit->worldGDUnit().GDUnit->GetUnitStat()->region;
        // Grade 0 has to be set as well, because a card kept or reused from the cache may still
        // show the effect from an earlier line-up.
        card->SetRegionIconEffectGrade(!region.empty() && std::find(regions.begin(), regions.end(), region) != regions.end() ? 1 : 0);
    }
}

const GameData::JsonObject::IGameData* ManageParty::GameData() const { return env_.world ? env_.world->GameData() : nullptr; }

// Derives the ban from the next Nightmare stage and the number of rooms per group. An empty result
// means nobody is banned, and it is also the answer when the game data or contexts are absent. The
// set is null while no Nightmare is present.
std::string ManageParty::GetBannedFamilyInNightmare() const {
    const auto* gd = GameData();
    if (!gd || !env_.world || !env_.contexts) return {};
    WorldContext& w = env_.contexts->world();
    const auto* set = w.hasWorldNightmareNightmare() && w.worldNightmareNightmare().Value
                          ? gd->Get<GameData::JsonObject::NightmareSet>(w.worldNightmareNightmare().Value->setID)
                          : nullptr;
    const auto per = GameData::JsonObject::GetConstant<std::int32_t>(*gd, "NIGHTMARE_ROOM_COUNT_PER_GROUP");
    return BannedNightmareFamily(World::GetNightmareNextStage(*env_.world), per, set);
}

// Checks the list as it is being edited, standby positions included, and not the saved party.
bool ManageParty::IsBannedUnitExistsInNightmareParty() const {
    const std::string banned = GetBannedFamilyInNightmare();
    if (banned.empty()) return false;
    for (std::int32_t id : GetPartyUnitEids())
        if (id >= 0 && FamilyOf(UnitByEid(id)) == banned) return true;
    return false;
}

// Only the Nightmare and Incident parties can darken the button: the first for a banned member,
// the others for a ticket shortage reported by the port. Since a dark button can still be clicked,
// OnClickEnterButton tests the ban itself.
void ManageParty::UpdateEnterButton() {
    bool dark = false;
    if (originalPartyID_ == "Nightmare") dark = IsBannedUnitExistsInNightmareParty();
    else if (originalPartyID_ == "IncidentDef" || originalPartyID_ == "IncidentDps" || originalPartyID_ == "IncidentSlime")
        dark = env_.incidentTicketShortage && env_.incidentTicketShortage(originalPartyID_);
    enterDark_ = dark;
    // The darkened button still raises its click.
    if (auto* button = EnterButton.ResolveComponent<ButtonComponents::DarkableButton>(*gameObject()))
        button->SetButtonState(dark ? ButtonComponents::DarkableButton::ButtonState::Dark
                                    : ButtonComponents::DarkableButton::ButtonState::Normal,
                               false);
}

// Reads the editing copy and not guids_, so the figure is right only after the copy has been
// updated.
void ManageParty::ShowPower() {
    if (!env_.unitHelper) return;
    WorldEntity* copy = env_.worldInst->GetUserParty(managePartyID_);
    if (!copy) return;
    SetTextOf(PartyPowerText.Resolve(*gameObject()), Utilities::ZRInteger::FormattedStr(env_.unitHelper->GetPartyPower(*copy)), false);
}

// The two frame counters run only while positive: the step that brings one to 0 does the work and
// sets it to -1, which means idle. A counter set to 1 fires on the next Update, one set to 3 on
// the third.
void ManageParty::Update() {
    if (updatePartyPower_) {
        updatePartyPower_ = false;
        ShowPower();
    }
    if (pickUpFrames_ > 0 && --pickUpFrames_ == 0) {
        pickUpFrames_ = -1;
        PlayPickUpEffects();
    }
    if (enterFrames_ > 0 && --enterFrames_ == 0) {
        enterFrames_ = -1;
        // The listeners run first, and only then is it asked whether the battle can be entered. If
        // not, or if IsBattleEnterable is unset, the screen stays open and the loading window that
        // OnClickEnterButton may have opened is closed.
        EnterBattleEvent.Invoke();
        if (IsBattleEnterable && IsBattleEnterable()) {
            Close();
        } else if (env_.closeLoadingWindow) {
            env_.closeLoadingWindow("SmoothRestart");
        }
    }
}

// ---- buttons ----

void ManageParty::Close() {
    // A closing port, where given, replaces the menu's own CloseMenu; the two are not both called.
    if (env_.closeMenu) env_.closeMenu();
    else CloseMenu();
}

// Does not write the party itself: it creates an input entity with the original party's ID and the
// full list, where free positions are empty strings. The contexts must be present.
void ManageParty::CreateSetMember() {
    env_.contexts->input().CreateEntity()->AddZRInputSetMember(originalPartyID_, guids_);
}

void ManageParty::RestartIdleBattle() {
    // The window opens before the restart is asked for, so it is already up when the battle starts
    // over.
    if (env_.openLoadingWindow) env_.openLoadingWindow("SmoothRestart");
    if (env_.restartIdleBattle) env_.restartIdleBattle();
}

// Returns to the list of the last save, or of the opening if nothing has been saved since. It
// passes through SetPartyUnitGuids, so slots, copy and power follow.
void ManageParty::OnClickRevertButton() {
    if (IsPartyChanged()) SetPartyUnitGuids(std::vector<std::string>(oldGuids_));
    else Toast("POPUP_PARTY_SETTING_REVERT_NONE");
}

void ManageParty::OnClickSaveButton() {
    // Tested before the change test, so a player who has cleared the field is told why saving is
    // refused.
    if (IsPartyEmpty()) {
        Toast("WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY");
        return;
    }
    if (!IsPartyChanged()) {
        Toast("POPUP_PARTY_SETTING_SAVE_NONE");
        return;
    }
    CreateSetMember();
    // From here on the saved list is the baseline. Without this, Back would still ask about saving
    // and a second save would send the same list again.
    oldGuids_ = guids_;
    Toast("POPUP_PARTY_SETTING_SAVE_DESC");
    if (originalPartyID_ == "Default") RestartIdleBattle();
}

// Refuses a banned member or an empty field, sends any unsaved change, and leaves the entry itself
// to Update.
void ManageParty::OnClickEnterButton() {
    if (originalPartyID_ == "Nightmare" && IsBannedUnitExistsInNightmareParty()) {
        Toast("TOASTMSG_NIGHTMARE_NOTUSE_CHARACTER_SLOT");
        return;
    }
    if (env_.world) env_.world->UnsetNewAddedForAllUnits();
    if (IsPartyEmpty()) {
        Toast("WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY");
        return;
    }
    // Entering saves as well: changes not yet saved are sent here without asking. An unchanged
    // party sends nothing and opens no loading window.
    if (IsPartyChanged()) {
        CreateSetMember();
        if (originalPartyID_ == "Default" && env_.openLoadingWindow) env_.openLoadingWindow("SmoothRestart");
    }
    enterFrames_ = 1;  // the enter event follows one frame later
}

// Leaves at once when nothing has changed and otherwise asks through a popup. If the popup cannot
// be opened, the screen stays as it is.
void ManageParty::OnClickBackButton() {
    if (!IsPartyChanged()) {
        Close();
        return;
    }
    Engine::SceneObject* popupObject = env_.pushModal ? env_.pushModal("Party/ManagePartySavePopup") : nullptr;
    auto* popup = popupObject ? popupObject->GetComponentInChildren<ManagePartySavePopup>(true) : nullptr;
    if (!popup) return;
    popup->SaveNExitEvent.AddListener([this, popup] {
        // The field can be empty here because the popup is offered for any change. The popup then
        // stays open, so the player can still choose to leave without saving.
        if (IsPartyEmpty()) {
            Toast("WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY");
            return;
        }
        popup->Close();
        // The list is sent while the menu is still open; closing comes last.
        CreateSetMember();
        if (originalPartyID_ == "Default") RestartIdleBattle();
        Close();
    });
    // Nothing is sent, so the edits remain only in the editing copy, which the next Open
    // overwrites.
    popup->ExitEvent.AddListener([this, popup] {
        popup->Close();
        Close();
    });
}

// Unlike Back, this does not ask about unsaved changes. It also removes the party info that Open
// placed in the World, after a check, since Open may have returned before placing it.
void ManageParty::OnClickCloseButton() {
    if (env_.world) env_.world->UnsetNewAddedForAllUnits();
    Close();
    if (env_.contexts && env_.contexts->world().hasWorldUIStatUpdatePartyInfo()) env_.contexts->world().RemoveWorldUIStatUpdatePartyInfo();
}

// Fills the popup with two texts gathered in different ways: the basic effects by their parent
// type, the bonus effects by three effect types, whose order in the loop is the order in the text.
void ManageParty::OnClickAboutOutFieldDeckEffectButton() {
    Engine::SceneObject* popupObject = env_.pushModal ? env_.pushModal("Party/AboutOutFieldDeckEffectPopup") : nullptr;
    auto* popup = popupObject ? popupObject->GetComponentInChildren<AboutOutFieldDeckEffectPopup>(true) : nullptr;
    if (!popup || !env_.contexts) return;
    WorldContext& w = env_.contexts->world();
    // Gives one line per effect, with its line break included. An entity without data adds
    // nothing, while one whose data has no full text adds an empty line.
    auto textOf = [](const WorldEntity* e) {
        if (!e->hasWorldPassiveEffectData() || !e->worldPassiveEffectData().Data) return std::string();
        return e->worldPassiveEffectData().Data->GetEffectTextFull().value_or(std::string()) + "\n";
    };
    std::string base;
    for (const WorldEntity* e : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstParentType(w, GameEnums::PassiveEffectParentType::OFD_BASIC))
        base += textOf(e);
    std::string bonus;
    for (auto type : {GameEnums::PassiveEffectType::OFD_HP_RECOVER, GameEnums::PassiveEffectType::OFD_COOL_REDUCE,
                      GameEnums::PassiveEffectType::OFD_REVIVE})
        for (const WorldEntity* e : ContextsExtensions::GetEntitiesWithWorldPassiveEffectData(w, type)) bonus += textOf(e);
    popup->SetBaseEffectText(base);
    popup->SetBonusEffectText(bonus);
}

// ---- cards ----

IPartyUnitCard* ManageParty::GetUnitCard(WorldEntity& unit) {
    // Cards are cached by the unit's GUID, so a unit that comes back gets its former card with the
    // listeners still on it.
    const std::string guid = unit.hasWorldUnitGuid() ? unit.worldUnitGuid().Value : std::string();
    if (auto it = cardCache_.find(guid); it != cardCache_.end() && !it->second.empty()) {
        IPartyUnitCard* card = it->second.front();
        // Taken out of the cache while in use; otherwise a second request could hand out the same
        // card for another slot.
        it->second.erase(it->second.begin());
        card->CardObject().SetActive(true);
        return card;
    }
    if (!env_.createCard) return nullptr;
    IPartyUnitCard* card = env_.createCard(*gameObject(), unit);
    if (!card) return nullptr;
    card->SetActivePowerPanel(true);
    card->SetDragThreshold(20, 20);
    card->SetHoldTime(0.38f);
    // Done at creation only. A card from the cache skips this, as wiring it again would run each
    // handler twice per event.
    WireCard(*card);
    card->CardObject().SetActive(true);
    return card;
}

// Gives a member card the full set of events, dragging included. The listeners hold a plain
// pointer to the menu, so a wired card must not raise events after the menu is gone.
void ManageParty::WireCard(IPartyUnitCard& card) {
    UnitCardEvents& e = card.Events();
    e.pointerDown.AddListener([this](IPartyUnitCard& c) { OnUnitCardPointerDownEvent(c); });
    e.beginDrag.AddListener([this](IPartyUnitCard& c, Engine::Vector2 p) { OnUnitCardBeginDrag(c, p); });
    e.drag.AddListener([this](IPartyUnitCard& c, Engine::Vector2 p) { OnUnitCardDrag(c, p); });
    e.endDrag.AddListener([this](IPartyUnitCard& c) { OnUnitCardEndDrag(c); });
    e.pointerUp.AddListener([this](IPartyUnitCard& c) { OnUnitCardPointerUpEvent(c); });
    e.click.AddListener([this](IPartyUnitCard& c) { OnUnitCardClickEvent(c); });
    e.hold.AddListener([this](IPartyUnitCard& c, Engine::Vector2 p) { OnUnitCardHoldEvent(c, p); });
}

// Grid cards share the click, hold and pointer-up handlers with the member cards but get no drag
// handling. Call it once per card, since it does not check for listeners already added.
void ManageParty::AddGridCard(IPartyUnitCard& card) {
    UnitCardEvents& e = card.Events();
    e.click.AddListener([this](IPartyUnitCard& c) { OnUnitCardClickEvent(c); });
    e.hold.AddListener([this](IPartyUnitCard& c, Engine::Vector2 p) { OnUnitCardHoldEvent(c, p); });
    e.pointerUp.AddListener([this](IPartyUnitCard& c) { OnUnitCardPointerUpEvent(c); });
    e.beginDrag.AddListener([this](IPartyUnitCard&, Engine::Vector2) {
        if (env_.stopHoldEffect) env_.stopHoldEffect();
    });
}

// Hides the card and keeps it for GetUnitCard. The caller must have emptied the slot first. The
// card is brought back under the menu because it may still hang in a slot.
void ManageParty::ReturnUnitCard(IPartyUnitCard& card) {
    Engine::SceneObject& o = card.CardObject();
    if (o.parent() != gameObject()) o.SetParent(*gameObject(), false);
    o.SetActive(false);
    // The key is the GUID the card reports, and it has to equal the unit's own GUID for
    // GetUnitCard to find the card again.
    cardCache_[card.UnitGuid()].push_back(&card);
}

// Follows slot order but leaves out empty slots, so an index in the result is not a position: with
// slots 0 and 2 filled, the card of slot 2 is at index 1.
std::vector<IPartyUnitCard*> ManageParty::GetMemberUnitCards() const {
    std::vector<IPartyUnitCard*> out;
    for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i)
        if (ManagePartyUnitCardSlot* s = MemberSlot(i); s && s->GetUnitCard()) out.push_back(s->GetUnitCard());
    return out;
}

// ---- small helpers ----

void ManageParty::Play(const std::string& id) const {
    // Without a sound port the screen is simply silent.
    if (env_.playSound) env_.playSound(id);
}
// Takes the ID of a message, not its wording; without a toast port the message is dropped.
void ManageParty::Toast(const std::string& id) const {
    if (env_.toast) env_.toast(id);
}

}  // namespace UI::Party
