/*
 * Shows the relics mounted for one region at a time, with the relic set they activate and the
 * music that belongs to it. A button press or a swipe changes the region on the button board,
 * whose RegionChanged event brings it to the hall; the hall then refreshes the relic slots, reads
 * the active set again and passes it to the effect board and the music player. Pressing a slot
 * opens the relic popup, and its mounted event runs a similar refresh, plus the equip and
 * activation animations. Callbacks of the slots and the hall hold a weak handle on a flag that
 * their destructors clear, so a late event does nothing.
 */
#include "game/ui/gear/ConcertHall.h"

#include "contexts/MetaContext.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/types/Valu.h"
#include "game/meta/MetaContextAssets.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldRelics.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

namespace {

using GameData::JsonObject::Relic;
using GameData::JsonObject::RelicSet;
using Controllers::AudioController;

// The set's record, or null for an empty ID, an ID without a record, or when the world or its game
// data is absent. Callers take null as "no active set".
const RelicSet* HallSetRow(Engine::ServiceSet* at, const std::string& setID) {
    World::WorldFacade* w = GearEnv::Of(at).world;
    const auto* gameData = w != nullptr ? w->GameData() : nullptr;
    return gameData != nullptr && !setID.empty() ? gameData->Get<RelicSet>(setID) : nullptr;
}

// True for 0 up to kConcertRegions - 1. Enum values outside that range must not be used as a
// carousel position or in the wrap-around arithmetic.
bool IsHallRegion(GameEnums::Region r) {
    const auto i = static_cast<std::int32_t>(r);
    return i >= 0 && i < kConcertRegions;
}

}  // namespace

// Drops the first four characters of the set ID: "abcdef" gives "ef". An ID of four characters or
// fewer gives an empty track; the size test also keeps substr from throwing on an ID shorter than
// four.
std::string ConcertTrackOf(const std::string& setID) { return setID.size() > 4 ? setID.substr(4) : std::string(); }

// Steps round the ring of hall regions. Going back adds kConcertRegions - 1 instead of subtracting
// 1, so the remainder never sees a negative number: from 0, back gives the last region, and from
// the last, forward gives 0. A region outside the hall counts as 0, so forward from it gives 1.
GameEnums::Region NextConcertRegion(GameEnums::Region region, bool forward) {
    const std::int32_t i = IsHallRegion(region) ? static_cast<std::int32_t>(region) : 0;
    return static_cast<GameEnums::Region>((i + (forward ? 1 : kConcertRegions - 1)) % kConcertRegions);
}

namespace ConcertHallComponnet {

// ---- a relic part's place ----

RelicSlot::RelicSlot(const RelicSlot& o)
    : Engine::Behaviour(o),
      RelicPart(o.RelicPart),
      RelicIconBase(o.RelicIconBase),
      NameText(o.NameText),
      PartText(o.PartText),
      EmptyPanel(o.EmptyPanel),
      BetterMark(o.BetterMark),
      Button(o.Button),
      MountedRelicDescPanel(o.MountedRelicDescPanel),
      EffectDescTexts(o.EffectDescTexts) {}

// The flag is cleared first, so icon callbacks that are still registered find the slot gone. Then
// the slot leaves the listener entity, which would otherwise keep a dangling pointer, and hands
// its icon back.
RelicSlot::~RelicSlot() {
    *alive_ = false;
    Listen(false);
    ReturnIcon();
}

void RelicSlot::Start() { Listen(true); }

// Registers or removes the slot as listener of the depot's cold relic counts. _listenerE remembers
// the entity used, so removal goes to that same entity, and a second Listen(true) adds nothing.
// Without a listener entity the slot stays unregistered and a later call may try again.
void RelicSlot::Listen(bool on) {
    if (!on) {
        // The entity can be disabled or have lost its listener component by now; removal is tried
        // only when both still hold, and the pointer is forgotten either way.
        if (_listenerE != nullptr && _listenerE->isEnabled() && _listenerE->hasWorldDepotAnyColdRelicCountListener())
            _listenerE->RemoveWorldDepotAnyColdRelicCountListener(this);
        _listenerE = nullptr;
        return;
    }
    if (_listenerE != nullptr) return;
    Contexts* contexts = GearEnv::Of(*this).contexts;
    WorldEntity* w = contexts != nullptr ? contexts->world().worldListenerUIEntity() : nullptr;
    if (w == nullptr) return;
    w->AddWorldDepotAnyColdRelicCountListener(this);
    _listenerE = w;
}

// A changed count can only alter whether a better relic is at hand, so the texts and the icon are
// left as they are.
void RelicSlot::OnWorldDepotAnyColdRelicCount(WorldEntity*, int32_t) { UpdateBadge(); }

// Shows the mark when the depot holds a better relic for this slot's region and part. A count
// event can arrive before a region is set, hence the test for NULL_VAL. Without a world the mark
// is hidden.
void RelicSlot::UpdateBadge() {
    if (gameObject() == nullptr || region_ == GameEnums::Region::NULL_VAL) return;
    World::WorldFacade* w = GearEnv::Of(*this).world;
    ScreenSteps::SetActive(BetterMark.Resolve(*gameObject()),
                           w != nullptr && World::HasBetterColdRelicFor(*w, region_, Part()));
}

// The pool may already be gone when the slot is destroyed; then the pointer is only dropped.
// Calling this without an icon is harmless.
void RelicSlot::ReturnIcon() {
    if (_icon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(_icon);
    _icon = nullptr;
}

// Refreshes the slot from the relic the user has mounted in the region for this part. Texts,
// panels and badge are rewritten at each call, while the icon is replaced only when it has to be.
// A relic entity without its game data record is treated as an empty slot.
void RelicSlot::SetRegion(GameEnums::Region region) {
    if (gameObject() == nullptr) return;
    const GearEnv& env = GearEnv::Of(*this);
    World::WorldFacade* w = env.world;
    WorldEntity* shown = w != nullptr ? World::GetUserRelicIn(*w, region, Part()) : nullptr;
    const Relic* relic = shown != nullptr && shown->hasWorldGDRelic() ? shown->worldGDRelic().Value : nullptr;
    // The guid is taken even when the relic ID turns out unchanged, since another copy of the same
    // relic may have been mounted.
    _relicGuid = relic != nullptr ? shown->worldRelicGuid().Value : std::string();
    const std::string relicID = relic != nullptr ? relic->id : std::string();
    if (const char* part = RelicPartTextID(Part())) SetPlainText(PartText.Resolve(*gameObject()), env.Text(part));
    Engine::SceneObject* name = NameText.Resolve(*gameObject());
    SetPlainText(name, relic != nullptr ? env.Text(relic->NameTextID()) : std::string());
    if (relic != nullptr)
        if (auto* t = name != nullptr ? name->GetComponent<Engine::Text>() : nullptr)
            t->color = GradeColour(Engine::ServicesOf(*this), relic->GradeName());
    ScreenSteps::SetActive(EmptyPanel.Resolve(*gameObject()), relic == nullptr);
    ScreenSteps::SetActive(MountedRelicDescPanel.Resolve(*gameObject()), relic != nullptr);
    // Texts beyond the relic's effects are blanked, so nothing of the former relic remains: with
    // three texts and two effects the third becomes empty.
    for (std::size_t i = 0; i < EffectDescTexts.size(); ++i) {
        const auto* effect = relic != nullptr && i < relic->Effects.size() ? relic->Effects[i] : nullptr;
        SetPlainText(EffectDescTexts[i].Resolve(*gameObject()),
                     effect != nullptr ? effect->GetEffectTextFull().value_or(std::string()) : std::string());
    }
    // Stored before UpdateBadge, which reads it.
    region_ = region;
    UpdateBadge();
    // The icon is kept when the ID is the same and an icon exists exactly if there is a relic. An
    // empty slot that stays empty returns here too, but a relic whose icon could not be made last
    // time fails the second test and is tried again.
    if (relicID == _relicID && (_icon != nullptr) == !relicID.empty()) return;
    // The old icon goes back before _icon is overwritten, otherwise the pool would never get it
    // again.
    ReturnIcon();
    _relicID = relicID;
    Engine::SceneObject* base = RelicIconBase.Resolve(*gameObject());
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (relicID.empty() || base == nullptr || pool == nullptr) return;
    _icon = pool->Get(*ZR::Types::Valu::ValuObj::CreateValuRLC(relicID), base);
    if (_icon == nullptr) return;
    _icon->gameObject()->SetActive(true);
    // The icon's press goes to the slot's button below; a hold opens the relic's detail. The
    // slot's button takes presses on its own picture (it has no touch panel to switch): with a
    // relic shown the icon covers it and its touch panel, needed for the hold, would swallow
    // the press, so the press is forwarded and the slot opens its picker however it is filled.
    _icon->SetTouchPanelActive(true);
    _icon->SetActiveHoldEventTrigger(true);
    // The icon belongs to the pool and its events can outlast this slot, so the handlers test the
    // flag before they touch the slot.
    std::weak_ptr<bool> alive = alive_;
    _icon->HoldEvent.AddListener([this, alive](Engine::PointerEventData&) {
        if (auto a = alive.lock(); a && *a) OpenRelicDetail(Engine::ServicesOf(*this), _relicID, true);
    });
    // The button as it is now: the tutorial may lift it out of the slot while the icon shows.
    Engine::SceneObject* button = Button.Resolve(*gameObject());
    // Held weakly because the button can be destroyed while the icon still has this handler; the
    // press is then dropped.
    std::weak_ptr<Engine::SceneObject> buttonAlive =
        button != nullptr ? button->Weak() : std::weak_ptr<Engine::SceneObject>();
    _icon->PointerClickEvent.AddListener([alive, buttonAlive](Engine::PointerEventData&) {
        if (auto a = alive.lock(); !a || !*a) return;
        if (auto b = buttonAlive.lock())
            if (auto* e = b->GetComponent<Engine::Button>()) e->onClick.Invoke();
    });
}

// The count rises even when there is no icon to animate. The trigger goes to the icon shown now,
// so SetRegion must have put the new relic's icon in place first.
void RelicSlot::PlayEquip() {
    ++equipPlays_;
    auto* icon = dynamic_cast<Icons::RelicIconBase*>(_icon);
    if (icon == nullptr) return;
    if (Engine::SceneObject* animated = icon->IconAnimator.Resolve(*icon->gameObject()))
        if (auto* animator = animated->GetComponent<Engine::ParamAnimator>()) animator->SetTrigger("Equip");
}

// ---- the active set's board ----

void SetEffectBoard::SetSetID(const std::string& setID) {
    // An ID without a record is stored as empty, so the board treats an unknown set just like no
    // set.
    const RelicSet* set = HallSetRow(Engine::ServicesOf(*this), setID);
    _setID = set != nullptr ? setID : std::string();
    if (gameObject() == nullptr) return;
    const GearEnv& env = GearEnv::Of(*this);
    ScreenSteps::SetActive(ActivePanel.Resolve(*gameObject()), set != nullptr);
    ScreenSteps::SetActive(EmptyPanel.Resolve(*gameObject()), set == nullptr);
    // No trigger of an earlier change is left pending.
    if (auto* animator = SetEffectBoardAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) {
        animator->ResetTriggers();
        animator->SetTrigger(set != nullptr ? "Play" : "Idle");
    }
    Engine::SceneObject* name = SetNameText.Resolve(*gameObject());
    SetPlainText(name, set != nullptr ? env.Text(set->NameTextID()) : std::string());
    if (set != nullptr)
        if (auto* t = name != nullptr ? name->GetComponent<Engine::Text>() : nullptr)
            t->color = GradeColour(Engine::ServicesOf(*this), set->GradeName());
    // Texts past the set's effects are cleared, as are all of them when no set is active.
    for (std::size_t i = 0; i < EffectDescTexts.size(); ++i) {
        const auto* effect = set != nullptr && i < set->Effects.size() ? set->Effects[i] : nullptr;
        SetPlainText(EffectDescTexts[i].Resolve(*gameObject()),
                     effect != nullptr ? effect->GetEffectTextFull().value_or(std::string()) : std::string());
    }
}

// ---- the region buttons ----

void RegionButtonListBoard::Awake() {
    // Start and SetRegion call this too, so the buttons are ready whichever runs first. The guard
    // keeps a button from being bound twice, which would raise each press twice.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Each button is bound with its index, the number of its region.
    for (std::size_t i = 0; i < RegionButtons.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        ScreenSteps::OnClick(RegionButtons[i].Resolve(*gameObject()), [this, alive, index] {
            if (auto a = alive.lock(); a && *a) OnClickRegionButton(index);
        });
    }
}

void RegionButtonListBoard::OnClickRegionButton(std::int32_t index) {
    // Buttons numbered at or beyond Region::NONE are ignored, so a longer button list cannot
    // select a value that is no region.
    if (index < 0 || index >= static_cast<std::int32_t>(GameEnums::Region::NONE)) return;
    SetRegion(static_cast<GameEnums::Region>(index));
}

// Starts the carousel at the region chosen so far. A region outside the hall has no position there
// and leaves the carousel untouched.
void RegionButtonListBoard::Start() {
    Awake();
    if (gameObject() == nullptr || !IsHallRegion(_region)) return;
    if (auto* carousel = RegionButtonListPanel.ResolveComponent<UI::AutoFocusingGameObjectListPanel>(*gameObject()))
        carousel->Init(static_cast<std::int32_t>(_region));
}

void RegionButtonListBoard::SetRegion(GameEnums::Region region) {
    Awake();
    _region = region;
    if (gameObject() == nullptr) return;
    // A negative region becomes a huge index here: it matches no button, so all get the plain
    // colour and the mark stays where it was.
    const auto index = static_cast<std::size_t>(region);
    for (std::size_t i = 0; i < RegionButtons.size(); ++i)
        if (Engine::SceneObject* b = RegionButtons[i].Resolve(*gameObject()))
            if (auto* image = b->GetComponent<Engine::Image>())
                image->color = index == i ? Engine::Color{0.85f, 0.68f, 0.3f, 1} : Engine::Color{0.2f, 0.22f, 0.28f, 1};
    if (Engine::SceneObject* mark = SelectedMark.Resolve(*gameObject()))
        if (Engine::SceneObject* button =
                index < RegionButtons.size() ? RegionButtons[index].Resolve(*gameObject()) : nullptr) {
            mark->SetParent(*button, false);
            mark->SetAsFirstSibling();
        }
    // The text ID is built from the enum's name, for example "UNIT_REGION_ROYAL".
    SetPlainText(RegionNameText.Resolve(*gameObject()),
                 GearEnv::Of(*this).Text("UNIT_REGION_" + std::string(ZR::EnumToString(region))));
    // Raised even if the region is the one already shown; listeners have to filter that
    // themselves, as ConcertHall::SetRegion does. _region is already the new one, so a listener
    // asking the board gets the same answer as the event's argument.
    RegionChanged.Invoke(region);
    if (auto* carousel = RegionButtonListPanel.ResolveComponent<UI::AutoFocusingGameObjectListPanel>(*gameObject()))
        carousel->SetCenterGameObjectIndex(static_cast<std::int32_t>(region), false);
}

// Despite the name it handles both directions: `right` goes to the next region, otherwise to the
// one before. With buttons the ring is as long as their list: for five, right from 4 gives 5 and
// wraps to 0, left from 0 gives -1 and wraps to 4. Without buttons the hall's own region count is
// used.
void RegionButtonListBoard::OnSwipeLeftEvent(bool right) {
    if (!swipeSFX_ID.empty()) AudioController::PlaySFX(swipeSFX_ID);
    const auto count = static_cast<std::int32_t>(RegionButtons.size());
    if (count == 0) {
        SetRegion(NextConcertRegion(_region, right));
        return;
    }
    std::int32_t next = static_cast<std::int32_t>(_region) + (right ? 1 : -1);
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    SetRegion(static_cast<GameEnums::Region>(next));
}

// The dots are indexed by region number. A region without a dot, negative values included, is
// skipped, so callers may pass every enum entry.
void RegionButtonListBoard::AddBadgeTargetID(GameEnums::Region region, const std::string& targetID) {
    const auto i = static_cast<std::size_t>(region);
    if (gameObject() == nullptr || i >= BadgeDots.size()) return;
    if (auto* dot = BadgeDots[i].ResolveComponent<UI::Badge::BadgeDot>(*gameObject())) dot->AddTargetID(targetID);
}

// ---- the activation ----

void SetActivatedAnimation::SetSetID(const std::string& setID) {
    // Kept as given even without a record, unlike in SetEffectBoard; only the name text is then
    // empty.
    _setID = setID;
    if (gameObject() == nullptr) return;
    const RelicSet* set = HallSetRow(Engine::ServicesOf(*this), setID);
    Engine::SceneObject* name = SetNameText.Resolve(*gameObject());
    SetPlainText(name, set != nullptr ? GearEnv::Of(*this).Text(set->NameTextID()) : std::string());
    if (set != nullptr)
        if (auto* t = name != nullptr ? name->GetComponent<Engine::Text>() : nullptr)
            t->color = GradeColour(Engine::ServicesOf(*this), set->GradeName());
}

void SetActivatedAnimation::Play() {
    ++plays_;
    if (gameObject() == nullptr) return;
    ScreenSteps::SetActive(Panel.Resolve(*gameObject()), true);
    // The object's clip plays from its start and tells its end by its "OnAnimationFinished" event.
    if (auto* animator = gameObject()->GetComponent<Engine::ControllerAnimator>()) {
        // Assigned rather than added, so playing again replaces the handler and the end is handled
        // once. The object is tested before `this` is used.
        animator->onEvent = [alive = gameObject()->Weak(), this](const std::string&, const Engine::AnimationEvent& e) {
            if (!alive.expired() && e.function == "OnAnimationFinished") OnAnimationFinished();
        };
        // Falls back on the first state when the controller names no default.
        if (const auto& c = animator->controller(); c != nullptr && !c->states.empty())
            animator->Play(c->defaultState.empty() ? c->states.front().name : c->defaultState, 0.0f);
    }
}

void SetActivatedAnimation::OnAnimationFinished() {
    if (gameObject() != nullptr) ScreenSteps::SetActive(Panel.Resolve(*gameObject()), false);
}

}  // namespace ConcertHallComponnet

// ---- the hall ----

using namespace ConcertHallComponnet;

// Only the references set on the template are copied. The region, the active set, the wired and
// started marks and the alive flag begin anew: a shared flag would silence the copy's callbacks
// once the source is destroyed.
ConcertHall::ConcertHall(const ConcertHall& o)
    : UI::MenuUI(o),
      RelicSlots(o.RelicSlots),
      SetEffectBoard(o.SetEffectBoard),
      RegionButtonListBoard(o.RegionButtonListBoard),
      SwipeEventTrigger(o.SwipeEventTrigger),
      SetActivatedAnimation(o.SetActivatedAnimation),
      BackButton(o.BackButton) {}

ConcertHall::~ConcertHall() { *alive_ = false; }

// The first slot made for this part, or null when none matches.
ConcertHallComponnet::RelicSlot* ConcertHall::Slot(GameEnums::RelicPart part) const {
    if (gameObject() == nullptr) return nullptr;
    for (const auto& ref : RelicSlots)
        if (auto* s = ref.ResolveComponent<ConcertHallComponnet::RelicSlot>(*gameObject()); s != nullptr && s->Part() == part) return s;
    return nullptr;
}

// The member has the same name as its type and hides it inside the class, hence the namespace in
// front of the type here and in the two accessors below.
ConcertHallComponnet::SetActivatedAnimation* ConcertHall::Activation() const {
    return gameObject() != nullptr ? SetActivatedAnimation.ResolveComponent<ConcertHallComponnet::SetActivatedAnimation>(*gameObject()) : nullptr;
}
ConcertHallComponnet::SetEffectBoard* ConcertHall::EffectBoard() const {
    return gameObject() != nullptr ? SetEffectBoard.ResolveComponent<ConcertHallComponnet::SetEffectBoard>(*gameObject()) : nullptr;
}
ConcertHallComponnet::RegionButtonListBoard* ConcertHall::RegionBoard() const {
    return gameObject() != nullptr ? RegionButtonListBoard.ResolveComponent<ConcertHallComponnet::RegionButtonListBoard>(*gameObject()) : nullptr;
}

// Binds the slots, the back button and the swipe area once; a second pass would open two popups
// for one press.
void ConcertHall::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    std::weak_ptr<bool> alive = alive_;
    for (const auto& ref : RelicSlots)
        if (auto* slot = ref.ResolveComponent<ConcertHallComponnet::RelicSlot>(*gameObject())) {
            // Copied out so that the press handler needs no pointer to the slot.
            const std::int32_t part = slot->RelicPart;
            ScreenSteps::OnClick(slot->Button.Resolve(*slot->gameObject()), [this, alive, part] {
                if (auto a = alive.lock(); a && *a) OnClickRelicIconSlot(part);
            });
        }
    ScreenSteps::OnClick(BackButton.Resolve(*gameObject()), [this, alive] {
        if (auto a = alive.lock(); a && *a) {
            PlayClickCloseButtonSfx();
            CloseMenu();
        }
    });
    if (auto* swipe = SwipeEventTrigger.ResolveComponent<UI::SwipeEventTrigger>(*gameObject()))
        swipe->SwipeEvent.AddListener([this, alive](UI::SwipeDirection d) {
            if (auto a = alive.lock(); !a || !*a) return;
            // Any direction other than Right counts as a step back. The hall itself changes
            // through the board's RegionChanged event.
            if (auto* board = RegionBoard()) board->OnSwipeLeftEvent(d == UI::SwipeDirection::Right);
        });
}

// Start's own guard keeps RegionChanged from getting a second listener.
void ConcertHall::Start() {
    Awake();
    if (started_) return;
    started_ = true;
    // The hall opens on ROYAL, replacing any other region set before. This also fills
    // _activeSetID, which the sound choice at the end of this method needs.
    if (_region != GameEnums::Region::ROYAL) SetRegion(GameEnums::Region::ROYAL);
    std::weak_ptr<bool> alive = alive_;
    if (auto* board = RegionBoard()) {
        board->RegionChanged.AddListener([this, alive](GameEnums::Region region) {
            if (auto a = alive.lock(); a && *a) SetRegion(region);
        });
        // One badge target per region name, such as "c#gallery#better_relic#region#ROYAL".
        for (const auto& [region, name] : ZR::EnumNames<GameEnums::Region>::entries)
            board->AddBadgeTargetID(region, "c#gallery#better_relic#region#" + std::string(name));
    }
    // Played only when the opening region has no active set.
    if (_activeSetID.empty()) AudioController::PlayInsertSFX(kInsertSfx);
}

// The equality test ends the circle between hall and board: the hall stores the region, sets the
// board, the board raises RegionChanged, and that call returns here.
void ConcertHall::SetRegion(GameEnums::Region region) {
    if (region == _region) return;
    _region = region;
    OnSetRegion(region);
}

void ConcertHall::OnSetRegion(GameEnums::Region region) {
    // The board follows a region set here; a change the board reported is not raised again.
    if (auto* board = RegionBoard(); board != nullptr && board->Region() != region) board->SetRegion(region);
    for (const auto& ref : RelicSlots)
        if (auto* slot = gameObject() != nullptr ? ref.ResolveComponent<ConcertHallComponnet::RelicSlot>(*gameObject()) : nullptr) slot->SetRegion(region);
    _activeSetID = GetActiveSetID(region);
    OnSetActiveSetID();
}

// Shows a given set without asking the world; the next region change or mounted relic replaces it
// with the real active set.
void ConcertHall::SetActiveSetID(const std::string& setID) {
    _activeSetID = setID;
    OnSetActiveSetID();
}

std::string ConcertHall::GetActiveSetID(GameEnums::Region region) const {
    World::WorldFacade* w = GearEnv::Of(*this).world;
    return w != nullptr ? World::GetActiveRelicSetID(*w, region) : std::string();
}

// Passes _activeSetID on, so callers must store it first. An empty ID clears the board and asks
// for the concert music with an empty track.
void ConcertHall::OnSetActiveSetID() {
    if (auto* board = EffectBoard()) board->SetSetID(_activeSetID);
    if (auto* bgm = Sound::BGMPlayer::Of(*this))
        bgm->PlayBGM(Sound::EDefaultBGMType::VILLAGE_CONCERT, true, ConcertTrackOf(_activeSetID));
}

// Opens the relic popup for the pressed part, in the board's region or the hall's own if there is
// no board. The return on a missing popup comes before the swipe area is switched off, as no close
// event would switch it on again.
void ConcertHall::OnClickRelicIconSlot(std::int32_t part) {
    AudioController::StopNowPlayingInsertSFX();
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(SetRelicPopup::kTemplate, true) : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<SetRelicPopup>() : nullptr;
    if (popup == nullptr) return;
    auto* board = RegionBoard();
    popup->Init(board != nullptr ? board->Region() : _region, static_cast<GameEnums::RelicPart>(part));
    std::weak_ptr<bool> alive = alive_;
    popup->RelicMountedEvent.AddListener([this, alive](GameEnums::Region region, GameEnums::RelicPart p, const std::string& guid) {
        if (auto a = alive.lock(); a && *a) OnRelicMountedEvent(region, p, guid);
    });
    // The swipe area is off while the popup is open.
    Engine::SceneObject* swipe = gameObject() != nullptr ? SwipeEventTrigger.Resolve(*gameObject()) : nullptr;
    ScreenSteps::SetActive(swipe, false);
    popup->OnClose.AddListener([this, alive] {
        if (auto a = alive.lock(); a && *a && gameObject() != nullptr) ScreenSteps::SetActive(SwipeEventTrigger.Resolve(*gameObject()), true);
    });
}

// The slots are refreshed first, so the equip animation at the end runs on the new relic's icon.
void ConcertHall::OnRelicMountedEvent(GameEnums::Region region, GameEnums::RelicPart part, const std::string& relicGuid) {
    for (const auto& ref : RelicSlots)
        if (auto* slot = gameObject() != nullptr ? ref.ResolveComponent<ConcertHallComponnet::RelicSlot>(*gameObject()) : nullptr) slot->SetRegion(region);
    const std::string active = GetActiveSetID(_region);
    // Compared before _activeSetID is overwritten. Going from no set to A, or from A to B, plays
    // the activation; from A to none, or A staying A, does not.
    const bool changed = active != _activeSetID;
    _activeSetID = active;
    OnSetActiveSetID();
    if (changed && !active.empty())
        if (auto* animation = Activation()) {
            // The name is set before the panel appears.
            animation->SetSetID(active);
            animation->Play();
        }
    // An empty guid means there is no relic to animate in the slot.
    if (!relicGuid.empty())
        if (auto* slot = Slot(part)) slot->PlayEquip();
}

}  // namespace UI::Gear
