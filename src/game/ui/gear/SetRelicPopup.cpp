/*
 * Lets the player choose a stored relic for one region and part, put it on display or take the
 * displayed one down. Init lists the fitting relics and fills both slots; a tap in the grid goes
 * through SetSelectedColdRelicID, which refreshes slots, buttons and sound. Mounting and purging
 * remove the displayed relic locally before the request and create it again from a saved record if
 * the server refuses. Replies can arrive after the popup is gone, so their steps work on the
 * captured services and test the alive flag before touching the popup.
 */
#include "game/ui/gear/SetRelicPopup.h"

#include <algorithm>

#include "contexts/MetaContext.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/types/Ids.h"
#include "game/base/types/Valu.h"
#include "game/meta/MetaContextAssets.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/grids/InventoryGrids.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/Icon.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldRelics.h"
#include "game/world/WorldServices.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

namespace {

using GameData::JsonObject::Relic;
using ButtonComponents::DarkableButton;
using Controllers::AudioController;

// An empty id, a missing world or missing game data all give null, which callers treat as an empty
// slot.
const Relic* PopupRelicRow(Engine::ServiceSet* at, const std::string& relicID) {
    World::WorldFacade* w = GearEnv::Of(at).world;
    const auto* gameData = w != nullptr ? w->GameData() : nullptr;
    return gameData != nullptr && !relicID.empty() ? gameData->Get<Relic>(relicID) : nullptr;
}

// This changes only the button's state; the click handlers test for a missing relic themselves and
// answer with a toast.
void SetRelicButtonDark(Engine::SceneObject* o, bool dark) {
    if (auto* b = o != nullptr ? o->GetComponent<DarkableButton>() : nullptr)
        b->SetButtonState(dark ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
}

// Takes the pointer by reference and clears it, so a second call has nothing left to return. If
// the pool no longer lives, the pointer is just dropped.
void ReturnRelicIcon(Icons::Icon*& icon) {
    if (icon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(icon);
    icon = nullptr;
}

// The helpers below run in server replies too: they take the services of the popup's hub.
void RelicTouchBlockCover(Engine::ServiceSet* services, bool on) {
    // The cover has to be switched off by a matching call with false; the mount path does this in
    // its close step.
    if (UI::EventManager* bus = GearEnv::Of(services).bus)
        bus->TriggerEvent<IActivateTouchBlockCoverEventHandler>([on](IActivateTouchBlockCoverEventHandler& h) { h.OnActivateTouchBlockCoverEvent(on); });
}

// The effects and sets of the displayed relics are built again from the relics displayed now.
void RebuildDisplayedRelicEffects(Engine::ServiceSet* services) {
    const GearEnv& env = GearEnv::Of(services);
    if (env.world == nullptr || env.unitHelper == nullptr) return;
    env.unitHelper->ResetAndCreatePsvEffByUserRelicNew();
    // Reads the guids displayed at this moment, so a created or destroyed relic must already be in
    // the world when this runs.
    env.unitHelper->UpdateUserRelicSetEffect(World::GetUserRelicGuidsDisplayed(*env.world));
}


// The concert record of a placement (cancel 0) or a take-down (cancel 1): the relics on display
// and the relic sets in force after the change.
void WriteConcertLog(Engine::ServiceSet* services, std::int32_t cancel) {
    World::WorldFacade* w = GearEnv::Of(services).world;
    if (w == nullptr) return;
    // The lists are read from the world at the time of the call, so calling this before the change
    // would record the old display.
    w->WriteLog(World::GameLogRecord::concert(w->LogAccountValues(), World::GetUserRelicsDisplayed(*w),
                                              World::GetAllActiveRelicSetID(*w), cancel));
}

}  // namespace

// Higher grades come first, then lower wiseman indices; the stable sort keeps full ties in input
// order. Grade and index pairs (3, 2), (3, 1), (5, 9) come out as (5, 9), (3, 1), (3, 2).
std::vector<std::string> SortFittingColdRelics(std::vector<FittingColdRelic> relics) {
    std::stable_sort(relics.begin(), relics.end(), [](const FittingColdRelic& a, const FittingColdRelic& b) {
        if (a.grade != b.grade) return a.grade > b.grade;
        return a.wisemanIndex < b.wisemanIndex;
    });
    std::vector<std::string> out;
    out.reserve(relics.size());
    // The vector was taken by value, so moving the ids out does not touch the caller's list.
    for (auto& r : relics) out.push_back(std::move(r.crID));
    return out;
}

// Scans the stored relic stacks and keeps those whose game-data row matches both region and part.
// The result holds stored relic ids, not game-data ids, already in display order.
std::vector<std::string> FittingColdRelics(World::WorldFacade& world, GameEnums::Region region, GameEnums::RelicPart part) {
    const auto* gameData = world.GameData();
    std::vector<FittingColdRelic> fitting;
    for (WorldEntity* e : world.Context().GetGroup(WorldMatcher::WorldDepotColdRelicID())) {
        // A stack entity can exist with a count of 0; it offers nothing to mount and is left out.
        if (!e->hasWorldDepotColdRelicCount() || e->worldDepotColdRelicCount().Value < 1) continue;
        if (!e->hasWorldDepotColdRelicIDObj() || e->worldDepotColdRelicIDObj().GDRelic == nullptr) continue;
        const Relic& row = *e->worldDepotColdRelicIDObj().GDRelic;
        if (row.Region() != region || row.Part() != part) continue;
        // The first wiseman row of the relic's wiseman icon gives its place; none counts as 0.
        const std::string wiseman = row.WisemanIconID();
        std::int32_t index = 0;
        // Without game data the indices all stay 0 and the grade alone decides the order.
        if (gameData != nullptr)
            for (const auto* w : gameData->GetList<GameData::JsonObject::Wiseman>())
                if (w->id == wiseman) {
                    index = w->index;
                    break;
                }
        fitting.push_back({e->worldDepotColdRelicID().Value, static_cast<std::int32_t>(row.GradeName()), index});
    }
    return SortFittingColdRelics(std::move(fitting));
}

// Gives null for a value outside the three parts; SetRelicPart then keeps its present text.
const char* RelicPartTextID(GameEnums::RelicPart part) {
    switch (part) {
        case GameEnums::RelicPart::RA: return "ITEM_MUSIC_PART_FIRST";
        case GameEnums::RelicPart::RB: return "ITEM_MUSIC_PART_MIDDLE";
        case GameEnums::RelicPart::RC: return "ITEM_MUSIC_PART_LAST";
    }
    return nullptr;
}

// Pushes the detail modal and fills it for the given game-data id. The result is null when there
// is no hub, no id or no popup component on the modal, so callers must test it before use.
RelicDetailInfoPopup* OpenRelicDetail(Engine::ServiceSet* at, const std::string& relicID, bool hideSell) {
    UIBattle* hub = UIBattle::Of(at);
    if (hub == nullptr || relicID.empty()) return nullptr;
    Engine::SceneObject* modal = hub->PushModal(RelicDetailInfoPopup::kTemplate, false, "");
    auto* popup = modal != nullptr ? modal->GetComponent<RelicDetailInfoPopup>() : nullptr;
    if (popup == nullptr) return nullptr;
    popup->Init(relicID);
    if (hideSell)
        if (Engine::SceneObject* sell = popup->SellButtonPanel.Resolve(*modal)) sell->SetActive(false);
    return popup;
}

namespace SetRelicPopupComponent {

// ---- the description board ----

void RelicDescBoard::SetRelicPart(GameEnums::RelicPart part) {
    if (gameObject() == nullptr) return;
    if (const char* id = RelicPartTextID(part))
        SetPlainText(RelicPartText.Resolve(*gameObject()), GearEnv::Of(*this).Text(id));
}

void RelicDescBoard::SetRelic(const std::string& relicID) {
    // Kept before the scene object check, so the board knows its relic even when it cannot draw
    // it.
    _relicID = relicID;
    if (gameObject() == nullptr) return;
    const GearEnv& env = GearEnv::Of(*this);
    const Relic* relic = PopupRelicRow(Engine::ServicesOf(*this), relicID);
    Engine::SceneObject* name = RelicNameText.Resolve(*gameObject());
    SetPlainText(name, relic != nullptr ? env.Text(relic->NameTextID()) : std::string());
    // The colour is set only with a relic; the empty name of a cleared board needs none.
    if (relic != nullptr)
        if (auto* t = name != nullptr ? name->GetComponent<Engine::Text>() : nullptr)
            t->color = GradeColour(Engine::ServicesOf(*this), relic->GradeName(), Engine::Color{0, 0, 0, 1});
    // The two panels are opposites: a known relic shows the description, while an empty or unknown
    // id shows the empty slot text.
    ScreenSteps::SetActive(MountedRelicDescPanel.Resolve(*gameObject()), relic != nullptr);
    ScreenSteps::SetActive(EmptySlotDescPanel.Resolve(*gameObject()), relic == nullptr);
    for (std::size_t i = 0; i < EffectDescTexts.size(); ++i) {
        // Lines past the last effect are blanked, so a relic with fewer effects does not keep
        // lines from the one before.
        const auto* effect = relic != nullptr && i < relic->Effects.size() ? relic->Effects[i] : nullptr;
        SetPlainText(EffectDescTexts[i].Resolve(*gameObject()),
                     effect != nullptr ? effect->GetEffectTextFull().value_or(std::string()) : std::string());
    }
}

// ---- the displayed relic's slot ----

RelicSlot::~RelicSlot() {
    *alive_ = false;
    // The icon goes back to the pool after the alive flag was cleared, so a late hold event on it
    // no longer reaches this slot.
    ReturnIcon();
}

void RelicSlot::ReturnIcon() { ReturnRelicIcon(_icon); }

RelicDescBoard* RelicSlot::Board() const {
    // The member RelicDescBoard hides the type of the same name inside the class, so the type
    // needs its namespace here.
    return gameObject() != nullptr ? RelicDescBoard.ResolveComponent<SetRelicPopupComponent::RelicDescBoard>(*gameObject()) : nullptr;
}

// Looks the entity up by guid on each call instead of caching it, so a relic destroyed in the
// meantime gives an empty id rather than a dangling pointer.
std::string RelicSlot::RelicIDOfGuid() const {
    World::WorldFacade* w = GearEnv::Of(*this).world;
    WorldEntity* e = w != nullptr && !_relicGuid.empty() ? ContextsExtensions::GetEntityWithWorldRelicGuid(w->Context(), _relicGuid) : nullptr;
    return e != nullptr && e->hasWorldGDRelic() && e->worldGDRelic().Value != nullptr ? e->worldGDRelic().Value->id : std::string();
}

void RelicSlot::SetRelicPart(GameEnums::RelicPart part) {
    if (auto* b = Board()) b->SetRelicPart(part);
}

void RelicSlot::SetRelic(const std::string& relicGuid) {
    // Stored first because both updates below derive the relic id from it.
    _relicGuid = relicGuid;
    UpdateRelicIcon();
    UpdateRelicDescBoard();
}

void RelicSlot::UpdateRelicIcon() {
    // The old icon goes back before any early return, so clearing the slot or failing to get a new
    // icon does not leave the old one in place.
    ReturnIcon();
    Engine::SceneObject* base = gameObject() != nullptr ? RelicIcon.Resolve(*gameObject()) : nullptr;
    const std::string relicID = RelicIDOfGuid();
    // With no relic the icon's parent is hidden as well, not just left empty.
    ScreenSteps::SetActive(base, !relicID.empty());
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (relicID.empty() || base == nullptr || pool == nullptr) return;
    _icon = pool->Get(*ZR::Types::Valu::ValuObj::CreateValuRLC(relicID), base);
    if (_icon == nullptr) return;
    _icon->gameObject()->SetActive(true);
    _icon->SetTouchPanelActive(true);
    _icon->SetActiveHoldEventTrigger(true);
    std::weak_ptr<bool> alive = alive_;
    // The pooled icon can outlive the slot, so the listener carries the weak flag along with this.
    _icon->HoldEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (auto a = alive.lock(); a && *a) OnRelicIconHoldEvent();
    });
}

void RelicSlot::UpdateRelicDescBoard() {
    if (auto* b = Board()) b->SetRelic(RelicIDOfGuid());
}

// An empty id is refused by OpenRelicDetail, so a hold on a relic that has since vanished opens
// nothing.
void RelicSlot::OnRelicIconHoldEvent() { OpenRelicDetail(Engine::ServicesOf(*this), RelicIDOfGuid(), false); }

// ---- the chosen stored relic's slot ----

ColdRelicSlot::~ColdRelicSlot() {
    *alive_ = false;
    // As in RelicSlot, the flag is cleared before the icon leaves, which disarms its hold and
    // click listeners.
    ReturnIcon();
}

void ColdRelicSlot::ReturnIcon() { ReturnRelicIcon(_icon); }

RelicDescBoard* ColdRelicSlot::Board() const {
    return gameObject() != nullptr ? RelicDescBoard.ResolveComponent<SetRelicPopupComponent::RelicDescBoard>(*gameObject()) : nullptr;
}

void ColdRelicSlot::SetRelicPart(GameEnums::RelicPart part) {
    if (auto* b = Board()) b->SetRelicPart(part);
}

void ColdRelicSlot::SetColdRelic(const std::string& coldRelicID) {
    // The icon and the board both read this id, so it is set before they are updated.
    _coldRelicID = coldRelicID;
    UpdateColdRelicIcon();
    UpdateRelicDescBoard();
}

void ColdRelicSlot::UpdateColdRelicIcon() {
    ReturnIcon();
    Engine::SceneObject* base = gameObject() != nullptr ? ColdRelicIcon.Resolve(*gameObject()) : nullptr;
    ScreenSteps::SetActive(base, !_coldRelicID.empty());
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (_coldRelicID.empty() || base == nullptr || pool == nullptr) return;
    // The pool hands out a general icon; the cast is needed for SetColdRelic, and a different kind
    // leaves the slot without an icon.
    auto* icon = dynamic_cast<Icons::ColdRelicIcon*>(pool->Get("ColdRelicIcon", base, false));
    if (icon == nullptr) return;
    _icon = icon;
    icon->gameObject()->SetActive(true);
    icon->SetColdRelic(ZR::Types::ColdRelicID::ParseColdRelicID(_coldRelicID), 1, 0);
    icon->SetTouchPanelActive(true);
    icon->SetActiveHoldEventTrigger(true);
    std::weak_ptr<bool> alive = alive_;
    icon->HoldEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (auto a = alive.lock(); a && *a) OnRelicIconHoldEvent();
    });
    // The slot does not change the choice itself. It raises IconClicked, and the popup decides to
    // clear the selection.
    icon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (auto a = alive.lock(); a && *a) IconClicked.Invoke();
    });
}

void ColdRelicSlot::UpdateRelicDescBoard() {
    // A stored relic id contains the game-data id the board needs. The empty id is passed on as it
    // is instead of being parsed.
    if (auto* b = Board()) b->SetRelic(_coldRelicID.empty() ? std::string() : ZR::Types::ColdRelicID::ParseColdRelicID(_coldRelicID).relicID);
}

void ColdRelicSlot::OnRelicIconHoldEvent() {
    if (!_coldRelicID.empty())
        OpenRelicDetail(Engine::ServicesOf(*this), ZR::Types::ColdRelicID::ParseColdRelicID(_coldRelicID).relicID,
                        false);
}

}  // namespace SetRelicPopupComponent

// ---- the popup ----

using SetRelicPopupComponent::ColdRelicSlot;
using SetRelicPopupComponent::RelicSlot;

// Copies the scene references only, as the choice, the saved music volume, the running sound and
// the alive flag belong to one living popup. A clone starts unwired and adds its own listeners.
SetRelicPopup::SetRelicPopup(const SetRelicPopup& o)
    : UI::ModalUI(o),
      OldRelicSlot(o.OldRelicSlot),
      ArrowObject(o.ArrowObject),
      NewColdRelicSlot(o.NewColdRelicSlot),
      ColdRelicIconGrid(o.ColdRelicIconGrid),
      MountButton(o.MountButton),
      PurgeButton(o.PurgeButton),
      EmptyAlarmPanel(o.EmptyAlarmPanel),
      BeforeReadyToEquipAnimation(o.BeforeReadyToEquipAnimation),
      AfterReadyToEquipAnimation(o.AfterReadyToEquipAnimation),
      CloseButton(o.CloseButton) {}

SetRelicPopup::~SetRelicPopup() {
    *alive_ = false;
    // Destruction can come without OnClose, so sound and music are settled here too. After a
    // normal close both calls find nothing left to do.
    StopRelicSound();
    RestoreMusic();
    if (gameObject() != nullptr)
        if (auto* grid = ColdRelicIconGrid.ResolveComponent<IconGrids::ColdRelicIconGrid>(*gameObject())) grid->CleanUp();
}

void SetRelicPopup::Awake() {
    // Init calls Awake as well, so the mark keeps a click from being handled twice. It is set only
    // once there is a scene object to wire.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Wraps a member function in a callable that first tests the alive flag, so the popup's
    // parameterless handlers share one guard.
    auto guarded = [this, alive](void (SetRelicPopup::*step)()) {
        return [this, alive, step] {
            if (auto a = alive.lock(); a && *a) (this->*step)();
        };
    };
    ScreenSteps::OnClick(R(MountButton), guarded(&SetRelicPopup::OnClickMountButton));
    ScreenSteps::OnClick(R(PurgeButton), guarded(&SetRelicPopup::OnClickPurgeButton));
    ScreenSteps::OnClick(R(CloseButton), [this, alive] {
        if (auto a = alive.lock(); a && *a) CloseModal();
    });
    if (auto* slot = NewColdRelicSlot.ResolveComponent<ColdRelicSlot>(*gameObject()))
        slot->IconClicked.AddListener(guarded(&SetRelicPopup::OnClickSelectedRelicIconEvent));
    // The music is lowered for the popup's life and given back when it closes.
    OnClose.AddListener([this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        StopRelicSound();
        RestoreMusic();
    });
}

void SetRelicPopup::Start() {
    // A second run would save the lowered volume as the original: 0.8 is lowered to 0.08, and
    // saving 0.08 would keep the music quiet after closing.
    if (musicVolume_) return;
    if (auto* bgm = Sound::BGMPlayer::Of(*this)) {
        musicVolume_ = bgm->GetVolume();
        bgm->SetVolume(*musicVolume_ * 0.1f);
    }
}

void SetRelicPopup::RestoreMusic() {
    // An empty value means the volume was never lowered or was already given back, so OnClose and
    // the destructor can both call this.
    if (!musicVolume_) return;
    if (auto* bgm = Sound::BGMPlayer::Of(*this)) bgm->SetVolume(*musicVolume_);
    musicVolume_.reset();
}

// Sets the popup up for one region and part, and can run again for another. It collects the
// fitting relics and the displayed one, fills the old slot, empties the new slot, loads the grid
// and finally clears the choice.
void SetRelicPopup::Init(GameEnums::Region region, GameEnums::RelicPart part) {
    Awake();
    _region = region;
    _part = part;
    World::WorldFacade* w = GearEnv::Of(*this).world;
    const std::vector<std::string> fitting = w != nullptr ? FittingColdRelics(*w, region, part) : std::vector<std::string>{};
    WorldEntity* shown = w != nullptr ? World::GetUserRelicIn(*w, region, part) : nullptr;
    // An empty guid stands for a place with nothing on display; the layout, the purge button and
    // the purge handler all depend on it.
    _relicGuid = shown != nullptr ? shown->worldRelicGuid().Value : std::string();
    if (auto* old = OldRelicSlot.ResolveComponent<RelicSlot>(*gameObject())) {
        old->SetRelicPart(part);
        old->SetRelic(_relicGuid);
    }
    ScreenSteps::SetActive(R(BeforeReadyToEquipAnimation), false);
    SetRelicButtonDark(R(PurgeButton), _relicGuid.empty());
    if (auto* slot = NewColdRelicSlot.ResolveComponent<ColdRelicSlot>(*gameObject())) {
        slot->SetRelicPart(part);
        slot->SetColdRelic("");
    }
    if (auto* grid = ColdRelicIconGrid.ResolveComponent<IconGrids::ColdRelicIconGrid>(*gameObject())) {
        grid->SetActiveHoldEventTrigger(true);
        grid->Init(fitting);
        std::weak_ptr<bool> alive = alive_;
        grid->IconClickEventHandler = [this, alive](Engine::PointerEventData&, std::int32_t index) {
            if (auto a = alive.lock(); a && *a) IconClickEventHandler(index);
        };
        // The hold event collects listeners, so a repeated Init would open the detail popup more
        // than once per hold. The click handler above is a plain assignment and replaces itself.
        grid->IconHoldEvent.RemoveAllListeners();
        grid->IconHoldEvent.AddListener([this, alive](std::int32_t index, Engine::PointerEventData&) {
            if (auto a = alive.lock(); a && *a) OnRelicIconHoldEvent(index);
        });
    }
    ScreenSteps::SetActive(R(EmptyAlarmPanel), fitting.empty());
    // If nothing was chosen, the empty id equals the held one and the take-back branch runs, which
    // darkens the mount button. After an earlier choice the general path clears it.
    SetSelectedColdRelicID("");
}

void SetRelicPopup::IconClickEventHandler(std::int32_t index) {
    auto* grid = gameObject() != nullptr ? ColdRelicIconGrid.ResolveComponent<IconGrids::ColdRelicIconGrid>(*gameObject()) : nullptr;
    // The index comes from a grid event, so it is checked against the present list before use.
    if (grid == nullptr || index < 0 || static_cast<std::size_t>(index) >= grid->GetColdRelicIDs().size()) return;
    SetSelectedColdRelicID(grid->GetColdRelicIDs()[static_cast<std::size_t>(index)]);
}

void SetRelicPopup::UpdateObjects() {
    const bool chosen = !_selectedColdRelicID.empty();
    // With nothing on display there is no old relic to compare, so the new slot stands alone
    // without the arrow.
    if (chosen && _relicGuid.empty()) {
        ScreenSteps::SetActive(R(OldRelicSlot), false);
        ScreenSteps::SetActive(R(ArrowObject), false);
        ScreenSteps::SetActive(R(NewColdRelicSlot), true);
        return;
    }
    ScreenSteps::SetActive(R(OldRelicSlot), true);
    // The arrow and the new slot appear together once a relic is chosen; until then only the old
    // slot shows.
    ScreenSteps::SetActive(R(ArrowObject), chosen);
    ScreenSteps::SetActive(R(NewColdRelicSlot), chosen);
}

// The single entry point for changing the choice. It keeps the held id, the grid marks, the new
// slot, the mount button and the equip timer in line. An id equal to the held one clears the
// choice; another id replaces it.
void SetRelicPopup::SetSelectedColdRelicID(const std::string& id) {
    if (gameObject() == nullptr) return;
    // The grid takes a list of marked ids, but this popup puts at most one into it.
    _selectedColdRelicIDs.clear();
    auto* grid = ColdRelicIconGrid.ResolveComponent<IconGrids::ColdRelicIconGrid>(*gameObject());
    auto* slot = NewColdRelicSlot.ResolveComponent<ColdRelicSlot>(*gameObject());
    if (id == _selectedColdRelicID) {
        // A second tap on the chosen entry takes the choice back.
        _selectedColdRelicID.clear();
        UpdateObjects();
        if (slot != nullptr) slot->SetColdRelic("");
        if (grid != nullptr) grid->SetSelectedColdRelicIDs({});
        SetRelicButtonDark(R(MountButton), true);
        StopRelicSound();
        // Cancels the countdown, so a choice taken back during the animation does not start its
        // sound afterwards.
        equipLeft_.reset();
        return;
    }
    // Must be set before UpdateObjects, which picks the layout from this field.
    _selectedColdRelicID = id;
    UpdateObjects();
    if (!id.empty()) _selectedColdRelicIDs.push_back(id);
    if (slot != nullptr) slot->SetColdRelic(id);
    if (grid != nullptr) grid->SetSelectedColdRelicIDs(_selectedColdRelicIDs);
    SetRelicButtonDark(R(MountButton), id.empty());
    if (id.empty()) {
        ScreenSteps::SetActive(R(AfterReadyToEquipAnimation), false);
        return;
    }
    // The choice holds a stored relic id; the game-data row is found through the relicID inside
    // it.
    const Relic* relic = PopupRelicRow(Engine::ServicesOf(*this), ZR::Types::ColdRelicID::ParseColdRelicID(id).relicID);
    if (relic == nullptr) return;
    // Has to run before the next line: StopRelicSound compares the playing sound with
    // _lastUsedSetRelicSfxID, and with the new id already stored the previous relic's sound would
    // play on.
    StopRelicSound();
    _lastUsedSetRelicSfxID = relic->GetSetRelicSfxID();
    // A missing icon or animator skips only the animation; the countdown below still starts and
    // the sound still follows.
    if (auto* icon = slot != nullptr ? dynamic_cast<Icons::RelicIconBase*>(slot->Icon()) : nullptr)
        if (Engine::SceneObject* animated = icon->IconAnimator.Resolve(*icon->gameObject()))
            if (auto* animator = animated->GetComponent<Engine::ParamAnimator>()) animator->SetTrigger("Equip");
    ScreenSteps::SetActive(R(AfterReadyToEquipAnimation), false);
    // The sound follows the end of the icon's equip animation.
    equipLeft_ = kEquipSeconds;
}

void SetRelicPopup::Update() {
    // The sound-end watcher: once the relic's sound has stopped, the ready mark goes.
    if (watchingSfx_ && !AudioController::IsPlaying(sfxHandle_)) {
        // Cleared so that this block runs once per sound. Emptying playingSfx_ also tells
        // StopRelicSound that nothing is left to stop.
        watchingSfx_ = false;
        playingSfx_.clear();
        ScreenSteps::SetActive(R(AfterReadyToEquipAnimation), false);
    }
    if (!equipLeft_) return;
    // Without a clock from the environment each frame counts as 1/60 second, so the countdown
    // still ends.
    const GearEnv& env = GearEnv::Of(*this);
    *equipLeft_ -= env.unscaledDeltaTime ? env.unscaledDeltaTime() : 1.0f / 60.0f;
    if (*equipLeft_ <= 0) {
        // Reset before the call, so the finish step runs once and not again on the next frame.
        equipLeft_.reset();
        OnEquipFinished();
    }
}

// Shows the ready mark and starts the chosen relic's sound. The handle and the watch flag pass
// control to Update, which hides the mark when the sound ends.
void SetRelicPopup::OnEquipFinished() {
    ScreenSteps::SetActive(R(AfterReadyToEquipAnimation), true);
    playingSfx_ = _lastUsedSetRelicSfxID;
    sfxHandle_ = AudioController::PlaySFX(playingSfx_, false);
    watchingSfx_ = true;
}

// Only the chosen relic's own sound is stopped.
void SetRelicPopup::StopRelicSound() {
    if (playingSfx_.empty() || playingSfx_ != _lastUsedSetRelicSfxID) return;
    // The watch ends with the sound, so Update will not react to a stop requested here; the ready
    // mark is left to the caller.
    watchingSfx_ = false;
    if (AudioController* audio = AudioController::instance()) audio->StopSfxClip(playingSfx_);
    playingSfx_.clear();
    sfxHandle_.reset();
}

void SetRelicPopup::OnRelicIconHoldEvent(std::int32_t index) {
    auto* grid = gameObject() != nullptr ? ColdRelicIconGrid.ResolveComponent<IconGrids::ColdRelicIconGrid>(*gameObject()) : nullptr;
    // Guards against an index that no longer fits the grid's list, as in the click handler.
    if (grid == nullptr || index < 0 || static_cast<std::size_t>(index) >= grid->GetColdRelicIDs().size()) return;
    OpenRelicDetail(
        Engine::ServicesOf(*this),
        ZR::Types::ColdRelicID::ParseColdRelicID(grid->GetColdRelicIDs()[static_cast<std::size_t>(index)]).relicID,
        false);
}

void SetRelicPopup::OnClickSelectedRelicIconEvent() {
    // A tap on the new slot clears the choice; with nothing chosen it does nothing.
    if (!_selectedColdRelicID.empty()) SetSelectedColdRelicID("");
}

// Takes a copy of the entity as a server record, from which the same relic can be created again
// after its entity is destroyed. Guid and game-data row are required; without them there is no
// record. The other fields are copied when their component exists and otherwise keep the record's
// defaults.
std::optional<ZR::Res::Relic> SetRelicPopup::RecordOf(const WorldEntity& e) {
    if (!e.hasWorldRelicGuid() || !e.hasWorldGDRelic() || e.worldGDRelic().Value == nullptr) return std::nullopt;
    ZR::Res::Relic r;
    r.guid = e.worldRelicGuid().Value;
    r.typeID = e.worldGDRelic().Value->id;
    if (e.hasWorldRelicEffectIDs()) r.effectIDs = e.worldRelicEffectIDs().List;
    if (e.hasWorldConfLocked()) r.conf.locked = e.worldConfLocked().Value;
    if (e.hasWorldConfNewAdded()) r.conf.newAdded = e.worldConfNewAdded().Value;
    if (e.hasWorldUnitFollowLevel()) r.level = e.worldUnitFollowLevel().Value;
    if (e.hasWorldRelicMCItemID()) r.mcItemID = e.worldRelicMCItemID().Value;
    if (e.hasWorldCreateDate()) r.createDate = e.worldCreateDate().Value;
    return r;
}

// A refused call gives the relic it took down back (the server changed nothing), then the
// popup closes as on an answer.
void SetRelicPopup::OnClickMountButton() {
    const GearEnv& env = GearEnv::Of(*this);
    // One request at a time: a second tap before the reply would destroy and send again. The close
    // step lifts the mark.
    if (sending_) return;
    if (_selectedColdRelicID.empty()) {
        if (env.toast) env.toast("TOASTMSG_FAIL_EQUIP_MUSIC");
        return;
    }
    World::WorldFacade* w = env.world;
    WorldEntity* stack = w != nullptr ? ContextsExtensions::GetEntityWithWorldDepotColdRelicID(w->Context(), _selectedColdRelicID) : nullptr;
    // The stack may have left the world since it was chosen; the method then ends before anything
    // is destroyed or sent.
    if (stack == nullptr || !stack->hasWorldDepotColdRelicIDObj() || stack->worldDepotColdRelicIDObj().GDRelic == nullptr) return;
    const std::string crID = _selectedColdRelicID;
    const Relic& row = *stack->worldDepotColdRelicIDObj().GDRelic;
    // Region and part are copied out because the reply steps need them after this method has
    // returned.
    const GameEnums::Region region = row.Region();
    const GameEnums::RelicPart part = row.Part();
    std::optional<ZR::Res::Relic> replaced;
    if (WorldEntity* shown = World::GetUserRelicIn(*w, region, part)) {
        // The record must be taken before the next line destroys the entity it reads from.
        replaced = RecordOf(*shown);
        w->WI().DestroyWorldInstRelic(*shown);
    }
    const bool replacing = replaced.has_value();
    sending_ = true;
    // The reply may come after the popup is gone, so its steps look up the world through these
    // services and not through the popup.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    RelicTouchBlockCover(services, true);
    std::weak_ptr<bool> alive = alive_;
    ZR::Param::GalleryDisplayRelicV2 prm;
    prm.crID = crID;
    World::ReplySteps<ZR::Endpoint::GalleryDisplayRelicV2> steps;
    // The displaced relic was destroyed locally, so when the reply carries an updated relic its
    // entity is created from the reply. The effects are rebuilt after that, since they are derived
    // from the relics on display.
    steps.afterApply = [services, replacing](const ZR::Res::GalleryDisplayRelicV2& reply) {
        World::WorldFacade* world = GearEnv::Of(services).world;
        if (replacing && world != nullptr && !reply.relicUpdated.guid.empty())
            world->WI().CreateWorldInstRelic(reply.relicUpdated, true);
        RebuildDisplayedRelicEffects(services);
    };
    auto close = [this, alive, services] {
        // The cover is dropped even if the popup no longer lives; inside the alive test it could
        // block the screen for good.
        RelicTouchBlockCover(services, false);
        if (auto a = alive.lock(); a && *a) {
            sending_ = false;
            CloseModal();
        }
    };
    steps.onSuccess = [this, alive, services, close, region, part](const ZR::Res::GalleryDisplayRelicV2& reply) {
        // The reply names a new guid or, when it leaves that empty, the updated relic's guid is
        // the one now on display.
        const std::string guid = reply.newRelicGuid.empty() ? reply.relicUpdated.guid : reply.newRelicGuid;
        WriteConcertLog(services, 0);
        // Raised before close, so listeners learn the new guid while the popup is still open.
        if (auto a = alive.lock(); a && *a) RelicMountedEvent.Invoke(region, part, guid);
        close();
    };
    steps.onNotOK = [services, close, replaced](const ZR::Res::GalleryDisplayRelicV2&) {
        World::WorldFacade* world = GearEnv::Of(services).world;
        // The record is there only if a relic was taken down; a refused call for an empty place
        // has nothing to give back.
        if (replaced && world != nullptr) world->WI().CreateWorldInstRelic(*replaced, true);
        close();
    };
    w->SendSeq<ZR::Endpoint::GalleryDisplayRelicV2>(prm, std::move(steps));
}

void SetRelicPopup::OnClickPurgeButton() {
    const GearEnv& env = GearEnv::Of(*this);
    if (sending_) return;
    // Nothing on display means there is nothing to take down; the player gets a toast instead of a
    // request.
    if (_relicGuid.empty()) {
        if (env.toast) env.toast("TOASTMSG_FAIL_DISMOUNTING_MUSIC");
        return;
    }
    World::WorldFacade* w = env.world;
    WorldEntity* shown = w != nullptr ? ContextsExtensions::GetEntityWithWorldRelicGuid(w->Context(), _relicGuid) : nullptr;
    if (shown == nullptr) return;
    const std::optional<ZR::Res::Relic> record = RecordOf(*shown);
    // Without a record the relic could not be given back after a refusal, so it is not destroyed
    // in the first place.
    if (!record) return;
    // RecordOf has already proved that this row exists, so it is used without another test.
    const Relic* row = shown->worldGDRelic().Value;
    const GameEnums::Region region = row->Region();
    const GameEnums::RelicPart part = row->Part();
    // The values needed later were read above, because the entity must not be touched after this
    // call.
    w->WI().DestroyWorldInstRelic(*shown);
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    ZR::Param::GalleryUndisplayRelicV2 prm;
    prm.relicGuid = _relicGuid;
    World::ReplySteps<ZR::Endpoint::GalleryUndisplayRelicV2> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.afterApply = [services](const ZR::FuncResBase&) { RebuildDisplayedRelicEffects(services); };
    // This path raises no touch block cover, so close only lifts the sending mark and closes the
    // popup.
    auto close = [this, alive] {
        if (auto a = alive.lock(); a && *a) {
            sending_ = false;
            CloseModal();
        }
    };
    steps.onSuccess = [this, alive, services, close, region, part](const ZR::FuncResBase&) {
        WriteConcertLog(services, 1);
        // The empty guid tells listeners that the place now shows no relic.
        if (auto a = alive.lock(); a && *a) RelicMountedEvent.Invoke(region, part, std::string());
        close();
    };
    steps.onNotOK = [services, close, record](const ZR::FuncResBase&) {
        World::WorldFacade* world = GearEnv::Of(services).world;
        // The refusal left the relic on display at the server, so the saved record restores the
        // local entity before the popup closes.
        if (world != nullptr) world->WI().CreateWorldInstRelic(*record, true);
        close();
    };
    w->SendSeq<ZR::Endpoint::GalleryUndisplayRelicV2>(prm, std::move(steps));
}

}  // namespace UI::Gear
