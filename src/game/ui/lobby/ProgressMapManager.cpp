/*
 * Runs the lobby's map of the current zone together with its idle-reward panel, all reading one
 * ProgressMapDataHelper that the manager owns and lends out by pointer. Awake resolves the
 * authored references, Initialize fills the helper and hands it to the children with their
 * callbacks, and Start paints everything through SetProgressMap. A won battle enters at
 * OnClearMainFieldBattle and comes back at OnFinishClearAnimation, which chooses between prompts,
 * the next battle and giving touches back; m_bAutoGoToNext and _isPlayingAnimation carry the state
 * between the two. The reward panel folds and unfolds on its own, after a short delay whenever it
 * is shown.
 */
#include "game/ui/lobby/ProgressMapManager.h"

#include <cmath>
#include <limits>

#include "contexts/StartContext.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"
#include "game/ui/lobby/ZoneFlags.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;

namespace {

// The panel's fold clips: "Open" and "Close" each play once and rest at their end.
std::shared_ptr<const Engine::AnimatorController> FoldController() {
    // Built on the first call and then shared by the panels; the pointer is to const, so no panel
    // can change the clips for another.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "IdleRewardPanel";
        c->defaultState = "Closed";
        c->states = {{"Closed", 0.0f, false, 1.0f, {}, {}}, {"Open", 0.25f, false, 1.0f, {}, {}}, {"Close", 0.25f, false, 1.0f, {}, {}}};
        // Neither transition names a source state, so each hangs on its trigger alone. The trigger
        // names have to match the ones UpdateState sets.
        c->transitions = {{"", "Open", {{Engine::AnimatorCondition::Kind::Trigger, "Open"}}, false},
                          {"", "Close", {{Engine::AnimatorCondition::Kind::Trigger, "Close"}}, false}};
        c->Finish();
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace

// ---- small widgets ----

void UIRewardAmountElement::SetRewardAmountText(const std::string& strTextID, std::int64_t lAmountPerMinute) {
    if (!m_kAmountText) return;
    const std::string amount = Utilities::ZRInteger::FormattedStr(lAmountPerMinute);
    // A LocalizedText gets the id and the amount separately; a plain Text can only take a finished
    // string, so that one is formatted here.
    if (auto* text = m_kAmountText->GetComponent<LocalizedText>()) {
        const ZR::Text::FormatArg args[] = {amount};
        text->SetText(strTextID, args);
    } else if (auto* plain = m_kAmountText->GetComponent<Engine::Text>()) {
        plain->text = ZR::Text::Format(strTextID, {amount});
    }
}


// The row is a throwaway set of pointers built on each call, so nothing is cached between updates.
// With AmountText unset, the object itself is taken as the text.
void RewardAmountElementComp::SetRewardAmountText(const std::string& textID, std::int64_t amount) {
    UIRewardAmountElement row;
    row.m_kInfoPanel = gameObject();
    row.m_kAmountText = AmountText.set ? AmountText.Resolve(*gameObject()) : gameObject();
    row.m_kIcon = Icon.set ? Icon.Resolve(*gameObject()) : nullptr;
    row.SetRewardAmountText(textID, amount);
}

// A LocalizedText wins when the object carries both kinds of text; with neither, nothing is
// written.
void UIFieldTitleInfo::SetTitleText(const std::string& strText) {
    if (auto* localized = m_kTitleText.ResolveComponent<LocalizedText>(*gameObject()))
        localized->SetText(strText);
    else if (auto* text = m_kTitleText.ResolveComponent<Engine::Text>(*gameObject()))
        text->text = strText;
}

// Uses a short-lived helper of its own, so the title can be refreshed without a ProgressMapManager
// having been initialised.
void UIFieldTitleInfo::UpdateFieldTitle() {
    MainLobby::ProgressMapDataHelper helper;
    helper.Initialize(MainLobby::LobbyEnv::Of(*this).world);
    SetTitleText(helper.GetCurrentAreaTitleText());
}

namespace MainLobby {

// ---- idle-reward panel ----

UIIdleBattleRewardAmountInfo::UIIdleBattleRewardAmountInfo(const UIIdleBattleRewardAmountInfo& o)
    : Engine::Behaviour(o), elapsedTimeInfoRef(o.elapsedTimeInfoRef), animatorRef(o.animatorRef), foldButtonRef(o.foldButtonRef),
      rowRefs(o.rowRefs) {}

// The flag goes down first, so a callback still held by the tweener or the fold button turns back
// before it touches this object.
UIIdleBattleRewardAmountInfo::~UIIdleBattleRewardAmountInfo() {
    *alive_ = false;
    KillOpening();
}

// A missing widget reads as 0, which the manager can pass straight on to the chest box.
double UIIdleBattleRewardAmountInfo::GetStackedTime() const {
    const UIIdleBattleElapsedTimeInfo* info = ElapsedTimeInfo();
    return info != nullptr ? info->StackedTime() : 0.0;
}

UIIdleBattleElapsedTimeInfo* UIIdleBattleRewardAmountInfo::ElapsedTimeInfo() const {
    return gameObject() != nullptr ? elapsedTimeInfoRef.ResolveComponent<UIIdleBattleElapsedTimeInfo>(*gameObject()) : nullptr;
}

// The helper is borrowed, not owned: it has to outlive this panel's use of it, which ends when
// OnDestroy clears the pointer. Setting _isInitialized also lets OnEnable start the unfolding from
// now on.
void UIIdleBattleRewardAmountInfo::Initialize(const ProgressMapDataHelper* kDataHelper, std::function<void(double)> funcOnUpdatStackedTime) {
    _isInitialized = true;
    m_kMapDataHelper = kDataHelper;
    if (UIIdleBattleElapsedTimeInfo* info = ElapsedTimeInfo()) info->Initialize(kDataHelper, std::move(funcOnUpdatStackedTime));
    // Each call adds one more listener, and two would flip the panel twice per press, so a panel
    // is to be initialised once.
    if (auto* button = foldButtonRef.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) {
        std::weak_ptr<bool> alive = alive_;
        button->onClick.AddListener([this, alive] {
            if (auto a = alive.lock(); a && *a) OnClickButton();
        });
    }
}

void UIIdleBattleRewardAmountInfo::UpdateRewardAmountPanel() {
    if (UIIdleBattleElapsedTimeInfo* info = ElapsedTimeInfo()) info->UpdateStackedTime();
    UpdateRewardAmountInfo();
}

std::int64_t UIIdleBattleRewardAmountInfo::AmountPerMinute(double clearsPerMinute, double dropPerClear) {
    const double amount = clearsPerMinute * dropPerClear;
    // Truncated towards zero; an amount no 64-bit integer holds shows as nothing.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9.2e18) return 0;
    // The bound sits just under the largest 64-bit value, about 9.223e18, because converting a
    // double outside the range is undefined. For example 1.5 clears a minute at 7 per clear make
    // 10.5 and show as 10, while 0.4 at 2 make 0.8 and show as 0.
    return static_cast<std::int64_t>(amount);
}

// Without a helper, a world or a current zone the rows keep the text they had.
void UIIdleBattleRewardAmountInfo::UpdateRewardAmountInfo() {
    if (m_kMapDataHelper == nullptr || m_kMapDataHelper->World() == nullptr) return;
    const GD::FieldZoneV2* zone = m_kMapDataHelper->GetCurrZoneInfo();
    if (zone == nullptr) return;
    World::WorldFacade& world = *m_kMapDataHelper->World();
    const double perMinute = m_kMapDataHelper->GetRewardAmountAffectValue();
    const struct {
        CrnType type;
        const char* textID;
    } rows[] = {{CrnType::gold, REWARD_GOLD_TEXT_ID}, {CrnType::crystal, REWARD_CRYSTAL_TEXT_ID}, {CrnType::essence, REWARD_ESSENCE_TEXT_ID}};
    // Rows are matched by position, so rowRefs must be authored in the order gold, crystal,
    // essence. With two references only gold and crystal are filled; a fourth would be ignored,
    // and one that does not resolve is skipped.
    for (std::size_t i = 0; i < 3 && i < rowRefs.size(); ++i) {
        auto* row = rowRefs[i].ResolveComponent<RewardAmountElementComp>(*gameObject());
        if (row == nullptr) continue;
        row->SetRewardAmountText(rows[i].textID,
                                 AmountPerMinute(perMinute, world.GetIdleRewardDropCrnPerClearTime(rows[i].type, zone->zone, true)));
    }
}

// Flips the state instead of setting it, for the button and for the end of the opening delay
// alike. From the folded state that OnDisable leaves, the delay's flip therefore unfolds the
// panel.
void UIIdleBattleRewardAmountInfo::OnClickButton() {
    _isOpen = !_isOpen;
    UpdateState();
}

void UIIdleBattleRewardAmountInfo::UpdateState() {
    // With no animator authored, the panel's own object is animated.
    Engine::SceneObject* at = animatorRef.set ? animatorRef.Resolve(*gameObject()) : gameObject();
    if (at == nullptr) return;
    Engine::ControllerAnimator& animator = ControllerOn(*at, FoldController());
    // Both triggers are cleared before one is set, so two quick presses cannot leave the opposite
    // trigger waiting and play the wrong clip afterwards.
    animator.ResetTrigger("Close");
    animator.ResetTrigger("Open");
    animator.SetTrigger(_isOpen ? "Open" : "Close");
}

void UIIdleBattleRewardAmountInfo::KillOpening() {
    if (_openingAnimation) _openingAnimation->Kill();
    _openingAnimation.reset();
}

// Start and OnEnable can both come here for one showing. Killing the earlier delay keeps a single
// flip; two would unfold the panel and fold it again.
void UIIdleBattleRewardAmountInfo::StartOpening() {
    KillOpening();
    // The unscaled runner counts real time, so a change of game speed does not stretch the delay.
    _openingAnimation = Engine::TweenerRunner::Unscaled().Sequence();
    _openingAnimation->AppendInterval(OPEN_DELAY);
    std::weak_ptr<bool> alive = alive_;
    _openingAnimation->OnComplete([this, alive] {
        // The flag is asked before any member is touched, since the tweener may still hold this
        // callback once the panel is gone.
        if (auto a = alive.lock(); !a || !*a) return;
        _openingAnimation.reset();
        OnClickButton();
    });
}

void UIIdleBattleRewardAmountInfo::Start() { StartOpening(); }

void UIIdleBattleRewardAmountInfo::OnEnable() {
    // Before Initialize, showing the panel does nothing here and the first unfolding is left to
    // Start.
    if (_isInitialized) StartOpening();
}

void UIIdleBattleRewardAmountInfo::OnDisable() {
    // The delay is killed first, or its end would flip the panel open while it is hidden.
    KillOpening();
    _isOpen = false;
    UpdateState();
}

// Once the helper pointer is cleared, a late UpdateRewardAmountInfo returns at its first check.
void UIIdleBattleRewardAmountInfo::OnDestroy() {
    KillOpening();
    for (const Engine::ObjectRef& ref : rowRefs)
        if (auto* row = ref.ResolveComponent<RewardAmountElementComp>(*gameObject())) row->Destroy();
    rowRefs.clear();
    m_kMapDataHelper = nullptr;
}

// ---- progress map ----

ProgressMapManager::ProgressMapManager(const ProgressMapManager& o)
    : Engine::Behaviour(o), IMainFieldBattleClearEventHandler(), IAccountLevelUpCheckable(), rewardAmountInfoRef(o.rewardAmountInfoRef),
      zoneFlagManagerRef(o.zoneFlagManagerRef), chestBoxRef(o.chestBoxRef), stageConditionRef(o.stageConditionRef),
      backgroundSlotRef(o.backgroundSlotRef) {}

// OnDestroy is public and also runs from here, so whatever is added to it must bear being run
// twice.
ProgressMapManager::~ProgressMapManager() { OnDestroy(); }

// Has to run before Initialize: a child still unresolved there is null and is passed over without
// a message.
void ProgressMapManager::Awake() {
    const Engine::SceneObject& self = *gameObject();
    m_kRewardAmountInfo = rewardAmountInfoRef.ResolveComponent<UIIdleBattleRewardAmountInfo>(self);
    m_kZoneFlagManager = zoneFlagManagerRef.ResolveComponent<ZoneFlagManager>(self);
    m_kChestBox = chestBoxRef.ResolveComponent<UIProgressMapChestBox>(self);
    StageCondition = stageConditionRef.ResolveComponent<Engine::Text>(self);
    BackgroundSlot = backgroundSlotRef.set ? backgroundSlotRef.Resolve(self) : nullptr;
}

// Listeners hear changes only, and the flag is written before the event so that they read the new
// value.
void ProgressMapManager::SetIsPlayingAnimation(bool value) {
    if (value == _isPlayingAnimation) return;
    _isPlayingAnimation = value;
    IsPlayingAnimationChangedEvent.Invoke();
}

void ProgressMapManager::Initialize(UIFieldTitleInfo* kTitleInfo, std::function<void()> funcEnterIdleBattle) {
    SetIsPlayingAnimation(false);
    m_kMapTitleInfo = kTitleInfo;
    m_FuncOnClickStartIdleBattleButton = std::move(funcEnterIdleBattle);
    // listening_ keeps a second Initialize from registering twice. If there is no event bus yet,
    // the flag stays false and a later call can still register.
    if (EventManager* bus = UI::GameInst::EventManager; bus != nullptr && !listening_) {
        bus->StartListening<IMainFieldBattleClearEventHandler>(*gameObject());
        listening_ = true;
    }
    const LobbyEnv env = LobbyEnv::Of(*this);
    // The helper is filled before its address goes to the children, which read the zone and the
    // world through it.
    m_kMapDataHelper.Initialize(env.world, env.start);
    if (m_kRewardAmountInfo != nullptr)
        m_kRewardAmountInfo->Initialize(&m_kMapDataHelper, [this](double t) { OnUpdateChestBox(t); });
    if (m_kZoneFlagManager != nullptr) m_kZoneFlagManager->Initialize(&m_kMapDataHelper, [this] { OnFinishClearAnimation(); });
    // Comes after the reward panel's Initialize because the chest's first step is taken from that
    // panel's stacked time; without a panel it starts from 0.
    if (m_kChestBox != nullptr) m_kChestBox->Initialize(m_kRewardAmountInfo != nullptr ? m_kRewardAmountInfo->GetStackedTime() : 0.0);
    // The chest's button sits on the same object as the chest widget, so one reference serves
    // both. The listener holds the scene object weakly and ignores a press once that object is
    // gone.
    if (auto* chest = chestBoxRef.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) {
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        chest->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickRewardBox();
        });
    }
}

void ProgressMapManager::Start() {
    SetProgressMap();
}

// A full repaint for the current zone that plays no sequence: the flags are simply set here, where
// OnClearMainFieldBattle has them act out the change.
void ProgressMapManager::SetProgressMap() {
    if (m_kMapTitleInfo != nullptr) m_kMapTitleInfo->SetTitleText(m_kMapDataHelper.GetCurrentAreaTitleText());
    if (m_kRewardAmountInfo != nullptr) m_kRewardAmountInfo->UpdateRewardAmountPanel();
    if (m_kZoneFlagManager != nullptr) m_kZoneFlagManager->SetZoneFlags();
    SetBackground(CurrentBackgroundID());
    UpdateStageCondition();
}

// With no zone or area the id is built from Region::NULL_VAL. The result is both the tail of the
// template path and the value compared with _backgroundID to see whether the region has changed.
std::string ProgressMapManager::CurrentBackgroundID() const {
    const GD::FieldZoneV2* zone = m_kMapDataHelper.GetCurrZoneInfo();
    const GD::FieldArea* area = zone != nullptr ? zone->Area() : nullptr;
    return "PMB_" + ZR::EnumToString(area != nullptr ? area->Region : GameEnums::Region::NULL_VAL);
}

void ProgressMapManager::SetBackground(const std::string& backgroundID) {
    // The id is kept even when there is no slot to fill, so later comparisons follow the region
    // and not what is on screen.
    _backgroundID = backgroundID;
    // The old background goes before the new one is made, so the slot does not hold two, and the
    // pointer is cleared because its object no longer exists.
    if (_background != nullptr && _background->parent() != nullptr) _background->parent()->DestroyChild(*_background);
    _background = nullptr;
    if (BackgroundSlot != nullptr) _background = LobbyEnv::InstantiateUI("MainLobby/ProgressMapBackgrounds/" + backgroundID, *BackgroundSlot);
}

void ProgressMapManager::UpdateStageCondition() {
    const GD::FieldZoneV2* zone = m_kMapDataHelper.GetCurrZoneInfo();
    if (zone == nullptr || StageCondition == nullptr || m_kMapDataHelper.World() == nullptr) return;
    // Orders count from 0 and the text from 1: in an area whose highest order is 9, the zone of
    // order 2 shows "3/10". Starting from the zone's own order keeps the total from falling below
    // the current number.
    std::int32_t lastOrder = zone->order;
    for (const GD::FieldZoneV2* row : m_kMapDataHelper.World()->GameData()->GetList<GD::FieldZoneV2>())
        if (row->area == zone->area && row->order > lastOrder) lastOrder = row->order;
    StageCondition->text = std::to_string(zone->order + 1) + "/" + std::to_string(lastOrder + 1);
}

// The cover is moved by an event and its state is not remembered here, so each path has to send
// its own lowering.
void ProgressMapManager::ActivateTouchBlockCover(bool value) {
    if (EventManager* bus = UI::GameInst::EventManager)
        bus->TriggerEvent<IActivateTouchBlockCoverEventHandler>(
            [value](IActivateTouchBlockCoverEventHandler& h) { h.OnActivateTouchBlockCoverEvent(value); });
}

void ProgressMapManager::OnClearMainFieldBattle(bool bGotoNext) {
    // Kept for OnFinishClearAnimation, which runs later and has no other way to know what the
    // player chose.
    m_bAutoGoToNext = bGotoNext;
    if (m_kRewardAmountInfo != nullptr) m_kRewardAmountInfo->UpdateRewardAmountPanel();
    // Raised before the flags are told to move, because the finish callback is what lowers it
    // again. In the reverse order, a finish that came first would leave it set.
    SetIsPlayingAnimation(true);
    // Without a flag manager nobody would report the end, so the change counts as an area clear
    // and the finish step is called by hand.
    const EZoneClearState state = m_kZoneFlagManager != nullptr ? m_kZoneFlagManager->ExecuteZoneChange() : EZoneClearState::AREA_CLEAR;
    if (m_kZoneFlagManager == nullptr) OnFinishClearAnimation();
    // A cleared area shows its new title now and gives touches back. Within an area the cover goes
    // up only if the player goes on, and stays until the finish step decides.
    if (state == EZoneClearState::AREA_CLEAR) {
        if (m_kMapTitleInfo != nullptr) m_kMapTitleInfo->SetTitleText(m_kMapDataHelper.GetCurrentAreaTitleText());
        ActivateTouchBlockCover(false);
    } else if (bGotoNext) {
        ActivateTouchBlockCover(true);
    }
}

void ProgressMapManager::OnFinishClearAnimation() {
    SetIsPlayingAnimation(false);
    // Compared by id, so moving to another zone of the same region keeps the background object.
    if (const std::string background = CurrentBackgroundID(); background != _backgroundID) SetBackground(background);
    const GD::FieldZoneV2* zone = m_kMapDataHelper.GetCurrZoneInfo();
    World::WorldFacade* world = m_kMapDataHelper.World();
    // Both prompts depend on the zone that has just become current; without a zone or world
    // neither opens.
    bool review = false, link = false;
    if (zone != nullptr && world != nullptr) {
        review = World::IsUnlockedAtZone(*world, "store_review", zone->area, zone->order);
        link = World::IsUnlockedAtZone(*world, "account_not_link", zone->area, zone->order);
    }
    const bool connected = IsAccountAnyConnected(m_kMapDataHelper.Start());
    // A player who stays may see both prompts, the review one first. One who goes on sees at most
    // one, and that prompt takes the place of entering the battle: with both due, staying opens
    // two and going on opens only the review.
    if (!m_bAutoGoToNext) {
        ActivateTouchBlockCover(false);
        if (review) ShowStoreReviewPopup();
        if (link && !connected) ShowAccountLinkPopup();
    } else if (review) {
        ActivateTouchBlockCover(false);
        ShowStoreReviewPopup();
    } else if (link && !connected) {
        ActivateTouchBlockCover(false);
        ShowAccountLinkPopup();
    } else if (zone != nullptr && zone->order > 0 && m_FuncOnClickStartIdleBattleButton) {
        // Every outcome of the enter flow lowers the cover.
        m_FuncOnClickStartIdleBattleButton();
    } else {
        // The first zone of a new area: the player is not taken on, and touches come back.
        ActivateTouchBlockCover(false);
    }
    // The clear event leaves the counter alone; it moves on here, on every path.
    UpdateStageCondition();
}

// Refused for the whole automatic run, not just while flags move: m_bAutoGoToNext stays set after
// the sequence until OnFinishAutoGoToNextState or a later clear resets it.
bool ProgressMapManager::IsPossibleAccountLevelUp() { return !m_bAutoGoToNext && !_isPlayingAnimation; }

void ProgressMapManager::OnClickRewardBox() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal("MainLobby/AutoHuntingRewardPopup", false, "") : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<UIIdleBattleRewardPopup>() : nullptr;
    // The popup gets the chest step shown at this moment, or 0 without a chest, and borrows the
    // manager's helper, so the manager has to outlive the popup's use of it.
    if (popup != nullptr) popup->Initialize(&m_kMapDataHelper, m_kChestBox != nullptr ? m_kChestBox->CurrentStep() : 0);
}

// The reward panel's time callback ends here, which lets the panel drive the chest box without
// knowing about it.
void ProgressMapManager::OnUpdateChestBox(double dIdleBattleStackedTime) {
    if (m_kChestBox != nullptr) m_kChestBox->UpdateChestBoxView(dIdleBattleStackedTime);
}

// Without flags the answer is the zero vector, which a caller cannot tell from a real position
// there.
Engine::Vector3 ProgressMapManager::GetNextChanllangeZonePosition() const {
    return m_kZoneFlagManager != nullptr ? m_kZoneFlagManager->GetNextChallangeZoneFlagPosition() : Engine::Vector3{};
}

Engine::SceneObject* ProgressMapManager::GetChestBoxObject() const { return m_kChestBox != nullptr ? m_kChestBox->gameObject() : nullptr; }

void ProgressMapManager::ShowStoreReviewPopup() {
    // Recorded before the push, so PromptsShown lists the prompt even when there is no hub to open
    // it.
    promptsShown_.push_back(STORE_REVIEW_POPUP);
    if (UIBattle* hub = UIBattle::Of(*this)) hub->PushModal(STORE_REVIEW_POPUP, false, "");
}

void ProgressMapManager::ShowAccountLinkPopup() {
    promptsShown_.push_back(ACCOUNT_LINK_POPUP);
    if (UIBattle* hub = UIBattle::Of(*this)) hub->PushModal(ACCOUNT_LINK_POPUP, false, "");
}

void ProgressMapManager::OnEnable() {
    // A clear sequence cut short by hiding the lobby does not finish: its cover comes down here,
    // so the player is never left behind a cover nothing will lower.
    // Its counter and background, which that sequence's end would have moved on, follow the
    // zone being played.
    const bool interrupted = _isPlayingAnimation;
    // The old value is read just above because this call clears it; when a sequence was cut short,
    // it also tells listeners that the animation is over.
    SetIsPlayingAnimation(false);
    if (!interrupted) return;
    ActivateTouchBlockCover(false);
    if (const std::string background = CurrentBackgroundID(); background != _backgroundID) SetBackground(background);
    UpdateStageCondition();
}

void ProgressMapManager::OnDestroy() {
    // Unregistering needs both the scene object and the bus, and either may be gone by now; the
    // flag is lowered in any case.
    if (listening_ && gameObject() != nullptr)
        if (EventManager* bus = UI::GameInst::EventManager)
            bus->StopListening<IMainFieldBattleClearEventHandler>(*gameObject());
    listening_ = false;
    m_kRewardAmountInfo = nullptr;
    m_kZoneFlagManager = nullptr;
    m_kChestBox = nullptr;
    m_kMapTitleInfo = nullptr;
    m_kMapDataHelper.Destroy();
    // Dropping the callback also releases whatever it had captured.
    m_FuncOnClickStartIdleBattleButton = nullptr;
}

}  // namespace MainLobby

}  // namespace UI
