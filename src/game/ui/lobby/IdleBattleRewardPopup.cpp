/*
 * Shows the rewards stacked up while idle next to a running clock, and lets the player take them.
 * Initialize starts the clock and asks the server to update the stack; that reply's success step
 * runs Setup, which fills the popup from the World. Taking sends a second request, whose reply
 * writes the log, closes the popup, queues the drop effects and empties the stack in the World.
 * Either reply may arrive after the popup is gone, so the callbacks check alive_ before calling
 * back into it and otherwise work from captured values.
 */
#include "game/ui/lobby/IdleBattleRewardPopup.h"

#include <algorithm>
#include <cmath>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/text/Format.h"
#include "game/viewdata/FieldConfig.h"
#include "game/protocol/Catalogue.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "platform/engine/UIControls.h"

namespace UI {

using BattleScreens::ScreenEnv;
using ButtonComponents::BaseButton;
using ButtonComponents::DarkableButton;
using ZR::Types::Valu::ValuList;
using ZR::Types::Valu::ValuObj;

// ---- elapsed time ----

void UIIdleBattleElapsedTimeInfo::Initialize(const MainLobby::ProgressMapDataHelper* helper, std::function<void(double)> callback) {
    // The helper is borrowed and must outlive the clock's use of it. The state is not touched
    // here: Update does nothing until it is PLAY.
    helper_ = helper;
    callback_ = std::move(callback);
    m_dElapsedTime = helper_ != nullptr ? helper_->GetIdleBattleStackedTime() : 0.0;
}

void UIIdleBattleElapsedTimeInfo::UpdateStackedTime() {
    m_dElapsedTime = helper_ != nullptr ? helper_->GetIdleBattleStackedTime() : 0.0;
    m_eElapsedTimeState = EIdleBattleElapsedTimeState::PLAY;
}

// 3725.9 is cut to 3725 and gives 01:02:05. Hours are not wrapped into days, so 360000 gives
// 100:00:00.
std::string UIIdleBattleElapsedTimeInfo::Format(double seconds) {
    // Whole seconds; a negative or unreadable time shows as zero.
    const double clamped = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, 9.0e15) : 0.0;
    // The clamp above makes this cast valid, since converting NaN or a value beyond the int64
    // range is undefined.
    const auto total = static_cast<std::int64_t>(clamped);
    return ZR::Text::Format("{0:D2}:{1:D2}:{2:D2}", {total / 3600, (total % 3600) / 60, total % 60});
}

void UIIdleBattleElapsedTimeInfo::Update() {
    if (m_eElapsedTimeState != EIdleBattleElapsedTimeState::PLAY || helper_ == nullptr) return;
    m_dElapsedTime = helper_->GetIdleBattleStackedTime();
    if (auto* text = TimeText.ResolveComponent<Engine::Text>(*gameObject())) {
        // The text changes once a second: formatted only then, or when something else wrote it.
        const double whole = std::floor(m_dElapsedTime);
        // Both 12.2 and 12.9 floor to 12, so the frames between them leave the text alone.
        if (whole != shownSeconds_ || text->text != shownTime_) {
            shownSeconds_ = whole;
            shownTime_ = Format(m_dElapsedTime);
            text->text = shownTime_;
        }
    }
    // Called on every playing frame with the unrounded time, not just when the text changes.
    if (callback_) callback_(m_dElapsedTime);
}

// Dropping the callback also drops the popup pointer it captured.
void UIIdleBattleElapsedTimeInfo::OnDestroy() {
    m_eElapsedTimeState = EIdleBattleElapsedTimeState::NONE;
    callback_ = nullptr;
}

// ---- popup ----

UIIdleBattleRewardPopup::UIIdleBattleRewardPopup(const UIIdleBattleRewardPopup& o)
    : ModalUI(o),
      m_kRewardTakeButton(o.m_kRewardTakeButton),
      m_kEmptyMessageObject(o.m_kEmptyMessageObject),
      m_kRewardListContentsObject(o.m_kRewardListContentsObject),
      m_kStackedRewardInfoValuIconGrid(o.m_kStackedRewardInfoValuIconGrid),
      m_kIdleBattleElapsedTimeInfo(o.m_kIdleBattleElapsedTimeInfo),
      m_kCloseButton(o.m_kCloseButton) {}

// The shared flag goes false first, so a late reply finds it and leaves this object alone. The
// grid is cleaned here too, for a popup destroyed without its close button.
UIIdleBattleRewardPopup::~UIIdleBattleRewardPopup() {
    *alive_ = false;
    if (gameObject() != nullptr)
        if (auto* grid = m_kStackedRewardInfoValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->CleanUp();
    m_kMapDataHelper = nullptr;
}

// Initialize may run again on the same popup; without the guard each click would then be handled
// twice.
void UIIdleBattleRewardPopup::BindControls() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = m_kRewardTakeButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickRewardTakeButton(); });
    if (auto* b = m_kCloseButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickCloseButton(); });
}

void UIIdleBattleRewardPopup::Initialize(const MainLobby::ProgressMapDataHelper* kMapDataHelper, std::int32_t nIdleStackRewardStep) {
    BindControls();
    m_kMapDataHelper = kMapDataHelper;
    m_nIdleStackRewardStep = nIdleStackRewardStep;
    // The clock starts at once and does not wait for the server's reply.
    if (auto* info = m_kIdleBattleElapsedTimeInfo.ResolveComponent<UIIdleBattleElapsedTimeInfo>(*gameObject())) {
        info->Initialize(kMapDataHelper, [this](double t) { OnUpdateChestBox(t); });
        info->StartAddedIdleBattleElapsedTime();
    }
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    // Without a World no request is sent and Setup is not run from here, so only the clock works.
    if (world == nullptr) return;
    UIBattle* hub = UIBattle::Of(*this);
    if (hub != nullptr) hub->OpenLoadingWindow(API_COMMAND_FIELD_UPDATE_IDLE_STACK, false);
    World::ReplySteps<ZR::Endpoint::FieldUpdateIdleStack> steps;
    const std::weak_ptr<bool> alive = alive_;
    // The loading window closes whatever the reply says.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // The hub is looked up again through the services when the reply comes, because the popup may
    // no longer exist to ask.
    steps.onNotOK = [services](const auto&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(API_COMMAND_FIELD_UPDATE_IDLE_STACK);
    };
    steps.beforeApply = [services](const auto&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(API_COMMAND_FIELD_UPDATE_IDLE_STACK);
    };
    // Captures the World and not the popup, so the new stack is stored even if the player has
    // already closed the window.
    steps.afterApply = [world](const ZR::Res::FieldUpdateIdleStack& res) { world->ApplyIdleStackUpdate(&res.idleStackUpdate); };
    steps.onSuccess = [this, alive](const auto&) {
        // Both tests are needed: the lock fails once the flag is freed, and the value is false if
        // something still holds the flag after the destructor ran. Setup reads the stack that
        // afterApply writes.
        if (auto a = alive.lock(); a && *a) Setup();
    };
    world->SendSeq<ZR::Endpoint::FieldUpdateIdleStack>(ZR::Param::FieldUpdateIdleStack{}, std::move(steps));
}

// One answer drives all three parts, so the list and the empty message cannot both show. It is
// kept in a field because the take button's handler checks it as well.
void UIIdleBattleRewardPopup::Setup() {
    m_bHasIdleBattleReward = m_kMapDataHelper != nullptr && m_kMapDataHelper->HasIdleBattleReward();
    SetRewardTakeButton(m_bHasIdleBattleReward);
    SetStakedRewardInfo(m_bHasIdleBattleReward);
    SetEmptyRewardMessage(m_bHasIdleBattleReward);
}

// Changes the look only; a click on the dark button is stopped by the check in
// OnClickRewardTakeButton. A button that is a BaseButton but not a DarkableButton still works and
// keeps its look.
void UIIdleBattleRewardPopup::SetRewardTakeButton(bool hasReward) {
    if (auto* b = m_kRewardTakeButton.ResolveComponent<DarkableButton>(*gameObject()))
        b->SetButtonState(hasReward ? DarkableButton::ButtonState::Normal : DarkableButton::ButtonState::Dark, false);
}

void UIIdleBattleRewardPopup::SetStakedRewardInfo(bool hasReward) {
    if (Engine::SceneObject* list = m_kRewardListContentsObject.Resolve(*gameObject())) list->SetActive(hasReward);
    // The grid keeps its old content here, out of sight under the hidden list object.
    if (!hasReward) return;
    if (auto* grid = m_kStackedRewardInfoValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject()))
        grid->Init(GetCurrenctStackedRewardList());
}

void UIIdleBattleRewardPopup::SetEmptyRewardMessage(bool hasReward) {
    if (Engine::SceneObject* empty = m_kEmptyMessageObject.Resolve(*gameObject())) empty->SetActive(!hasReward);
}

// Hero experience is stored as a plain number apart from the other rewards, so it is wrapped as a
// valu and put first. Entities with an empty value are skipped.
ValuList UIIdleBattleRewardPopup::GetCurrenctStackedRewardList() const {
    ValuList list;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return list;
    WorldContext& w = world->Context();
    if (w.hasWorldIdleStackHeroExp() && w.worldIdleStackHeroExp().Value > 0) list.push_back(ValuObj::CreateValuHXP(w.worldIdleStackHeroExp().Value));
    for (WorldEntity* e : w.GetGroup(WorldMatcher::WorldIdleStackValu()).GetEntities())
        if (e->worldIdleStackValu().Value) list.push_back(e->worldIdleStackValu().Value);
    return list;
}

// The drops decide which images appear, while the amounts come from the config's step and not from
// what was received. Drops with gold but no crystal or essence, plus heroExpAdded of 120, give two
// entries: gold with amounts.gold, then experience with amounts.heroExp. Without a config the
// default amounts are used.
ValuList UIIdleBattleRewardPopup::ImageDrops(const ValuList& dropValus, std::int32_t heroExpAdded,
                                             const Battle::TakeIdleRewardEffectConfig* config, std::int32_t step) {
    // A chest that has not stepped yet counts as its first step.
    const auto amounts = config != nullptr ? config->GetImageAmountStep(std::max(step, 0))
                                           : Battle::TakeIdleRewardEffectConfig::ImageAmountStep{};
    auto holds = [&](CrnType t) {
        return std::any_of(dropValus.begin(), dropValus.end(), [t](const auto& v) { return v && v->IsCurrencyWithAmt(t); });
    };
    ValuList images;
    if (holds(CrnType::gold)) images.push_back(ValuObj::CreateValuCRN(CrnType::gold, amounts.gold));
    if (holds(CrnType::crystal)) images.push_back(ValuObj::CreateValuCRN(CrnType::crystal, amounts.crystal));
    if (holds(CrnType::essence)) images.push_back(ValuObj::CreateValuCRN(CrnType::essence, amounts.essence));
    if (heroExpAdded > 0) images.push_back(ValuObj::CreateValuHXP(amounts.heroExp));
    return images;
}

// The counterpart of ImageDrops: the same currency test leaves out what is shown there, so no drop
// appears both as an image and as an icon.
ValuList UIIdleBattleRewardPopup::IconDrops(const ValuList& dropValus) {
    ValuList icons;
    for (const auto& v : dropValus) {
        if (!v) continue;
        if (v->IsCurrencyWithAmt(CrnType::gold) || v->IsCurrencyWithAmt(CrnType::crystal) || v->IsCurrencyWithAmt(CrnType::essence))
            continue;
        icons.push_back(ValuObj::CreateCopy(v));
    }
    return icons;
}

void UIIdleBattleRewardPopup::OnClickRewardTakeButton() {
    // The second test ignores further clicks while the first request is still on its way.
    if (!m_bHasIdleBattleReward || m_bIsClickGetRewardButton) return;
    m_bIsClickGetRewardButton = true;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return;
    World::ReplySteps<ZR::Endpoint::FieldTakeIdleStack> steps;
    const std::weak_ptr<bool> alive = alive_;
    // Copied now, because the reply uses it after closing the popup.
    const std::int32_t step = m_nIdleStackRewardStep;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onSuccess = [this, alive, world, step, services](const ZR::Res::FieldTakeIdleStack& res) {
        std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> drops;
        // Empty entries are skipped, since GetRewardData is given a dereferenced value.
        for (const auto& v : res.dropValus)
            if (v) drops.push_back(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(*v));
        // Logged before the stack is cleared and before this reply's hero experience is added, so
        // the account values are read ahead of both.
        world->WriteLog(World::GameLogRecord::FromCatalogue(
            ZR::GameLog::LogData::valu::farming_reward(std::move(drops)), world->LogAccountValues()));
        // Only the close depends on the popup. The steps below read the reply and the captures,
        // not the popup's fields, so the rewards are handled even when it is gone.
        if (auto a = alive.lock(); a && *a) OnClickCloseButton();
        const auto config = Battle::TakeIdleRewardEffectConfig::Get(ScreenEnv::Of(services).assets);
        const ValuList images = ImageDrops(res.dropValus, res.heroExpAdded, config.get(), step);
        const ValuList icons = IconDrops(res.dropValus);
        if (UI::GameInst::EventManager != nullptr) {
            const auto values = [](const ValuList& list) {
                std::vector<ValuObj> out;
                // Dereferenced without a check, which relies on IconDrops having dropped the empty
                // entries.
                for (const auto& v : list) out.push_back(*v);
                return out;
            };
            const std::vector<ValuObj> imageValus = values(images), iconValus = values(icons);
            // The lambda holds imageValus by reference, so the handlers must run before this block
            // ends; a deferred call would need its own copy.
            UI::GameInst::EventManager->TriggerEvent<ITakeIdleRewardEventHandler>(
                [&](ITakeIdleRewardEventHandler& h) { h.EnqueueIconImageDrops(imageValus, Engine::Vector3{}); });
            UI::GameInst::EventManager->TriggerEvent<ITakeIdleRewardEventHandler>(
                [&](ITakeIdleRewardEventHandler& h) { h.EnqueueValuIconDrops(iconValus); });
        }
        WorldContext& w = world->Context();
        // The next stacking period counts from the server's time, with seconds, count and
        // experience back at zero.
        w.ReplaceWorldIdleStackLastStackTime(res.idleLastStackTime);
        w.ReplaceWorldIdleStackStackSeconds(0);
        w.ReplaceWorldIdleStackStackCount(0);
        w.ReplaceWorldIdleStackHeroExp(0);
        const auto stacked = w.GetGroup(WorldMatcher::WorldIdleStackValu()).GetEntities();
        // Walks a copy, because destroying an entity takes it out of the group and would disturb a
        // loop over the group itself.
        for (WorldEntity* e : std::vector<WorldEntity*>(stacked.begin(), stacked.end())) e->Destroy();
        // Adds the amount the server granted, not the stacked figure the popup displayed.
        world->AddHeroExpStacked(res.heroExpAdded);
        Controllers::AudioController::PlaySFX("UI_RECEIVE_REWARD_02");
    };
    world->SendSeq<ZR::Endpoint::FieldTakeIdleStack>(ZR::Param::FieldTakeIdleStack{}, std::move(steps));
}

// The destructor cleans the grid again, so CleanUp has to tolerate a second call.
void UIIdleBattleRewardPopup::OnClickCloseButton() {
    if (auto* grid = m_kStackedRewardInfoValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->CleanUp();
    CloseModal();
}

}  // namespace UI
