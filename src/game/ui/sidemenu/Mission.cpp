/*
 * Builds the missions menu (daily and weekly quests with a point board, two lists of achievements)
 * and drives the side menu whose buttons open it and other screens. Mission::Init refreshes the
 * quest instances, then has each manager create rows; a row draws itself from a world entity and
 * listens to it, and its change callbacks make the manager sort the list again. Claims leave as
 * input entities or requests, and replies change the world records, which the listeners then
 * redraw. HandleMissionServerResp closes the loading window and opens the rewards for single
 * claims, while the claim-all replies close their own. CleanUp has to take listeners off and
 * return icons before a row is destroyed, and reply handlers capture the service set instead of a
 * screen that may be gone by then.
 */
#include "game/ui/sidemenu/Mission.h"

#include <algorithm>
#include <optional>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "fmt/format.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/Requests.h"
#include "game/protocol/SharedReply.h"
#include "game/root/Contexts.h"
#include "game/start/ConditionTexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/sidemenu/BeginnersQuest.h"
#include "game/ui/sidemenu/EventEntry.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/sidemenu/Navigators.h"
#include "game/ui/sidemenu/SideMenuData.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldRewardLogs.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"
#include "game/base/Log.h"

namespace UI::SideMenu {

using GameData::JsonObject::Asmt;
using GameData::JsonObject::AsmtAchieveGroup;
using GameData::JsonObject::AsmtQuestPointReward;
using GameEnums::AsmtState;
using GameEnums::AsmtType;
using ZR::GameOpera::ContOpenFeat;

namespace {

// A row's content locker takes the first unlock id. A row without one has no locker shown: an
// empty id is never open, and the locker would cover a row that nothing locks.
void DriveLocker(Engine::SceneObject* object, const std::vector<std::string>& unlockIDs) {
    // An object that is null or has no ContentLocker is left as it is, neither shown nor hidden.
    auto* locker = object != nullptr ? object->GetComponent<UI::ContentLocker>() : nullptr;
    if (locker == nullptr) return;
    object->SetActive(!unlockIDs.empty());
    if (unlockIDs.empty()) return;
    // The id is written before UpdateState so that the update works on this row's lock. With ids
    // {"a", "b"} the locker follows "a" and "b" plays no part.
    locker->UnlockID = unlockIDs.front();
    locker->UpdateState();
}

// Accepts whatever SideMenuEnv::Of takes, here a scene object or a service set. Reply handlers
// pass the service set, because the scene object that sent the request may be destroyed before the
// reply comes.
const SideMenuEnv& Env(const auto& at) { return SideMenuEnv::Of(at); }
// The facade may be null, so callers test it before use or fall back to plain row data.
World::WorldFacade* Facade(const auto& at) { return Env(at).world; }

// A null object and one without a Text are both ignored, which lets callers pass a resolved
// reference without testing it first.
void SetMissionText(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// Adds a listener beside those already there, so binding the same button twice would run the
// action twice. The callers that can run more than once guard this with a bound_ flag.
void OnMissionButton(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(action));
}

// Sets the state trigger after resetting every trigger of the animator.
void SetStateTrigger(Engine::SceneObject* o, const char* trigger) {
    // Rows and reward chests share this helper, so the list below holds both sets of names: the
    // first four for quest and achievement states, the last three for chests. A trigger name
    // missing from the list would not be reset and could stand beside the next one. A null trigger
    // resets them all and sets none.
    Engine::ParamAnimator* a = UI::AnimatorOn(o);
    if (a == nullptr) return;
    for (const char* t : {"lock", "ongoing", "clear", "finished", "Locked", "Obtainable", "Obtained"}) a->ResetTrigger(t);
    if (trigger != nullptr) a->SetTrigger(trigger);
}

// The "Gauge" float, and the fill of an image under the object named "Fill" for the eye.
void SetGauge(Engine::SceneObject* o, float value) {
    if (o == nullptr) return;
    // The animator gets the raw value while the image fill is clamped to 0..1: a count of 12 of 10
    // gives the animator 1.2 and the fill 1.
    if (Engine::ParamAnimator* a = UI::AnimatorOn(o)) a->SetFloat("Gauge", value);
    if (Engine::SceneObject* fill = o->Find("Fill"))
        if (auto* img = fill->GetComponent<Engine::Image>()) img->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

// A state without a trigger of its own, such as none, gives null, which SetStateTrigger takes as
// "reset and set nothing".
const char* StateTrigger(AsmtState s) {
    switch (s) {
        case AsmtState::locked: return "lock";
        case AsmtState::doing: return "ongoing";
        case AsmtState::done: return "clear";
        case AsmtState::finish: return "finished";
        default: return nullptr;
    }
}

// The sentences of missions: the text service and the game data as the facade gives them.
class MissionCondTexts final : public Start::CondTextSourceBase {
public:
    // Holds the facade by reference without owning it, so an object of this class must not outlive
    // the facade. The text functions below create one as a local for a single sentence.
    explicit MissionCondTexts(World::WorldFacade& f) : f_(f) {}
    std::string Text(const std::string& id) const override { return f_.Text(id); }
    // Counts on Text giving the id itself back when there is no such text. A text that happens to
    // equal its id is therefore reported as missing.
    bool HasText(const std::string& id) const override { return f_.Text(id) != id; }
    // This and the lookups after it answer nullopt: mission sentences are built here without names
    // of regions, units, relics or field places.
    std::optional<std::string> RegionName(const std::string&) const override { return std::nullopt; }
    std::optional<UnitNames> Unit(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> RelicNameTextID(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> FieldAreaName(int32_t) const override { return std::nullopt; }
    std::optional<ZonePlace> FieldZone(int32_t) const override { return std::nullopt; }
    std::optional<std::string> MessageFromTypeText(const std::string&) const override { return std::nullopt; }

private:
    World::WorldFacade& f_;
};

// Copies the mission's text and the three condition values the sentence builder reads. A row
// without a mission gives a default view. The braces fill WSCondView by position, so their order
// has to follow its fields.
Start::MissionTextView MissionView(const std::optional<Asmt::MissionData>& m) {
    Start::MissionTextView v;
    if (!m) return v;
    v.text = m->text;
    v.cond = Start::WSCondView{m->obj.cond.lv, m->obj.cond.rvT, m->obj.cond.rvInt};
    return v;
}

// Without a facade there is no text service, and the row's own mistxt stands in for the built
// sentence.
std::string QuestMissionText(const auto& at, const Asmt& row) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr) return row.mistxt;
    MissionCondTexts source(*f);
    return Start::ConditionTexts(source).GetWSCondText(MissionView(row.Mission));
}

// Hands over both the row's own mission and the first feat mission, along with the flags and the
// description id, and leaves the choice of sentence to GetAsmtDescText. As with quests, mistxt is
// the fallback without a facade.
std::string AchieveDescText(const auto& at, const Asmt& row) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr) return row.mistxt;
    MissionCondTexts source(*f);
    Start::AsmtTextView v;
    v.isFeatAchi = row.Type() == AsmtType::featachi;
    v.isFeatSingleMission = row.IsFeatSingleMission();
    v.mission = MissionView(row.Mission);
    v.featFirstMission = MissionView(row.FeatFirstMissionForText);
    v.featDescTextID = row.FeatDescTextID();
    return Start::ConditionTexts(source).GetAsmtDescText(v);
}

// Takes an icon from the pool, puts it under the parent and makes a click on it open the info
// tooltip or popup. The result is null when there is no pool or the pool has no icon to give. The
// caller keeps the pointer and owes it back through IconPool::Return, as ReturnIcon and
// ReturnIcons do.
Icons::Icon* RewardIcon(const auto& at, const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& parent) {
    Icons::IconPool* pool = Icons::IconPool::Of(at);
    if (pool == nullptr) return nullptr;
    Icons::Icon* icon = pool->Get(valu, &parent);
    if (icon == nullptr) return nullptr;
    Engine::SceneObject* object = icon->gameObject();
    object->SetActive(true);
    if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*object)) touch->SetActive(true);
    // The listener captures its own copy of the value, so a later click does not depend on the
    // reference passed in still being valid.
    const ZR::Types::Valu::ValuObj copy = valu;
    icon->PointerClickEvent.AddListener([copy](Engine::PointerEventData& e) { UIIconInfoHelper::OpenInfoTooltipOrPopup(e, copy); });
    return icon;
}

// Destruction goes through the parent, which holds the children. An object without a parent is
// left alone.
void DestroyRow(Engine::SceneObject* o) {
    if (o == nullptr) return;
    if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
}

const ZR::GameOpera::ContOpenQueries* Openings(const auto& at) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? f->ContOpens() : nullptr;
}

std::vector<ZR::GameOpera::JsonObject::ContOpenInst> QuestTabInsts(const auto& at, const std::string& tab) {
    const auto* q = Openings(at);
    if (q == nullptr) return {};
    // The facade is used here without a test because Openings gives a non-null result just when
    // the facade exists.
    return q->GetOpenInstsForCmTypeID("", ContOpenFeat::AsmtQuestTabV2, Facade(at)->GameTime(), tab);
}

// Puts a new record, made from the reply, on the tab's entity instead of editing the old one in
// place. The replacement is what reaches QuestPointBoard::OnWorldContOpenAnyQuestPoint, which
// moves the gauge and updates the chests.
void ReplaceQuestPoint(const auto& at, const std::string& tab, const ZR::Res::ContOpen::QuestPoint& qp) {
    if (World::WorldFacade* f = Facade(at))
        World::GetCOQuestPointEntity(*f, tab)->ReplaceWorldContOpenQuestPoint(std::make_shared<ContextRecord::ContOpenQuestPoint>(qp));
}

}  // namespace

// ---- quest rows ----

QuestRow::QuestRow(const QuestRow& o)
    : Engine::Behaviour(o),
      MissionText(o.MissionText),
      StateCountText(o.StateCountText),
      StateAnimator(o.StateAnimator),
      m_kProgressBarAnimator(o.m_kProgressBarAnimator),
      IconSlot(o.IconSlot),
      GetRewardButton(o.GetRewardButton),
      ShortCutButton(o.ShortCutButton),
      ContentLocker(o.ContentLocker) {}

// The entity and the pool know this row by pointer, so listeners and icon must be given back
// before its memory goes. After an earlier CleanUp this second run finds nothing left to remove.
QuestRow::~QuestRow() { CleanUp(); }

// Ties the row to one open quest: openID names the running instance and cmTypeID its game-data
// row. CleanUp leaves bound_ set, so a further Init does not add the claim listener again.
void QuestRow::Init(const std::string& openID, const std::string& cmTypeID) {
    _isInitialized = true;
    _openID = openID;
    if (!bound_) {
        bound_ = true;
        OnMissionButton(R(GetRewardButton), [this] { OnClickGetRewardButton(); });
    }
    const Asmt* row = SideMenuRow<Asmt>(gameObject(), cmTypeID);
    // Without a game-data row the type id serves as the sort id, so the manager's ordering still
    // has a key for this row.
    id = row != nullptr ? row->id : cmTypeID;
    if (row != nullptr) SetMissionText(R(MissionText), QuestMissionText(gameObject(), *row));
    // The old icon goes back before a new one is taken; overwriting _icon first would lose the
    // pointer that has to be returned. A quest row shows just the first reward of its list.
    ReturnIcon();
    if (row != nullptr && !row->rewValus.empty() && row->rewValus.front())
        if (Engine::SceneObject* slot = R(IconSlot)) _icon = RewardIcon(gameObject(), *row->rewValus.front(), *slot);
    DriveLocker(R(ContentLocker), row != nullptr ? row->reqUnlockIDs : std::vector<std::string>{});
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    WorldEntity* e = World::GetCOInstEntity(*f, _openID);
    // The state is drawn by hand once because the listeners added below report later changes. At
    // this point the manager has not set its callbacks yet, so this first change does not sort a
    // half-built list.
    UpdateQuestState(e);
    e->AddWorldContOpenAsmtStateListener(this);
    e->AddWorldContOpenAsmtCountListener(this);
}

// Clearing the pointer after the return makes a repeated call harmless: the same icon is not
// handed to the pool twice.
void QuestRow::ReturnIcon() {
    if (_icon != nullptr) Icons::IconPool::Return(_icon);
    _icon = nullptr;
}

// Undoes Init and may run more than once: the manager calls it before destroying the row and the
// destructor calls it again. _isInitialized keeps the second run away from the entity.
void QuestRow::CleanUp() {
    if (_isInitialized && Env(gameObject()).contexts != nullptr) {
        // The entity is looked up again by open id instead of being remembered, so one that has
        // gone in the meantime is simply not found. This has to happen before _openID is cleared
        // below, since that is the key.
        if (WorldEntity* e =
                ContextsExtensions::GetEntityWithWorldContOpenOpenID(Env(gameObject()).contexts->world(), _openID)) {
            if (e->hasWorldContOpenAsmtStateListener()) e->RemoveWorldContOpenAsmtStateListener(this);
            if (e->hasWorldContOpenAsmtCountListener()) e->RemoveWorldContOpenAsmtCountListener(this);
        }
    }
    _isInitialized = false;
    _openID.clear();
    CurrAsmtState = AsmtState::none;
    // These callbacks capture the manager, so they are dropped with the row's other ties to it.
    onStateChanged = nullptr;
    onCountChanged = nullptr;
    ReturnIcon();
}

// Runs whether or not the state animator is shown: the state and its event order the list, and a
// row skipped while hidden would keep its old place when the quest changed meanwhile.
void QuestRow::UpdateQuestState(WorldEntity* e) {
    // Draws the whole row from the entity; Init, both listeners and OnShown come through here. A
    // null entity counts as state none.
    const AsmtState state = e != nullptr ? World::GetContOpenAsmtState(*e) : AsmtState::none;
    if (state != CurrAsmtState) {
        // The new state is stored before the callback runs, because the manager reads
        // CurrAsmtState from the rows while sorting. The callback is copied first so that it
        // outlives the call even if onStateChanged is cleared meanwhile.
        CurrAsmtState = state;
        if (auto changed = onStateChanged) changed();
    }
    ZR::Log::Debug(fmt::format("open ID : {} state : {}", _openID, static_cast<int>(state)));
    SetStateTrigger(R(StateAnimator), StateTrigger(state));
    Engine::SceneObject* count = R(StateCountText);
    // Counts are shown for a quest in progress or ready to claim. With 3 of 10 the text is "3/10",
    // the gauge 0.3 and doingQuest true; with 0 of 10 the gauge is 0 and doingQuest false. In any
    // other state the count is hidden and the gauge emptied.
    if ((state == AsmtState::doing || state == AsmtState::done) && e != nullptr && e->hasWorldContOpenAsmtCount()) {
        const auto& c = e->worldContOpenAsmtCount();
        if (count != nullptr) {
            count->SetActive(true);
            SetMissionText(count, fmt::format("{}/{}", c.CurrCnt, c.MaxCnt));
        }
        // A maximum of zero gives a ratio of 0 instead of a division by zero.
        const float ratio = c.MaxCnt > 0 ? static_cast<float>(c.CurrCnt) / static_cast<float>(c.MaxCnt) : 0.0f;
        SetGauge(R(m_kProgressBarAnimator), ratio);
        doingQuest = ratio > 0;
    } else {
        if (count != nullptr) count->SetActive(false);
        SetGauge(R(m_kProgressBarAnimator), 0);
        doingQuest = false;
    }
    // The claim button is only live for a cleared quest: the finish command sends nothing else.
    if (Engine::SceneObject* b = R(GetRewardButton)) b->SetActive(state == AsmtState::done);
}

// The state is tested again at the click, as the button may be pressed before its hiding takes
// effect. The loading window opened here is closed under the same opener by
// HandleMissionServerResp. The claim itself travels as an input entity carrying the open id; no
// request is sent from this method.
void QuestRow::OnClickGetRewardButton() {
    if (_openID.empty() || CurrAsmtState != AsmtState::done) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kFinishAsmtOpener, false);
    if (env.contexts != nullptr) env.contexts->input().CreateEntity()->AddZRInputQuestFinish(_openID);
}

// Applies the current state again when the row becomes visible. UpdateQuestState sets trigger,
// gauge and texts even if the state is unchanged; an equal state merely skips the callback.
void QuestRow::OnShown() {
    if (_isInitialized && Facade(gameObject()) != nullptr)
        UpdateQuestState(World::GetCOInstEntity(*Facade(gameObject()), _openID));
}

void QuestRow::OnWorldContOpenAsmtState(WorldEntity* e, const AsmtState&) { UpdateQuestState(e); }

// Progress can change the order without a change of state: going from 0/5 to 1/5 turns doingQuest
// true while the quest stays in progress. So the count has its own callback, run after
// UpdateQuestState has refreshed the flag the sort reads.
void QuestRow::OnWorldContOpenAsmtCount(WorldEntity* e, int64_t, int64_t) {
    UpdateQuestState(e);
    if (auto changed = onCountChanged) changed();
}

// ---- the quest-point board ----

QuestPointBoard::QuestPointBoard(const QuestPointBoard& o)
    : Engine::Behaviour(o), ProgressBar(o.ProgressBar), ProgressBarAnimator(o.ProgressBarAnimator), RewardChestPanels(o.RewardChestPanels) {}

// alive_ goes false first, so that the tween's setter and completion stop touching this board.
// CleanUp then removes the listener and kills the tween.
QuestPointBoard::~QuestPointBoard() {
    *alive_ = false;
    CleanUp();
}

// The point thresholds of this board's tab in ascending order, whatever order the table gives:
// rows of 20, 60 and 40 come out as 20, 40, 60.
std::vector<std::int32_t> QuestPointBoard::SortedPoints() const {
    std::vector<std::int32_t> p;
    for (const auto* r : SideMenuRows<AsmtQuestPointReward>(gameObject()))
        if (r->tab == Type) p.push_back(r->point);
    std::sort(p.begin(), p.end());
    return p;
}

// A copy of the thresholds already claimed on this tab. Without a facade, before Init has set a
// Type, or while the entity has no record, the list is empty and nothing counts as claimed.
std::vector<std::int32_t> QuestPointBoard::Claimed() const {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || Type.empty()) return {};
    WorldEntity* e = World::GetCOQuestPointEntity(*f, Type);
    return e->hasWorldContOpenQuestPoint() && e->worldContOpenQuestPoint().Value ? e->worldContOpenQuestPoint().Value->pointRcvds
                                                                               : std::vector<std::int32_t>{};
}

// _lastPoint is the value on display, which may trail behind the real total in _point. Each tween
// step comes through here, so gauge and chests move together: going from 40 to 60, the state of a
// chest at 50 is worked out anew on the way and not just at the end.
void QuestPointBoard::SetLastPoint(float v) {
    _lastPoint = v;
    UpdateProgressBarAnimator();
    UpdateRewardChestStates(false);
}

// Sets the real total and brings the display to it. A rise is animated, a fall (80 to 0, say) is
// shown at once, and an equal value changes nothing on screen.
void QuestPointBoard::SetPoint(float v) {
    _point = v;
    if (_lastPoint < _point) {
        // A running animation is given a new target instead of a second tween, since two would
        // write _lastPoint in turn. If 60 arrives while the gauge is on its way from 20 to 40, the
        // same tween goes on to 60. The early return also keeps the gauge sound from starting
        // again.
        if (_lastPointTweener && _lastPointTweener->IsActive()) {
            _lastPointTweener->ChangeEndValue(_point, true);
            return;
        }
        if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_PUB_POINT_GAUGE");
        // The tween belongs to a shared runner and may call back after the board is gone. The
        // setter and the completion therefore check this weak flag before they use self.
        std::weak_ptr<bool> alive = alive_;
        QuestPointBoard* self = this;
        _lastPointTweener = Engine::TweenerRunner::Unscaled().To<float>(
            [self] { return self->_lastPoint; },
            [alive, self](const float& v) {
                if (auto a = alive.lock(); a && *a) self->SetLastPoint(v);
            },
            _point, 1.0f);
        _lastPointTweener->SetTarget(this);
        _lastPointTweener->OnComplete([alive, self] {
            // Dropping the finished tween makes the next rise start a new one, with its sound,
            // instead of re-aiming one that has ended.
            if (auto a = alive.lock(); a && *a) self->_lastPointTweener.reset();
        });
    } else if (_lastPoint > _point) {
        // The tween must be gone before the display jumps down, or its next step would write a
        // higher value over it.
        ClearLastPointTweener();
        SetLastPoint(_point);
    }
}

// Stops the animation before letting go of it; callers then set the value on display themselves.
void QuestPointBoard::ClearLastPointTweener() {
    if (_lastPointTweener) _lastPointTweener->Kill();
    _lastPointTweener.reset();
}

// Points the board at one tab. Display and total both start from the record's points, so opening
// the menu shows the gauge in place with no run-up. Chest clicks are bound once; they read Type
// when clicked, so they follow a later Init with another tab.
void QuestPointBoard::Init(const std::string& type) {
    _isInitialized = true;
    Type = type;
    std::vector<const AsmtQuestPointReward*> rows;
    for (const auto* r : SideMenuRows<AsmtQuestPointReward>(gameObject()))
        if (r->tab == Type) rows.push_back(r);
    // Takes the last row as the highest threshold. This counts on the table listing a tab's rows
    // by rising points, and so do the methods that match chest i to row i while PlaceChests
    // matches it to the i-th sorted threshold.
    _maxPoint = rows.empty() ? 0.0f : static_cast<float>(rows.back()->point);
    if (!chestsBound_) {
        chestsBound_ = true;
        for (std::size_t i = 0; i < RewardChestPanels.size(); ++i) {
            Engine::SceneObject* chest = R(RewardChestPanels[i].chest);
            auto* touch = chest != nullptr ? chest->GetComponent<TouchPanel>() : nullptr;
            if (touch == nullptr) continue;
            // The index is captured by value so that each chest keeps its own number after the
            // loop has moved on.
            const int index = static_cast<int>(i);
            touch->PointerClickEvent.AddListener([this, index](Engine::PointerEventData& e) { OnClickRewardChest(e.position.x, e.position.y, index); });
        }
    }
    World::WorldFacade* f = Facade(gameObject());
    float points = 0;
    if (f != nullptr) {
        WorldEntity* e = World::GetCOQuestPointEntity(*f, Type);
        if (e->hasWorldContOpenQuestPoint() && e->worldContOpenQuestPoint().Value) points = static_cast<float>(e->worldContOpenQuestPoint().Value->point);
    }
    SetLastPoint(points);
    _point = _lastPoint;
    PlaceChests();
    // Forced, because SetLastPoint above has already stored the chest states: a plain update would
    // find them equal and skip the triggers and marks of the chests that PlaceChests has just
    // shown.
    UpdateRewardChestStates(true);
    // A second Init without CleanUp must not add the board twice, hence listening_.
    if (WorldEntity* l = SideMenuListener(gameObject()); l != nullptr && !listening_) {
        l->AddWorldContOpenAnyQuestPointListener(this);
        listening_ = true;
    }
}

// Gives the i-th chest the i-th threshold and hides chests that have none: with five chests and
// four thresholds the fifth is hidden. The requirement text shows the threshold's points.
void QuestPointBoard::PlaceChests() {
    const std::vector<std::int32_t> p = SortedPoints();
    for (std::size_t i = 0; i < RewardChestPanels.size(); ++i) {
        Engine::SceneObject* chest = R(RewardChestPanels[i].chest);
        if (chest == nullptr) continue;
        const bool shown = i < p.size() && static_cast<float>(p[i]) <= _maxPoint;
        chest->SetActive(shown);
        if (!shown) continue;
        SetMissionText(chest->Find("RequirePointText"), fmt::format("{}", p[i]));
        // The chests are children of the gauge: an anchor along it from its left to its right end,
        // at its bottom edge.
        if (auto* r = chest->GetComponent<Engine::RectTransform>()) {
            // The result is a share of the gauge's width, since the range passed is 0 to 1. Equal
            // minimum and maximum anchors pin the chest to that one spot, so it keeps its own size
            // however wide the gauge is.
            const float x = ChestX(0, 1, p.size(), i);
            r->anchorMin = {x, 0};
            r->anchorMax = {x, 0};
        }
    }
}

void QuestPointBoard::RefreshChest(RewardChestPanel& panel) {
    // Indexed by the value of RewardChestState, so the order here must follow the enum. The names
    // must also stand in SetStateTrigger's list of triggers to reset.
    static const char* names[] = {"Locked", "Obtainable", "Obtained"};
    SetStateTrigger(R(panel.chest), names[static_cast<int>(panel.state)]);
    // The open and claimed marks of the chest for the eye.
    if (Engine::SceneObject* chest = R(panel.chest)) {
        if (Engine::SceneObject* o = chest->Find("ObtainableMark")) o->SetActive(panel.state == RewardChestState::Obtainable);
        if (Engine::SceneObject* o = chest->Find("ObtainedMark")) o->SetActive(panel.state == RewardChestState::Obtained);
    }
}

// Works out each chest's state from the value on display, not the real total, so a chest opens as
// the gauge gets to it. Unless forced, only chests whose state has changed are redrawn; this
// matters because the method runs on every step of the animation.
void QuestPointBoard::UpdateRewardChestStates(bool force) {
    std::vector<const AsmtQuestPointReward*> rows;
    for (const auto* r : SideMenuRows<AsmtQuestPointReward>(gameObject()))
        if (r->tab == Type) rows.push_back(r);
    const std::vector<std::int32_t> claimed = Claimed();
    for (std::size_t i = 0; i < RewardChestPanels.size() && i < rows.size(); ++i) {
        // The same limit as in PlaceChests: a threshold above _maxPoint has a hidden chest, and
        // its state is left alone.
        if (static_cast<float>(rows[i]->point) > _maxPoint) continue;
        const RewardChestState s = ChestStateFor(rows[i]->point, _lastPoint, claimed);
        if (s != RewardChestPanels[i].state || force) {
            RewardChestPanels[i].state = s;
            RefreshChest(RewardChestPanels[i]);
        }
    }
}

// The fill is worked out from the thresholds as well as the points, so it has to be computed
// through ChestGauge and is not simply points divided by the maximum.
void QuestPointBoard::UpdateProgressBarAnimator() {
    gauge_ = ChestGauge(SortedPoints(), _lastPoint);
    SetGauge(R(ProgressBarAnimator), gauge_);
}

// The listener hears of point records of any tab, so records for other tabs are dropped here, as
// are those that come after CleanUp.
void QuestPointBoard::OnWorldContOpenAnyQuestPoint(WorldEntity*, const std::shared_ptr<ContextRecord::ContOpenQuestPoint>& value) {
    if (!value || value->tab != Type || !_isInitialized) return;
    SetPoint(static_cast<float>(value->point));
    std::vector<const AsmtQuestPointReward*> rows;
    for (const auto* r : SideMenuRows<AsmtQuestPointReward>(gameObject()))
        if (r->tab == Type) rows.push_back(r);
    // Compares the state each chest will have at the record's real points with the one stored from
    // the display. With a chest at 60, 40 on display and 70 arriving, the stored state is still
    // the old one, so the reward sound plays now while the chest itself opens when the gauge gets
    // there.
    bool newly = false;
    for (std::size_t i = 0; i < RewardChestPanels.size() && i < rows.size(); ++i) {
        if (ChestStateFor(rows[i]->point, static_cast<float>(value->point), value->pointRcvds) == RewardChestState::Obtainable &&
            RewardChestPanels[i].state != RewardChestState::Obtainable)
            newly = true;
    }
    if (newly && Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_PUB_POINT_REWARD");
    // Needed for a claim, which changes the claimed list but not the points: SetPoint does nothing
    // for an equal total, so the chest would otherwise keep its old state.
    UpdateRewardChestStates(false);
}

// Redraws the chests even where their state is unchanged, then ends any run-up and puts the final
// total on display at once.
void QuestPointBoard::OnShown() {
    if (!_isInitialized) return;
    UpdateRewardChestStates(true);
    ClearLastPointTweener();
    SetLastPoint(_point);
}

// A click either claims the chest or, if it is already claimed or not yet reached, opens a tooltip
// about its reward at the pointer. An index without a matching row is ignored.
void QuestPointBoard::OnClickRewardChest(float x, float y, int chestIndex) {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || chestIndex < 0) return;
    std::vector<const AsmtQuestPointReward*> rows;
    for (const auto* r : SideMenuRows<AsmtQuestPointReward>(gameObject()))
        if (r->tab == Type) rows.push_back(r);
    if (static_cast<std::size_t>(chestIndex) >= rows.size()) return;
    const AsmtQuestPointReward& row = *rows[static_cast<std::size_t>(chestIndex)];
    WorldEntity* qpE = World::GetCOQuestPointEntity(*f, Type);
    // The record is copied, so it stays as it was at the click even if the entity's record is
    // replaced while the method runs. Without a record an empty one is used, with nothing claimed.
    const auto record = qpE->hasWorldContOpenQuestPoint() && qpE->worldContOpenQuestPoint().Value
                            ? *qpE->worldContOpenQuestPoint().Value
                            : ContextRecord::ContOpenQuestPoint{};
    const SideMenuEnv& env = Env(gameObject());
    const bool claimed = std::find(record.pointRcvds.begin(), record.pointRcvds.end(), row.point) != record.pointRcvds.end();
    // Tests the points on display: a chest the gauge is still running towards gives the tooltip
    // until the gauge has reached it.
    if (claimed || _lastPoint < static_cast<float>(row.point)) {
        if (env.openQuestRewardTooltip) env.openQuestRewardTooltip(x, y, row.id);
        return;
    }
    if (env.openLoading) env.openLoading(kFinishAsmtOpener, false);
    ZR::Param::AsmtTakeQuestRewardV2 prm;
    prm.openID = record.openID;
    prm.point = row.point;
    const std::string tab = Type;
    const std::int32_t point = row.point;
    // True for the chest of the tab's highest row, such as index 4 of 5 rows. Claiming it is
    // logged as an extra event on success.
    const bool last = static_cast<std::size_t>(chestIndex) + 1 == rows.size();
    Contexts* contexts = env.contexts;
    // Shared by both reply paths. It captures the facade, the contexts and plain values but not
    // the board, which may be destroyed before the server answers.
    auto finish = [f, contexts, tab, point](const ZR::Res::AsmtTakeQuestRewardV2& reply) {
        // A refused claim is not shown as claimed: the record changes only on an OK reply.
        if (reply.IsOK()) {
            WorldEntity* e = World::GetCOQuestPointEntity(*f, tab);
            auto next = e->hasWorldContOpenQuestPoint() && e->worldContOpenQuestPoint().Value
                            ? std::make_shared<ContextRecord::ContOpenQuestPoint>(*e->worldContOpenQuestPoint().Value)
                            : std::make_shared<ContextRecord::ContOpenQuestPoint>();
            next->tab = tab;
            // Adds the threshold once: with 20 and 40 already claimed, a further 40 leaves the
            // list as it is. The change is made on a copy that then replaces the record, so the
            // board's listener is told of it.
            if (std::find(next->pointRcvds.begin(), next->pointRcvds.end(), point) == next->pointRcvds.end()) next->pointRcvds.push_back(point);
            e->ReplaceWorldContOpenQuestPoint(std::move(next));
        }
        // The reply is passed on as a world entity in either case. HandleMissionServerResp picks
        // it up and closes the loading window opened above, so a refused claim has to be posted
        // too.
        if (contexts != nullptr)
            contexts->world().CreateEntity()->AddWorldProxyServerResp(std::string(ZR::Endpoint::AsmtTakeQuestRewardV2::Command),
                                                                     std::make_shared<ZR::Res::AsmtTakeQuestRewardV2>(reply));
    };
    World::ReplySteps<ZR::Endpoint::AsmtTakeQuestRewardV2> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Success writes the logs and then does the shared work; a refused reply goes straight to
    // finish and leaves no log.
    steps.onSuccess = [finish, last, tab, services, f](const auto& reply) {
        f->WriteLog(World::GameLogRecord::point_reward(f->LogAccountValues(), tab, reply.addValuResults));
        if (last && Env(services).logEvent) Env(services).logEvent("pub " + tab, tab + "_quest");
        finish(reply);
    };
    steps.onNotOK = finish;
    f->SendSeq<ZR::Endpoint::AsmtTakeQuestRewardV2>(prm, std::move(steps));
}

// Undoes Init and can be repeated. chestsBound_ stays set, since the click listeners remain on the
// chests. The points go back to zero so that nothing of this tab is left for a later Init.
void QuestPointBoard::CleanUp() {
    if (_isInitialized && listening_) {
        if (WorldEntity* l = SideMenuListener(gameObject()); l != nullptr && l->hasWorldContOpenAnyQuestPointListener())
            l->RemoveWorldContOpenAnyQuestPointListener(this);
    }
    listening_ = false;
    _isInitialized = false;
    _lastPoint = _point = _maxPoint = 0;
    ClearLastPointTweener();
}

// ---- the quest row manager ----

QuestPointBoard* QuestRowManager::Board() const {
    Engine::SceneObject* o = R(QuestPointBoardRef);
    return o != nullptr ? o->GetComponent<QuestPointBoard>() : nullptr;
}

// Init calls this as well, so the button is bound whichever of the two comes first, and bound_
// keeps it to one listener.
void QuestRowManager::Start() {
    if (bound_) return;
    bound_ = true;
    OnMissionButton(R(ReceiveAllButton), [this] { OnClickReceiveAllButton(); });
}

// Empties the list of row pointers but does not destroy the row objects, so a manager that already
// has rows needs CleanUp first, as Mission::OnWorldQuestAnyInsts does. Rows are sorted once at the
// end, when all of them exist.
void QuestRowManager::Init(const std::string& type) {
    Start();
    Type = type;
    _questRows.clear();
    if (QuestPointBoard* b = Board()) b->Init(type);
    UpdateQuestRows();
    UpdateQuestRowOrder();
}

void QuestRowManager::UpdateQuestRows() {
    const SideMenuEnv& env = Env(gameObject());
    Engine::SceneObject* list = R(ListPanel);
    World::WorldFacade* f = env.world;
    // Without a list, a facade, a way to create rows or any quest instances there is nothing to
    // build, and the list stays empty.
    if (list == nullptr || f == nullptr || !env.instantiate || !f->Context().hasWorldQuestInsts()) return;
    for (const auto& inst : f->Context().worldQuestInsts().coInstsArr) {
        if (!inst || !inst->oContOpen) continue;
        const Asmt* row = SideMenuRow<Asmt>(gameObject(), inst->oContOpen->cmTypeID);
        if (row == nullptr || row->tab != Type) continue;
        // A quest whose first unlock id is still locked gets no row at all. A quest without unlock
        // ids counts as open.
        if (!row->reqUnlockIDs.empty() && !World::IsUnlocked(*f, row->reqUnlockIDs.front())) continue;
        Engine::SceneObject* o = env.instantiate(QuestRow::kTemplate, *list);
        QuestRow* r = o != nullptr ? o->GetComponent<QuestRow>() : nullptr;
        if (r == nullptr) continue;
        _questRows.push_back(r);
        // The callbacks are set after Init on purpose of order: Init already changes the row's
        // state, and with the callbacks in place each new row would sort a list that is still
        // being filled.
        r->Init(inst->openID, inst->oContOpen->cmTypeID);
        r->onStateChanged = [this] { UpdateQuestRowOrder(); };
        r->onCountChanged = [this] { UpdateQuestRowOrder(); };
    }
}

// QuestRowOrder answers with indices into _questRows by place. An order of {2, 0, 1} puts row 2
// first, row 0 second and row 1 last. Places are given out from the front, because moving one
// object shifts those behind it. _questRows keeps its own order, so the indices stay valid
// throughout the loop. The 0 fills the sort order, which quests do not have.
void QuestRowManager::UpdateQuestRowOrder() {
    std::vector<OrderRow> rows;
    for (const QuestRow* r : _questRows) rows.push_back({r->CurrAsmtState, r->doingQuest, r->id, 0});
    const auto order = QuestRowOrder(rows);
    for (std::size_t k = 0; k < order.size(); ++k) _questRows[order[k]]->gameObject()->SetSiblingIndex(k);
    if (Engine::SceneObject* list = R(ListPanel)) Engine::RebuildLayout(*list);
}

// Collects this tab's quests that are ready to claim from the world's instances and their states,
// not from the rows, so the result does not depend on what the list shows.
std::vector<std::string> QuestRowManager::GetClearedOpenIDs() const {
    std::vector<std::string> ids;
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || !f->Context().hasWorldQuestInsts()) return ids;
    for (const auto& inst : f->Context().worldQuestInsts().coInstsArr) {
        if (!inst || !inst->oContOpen) continue;
        const Asmt* row = SideMenuRow<Asmt>(gameObject(), inst->oContOpen->cmTypeID);
        if (row == nullptr || row->tab != Type) continue;
        if (World::GetContOpenAsmtState(*World::GetCOInstEntity(*f, inst->openID)) == AsmtState::done) ids.push_back(inst->openID);
    }
    return ids;
}

// Claims all finished quests of the tab in one request. It uses its own command name as the
// loading opener, so both reply paths must close the window themselves; HandleMissionServerResp
// does not treat this command. Tab and services are captured by value, since the menu may be
// closed before the reply.
void QuestRowManager::OnClickReceiveAllButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    const SideMenuEnv& env = Env(gameObject());
    const std::string opener(ZR::Endpoint::AsmtFinishQuestsInTabV2::Command);
    if (env.openLoading) env.openLoading(opener, true);
    ZR::Param::AsmtFinishQuestsInTabV2 prm;
    prm.openIDs = GetClearedOpenIDs();
    const std::string tab = Type;
    World::ReplySteps<ZR::Endpoint::AsmtFinishQuestsInTabV2> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [opener, services](const auto&) {
        if (Env(services).closeLoading) Env(services).closeLoading(opener);
    };
    steps.onSuccess = [opener, tab, services](const auto& reply) {
        if (Env(services).closeLoading) Env(services).closeLoading(opener);
        // The new total reaches the board through the entity's record, so the gauge runs up just
        // as after a single claim.
        ReplaceQuestPoint(services, tab, reply.questPoint);
    };
    f->SendSeq<ZR::Endpoint::AsmtFinishQuestsInTabV2>(prm, std::move(steps));
}

// Each row is cleaned up before its object is destroyed: that takes it off the world entity and
// drops the callbacks that point to this manager. The pointers are cleared last, as they no longer
// lead to anything.
void QuestRowManager::CleanUp() {
    Type.clear();
    if (QuestPointBoard* b = Board()) b->CleanUp();
    for (QuestRow* r : _questRows) {
        r->CleanUp();
        DestroyRow(r->gameObject());
    }
    _questRows.clear();
}

// ---- remaining time ----

void QuestRemainTimePanel::Init(const std::string& type) {
    _isInitialized = true;
    _type = type;
    UpdateRemainTimeText();
}

void QuestRemainTimePanel::CleanUp() {
    _isInitialized = false;
    _type.clear();
}

// Runs each frame, so the text counts down while the panel is initialised; CleanUp stops it
// through the flag.
void QuestRemainTimePanel::Update() {
    if (_isInitialized) UpdateRemainTimeText();
}

void QuestRemainTimePanel::UpdateRemainTimeText() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    const auto insts = QuestTabInsts(gameObject(), _type);
    const double now = f->GameTime();
    // With no open instance, or one whose end has passed, the last text is left standing, so a
    // negative time is not shown.
    if (insts.empty() || insts.front().edT < now) return;
    const double remaining = insts.front().edT - now;
    Engine::SceneObject* o = gameObject() != nullptr ? RemainTimeText.Resolve(*gameObject()) : nullptr;
    auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) return;
    text->text = Utilities::TextFormatter::FormatTimeStringByInGame(remaining);
    const Engine::Color red{255 / 255.0f, 104 / 255.0f, 75 / 255.0f, 1};
    const Engine::Color white{219 / 255.0f, 217 / 255.0f, 211 / 255.0f, 1};
    // Exactly 3600 left is already red; 3601 is still white.
    text->color = remaining > 3600 ? white : red;
}

// ---- achievement rows ----

AchievementRow::AchievementRow(const AchievementRow& o)
    : Engine::Behaviour(o),
      TitleText(o.TitleText),
      MissionText(o.MissionText),
      StateCountText(o.StateCountText),
      StateAnimator(o.StateAnimator),
      m_kProgressBarAnimator(o.m_kProgressBarAnimator),
      IconBase(o.IconBase),
      ReceiveButton(o.ReceiveButton),
      ShortCutButton(o.ShortCutButton),
      ContentLocker(o.ContentLocker) {}

// As with quest rows, this removes the row from the entities that hold it as a listener; it does
// nothing after an earlier CleanUp.
AchievementRow::~AchievementRow() { CleanUp(); }

// Finds the group's entity by its id each time instead of keeping a pointer. _achiCompEID serves
// as the sign that the row is bound: at -1, after CleanUp, the answer is null.
WorldEntity* AchievementRow::Entity() const {
    const SideMenuEnv& env = Env(gameObject());
    if (env.contexts == nullptr || _achiCompEID < 0) return nullptr;
    return ContextsExtensions::GetEntityWithWorldAchieveGroupID(env.contexts->world(), groupID);
}

namespace {
// The step a row shows: the next one, or the last one once the group is complete.
const Asmt* DisplayStep(const auto& at, const std::string& groupID, std::int32_t lastRewardNo) {
    // Step ids are the group id, an underscore and the step number. For a group "g" with 3 steps
    // claimed this looks for "g_4" and falls back to "g_3". If neither exists the result is null.
    if (const Asmt* next = SideMenuRow<Asmt>(at, fmt::format("{}_{}", groupID, lastRewardNo + 1))) return next;
    return SideMenuRow<Asmt>(at, fmt::format("{}_{}", groupID, lastRewardNo));
}
// A group with no claimed step has no component and counts as 0, which makes step 1 the next one.
std::int32_t LastRewardNo(const WorldEntity& e) { return e.hasWorldAchieveLastRewardNo() ? e.worldAchieveLastRewardNo().Value : 0; }
}  // namespace

// Ties the row to one achievement group. The state and icons are drawn before the listeners are
// added, since those report later changes only. Both buttons are bound once, as bound_ survives
// CleanUp.
void AchievementRow::Init(WorldEntity& e) {
    _isInitialized = true;
    _achiCompEID = static_cast<int>(e.creationIndex());
    groupID = e.worldAchieveGroupID().Value;
    if (!bound_) {
        bound_ = true;
        OnMissionButton(R(ReceiveButton), [this] { OnClickReceiveRewardButton(); });
        OnMissionButton(R(ShortCutButton), [this] { OnClickShortCutButton(); });
    }
    const AsmtAchieveGroup* group = SideMenuRow<AsmtAchieveGroup>(gameObject(), groupID);
    if (group != nullptr && Facade(gameObject()) != nullptr)
        SetMissionText(R(TitleText), Facade(gameObject())->Text(group->titleTextID));
    DriveLocker(R(ContentLocker), group != nullptr ? group->reqUnlockIDs : std::vector<std::string>{});
    UpdateAchieveState(e);
    UpdateRewardIconPanel(e);
    if (group != nullptr) sortOrder = group->sortOrder;
    e.AddWorldAchieveAsmtStateListener(this);
    // The entity that took the listener is remembered, so CleanUp removes the row from that same
    // one and not from another that SideMenuListener may return by then.
    if (WorldEntity* l = SideMenuListener(gameObject())) {
        l->AddWorldMainDungeonAnyZoneListener(this);
        zoneListener_ = l;
    }
}

// Draws text, count, buttons, trigger and gauge from the entity. Unlike the quest row's update it
// does not run the state callback; OnWorldAchieveAsmtState does that once the icons are up to date
// too.
void AchievementRow::UpdateAchieveState(WorldEntity& e) {
    // A missing component is replaced by a default one so that the counts can be read below
    // without another test.
    const auto st = e.hasWorldAchieveAsmtState() ? e.worldAchieveAsmtState() : World::Achieve::AsmtStateComponent{};
    const AsmtState state = e.hasWorldAchieveAsmtState() ? st.AsmtState : AsmtState::none;
    // In state none the earlier mission text is left as it is.
    if (state != AsmtState::none)
        if (const Asmt* step = DisplayStep(gameObject(), groupID, LastRewardNo(e)))
            SetMissionText(R(MissionText), AchieveDescText(gameObject(), *step));
    Engine::SceneObject* count = R(StateCountText);
    const bool counting = state == AsmtState::doing || state == AsmtState::done;
    if (count != nullptr) {
        count->SetActive(counting);
        if (counting) SetMissionText(count, Utilities::ZRInteger::FormattedStr(st.CurrCnt) + "/" + Utilities::ZRInteger::FormattedStr(st.MaxCnt));
    }
    CurrAsmtState = state;
    if (Engine::SceneObject* b = R(ReceiveButton)) b->SetActive(state == AsmtState::done);
    // The shortcut leads to where the next step is done: none once the group is complete.
    if (Engine::SceneObject* b = R(ShortCutButton))
        b->SetActive(state != AsmtState::finish &&
                     SideMenuRow<Asmt>(gameObject(), fmt::format("{}_{}", groupID, LastRewardNo(e) + 1)) != nullptr);
    // State none clears the triggers and the gauge and stops here, as it has no trigger of its
    // own.
    if (state == AsmtState::none) {
        SetStateTrigger(R(StateAnimator), nullptr);
        SetGauge(R(m_kProgressBarAnimator), 0);
        doingAchieve = false;
        return;
    }
    SetStateTrigger(R(StateAnimator), StateTrigger(state));
    // The ratio is worked out for a step in progress or ready to claim and is 0 otherwise; 2 of 8
    // gives 0.25. doingAchieve, which the sort reads, is true once there is any progress.
    const float ratio = counting && st.MaxCnt > 0 ? static_cast<float>(st.CurrCnt) / static_cast<float>(st.MaxCnt) : 0.0f;
    SetGauge(R(m_kProgressBarAnimator), ratio);
    doingAchieve = ratio > 0;
}

// The list is emptied after the returns so that a second call does not hand the same icons back
// again.
void AchievementRow::ReturnIcons() {
    for (Icons::Icon* i : m_listRewardIcons)
        if (i != nullptr) Icons::IconPool::Return(i);
    m_listRewardIcons.clear();
}

// Returns the old icons first, then takes one for each reward of the step on show. Once the group
// is complete, DisplayStep gives its last step, so that step's rewards stay visible. The layout is
// rebuilt because the number of icons may have changed.
void AchievementRow::UpdateRewardIconPanel(WorldEntity& e) {
    ReturnIcons();
    const Asmt* step = DisplayStep(gameObject(), groupID, LastRewardNo(e));
    Engine::SceneObject* base = R(IconBase);
    if (step == nullptr || base == nullptr) return;
    for (const auto& v : step->rewValus)
        if (v)
            if (Icons::Icon* icon = RewardIcon(gameObject(), *v, *base)) m_listRewardIcons.push_back(icon);
    Engine::RebuildLayout(*base);
}

void AchievementRow::OnClickReceiveRewardButton() {
    // Only a cleared step is claimed: the finish command sends nothing otherwise.
    if (_achiCompEID < 0 || CurrAsmtState != AsmtState::done) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kFinishAsmtOpener, false);
    // The claim names the group, not the step. The loading window opened above closes when
    // HandleMissionServerResp sees the reply to the achievement command.
    if (env.contexts != nullptr) env.contexts->input().CreateEntity()->AddZRInputAchieveFinish(groupID);
}

// Goes to the place named by the next step's mission. It does not fall back to the last step as
// DisplayStep does, so a complete group leads nowhere.
void AchievementRow::OnClickShortCutButton() {
    WorldEntity* e = Entity();
    if (e == nullptr) return;
    const Asmt* next = SideMenuRow<Asmt>(gameObject(), fmt::format("{}_{}", groupID, LastRewardNo(*e) + 1));
    if (next == nullptr || !next->Mission) return;
    RaiseExecuteUINavigator(next->Mission->misGoto);
}

void AchievementRow::OnShown() {
    if (_isInitialized)
        if (WorldEntity* e = Entity()) UpdateAchieveState(*e);
}

// Claiming a step moves the row on to the next one, whose rewards differ, so the icons are drawn
// again along with the state. This is done before the callback, which may take the row out of its
// list.
void AchievementRow::OnWorldAchieveAsmtState(WorldEntity* e, const AsmtState& state, int64_t, int64_t) {
    if (e == nullptr) return;
    UpdateAchieveState(*e);
    if (state == AsmtState::doing || state == AsmtState::done || state == AsmtState::finish) UpdateRewardIconPanel(*e);
    // A copy: the manager may clean this row up (and its handler) while it runs.
    if (auto changed = onStateChanged) changed();
}

// Reaching another zone redraws the state and texts; the reward icons do not depend on it and
// stay.
void AchievementRow::OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) {
    if (_achiCompEID >= 0)
        if (WorldEntity* e = Entity()) UpdateAchieveState(*e);
}

// Order matters here: Entity() answers null once _achiCompEID is -1, so the listener has to come
// off before the fields are reset. Clearing onStateChanged cuts the tie to the manager.
void AchievementRow::CleanUp() {
    if (_isInitialized) {
        if (WorldEntity* e = Entity(); e != nullptr && e->hasWorldAchieveAsmtStateListener()) e->RemoveWorldAchieveAsmtStateListener(this);
        if (WorldEntity* l = SideMenuListener(gameObject());
            l != nullptr && l == zoneListener_ && l->hasWorldMainDungeonAnyZoneListener())
            l->RemoveWorldMainDungeonAnyZoneListener(this);
        ReturnIcons();
    }
    zoneListener_ = nullptr;
    _isInitialized = false;
    onStateChanged = nullptr;
    _achiCompEID = -1;
    CurrAsmtState = AsmtState::none;
}

// ---- the achievement row manager ----

std::string AchievementRowManager::RowTemplate(AsmtType type) {
    if (type == AsmtType::nbachi) return "Event/FreshmanRepresentEventRow";
    if (type == AsmtType::featachi) return "Pub/AchievementRow_02";
    return "Pub/AchievementRow";
}

void AchievementRowManager::Start() {
    if (bound_) return;
    bound_ = true;
    OnMissionButton(R(ReceiveAllButton), [this] { OnClickReceiveAllButton(); });
}

// Creates a row for each group of the given type. As in the quest manager, the old pointers are
// merely forgotten here, so existing rows need CleanUp first.
void AchievementRowManager::Init(AsmtType type) {
    Start();
    _achiAsmtType = type;
    _achievementRows.clear();
    const SideMenuEnv& env = Env(gameObject());
    Engine::SceneObject* list = R(ListPanel);
    World::WorldFacade* f = env.world;
    if (list != nullptr && f != nullptr && env.instantiate) {
        for (const auto* group : SideMenuRows<AsmtAchieveGroup>(gameObject())) {
            if (group->Type != type) continue;
            WorldEntity* e = World::GetAchieveCompleteEntity(*f, group->id);
            // The group's state is brought up to date before the row is created, so that
            // AchievementRow::Init draws the current one.
            World::UpdateAchievementState(*f, *e);
            Engine::SceneObject* o = env.instantiate(RowTemplate(type), *list);
            AchievementRow* r = o != nullptr ? o->GetComponent<AchievementRow>() : nullptr;
            if (r == nullptr) continue;
            _achievementRows.push_back(r);
            r->Init(*e);
            // Set after Init, so the callback can run just for changes that come once the row is
            // in place.
            r->onStateChanged = [this] { OnAsmtStateChangedEvent(); };
        }
    }
    UpdateAchievementRowOrder();
}

// Newcomer achievements have an order of their own; the other types share one. Both answer with
// indices into _achievementRows by place, applied from the front as for quests. Here the group's
// sortOrder is passed along as well.
void AchievementRowManager::UpdateAchievementRowOrder() {
    std::vector<OrderRow> rows;
    for (const AchievementRow* r : _achievementRows) rows.push_back({r->CurrAsmtState, r->doingAchieve, r->groupID, r->sortOrder});
    const auto order = _achiAsmtType == AsmtType::nbachi ? NewcomerAchievementRowOrder(rows) : AchievementRowOrder(rows);
    for (std::size_t k = 0; k < order.size(); ++k) _achievementRows[order[k]]->gameObject()->SetSiblingIndex(k);
    if (Engine::SceneObject* list = R(ListPanel)) Engine::RebuildLayout(*list);
}

// A change in one row sweeps the whole list and takes out rows in state none or locked. This often
// runs inside a row's own listener, so the object is hidden at once but destroyed later, in
// LateUpdate: destroying it here could delete the row whose method is still running.
void AchievementRowManager::OnAsmtStateChangedEvent() {
    // Going backwards, an erase moves only rows that have been looked at already: removing index 2
    // of 4 shifts index 3, while 1 and 0 stay in place.
    for (std::size_t i = _achievementRows.size(); i-- > 0;) {
        AchievementRow* r = _achievementRows[i];
        if (r->CurrAsmtState != AsmtState::none && r->CurrAsmtState != AsmtState::locked) continue;
        // Clears the row's callback while that callback may be running, which is why
        // OnWorldAchieveAsmtState calls a copy.
        r->CleanUp();
        _achievementRows.erase(_achievementRows.begin() + static_cast<std::ptrdiff_t>(i));
        if (Engine::SceneObject* o = r->gameObject()) {
            o->SetActive(false);
            removed_.push_back(o->Weak());
        }
    }
    UpdateAchievementRowOrder();
}

// Finds the groups whose next step can be claimed by testing the condition itself, not the state
// stored for the rows. A group is left out when its next step does not exist, is of another type
// or has no mission, or when the group is locked.
std::vector<std::string> AchievementRowManager::GetClearedGroupIDs() const {
    std::vector<std::string> ids;
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return ids;
    for (const auto* group : SideMenuRows<AsmtAchieveGroup>(gameObject())) {
        WorldEntity* e = World::GetAchieveCompleteEntity(*f, group->id);
        const Asmt* step = SideMenuRow<Asmt>(gameObject(), fmt::format("{}_{}", group->id, LastRewardNo(*e) + 1));
        if (step == nullptr || step->Type() != _achiAsmtType || !step->Mission) continue;
        if (World::CheckWSCond(*f, step->Mission->obj.cond, 0) && World::IsAchieveGroupUnlocked(*f, group->id)) ids.push_back(group->id);
    }
    return ids;
}

void AchievementRowManager::OnClickReceiveAllButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    ZR::Param::AsmtFinishAchieves prm;
    // The claimed steps are written only once the server took them: a refused claim-all leaves
    // every group where it was.
    std::vector<std::pair<std::string, std::int32_t>> claimed;
    for (const std::string& id : GetClearedGroupIDs()) {
        WorldEntity* e = World::GetAchieveCompleteEntity(*f, id);
        // The step number is fixed now and kept with the group id, so the reply handler writes
        // exactly what was asked for. With 3 steps claimed, group "g" asks for "g_4" and keeps the
        // pair ("g", 4).
        const std::int32_t n = LastRewardNo(*e) + 1;
        prm.asmtIDs.push_back(fmt::format("{}_{}", id, n));
        claimed.emplace_back(id, n);
    }
    const std::string opener(ZR::Endpoint::AsmtFinishAchieves::Command);
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(opener, true);
    World::ReplySteps<ZR::Endpoint::AsmtFinishAchieves> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [opener, services](const auto&) {
        if (Env(services).closeLoading) Env(services).closeLoading(opener);
    };
    // Moves each claimed group on to the step asked for, but does not set it back: a group at 3
    // goes to 4, and one that has reached 5 meanwhile stays there.
    steps.afterApply = [f, claimed](const auto&) {
        for (const auto& [id, n] : claimed) {
            WorldEntity* e = World::GetAchieveCompleteEntity(*f, id);
            if (LastRewardNo(*e) < n) e->ReplaceWorldAchieveLastRewardNo(n);
        }
    };
    // This command has its own loading opener and is not handled by HandleMissionServerResp, so
    // closing the window and showing the rewards both happen here.
    steps.onSuccess = [opener, services](const auto& reply) {
        if (Env(services).closeLoading) Env(services).closeLoading(opener);
        if (Env(services).openRewards) Env(services).openRewards(reply.addValuResults);
    };
    f->SendSeq<ZR::Endpoint::AsmtFinishAchieves>(prm, std::move(steps));
}

// Rows taken out during the frame are destroyed here, when the callback that removed them has
// returned.
void AchievementRowManager::LateUpdate() { DestroyRemoved(); }

// The list holds weak references, so an object that was destroyed by other means in between fails
// to lock and is skipped.
void AchievementRowManager::DestroyRemoved() {
    for (const auto& weak : removed_)
        if (auto o = weak.lock()) DestroyRow(o.get());
    removed_.clear();
}

// Rows waiting for destruction go first; they are no longer in _achievementRows, so the loop below
// would miss them.
void AchievementRowManager::CleanUp() {
    DestroyRemoved();
    for (AchievementRow* r : _achievementRows) {
        r->CleanUp();
        DestroyRow(r->gameObject());
    }
    _achievementRows.clear();
}

// ---- the missions menu ----

Mission::Mission(const Mission& o)
    : MenuUI(o),
      QuestRemainTimePanelRef(o.QuestRemainTimePanelRef),
      SubTitleText(o.SubTitleText),
      DailyQuestRowManager(o.DailyQuestRowManager),
      WeeklyQuestRowManager(o.WeeklyQuestRowManager),
      AchievementRowManagerRef(o.AchievementRowManagerRef),
      GreatAchievementRowManager(o.GreatAchievementRowManager),
      BackButton(o.BackButton),
      DailyTabButton(o.DailyTabButton),
      WeeklyTabButton(o.WeeklyTabButton),
      AchievementTabButton(o.AchievementTabButton),
      GreatAchievementTabButton(o.GreatAchievementTabButton) {}

// Takes the menu off the world's listeners. The managers' rows and boards remove their own
// listeners in their destructors, so CleanUp is not needed here.
Mission::~Mission() {
    *alive_ = false;
    Listen(false);
}

// Any tab other than "daily" gives the weekly manager. Null means the reference or its component
// is absent, and callers test for it.
QuestRowManager* Mission::Quests(const std::string& tab) const {
    Engine::SceneObject* o = R(tab == "daily" ? DailyQuestRowManager : WeeklyQuestRowManager);
    return o != nullptr ? o->GetComponent<QuestRowManager>() : nullptr;
}

AchievementRowManager* Mission::Achievements(bool great) const {
    Engine::SceneObject* o = R(great ? GreatAchievementRowManager : AchievementRowManagerRef);
    return o != nullptr ? o->GetComponent<AchievementRowManager>() : nullptr;
}

// Asks the server for a fresh point record for each tab whose open instance is not the one the
// record belongs to. If the record holds "d1" and "d2" is now open, a request goes out; if both
// are "d2", nothing is sent, so repeated calls cost little.
void RefreshMissionQuestPoints(const Engine::SceneObject* at) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr) return;
    for (const char* tab : {"daily", "weekly"}) {
        const auto insts = QuestTabInsts(at, tab);
        if (insts.empty()) continue;
        WorldEntity* qpE = World::GetCOQuestPointEntity(*f, tab);
        const std::string current =
            qpE->hasWorldContOpenQuestPoint() && qpE->worldContOpenQuestPoint().Value ? qpE->worldContOpenQuestPoint().Value->openID : "";
        if (insts.front().openID == current) continue;
        ZR::Param::AsmtRefreshQuestV2 prm;
        prm.openID = insts.front().openID;
        // The handler runs after the loop has ended, so it gets its own string for the tab.
        const std::string t = tab;
        World::ReplySteps<ZR::Endpoint::AsmtRefreshQuestV2> steps;
        steps.onSuccess = [t, services = Engine::ServicesOf(at)](const auto& reply) {
            // The record is left alone unless the reply says it was refreshed.
            if (reply.refreshed) ReplaceQuestPoint(services, t, reply.questPoint);
        };
        f->SendSeq<ZR::Endpoint::AsmtRefreshQuestV2>(prm, std::move(steps));
    }
}

// Finishes the three single claims: quest, achievement and point reward. Replies to other commands
// are ignored. It works from a scene object and the environment instead of a Mission, so it needs
// no menu object.
void HandleMissionServerResp(const Engine::SceneObject* at, const std::string& apiCmd,
                             const std::shared_ptr<ZR::FuncResBase>& resp) {
    const SideMenuEnv& env = Env(at);
    if (apiCmd == ZR::Endpoint::AsmtFinishQuestV2::Command) {
        // Closed before the reply is read, so that a refused or unreadable one does not leave the
        // loading window open.
        if (env.closeLoading) env.closeLoading(kFinishAsmtOpener);
        auto reply = ZR::ReplyAs<ZR::Res::AsmtFinishQuestV2>(resp);
        if (reply && reply->IsOK()) {
            // The tab comes from the reply itself, as this handler does not know which list the
            // claim was made in.
            ReplaceQuestPoint(at, reply->questPoint.tab, reply->questPoint);
            if (env.openRewards) env.openRewards(reply->addValuResults);
        } else {
            // A quest claim that did not go through is taken as a sign that the quests have moved
            // on: the player is told, and both the instances and the point records are refreshed.
            if (env.toast) env.toast("QUEST_CONTOPEN_UPDATED");
            World::WorldFacade* f = Facade(at);
            if (f != nullptr && f->ContOpens() != nullptr) World::RefreshCOAsmtV2Insts(*f, *f->ContOpens());
            RefreshMissionQuestPoints(at);
        }
    } else if (apiCmd == ZR::Endpoint::AsmtFinishAchieve::Command) {
        if (env.closeLoading) env.closeLoading(kFinishAsmtOpener);
        auto reply = ZR::ReplyAs<ZR::Res::AsmtFinishAchieve>(resp);
        if (reply && env.openRewards) env.openRewards(reply->addValuResults);
    } else if (apiCmd == ZR::Endpoint::AsmtTakeQuestRewardV2::Command) {
        // The claimed record was already replaced by the board's own reply handler, which posted
        // this reply; what remains is the window and the rewards.
        if (env.closeLoading) env.closeLoading(kFinishAsmtOpener);
        auto reply = ZR::ReplyAs<ZR::Res::AsmtTakeQuestRewardV2>(resp);
        if (reply && env.openRewards) env.openRewards(reply->addValuResults);
    }
}

// Adds or removes both world listeners together. Asking for the state it already has does nothing,
// so Start may run repeatedly without a double entry. Removal is limited to the entity that was
// remembered when the listeners were added.
void Mission::Listen(bool on) {
    if (on == listening_) return;
    WorldEntity* w = SideMenuListener(gameObject());
    if (on) {
        if (w != nullptr) {
            w->AddWorldProxyAnyServerRespListener(this);
            w->AddWorldQuestAnyInstsListener(this);
            worldListener_ = w;
        }
    } else if (w != nullptr && w == worldListener_) {
        if (w->hasWorldProxyAnyServerRespListener()) w->RemoveWorldProxyAnyServerRespListener(this);
        if (w->hasWorldQuestAnyInstsListener()) w->RemoveWorldQuestAnyInstsListener(this);
        worldListener_ = nullptr;
    }
    listening_ = on;
}

void Mission::Start() {
    // Stands before the bound_ test because it has a guard of its own; the buttons below are bound
    // just once.
    Listen(true);
    if (bound_) return;
    bound_ = true;
    OnMissionButton(R(BackButton), [this] { OnAndroidBackButton(); });
    OnMissionButton(R(DailyTabButton), [this] { ShowTab(EMissionTabType::DAILY_QUEST); });
    OnMissionButton(R(WeeklyTabButton), [this] { ShowTab(EMissionTabType::WEEKLY_QUEST); });
    OnMissionButton(R(AchievementTabButton), [this] { ShowTab(EMissionTabType::ACHIEVEMENT); });
    OnMissionButton(R(GreatAchievementTabButton), [this] { ShowTab(EMissionTabType::GREAT_ACHIEVEMENT); });
}

// Instances are refreshed first because the quest managers build their rows from them, and the
// point refresh compares against what is open. The tab is chosen last, when all four lists exist.
void Mission::Init() {
    _isInitialized = true;
    Start();
    World::WorldFacade* f = Facade(gameObject());
    if (f != nullptr && f->ContOpens() != nullptr) World::RefreshCOAsmtV2Insts(*f, *f->ContOpens());
    RefreshQuestPoint();
    if (QuestRowManager* m = Quests("daily")) m->Init("daily");
    if (QuestRowManager* m = Quests("weekly")) m->Init("weekly");
    if (AchievementRowManager* m = Achievements(false)) m->Init(AsmtType::achieve);
    if (AchievementRowManager* m = Achievements(true)) m->Init(AsmtType::featachi);
    ShowTab(EMissionTabType::DAILY_QUEST);
}

// Empties the four lists when the menu closes. The world listeners stay until the destructor; with
// _isInitialized false, a change of quests no longer rebuilds rows in a closed menu.
void Mission::CleanUp() {
    _isInitialized = false;
    if (QuestRowManager* m = Quests("daily")) m->CleanUp();
    if (QuestRowManager* m = Quests("weekly")) m->CleanUp();
    if (AchievementRowManager* m = Achievements(false)) m->CleanUp();
    if (AchievementRowManager* m = Achievements(true)) m->CleanUp();
}

// Shows one list and hides the other three. The titles, managers and buttons below are all indexed
// by the value of EMissionTabType, so their order must follow the enum, and a new tab needs an
// entry in each and a higher loop limit.
void Mission::ShowTab(EMissionTabType tab) {
    tab_ = tab;
    static const char* titles[] = {"MISSION_DAILY_TITLE", "MISSION_WEEKLY_TITLE", "MISSION_ACHIEVEMENT_TITLE", "MISSION_FEAT_TITLE"};
    if (Engine::SceneObject* t = R(SubTitleText)) {
        // A LocalizedText takes the text id itself; without one the text is looked up through the
        // facade and written as plain text.
        if (auto* lt = t->GetComponent<LocalizedText>()) {
            lt->SetText(titles[static_cast<int>(tab)]);
        } else if (Facade(gameObject()) != nullptr) {
            SetMissionText(t, Facade(gameObject())->Text(titles[static_cast<int>(tab)]));
        }
    }
    Engine::SceneObject* panel = R(QuestRemainTimePanelRef);
    auto* remain = panel != nullptr ? panel->GetComponent<QuestRemainTimePanel>() : nullptr;
    const bool quest = tab == EMissionTabType::DAILY_QUEST || tab == EMissionTabType::WEEKLY_QUEST;
    if (panel != nullptr) panel->SetActive(quest);
    if (quest && remain != nullptr) {
        // The one time panel serves both quest tabs, so it is reset before it is given the other
        // tab's name. Achievements have no time limit to show, and the panel is hidden for them.
        remain->CleanUp();
        remain->Init(tab == EMissionTabType::DAILY_QUEST ? "daily" : "weekly");
    }
    const Engine::ObjectRef* managers[] = {&DailyQuestRowManager, &WeeklyQuestRowManager, &AchievementRowManagerRef, &GreatAchievementRowManager};
    for (int i = 0; i < 4; ++i)
        if (Engine::SceneObject* o = R(*managers[i])) o->SetActive(i == static_cast<int>(tab));
    // The tab shown wears its button's selected look.
    const Engine::ObjectRef* buttons[] = {&DailyTabButton, &WeeklyTabButton, &AchievementTabButton,
                                          &GreatAchievementTabButton};
    for (int i = 0; i < 4; ++i)
        if (Engine::SceneObject* b = R(*buttons[i]))
            if (Engine::SceneObject* mark = b->Find("ButtonPanel/Highlight"))
                mark->SetActive(i == static_cast<int>(tab));
    // The rows and the board of the tab shown read their state again as they are shown.
}

void Mission::RefreshQuestPoint() { RefreshMissionQuestPoints(gameObject()); }

void Mission::OnAndroidBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

void Mission::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    HandleMissionServerResp(gameObject(), apiCmd, resp);
}

// A new set of quests makes the open ids held by the rows out of date, so both quest lists are
// torn down and built again. CleanUp must come first, since Init would forget the old rows without
// destroying them.
void Mission::OnWorldQuestAnyInsts(WorldEntity*, double, const std::vector<std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>>&,
                                   const std::unordered_map<std::string, std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>>&) {
    if (!_isInitialized) return;
    for (const char* tab : {"daily", "weekly"}) {
        if (QuestRowManager* m = Quests(tab)) {
            m->CleanUp();
            m->Init(tab);
        }
    }
}

// ---- the side menu ----

UIBattleScreenSideMenu::~UIBattleScreenSideMenu() {
    if (listening_ && gameObject() != nullptr)
        if (UI::EventManager* events = Env(gameObject()).events)
            events->StopListening<UI::ITakeIdleRewardUIEffectHandler>(*gameObject());
    if (WorldEntity* l = SideMenuListener(gameObject());
        l != nullptr && l == zoneListener_ && l->hasWorldMainDungeonAnyZoneListener())
        l->RemoveWorldMainDungeonAnyZoneListener(this);
}

// Finds the buttons by object name, binds their clicks and adds the listeners, once. A button
// missing from the scene is skipped.
void UIBattleScreenSideMenu::Start() {
    if (started_) return;
    started_ = true;
    // Each kind of button is the object named after it.
    for (const auto& [type, name] : {std::pair{EBattleScreenSideMenuType::PUB, "Pub"},
                                     std::pair{EBattleScreenSideMenuType::INVENTORY, "Inventory"}})
        if (Engine::SceneObject* button = UI::FindDeep(*gameObject(), name)) m_dicSideMenus[type] = button;
    // Records the buttons' original places in the map's own order, which UpdateSideMenuButton
    // later walks to close a gap. A button without a RectTransform still adds an entry, so that
    // places and buttons stay in step.
    for (const auto& [type, button] : m_dicSideMenus) {
        const auto* rect = button->GetComponent<Engine::RectTransform>();
        m_listSideMenuAnchoredPositions.push_back(rect != nullptr ? rect->anchoredPosition : Engine::Vector2{});
    }
    if (Engine::SceneObject* pub = UI::FindDeep(*gameObject(), "Pub"))
        if (auto* touch = pub->GetComponent<TouchPanel>()) touch->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { OnClickMissionButton(); });
    if (Engine::SceneObject* inv = UI::FindDeep(*gameObject(), "Inventory"))
        if (auto* touch = inv->GetComponent<TouchPanel>()) touch->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { OnClickInventoryButton(); });
    if (Engine::SceneObject* fr = UI::FindDeep(*gameObject(), "Friend"))
        if (auto* touch = fr->GetComponent<TouchPanel>()) touch->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { OnClickOpenFriendMenuButton(); });
    if (Engine::SceneObject* rec = UI::FindDeep(*gameObject(), "Record"))
        if (auto* touch = rec->GetComponent<TouchPanel>()) touch->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { OnClickRecordButton(); });
    if (Engine::SceneObject* ev = UI::FindDeep(*gameObject(), "Event"))
        if (auto* touch = ev->GetComponent<TouchPanel>()) touch->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { OpenEventEntryPopup(); });
    if (Engine::SceneObject* expand = UI::FindDeep(*gameObject(), "ExpandButton"))
        if (auto* touch = expand->GetComponent<TouchPanel>()) touch->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { OnClickExpandButton(); });
    if (UI::EventManager* events = Env(gameObject()).events) {
        events->StartListening<UI::ITakeIdleRewardUIEffectHandler>(*gameObject());
        listening_ = true;
    }
    // Added before CheckVisibility, which may hide the menu: this listener is what brings it back
    // once a zone unlocks it.
    if (WorldEntity* l = SideMenuListener(gameObject())) {
        l->AddWorldMainDungeonAnyZoneListener(this);
        zoneListener_ = l;
    }
    CheckVisibility();
}

// Shows the menu while its unlock is open. Without a facade it counts as locked and is hidden.
void UIBattleScreenSideMenu::CheckVisibility() {
    World::WorldFacade* f = Facade(gameObject());
    m_bIsUnlocked = f != nullptr && World::IsUnlocked(*f, kUnlockID);
    gameObject()->SetActive(m_bIsUnlocked);
}

void UIBattleScreenSideMenu::OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) {
    // Once unlocked, the menu is not tested again and stays shown.
    if (!m_bIsUnlocked) CheckVisibility();
}

void UIBattleScreenSideMenu::OnClickMissionButton() {
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_PUB");
    OpenMission();
}

// Opens the menu and fills it; the click sound is left to the callers. A pushed menu without a
// Mission component is still returned, but not initialised.
Engine::SceneObject* UIBattleScreenSideMenu::OpenMission() {
    const SideMenuEnv& env = Env(gameObject());
    Engine::SceneObject* menu = env.pushMenu ? env.pushMenu(Mission::kTemplate) : nullptr;
    Mission* mission = menu != nullptr ? menu->GetComponent<Mission>() : nullptr;
    if (mission == nullptr) return menu;
    mission->Init();
    // The close handler holds a raw Mission pointer, valid only while the menu object lives, so it
    // asks the weak reference before using it.
    std::weak_ptr<Engine::SceneObject> alive = menu->Weak();
    mission->OnClose.AddListener([alive, mission] {
        if (!alive.expired()) mission->CleanUp();
    });
    return menu;
}

// Two locks apply in turn: a missing "score_open" is answered with a toast, while a closed
// beginner's quest lock makes OpenBeginnersQuestPopup open nothing without a message.
void UIBattleScreenSideMenu::OnClickRecordButton() {
    static constexpr const char* kRecordUnlockID = "score_open";
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_POPUP");
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    if (!World::IsUnlocked(*f, kRecordUnlockID)) {
        if (Env(gameObject()).requireUnlockToast) Env(gameObject()).requireUnlockToast(kRecordUnlockID);
        return;
    }
    OpenBeginnersQuestPopup();
}

void UIBattleScreenSideMenu::OnClickBeginnersQuestLockMark() {
    World::WorldFacade* f = Facade(gameObject());
    if (f != nullptr && !World::IsUnlocked(*f, kBeginnersQuestUnlockID) && Env(gameObject()).requireUnlockToast)
        Env(gameObject()).requireUnlockToast(kBeginnersQuestUnlockID);
}

Engine::SceneObject* UIBattleScreenSideMenu::OpenBeginnersQuestPopup() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || !World::IsUnlocked(*f, kBeginnersQuestUnlockID)) return nullptr;
    const SideMenuEnv& env = Env(gameObject());
    Engine::SceneObject* menu = env.pushMenu ? env.pushMenu(BeginnersQuest::kTemplate) : nullptr;
    if (auto* quest = menu != nullptr ? menu->GetComponent<BeginnersQuest>() : nullptr) quest->Init();
    // The visit is counted once per run of the client.
    static bool logged = false;
    // The flag is set only when there is a logger, so an opening without one does not use up the
    // single count. Being static, it is shared by all side menus.
    if (!logged && env.logEvent) {
        logged = true;
        env.logEvent("beginner tutorial", "beginner_tutorial_visit");
    }
    return menu;
}

// While the event lock is closed this opens nothing and gives no message; OnClickEventLockMark is
// the click that explains the lock.
Engine::SceneObject* UIBattleScreenSideMenu::OpenEventEntryPopup() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || !World::IsUnlocked(*f, kEventUnlockID)) return nullptr;
    const SideMenuEnv& env = Env(gameObject());
    Engine::SceneObject* menu = env.pushMenu ? env.pushMenu(UIEventEntryMenu::kTemplate) : nullptr;
    if (auto* entry = menu != nullptr ? menu->GetComponent<UIEventEntryMenu>() : nullptr) entry->Initialize();
    return menu;
}

void UIBattleScreenSideMenu::OnClickEventLockMark() {
    World::WorldFacade* f = Facade(gameObject());
    if (f != nullptr && !World::IsUnlocked(*f, kEventUnlockID) && Env(gameObject()).requireUnlockToast)
        Env(gameObject()).requireUnlockToast(kEventUnlockID);
}

void UIBattleScreenSideMenu::OnClickInventoryButton() {
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_BLACKSMITH_MERGE_POPUP");
    OpenInventory();
}

// Shared by the inventory button and OnClickMenu. It plays no sound, because the two callers play
// theirs at different moments.
void UIBattleScreenSideMenu::OpenInventory() {
    const SideMenuEnv& env = Env(gameObject());
    Engine::SceneObject* menu = env.pushMenu ? env.pushMenu(UIInventroy::kTemplate) : nullptr;
    if (auto* inventory = menu != nullptr ? menu->GetComponent<UIInventroy>() : nullptr) inventory->Initialize();
}

void UIBattleScreenSideMenu::OnClickLockedMissionButton() {
    if (const auto& toast = Env(gameObject()).requireUnlockToast) toast("mission_open");
}

void UIBattleScreenSideMenu::OnClickMenu(EBattleScreenSideMenuType type) {
    // Here the sound follows the opening.
    const char* sfx = "";
    if (type == EBattleScreenSideMenuType::INVENTORY) {
        OpenInventory();
        sfx = "UI_BLACKSMITH_MERGE_POPUP";
    } else if (type == EBattleScreenSideMenuType::PUB) {
        OpenMission();
        sfx = "UI_PUB";
    }
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx(sfx);
}

void UIBattleScreenSideMenu::OnClickExpandButton() {
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_TOUCH");
}

// The signal is sent for several targets; only the inventory one concerns this menu.
void UIBattleScreenSideMenu::TriggerIdleRewardEarnEffect(UI::TargetLoc target) {
    if (target != UI::TargetLoc::Inventory || gameObject() == nullptr) return;
    if (Engine::ParamAnimator* animator = AnimatorOn(m_kInventoryAnimator.Resolve(*gameObject()))) animator->SetTrigger("GetReward");
}

// Opens the friend screen once the friend data has been fetched. A locked feature gives the toast
// and sends nothing.
void UIBattleScreenSideMenu::OnClickOpenFriendMenuButton() {
    static constexpr const char* kFriendUnlockID = "friend_open";
    static constexpr const char* kOpener = "QueryFriends";
    const SideMenuEnv& env = Env(gameObject());
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    if (!World::IsUnlocked(*f, kFriendUnlockID)) {
        OnClickLockedFriendButton();
        return;
    }
    if (env.openLoading) env.openLoading(kOpener, false);
    // The reply may come when this menu is gone, so the handlers keep the service set and look up
    // the environment again from it.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::SendFriendQueryFriends(
        *f,
        [services](const ZR::Res::FriendQueryFriends&) {
            const SideMenuEnv& e = Env(services);
            if (e.closeLoading) e.closeLoading(kOpener);
            if (e.pushMenu) e.pushMenu("Friend/Friend");
        },
        // A refused query closes the loading window and opens nothing.
        [services](const std::string&) {
            if (const auto& close = Env(services).closeLoading) close(kOpener);
        });
}

// Handles a button tied to the newcomer event: it stays while the event runs and is taken out for
// good afterwards. Without event data or a known day the button is left as it is, and once erased
// from the map it is not found by later calls.
void UIBattleScreenSideMenu::UpdateSideMenuButton(EBattleScreenSideMenuType type) {
    const auto it = m_dicSideMenus.find(type);
    if (it == m_dicSideMenus.end()) return;
    World::WorldFacade* f = Facade(gameObject());
    const auto* eventType = SideMenuRow<GameData::JsonObject::DailyEventType>(gameObject(), kNewbieEventID);
    WorldEntity* event = f != nullptr ? World::GetDailyEventEntity(*f, kNewbieEventID) : nullptr;
    if (eventType == nullptr || event == nullptr || !event->hasWorldEventMgrDailyEventToday()) return;
    Engine::SceneObject* button = it->second;
    // The last day still counts: with expireDay 7 the button shows on day 7 (difference 0) and
    // goes on day 8 (difference -1).
    if (eventType->expireDay - event->worldEventMgrDailyEventToday().Value >= 0) {
        button->SetActive(true);
        return;
    }
    button->SetActive(false);
    // The hidden button moves to the end of its siblings, out of the way of those still shown.
    if (button->parent() != nullptr) button->SetSiblingIndex(button->parent()->children().size() - 1);
    // The button's pointer was taken out above, because the iterator is no longer valid after this
    // erase.
    m_dicSideMenus.erase(it);
    std::size_t place = 0;
    // The buttons left take the recorded places from the front. With places P0 and P1 and the
    // first button gone, the other moves from P1 to P0 and P1 stays empty.
    for (const auto& [kind, left] : m_dicSideMenus) {
        if (place >= m_listSideMenuAnchoredPositions.size()) break;
        if (auto* rect = left->GetComponent<Engine::RectTransform>())
            rect->anchoredPosition = m_listSideMenuAnchoredPositions[place];
        ++place;
    }
}

void UIBattleScreenSideMenu::SetActiveBadge(bool active) {
    if (Engine::SceneObject* panel = gameObject() != nullptr ? m_kBadgePanelObject.Resolve(*gameObject()) : nullptr)
        panel->SetActive(active);
}

void UIBattleScreenSideMenu::OnClickLockedFriendButton() {
    if (const auto& toast = Env(gameObject()).requireUnlockToast) toast("friend_open");
}

}  // namespace UI::SideMenu
