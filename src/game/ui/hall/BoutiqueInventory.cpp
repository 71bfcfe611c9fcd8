/*
 * Shows the player's heroes in a card grid and keeps the grid, the hero count and the expansion
 * and disassembly buttons in step with the game state. Initialize binds the controls once, Start
 * sets up the first view, and enabling the canvas brings back the view of every region. Clicks and
 * World listeners end in the same few Update methods, which read the World again instead of using
 * the values passed to them. UpdateSlotGrid filters by _region, so the region has to be set before
 * it runs. While the tab is enabled, a ready signal from the idle battle stops the game time, and
 * leaving the tab restores the rate.
 */
#include "game/ui/hall/BoutiqueInventory.h"

#include <algorithm>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::Boutique {

namespace {

constexpr const char* kIdleBattle = "IdleBattle";
constexpr const char* kDefaultParty = "Default";

// The button of a reference that names the button or an object holding it.
Engine::Button* InventoryButton(Engine::SceneObject* o) { return o != nullptr ? o->GetComponentInChildren<Engine::Button>(true) : nullptr; }

// Null while no world is bound; Listen(true) then registers nothing and leaves its flag unset, so
// a later call can try again.
WorldContext* InventoryWorld(Engine::ServiceSet* at) {
    World::WorldFacade* world = Hall::HallEnv::Of(at).world;
    return world != nullptr ? &world->Context() : nullptr;
}

}  // namespace

// Takes over the authored references and the icon check mark alone. The listener bases are built
// fresh and the flags keep their defaults, so a clone counts as neither initialized nor listening
// and makes its own registrations. Copying listening_ or listenedWorld_ would have it remove
// listeners it had not added.
BoutiqueInventory::BoutiqueInventory(const BoutiqueInventory& o)
    : UI::MainTab(o), UI::IManageTab(), IWorldUnitAnyGuidListener(), IWorldHeroAnySlotExpandCountListener(),
      IWorldHeroShopAnyVipLevelListener(), IWorldMainDungeonAnyZoneListener(), IWorldPartyUnitEidsListener(),
      IWorldAnyUnitWillBeDestroyedListener(), IBtlMgrAnyStateReadyListener(), ScrollRect(o.ScrollRect), SlotGrid(o.SlotGrid),
      SortMenu(o.SortMenu), PowerToggle(o.PowerToggle), SlotCountText(o.SlotCountText),
      OpenExpandInventoryPopupButtonPanel(o.OpenExpandInventoryPopupButtonPanel), OpenExpandInventoryPopupButton(o.OpenExpandInventoryPopupButton),
      ExpandedAnimation(o.ExpandedAnimation), EditPartyButton(o.EditPartyButton), OpenUnitDisassemblyButton(o.OpenUnitDisassemblyButton),
      OpenBoutiqueInventoryGuideButton(o.OpenBoutiqueInventoryGuideButton), BoutiqueInventoryGuideHelpText(o.BoutiqueInventoryGuideHelpText),
      RegionFilterToggles(o.RegionFilterToggles), _showPartyJoinedIconCheckMark(o._showPartyJoinedIconCheckMark) {}

// The listener lists hold plain pointers to this object, so they have to be left before it goes.
// Each call does nothing if its flag says there is no registration.
BoutiqueInventory::~BoutiqueInventory() {
    Listen(false);
    ListenIdleBattle(false);
}

// Looked up anew on each call and null without a scene object or a grid, so callers test the
// result.
CardSlots::UnitCardSlotGrid* BoutiqueInventory::Grid() const {
    return gameObject() != nullptr ? SlotGrid.ResolveComponent<CardSlots::UnitCardSlotGrid>(*gameObject()) : nullptr;
}

WorldEntity* BoutiqueInventory::DefaultParty() const {
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    return world != nullptr ? world->GetUserParty(kDefaultParty) : nullptr;
}

// Returns a copy; a missing party and a party without the component both give an empty list, which
// marks no card as joined.
std::vector<std::int32_t> BoutiqueInventory::DefaultPartyEids() const {
    WorldEntity* party = DefaultParty();
    return party != nullptr && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
}

// ---- creation ----

void BoutiqueInventory::Initialize() {
    // Reached from Start and from each canvas enabling. Without this guard the controls would
    // collect a further set of handlers each time, and one tap would act several times.
    if (initialized_) return;
    initialized_ = true;
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) {
        grid->IsInBoutiqueInven = true;
        grid->SetPartyType(GameEnums::PartyType::Default);
        grid->SetEnableBadgeDot(true);
        // No party grouping in the inventory.
        grid->CustomPreSortComparisonFunc = [](WorldEntity&, WorldEntity&) { return 0; };
    }
    // Registers at once if the World is already there; if not, Start asks again.
    Listen(true);
    EnableCanvasEvent.AddListener([this] { OnEnableCanvasEvent(); });
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->MainBaseCanvasEnabledEvent.AddListener([this] {
            // The hub's event concerns the main base canvas, so the sort is reset only when this
            // tab's own canvas is on.
            if (_canvas != nullptr && _canvas->enabled) ResetSort();
        });
    Engine::SceneObject& self = *gameObject();
    for (std::size_t i = 0; i < RegionFilterToggles.size(); ++i)
        if (auto* toggle = RegionFilterToggles[i].ResolveComponent<Engine::Toggle>(self))
            toggle->onValueChanged.AddListener([this, i](bool on) {
                // A toggle reports being switched off as well as on. Acting on both would apply
                // the filter of the toggle just left. The index i is captured by value, so each
                // handler keeps its own.
                if (on) OnClickFilterToggleEvent(static_cast<std::int32_t>(i));
            });
    if (auto* menu = SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(self)) {
        menu->SortTypeChangedEvent.AddListener([this](CardSlots::SortType type) { OnSortTypeChangedEvent(type); });
        menu->SortOrderTypeChangedEvent.AddListener(
            [this](CardSlots::SortOrderType order) { OnSortOrderTypeChangedEvent(order); });
    }
    if (auto* power = PowerToggle.ResolveComponent<Engine::Toggle>(self))
        power->onValueChanged.AddListener([this](bool on) { OnClickSetActivePowerToggle(on); });
    if (Engine::Button* b = InventoryButton(OpenExpandInventoryPopupButton.Resolve(self)))
        b->onClick.AddListener([this] { OnClickOpenExpandInventoryPopupButton(); });
    if (Engine::Button* b = InventoryButton(EditPartyButton.Resolve(self))) b->onClick.AddListener([this] { OnClickEditPartyButton(); });
    if (Engine::Button* b = InventoryButton(OpenUnitDisassemblyButton.Resolve(self)))
        b->onClick.AddListener([this] { OnClickOpenUnitDisassemblyButton(); });
    // The finish handler hangs on the button inside the animation object, so a tap there is what
    // hides it.
    if (Engine::Button* b = InventoryButton(ExpandedAnimation.Resolve(self))) b->onClick.AddListener([this] { OnExpandedAnimationFinishedEvent(); });
    if (Engine::SceneObject* guide = OpenBoutiqueInventoryGuideButton.Resolve(self))
        if (Engine::Button* b = InventoryButton(guide))
            b->onClick.AddListener([this] {
                if (Engine::SceneObject* help = BoutiqueInventoryGuideHelpText.Resolve(*gameObject())) help->SetActive(!help->activeSelf());
            });
}

void BoutiqueInventory::Start() {
    Initialize();
    // The environment may have been bound after the tab was made.
    Listen(true);
    // The steps below belong to the first start; a repeated call would add a second card tap
    // handler and open the unit detail twice.
    if (started_) return;
    started_ = true;
    // The toggle is switched without a notification, so it applies no filter by itself and the
    // next call has to.
    SwitchOnlyToggle(kAllRegionsToggle);
    ApplyRegionFilter(GameEnums::Region::NULL_VAL);
    ResetSort();
    if (CardSlots::UnitCardSlotGrid* grid = Grid())
        grid->UnitCardClickEvent.AddListener([this](UI::UnitCard::UnitCard* card) { OnUnitCardClickEvent(card); });
    UpdateSlotCountText();
    UpdateOpenExpandInventoryPopupButtonPanelState();
    UpdateUnitsDisassemButton();
}

// Registers or removes the World listeners as one set, with listening_ making repeated calls
// harmless. The World and the party entity used for registering are remembered, because removal
// has to reach those same objects.
void BoutiqueInventory::Listen(bool on) {
    // Removal goes to the World the listeners were registered on (the environment may be unbound
    // by then).
    WorldContext* world = on ? InventoryWorld(Engine::ServicesOf(*this)) : listenedWorld_;
    WorldEntity* ui = world != nullptr ? world->worldListenerUIEntity() : nullptr;
    // Without a listener entity nothing is registered and listening_ stays false, which is what
    // lets the call in Start succeed after an early one in Initialize.
    if (on && !listening_ && ui != nullptr) {
        listening_ = true;
        listenedWorld_ = world;
        zoneListening_ = true;
        ui->AddWorldUnitAnyGuidListener(static_cast<IWorldUnitAnyGuidListener*>(this));
        ui->AddWorldHeroAnySlotExpandCountListener(static_cast<IWorldHeroAnySlotExpandCountListener*>(this));
        ui->AddWorldHeroShopAnyVipLevelListener(static_cast<IWorldHeroShopAnyVipLevelListener*>(this));
        ui->AddWorldMainDungeonAnyZoneListener(static_cast<IWorldMainDungeonAnyZoneListener*>(this));
        ui->AddWorldAnyUnitWillBeDestroyedListener(static_cast<IWorldAnyUnitWillBeDestroyedListener*>(this));
        // The party entity is kept for comparison at removal. If there is no default party yet,
        // the pointer stays null and the removal below skips it.
        if ((partyListened_ = DefaultParty()) != nullptr)
            partyListened_->AddWorldPartyUnitEidsListener(static_cast<IWorldPartyUnitEidsListener*>(this));
    } else if (!on && listening_) {
        listening_ = false;
        // (A World built again since holds other listener lists: only those still there are told.)
        if (ui != nullptr) {
            if (ui->hasWorldUnitAnyGuidListener()) ui->RemoveWorldUnitAnyGuidListener(static_cast<IWorldUnitAnyGuidListener*>(this));
            if (ui->hasWorldHeroAnySlotExpandCountListener())
                ui->RemoveWorldHeroAnySlotExpandCountListener(static_cast<IWorldHeroAnySlotExpandCountListener*>(this));
            if (ui->hasWorldHeroShopAnyVipLevelListener())
                ui->RemoveWorldHeroShopAnyVipLevelListener(static_cast<IWorldHeroShopAnyVipLevelListener*>(this));
            // UpdateUnitsDisassemButton may have dropped the zone listener long before, so it has
            // a flag of its own.
            if (zoneListening_ && ui->hasWorldMainDungeonAnyZoneListener())
                ui->RemoveWorldMainDungeonAnyZoneListener(static_cast<IWorldMainDungeonAnyZoneListener*>(this));
            if (ui->hasWorldAnyUnitWillBeDestroyedListener())
                ui->RemoveWorldAnyUnitWillBeDestroyedListener(static_cast<IWorldAnyUnitWillBeDestroyedListener*>(this));
        }
        zoneListening_ = false;
        // The party entity may be gone with the World (a new login); only one still held is told.
        if (partyListened_ != nullptr && world != nullptr && Hall::HallEnv::Of(*this).world != nullptr &&
            DefaultParty() == partyListened_ && partyListened_->hasWorldPartyUnitEidsListener())
            partyListened_->RemoveWorldPartyUnitEidsListener(static_cast<IWorldPartyUnitEidsListener*>(this));
        partyListened_ = nullptr;
        listenedWorld_ = nullptr;
    }
}

// Follows the ready signal of the idle battle's manager. If that manager or its listener entity
// does not exist, the flag stays false and the next enabling tries again. On removal the flag is
// cleared even if the manager has gone meanwhile.
void BoutiqueInventory::ListenIdleBattle(bool on) {
    Contexts* contexts = Hall::HallEnv::Of(*this).contexts;
    BattleManagerContext* manager = contexts != nullptr ? contexts->battleManager(kIdleBattle) : nullptr;
    BattleManagerEntity* listener = manager != nullptr && manager->isBtlMgrListenerUI() ? manager->btlMgrListenerUIEntity() : nullptr;
    if (on && !idleListening_ && listener != nullptr) {
        idleListening_ = true;
        listener->AddBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this));
    } else if (!on && idleListening_) {
        idleListening_ = false;
        if (listener != nullptr && listener->hasBtlMgrAnyStateReadyListener())
            listener->RemoveBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this));
    }
}

// ---- the tab ----

void BoutiqueInventory::EnableTab(bool enabled) {
    UI::MainTab::EnableTab(enabled);
    // Listening ends before ResumeIdleBattle gives the rate back; in the other order a ready
    // signal in between could stop the time once more.
    ListenIdleBattle(enabled);
    // The idle battle stopped under the tab goes on once the tab is left.
    if (!enabled) ResumeIdleBattle();
}

void BoutiqueInventory::Show(bool value) {
    if (gameObject() == nullptr) return;
    // The marks of newly added heroes are cleared on the change from shown to hidden. Hiding a tab
    // that is already inactive leaves them, since the player has not seen them there.
    if (gameObject()->activeSelf() && !value)
        if (World::WorldFacade* world = Hall::HallEnv::Of(*this).world) world->UnsetNewAddedForAllUnits();
    gameObject()->SetActive(value);
}

void BoutiqueInventory::OnEnableCanvasEvent() {
    Initialize();
    if (auto* animator = gameObject()->GetComponent<Engine::ParamAnimator>()) animator->SetTrigger("PlayOpening");
    CardSlots::UnitCardSlotGrid* grid = Grid();
    if (grid != nullptr) grid->ResetScrollPosition();
    // In normalized scroll coordinates y runs from 0 at the bottom to 1 at the top, so this goes
    // to the first row.
    if (auto* scroll = ScrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject())) scroll->SetNormalizedPosition({0, 1});
    // The toggle shown on is the one of the filter applied: every region.
    SwitchOnlyToggle(kAllRegionsToggle);
    _region = GameEnums::Region::NULL_VAL;
    // The grid is emptied first, so ResetSort works on no cards and UpdateSlotGrid then fills it
    // under the reset sort.
    if (grid != nullptr) grid->SetUnitEntities({});
    ResetSort();
    UpdateSlotGrid();
}

// Sets the grid and the menu separately. The menu is changed without notification, as its events
// would lead back through the sort handlers to the grid that was just set.
void BoutiqueInventory::ResetSort() {
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) {
        grid->SetSortType(CardSlots::SortType::Power);
        grid->SetSortOrderType(CardSlots::SortOrderType::Ascend);
    }
    if (auto* menu =
            gameObject() != nullptr ? SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(*gameObject()) : nullptr) {
        menu->SetSortTypeWithoutNotify(CardSlots::SortType::Power);
        menu->SetSortOrderTypeWithoutNotify(CardSlots::SortOrderType::Ascend);
    }
}

// Makes the toggles show a filter without applying it: with index 8, toggles 0 to 7 go off and 8
// goes on, and no handler runs.
void BoutiqueInventory::SwitchOnlyToggle(std::size_t index) {
    for (std::size_t i = 0; i < RegionFilterToggles.size(); ++i)
        if (auto* toggle = RegionFilterToggles[i].ResolveComponent<Engine::Toggle>(*gameObject())) toggle->SetIsOnWithoutNotify(i == index);
}

// Rebuilds after heroes were destroyed. The listener merely sets the flag, so ten heroes destroyed
// between two updates cost one rebuild, and none runs in the middle of the destruction.
void BoutiqueInventory::Update() {
    if (!_unitRemoved) return;
    _unitRemoved = false;
    UpdateSlotGrid();
    UpdateSlotCountText();
}

// ---- the grid and the counts ----

void BoutiqueInventory::ApplyRegionFilter(GameEnums::Region region) {
    if (auto* scroll = ScrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject())) scroll->SetNormalizedPosition({0, 1});
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) grid->ResetScrollPosition();
    // Stored before the refresh, because UpdateSlotGrid takes the region from this field.
    _region = region;
    UpdateSlotGrid();
}

// Fills the grid from the full hero list each time, so it serves a changed filter, a new hero and
// a party change alike. Without a grid or a unit helper the cards stay as they are.
void BoutiqueInventory::UpdateSlotGrid() {
    CardSlots::UnitCardSlotGrid* grid = Grid();
    World::UnitHelperService* helper = Hall::HallEnv::Of(*this).unitHelper;
    if (grid == nullptr || helper == nullptr) return;
    std::vector<WorldEntity*> units = helper->GetPlayerUnits();
    if (_region != GameEnums::Region::NULL_VAL) {
        // The unit records hold the region as text, so the enum value is turned into its name once
        // and compared as a string.
        const std::string name = ZR::EnumToString(_region);
        std::erase_if(units, [&name](WorldEntity* u) {
            const auto* gd = u != nullptr && u->hasWorldGDUnit() ? u->worldGDUnit().GDUnit : nullptr;
            const auto* stat = gd != nullptr ? gd->GetUnitStat() : nullptr;
            // A hero whose record or stat is missing drops out under any single region, but stays
            // in the list when every region is shown.
            return stat == nullptr || stat->region != name;
        });
    }
    grid->SetUnitEntities(units);
    // Has to follow SetUnitEntities, so that the joined marks are given for the new set of cards.
    OnSetShowPartyJoinedIcon();
}

// With the check mark off, an empty list is passed on rather than nothing, which takes away marks
// set earlier.
void BoutiqueInventory::OnSetShowPartyJoinedIcon() {
    joined_ = _showPartyJoinedIconCheckMark ? DefaultPartyEids() : std::vector<std::int32_t>{};
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) grid->SetJoinedUnit(joined_);
}

void BoutiqueInventory::UpdateSlotCountText() {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    auto* text = gameObject() != nullptr ? SlotCountText.ResolveComponent<Engine::Text>(*gameObject()) : nullptr;
    if (text == nullptr || env.world == nullptr) return;
    const std::int32_t limit = env.world->GetHeroSlotLimitCurr(kSlotLimitID);
    // Counts all heroes of the player, not the ones the region filter lets through.
    const std::int32_t count = env.unitHelper != nullptr ? static_cast<std::int32_t>(env.unitHelper->GetPlayerUnits().size()) : 0;
    // The count is coloured when the slots are exactly used up: 40 of 40 colours the first number,
    // 39 of 40 stays plain.
    const char* pattern = count == limit ? "<color=#F05A42FF>{0}</color>/{1}" : "{0}/{1}";
    text->text = ZR::Text::Format(pattern, {ZR::Text::FormatArg(count), ZR::Text::FormatArg(limit)});
}

void BoutiqueInventory::UpdateOpenExpandInventoryPopupButtonPanelState() {
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    const auto* gameData = world != nullptr ? world->GameData() : nullptr;
    const auto* row = gameData != nullptr ? gameData->Get<GameData::JsonObject::SlotLimit>(kSlotLimitID) : nullptr;
    if (row == nullptr) return;
    WorldEntity* limit = world->GetSlotLimitEntity(kSlotLimitID);
    // The panel stays until the expansions bought reach the row's maximum: with a maxExpand of 10,
    // a count of 9 shows it and 10 hides it.
    if (Engine::SceneObject* panel = OpenExpandInventoryPopupButtonPanel.Resolve(*gameObject()))
        panel->SetActive(limit->worldHeroSlotExpandCount().Value != row->maxExpand);
}

// Records whether the disassembly is open. Once it is, zone changes have nothing more to tell, so
// that one listener is taken off early while the others stay.
void BoutiqueInventory::UpdateUnitsDisassemButton() {
    if (UIContentsUnlockHelper::Of(*this).IsUnlockedContent(UnlockContentsType::UNIT_UI_UNITS_DISASSEM)) {
        m_bIsUnlockDisassemButton = true;
        // The zone only matters until the content opens.
        if (zoneListening_)
            if (WorldContext* world = listenedWorld_;
                world != nullptr && world->worldListenerUIEntity() != nullptr && world->worldListenerUIEntity()->hasWorldMainDungeonAnyZoneListener()) {
                world->worldListenerUIEntity()->RemoveWorldMainDungeonAnyZoneListener(static_cast<IWorldMainDungeonAnyZoneListener*>(this));
                // Tells Listen(false) that this listener is already gone.
                zoneListening_ = false;
            }
    } else {
        m_bIsUnlockDisassemButton = false;
    }
}

// ---- the controls ----

void BoutiqueInventory::OnClickFilterToggleEvent(std::int32_t value) {
    // The toggle index is cast straight to the region, so the order of RegionFilterToggles has to
    // follow the enum's values, with NULL_VAL for every region as the last one accepted.
    if (value < 0 || value > static_cast<std::int32_t>(GameEnums::Region::NULL_VAL)) return;
    // The touch sound goes with the player's choice: played in the filter itself it would sound
    // on the tab's own resets (its first show) with no touch at all.
    if (const auto& play = Hall::HallEnv::Of(*this).playSound) play("UI_TOUCH");
    ApplyRegionFilter(static_cast<GameEnums::Region>(value));
}

void BoutiqueInventory::OnSortTypeChangedEvent(CardSlots::SortType type) {
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) grid->SetSortType(type);
}

void BoutiqueInventory::OnSortOrderTypeChangedEvent(CardSlots::SortOrderType order) {
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) grid->SetSortOrderType(order);
}

void BoutiqueInventory::OnClickSetActivePowerToggle(bool value) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // Stored as a number, 1 for on and 0 for off.
    if (env.storeSetting) env.storeSetting(kPowerCheckMarkKey, value ? 1 : 0);
    if (env.playSound) env.playSound("UI_SELECT");
}

void BoutiqueInventory::OnClickOpenExpandInventoryPopupButton() {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* row = gameData != nullptr ? gameData->Get<GameData::JsonObject::SlotLimit>(kSlotLimitID) : nullptr;
    // Tests the same limit that hides the button's panel, so a tap at the maximum opens no popup.
    if (row == nullptr || env.world->GetSlotLimitEntity(kSlotLimitID)->worldHeroSlotExpandCount().Value == row->maxExpand) return;
    if (!env.openExpandSlotPopup) return;
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    env.openExpandSlotPopup(
        kSlotLimitID,
        [services = Engine::ServicesOf(*this)] {
            if (const auto& toast = Hall::HallEnv::Of(services).toast) toast("EXPAND_INVENTORY_POPUP_EXPENDED");
        },
        [this, alive] {
            // This callback does use the tab, and the popup may outlive it; the weak reference to
            // the scene object tells whether it still exists.
            if (alive.expired()) return;
            if (Engine::SceneObject* anim = ExpandedAnimation.Resolve(*gameObject())) anim->SetActive(true);
        });
}

void BoutiqueInventory::OnExpandedAnimationFinishedEvent() {
    if (Engine::SceneObject* anim = ExpandedAnimation.Resolve(*gameObject())) anim->SetActive(false);
}

void BoutiqueInventory::OnClickEditPartyButton() {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // The revert and save buttons.
    constexpr std::int32_t kRevertAndSave = 1 | 4;
    // The flags combine to 5, which is 1 and 4 without 2.
    if (env.openManageParty) env.openManageParty(kDefaultParty, kRevertAndSave);
}

void BoutiqueInventory::OnClickOpenUnitDisassemblyButton() {
    if (!UIContentsUnlockHelper::Of(*this).TryShowToastMessageByLockContent(
            UnlockContentsType::UNIT_UI_UNITS_DISASSEM)) {
        ZR::Log::Debug("hero inventory: the disassembly is not unlocked yet");
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    if (hub != nullptr) hub->PushModal(kDisassemblyTemplate, false, std::string());
}

void BoutiqueInventory::OnUnitCardClickEvent(UI::UnitCard::UnitCard* card) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    CardSlots::UnitCardSlotGrid* grid = Grid();
    if (card == nullptr || grid == nullptr || !env.openUnitDetail) return;
    // Passes the grid's own list along with the tapped hero, so the detail follows the filter and
    // sort on screen.
    env.openUnitDetail(kDefaultParty, card->UnitEid(), grid->GetUnitEids());
}

// ---- listeners ----

void BoutiqueInventory::OnWorldUnitAnyGuid(WorldEntity*, const std::string&) {
    // A hero's guid being set can change the list and the count, so both are read again. The
    // region filter in force is kept.
    UpdateSlotGrid();
    UpdateSlotCountText();
    UpdateOpenExpandInventoryPopupButtonPanelState();
}

void BoutiqueInventory::OnWorldHeroAnySlotExpandCount(WorldEntity*, std::int32_t) {
    // An expansion alters the limit and perhaps uses up the last purchase, but no hero, so the
    // grid is left alone.
    UpdateSlotCountText();
    UpdateOpenExpandInventoryPopupButtonPanelState();
}

// The limit is asked from the World again when the text is written, so redrawing the text is
// enough.
void BoutiqueInventory::OnWorldHeroShopAnyVipLevel(WorldEntity*, std::int32_t) { UpdateSlotCountText(); }

void BoutiqueInventory::OnWorldMainDungeonAnyZone(WorldEntity*, std::int32_t) { UpdateUnitsDisassemButton(); }

// The rebuild ends in OnSetShowPartyJoinedIcon, which is how the joined marks follow the party.
void BoutiqueInventory::OnWorldPartyUnitEids(WorldEntity*, const std::vector<std::int32_t>&) { UpdateSlotGrid(); }

void BoutiqueInventory::OnWorldAnyUnitWillBeDestroyed(WorldEntity* entity) {
    // Other units pass through here too; an entity with no guid asks for no refresh.
    if (entity != nullptr && entity->hasWorldUnitGuid()) _unitRemoved = true;
}

void BoutiqueInventory::OnBtlMgrAnyStateReady(BattleManagerEntity*) {
    Meta::ITimeService* time = Hall::HallEnv::Of(*this).time;
    // A rate already at 0 must not be saved. After a stop at rate 2, a second ready signal would
    // otherwise replace the saved 2 with 0, and the time could not be resumed.
    if (time == nullptr || !(time->GetTimeRate() > 0)) return;
    pausedRate_ = time->GetTimeRate();
    time->SetTimeRate(0);
}

// Gives back the saved rate if the time is still stopped. A rate set by someone else in the
// meantime, say 1, is kept. The saved value is cleared in either case, so a second call changes
// nothing.
void BoutiqueInventory::ResumeIdleBattle() {
    Meta::ITimeService* time = Hall::HallEnv::Of(*this).time;
    if (pausedRate_ > 0 && time != nullptr && !(time->GetTimeRate() > 0)) time->SetTimeRate(pausedRate_);
    pausedRate_ = 0;
}

}  // namespace UI::Boutique
