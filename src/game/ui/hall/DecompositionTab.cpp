/*
 * Lets the player choose heroes to break down, then confirms, sends and settles the request. The
 * panel keeps its choice in _targetUnitEids, and changes to it go through SetTargets, which
 * repaints the marks, button, count and rarity toggles together. The decompose button passes the
 * choice to ConfirmUnitDecompositionPopup. The popup takes the heroes out of the local account
 * before the server answers and puts them back on a refusal. On success its DecomposedEvent makes
 * the panel drop its choice and list the heroes anew. Callbacks that use either object first check
 * a weak pointer to its alive_.
 */
#include "game/ui/hall/DecompositionTab.h"
#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/ui/hall/RemovedUnits.h"

#include <algorithm>
#include <tuple>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/Catalogue.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/HallEnv.h"
#include "game/world/GameLogEntities.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldServices.h"
#include "platform/engine/UIControls.h"

namespace UI::HallComponent {

namespace {

namespace GD = GameData::JsonObject;
using UI::ButtonComponents::BaseToggle;
using UI::ButtonComponents::DarkableButton;
using ButtonState = DarkableButton::ButtonState;

constexpr const char* kDefaultParty = "Default";

using Hall::Facade;

using Hall::UnitOf;
using Hall::RowOf;
using Hall::Locked;
// A unit without the component counts as level 0, below the level 1 at which
// OnClickDecomposeButton still asks nothing.
std::int32_t BodyLevel(WorldEntity& unit) { return unit.hasWorldUnitBodyLevel() ? unit.worldUnitBodyLevel().Value : 0; }
// The level the hero shows (a level-synced hero follows the sync), which the list sorts by.
std::int32_t FollowLevel(WorldEntity& unit) {
    // Falls back to the hero's own level when no followed level is present.
    return unit.hasWorldUnitFollowLevel() ? unit.worldUnitFollowLevel().Value : BodyLevel(unit);
}
using Hall::Contains;

using Hall::Toast;

// With no world or no default party the list is empty, so the party tests that use it hold nobody
// back.
std::vector<std::int32_t> DefaultPartyEids(Engine::ServiceSet* at) {
    World::WorldFacade* world = Facade(at);
    WorldEntity* party = world != nullptr ? world->GetUserParty(kDefaultParty) : nullptr;
    return party != nullptr && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
}

}  // namespace

// Copies the authored references and nothing of the running state. In particular alive_ is not
// shared: a copy holding the same pointer would keep the original's callbacks believing that the
// original still exists.
DecompositionTabPanel::DecompositionTabPanel(const DecompositionTabPanel& o)
    : Engine::Behaviour(o), IHallTabPanel(), IWorldUnitAnyGuidListener(), UnitIconGrid(o.UnitIconGrid), RegionFilterPanel(o.RegionFilterPanel),
      DecomposeButton(o.DecomposeButton), TargetUnitNotExistMessagePanel(o.TargetUnitNotExistMessagePanel),
      TargetUnitCountText(o.TargetUnitCountText), AutoDecomposeToggle(o.AutoDecomposeToggle), EasySelectButton(o.EasySelectButton),
      Toggles(o.Toggles) {}

DecompositionTabPanel::~DecompositionTabPanel() {
    *alive_ = false;
    // The World's listener list points at this panel, so it is left even when there is no scene
    // object and the grid part below is skipped.
    Listen(false);
    if (gameObject() == nullptr) return;
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
}

IconGrids::UnitIconGrid* DecompositionTabPanel::Grid() const {
    return gameObject() != nullptr ? UnitIconGrid.ResolveComponent<IconGrids::UnitIconGrid>(*gameObject()) : nullptr;
}

// The eids in the order the grid shows them, which is what turns a tapped index into a hero.
// Without a grid it is empty.
std::vector<std::int32_t> DecompositionTabPanel::ListedUnitEids() const {
    IconGrids::UnitIconGrid* grid = Grid();
    return grid != nullptr ? grid->GetUnitEids() : std::vector<std::int32_t>{};
}

// Binds the controls at the first showing and not again, so hiding and showing the tab adds no
// second handler.
void DecompositionTabPanel::FirstShown() {
    if (firstShown_) return;
    firstShown_ = true;
    Engine::SceneObject& self = *gameObject();
    std::weak_ptr<bool> alive = alive_;
    if (auto* toggle = AutoDecomposeToggle.ResolveComponent<BaseToggle>(self)) {
        World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
        const bool on = world != nullptr && world->GetHeroStateBoolValue(kAutoDecomposeKey);
        // Set without notification: the stored choice is being shown, not changed, and the handler
        // would save it again with a sound and a toast.
        toggle->SetToggleStateWithoutNotify(on ? BaseToggle::ToggleState::Selected : BaseToggle::ToggleState::Deselected, true);
        toggle->ToggleStateChangedEvent.AddListener([this, alive](BaseToggle::ToggleState state) {
            if (!alive.expired()) OnAutoDecomposeToggleChanged(state == BaseToggle::ToggleState::Selected);
        });
    }
    ListenRegionFilter(RegionFilterPanel, self, alive, [this] {
        // The filter can change while the tab is hidden. Nothing is rebuilt then, as OnTabShown
        // does it anyway.
        if (!shown_) return;
        ResetUnitIconGrid();
        UpdateToggles();
    });
    // The new on or off state is ignored. OnClickSelectUnitsToggle decides from the heroes chosen
    // so far, and UpdateToggles then sets what the toggle shows.
    for (std::size_t i = 0; i < Toggles.size(); ++i)
        if (auto* toggle = Toggles[i].ResolveComponent<Engine::Toggle>(self))
            toggle->onValueChanged.AddListener([this, alive, i](bool) {
                if (!alive.expired()) OnClickSelectUnitsToggle(static_cast<std::int32_t>(i));
            });
    ScreenSteps::OnClick(EasySelectButton.Resolve(self), [this, alive] {
        if (!alive.expired()) OnClickEasySelectButton();
    });
    if (auto* b = DecomposeButton.ResolveComponent<DarkableButton>(self)) b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickDecomposeButton();
        });
    // Paints the starting state through the usual path: dark button, count 0.
    SetTargets({});
    if (Engine::SceneObject* empty = TargetUnitNotExistMessagePanel.Resolve(self)) empty->SetActive(GetSelectableUnitEids().empty());
}

void DecompositionTabPanel::OnTabShown() {
    // A second call while the tab is shown is ignored; OnTabHidden has to come in between.
    if (gameObject() == nullptr || shown_) return;
    FirstShown();
    shown_ = true;
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.showValu) env.showValu({1, 2});  // gold, diamond
    // Bound at each showing, unlike the other controls, because OnTabHidden cleans the grid up.
    if (IconGrids::UnitIconGrid* grid = Grid())
        BindUnitIconGrid(*grid, alive_, [this](std::int32_t index) { OnClickIcon(index); }, [this] { return ListedUnitEids(); });
    ResetUnitIconGrid();
    // ResetUnitIconGrid reaches the toggles only if it has to shorten the choice, so they are set
    // here as well.
    UpdateToggles();
    Listen(true);
}

void DecompositionTabPanel::OnTabHidden() {
    if (!shown_) return;
    shown_ = false;
    Listen(false);
    // The choice does not outlive the tab. It is cleared before the grid's CleanUp, since clearing
    // it also writes the selection into the grid.
    SetTargets({});
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->CleanUp();
    for (const Engine::ObjectRef& ref : Toggles)
        if (auto* toggle = ref.ResolveComponent<Engine::Toggle>(*gameObject())) toggle->SetIsOnWithoutNotify(false);
}

void DecompositionTabPanel::Listen(bool on) {
    ListenUnitGuids(Engine::ServicesOf(*this), *this, on, listening_, listenedWorld_);
}

void DecompositionTabPanel::OnWorldUnitAnyGuid(WorldEntity*, const std::string&) {
    if (shown_) ResetUnitIconGrid();
}

// Below Rare: Poor, Common and Uncommon (among heroes, rarity 0 only).
bool DecompositionTabPanel::IsDecomposable(WorldEntity& unit) const {
    // The bound is strict: a grade value of 30 decomposes, 31 does not.
    return static_cast<std::int32_t>(RowOf(unit).GradeName()) < 31;
}

// Goes by the region filter, so its result is what the player can see and not the whole account.
std::vector<std::int32_t> DecompositionTabPanel::GetSelectableUnitEids() const { return SelectableUnitEids(RegionFilterPanel, gameObject(), &UnitOf); }

// Rebuilds the sorted list, then hands the grid the list, the party members and the inactive
// heroes, and last the selection. Heroes that do not decompose stay visible but inactive.
void DecompositionTabPanel::ResetUnitIconGrid() {
    IconGrids::UnitIconGrid* grid = Grid();
    if (grid == nullptr) return;
    // The sort values are read once per hero, so the comparison needs no entity lookups.
    struct Criterion {
        std::int32_t EntityID;
        bool IsDecomposable;
        std::int32_t Rarity, Region, Level, FamilyOrderNumber, Faction;
    };
    std::vector<Criterion> rows;
    for (std::int32_t eid : GetSelectableUnitEids()) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        const GD::Unit& row = RowOf(*unit);
        rows.push_back({eid, IsDecomposable(*unit), row.rarity, static_cast<std::int32_t>(row.Region()),
                        FollowLevel(*unit), row.Family() != nullptr ? row.Family()->uiOrder : 0,
                        static_cast<std::int32_t>(row.Faction())});
    }
    // Decomposable first, rarity down, region up, level down, family order up, faction up.
    std::stable_sort(rows.begin(), rows.end(), [](const Criterion& a, const Criterion& b) {
        // Tuples compare field by field in ascending order, so a descending field is negated:
        // rarity 2 becomes -2 and comes before rarity 0. The negated flag is false for a
        // decomposable hero, and false sorts before true. Full ties keep the order they were
        // gathered in.
        return std::make_tuple(!a.IsDecomposable, -a.Rarity, a.Region, -a.Level, a.FamilyOrderNumber, a.Faction) <
               std::make_tuple(!b.IsDecomposable, -b.Rarity, b.Region, -b.Level, b.FamilyOrderNumber, b.Faction);
    });
    auto eids = std::make_shared<std::vector<std::int32_t>>();
    std::vector<std::int32_t> inactive;
    for (const Criterion& c : rows) {
        eids->push_back(c.EntityID);
        if (!c.IsDecomposable) inactive.push_back(c.EntityID);
    }
    // Targets no longer listed (gone from the account) leave the choice.
    std::vector<std::int32_t> kept;
    // The test is whether the hero still exists, not whether the present region shows it. A hero
    // chosen under one region therefore stays chosen while another is on screen.
    for (std::int32_t t : _targetUnitEids)
        if (UnitOf(Engine::ServicesOf(*this), t) != nullptr) kept.push_back(t);
    grid->SetUnitEids(eids);
    grid->SetMemberUnitEids(DefaultPartyEids(Engine::ServicesOf(*this)));
    grid->SetInactiveUnitEids(inactive);
    // A shortened choice needs the button, count and toggles repainted too. An unchanged one is
    // merely marked again on the new list.
    if (kept != _targetUnitEids) SetTargets(kept);
    else grid->SetSelectedUnitEids(_targetUnitEids);
}

// Takes a complete new choice. Callers copy the present one, alter the copy and hand it over, so
// what is shown is repainted once per change.
void DecompositionTabPanel::SetTargets(std::vector<std::int32_t> targets) {
    _targetUnitEids = std::move(targets);
    OnTargetsChanged();
}

void DecompositionTabPanel::OnTargetsChanged() {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    if (IconGrids::UnitIconGrid* grid = Grid()) grid->SetSelectedUnitEids(_targetUnitEids);
    // An empty choice darkens the button; OnClickDecomposeButton still tests for it and answers
    // with a toast.
    if (auto* b = DecomposeButton.ResolveComponent<DarkableButton>(self))
        b->SetButtonState(_targetUnitEids.empty() ? ButtonState::Dark : ButtonState::Normal, true);
    ScreenSteps::SetText(TargetUnitCountText.Resolve(self), ZR::Text::Format("{0}", {ZR::Text::FormatArg(static_cast<std::int64_t>(_targetUnitEids.size()))}));
    UpdateToggles();
}

// A toggle's index is the rarity it stands for, and it is on when each listed hero of that rarity
// is chosen. With three such heroes and two chosen it is off, and the third turns it on. No listed
// hero of the rarity leaves any false, so the toggle is off although all is still true.
void DecompositionTabPanel::UpdateToggles() {
    if (gameObject() == nullptr) return;
    const std::vector<std::int32_t> listed = ListedUnitEids();
    for (std::size_t i = 0; i < Toggles.size(); ++i) {
        auto* toggle = Toggles[i].ResolveComponent<Engine::Toggle>(*gameObject());
        if (toggle == nullptr) continue;
        bool any = false, all = true;
        for (std::int32_t eid : listed)
            if (WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
                unit != nullptr && RowOf(*unit).rarity == static_cast<std::int32_t>(i)) {
                any = true;
                all = all && Contains(_targetUnitEids, eid);
            }
        // Without notification, as the handler would take it for a click and change the choice
        // again.
        toggle->SetIsOnWithoutNotify(any && all);
    }
}

void DecompositionTabPanel::OnClickIcon(std::int32_t index) {
    const std::vector<std::int32_t> listed = ListedUnitEids();
    if (index < 0 || static_cast<std::size_t>(index) >= listed.size()) return;
    const std::int32_t eid = listed[static_cast<std::size_t>(index)];
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
    if (unit == nullptr) return;
    // Letting a hero go comes before the refusals, so one that was locked or joined the party
    // after being chosen can still be taken out.
    if (Contains(_targetUnitEids, eid)) {
        std::vector<std::int32_t> targets = _targetUnitEids;
        std::erase(targets, eid);
        return SetTargets(std::move(targets));
    }
    // The refusals run in a fixed order and the first that applies answers: a locked party member
    // gets the party message, not the unlock popup.
    if (Contains(DefaultPartyEids(Engine::ServicesOf(*this)), eid))
        return Toast(Engine::ServicesOf(*this), "POPUP_USED_PARTY_CHARACTER");
    if (!IsDecomposable(*unit)) return Toast(Engine::ServicesOf(*this), "TOASTMSG_UNIT_CAN_NOT_DISASSEMBLY");
    if (Locked(*unit)) {
        UIBattle* hub = UIBattle::Of(*this);
        if (hub == nullptr) return;
        // The guid is copied out because the popup answers later, when the entity may no longer
        // exist. For the same reason the World is looked up again inside the callback.
        const std::string guid = unit->worldUnitGuid().Value;
        Engine::ServiceSet* services = Engine::ServicesOf(*this);
        // OK only unlocks: a second tap picks the hero.
        hub->OpenMsgPopup(
            "Ascension_CharacterPopup_Unlock", UI::MsgPopup::ButtonFlag::OK,
            [guid, services] {
                if (World::WorldFacade* world = Hall::HallEnv::Of(services).world) world->SetUnitLocked(guid, false);
            },
            "UI_MESSAGE_POPUP");
        return;
    }
    std::vector<std::int32_t> targets = _targetUnitEids;
    targets.push_back(eid);
    SetTargets(std::move(targets));
}

// Adds what can still be chosen of a rarity, and when nothing is left to add takes the whole
// rarity out. Say 11, 12 and 13 are listed, 12 is locked and 11 is chosen: the first click adds
// 13, the next finds nothing new and removes 11 and 13.
void DecompositionTabPanel::OnClickSelectUnitsToggle(std::int32_t rarity) {
    const std::vector<std::int32_t> listed = ListedUnitEids();
    const std::vector<std::int32_t> party = DefaultPartyEids(Engine::ServicesOf(*this));
    std::vector<std::int32_t> fresh, ofRarity;
    for (std::int32_t eid : listed) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        if (unit == nullptr || RowOf(*unit).rarity != rarity) continue;
        // Gathered before the choice tests, since it has to tell a rarity with no heroes from one
        // with nothing left to add.
        ofRarity.push_back(eid);
        // The toggle picks what a tap would: no locked hero, no party member, nothing that does
        // not decompose. Taking the whole rarity would send party members and heroes that do
        // not decompose to "unit/disassemV2".
        if (!Locked(*unit) && !Contains(_targetUnitEids, eid) && IsDecomposable(*unit) && !Contains(party, eid)) fresh.push_back(eid);
    }
    if (!fresh.empty()) {
        std::vector<std::int32_t> targets = _targetUnitEids;
        targets.insert(targets.end(), fresh.begin(), fresh.end());
        return SetTargets(std::move(targets));
    }
    if (ofRarity.empty()) {
        Toast(Engine::ServicesOf(*this), "UNIT_DISPERSE_EMPTY");
        // The click has already flipped the toggle; this sets it back to off, as the choice did
        // not change.
        UpdateToggles();
        return;
    }
    std::vector<std::int32_t> targets = _targetUnitEids;
    // Removes just the heroes listed now. Those of the same rarity chosen under another region
    // stay.
    std::erase_if(targets, [&ofRarity](std::int32_t eid) { return Contains(ofRarity, eid); });
    SetTargets(std::move(targets));
}

// Adds each hero of the region filter that passes the tests of a single tap, whatever the rarity.
// It takes nothing out, so a second click changes nothing.
void DecompositionTabPanel::OnClickEasySelectButton() {
    const std::vector<std::int32_t> party = DefaultPartyEids(Engine::ServicesOf(*this));
    std::vector<std::int32_t> targets = _targetUnitEids;
    for (std::int32_t eid : GetSelectableUnitEids())
        if (WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid))
            if (IsDecomposable(*unit) && !Locked(*unit) && !Contains(targets, eid) && !Contains(party, eid)) targets.push_back(eid);
    SetTargets(std::move(targets));
}

void DecompositionTabPanel::OnAutoDecomposeToggleChanged(bool selected) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.playSound) env.playSound("UI_SELECT");
    // The same key is read in FirstShown, which is how the setting comes back when the panel is
    // made again.
    if (env.world != nullptr) env.world->SetHeroStateBool(kAutoDecomposeKey, selected);
    Toast(Engine::ServicesOf(*this),
          selected ? "TOASTMSG_UNIT_AUTO_DISASSEMBLE_ON" : "TOASTMSG_UNIT_AUTO_DISASSEMBLE_OFF");
}

void DecompositionTabPanel::OnClickDecomposeButton() {
    if (_targetUnitEids.empty()) return Toast(Engine::ServicesOf(*this), "UNIT_DISPERSE_NeedCard");
    // One hero above level 1 is enough to ask first. The hero's own level counts here, not the
    // followed one the list sorts by, so a level 1 hero raised by the sync brings no question.
    const bool grown = std::any_of(_targetUnitEids.begin(), _targetUnitEids.end(), [this](std::int32_t eid) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        return unit != nullptr && BodyLevel(*unit) > 1;
    });
    UIBattle* hub = UIBattle::Of(*this);
    // Without a hub there is nowhere to ask, and OnDecomposeButton then ends in its warning for
    // the same lack.
    if (!grown || hub == nullptr) return OnDecomposeButton();
    std::weak_ptr<bool> alive = alive_;
    hub->OpenMsgPopup("ASCENSION_DISASSEMBLE_GROWTH_SELECT", UI::MsgPopup::ButtonFlag::OK,
                      [this, alive] {
                          if (!alive.expired()) OnDecomposeButton();
                      },
                      "UI_MESSAGE_POPUP");
}

void DecompositionTabPanel::OnDecomposeButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(ConfirmUnitDecompositionPopup::kTemplate), false, "") : nullptr;
    auto* confirm = popup != nullptr ? popup->GetComponent<ConfirmUnitDecompositionPopup>() : nullptr;
    if (confirm == nullptr) {
        ZR::Log::Warning("the decomposition confirmation did not open");
        return;
    }
    // The popup gets its own copy of the choice, so later changes in the panel do not alter what
    // is being confirmed.
    confirm->Init(_targetUnitEids);
    std::weak_ptr<bool> alive = alive_;
    // Runs once the heroes are gone. The choice is cleared in any case, but the list is rebuilt
    // only on a shown tab, as a hidden one is rebuilt when it is next shown.
    confirm->DecomposedEvent->AddListener([this, alive] {
        if (alive.expired()) return;
        SetTargets({});
        if (shown_) ResetUnitIconGrid();
    });
}

}  // namespace UI::HallComponent

namespace UI {

namespace {
// Also the key of the loading window, so opening and closing it have to use the same text.
constexpr const char* kDisassemCommand = "unit/disassemV2";
}

ConfirmUnitDecompositionPopup::~ConfirmUnitDecompositionPopup() {
    *alive_ = false;
    if (gameObject() == nullptr) return;
    if (auto* grid = m_kValuIconGrid.ResolveComponent<IconGrids::ValuIconGrid>(*gameObject())) grid->CleanUp();
}

// Can be called again with other heroes: the buttons are bound the first time only, while the
// resource preview is filled at each call.
void ConfirmUnitDecompositionPopup::Init(std::vector<std::int32_t> unitEids) {
    _unitEids = std::move(unitEids);
    if (gameObject() == nullptr) return;
    if (!bound_) {
        bound_ = true;
        std::weak_ptr<bool> alive = alive_;
        ScreenSteps::OnClick(DecomposeButton.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) OnClickDecomposeButton();
        });
        ScreenSteps::OnClick(CloseButton.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) CloseModal();
        });
    }
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    if (auto* grid = m_kValuIconGrid.ResolveComponent<IconGrids::ValuIconGrid>(*gameObject()); grid != nullptr && world != nullptr)
        grid->Init(world->GetUnitDisassemRes(_unitEids));
}

void ConfirmUnitDecompositionPopup::OnClickDecomposeButton() {
    // A request is still under way; a second one would name heroes that have already left the
    // local account.
    if (sending_) return;
    const bool epic = std::any_of(_unitEids.begin(), _unitEids.end(), [this](std::int32_t eid) {
        WorldEntity* unit = HallComponent::UnitOf(Engine::ServicesOf(*this), eid);
        // One hero with a grade value of 60 or more brings the extra question; 59 does not.
        return unit != nullptr && static_cast<std::int32_t>(unit->worldGDUnit().GDUnit->GradeName()) >= 60;
    });
    UIBattle* hub = UIBattle::Of(*this);
    if (!epic || hub == nullptr) return Decompose();
    std::weak_ptr<bool> alive = alive_;
    hub->OpenMsgPopup("UNIT_DISASSEMBLE_CONFIRM_EPIC", UI::MsgPopup::ButtonFlag::OK,
                      [this, alive] {
                          if (!alive.expired()) Decompose();
                      },
                      "UI_MESSAGE_POPUP");
}

// The request as the popup itself makes it: the reply is applied to the World, then the listeners
// are told, then the popup closes and the returned resources are shown.
void ConfirmUnitDecompositionPopup::Decompose() {
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    Decompose([this, alive, services](const ZR::Res::UnitDisassem& res) {
        // The callback also runs for a refusal, in which case the popup stays open with the heroes
        // restored.
        if (alive.expired() || !res.IsOK()) return;
        if (World::WorldFacade* world = Hall::HallEnv::Of(services).world) world->ApplyChanges(res);
        // The event's listeners outlive the popup's close: they are taken first.
        std::shared_ptr<Engine::UIEvent<>> event = DecomposedEvent;
        const std::vector<ZR::Res::AddValuResult> returned = res.addValuResults;
        // The World already holds the changes at this point, so the panel's rebuild reads the new
        // state.
        event->Invoke();
        CloseModal();
        // Reached through the saved services, because this popup has been closed and may not be
        // used any more.
        if (UIBattle* hub = UIBattle::Of(services))
            hub->OpenCommonValuPopupUI("POPUP_RETURN_RESOURCE_TITLE", returned, "", "");
    });
}

// Removes the heroes locally, sends the request and reports the reply to the callback. If the
// environment is incomplete or none of the eids still has an entity, it returns without sending
// and the callback does not run.
void ConfirmUnitDecompositionPopup::Decompose(std::function<void(const ZR::Res::UnitDisassem&)> callback) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.world == nullptr || env.worldInst == nullptr) return;
    std::vector<WorldEntity*> units;
    ZR::Param::UnitDisassem prm;
    for (std::int32_t eid : _unitEids)
        if (WorldEntity* unit = HallComponent::UnitOf(Engine::ServicesOf(*this), eid)) {
            units.push_back(unit);
            // The server is told guids, not eids, and they have to be read here, before the
            // removal below.
            prm.unitGuids.push_back(unit->worldUnitGuid().Value);
        }
    if (units.empty()) return;
    // The game-log record of the deleted heroes, sent once the server has answered OK.
    auto record = std::make_shared<ZR::GameLog::LogData::char_delete>(ZR::GameLog::LogData::char_delete::Decompose);
    // The record copies each hero's data now, because at the time of the reply the entities are
    // gone.
    for (WorldEntity* unit : units) record->AddCharData(World::GameLogRecord::CharDataOf(*unit));
    // The heroes leave the local account now, with their gears; the reply's change list follows.
    // The level-sync places go before the unit itself, while its entity still exists.
    // A refusal puts them back as they were.
    auto gears = std::make_shared<std::vector<ZR::Res::AddValuResult>>();
    auto removed = std::make_shared<Hall::RemovedUnits>();
    for (WorldEntity* unit : units) {
        // Asked before Remove, while the hero still exists and wears its gear.
        std::vector<ZR::Res::AddValuResult> worn = env.world->GetUnitEquippedGearValuObjs(*unit);
        gears->insert(gears->end(), worn.begin(), worn.end());
        removed->Remove(env, *unit);
    }
    // Set after the early returns, so a call that sends nothing does not block the button.
    sending_ = true;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kDisassemCommand, false);
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Ends the waiting state. The loading window has to close even if the popup was destroyed
    // meanwhile, so it goes through the services, and sending_ is touched only if the popup still
    // exists.
    auto close = [this, alive, services] {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kDisassemCommand);
        if (!alive.expired()) sending_ = false;
    };
    World::ReplySteps<ZR::Endpoint::UnitDisassemV2> steps;
    // The sender leaves the change list alone; the callback of the other Decompose applies it, so
    // a caller with its own callback has to do that itself.
    steps.applyChanges = false;
    // Shared by success and refusal. The callback gets the server's results with the worn gear
    // added at the end: 2 entries from the server and 3 gears arrive as 5.
    auto answered = [close, callback, gears](const ZR::Res::UnitDisassem& res) {
        close();
        ZR::Res::UnitDisassem merged = res;
        merged.addValuResults.insert(merged.addValuResults.end(), gears->begin(), gears->end());
        if (callback) callback(merged);
    };
    steps.onNotOK = [this, alive, answered, removed, services](const ZR::Res::UnitDisassem& res) {
        std::vector<std::int32_t> back;
        // Restoring makes new entities, so the old eids are of no use and new ones are gathered,
        // by id or, without one, by creation index. This comes before answered, so the callback
        // already finds the heroes back.
        for (WorldEntity* unit : removed->Restore(Hall::HallEnv::Of(services)))
            back.push_back(unit->hasId() ? unit->id().Value : unit->creationIndex());
        // The popup stays open on the heroes it was given, now under their new entities.
        if (!alive.expired()) _unitEids = std::move(back);
        answered(res);
    };
    steps.onSuccess = [answered, gears, record, services](const ZR::Res::UnitDisassem& res) {
        // The callback runs first, on a merged copy. The record below is filled from res and the
        // gears separately, so each gear is counted once.
        answered(res);
        if (const auto& log = Hall::HallEnv::Of(services).logEvent) log("team", "team_hero_Dismantle");
        // The record's rewards: the server's, then the worn gears.
        for (const auto& r : res.addValuResults)
            if (r.valuObj != nullptr)
                record->AddRewardData(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(r));
        for (const auto& r : *gears)
            if (r.valuObj != nullptr)
                record->AddRewardData(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(r));
        record->SetRsn("disassem");
        // Written on success alone. The World is looked up anew, and without one the record is
        // dropped.
        if (World::WorldFacade* world = Hall::HallEnv::Of(services).world)
            world->WriteLog(World::GameLogRecord::FromCatalogue(*record, world->LogAccountValues()));
    };
    env.world->SendSeq<ZR::Endpoint::UnitDisassemV2>(prm, std::move(steps), close);
}

}  // namespace UI
