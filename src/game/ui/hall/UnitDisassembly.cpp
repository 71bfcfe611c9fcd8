/*
 * Drives the disassembly modal around one list of entity ids, _selectedUnitEids, from which the
 * button state and the coin text are derived. Start wires the grid, the sort menu and the buttons;
 * the handlers then edit the list and end in OnUpdateSelectedUnits. Confirming leads, possibly
 * through a yes/no popup, to Disassemble, which turns the ids into guids, empties the list,
 * removes the units locally and sends the request. The reply comes back through OnDisassembled.
 * Popup and reply callbacks may fire after the screen is gone, so those that use it test a weak
 * pointer to alive_ first.
 */
#include "game/ui/hall/UnitDisassembly.h"

#include <algorithm>
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/protocol/Catalogue.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/RemovedUnits.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::Boutique {

namespace {

Engine::Button* DisassemblyButton(Engine::SceneObject* o) { return o != nullptr ? o->GetComponentInChildren<Engine::Button>(true) : nullptr; }

// Ids are kept instead of entity pointers and looked up at each use. A missing world or a negative
// id gives null, so callers check the result.
WorldEntity* DisassemblyUnit(Engine::ServiceSet* at, std::int32_t eid) {
    World::WorldFacade* world = Hall::HallEnv::Of(at).world;
    return world != nullptr && eid >= 0 ? ContextsExtensions::GetEntityWithId(world->Context(), eid) : nullptr;
}

using Hall::Locked;

using Hall::Contains;

}  // namespace

UnitDisassembly::UnitDisassembly() { ModalOpenSfxID.clear(); }

// Copies the base and the authored references only. The pick, the started and listening flags and
// the event's listeners begin fresh, so a clone runs its own Start and registration. alive_ must
// not be shared either: a clone holding the same pointer would keep the weak pointers of a
// destroyed screen from expiring.
UnitDisassembly::UnitDisassembly(const UnitDisassembly& o)
    : UI::ModalUI(o), IWorldAnyUnitWillBeDestroyedListener(), CancelButton(o.CancelButton),
      OpenDisassemblyConfirmButton(o.OpenDisassemblyConfirmButton), SortMenu(o.SortMenu), SlotGrid(o.SlotGrid),
      ExpectingUnitDisassemCoinText(o.ExpectingUnitDisassemCoinText), SelectAllCommonGradeUnitButton(o.SelectAllCommonGradeUnitButton),
      DisperseThirdPhaseFirstStep_HelpText(o.DisperseThirdPhaseFirstStep_HelpText),
      DisperseThirdPhaseSecondStep_HelpText(o.DisperseThirdPhaseSecondStep_HelpText),
      m_kEmptyDisassembleCardTextPanel(o.m_kEmptyDisassembleCardTextPanel) {}

UnitDisassembly::~UnitDisassembly() {
    *alive_ = false;
    // The listener list holds a raw pointer to this object, so it has to be taken out before the
    // object goes.
    Listen(false);
}

CardSlots::UnitCardSlotGrid* UnitDisassembly::Grid() const {
    return gameObject() != nullptr ? SlotGrid.ResolveComponent<CardSlots::UnitCardSlotGrid>(*gameObject()) : nullptr;
}

// Registers with the current world but unregisters from the one remembered in listenedWorld_, so
// the removal reaches the context that holds the pointer even if the environment has moved to
// another world since.
void UnitDisassembly::Listen(bool on) {
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    WorldContext* context = on ? (world != nullptr ? &world->Context() : nullptr) : listenedWorld_;
    WorldEntity* ui = context != nullptr ? context->worldListenerUIEntity() : nullptr;
    // Nothing is recorded when there is no listener entity, so a later call can still register.
    // Asking for the state already held does nothing, which prevents double registration.
    if (ui == nullptr || on == listening_) return;
    listening_ = on;
    listenedWorld_ = on ? context : nullptr;
    if (on)
        ui->AddWorldAnyUnitWillBeDestroyedListener(static_cast<IWorldAnyUnitWillBeDestroyedListener*>(this));
    else if (ui->hasWorldAnyUnitWillBeDestroyedListener())
        ui->RemoveWorldAnyUnitWillBeDestroyedListener(static_cast<IWorldAnyUnitWillBeDestroyedListener*>(this));
}

std::vector<WorldEntity*> UnitDisassembly::GetSelectableUnitEntities() const {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.unitHelper == nullptr || env.world == nullptr) return {};
    WorldEntity* party = env.world->GetUserParty("Default");
    // With no default party the list is empty and nobody is excluded on that account.
    const std::vector<std::int32_t> inParty =
        party != nullptr && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
    std::vector<WorldEntity*> units = env.unitHelper->GetPlayerUnits();
    std::erase_if(units, [&inParty](WorldEntity* u) {
        const auto* gd = u != nullptr && u->hasWorldGDUnit() ? u->worldGDUnit().GDUnit : nullptr;
        // A unit on its way out of the account is not offered again.
        if (gd == nullptr || u->isWorldDestroyed()) return true;
        const GameEnums::GradeName grade = GameEnums::GradeConvert::UnitRarityToName(gd->rarity);
        // Grades are compared by their enum numbers, so this relies on GradeName being declared
        // from lowest to highest. The highest permitted grade itself passes, because only greater
        // values are erased.
        return static_cast<std::int32_t>(grade) > static_cast<std::int32_t>(GameEnums::GradeConvert::MaxUnitGradeForDisassem) ||
               Contains(inParty, u->id().Value);
    });
    return units;
}

// Adds up the pick in 64 bits, skipping units that no longer resolve or have no game data. For
// example, two heroes of a rarity worth 10 and one of a rarity whose row says -5 give 10 + 10 + 0
// = 20.
std::int64_t UnitDisassembly::ExpectedCoins(const std::vector<std::int32_t>& unitEids) const {
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    const auto* gameData = world != nullptr ? world->GameData() : nullptr;
    if (gameData == nullptr) return 0;
    const auto rows = gameData->GetList<GameData::JsonObject::UnitDisassemCoin>();
    std::int64_t coins = 0;
    for (std::int32_t eid : unitEids) {
        WorldEntity* unit = DisassemblyUnit(Engine::ServicesOf(*this), eid);
        const auto* gd = unit != nullptr && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
        if (gd == nullptr) continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [gd](const auto* r) { return r != nullptr && r->rarity == gd->rarity; });
        // A negative coin row counts as none, as the account's own disassembly coin does.
        if (row != rows.end()) coins += std::max<std::int32_t>((*row)->coin, 0);
    }
    return coins;
}

void UnitDisassembly::Start() {
    // A second Start would add every listener again, and one click would then run its handler
    // twice.
    if (started_) return;
    started_ = true;
    Engine::SceneObject& self = *gameObject();
    _selectedUnitEids.clear();
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) {
        grid->UnitCardSlotClickEvent.AddListener(
            [this](CardSlots::UnitCardSlot* slot) { OnUnitCardSlotClickEvent(slot); });
        grid->SetSelectedUnitEids(_selectedUnitEids);
        grid->SetUnitEntities(GetSelectableUnitEntities());
        grid->SetSortType(CardSlots::SortType::Power);
        grid->SetSortOrderType(CardSlots::SortOrderType::Descend);
        // The menu is given the same type and order as the grid before its listeners are attached,
        // so both start in agreement. The listeners look the grid up again at each change and hold
        // no pointer to it.
        if (auto* menu = SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(self)) {
            menu->SetSortTypeWithoutNotify(CardSlots::SortType::Power);
            menu->SetSortOrderTypeWithoutNotify(CardSlots::SortOrderType::Descend);
            menu->SortTypeChangedEvent.AddListener([this](CardSlots::SortType type) {
                if (CardSlots::UnitCardSlotGrid* g = Grid()) g->SetSortType(type);
            });
            menu->SortOrderTypeChangedEvent.AddListener([this](CardSlots::SortOrderType order) {
                if (CardSlots::UnitCardSlotGrid* g = Grid()) g->SetSortOrderType(order);
            });
        }
    }
    OnUpdateSelectedUnits();
    UnitDisassembledEvent.AddListener([this](const std::map<std::string, std::int32_t>&) { CloseModal(); });
    // The cancel button plays no click sound of its own: closing the modal plays the close sound.
    ScreenSteps::OnClick(CancelButton.Resolve(self), [this] { OnCancelButton(); });
    if (Engine::Button* b = DisassemblyButton(OpenDisassemblyConfirmButton.Resolve(self)))
        b->onClick.AddListener([this] { OnClickOpenDisassemblyConfirmButton(); });
    if (Engine::Button* b = DisassemblyButton(SelectAllCommonGradeUnitButton.Resolve(self)))
        b->onClick.AddListener([this] { OnClickSelectAllCommonGradeUnitButton(); });
    Listen(true);
}

// ---- refreshes ----

void UnitDisassembly::OnUpdateSelectedUnits() {
    UpdateOpenDisassemblyButton();
    UpdateExpectingUnitDisassemCoinText();
    UpdateEmptyDisaseembleCardTextPanel();
}

void UnitDisassembly::UpdateOpenDisassemblyButton() {
    // Mirrors the empty-pick check in OnClickOpenDisassemblyConfirmButton.
    if (Engine::Button* b = DisassemblyButton(OpenDisassemblyConfirmButton.Resolve(*gameObject()))) b->interactable = !_selectedUnitEids.empty();
}

void UnitDisassembly::UpdateExpectingUnitDisassemCoinText() {
    if (auto* text = ExpectingUnitDisassemCoinText.ResolveComponent<Engine::Text>(*gameObject()))
        text->text = ZR::Text::Format("{0}", {ZR::Text::FormatArg(ExpectedCoins(_selectedUnitEids))});
}

void UnitDisassembly::UpdateEmptyDisaseembleCardTextPanel() {
    // Depends on the selectable heroes, not on the pick. Locked heroes count, so the panel stays
    // hidden when the only heroes left are locked ones.
    if (Engine::SceneObject* panel = m_kEmptyDisassembleCardTextPanel.Resolve(*gameObject()))
        panel->SetActive(GetSelectableUnitEntities().empty());
}

// ---- picking ----

void UnitDisassembly::OnUnitCardSlotClickEvent(CardSlots::UnitCardSlot* slot) {
    UI::UnitCard::UnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
    CardSlots::UnitCardSlotGrid* grid = Grid();
    WorldEntity* unit = card != nullptr ? DisassemblyUnit(Engine::ServicesOf(*this), card->UnitEid()) : nullptr;
    if (unit == nullptr || grid == nullptr) return;
    const std::int32_t eid = unit->id().Value;
    // The pick is tested before the lock, so a hero that was locked after being picked can still
    // be taken out.
    if (Contains(_selectedUnitEids, eid)) {
        grid->DeselectUnit(eid);
        std::erase(_selectedUnitEids, eid);
    } else if (!Locked(*unit)) {
        grid->SelectUnit(eid);
        // The list is searched again after SelectUnit, so the id is stored once even if that call
        // has changed the pick.
        if (!Contains(_selectedUnitEids, eid)) _selectedUnitEids.push_back(eid);
    } else {
        if (const auto& toast = Hall::HallEnv::Of(*this).toast) toast("UNIT_DISASSEMBLY_LOCKED_UNIT");
        // The pick has not changed, so there is nothing to refresh.
        return;
    }
    OnUpdateSelectedUnits();
}

void UnitDisassembly::OnClickSelectAllCommonGradeUnitButton() {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    std::vector<WorldEntity*> candidates = GetSelectableUnitEntities();
    // GetSelectableUnitEntities has already dropped null entries, which is why the lock test can
    // dereference each one.
    std::erase_if(candidates, [](WorldEntity* u) { return Locked(*u); });
    if (candidates.empty()) {
        if (env.toast) env.toast("UNIT_DISASSEMBLY_NOTHING_TO_SELECT");
        return;
    }
    // Collects only the heroes not yet picked, which keeps the list free of duplicates and in
    // picking order. With candidates 4, 7 and 9 and 7 already picked, fresh is 4 and 9 and the
    // pick becomes 7, 4, 9; the next press finds fresh empty and clears it.
    std::vector<std::int32_t> fresh;
    for (WorldEntity* u : candidates)
        if (!Contains(_selectedUnitEids, u->id().Value)) fresh.push_back(u->id().Value);
    // A second press with everything picked empties the pick.
    if (fresh.empty())
        _selectedUnitEids.clear();
    else
        _selectedUnitEids.insert(_selectedUnitEids.end(), fresh.begin(), fresh.end());
    if (CardSlots::UnitCardSlotGrid* grid = Grid()) grid->SetSelectedUnitEids(_selectedUnitEids);
    if (env.playSound) env.playSound("UI_TOUCH");
    OnUpdateSelectedUnits();
}

void UnitDisassembly::OnClickOpenDisassemblyConfirmButton() {
    if (_selectedUnitEids.empty()) return;
    // One hero above level 1 is enough to ask first: levels 1, 1 and 3 open the popup, while 1 and
    // 1 go straight on. A hero without a level component does not count as grown.
    const bool grown = std::any_of(_selectedUnitEids.begin(), _selectedUnitEids.end(), [this](std::int32_t eid) {
        WorldEntity* unit = DisassemblyUnit(Engine::ServicesOf(*this), eid);
        return unit != nullptr && unit->hasWorldUnitFollowLevel() && unit->worldUnitFollowLevel().Value > 1;
    });
    UIBattle* hub = UIBattle::Of(*this);
    // Without a hub there is nowhere to show the question, so the disassembly goes ahead unasked.
    if (!grown || hub == nullptr) {
        Disassemble();
        return;
    }
    // The popup belongs to the hub and may be answered after this screen has been destroyed; the
    // expired pointer then stops the call.
    std::weak_ptr<bool> alive = alive_;
    Engine::SceneObject* popup = hub->OpenMsgPopup(
        "BOUTIQUE_DISASSEMBLY_Select_GrownCard", UI::MsgPopup::ButtonFlag::Yes | UI::MsgPopup::ButtonFlag::No,
        [this, alive] {
            if (!alive.expired()) Disassemble();
        },
        "UI_MESSAGE_POPUP");
    if (auto* msg = popup != nullptr ? popup->GetComponent<UI::MsgPopup>() : nullptr)
        msg->SetButtonText(UI::MsgPopup::ButtonFlag::Yes, "BOUTIQUE_DIAASSEMBLY_BTN02");
}

// ---- the call ----

void UnitDisassembly::Disassemble() {
    std::weak_ptr<bool> alive = alive_;
    Disassemble([this, alive](const ZR::Res::UnitDisassem& res) {
        if (!alive.expired()) OnDisassembled(res);
    });
}

// The callback receives the reply on refusal as well as on success, so it has to check IsOK
// itself.
void UnitDisassembly::Disassemble(std::function<void(const ZR::Res::UnitDisassem&)> callback) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.world == nullptr || env.worldInst == nullptr || _selectedUnitEids.empty()) return;
    ZR::Param::UnitDisassem prm;
    // Request and removal list are filled together, so the units removed locally are exactly those
    // whose guids are sent. The guids must be read here, while the entities still exist.
    std::vector<WorldEntity*> picked;
    for (std::int32_t eid : _selectedUnitEids)
        if (WorldEntity* unit = DisassemblyUnit(Engine::ServicesOf(*this), eid);
            unit != nullptr && unit->hasWorldUnitGuid()) {
            prm.unitGuids.push_back(unit->worldUnitGuid().Value);
            picked.push_back(unit);
        }
    // Clearing the pick at once also keeps a second press from sending the same heroes again,
    // since an empty pick returns early.
    _selectedUnitEids.clear();
    // The heroes leave the local account now; the reply's change list follows. The level-sync
    // keep time goes before the unit itself, while its entity still exists.
    // A refusal puts them back as they were.
    auto removed = std::make_shared<Hall::RemovedUnits>();
    // Walks picked and not _selectedUnitEids, because OnWorldAnyUnitWillBeDestroyed edits that
    // list.
    for (WorldEntity* unit : picked) removed->Remove(env, *unit);
    OnUpdateSelectedUnits();
    UIBattle* hub = UIBattle::Of(*this);
    if (hub != nullptr) hub->OpenLoadingWindow(kCommand, false);
    // The reply handlers capture the services and look the hub and environment up again, so
    // closing the loading window and restoring the heroes do not need this screen to exist.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    auto close = [services] {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kCommand);
    };
    World::ReplySteps<ZR::Endpoint::UnitDisassemV2> steps;
    // The screen applies the change list itself, after the callback has the reply.
    steps.applyChanges = false;
    // Restore comes before the callback because OnDisassembled rebuilds the grid from the account
    // and would otherwise miss the returned heroes. The shared pointer keeps the removed units'
    // record until the reply.
    steps.onNotOK = [close, callback, removed, services](const ZR::Res::UnitDisassem& res) {
        removed->Restore(Hall::HallEnv::Of(services));
        close();
        if (callback) callback(res);
    };
    // The loading window closes before the callback, which opens the reward popup.
    steps.onSuccess = [close, services, callback](const ZR::Res::UnitDisassem& res) {
        close();
        if (callback) callback(res);
        if (const auto& log = Hall::HallEnv::Of(services).logEvent) log("team", "team_hero_Dismantle");
    };
    env.world->SendSeq<ZR::Endpoint::UnitDisassemV2>(prm, std::move(steps), close);
}

void UnitDisassembly::OnDisassembled(const ZR::Res::UnitDisassem& res) {
    if (!res.IsOK()) {
        // The refused heroes are back in the account: the grid lists them again.
        if (CardSlots::UnitCardSlotGrid* grid = Grid()) grid->SetUnitEntities(GetSelectableUnitEntities());
        UpdateEmptyDisaseembleCardTextPanel();
        return;
    }
    // SendSeq was told not to apply the changes, so they are applied here, ahead of the panel
    // refresh that reads the account.
    if (World::WorldFacade* world = Hall::HallEnv::Of(*this).world) world->ApplyChanges(res);
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenCommonValuPopupUI(res.addValuResults, std::string(), std::string());
    UpdateEmptyDisaseembleCardTextPanel();
}

void UnitDisassembly::OnWorldAnyUnitWillBeDestroyed(WorldEntity* entity) {
    // A hero destroyed elsewhere leaves the pick (its id would name nothing).
    if (entity != nullptr) std::erase(_selectedUnitEids, entity->id().Value);
    // The refreshes dereference gameObject(), so they are skipped while the component has none.
    if (gameObject() != nullptr) OnUpdateSelectedUnits();
}

}  // namespace UI::Boutique
