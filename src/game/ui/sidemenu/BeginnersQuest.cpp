/*
 * Runs the beginners' event menu: the chosen day's missions are shown as pooled rows, and event
 * points fill a track whose steps are claimed one after another. The shown state lives in world
 * entities, one for the daily event and one per mission, and the rows and the menu listen to them
 * and redraw on a change. A claim sends a request, and its reply is written back to those entities
 * before the rewards open, so the screen follows the world rather than the tap. Start hooks the
 * menu to the event, Init picks the day and fills the screen, and Update counts the event's time
 * down and closes the menu at its end.
 */
#include "game/ui/sidemenu/BeginnersQuest.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "fmt/format.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/Requests.h"
#include "game/root/Contexts.h"
#include "game/start/ConditionTexts.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/sidemenu/SideMenuData.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::SideMenu {

using GameData::JsonObject::Asmt;
using GameData::JsonObject::DailyEventAsmt;
using GameData::JsonObject::DailyEventReward;
using GameData::JsonObject::DailyEventType;
using GameEnums::AsmtState;

namespace {

// The name a loading screen is opened with must also close it, so each claim uses one constant in
// the tap and in its reply callbacks.
constexpr const char* kFinishDailyEventOpener = "event/finishDailyEvent";
constexpr const char* kTakeDailyEventRewardOpener = "event/takeDailyEventReward";

// `at` may be a scene object or a service set. The reply callbacks pass the set, so they need no
// row or menu to reach the hooks.
const SideMenuEnv& Env(const auto& at) { return SideMenuEnv::Of(at); }
World::WorldFacade* Facade(const auto& at) { return Env(at).world; }

double GameTime(const auto& at) { return Facade(at) != nullptr ? Facade(at)->GameTime() : 0.0; }

using ScreenSteps::SetPlainText;

// Each call adds one more listener, so callers that can run again guard it with their `bound_`
// flag.
void OnButton(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(action));
}

// The resets come first, so a trigger still waiting from an earlier state cannot fire after the
// new one. A null `trigger` only clears the listed ones.
void Trigger(Engine::SceneObject* o, std::initializer_list<const char*> reset, const char* trigger) {
    Engine::ParamAnimator* a = UI::AnimatorOn(o);
    if (a == nullptr) return;
    for (const char* t : reset) a->ResetTrigger(t);
    if (trigger != nullptr) a->SetTrigger(trigger);
}

// The animator float, and the fill of an image under the object named "Fill" for the eye.
void SetFloat(Engine::SceneObject* o, const char* name, float value) {
    if (o == nullptr) return;
    if (Engine::ParamAnimator* a = UI::AnimatorOn(o)) a->SetFloat(name, value);
    // The fill is looked up even when there is no animator. The animator gets the value unchanged,
    // while the fill is held to 0..1.
    Engine::SceneObject* fill = o->Find("Fill");
    if (fill == nullptr) fill = o->Find("ProgressBar/Fill");
    if (fill != nullptr)
        if (auto* img = fill->GetComponent<Engine::Image>()) img->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

std::string Format(const std::string& pattern, const std::string& arg) {
    // Only the first "{0}" is replaced: "Step {0}" with "3" gives "Step 3". A pattern without it
    // comes back unchanged.
    std::string out = pattern;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, arg);
    return out;
}

// Without a world the id itself is shown.
std::string Txt(const auto& at, const std::string& id) { return Facade(at) != nullptr ? Facade(at)->Text(id) : id; }

// Lets ConditionTexts read its texts from the world. It answers plain text lookups and gives none
// for regions, units, relics, field places and message types. It holds a reference to the facade,
// so it must not outlive it; MissionTextOf keeps it as a local.
class EventCondTexts final : public Start::CondTextSourceBase {
public:
    explicit EventCondTexts(World::WorldFacade& f) : f_(f) {}
    std::string Text(const std::string& id) const override { return f_.Text(id); }
    // A text counts as present when the lookup returns something other than the id, so a text that
    // equals its own id counts as missing.
    bool HasText(const std::string& id) const override { return f_.Text(id) != id; }
    std::optional<std::string> RegionName(const std::string&) const override { return std::nullopt; }
    std::optional<UnitNames> Unit(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> RelicNameTextID(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> FieldAreaName(int32_t) const override { return std::nullopt; }
    std::optional<ZonePlace> FieldZone(int32_t) const override { return std::nullopt; }
    std::optional<std::string> MessageFromTypeText(const std::string&) const override { return std::nullopt; }

private:
    World::WorldFacade& f_;
};

// A mission with a condition gets its wording built from the condition's values. Without a world,
// or without that record, the row's ready text is used.
std::string MissionTextOf(const auto& at, const Asmt& row) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr || !row.Mission) return row.mistxt;
    Start::MissionTextView v;
    v.text = row.Mission->text;
    v.cond = Start::WSCondView{row.Mission->obj.cond.lv, row.Mission->obj.cond.rvT, row.Mission->obj.cond.rvInt};
    EventCondTexts source(*f);
    return Start::ConditionTexts(source).GetWSCondText(v);
}

const DailyEventAsmt* DeaRow(const auto& at, const std::string& id) {
    for (const auto* r : SideMenuRows<DailyEventAsmt>(at))
        if (r->id == id) return r;
    return nullptr;
}

// Hands out a copy, or a default record when there is no world or no event data yet, so callers
// need no null check. The copy does not follow later replies: read it again after a change.
ContextRecord::EventMgrDailyEvent DailyEventOf(const auto& at, const std::string& eventID) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr) return {};
    WorldEntity* e = World::GetDailyEventEntity(*f, eventID);
    return e->hasWorldEventMgrDailyEvent() && e->worldEventMgrDailyEvent().Value ? *e->worldEventMgrDailyEvent().Value
                                                                                 : ContextRecord::EventMgrDailyEvent{};
}

// Stores a new record under the event's own id instead of editing the shared one, so a holder of
// the old pointer keeps a consistent record.
void ReplaceDailyEvent(const auto& at, const ZR::Res::EventMgr::DailyEvent& event) {
    if (World::WorldFacade* f = Facade(at))
        World::GetDailyEventEntity(*f, event.eventID)->ReplaceWorldEventMgrDailyEvent(std::make_shared<ContextRecord::EventMgrDailyEvent>(event));
}

// Keeps table order. The point claim uses the number of steps already taken as an index into this
// list, so the order here is the order of claiming.
std::vector<std::int32_t> Thresholds(const auto& at) {
    std::vector<std::int32_t> out;
    for (const auto* r : SideMenuRows<DailyEventReward>(at)) out.push_back(r->point);
    return out;
}

}  // namespace

// ---- day buttons ----

void BeginnersQuestDayButton::Init(BeginnersQuestDayButtonState state) {
    _isInitialized = true;
    _state = state;
    UpdateState();
}

// Unlike Init, which always plays the state, this skips an unchanged one, so a button that keeps
// its state does not restart its animation.
void BeginnersQuestDayButton::SetState(BeginnersQuestDayButtonState state) {
    if (_isInitialized && state == _state) return;
    _isInitialized = true;
    _state = state;
    UpdateState();
}

void BeginnersQuestDayButton::UpdateState() {
    // Indexed by the state's number, as are the tints below, so both arrays must keep the enum's
    // order and length.
    static constexpr const char* names[] = {"Locked", "Unlocked", "Selected"};
    Engine::SceneObject* o = gameObject() != nullptr ? Animator.Resolve(*gameObject()) : nullptr;
    Trigger(o, {"Locked", "Unlocked", "Selected"}, names[static_cast<int>(_state)]);
    // The panel's tint for the eye: bright when selected, dim when locked.
    static const Engine::Color tints[] = {{0.22f, 0.24f, 0.3f, 1}, {0.35f, 0.38f, 0.45f, 1}, {0.85f, 0.62f, 0.25f, 1}};
    if (Engine::SceneObject* panel = gameObject() != nullptr ? gameObject()->Find("ButtonPanel") : nullptr)
        if (auto* img = panel->GetComponent<Engine::Image>()) img->color = tints[static_cast<int>(_state)];
}

// Null for an index past the list, an unresolved object or one without the component; callers skip
// such a slot.
BeginnersQuestDayButton* BeginnersQuestDayButtonList::Button(std::size_t i) const {
    if (i >= DayButtons.size() || gameObject() == nullptr) return nullptr;
    Engine::SceneObject* o = DayButtons[i].Resolve(*gameObject());
    return o != nullptr ? o->GetComponent<BeginnersQuestDayButton>() : nullptr;
}

int BeginnersQuestDayButtonList::GetPassedDay() const {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return 0;
    return BeginnersPassedDay(f->GameTime(), DailyEventOf(gameObject(), kNewbieEventID).startDayTime);
}

// The passed days are worked out on each call, so a day that opens while the menu is up shows at
// the next selection.
BeginnersQuestDayButtonState BeginnersQuestDayButtonList::GetButtonState(int buttonIndex) const {
    return BeginnersDayButtonState(buttonIndex, _selectedButtonIndex, GetPassedDay());
}

void BeginnersQuestDayButtonList::Init(int selectedButtonIndex) {
    _isInitialized = true;
    _selectedButtonIndex = selectedButtonIndex;
    const auto deaRows = SideMenuRows<DailyEventAsmt>(gameObject());
    for (std::size_t i = 0; i < DayButtons.size(); ++i) {
        BeginnersQuestDayButton* b = Button(i);
        if (b == nullptr) continue;
        b->Init(GetButtonState(static_cast<int>(i)));
        // Buttons count from 0 and days from 1: button 2 stands for day 3.
        const int day = static_cast<int>(i) + 1;
        const bool hasMissions = std::any_of(deaRows.begin(), deaRows.end(), [day](const auto* r) { return r->day == day; });
        // A day with no missions in the table gets no badge target. For day 3 the target ends in
        // "#3", after the event's id.
        if (!hasMissions || b->gameObject() == nullptr) continue;
        if (Engine::SceneObject* dot = b->BadgeDot.Resolve(*b->gameObject()))
            if (auto* badge = dot->GetComponent<Badge::BadgeDot>()) badge->AddTargetID(fmt::format("c#dailyevent#done#{}#{}", kNewbieEventID, day));
    }
}

void BeginnersQuestDayButtonList::SetSelectedButton(int selectedButtonIndex) {
    _selectedButtonIndex = selectedButtonIndex;
    UpdateDayButtonStates();
}

// Goes through SetState, so moving the selection from button 0 to button 2 animates those two and
// leaves the others alone, unless a new day has opened meanwhile.
void BeginnersQuestDayButtonList::UpdateDayButtonStates() {
    for (std::size_t i = 0; i < DayButtons.size(); ++i)
        if (BeginnersQuestDayButton* b = Button(i)) b->SetState(GetButtonState(static_cast<int>(i)));
}

// ---- mission rows ----

BeginnersQuestRow::BeginnersQuestRow(const BeginnersQuestRow& o)
    : Engine::Behaviour(o),
      MissionText(o.MissionText),
      StateCountText(o.StateCountText),
      StateAnimator(o.StateAnimator),
      RewardIconPanel(o.RewardIconPanel),
      RewardCountText(o.RewardCountText),
      ReceiveRewardButton(o.ReceiveRewardButton) {}

// The entities hold a pointer to this row as a listener, so it must be taken off before the row is
// gone.
BeginnersQuestRow::~BeginnersQuestRow() { CleanUp(); }

WorldEntity* BeginnersQuestRow::Entity() const {
    World::WorldFacade* f = Facade(gameObject());
    // `_achiCompEID` serves here as the sign that the row is bound; the entity itself is found by
    // mission id. A row that was cleaned up has neither and gets null.
    if (f == nullptr || _achiCompEID < 0 || asmtID_.empty()) return nullptr;
    return ContextsExtensions::GetEntityWithWorldEventMgrEventAchieveAsmtID(f->Context(), asmtID_);
}

// Binds the row to one mission. A reused row must go through CleanUp first: the mission id is
// overwritten here, and the listener on the previous mission's entity could then no longer be
// found and removed.
void BeginnersQuestRow::Init(const std::string& dailyEventAsmtID) {
    World::WorldFacade* f = Facade(gameObject());
    const DailyEventAsmt* dea = DeaRow(gameObject(), dailyEventAsmtID);
    if (f == nullptr || dea == nullptr) return;
    // `bound_` outlives CleanUp on purpose: the button stays with the pooled row, and a second
    // listener would run the claim twice per tap.
    if (!bound_) {
        bound_ = true;
        OnButton(R(ReceiveRewardButton), [this] { OnClickReceiveRewardButton(); });
    }
    _dailyEventAsmtID = dailyEventAsmtID;
    asmtID_ = dea->asmtID;
    WorldEntity* e = World::GetEventAchieveAsmtEntity(*f, asmtID_);
    // This and `asmtID_` must be set before UpdateState, which finds its entity through both.
    _achiCompEID = static_cast<int>(e->creationIndex());
    _isInitialized = true;
    UpdateState();
    UpdateReward();
    e->AddWorldAchieveAsmtStateListener(this);
    if (WorldEntity* l = SideMenuListener(gameObject())) l->AddWorldEventMgrAnyEventAchieveAsmtFinishedListener(this);
}

void BeginnersQuestRow::UpdateState() {
    WorldEntity* e = Entity();
    if (e == nullptr) return;
    if (const Asmt* asmt = SideMenuRow<Asmt>(gameObject(), asmtID_))
        SetPlainText(R(MissionText), MissionTextOf(gameObject(), *asmt));
    // The finished flag outranks the mission state, so a claimed mission reads as finished even
    // while its state component still says done.
    const bool finished = e->hasWorldEventMgrEventAchieveAsmtFinished() && e->worldEventMgrEventAchieveAsmtFinished().Value;
    CurrAsmtState = finished ? AsmtState::finish : e->hasWorldAchieveAsmtState() ? e->worldAchieveAsmtState().AsmtState : AsmtState::none;
    // Any other state gives null, which clears the old triggers and sets none.
    const char* trigger = CurrAsmtState == AsmtState::finish ? "finished"
                          : CurrAsmtState == AsmtState::done ? "clear"
                          : CurrAsmtState == AsmtState::doing ? "ongoing"
                                                              : nullptr;
    Trigger(R(StateAnimator), {"ongoing", "clear", "finished"}, trigger);
    const bool counting = CurrAsmtState == AsmtState::doing || CurrAsmtState == AsmtState::done;
    Engine::SceneObject* count = R(StateCountText);
    if (count != nullptr) count->SetActive(counting);
    float progress = 0;
    if (counting) {
        // `counting` can only be true when the state was read from this component, so it is
        // present here.
        const auto& st = e->worldAchieveAsmtState();
        SetPlainText(count, fmt::format("{}/{}", st.CurrCnt, st.MaxCnt));
        // A maximum of 0 gives no progress instead of a division by zero; 3 of 5 gives 0.6. A row
        // that is not counting, a finished one included, keeps 0.
        progress = st.MaxCnt > 0 ? static_cast<float>(st.CurrCnt) / static_cast<float>(st.MaxCnt) : 0.0f;
    }
    SetFloat(R(StateAnimator), "progress", progress);
    // The claim button is there for a mission done and not yet claimed.
    if (Engine::SceneObject* b = R(ReceiveRewardButton)) b->SetActive(CurrAsmtState == AsmtState::done);
}

void BeginnersQuestRow::DestroyIcon() {
    if (pooledIcon_ != nullptr) Icons::IconPool::Return(pooledIcon_);
    pooledIcon_ = nullptr;
    _rewardIcon = nullptr;
}

void BeginnersQuestRow::UpdateReward() {
    // The old icon goes back to the pool before the exits below, so a reused row never keeps the
    // previous mission's picture.
    DestroyIcon();
    const Asmt* asmt = SideMenuRow<Asmt>(gameObject(), asmtID_);
    // The row has room for one reward, so the first in the list stands for the mission.
    const ZR::Types::Valu::ValuObj* first = asmt != nullptr && !asmt->rewValus.empty() ? asmt->rewValus.front().get() : nullptr;
    std::int64_t count = 0;
    if (first != nullptr && first->CRN) count = first->CRN->amount;
    if (first != nullptr && first->ITM) count = first->ITM->count;
    // Written before the icon is decided, so the count shows even for rewards without a picture;
    // no reward reads "0".
    SetPlainText(R(RewardCountText), std::to_string(static_cast<std::int32_t>(count)));
    Engine::SceneObject* panel = R(RewardIconPanel);
    if (first == nullptr || panel == nullptr || !first->IsConsumable()) return;
    // Family pieces, materials and monster items show no icon, only their count.
    if (first->ITM) {
        const auto* item = SideMenuRow<GameData::JsonObject::Item>(gameObject(), first->ITM->itemID);
        if (item != nullptr &&
            (item->category == "fampiece" || item->category == "material" || item->category == "enchant"))
            return;
    }
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (pool == nullptr) return;
    pooledIcon_ = pool->Get(*first, panel);
    if (pooledIcon_ == nullptr) return;
    _rewardIcon = pooledIcon_->gameObject();
    _rewardIcon->SetActive(true);
    // The row prints the reward's count beside its picture: the icon's own count would say it twice.
    if (auto* crn = dynamic_cast<Icons::CurrencyIcon*>(pooledIcon_)) crn->SetCountTextHidden(true);
    if (auto* itm = dynamic_cast<Icons::ItemIcon*>(pooledIcon_)) itm->SetCountTextHidden(true);
    if (Engine::SceneObject* touch = pooledIcon_->TouchPanel.Resolve(*_rewardIcon)) touch->SetActive(true);
    // The click handler keeps its own copy, so it does not depend on the table record when the
    // icon is tapped later.
    const ZR::Types::Valu::ValuObj copy = *first;
    pooledIcon_->PointerClickEvent.AddListener([copy](Engine::PointerEventData& ev) { UIIconInfoHelper::OpenInfoTooltipOrPopup(ev, copy); });
}

void BeginnersQuestRow::CleanUp() {
    // The flag makes repeated calls harmless: a row may be cleaned when returned, again when taken
    // from the pool, and once more in its destructor. The listeners must come off before the ids
    // below are cleared, since Entity() needs them.
    if (_isInitialized) {
        if (WorldEntity* e = Entity(); e != nullptr && e->hasWorldAchieveAsmtStateListener()) e->RemoveWorldAchieveAsmtStateListener(this);
        if (WorldEntity* l = SideMenuListener(gameObject());
            l != nullptr && l->hasWorldEventMgrAnyEventAchieveAsmtFinishedListener())
            l->RemoveWorldEventMgrAnyEventAchieveAsmtFinishedListener(this);
        SetFloat(R(StateAnimator), "progress", 0);
        DestroyIcon();
    }
    _isInitialized = false;
    _achiCompEID = -1;
    CurrAsmtState = AsmtState::none;
    _dailyEventAsmtID.clear();
    asmtID_.clear();
    // Drops the menu's reorder listener too; it is added again each time the row is handed out, so
    // reuse does not pile them up.
    AsmtStateChangedEvent.RemoveAllListeners();
}

// The state is refreshed before the event goes out, because the menu sorts by `CurrAsmtState` as
// soon as it hears it.
void BeginnersQuestRow::OnWorldAchieveAsmtState(WorldEntity*, const AsmtState&, int64_t, int64_t) {
    UpdateState();
    AsmtStateChangedEvent.Invoke();
}

// This listener sits on the shared listener entity, so another mission's finish can arrive here as
// well. UpdateState reads this row's own flag, which makes that harmless.
void BeginnersQuestRow::OnWorldEventMgrAnyEventAchieveAsmtFinished(WorldEntity*, bool) {
    UpdateState();
    AsmtStateChangedEvent.Invoke();
}

void BeginnersQuestRow::OnClickReceiveRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    const DailyEventAsmt* dea = DeaRow(gameObject(), _dailyEventAsmtID);
    if (f == nullptr || dea == nullptr) return;
    WorldEntity* asmtE = World::GetEventAchieveAsmtEntity(*f, dea->asmtID);
    const auto event = DailyEventOf(gameObject(), dea->eventID);
    // The claim is judged by the world's data at the time of the tap, not by what the row last
    // showed: not in the event's done list, not finished, and done.
    const bool taken = std::find(event.deaIDsDone.begin(), event.deaIDsDone.end(), dea->id) != event.deaIDsDone.end();
    const bool finished = asmtE->hasWorldEventMgrEventAchieveAsmtFinished() && asmtE->worldEventMgrEventAchieveAsmtFinished().Value;
    const bool done = asmtE->hasWorldAchieveAsmtState() && asmtE->worldAchieveAsmtState().AsmtState == AsmtState::done;
    if (taken || finished || !done) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kFinishDailyEventOpener, false);
    ZR::Param::EventFinishDailyEvent prm;
    prm.deaID = dea->id;
    // The callbacks capture this copy and the services, not the row: by the time the reply comes
    // the row may show another day's mission or be gone.
    const std::string asmtID = dea->asmtID;
    World::ReplySteps<ZR::Endpoint::EventFinishDailyEvent> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [services](const auto&) {
        if (Env(services).closeLoading) Env(services).closeLoading(kFinishDailyEventOpener);
    };
    // Writes the reply into the world: first the event record, which carries the points, then the
    // finished flag.
    steps.afterApply = [f, asmtID, services](const ZR::Res::EventFinishDailyEvent& reply) {
        ReplaceDailyEvent(services, reply.dailyEvent);
        World::GetEventAchieveAsmtEntity(*f, asmtID)->ReplaceWorldEventMgrEventAchieveAsmtFinished(true);
    };
    steps.onSuccess = [services](const ZR::Res::EventFinishDailyEvent& reply) {
        const SideMenuEnv& e = Env(services);
        if (e.closeLoading) e.closeLoading(kFinishDailyEventOpener);
        if (e.openRewards) e.openRewards(reply.addValuResults);
    };
    // The last callback accepts any arguments and only closes the loading screen, so this ending
    // does not leave it open either.
    f->SendSeq<ZR::Endpoint::EventFinishDailyEvent>(prm, std::move(steps), [services](auto&&...) {
        if (Env(services).closeLoading) Env(services).closeLoading(kFinishDailyEventOpener);
    });
}

// ---- point steps ----

void BeginnersQuestPointRewardRow::Init(int step, const ZR::Types::Valu::ValuList& valus) {
    if (gameObject() == nullptr) return;
    SetPlainText(StepText.Resolve(*gameObject()),
                 Format(Txt(gameObject(), "BEGINNERS_QUEST_STEP_FORMAT"), std::to_string(step)));
    Engine::SceneObject* g = ValuCardGrid.Resolve(*gameObject());
    auto* grid = g != nullptr ? g->GetComponent<UI::ValuCardGrid>() : nullptr;
    if (grid == nullptr) return;
    // The grid is set up before the first card is added; null rewards are skipped.
    grid->Init();
    for (const auto& v : valus)
        if (v) grid->Add(*v);
}

void BeginnersQuestPointRewardInfo::Init() {
    Engine::SceneObject* list = gameObject() != nullptr ? ListPanel.Resolve(*gameObject()) : nullptr;
    const SideMenuEnv& env = Env(gameObject());
    if (list == nullptr || !env.instantiate) return;
    const auto rows = SideMenuRows<DailyEventReward>(gameObject());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Engine::SceneObject* o = env.instantiate(BeginnersQuestPointRewardRow::kTemplate, *list);
        if (auto* row = o != nullptr ? o->GetComponent<BeginnersQuestPointRewardRow>() : nullptr) {
            // Steps are numbered from 1 in table order, so the first reward row reads as step 1.
            row->Init(static_cast<int>(i) + 1, rows[i]->rewValus);
            ++rows_;
        }
    }
    // The layout is rebuilt once after the loop, when all rows are in place.
    Engine::RebuildLayout(*list);
}

// ---- the menu ----

BeginnersQuest::BeginnersQuest(const BeginnersQuest& o)
    : MenuUI(o),
      PointGaugeText(o.PointGaugeText),
      PointGaugeBarAnimator(o.PointGaugeBarAnimator),
      PointRewardButtonAnimator(o.PointRewardButtonAnimator),
      PointRewardButton(o.PointRewardButton),
      DayButtonList(o.DayButtonList),
      ListPanel(o.ListPanel),
      BeginnersQuestPointRewardInfoRef(o.BeginnersQuestPointRewardInfoRef),
      RemainNewbiePeriodText(o.RemainNewbiePeriodText),
      CloseButton(o.CloseButton) {}

BeginnersQuest::~BeginnersQuest() {
    *alive_ = false;
    // Cleaned here while the menu's members still exist; this takes away the rows' callbacks into
    // the menu.
    for (BeginnersQuestRow* r : _rows) r->CleanUp();
    _rows.clear();
    // The stored pointer is compared with the current listener entity before it is used, so an
    // entity replaced since Start is not touched.
    if (listener_ != nullptr && SideMenuListener(gameObject()) == listener_ &&
        listener_->hasWorldEventMgrAnyDailyEventListener())
        listener_->RemoveWorldEventMgrAnyDailyEventListener(this);
}

BeginnersQuestDayButtonList* BeginnersQuest::Days() const {
    Engine::SceneObject* o = R(DayButtonList);
    return o != nullptr ? o->GetComponent<BeginnersQuestDayButtonList>() : nullptr;
}

void BeginnersQuest::Start() {
    if (listener_ == nullptr)
        if (WorldEntity* l = SideMenuListener(gameObject())) {
            l->AddWorldEventMgrAnyDailyEventListener(this);
            listener_ = l;
        }
}

void BeginnersQuest::Init() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    // Init may run again; the click listeners are added on the first pass only.
    if (!bound_) {
        bound_ = true;
        OnButton(R(CloseButton), [this] { OnClickCloseButton(); });
        OnButton(R(PointRewardButton), [this] { OnClickReceivePointRewardButton(); });
        if (BeginnersQuestDayButtonList* days = Days())
            for (std::size_t i = 0; i < days->Count(); ++i)
                if (BeginnersQuestDayButton* b = days->Button(i)) {
                    const int day = static_cast<int>(i) + 1;
                    OnButton(b->gameObject(), [this, day] {
                        // The selection takes the 0-based button index, the list below the 1-based
                        // day.
                        if (BeginnersQuestDayButtonList* d = Days()) d->SetSelectedButton(day - 1);
                        OnClickDayButton(day);
                    });
                }
    }
    _isInitialized = true;
    const auto event = DailyEventOf(gameObject(), kNewbieEventID);
    BeginnersQuestDayButtonList* days = Days();
    const int passed = BeginnersPassedDay(f->GameTime(), event.startDayTime);
    // Without a button list one button is assumed, which makes the day 1. With 7 buttons, 3 passed
    // days give day 3, 9 give day 7 and 0 give day 1.
    const int buttons = days != nullptr ? static_cast<int>(days->Count()) : 1;
    // At least day 1: before the event's first day the list would be empty and the selected
    // button index -1 (no button).
    _day = std::max(1, std::min(passed, buttons));
    FIRST_DAY = event.startDayTime;
    const DailyEventType* type = SideMenuRow<DailyEventType>(gameObject(), kNewbieEventID);
    // Days to seconds: an expireDay of 7 gives 604800. With no table row the period is 0, so
    // Update closes the menu once the start time is reached.
    NEWBIE_PERIOD = static_cast<double>(static_cast<std::int64_t>(type != nullptr ? type->expireDay : 0) * 86400);
    if (days != nullptr) days->Init(_day - 1);
    if (Engine::SceneObject* o = R(BeginnersQuestPointRewardInfoRef))
        if (auto* info = o->GetComponent<BeginnersQuestPointRewardInfo>()) info->Init();
    // The rows must exist before they can be ordered.
    UpdateBeginnersQuestList();
    UpdateBeginnersQuestRowOrder();
    UpdatePointTrack();
}

void BeginnersQuest::ReturnRows() {
    // Walks backwards because the pool is taken from its end: rows A, B, C go in as C, B, A, and A
    // comes out first again.
    for (auto it = _rows.rbegin(); it != _rows.rend(); ++it) {
        (*it)->CleanUp();
        if ((*it)->gameObject() != nullptr) (*it)->gameObject()->SetActive(false);
        _rowPool.push_back(*it);
    }
    _rows.clear();
}

void BeginnersQuest::UpdateBeginnersQuestList() {
    ReturnRows();
    Engine::SceneObject* list = R(ListPanel);
    const SideMenuEnv& env = Env(gameObject());
    if (list == nullptr) return;
    std::vector<const DailyEventAsmt*> rows;
    for (const auto* r : SideMenuRows<DailyEventAsmt>(gameObject()))
        if (r->eventID == kNewbieEventID && r->day == _day) rows.push_back(r);
    // Missions with an equal `no` keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->no < b->no; });
    for (const DailyEventAsmt* dea : rows) {
        BeginnersQuestRow* row = nullptr;
        if (!_rowPool.empty()) {
            row = _rowPool.back();
            _rowPool.pop_back();
            row->CleanUp();
            row->gameObject()->SetActive(true);
        } else if (env.instantiate) {
            Engine::SceneObject* o = env.instantiate(BeginnersQuestRow::kTemplate, *list);
            row = o != nullptr ? o->GetComponent<BeginnersQuestRow>() : nullptr;
            if (row != nullptr) row->CleanUp();
        }
        if (row == nullptr) continue;
        // A pooled row still sits at its old place in the list, so it is moved to the end to
        // follow the rows set up before it.
        row->gameObject()->SetAsLastSibling();
        row->Init(dea->id);
        // The weak pointer covers a menu that is gone; the flag covers one being destroyed, which
        // is set to false before the rows are cleaned.
        std::weak_ptr<bool> alive = alive_;
        row->AsmtStateChangedEvent.AddListener([this, alive] {
            if (!alive.expired() && *alive.lock()) UpdateBeginnersQuestRowOrder();
        });
        _rows.push_back(row);
    }
}

void BeginnersQuest::UpdateBeginnersQuestRowOrder() {
    std::vector<AsmtState> states;
    for (const BeginnersQuestRow* r : _rows) states.push_back(r->CurrAsmtState);
    // The result holds indices into `_rows`, which keeps its own order. Moving each row to the end
    // in turn gives the shown order: {2, 0, 1} puts row 2 on top.
    const auto order = BeginnersQuestRowOrder(states);
    // The shown rows take the places in order after any other child of the list.
    for (std::size_t i : order)
        if (Engine::SceneObject* o = _rows[i]->gameObject()) o->SetAsLastSibling();
    if (Engine::SceneObject* list = R(ListPanel)) Engine::RebuildLayout(*list);
}

void BeginnersQuest::UpdatePointTrack() {
    const auto event = DailyEventOf(gameObject(), kNewbieEventID);
    // The number of claimed steps tells which step the track is on, so a claim moves the gauge on
    // as soon as the new record arrives.
    const auto track = BeginnersPointTrackFor(Thresholds(gameObject()), event.point, event.pointRcvds.size());
    SetPlainText(R(PointGaugeText), fmt::format("{}/{}", track.shown, track.span));
    SetFloat(R(PointGaugeBarAnimator), "Gauge", track.gauge);
    Trigger(R(PointRewardButtonAnimator), {"Obtained", "Obtainable", "Unobtainable"}, track.trigger.c_str());
}

void BeginnersQuest::OnWorldEventMgrAnyDailyEvent(WorldEntity*, const std::shared_ptr<ContextRecord::EventMgrDailyEvent>&) {
    if (_isInitialized) UpdatePointTrack();
}

void BeginnersQuest::OnClickDayButton(int day) {
    _day = day;
    // Scrolls back to the start, so the new day's list does not open at the old day's scroll
    // position.
    if (Engine::SceneObject* list = R(ListPanel))
        if (auto* rt = list->GetComponent<Engine::RectTransform>()) rt->anchoredPosition = {0, 0};
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_TOUCH");
    UpdateBeginnersQuestList();
    UpdateBeginnersQuestRowOrder();
}

void BeginnersQuest::OnClickReceivePointRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    const auto event = DailyEventOf(gameObject(), kNewbieEventID);
    const auto thresholds = Thresholds(gameObject());
    // Steps are claimed strictly in order, so the claimed count is the next step's index. With
    // thresholds 10, 20, 30 and 10 claimed, k is 1 and 20 points are needed; k equal to the size
    // means all are claimed.
    const std::size_t k = event.pointRcvds.size();
    if (k >= thresholds.size()) return;
    const std::int32_t need = thresholds[k];
    // The second test refuses a threshold already in the claimed list, in case that list does not
    // match the table's order.
    if (event.point < need || std::find(event.pointRcvds.begin(), event.pointRcvds.end(), need) != event.pointRcvds.end()) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kTakeDailyEventRewardOpener, false);
    ZR::Param::EventTakeDailyEventReward prm;
    prm.eventID = kNewbieEventID;
    prm.point = need;
    World::ReplySteps<ZR::Endpoint::EventTakeDailyEventReward> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [services](const auto&) {
        if (Env(services).closeLoading) Env(services).closeLoading(kTakeDailyEventRewardOpener);
    };
    steps.afterApply = [services](const ZR::Res::EventTakeDailyEventReward& reply) {
        ReplaceDailyEvent(services, reply.dailyEvent);
    };
    steps.onSuccess = [services](const ZR::Res::EventTakeDailyEventReward& reply) {
        const SideMenuEnv& e = Env(services);
        if (e.closeLoading) e.closeLoading(kTakeDailyEventRewardOpener);
        if (e.openRewards) e.openRewards(reply.addValuResults);
    };
    f->SendSeq<ZR::Endpoint::EventTakeDailyEventReward>(prm, std::move(steps), [services](auto&&...) {
        if (Env(services).closeLoading) Env(services).closeLoading(kTakeDailyEventRewardOpener);
    });
}

void BeginnersQuest::Update() {
    if (!_isInitialized) return;
    const double left = FIRST_DAY + NEWBIE_PERIOD - GameTime(gameObject());
    // Clamped before the cast because converting a double outside int's range is undefined; 2e9
    // still fits. A non-finite time counts as 0 and ends the event.
    const int remaining = std::isfinite(left) ? static_cast<int>(std::clamp(left, -2e9, 2e9)) : 0;
    // The value is in whole seconds, so the text is rebuilt at most once per second and not every
    // frame.
    if (remaining == _remainNewbiePeriod) return;
    _remainNewbiePeriod = remaining;
    // The cast drops fractions, so the last part of a second, such as 0.9, already counts as over.
    if (remaining < 1) {
        // Cleared first, so later frames do not show the toast or close the menu again.
        _isInitialized = false;
        if (Env(gameObject()).toast) Env(gameObject()).toast("Ascension_SystemPopup_EventTimeOut");
        CloseMenu();
        return;
    }
    SetPlainText(R(RemainNewbiePeriodText),
                 Format(Txt(gameObject(), "EVENT_LEFT_TIME"),
                        Utilities::TextFormatter::FormatTimeString(
                            remaining, Utilities::TextFormatter::TimeFormat::DHM_Without_S)));
}

void BeginnersQuest::OnClickCloseButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

void BeginnersQuest::OnAndroidBackButton() { OnClickCloseButton(); }

}  // namespace UI::SideMenu
