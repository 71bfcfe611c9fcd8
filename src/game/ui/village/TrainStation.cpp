/*
 * Runs the recruit station: the train boards share two pull buttons, one platform animator, one
 * lost-coin panel and one bridge that carries a pull from the press to its result. Choosing a
 * train lets its board hand menu, run and opening to the two buttons; a press copies these and the
 * price into the bridge. The bridge checks them, asks first where needed, sends the request, and
 * lets the train arrive before the result screen opens. TrainStation::Initialize has to come
 * first, since it connects all of them. A weak pointer or the bridge's alive flag tells a late
 * callback that its owner is gone.
 */
#include "game/ui/village/TrainStation.h"

#include <algorithm>
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/ExpandInventoryPort.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/ui/village/RegionChangePopups.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldHelpers.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::TrainStation {

namespace GD = GameData::JsonObject;
using Controllers::AudioController;
using ZR::Types::Valu::ValuPtr;

namespace {

// At may be a component or the service set: the boards pass themselves and the bridge passes its
// services_. The world can be null, and the helpers below test for that.
template <class At>
World::WorldFacade* World_(const At& at) {
    return UI::FrameEnv::Of(at).world;
}
template <class At>
const GD::IGameData* Data(const At& at) {
    World::WorldFacade* w = World_(at);
    return w != nullptr ? w->GameData() : nullptr;
}
// Without a world the clock reads 0, so a test such as GameTime > edT is false for a positive end
// time.
template <class At>
double GameTime(const At& at) {
    World::WorldFacade* w = World_(at);
    return w != nullptr ? w->GameTime() : 0.0;
}
template <class At>
void Toast(const At& at, const std::string& id) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(id);
}
// Each call resolves the reference again from the owner's scene object and caches nothing. Without
// a scene object the result is null, so callers test the pointer before use.
template <class T>
T* Comp(const Engine::Component& owner, const Engine::ObjectRef& ref) {
    return owner.gameObject() != nullptr ? ref.ResolveComponent<T>(*owner.gameObject()) : nullptr;
}
Engine::SceneObject* Obj(const Engine::Component& owner, const Engine::ObjectRef& ref) {
    return owner.gameObject() != nullptr ? ref.Resolve(*owner.gameObject()) : nullptr;
}
using ScreenSteps::SetPlainText;
void SetLocalized(const Engine::Component& owner, const Engine::ObjectRef& ref, const std::string& id,
                  std::span<const ZR::Text::FormatArg> values = {}) {
    // A target without LocalizedText shows the id itself and drops the values. Callers also rely
    // on this when they pass a plain string, such as a unit id without a record.
    if (auto* t = Comp<UI::LocalizedText>(owner, ref))
        t->SetText(id, values);
    else SetPlainText(owner.gameObject(), ref, id);
}
// Adds a listener and never removes one, so a second call on the same button makes one press run
// two handlers. Several initializers therefore keep a bound_ or started_ flag around it.
template <class F>
void OnClick(Engine::Component& owner, const Engine::ObjectRef& ref, F f) {
    auto* b = Comp<Engine::Button>(owner, ref);
    if (b == nullptr || owner.gameObject() == nullptr) return;
    // The weak pointer belongs to the owner's scene object, not to the button's, because the
    // handlers given here use the owner's this and the button could outlast it.
    b->onClick.AddListener([alive = owner.gameObject()->Weak(), f] {
        if (!alive.expired()) f();
    });
}
template <class At>
void ShowValus(const At& at, std::vector<UI::EValuBoardCurrencyType> kinds) {
    if (UI::EventManager* bus = UI::FrameEnv::Of(at).events)
        bus->TriggerEvent<UI::IValuBoardEventHandler>([&kinds](UI::IValuBoardEventHandler& h) { h.ShowValu(kinds); });
}
// An empty result can mean that nothing is open now, or that there is no world or no schedule to
// ask; callers treat these alike.
template <class At>
std::optional<ZR::GameOpera::JsonObject::ContOpenInst> FirstOpenNow(const At& at, ZR::GameOpera::ContOpenFeat feature) {
    World::WorldFacade* w = World_(at);
    const ZR::GameOpera::ContOpenQueries* queries = w != nullptr ? w->ContOpens() : nullptr;
    return queries != nullptr ? queries->FirstFromData(feature, w->GameTime()) : std::nullopt;
}
// The in-game count-down text of seconds left (hours, minutes and seconds).
template <class At>
std::string TimeLeftText(const At& at, double seconds) {
    // Fractions are cut off and negative times become 0, so the text reads 00:00:00 during the
    // last part of a second and after the end. Hours are not split into days, and two digits are
    // only the minimum: 90061 seconds give 25:01:01.
    const auto s = static_cast<std::int64_t>(std::max(0.0, seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
    return buf;
}
// The amount of a price as its button shows it (digit groups for any currency and count).
template <class At>
std::string PriceText(const At& at, const ZR::Types::Valu::ValuObj& price) {
    if (price.CRN) return std::to_string(price.CRN->amount);
    if (price.ITM) return std::to_string(price.ITM->count);
    return "0";
}
template <class At>
std::string PriceNameID(const At& at, const ZR::Types::Valu::ValuObj& price) {
    // A currency knows its own text id, while an item's id is put together here: the item herocoin
    // gives ITEM_NAME_herocoin. A price of neither kind has an empty name.
    if (price.CRN) return price.CRN->GetNameTextID();
    if (price.ITM) return "ITEM_NAME_" + price.ITM->itemID;
    return {};
}
// The selected mark goes under the chosen button as its second child.
void MarkUnder(Engine::SceneObject& mark, Engine::SceneObject& button) {
    if (mark.parent() != &button) mark.SetParent(button, false);
    // The mark is already a child at this point, so childCount is at least 1 and the subtraction
    // cannot wrap. A button whose only child is the mark gives index 0, because index 1 would not
    // exist; with three children the mark goes to index 1.
    mark.SetSiblingIndex(std::min<std::size_t>(1, button.childCount() - 1));
}
template <class At>
const GD::GachaTrainType* TrainRow(const At& at, ETrainType train) {
    // The row's id is the enum's own name, so renaming an ETrainType value breaks this lookup
    // unless the game data changes with it. A missing row gives null.
    const GD::IGameData* data = Data(at);
    return data != nullptr ? data->Get<GD::GachaTrainType>(ZR::EnumToString(train)) : nullptr;
}

}  // namespace

// ---- rules ----

ETrainType TrainOfButton(std::int32_t index) { return static_cast<ETrainType>(((index % 4) + 4) % 4); }

// An empty id means that the train needs no unlock, and Unlocked() reads it that way. The ids are
// keys for the unlock lookup, so their spelling cannot be changed here alone.
std::string TrainUnlockID(ETrainType train) {
    if (train == ETrainType::FREE_TRAIN) return "station_friend_gatch";
    if (train == ETrainType::PICKUP_TRAIN) return "station_pickup_gatch";
    return {};
}

// Wraps at both ends: of four buttons, Right from 3 gives 4 and then 0, and Left from 0 gives -1
// and then 3. An empty list returns 0 early, since the wrap would otherwise produce -1.
std::int32_t SwipedIndex(std::int32_t index, SwipeDirection direction, std::int32_t count) {
    if (count <= 0) return 0;
    std::int32_t next = index + (direction == SwipeDirection::Right ? 1 : -1);
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    return next;
}

// Counts only entities that have both a unit record and a guid. ExecuteRecruit compares this
// number with the hero slot limit before it sends a pull.
std::int32_t PlayerUnitCount(World::WorldFacade& world) {
    return static_cast<std::int32_t>(
        world.Context().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).GetEntities().size());
}

// The first menu in the order of the data wins, so that order decides which menu a board starts
// with. Null covers both a missing row and a row without menus.
const GD::GachaMenu* FirstMenuOf(Engine::ServiceSet* services, ETrainType train) {
    const GD::GachaTrainType* row = TrainRow(services, train);
    if (row == nullptr) return nullptr;
    const auto menus = row->Menus();
    return menus.empty() ? nullptr : menus.front();
}

// ---- the platform ----

Engine::SceneObject* TrainStationAnimator::TrainObject(ETrainType train) const {
    // The platform's objects are named differently from the trains: Express is the region train,
    // Support the free one and Premier the pickup one. NONE has no object and gives null.
    switch (train) {
        case ETrainType::NORMAL_TRAIN: return Obj(*this, Train_Common);
        case ETrainType::REGION_TRAIN: return Obj(*this, Train_Express);
        case ETrainType::FREE_TRAIN: return Obj(*this, Train_Support);
        case ETrainType::PICKUP_TRAIN: return Obj(*this, Train_Premier);
        default: return nullptr;
    }
}

void TrainStationAnimator::Start() {
    // A second Start would hide the trains and start the opening clip's timer again in the middle
    // of another state.
    if (started_) return;
    started_ = true;
    for (ETrainType t : {ETrainType::FREE_TRAIN, ETrainType::NORMAL_TRAIN, ETrainType::REGION_TRAIN, ETrainType::PICKUP_TRAIN})
        if (Engine::SceneObject* o = TrainObject(t)) o->SetActive(false);
    // Only the timer is set here. Update picks the end handler by _state, so this time ends the
    // opening only while the state is Opening.
    clipLeft_ = OpeningClipSeconds;
}

void TrainStationAnimator::SetState(TrainStationAnimatorState state, ETrainType train, bool isForce) {
    // While a train is arriving, only a forced call may change the state. The call made when the
    // result screen closes is forced for this reason.
    if (_state == TrainStationAnimatorState::ArrivingTrain && !isForce) return;
    // At most one train is visible: the object that matches is shown and the others are hidden, so
    // NONE clears the whole platform.
    for (ETrainType t : {ETrainType::FREE_TRAIN, ETrainType::NORMAL_TRAIN, ETrainType::REGION_TRAIN, ETrainType::PICKUP_TRAIN})
        if (Engine::SceneObject* o = TrainObject(t)) o->SetActive(t == train);
    shownTrain_ = TrainObject(train) != nullptr ? train : ETrainType::NONE;
    _state = state;
    // Indexed by the value of the state, so the names have to keep the order of
    // TrainStationAnimatorState, and a new state needs its name here; otherwise the index picks a
    // wrong trigger or leaves the array.
    static const char* const kTriggers[] = {"Opening", "ArrivingTrain", "TrainStopped", "EmptyPlatform"};
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) {
        // Every trigger is reset before the new one is set, so that one left pending by an earlier
        // state cannot move the animator afterwards.
        for (const char* t : kTriggers) animator->ResetTrigger(t);
        animator->SetTrigger(kTriggers[static_cast<int>(state)]);
    }
    if (state == TrainStationAnimatorState::Opening) clipLeft_ = OpeningClipSeconds;
    // The started event comes last, after the state, the trigger and the timer, so a listener that
    // asks the platform already finds it arriving.
    if (state == TrainStationAnimatorState::ArrivingTrain) {
        clipLeft_ = ArrivingClipSeconds;
        OnArrivingTrainAnimationStartedEvent();
    }
}

// The clips' ends, as their animation events would come.
void TrainStationAnimator::Update() {
    // A time of 0 or less means that no clip is running, which also makes each end count once.
    // With 1.0 second left and frames of 0.4, the rest is 0.6, 0.2 and then -0.2: the third frame
    // ends the clip and the next one returns here.
    if (clipLeft_ <= 0) return;
    // Unscaled time keeps the clip's length independent of the game's time scale, so a slowed or
    // paused game does not hold the train back.
    clipLeft_ -= UI::FrameEnv::Of(*this).UnscaledDeltaTime();
    if (clipLeft_ > 0) return;
    if (_state == TrainStationAnimatorState::Opening) OnOpeningAnimationFinished();
    else if (_state == TrainStationAnimatorState::ArrivingTrain) OnArrivingTrainAnimationFinishedEvent();
}

void TrainStationAnimator::OnOpeningAnimationFinished() { SetState(TrainStationAnimatorState::EmptyPlatform, ETrainType::NONE, false); }
void TrainStationAnimator::OnArrivingTrainAnimationStartedEvent() { ArrivingTrainAnimationStartedEvent.Invoke(); }
void TrainStationAnimator::OnArrivingTrainAnimationFinishedEvent() {
    SetState(TrainStationAnimatorState::TrainStopped, ETrainType::NONE, false);
    ArrivingTrainAnimationFinishedEvent.Invoke();
}

// ---- the pull buttons ----

TrainStationGachaButton::~TrainStationGachaButton() { m_kGachaBridge = nullptr; }

// Type and bridge are renewed at each call, but the click listener is added only once, because a
// second one would run each press twice.
void TrainStationGachaButton::Initialize(ETrainStationGachaButtonType type, TrainStationGachaBridge* bridge) {
    m_eButtonType = type;
    m_kGachaBridge = bridge;
    if (bound_) return;
    bound_ = true;
    OnClick(*this, m_kGachaButton, [this] { OnClickGachaButton(); });
}

// The board in front replaces all four values in one call, so the shared buttons do not combine
// one train's run with another train's opening. Menu and run are borrowed records and may be null;
// the price then shows as a dash.
void TrainStationGachaButton::UpdateGachaButton(ETrainType train, const GD::GachaMenu* menu, const GD::GachaRun* run,
                                                std::optional<ZR::GameOpera::JsonObject::ContOpenInst> inst) {
    m_eCurrentTrainType = train;
    m_kContOpenInst = std::move(inst);
    m_kGachaMenu = menu;
    m_kGachaRun = run;
    UpdateButtonAfterRecuitFinish();
}

// Also used after a pull, when the player may have to pay with another of the run's costs. Number
// and price are worked out together, because the request sends the number while the player sees
// the price. Without a run they become -1 and null.
void TrainStationGachaButton::UpdateButtonAfterRecuitFinish() {
    World::WorldFacade* world = World_(*this);
    if (m_kGachaRun == nullptr || world == nullptr) {
        m_nCostNo = -1;
        m_kCostValuObj = nullptr;
    } else {
        m_nCostNo = World::GetCurrentCostNoForGacha(*world, *m_kGachaRun);
        m_kCostValuObj = m_kGachaRun->GetCostValu(m_nCostNo);
    }
    ShowPrice();
}

// The price's amount, white when held, red otherwise, and the name of what pays it.
void TrainStationGachaButton::ShowPrice() {
    auto* amount = Comp<Engine::Text>(*this, m_kCurrencyAmountText);
    World::WorldFacade* world = World_(*this);
    // This comes before the early return on purpose: with no payable price, Show receives null,
    // gives the last icon back and adds none, so an old icon does not stay beside the dash.
    icon_.Show(world, m_kCostValuObj != nullptr && m_kCostValuObj->IsConsumable() ? m_kCostValuObj.get() : nullptr,
               m_kIconImageBase.Resolve(*gameObject()));
    if (m_kCostValuObj == nullptr || !m_kCostValuObj->IsConsumable()) {
        if (amount != nullptr) amount->text = "-";
        SetPlainText(gameObject(), m_kCurrencyNameText, "");
        return;
    }
    if (amount != nullptr) {
        amount->text = PriceText(*this, *m_kCostValuObj);
        // Without a world the price counts as not held and turns red.
        const bool held = world != nullptr && World::HasConsumable(*world, *m_kCostValuObj);
        amount->color = held ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.95f, 0.3f, 0.25f, 1};
    }
    SetLocalized(*this, m_kCurrencyNameText, PriceNameID(*this, *m_kCostValuObj));
}

void TrainStationGachaButton::OnClickGachaButton() {
    // A press during a busy bridge is dropped before Take, so it cannot overwrite the fields of
    // the pull in progress.
    if (m_kGachaBridge == nullptr || m_kGachaBridge->IsBusy()) return;
    // Take has to come before the check and the popup, because both read the bridge's fields and
    // not this button's.
    m_kGachaBridge->Take(m_eCurrentTrainType, m_eButtonType, m_kContOpenInst, m_kGachaMenu, m_kGachaRun, m_kCostValuObj, m_nCostNo);
    if (m_kGachaBridge->CheckPossibleStartGacha() != ETrainGachaOpenState::POSSILBE_GACHA) return;
    // The null callback fits the true flag: with the train animation the results go to the result
    // screen, and a callback would not be called.
    m_kGachaBridge->TryOpenRecruitPopup(m_eButtonType, true, nullptr);
}

// ---- the bridge ----

void TrainStationGachaBridge::Initialize(Engine::ServiceSet* services, TrainStationAnimator* animator,
                                         std::function<void(const AddValuResults&)> funcOnFinishRecruit) {
    services_ = services;
    m_kTrainStationAnimator = animator;
    m_funcOnFinishRecurit = std::move(funcOnFinishRecruit);
}

float TrainStationGachaBridge::CoolTimeLeft() const {
    // coolUntil_ is a point on the real-time clock, not a duration. With coolUntil_ at 12.5, the
    // time 12.0 gives 0.5, and 13.0 gives 0 instead of -0.5.
    return static_cast<float>(std::max(0.0, coolUntil_ - UI::FrameEnv::Of(services_).RealtimeSinceStartup()));
}

// Fills the fields that the check, the confirmation and the request read. Price and cost number
// have to belong to the same run: the price is what gets checked and shown, the number is what the
// request carries.
void TrainStationGachaBridge::Take(ETrainType train, ETrainStationGachaButtonType button, std::optional<ZR::GameOpera::JsonObject::ContOpenInst> inst,
                                   const GD::GachaMenu* menu, const GD::GachaRun* run, ValuPtr price, std::int32_t costNo) {
    m_eTrainType = train;
    m_eButtonType = button;
    m_kContOpenInst = std::move(inst);
    m_kGachaMenu = menu;
    m_kGachaRun = run;
    m_kCostValuObj = std::move(price);
    m_nCostNo = costNo;
}

// Renews number and price for the run already taken, without a new Take. When it returns null, the
// stored number and price keep their former values.
ValuPtr TrainStationGachaBridge::UpdateGachaCostInfo() {
    World::WorldFacade* world = World_(services_);
    if (m_kGachaRun == nullptr || world == nullptr) return nullptr;
    m_nCostNo = World::GetCurrentCostNoForGacha(*world, *m_kGachaRun);
    m_kCostValuObj = m_kGachaRun->GetCostValu(m_nCostNo);
    return m_kCostValuObj;
}

// The checks in the order of the train; the first refusal names itself with its toast. A train
// without a menu or a price cannot be paid.
ETrainGachaOpenState TrainStationGachaBridge::CheckPossibleStartGacha() {
    World::WorldFacade* world = World_(services_);
    UIBattle* hub = UIBattle::Of(services_);
    // NONE and values beyond the last train are refused without a toast, before the price is
    // looked at.
    if (m_eTrainType == ETrainType::NONE || m_eTrainType > ETrainType::PICKUP_TRAIN) return ETrainGachaOpenState::NONE;
    // A missing world, a missing price and a price that cannot be consumed all count as not held,
    // so the later checks run only with something to pay with.
    const bool held = world != nullptr && m_kCostValuObj != nullptr && m_kCostValuObj->IsConsumable() &&
                      World::HasConsumable(*world, *m_kCostValuObj);
    if (!held) {
        if (m_eTrainType == ETrainType::FREE_TRAIN) Toast(services_, "TOASTMSG_NOT_ENOUGH_FREE_GACHA_PASS");
        if (m_eTrainType == ETrainType::REGION_TRAIN || m_eTrainType == ETrainType::PICKUP_TRAIN)
            Toast(services_, "TOASTMSG_NOT_ENOUGH_GACHA_PASS");
        // This is a step of its own after the toasts: a region train priced in diamonds gives its
        // toast and then this popup. The normal train has no toast and gets only the popup, and
        // only when the price is in diamonds and the cash shop is unlocked.
        if (world != nullptr && hub != nullptr && World::IsUnlocked(*world, "cashshop_open") && m_kCostValuObj != nullptr &&
            m_kCostValuObj->IsCurrencyWithAmt(::CrnType::diamond)) {
            // Its button goes to the shop's jewel page.
            Engine::SceneObject* o = hub->OpenMsgPopup(
                "POPUP_LACK_DIA_TITLE", "POPUP_LACK_DIA_DESC", UI::MsgPopup::ButtonFlag::OK,
                [services = services_] {
                    if (const auto& shop = BuildingEnv::Of(services).openShop)
                        shop(BuildingEnv::kShopOrdinary, BuildingEnv::kShopJewel);
                },
                "UI_MESSAGE_POPUP");
            if (auto* popup = o != nullptr ? o->GetComponent<UI::MsgPopup>() : nullptr)
                popup->SetButtonText(UI::MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_HOTLINK");
        }
        return ETrainGachaOpenState::LACK_OF_CURRUNCY;
    }
    // The free and the normal train run without a schedule, so holding the price is enough for
    // them. The checks below concern the region and pickup trains.
    if (m_eTrainType == ETrainType::FREE_TRAIN || m_eTrainType == ETrainType::NORMAL_TRAIN) return ETrainGachaOpenState::POSSILBE_GACHA;
    if (!m_kContOpenInst) {
        Toast(services_, "일정 없음.");
        return ETrainGachaOpenState::HAS_NO_SCHEDULE;
    }
    // The end time itself still counts as open: with edT at 100, a press at 100 passes and one at
    // 100.5 is refused.
    if (GameTime(services_) > m_kContOpenInst->edT) {
        Toast(services_, "TOASTMSG_INFO_UPDATE_TIME");
        return ETrainGachaOpenState::EXPIRE_TIME;
    }
    if (m_eTrainType == ETrainType::PICKUP_TRAIN) {
        // No value and an empty id both mean that no valid featured hero has been chosen, and a
        // missing world or menu ends the same way.
        const auto chosen = world != nullptr && m_kGachaMenu != nullptr ? World::GetPickupGachaUnitIDValid(*world, *m_kGachaMenu) : std::nullopt;
        if (!chosen || chosen->empty()) {
            Toast(services_, "TOASTMSG_GACHA_PICK_UP_NO_SELECT");
            return ETrainGachaOpenState::NO_SELECT_UNIT;
        }
    }
    return ETrainGachaOpenState::POSSILBE_GACHA;
}

void TrainStationGachaBridge::TryOpenRecruitPopup(ETrainStationGachaButtonType type, bool bIsPlayTrainAnimation,
                                                  std::function<void(const AddValuResults&)> funcOnResponseFinishGacha) {
    if (IsBusy()) return;
    // Replaced at each accepted call, null included, so a callback from an earlier pull cannot
    // receive the results of this one.
    m_funcOnResponseFinishGacha = std::move(funcOnResponseFinishGacha);
    // The cool time starts before the paths split, so it covers the pull that goes out at once as
    // well as the one that waits for the popup.
    coolUntil_ = UI::FrameEnv::Of(services_).RealtimeSinceStartup() + OPEN_RECRUIT_POPUP_COOLTIME;
    World::WorldFacade* world = World_(services_);
    bool noConfirm = false;
    try {
        noConfirm = world != nullptr && world->GetUserConfigBoolValue(kNoConfirmKey);
    } catch (const std::exception&) {
        noConfirm = false;  // a setting the account never had
    }
    const bool currency = m_kCostValuObj != nullptr && m_kCostValuObj->category == "CRN";
    // Only a price in currency is confirmed. A pass or another item is spent at once, and the
    // player's setting to skip the question has the same effect for currency.
    if (noConfirm || !currency) {
        ExecuteRecruit(bIsPlayTrainAnimation);
        return;
    }
    UIBattle* hub = UIBattle::Of(services_);
    Engine::SceneObject* made = hub != nullptr ? hub->PushModal(std::string(TrainStationRecruitPopup::kTemplate)) : nullptr;
    auto* popup = made != nullptr ? made->GetComponent<TrainStationRecruitPopup>() : nullptr;
    if (popup == nullptr) return;
    // The popup can still be open when the station closes. Its callback then does nothing, either
    // because Destroy set the flag to false or because the lock fails once the bridge is gone.
    std::weak_ptr<bool> alive = alive_;
    popup->Initialize(
        type,
        [this, alive](bool anim) {
            if (auto a = alive.lock(); a && *a) ExecuteRecruit(anim);
        },
        m_kCostValuObj, bIsPlayTrainAnimation);
}

void TrainStationGachaBridge::ExecuteRecruit(bool bIsPlayTrainAnimation) {
    World::WorldFacade* world = World_(services_);
    UIBattle* hub = UIBattle::Of(services_);
    // Ends without a message or a request when the pull is not described; ClearInfos leaves the
    // bridge in this condition.
    if (world == nullptr || hub == nullptr || m_kGachaMenu == nullptr || m_kGachaRun == nullptr) return;
    // Equality already counts as full: with 100 slots, 100 units stop the pull before anything is
    // sent, while 99 let it through.
    if (PlayerUnitCount(*world) >= world->GetHeroSlotLimitCurr("SLOT_UNIT")) {
        Toast(services_, "POPUP_RECRUIT_CHARACTER_INVENTORY_FULL");
        if (!UI::ExpandInventoryPort::Open(services_, {"SLOT_UNIT", nullptr, nullptr}))
            ZR::Log::Warning("train station: the hero slot expansion popup did not open");
        return;
    }
    // Converted by number, so the two enums have to give the same value to the same train;
    // reordering only one of them would request a different train.
    ZR::Param::GachaTrainType train = static_cast<ZR::Param::GachaTrainType>(static_cast<int>(m_eTrainType));
    // Stays empty for a pull without a schedule, as the simple boards hand over no opening.
    const std::string openID = m_kContOpenInst ? m_kContOpenInst->openID : std::string();
    auto prm = ZR::Param::ShopGachaV4::ForTrain(train, m_kGachaMenu->id, m_kGachaRun->pickCount, m_nCostNo, openID);
    // The window is opened under the endpoint's name, and both reply handlers close it by the same
    // string. A change to one of the three has to be made in all of them, or the window stays
    // open.
    hub->OpenLoadingWindow("gacha/gachaV4", false);
    std::weak_ptr<bool> alive = alive_;
    World::ReplySteps<ZR::Endpoint::GachaGachaV4> steps;
    // Takes the services instead of this, so the loading window closes and the message appears
    // even when the station is already gone.
    steps.onNotOK = [services = services_](const auto& reply) {
        UIBattle* h = UIBattle::Of(services);
        if (h == nullptr) return;
        h->CloseLoadingWindow("gacha/gachaV4");
        // A reply that did not read was logged as such; the player learns that no result comes.
        if (reply.fec == ZR::Proto::UnreadableReply)
            h->OpenMsgPopup(kUnshowableResultTitle, kUnshowableResultText, UI::MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
    };
    // Train, run and cost number are copied at the time of sending, because the bridge's fields
    // can be cleared or refilled before the reply comes and the log has to describe the pull that
    // was paid for.
    const bool pickupTrain = m_eTrainType == ETrainType::PICKUP_TRAIN;
    steps.onSuccess = [this, alive, services = services_, bIsPlayTrainAnimation, world, run = m_kGachaRun,
                       costNo = m_nCostNo, pickupTrain](const ZR::Res::ShopGachaV4& reply) {
        // Closing the window and writing the log do not need the bridge and happen even after it
        // is gone; only showing the result depends on the alive flag.
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow("gacha/gachaV4");
        if (run != nullptr)
            world->WriteLog(World::GachaGameLogRecord(*world, *run, costNo, pickupTrain, reply.addValuResults));
        // Straight from the reply, not a frame later: no frame passes with the loading window
        // closed and the train not yet arriving, in which a second press could send a pull.
        if (auto a = alive.lock(); a && *a) OnGachaReply(bIsPlayTrainAnimation, reply.addValuResults);
    };
    world->SendSeq<ZR::Endpoint::GachaGachaV4>(prm, std::move(steps));
}

// Returns the first fault as a phrase for the log, and an empty string when every result can be
// shown. One bad result among ten therefore holds back the whole screen.
std::string TrainStationGachaBridge::UnshowableResult(const AddValuResults& results, const GD::IGameData* data) {
    if (results.empty()) return "it holds no result";
    for (const ZR::Res::AddValuResult& r : results) {
        const ValuPtr& v = r.FinalValuObj();
        if (v == nullptr || v->category.empty()) return "a result holds no valuable";
        if (!ZR::TryParseEnum<ZR::Types::Valu::Category>(v->category)) return "a result is of the unknown category " + v->category;
        // For other categories a known category name is enough; only a unit needs its record as
        // well.
        if (v->category != "UNT") continue;
        // A unit result without its unit part is looked up under an empty id, so it takes the same
        // path as an unknown unit.
        const std::string unitID = v->UNT ? v->UNT->unitID : std::string();
        if (data == nullptr || data->Get<GD::Unit>(unitID) == nullptr) return "a result is the unknown unit \"" + unitID + "\"";
    }
    return {};
}

// The results go to the train and the result screen, or to the caller of a pull without train.
// Results the screen cannot show (none, an unknown valuable or unit) end in a message instead:
// the pull's changes are applied all the same.
void TrainStationGachaBridge::OnGachaReply(bool bIsPlayTrainAnimation, const AddValuResults& results) {
    if (const std::string fault = UnshowableResult(results, Data(services_)); !fault.empty()) {
        ZR::Log::Warning("gacha/gachaV4: the result is not shown, " + fault);
        if (UIBattle* hub = UIBattle::Of(services_))
            hub->OpenMsgPopup(kUnshowableResultTitle, kUnshowableResultText, UI::MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        return;
    }
    // Without the train animation the callback is the only receiver. If it is null, the results
    // are not shown anywhere from here.
    if (bIsPlayTrainAnimation) {
        PlayGachaAnimationScreen(results);
    } else if (m_funcOnResponseFinishGacha) {
        m_funcOnResponseFinishGacha(results);
    }
}

void TrainStationGachaBridge::PlayGachaAnimationScreen(const AddValuResults& results) {
    // Train and button type are copied now, because the screen opens only after the arriving clip
    // and the fields may hold something else by then.
    const ETrainType train = m_eTrainType;
    const ETrainStationGachaButtonType type = m_eButtonType;
    std::weak_ptr<bool> alive = alive_;
    auto openResult = [this, alive, train, type, results] {
        if (auto a = alive.lock(); !a || !*a) return;
        UIBattle* hub = UIBattle::Of(services_);
        Engine::SceneObject* made = hub != nullptr ? hub->PushMenu(std::string(TrainStationGachaAnimationScreen::kTemplate)) : nullptr;
        auto* screen = made != nullptr ? made->GetComponent<TrainStationGachaAnimationScreen>() : nullptr;
        if (screen == nullptr) return;
        screen->Initialize(this, train, type, results, m_funcOnFinishRecurit);
        // Closing the result screen clears the platform. The call is forced because SetState
        // ignores an ordinary one while the state is still ArrivingTrain.
        screen->OnClose.AddListener([this, alive] {
            if (auto a = alive.lock(); !a || !*a) return;
            if (m_kTrainStationAnimator != nullptr)
                m_kTrainStationAnimator->SetState(TrainStationAnimatorState::EmptyPlatform, m_eTrainType, true);
        });
    };
    // Without a platform there is no clip to wait for, so the result opens at once instead of
    // waiting for an event that never comes.
    if (m_kTrainStationAnimator == nullptr) {
        openResult();
        return;
    }
    // The finished event is raised from a later Update of the animator, so a listener added after
    // this call still hears it.
    m_kTrainStationAnimator->SetState(TrainStationAnimatorState::ArrivingTrain, train, false);
    // The listener removes itself when it fires, so pulls leave none behind on the platform.
    Engine::UIEvent<>& arrived = m_kTrainStationAnimator->ArrivingTrainAnimationFinishedEvent;
    // The listener needs its own id to remove itself, but the id exists only after AddListener
    // returns. The shared holder is captured first and filled afterwards.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = arrived.AddListener([&arrived, id, openResult] {
        arrived.RemoveListener(*id);
        openResult();
    });
}

// Forgets the pull but keeps the services, the animator, the finish callback and the running cool
// time, so the bridge is ready for the next Take. A cost number of -1 with a null price means that
// nothing has been taken.
void TrainStationGachaBridge::ClearInfos() {
    m_eButtonType = ETrainStationGachaButtonType::NONE;
    m_kContOpenInst.reset();
    m_kGachaMenu = nullptr;
    m_kGachaRun = nullptr;
    m_kCostValuObj = nullptr;
    m_nCostNo = -1;
    m_eTrainType = ETrainType::NONE;
    m_funcOnResponseFinishGacha = nullptr;
}

// Goes further than ClearInfos: it also drops the finish callback and lowers the alive flag, after
// which waiting popups, replies and screen openings leave the bridge alone. The station calls it
// from its destructor.
void TrainStationGachaBridge::Destroy() {
    ClearInfos();
    m_funcOnFinishRecurit = nullptr;
    *alive_ = false;
}

// ---- the confirmation popup ----

void TrainStationRecruitPopup::Initialize(ETrainStationGachaButtonType type, std::function<void(bool)> funcOnClickRecruitButton,
                                          ValuPtr price, bool bIsPlayTrainAnimation) {
    m_funcOnClickRecruitButton = std::move(funcOnClickRecruitButton);
    m_bIsPlayTrainAnimation = bIsPlayTrainAnimation;
    // Any type other than the single pull reads as 10, including NONE.
    const ZR::Text::FormatArg count[] = {ZR::Text::FormatArg(type == ETrainStationGachaButtonType::GACHA_ONE_TIME ? 1 : 10)};
    SetLocalized(*this, m_kDescriptionText, "POPUP_RECRUIT_DESC", count);
    // The price with its currency's icon, against what the player holds.
    if (auto* board = gameObject() != nullptr ? CostBoard.ResolveComponent<UI::CostBoard>(*gameObject()) : nullptr;
        board && price)
        board->SetCostValu(*price, false);
    if (Engine::SceneObject* mark = Obj(*this, m_kCheckMark)) mark->SetActive(false);
    // These listeners are added at each call, so Initialize belongs once to each popup. After a
    // second call, one press on the box would toggle it twice and leave it as it was.
    OnClick(*this, m_kCheckBox, [this] { OnClickCheckNotShowTodayButton(); });
    OnClick(*this, m_kStartButton, [this] { OnClickStartRecruitButton(); });
    OnClick(*this, m_kCloseButton, [this] { OnClickCloseButton(); });
}

void TrainStationRecruitPopup::OnClickCheckNotShowTodayButton() {
    m_bIsCheckNotShowToday = !m_bIsCheckNotShowToday;
    if (Engine::SceneObject* mark = Obj(*this, m_kCheckMark)) mark->SetActive(m_bIsCheckNotShowToday);
}

void TrainStationRecruitPopup::OnClickStartRecruitButton() {
    // The choice is stored only when the pull starts. Ticking the box and then closing the popup
    // changes no setting.
    if (m_bIsCheckNotShowToday)
        if (World::WorldFacade* world = World_(*this))
            world->SetUserConfigBoolForToday(TrainStationGachaBridge::kNoConfirmKey, true);
    // Callback and flag are copied before CloseModal, so that nothing after the closing has to
    // read a member of a popup that may be gone.
    auto callback = m_funcOnClickRecruitButton;
    const bool anim = m_bIsPlayTrainAnimation;
    CloseModal();
    if (callback) callback(anim);
}

void TrainStationRecruitPopup::OnClickCloseButton() { CloseModal(); }

// ---- the lost-coin panel ----

void TrainStationLostCoinPanel::Initialize() {
    if (bound_) return;
    bound_ = true;
    OnClick(*this, m_kAncientCoinShopButton, [this] { OnClickAncientCoinShopButton(); });
}

void HeldIconImage::Return() {
    // The pool can be gone before the holder of its image when the scene is torn down, hence the
    // IsAlive test. The pointer is cleared in either case, so a second Return does nothing.
    if (image_ != nullptr && UI::Icons::IconImagePool::IsAlive()) UI::Icons::IconImagePool::Return(image_);
    image_ = nullptr;
}

void HeldIconImage::Show(World::WorldFacade* world, const ZR::Types::Valu::ValuObj* valu, Engine::SceneObject* base) {
    // The old image goes back before the new one is looked for, so the base holds at most one and
    // a valuable that cannot be shown leaves no wrong icon behind.
    Return();
    auto* pool = base != nullptr ? UI::Icons::IconImagePool::Of(*base) : nullptr;
    if (valu == nullptr || pool == nullptr || world == nullptr || world->GameData() == nullptr) return;
    try {
        image_ = pool->Get(World::GetIconImagePath(*world->GameData(), *valu), base, false);
    } catch (const std::exception&) {
        image_ = nullptr;  // a valuable without a thumbnail shows its amount only
    }
    if (image_ != nullptr) image_->gameObject()->SetActive(true);
}

void TrainStationLostCoinPanel::UpdateLostCoinInfo(const GD::GachaMenu* menu) {
    // The panel follows the extra of the single run, whichever button is pressed later. No menu,
    // no single run or no extra hides it.
    const ValuPtr extra = menu != nullptr && menu->RunOne != nullptr ? menu->RunOne->ExtraValu() : nullptr;
    gameObject()->SetActive(extra != nullptr);
    World::WorldFacade* world = World_(*this);
    if (extra == nullptr || world == nullptr) return;
    coinIcon_.Show(world, extra.get(), m_kLostCointBase.Resolve(*gameObject()));
    // This is the amount the player holds, not the amount that a pull gives.
    SetPlainText(gameObject(), m_kLostCoinValuText,
                 Utilities::ZRInteger::FormattedStr(world->GetConsumableInt(*extra)));
}

// The results passed in are not read: the text shows the held total from the world. The count of 1
// in the valuable serves only to name the item for that lookup.
void TrainStationLostCoinPanel::SetLostCoinValuText(const AddValuResults&) {
    World::WorldFacade* world = World_(*this);
    if (world == nullptr) return;
    SetPlainText(gameObject(), m_kLostCoinValuText,
                 Utilities::ZRInteger::FormattedStr(
                     world->GetConsumableInt(*ZR::Types::Valu::ValuObj::CreateValuITM("herocoin", 1))));
}

void TrainStationLostCoinPanel::OnClickAncientCoinShopButton() {
    World::WorldFacade* world = World_(*this);
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || hub == nullptr) return;
    // The lock is tested before the prefab, so a player without access gets the unlock message
    // whether or not the market can be loaded.
    if (!World::IsUnlocked(*world, "market_sundrygoods")) {
        hub->OpenRequireUnlockToastMessage("market_open", 0);
        return;
    }
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    // The prefab is probed before PushMenu, so that a missing market ends in a toast and the
    // player stays at the station.
    if (assets == nullptr || !assets->LoadAssetPrefabUI("VillageMarket/VillageMarket")) {
        ZR::Log::Warning("train station: the village market (\"VillageMarket/VillageMarket\") is not built; the coin shop does not open");
        hub->OpenToastMessage("TOASTMSG_CONTENTS_NOT_OPEN");
        return;
    }
    Engine::SceneObject* market = hub->PushMenu(std::string("VillageMarket/VillageMarket"));
    if (auto* m = market != nullptr ? market->GetComponent<UI::Village::Market::VillageMarket>() : nullptr) {
        m->Initialize([](bool) {});
        // The coin tab is selected with its event: without it the tab would show selected over
        // the sundry goods that the market opens on.
        m->SelectCoinMarketTab();
    }
    AudioController::PlaySFX("UI_PUB");
    if (auto* bgm = Sound::BGMPlayer::Of(*this)) bgm->PlayBGM(Sound::EDefaultBGMType::VILLAGE_MARKET, false, "");
}

// ---- the train boards ----

void TrainBase::Initialize(ETrainType train, const GD::GachaTrainType* row, TrainStationGachaButton* one, TrainStationGachaButton* ten) {
    // The same two buttons are given to every board, so a board only borrows them. What they show
    // belongs to the board that updated them last.
    m_eTrainType = train;
    m_kGachaTrainTypeData = row;
    m_kGetOneButton = one;
    m_kGetTenButton = ten;
    SetDescriptionImageText(DescriptionImageType());
}

void TrainBase::UpdateTrainInfo() {}
void TrainBase::UpdateHasTicketCountInfo() {
    // The held passes of the train's single run (the normal train: its second cost), shown on
    // the board's ticket text.
    World::WorldFacade* world = World_(*this);
    const GD::GachaMenu* menu = GetGachaMenu();
    if (world == nullptr || menu == nullptr || menu->RunOne == nullptr) {
        SetPlainText(gameObject(), m_kTicketCountText, "");
        return;
    }
    // Only a cost that is an item is shown as a pass count; a currency or a missing cost leaves
    // the text blank.
    const ValuPtr pass = m_eTrainType == ETrainType::NORMAL_TRAIN ? menu->RunOne->Cost2Valu() : menu->RunOne->Cost1Valu();
    SetPlainText(gameObject(), m_kTicketCountText,
                 pass != nullptr && pass->ITM ? std::to_string(world->GetConsumableInt(*pass)) : std::string());
}

// The description image "VillageStation/ImageText/<type>_<language>" when the packages have it.
void TrainBase::SetDescriptionImageText(const std::string& imageTextType) {
    // The old image is removed before the panel and the package are checked, so a language without
    // an image leaves the panel empty instead of in the former language.
    if (descriptionImage_ != nullptr) {
        if (descriptionImage_->parent() != nullptr) descriptionImage_->parent()->DestroyChild(*descriptionImage_);
        descriptionImage_ = nullptr;
    }
    Engine::SceneObject* panel = Obj(*this, m_kDescriptionImageTextPanel);
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    if (panel == nullptr || assets == nullptr) return;
    const auto& languageName = Village::BuildingEnv::Of(*this).languageName;
    const std::string language = languageName ? languageName() : std::string("English");
    if (auto prefab = assets->LoadAssetPrefabUI("VillageStation/ImageText/" + imageTextType + "_" + language)) {
        descriptionImage_ = &prefab->CreateInst(*panel, false);
        descriptionImage_->SetActive(true);
    }
}

void TrainBase::SetActive(bool active) {
    // Compares the board's own flag and not its visibility on screen, so the board keeps its
    // setting while a parent is hidden.
    if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

void TrainBase::ShowTrainValus() {
    using K = UI::EValuBoardCurrencyType;
    // The normal pass is the starting value and the other trains override it, so an unexpected
    // train type also shows the normal pass.
    K pass = K::GACHA_PASS_NORMAL;
    if (m_eTrainType == ETrainType::FREE_TRAIN) pass = K::GACHA_PASS_FREE;
    if (m_eTrainType == ETrainType::REGION_TRAIN) pass = K::GACHA_PASS_REGION;
    if (m_eTrainType == ETrainType::PICKUP_TRAIN) pass = K::GACHA_PASS_PICKUP;
    // Replaces the kinds on the currency board. The station noted the earlier kinds when it opened
    // and puts them back when it closes.
    ShowValus(*this, {pass, K::DIAMOND});
}

void TrainSimple::Initialize(ETrainType train, const GD::GachaTrainType* row, TrainStationGachaButton* one, TrainStationGachaButton* ten) {
    TrainBase::Initialize(train, row, one, ten);
    // The menu is chosen once here; UpdateTrainInfo renews only what is shown about it.
    m_kGachaMenu = FirstMenuOf(Engine::ServicesOf(*this), train);
}

void TrainSimple::UpdateTrainInfo() {
    ShowTrainValus();
    UpdateHasTicketCountInfo();
    UpdateGachaButtons();
}

void TrainSimple::UpdateGachaButtons() {
    // No opening goes with these runs, so a pull from this board is sent with an empty opening id.
    // The check lets the free and the normal train pass without one.
    if (m_kGetOneButton) m_kGetOneButton->UpdateGachaButton(m_eTrainType, m_kGachaMenu, m_kGachaMenu ? m_kGachaMenu->RunOne : nullptr, std::nullopt);
    if (m_kGetTenButton) m_kGetTenButton->UpdateGachaButton(m_eTrainType, m_kGachaMenu, m_kGachaMenu ? m_kGachaMenu->RunTen : nullptr, std::nullopt);
}

void TrainPickup::Initialize(ETrainType train, const GD::GachaTrainType* row, TrainStationGachaButton* one, TrainStationGachaButton* ten) {
    TrainBase::Initialize(train, row, one, ten);
    m_kGachaMenu = FirstMenuOf(Engine::ServicesOf(*this), train);
    if (!bound_) {
        bound_ = true;
        OnClick(*this, m_kUnitSelectButton, [this] { OnClickUnitSelectButton(); });
    }
    // Updating here also gives this train's runs to the shared buttons while the board may still
    // be hidden. The station corrects this by updating the current train after all boards are
    // initialized.
    UpdateTrainInfo();
}

void TrainPickup::UpdateTrainInfo() {
    ShowTrainValus();
    UpdateHasTicketCountInfo();
    m_bIsUpdateRemainTime = true;
    m_kNowPickupInst = FirstOpenNow(*this, ZR::GameOpera::ContOpenFeat::GDGachaPickupLimit);
    // Looked up again at each update, replacing the menu set in Initialize: the first one whose
    // train type says it is a pickup train. If none does, the menu stays null and both buttons
    // show a dash.
    m_kGachaMenu = nullptr;
    if (const GD::GachaTrainType* row = TrainRow(*this, ETrainType::PICKUP_TRAIN))
        for (const GD::GachaMenu* menu : row->Menus())
            if (menu->TrainType != nullptr && menu->TrainType->IsPickupTrain()) {
                m_kGachaMenu = menu;
                break;
            }
    SetMainIcon();
    SetPickupCountText();
    UpdateGachaButtons();
}

void TrainPickup::UpdateGachaButtons() {
    // The opening travels with the run, so that the bridge can compare its end time at the moment
    // of the press and send its id.
    if (m_kGetOneButton) m_kGetOneButton->UpdateGachaButton(m_eTrainType, m_kGachaMenu, m_kGachaMenu ? m_kGachaMenu->RunOne : nullptr, m_kNowPickupInst);
    if (m_kGetTenButton) m_kGetTenButton->UpdateGachaButton(m_eTrainType, m_kGachaMenu, m_kGachaMenu ? m_kGachaMenu->RunTen : nullptr, m_kNowPickupInst);
}

TrainPickup::~TrainPickup() {
    if (m_kMainIcon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(m_kMainIcon);
}

// The featured hero: its pooled icon (no touch panel) and its name, or the empty slot.
void TrainPickup::SetMainIcon() {
    World::WorldFacade* world = World_(*this);
    const std::string unitID =
        world != nullptr && world->Context().hasWorldGachaPickup() ? world->Context().worldGachaPickup().UnitID : std::string();
    // The former icon goes back to the pool before the checks below can return early, so clearing
    // the choice also removes the old hero.
    if (m_kMainIcon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(m_kMainIcon);
    m_kMainIcon = nullptr;
    if (Engine::SceneObject* empty = Obj(*this, m_kEmptyIconSlotObject)) empty->SetActive(unitID.empty());
    Engine::SceneObject* base = Obj(*this, m_kMainIconBase);
    if (base != nullptr) base->SetActive(!unitID.empty());
    const GD::IGameData* data = Data(*this);
    const GD::Unit* unit = data != nullptr && !unitID.empty() ? data->Get<GD::Unit>(unitID) : nullptr;
    // A unit without a record shows its raw id, and no choice gives an empty text.
    SetLocalized(*this, m_kMainIconText, unit != nullptr ? unit->FamilyNameTextID() : unitID);
    Engine::SceneObject* slot = Obj(*this, m_kMainIconSlot);
    // The base serves as the slot when the layout has no separate one. This matters because the
    // icon needs a parent that exists.
    if (slot == nullptr) slot = base;
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (slot == nullptr || pool == nullptr || unitID.empty()) return;
    m_kMainIcon = pool->Get(*ZR::Types::Valu::ValuObj::CreateValuUNT(unitID), slot);
    if (m_kMainIcon != nullptr) {
        m_kMainIcon->gameObject()->SetActive(true);
        m_kMainIcon->SetTouchPanelActive(false);
    }
}

void TrainPickup::SetPickupCountText() {
    World::WorldFacade* world = World_(*this);
    if (!m_kNowPickupInst || m_kNowPickupInst->oContOpen == nullptr || world == nullptr) {
        // With no opening both counts become 0, so the hero popup does not receive those of an
        // earlier opening.
        m_nMaxPickupCount = m_nCurPickupCount = 0;
        SetPlainText(gameObject(), m_kPickupCountText, "");
        return;
    }
    m_nMaxPickupCount = m_kNowPickupInst->oContOpen->cmPlayCnt;
    std::int32_t played = 0;
    if (WorldEntity* inst = World::GetCOInstEntity(*world, m_kNowPickupInst->openID); inst != nullptr && inst->hasWorldContOpenPlayCount())
        played = inst->worldContOpenPlayCount().Value;
    // An opening without a play count entity has been played 0 times. With a limit of 3 and 1
    // played, 2 remain; 5 played give 0 instead of -2.
    m_nCurPickupCount = std::max(0, m_nMaxPickupCount - played);
    const ZR::Text::FormatArg counts[] = {ZR::Text::FormatArg(m_nCurPickupCount), ZR::Text::FormatArg(m_nMaxPickupCount)};
    SetLocalized(*this, m_kPickupCountText, "GACHA_PICK_UP_COUNT", counts);
}

void TrainPickup::Update() {
    // A hidden board does not count down. When it is shown again, the text is worked out from the
    // end time, so no time is lost.
    if (!m_bIsUpdateRemainTime || !gameObject()->activeInHierarchy()) return;
    const double left = m_kNowPickupInst ? m_kNowPickupInst->edT - GameTime(*this) : 0.0;
    SetPlainText(gameObject(), m_kRemainTimeText, m_kNowPickupInst ? TimeLeftText(*this, left) : std::string());
    if (m_kNowPickupInst && left <= 0) {
        // The flag is lowered before the update, which raises it again after looking for the next
        // opening. If there is none, the text becomes empty.
        m_bIsUpdateRemainTime = false;
        UpdateTrainInfo();
    }
}

// The featured hero's choice: the popup over the menu's epic heroes; a new choice refreshes the
// train.
void TrainPickup::OnClickUnitSelectButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(TrainStationUnitSelectPopup::kTemplate) : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<TrainStationUnitSelectPopup>() : nullptr;
    if (popup == nullptr) return;
    // Without a menu the popup still opens, but with an empty list of heroes.
    std::vector<const GD::Unit*> units;
    if (m_kGachaMenu != nullptr) units = m_kGachaMenu->EpicUnitsInRunsCommon;
    const auto alive = gameObject()->Weak();
    popup->Initialize(std::move(units), m_kNowPickupInst ? m_kNowPickupInst->edT : 0.0, m_nCurPickupCount, m_nMaxPickupCount,
                      [this, alive](const std::string&) {
                          if (!alive.expired()) UpdateTrainInfo();
                      });
}

void TrainRegion::Initialize(ETrainType train, const GD::GachaTrainType* row, TrainStationGachaButton* one, TrainStationGachaButton* ten) {
    TrainBase::Initialize(train, row, one, ten);
    if (!bound_) {
        bound_ = true;
        OnClick(*this, m_kRegionChangeButton, [this] { OnClickRegionChangeButton(); });
    }
    UpdateNowOpenRegion();
}

// An empty region stands for no menu, and throughout the region train an empty selection means
// that nothing has been chosen.
static std::string MenuRegion(const GD::GachaMenu* menu) { return menu != nullptr ? menu->region : std::string(); }

void TrainRegion::UpdateNowOpenRegion() {
    World::WorldFacade* world = World_(*this);
    const GD::IGameData* data = Data(*this);
    m_kNowOpenRegionInst = FirstOpenNow(*this, ZR::GameOpera::ContOpenFeat::GDGachaRegionOpen);
    m_kNowOpenRegionGachaMenu = nullptr;
    // The opening's cmTypeID is used as the id of the gacha menu, which is how the schedule names
    // the region.
    if (m_kNowOpenRegionInst && m_kNowOpenRegionInst->oContOpen != nullptr && data != nullptr)
        m_kNowOpenRegionGachaMenu = data->Get<GD::GachaMenu>(m_kNowOpenRegionInst->oContOpen->cmTypeID);
    m_listRegionGachaMenus.clear();
    if (const GD::GachaTrainType* row = TrainRow(*this, ETrainType::REGION_TRAIN))
        m_listRegionGachaMenus = row->Menus();
    m_bIsUpdateRemainTime = true;
    // A region already selected is kept, because the selection lives in the world facade and not
    // in this board. Only an empty one is filled in below.
    if (world == nullptr || !world->RegionTrainGachaSelectedRegion.empty()) return;
    std::string region = MenuRegion(m_kNowOpenRegionGachaMenu);
    // The player's last selected menu takes precedence over the scheduled region, provided its id
    // still exists in the game data; otherwise the scheduled region stands.
    if (world->Context().hasWorldGachaRegionOpen() && data != nullptr) {
        const std::string last = world->Context().worldGachaRegionOpen().LastSelMenuID;
        for (const GD::GachaMenu* menu : data->GetList<GD::GachaMenu>())
            if (menu->id == last) {
                region = menu->region;
                break;
            }
    }
    world->RegionTrainGachaSelectedRegion = region;
}

// Works in two steps: a changed opening first resets the selection to its region, and then the
// menu is brought in line with whatever region is selected.
void TrainRegion::UpdateNowOpenRegionGachaMenu() {
    World::WorldFacade* world = World_(*this);
    const GD::IGameData* data = Data(*this);
    if (world == nullptr) return;
    const auto now = FirstOpenNow(*this, ZR::GameOpera::ContOpenFeat::GDGachaRegionOpen);
    const std::string nowType = now && now->oContOpen ? now->oContOpen->cmTypeID : std::string();
    const std::string heldType = m_kNowOpenRegionInst && m_kNowOpenRegionInst->oContOpen ? m_kNowOpenRegionInst->oContOpen->cmTypeID : std::string();
    // The type ids are compared, and both are empty when nothing is open. The same opening
    // therefore leaves the player's choice alone, while a new one replaces it.
    if (nowType != heldType) {
        m_kNowOpenRegionInst = now;
        m_kNowOpenRegionGachaMenu = data != nullptr && !nowType.empty() ? data->Get<GD::GachaMenu>(nowType) : nullptr;
        world->RegionTrainGachaSelectedRegion = MenuRegion(m_kNowOpenRegionGachaMenu);
    }
    const std::string selected = world->RegionTrainGachaSelectedRegion;
    if (selected.empty()) return;
    // The selected region need not be the scheduled one. With region A scheduled and B selected,
    // the menu becomes B's while the opening stays A's, so A's end time still limits the pull. If
    // no menu has the region, the former menu stays.
    if (selected != MenuRegion(m_kNowOpenRegionGachaMenu)) {
        m_kNowOpenRegionInst = now;
        for (const GD::GachaMenu* menu : m_listRegionGachaMenus)
            if (menu->region == selected) {
                m_kNowOpenRegionGachaMenu = menu;
                world->RegionTrainGachaSelectedRegion = menu->region;
                break;
            }
    }
}

// The region's name, its icon and its background, each replacing the last one shown.
void TrainRegion::ShowRegion() {
    World::WorldFacade* world = World_(*this);
    const std::string region = world != nullptr ? world->RegionTrainGachaSelectedRegion : std::string();
    SetLocalized(*this, m_kNowSelectRegionText, region.empty() ? std::string() : "UNIT_REGION_" + region);
    // The shown pointer is passed by reference, so one function serves both icon and background.
    // The old instance is destroyed before the new one is looked for, so a region without a
    // picture does not keep the last region's.
    auto show = [this, &region](const Engine::ObjectRef& slotRef, Engine::SceneObject*& shown, const std::string& path) {
        if (shown != nullptr) {
            if (shown->parent() != nullptr) shown->parent()->DestroyChild(*shown);
            shown = nullptr;
        }
        Engine::SceneObject* slot = Obj(*this, slotRef);
        Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
        if (slot == nullptr || assets == nullptr || region.empty()) return;
        if (auto prefab = assets->LoadAssetPrefabUI(path + region)) {
            shown = &prefab->CreateInst(*slot, false);
            shown->SetActive(true);
        }
    };
    show(m_kRegionIconSlot, _regionIcon, "TrainStation/UNIT_REGION_ICON_");
    show(m_kRegionBackgroundSlot, _regionBackground, "VillageStation/RegionTrainBg/RegionTrainBg_");
}

void TrainRegion::UpdateTrainInfo() {
    ShowTrainValus();
    // Has to come before the lines below: the ticket count and the buttons read the menu chosen
    // here, and ShowRegion reads the selection it may reset.
    UpdateNowOpenRegionGachaMenu();
    UpdateHasTicketCountInfo();
    ShowRegion();
    UpdateGachaButtons();
}

void TrainRegion::UpdateGachaButtons() {
    const GD::GachaMenu* m = m_kNowOpenRegionGachaMenu;
    if (m_kGetOneButton) m_kGetOneButton->UpdateGachaButton(m_eTrainType, m, m ? m->RunOne : nullptr, m_kNowOpenRegionInst);
    if (m_kGetTenButton) m_kGetTenButton->UpdateGachaButton(m_eTrainType, m, m ? m->RunTen : nullptr, m_kNowOpenRegionInst);
}

void TrainRegion::Update() {
    if (!m_bIsUpdateRemainTime || !gameObject()->activeInHierarchy()) return;
    // Without an opening the text is emptied but the flag stays up, so the count-down resumes by
    // itself once an update finds a new opening.
    if (!m_kNowOpenRegionInst) {
        SetPlainText(gameObject(), m_kRemainTimeText, "");
        return;
    }
    const double left = m_kNowOpenRegionInst->edT - GameTime(*this);
    SetPlainText(gameObject(), m_kRemainTimeText, TimeLeftText(*this, left));
    if (left <= 0) {
        m_bIsUpdateRemainTime = false;
        UpdateNowOpenRegion();
        UpdateTrainInfo();
    }
}

void RegionTrainRemainTimeBoard::Update() {
    if (!gameObject()->activeInHierarchy()) return;
    // This board keeps its own opening and does not need the region train. While none is found,
    // the lookup is repeated in each frame in which the board is visible.
    const double now = GameTime(*this);
    // The opening is looked up once and again only after it has ended (the next region's).
    if (!openInst_ || openInst_->edT <= now)
        openInst_ = FirstOpenNow(*this, ZR::GameOpera::ContOpenFeat::GDGachaRegionOpen);
    SetPlainText(gameObject(), RemainTimeText, openInst_ ? TimeLeftText(*this, openInst_->edT - now) : std::string());
}

// The region choice over the region train's menus; the region chosen when it closes becomes the
// train's. Without a region opening now there is nothing to choose: the schedule toast.
void TrainRegion::OnClickRegionChangeButton() {
    // Refreshed first, so that the popup receives the opening of this moment and not one that
    // ended while the board was standing.
    UpdateNowOpenRegionGachaMenu();
    World::WorldFacade* world = World_(*this);
    if (!m_kNowOpenRegionInst || world == nullptr) {
        Toast(*this, "TOASTMSG_INFO_UPDATE_TIME");
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(TrainRegionChangePopup::kTemplate) : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<TrainRegionChangePopup>() : nullptr;
    if (popup == nullptr) return;
    const auto alive = gameObject()->Weak();
    popup->Initialize(*m_kNowOpenRegionInst, nullptr, m_listRegionGachaMenus, world->RegionTrainGachaSelectedRegion,
                      [this, alive](const std::string& region) {
                          if (!alive.expired()) OnFinishSelectRegion(region);
                      });
}

void TrainRegion::OnFinishSelectRegion(const std::string& region) {
    // The selection is written before the refresh, which picks the menu by it. If another opening
    // began while the popup was up, the refresh puts the new scheduled region in place of the
    // choice.
    if (World::WorldFacade* world = World_(*this)) world->RegionTrainGachaSelectedRegion = region;
    UpdateNowOpenRegionGachaMenu();
    ShowRegion();
    UpdateHasTicketCountInfo();
    UpdateGachaButtons();
}

// ---- the train buttons ----

void TrainButtonListBoard::Start() {
    if (started_) return;
    started_ = true;
    for (std::size_t i = 0; i < m_listTrainButtons.size(); ++i) {
        // This local hides the member of the same name: each listener keeps the number of its own
        // button, not the index selected at the time of the press.
        const auto index = static_cast<std::int32_t>(i);
        OnClick(*this, m_listTrainButtons[i], [this, index] { OnClickTrainButton(index); });
    }
    OnClick(*this, m_kSwipeLeftButton, [this] { OnSwipeEvent(SwipeDirection::Left); });
    OnClick(*this, m_kSwipeRightButton, [this] { OnSwipeEvent(SwipeDirection::Right); });
    if (auto* swipe = m_kSwipeArea.ResolveComponent<UI::SwipeEventTrigger>(*gameObject())) {
        const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        swipe->SwipeEvent.AddListener([this, alive](UI::SwipeDirection d) {
            // Converts between two enums with the same value names; whatever is not Left counts as
            // Right.
            if (!alive.expired()) OnSwipeEvent(d == UI::SwipeDirection::Left ? SwipeDirection::Left : SwipeDirection::Right);
        });
    }
    // The buttons stand in the order of ETrainType, so the train's number is also its index. The
    // mark is placed here directly and not by Choose, so starting raises no train-changed event.
    index = static_cast<std::int32_t>(m_eTrainType);
    if (auto* carousel = m_kTrainButtonListPanel.ResolveComponent<UI::AutoFocusingGameObjectListPanel>(*gameObject())) {
        carousel->Init(index);
        carousel->SetCenterGameObjectIndex(index, false);
    }
    if (Engine::SceneObject* mark = Obj(*this, m_kSelectedMark))
        if (static_cast<std::size_t>(index) < m_listTrainButtons.size())
            if (Engine::SceneObject* button = Obj(*this, m_listTrainButtons[static_cast<std::size_t>(index)])) MarkUnder(*mark, *button);
}

// Asking has a visible effect: a locked train shows its unlock message, so this suits a player's
// action and not a silent test. A train without an unlock id, or a missing world, counts as
// unlocked.
bool TrainButtonListBoard::Unlocked(ETrainType train) const {
    const std::string id = TrainUnlockID(train);
    World::WorldFacade* world = World_(*this);
    if (id.empty() || world == nullptr || World::IsUnlocked(*world, id)) return true;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenRequireUnlockToastMessage(id, 0);
    return false;
}

// Does not test the lock; the click and the swipe do so first. The event is raised last, when
// index, mark and train type already agree, so listeners see the finished change.
void TrainButtonListBoard::Choose(std::int32_t i) {
    index = i;
    if (auto* carousel = m_kTrainButtonListPanel.ResolveComponent<UI::AutoFocusingGameObjectListPanel>(*gameObject()))
        carousel->SetCenterGameObjectIndex(i, false);
    if (Engine::SceneObject* mark = Obj(*this, m_kSelectedMark))
        if (static_cast<std::size_t>(i) < m_listTrainButtons.size())
            if (Engine::SceneObject* button = Obj(*this, m_listTrainButtons[static_cast<std::size_t>(i)])) MarkUnder(*mark, *button);
    // The button number is reduced to one of four trains, so a longer list repeats them: button 5
    // stands for train 1.
    m_eTrainType = TrainOfButton(i);
    m_funcTrainChangedEvent.Invoke(m_eTrainType);
}

void TrainButtonListBoard::OnClickTrainButton(std::int32_t i) {
    if (!Unlocked(TrainOfButton(i))) return;
    Choose(i);
}

void TrainButtonListBoard::OnSwipeEvent(SwipeDirection direction) {
    const std::int32_t next = SwipedIndex(index, direction, static_cast<std::int32_t>(m_listTrainButtons.size()));
    // A locked train is not skipped. The index stays, so the next swipe in the same direction
    // tries the same train again, and the swipe sound plays only when the change goes ahead.
    if (!Unlocked(TrainOfButton(next))) return;
    AudioController::PlaySFX(swipeSFX_ID);
    Choose(next);
}

// ---- the station ----

TrainStation::TrainStation(const TrainStation& o)
    : UI::MenuUI(o),
      UI::IVillageBuildingMenu(),
      IWorldInvenAnyItemCountListener(),
      m_listTrains(o.m_listTrains),
      m_kGetOneButton(o.m_kGetOneButton),
      m_kGetTenButton(o.m_kGetTenButton),
      m_kTrainBoard(o.m_kTrainBoard),
      m_kLostCoin(o.m_kLostCoin),
      m_kTrainStationAnimator(o.m_kTrainStationAnimator),
      m_kBackButton(o.m_kBackButton),
      m_kPickupTrainIcon(o.m_kPickupTrainIcon) {}

// The listener is removed only if it was added, and the entity is looked up again because it may
// be gone by now. Destroying the bridge then silences callbacks that are still waiting.
TrainStation::~TrainStation() {
    if (listening_)
        if (World::WorldFacade* world = World_(*this))
            if (WorldEntity* ui = world->Context().worldListenerUIEntity(); ui != nullptr && ui->hasWorldInvenAnyItemCountListener())
                ui->RemoveWorldInvenAnyItemCountListener(this, true);
    m_kGachaBridge.Destroy();
}

// The range check also covers a call before the table is filled and NONE when its value lies
// outside the table; both give null, so callers test the result.
TrainBase* TrainStation::Train(ETrainType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < m_dicTrains.size() ? m_dicTrains[i] : nullptr;
}
TrainStationGachaButton* TrainStation::Button(bool ten) const {
    return Comp<TrainStationGachaButton>(*this, ten ? m_kGetTenButton : m_kGetOneButton);
}
TrainButtonListBoard* TrainStation::GetTrainBoard() const { return Comp<TrainButtonListBoard>(*this, m_kTrainBoard); }
TrainStationAnimator* TrainStation::Platform() const { return Comp<TrainStationAnimator>(*this, m_kTrainStationAnimator); }
TrainStationLostCoinPanel* TrainStation::LostCoin() const { return Comp<TrainStationLostCoinPanel>(*this, m_kLostCoin); }

void TrainStation::Initialize(std::function<void(bool)> funcOnClose) {
    if (initialized_) return;
    initialized_ = true;
    std::vector<TrainBase*> boards;
    // The position in m_listTrains is the train's number, so the scene has to list the boards in
    // the order of ETrainType. A reference that does not resolve keeps its place as null, or the
    // later boards would move up.
    for (const Engine::ObjectRef& ref : m_listTrains) boards.push_back(Comp<TrainBase>(*this, ref));
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (boards[i] != nullptr) boards[i]->SetActive(i == static_cast<std::size_t>(ETrainType::NORMAL_TRAIN));
    // An entry is filled only when the train has both a board and a row in the game data;
    // otherwise it stays null.
    m_dicTrains.assign(4, nullptr);
    m_eCurrentTrainType = ETrainType::NORMAL_TRAIN;

    const auto alive = gameObject()->Weak();
    m_kGachaBridge.Initialize(Engine::ServicesOf(*this), Platform(), [this, alive](const AddValuResults& list) {
        if (!alive.expired()) FinishRecruit(list);
    });
    if (TrainStationLostCoinPanel* coin = LostCoin()) coin->Initialize();

    // The currency board's kinds come back when the station closes.
    UIBattle* hub = UIBattle::Of(*this);
    // Noted before any board is initialized, because the boards put their own kinds on the
    // currency board.
    const std::vector<UI::EValuBoardCurrencyType> shown = hub != nullptr ? hub->GetShowingValuTypes() : std::vector<UI::EValuBoardCurrencyType>{};
    // The handler holds copies of the services and the kinds instead of this, so it does not
    // depend on the station's members while the station closes.
    OnClose.AddListener([services = Engine::ServicesOf(*this), shown, funcOnClose] {
        ShowValus(services, shown);
        if (funcOnClose) funcOnClose(true);
    });

    TrainStationGachaButton* one = Button(false);
    TrainStationGachaButton* ten = Button(true);
    if (one) one->Initialize(ETrainStationGachaButtonType::GACHA_ONE_TIME, &m_kGachaBridge);
    if (ten) ten->Initialize(ETrainStationGachaButtonType::GACHA_TEN_TIME, &m_kGachaBridge);

    if (const GD::IGameData* data = Data(*this)) {
        for (const GD::GachaTrainType* row : data->GetList<GD::GachaTrainType>()) {
            const auto type = ZR::TryParseEnum<ETrainType>(row->id);
            // A row whose id is not a known train is skipped, so extra rows in the data do no
            // harm.
            if (!type || *type == ETrainType::NONE) continue;
            const auto i = static_cast<std::size_t>(*type);
            if (i >= boards.size() || boards[i] == nullptr) continue;
            boards[i]->Initialize(*type, row, one, ten);
            m_dicTrains[i] = boards[i];
        }
    }
    // Comes after the loop because a board can claim the shared buttons and the currency board
    // while it initializes, as the pickup train does. This update gives them back to the train
    // that is visible.
    if (TrainBase* current = Train(m_eCurrentTrainType)) {
        const GD::GachaMenu* menu = current->GetGachaMenu();
        current->UpdateTrainInfo();
        if (TrainStationLostCoinPanel* coin = LostCoin()) coin->UpdateLostCoinInfo(menu);
    }
    if (TrainButtonListBoard* board = GetTrainBoard())
        board->m_funcTrainChangedEvent.AddListener([this, alive](ETrainType t) {
            if (!alive.expired()) OnClickTrainTab(t);
        });
    OnClick(*this, m_kBackButton, [this] { OnClickBackButton(); });
    // Goes through the button board and not straight to OnClickTrainTab, so the unlock check, the
    // selected mark and the carousel follow as for an ordinary press.
    ScreenSteps::OnClick(Obj(*this, m_kPickupTrainIcon), [this, alive] {
        if (alive.expired()) return;
        if (TrainButtonListBoard* board = GetTrainBoard())
            board->OnClickTrainButton(static_cast<std::int32_t>(ETrainType::PICKUP_TRAIN));
    });
    if (World::WorldFacade* world = World_(*this)) {
        World::TurnOffAlert(*world, "a#gacha#item_avail");
        if (WorldEntity* ui = world->Context().worldListenerUIEntity()) {
            // Registered at the end, because a change of items updates the current board, which
            // has to be ready by then. The flag tells the destructor that there is something to
            // remove.
            ui->AddWorldInvenAnyItemCountListener(this);
            listening_ = true;
        }
    }
}

void TrainStation::OnClickTrainTab(ETrainType type) {
    TrainBase* train = Train(type);
    // A train without data leaves the visible board and the current type as they were.
    if (train == nullptr) {
        ZR::Log::Warning("train station: the game data has no " + ZR::EnumToString(type));
        return;
    }
    const GD::GachaMenu* menu = train->GetGachaMenu();
    for (TrainBase* t : m_dicTrains)
        if (t != nullptr) t->SetActive(false);
    // Updated before it is shown, so the board does not appear with the values of its last visit,
    // and the shared buttons switch to its runs.
    train->UpdateTrainInfo();
    train->SetActive(true);
    if (TrainStationLostCoinPanel* coin = LostCoin()) coin->UpdateLostCoinInfo(menu);
    m_eCurrentTrainType = type;
}

void TrainStation::FinishRecruit(const AddValuResults& list) {
    TrainBase* current = Train(m_eCurrentTrainType);
    if (current != nullptr) current->UpdateHasTicketCountInfo();
    // A pickup pull also changes the number of plays left, so the whole board is renewed. The
    // other trains need only new prices on the two buttons.
    if (m_eCurrentTrainType == ETrainType::PICKUP_TRAIN && current != nullptr) {
        current->UpdateTrainInfo();
    } else {
        if (TrainStationGachaButton* b = Button(false)) b->UpdateButtonAfterRecuitFinish();
        if (TrainStationGachaButton* b = Button(true)) b->UpdateButtonAfterRecuitFinish();
    }
    // The pull ends here: the bridge forgets it, and the next press fills it again through Take.
    m_kGachaBridge.ClearInfos();
    if (m_eCurrentTrainType != ETrainType::FREE_TRAIN)
        if (TrainStationLostCoinPanel* coin = LostCoin()) coin->SetLostCoinValuText(list);
}

void TrainStation::OnClickBackButton() { CloseMenu(); }

// The back key leaves only while no train is on its way or standing.
void TrainStation::OnAndroidBackButton() {
    TrainStationAnimator* platform = Platform();
    // Without a platform the state reads as empty, so the back key still works.
    const TrainStationAnimatorState s = platform != nullptr ? platform->GetState() : TrainStationAnimatorState::EmptyPlatform;
    if (s == TrainStationAnimatorState::Opening || s == TrainStationAnimatorState::EmptyPlatform) CloseMenu();
}

// Which item changed does not matter: any change can affect the passes shown or whether a price is
// held, so the current board is renewed as a whole. The hidden boards are renewed when they are
// chosen.
void TrainStation::OnWorldInvenAnyItemCount(WorldEntity*, int32_t) {
    if (TrainBase* current = Train(m_eCurrentTrainType)) current->UpdateTrainInfo();
}

}  // namespace UI::Village::TrainStation
