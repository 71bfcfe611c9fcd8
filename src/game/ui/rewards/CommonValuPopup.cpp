/*
 * Presents granted valuables in a popup and leads on to what follows, such as gacha results or VIP
 * level-ups. SetAddValuResults fills one of three grids and hides its slots; after the opening
 * animation the slots appear one by one, so the results must be set before it ends. Closing runs
 * through ProcessFinish or the back button, which share closed_ so that just one of them takes
 * effect. The VIP popup shows one level step at a time, and closing it starts the next step.
 */
#include "game/ui/rewards/CommonValuPopup.h"

#include <algorithm>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/meta/TextService.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/VipIcon.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

void SetTextOf(Engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}
}  // namespace

CommonValuPopup::CommonValuPopup() : addValuResults_(std::make_shared<std::vector<ZR::Res::AddValuResult>>()) {}

// Copies the scene references and the timings only. The results list is a new one, so a clone does
// not write into the list of the popup it was copied from.
CommonValuPopup::CommonValuPopup(const CommonValuPopup& o)
    : ModalUI(o),
      TitleText(o.TitleText),
      DescTextPanel(o.DescTextPanel),
      DescText(o.DescText),
      M1ValuIconGridPanel(o.M1ValuIconGridPanel),
      M1ValuIconGrid(o.M1ValuIconGrid),
      M2ValuIconGridPanel(o.M2ValuIconGridPanel),
      M2ValuIconGrid(o.M2ValuIconGrid),
      ScrollableValuIconGridPanel(o.ScrollableValuIconGridPanel),
      ScrollableValuIconGrid(o.ScrollableValuIconGrid),
      OptainAnimationGap(o.OptainAnimationGap),
      OpeningAnimationLength(o.OpeningAnimationLength),
      addValuResults_(std::make_shared<std::vector<ZR::Res::AddValuResult>>()) {}

// The running waits call back into this popup, so they are stopped first. All three grids are
// cleaned, not just the chosen one, since an earlier call may have filled another.
CommonValuPopup::~CommonValuPopup() {
    if (obtainWait_) obtainWait_->Kill(false);
    if (openingWait_) openingWait_->Kill(false);
    for (int i = 0; i < 3; ++i)
        if (UI::IValuSlotGrid* grid = gameObject() ? Grid(i) : nullptr) grid->CleanUp();
}

// Up to 5 valuables go to the first grid, 6 to 10 to the second, and 11 or more to the scrollable
// one. An empty list also picks the first.
int CommonValuPopup::GridIndexFor(std::size_t count) {
    if (count <= 5) return 0;
    if (count <= 10) return 1;
    return 2;
}

// The order here must match Grid and the numbers from GridIndexFor; an index outside 0 to 2 reads
// past the array.
Engine::SceneObject* CommonValuPopup::Panel(int index) const {
    const Engine::ObjectRef* refs[] = {&M1ValuIconGridPanel, &M2ValuIconGridPanel, &ScrollableValuIconGridPanel};
    return refs[index]->Resolve(*gameObject());
}

// Searches the components for the first one that implements the grid interface, so any grid class
// can be placed on the object.
UI::IValuSlotGrid* CommonValuPopup::Grid(int index) const {
    const Engine::ObjectRef* refs[] = {&M1ValuIconGrid, &M2ValuIconGrid, &ScrollableValuIconGrid};
    Engine::SceneObject* object = refs[index]->Resolve(*gameObject());
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* grid = dynamic_cast<UI::IValuSlotGrid*>(c.get())) return grid;
    return nullptr;
}

UI::IValuSlotGrid* CommonValuPopup::GetIconGrid() const { return Grid(GridIndexFor(valus_.size())); }

// Can be called again with new results. The gacha results are kept apart for ProcessFinish, and
// valus_ must be complete before the overflow check and the grid choice, which both read it.
void CommonValuPopup::SetAddValuResults(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& openerTag) {
    _addValusByGachaArray.clear();
    for (const auto& r : addValuResults)
        if (r.FromGacha()) _addValusByGachaArray.push_back(r.addedValusByGacha);
    *addValuResults_ = addValuResults;
    _openerTag = openerTag;

    valus_.clear();
    for (const auto& r : addValuResults) valus_.push_back(r.FinalValuObj());

    overflowed_ = CheckStorageOverflow();
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (overflowed_ && env.hub) env.hub->OpenToastMessage("TOASTMSG_ITEM_STACK_FULL");

    const int chosen = GridIndexFor(valus_.size());
    for (int i = 0; i < 3; ++i)
        if (Engine::SceneObject* panel = Panel(i)) panel->SetActive(i == chosen);
    if (UI::IValuSlotGrid* grid = Grid(chosen)) {
        // The grid creates its slots for all valuables at once, and they are hidden straight away
        // so that ObtainNext can reveal them in turn.
        grid->Init(valus_);
        for (Engine::SceneObject* slot : grid->Slots()) slot->SetActive(false);
    }
}

// True as soon as one valuable would pass its stack limit. With a maxCount of 100 and 98 held, a
// grant of 2 still fits while 3 gives 101 and counts as overflow. Items have their limit in their
// own record, gear and relics share a constant each, and a limit below 1 means no limit.
bool CommonValuPopup::CheckStorageOverflow() const {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    World::WorldFacade* world = env.world;
    const auto* gameData = world ? world->GameData() : nullptr;
    if (!gameData) return false;
    const auto g = world->Constant<std::int32_t>("GEAR_MAX_STACK_COUNT");
    const auto r = world->Constant<std::int32_t>("RELIC_MAX_STACK_COUNT");
    for (const auto& valu : valus_) {
        if (!valu) continue;
        if (valu->category == "ITM" && valu->ITM) {
            const auto* item = gameData->Get<GameData::JsonObject::Item>(valu->ITM->itemID);
            // Counts are added in 64 bits: a huge grant cannot wrap round below the limit.
            if (item && item->maxCount >= 1 &&
                static_cast<std::int64_t>(world->GetInvenItemCount(valu->ITM->itemID)) + valu->ITM->count > item->maxCount)
                return true;
        } else if (valu->category == "GER" && valu->GER) {
            const auto* gear = gameData->Get<GameData::JsonObject::Gear>(valu->GER->gearID);
            if (gear && g >= 1 && static_cast<std::int64_t>(world->GetColdGearCount(valu->GER->gearID)) + valu->GER->count > g)
                return true;
        } else if (valu->category == "RLC" && valu->RLC) {
            // A relic valuable has no count of its own here and stands for one piece.
            const auto* relic = gameData->Get<GameData::JsonObject::Relic>(valu->RLC->typeID);
            if (relic && r >= 1 && static_cast<std::int64_t>(world->GetColdRelicCount(valu->RLC->typeID)) + 1 > r) return true;
        }
    }
    return false;
}

// The value is a text id that is looked up, unlike SetDesc, which shows its string as given.
void CommonValuPopup::SetTitleText(const std::string& value) {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    SetTextOf(TitleText.Resolve(*gameObject()), env.text ? env.text->Get(value) : value);
}

void CommonValuPopup::SetDesc(const std::string& desc) {
    SetTextOf(DescText.Resolve(*gameObject()), desc);
    // An empty description hides the panel, so no empty box is left in the popup.
    if (Engine::SceneObject* panel = DescTextPanel.Resolve(*gameObject())) panel->SetActive(!desc.empty());
}

// Runs once per popup. The end of the opening comes either from an event in the animator's clip
// or, when there is no animator with a controller, from a timed wait; both lead to
// OnOpenAnimationFinishedEvent.
void CommonValuPopup::PlayOpeningAnimation() {
    if (openingStarted_) return;
    openingStarted_ = true;
    IsPlayingOpeningAnimation = true;
    Engine::SceneObject* self = gameObject();
    if (!self) return;
    const std::weak_ptr<Engine::SceneObject> alive = self->Weak();
    if (auto* animator = self->GetComponent<Engine::ControllerAnimator>(); animator && animator->controller()) {
        // Assigning onEvent replaces an earlier handler. The clip must carry an event with exactly
        // this function name, or the slots stay hidden.
        animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (!alive.expired() && e.function == "OnOpenAnimationFinishedEvent") OnOpenAnimationFinishedEvent();
        };
        return;
    }
    // The tween changes nothing: its getter and setter are empty, and it serves only as a timer of
    // OpeningAnimationLength.
    openingWait_ = Engine::TweenerRunner::Unscaled().To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, OpeningAnimationLength);
    openingWait_->OnComplete([this, alive] {
        if (alive.expired()) return;
        openingWait_.reset();
        OnOpenAnimationFinishedEvent();
    });
}

void CommonValuPopup::OnOpenAnimationFinishedEvent() {
    IsPlayingOpeningAnimation = false;
    // A finish event that arrives while slots are still being revealed is ignored, so the sequence
    // does not restart halfway.
    if (obtaining_) return;
    obtainSlots_.clear();
    obtainAlive_.clear();
    // The slots are noted with weak handles because the reveal is spread over time and a slot may
    // be destroyed before its turn.
    if (UI::IValuSlotGrid* grid = GetIconGrid())
        for (Engine::SceneObject* slot : grid->Slots()) {
            obtainSlots_.push_back(slot);
            obtainAlive_.push_back(slot->Weak());
        }
    obtaining_ = true;
    ObtainNext(0);
}

// Reveals one slot and then waits before the next. Three slots appear at 0, 1 and 2 gaps, and
// obtaining_ is cleared after the third gap. A slot that is gone is skipped but still takes up its
// gap.
void CommonValuPopup::ObtainNext(std::size_t index) {
    if (index >= obtainSlots_.size()) {
        obtaining_ = false;
        return;
    }
    if (!obtainAlive_[index].expired()) {
        Engine::SceneObject* slot = obtainSlots_[index];
        slot->SetActive(true);
        // The grid's layout group places only the shown slots: lay them out again with this one.
        if (Engine::SceneObject* grid = slot->parent()) Engine::RebuildLayout(*grid);
        if (Engine::ParamAnimator* animator = UI::AnimatorOn(slot)) animator->SetTrigger(ObtainTrigger);
    }
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    obtainWait_ = Engine::TweenerRunner::Unscaled().To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, OptainAnimationGap);
    obtainWait_->OnComplete([this, alive, index] {
        if (alive.expired()) return;
        // The finished wait is released before the next step, because ObtainNext stores a new wait
        // in the same member and a later reset would drop that one.
        obtainWait_.reset();
        ObtainNext(index + 1);
    });
}

// Listens for popup events only while enabled; OnDisable takes the same handler off the bus again.
void CommonValuPopup::OnEnable() {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (env.bus && gameObject()) env.bus->StartListening<ICommonValuePopupEventHandler>(*gameObject());
}

void CommonValuPopup::OnDisable() {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (env.bus && gameObject()) env.bus->StopListening<ICommonValuePopupEventHandler>(*gameObject());
}

void CommonValuPopup::Start() {
    // The touch area covers the popup: a touch anywhere closes it, also while icons appear.
    if (Engine::SceneObject* touch = gameObject()->Find(TouchAreaPath))
        if (auto* button = touch->GetComponent<Engine::Button>()) {
            const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
            button->onClick.AddListener([this, alive] {
                if (!alive.expired()) Touched();
            });
        }
    PlayOpeningAnimation();
}

// The sound and the open event wait for the first frame instead of Start, and firstFrame_ keeps
// them from repeating.
void CommonValuPopup::Update() {
    if (!firstFrame_) return;
    firstFrame_ = false;
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (env.playSfx) env.playSfx("UI_COMMON_REWARD_POPUP");
    CreateInputEvent(static_cast<std::int32_t>(ZRInput::UIEvent::CommonValuPopupEventT::open));
}

// Reports a popup event as a new input entity. The number is cast back to the enum unchecked, so
// callers must pass one of its values.
void CommonValuPopup::CreateInputEvent(std::int32_t eventType) {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (!env.input) return;
    env.input->CreateEntity()->AddZRInputUIEventCommonValuPopup(static_cast<ZRInput::UIEvent::CommonValuPopupEventT>(eventType));
}

// The normal way out: gacha results open their own screen, then the closing event is sent. Close
// comes last because the popup may no longer exist after it, and everything before reads its
// members.
void CommonValuPopup::ProcessFinish() {
    if (closed_) return;
    closed_ = true;
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (!_addValusByGachaArray.empty() && env.openGachaOpenUI) env.openGachaOpenUI(_addValusByGachaArray);
    // A popup opened with the hero level-up tag reports its own kind of closing, so that listeners
    // can tell the two apart.
    CreateInputEvent(static_cast<std::int32_t>(_openerTag == HeroLevelUpTag ? ZRInput::UIEvent::CommonValuPopupEventT::closedAfterLevelUp
                                                                          : ZRInput::UIEvent::CommonValuPopupEventT::closed));
    Close();
}

void CommonValuPopup::Close() {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (env.hub) env.hub->CloseModal(*gameObject());
    else CloseModal();
}

// Unlike ProcessFinish, this way out opens no gacha screen and creates no closing input event; it
// signals the end of the nightmare skip and starts the VIP level-up chain.
void CommonValuPopup::OnAndroidBackButton() {
    if (closed_) return;
    closed_ = true;
    // The popup may be gone once the modal is closed: everything after uses only the services.
    const RewardPopupEnv env = RewardPopupEnv::Of(*this);
    Close();
    if (env.bus) env.bus->TriggerEvent<INightmareSkipFinishEventHandler>([](INightmareSkipFinishEventHandler& h) { h.NightmareSkipFinish(); });
    if (env.hub && env.world) RunVipLevelUpChain(*env.hub, *env.world);
}

void CommonValuPopup::OnGenerateVIPLevelUpEffect() {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (env.hub && env.world) RunVipLevelUpChain(*env.hub, *env.world);
}

// Shows missed VIP levels one popup at a time. With AlreadyVIPLevel at 2 and a shop level of 4, it
// shows 2 to 3, then 3 to 4 once the first is closed, and then stops. If the popup cannot be
// opened, the level stays as it was and a later call tries again.
void RunVipLevelUpChain(UI::IRewardHub& hub, World::WorldFacade& world) {
    // An account without its shop VIP level (not yet loaded) has no level-up to show.
    if (!world.Context().hasWorldHeroShopVipLevel()) return;
    const std::int32_t already = world.AlreadyVIPLevel;
    if (already >= World::GetShopVipLevel(world)) return;
    Engine::SceneObject* modal = hub.PushModal(VipLevelUpPopup::TemplatePath);
    if (!modal) return;
    if (auto* popup = modal->GetComponent<VipLevelUpPopup>()) popup->Init(already, already + 1);
    UI::IRewardHub* hubPtr = &hub;
    World::WorldFacade* worldPtr = &world;
    // The next step hangs on the modal's closing, so hub and world must outlive the popup. Taking
    // the maximum keeps the stored level from falling if it was raised in the meantime.
    hub.AddModalCloseListener(*modal, [hubPtr, worldPtr, already] {
        worldPtr->AlreadyVIPLevel = std::max(worldPtr->AlreadyVIPLevel, already + 1);
        RunVipLevelUpChain(*hubPtr, *worldPtr);
    });
}

VipLevelUpPopup::VipLevelUpPopup(const VipLevelUpPopup& o)
    : ModalUI(o),
      BeforeIconSlot(o.BeforeIconSlot),
      AfterIconSlot(o.AfterIconSlot),
      ValuIconGrid(o.ValuIconGrid),
      BeforeLevel(o.BeforeLevel),
      AfterLevel(o.AfterLevel),
      TouchArea(o.TouchArea) {}

VipLevelUpPopup::~VipLevelUpPopup() { CleanUp(); }

void VipLevelUpPopup::Awake() {
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* touch = TouchArea.Resolve(*gameObject()))
        if (auto* button = touch->GetComponent<Engine::Button>()) button->onClick.AddListener([this] { OnAndroidBackButton(); });
    // Closing gives back the icons and the grid at once, without waiting for the destructor, which
    // calls CleanUp again.
    OnClose.AddListener([this] { CleanUp(); });
}

void VipLevelUpPopup::OnAndroidBackButton() {
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    if (env.hub) env.hub->CloseModal(*gameObject());
    else CloseModal();
}

// The level before is left out and the level after is included: 2 to 4 merges the rewards of
// levels 3 and 4. The list is empty when after is not above before. The 64-bit counter lets the
// loop end even when after is the largest 32-bit value.
ZR::Types::Valu::ValuList VipLevelUpPopup::RewardsBetween(World::WorldFacade& world, std::int32_t before, std::int32_t after) {
    ZR::Types::Valu::ValuList rewards;
    for (std::int64_t level = std::int64_t{before} + 1; level <= after; ++level)
        ZR::Types::Valu::ValuObjUtil::AddValuIntoListMergingIMMUTABLE(rewards, World::GetVipRewardsFor(world, static_cast<std::int32_t>(level)));
    return rewards;
}

void VipLevelUpPopup::Init(std::int32_t before, std::int32_t after) {
    Before = before;
    After = after;
    Engine::SceneObject* self = gameObject();
    if (!self) return;
    // Gives back the icons of an earlier call before new ones are taken, as the pointers below are
    // overwritten.
    CleanUp();
    const RewardPopupEnv& env = RewardPopupEnv::Of(*this);
    // Without a world or its game data the icons and rewards are left out, while the level
    // numbers, the sound and the animation still come.
    if (env.world != nullptr && env.world->GameData() != nullptr) {
        beforeIcon_ = Icons::TakeVipIcon(*env.world->GameData(), before, BeforeIconSlot.Resolve(*self));
        afterIcon_ = Icons::TakeVipIcon(*env.world->GameData(), after, AfterIconSlot.Resolve(*self));
        if (auto* grid = ValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) grid->Init(RewardsBetween(*env.world, before, after));
    }
    SetTextOf(BeforeLevel.Resolve(*self), std::to_string(before));
    SetTextOf(AfterLevel.Resolve(*self), std::to_string(after));
    if (env.playSfx) env.playSfx(kLevelUpSfx);
    Engine::ParamAnimator& animator = AnimatorOn(*self);
    // Clears a trigger left pending by an earlier Init, so that the animation is asked for just
    // once.
    animator.ResetTrigger(kLevelUpTrigger);
    animator.SetTrigger(kLevelUpTrigger);
}

Engine::SceneObject* VipLevelUpPopup::BeforeIcon() const { return beforeIcon_ != nullptr ? beforeIcon_->gameObject() : nullptr; }
Engine::SceneObject* VipLevelUpPopup::AfterIcon() const { return afterIcon_ != nullptr ? afterIcon_->gameObject() : nullptr; }

// Runs on refill, on close and on destruction, so it has to cope with icons that were never taken
// and with repeated calls.
void VipLevelUpPopup::CleanUp() {
    Icons::ReturnVipIcon(beforeIcon_);
    Icons::ReturnVipIcon(afterIcon_);
    if (Engine::SceneObject* self = gameObject())
        if (auto* grid = ValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) grid->CleanUp();
}

}  // namespace UI
