/*
 * Runs the interactive steps of the first lesson: they wait for a moment in battle or in a menu,
 * show a page, draw attention to one element and then clear everything away. Init resets a step
 * and hooks its buttons, Proceed opens it, and Update polls until the awaited state is reached,
 * while some steps listen to entity events instead. Elements are lifted onto a board above their
 * menu, or handed to a selector, and steps that stop battle time keep the former rate. Each such
 * change has a counterpart that runs when the step proceeds, aborts or ends with its chapter.
 * Battle units and party cards carry different ids, so steps translate between battle ids and
 * World ids.
 */
#include "game/tutorial/chapters/Tut001Sections.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/BattleModes.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/tutorial/Selectors.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/ParamAnimator.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/boards/MemberState.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace ZR::Tutorial::Tut001A {

namespace {

constexpr const char* kMainBattle = "MainBattle";

// The reference is resolved relative to the section's own object; a missing section or an
// unresolved reference is passed over, so optional parts of a page may be left unset.
void Show(const Engine::SceneObject* self, const Engine::ObjectRef& ref, bool active) {
    if (!self) return;
    if (Engine::SceneObject* o = ref.Resolve(*self)) o->SetActive(active);
}

// A member qualifies with an active-skill cooltime and a final cooltime stat whose ratio is below
// a tenth; a stat of 0 or less gives no ratio, so it never qualifies.
bool NearlyCharged(BattleEntity& unit) {
    if (!unit.hasBattleActiveSkillCooltime() || !unit.hasBattleFinalStatCooltime()) return false;
    const float left = unit.battleActiveSkillCooltime().Value;
    const float total = unit.battleFinalStatCooltime().Value;
    // The test for a positive total comes first and keeps the division from running on 0. With 0.5
    // left of 10 the ratio is 0.05 and the member qualifies; with 2 left of 10 it is 0.2 and does
    // not.
    return total > 0 && left / total < kNearlyChargedRatio;
}

}  // namespace

void AboutActiveSkillSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    waiting_ = false;
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Restore(); });
    // The button keeps its listener across a repeated Init, so the flag stops a second one from
    // being added, which would handle one click twice.
    if (!hooked_ && gameObject())
        if (auto* button = FinishButton.ResolveComponent<Engine::Button>(*gameObject())) {
            button->onClick.AddListener([this] { OnClickFinishButton(); });
            hooked_ = true;
        }
}

void AboutActiveSkillSection::Proceed() {
    Show(gameObject(), SubsectionA, true);
    Show(gameObject(), SubsectionB, false);
    // Set before the first try, so that if no member is ready yet Update carries on from the next
    // frame.
    waiting_ = true;
    if (Step()) waiting_ = false;
}

void AboutActiveSkillSection::Update() {
    if (waiting_ && toolkit_ && Step()) waiting_ = false;
}

// Returns false while there is nothing to show yet and true once the wait is over, which includes
// the aborts. Both callers stop polling on true, so an abort is raised once.
bool AboutActiveSkillSection::Step() {
    World::WorldFacade* world = toolkit_->GetWorldContext();
    BattleContext* battle = toolkit_->GetBattleContext(kMainBattle);
    WorldEntity* party = world ? world->GetUserParty(GameEnums::PartyType::MainBattle) : nullptr;
    // A battle or party that is not there yet is no error here; the step just tries again in the
    // next frame.
    if (!battle || !party || !party->hasWorldPartyUnitEids()) return false;
    bool found = false;
    for (std::int32_t member : party->worldPartyUnitEids().Value) {
        // Negative ids stand for empty places in the party. The others are World ids, hence the
        // lookup by World id in the battle below.
        if (member < 0) continue;
        BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle, member);
        if (unit && NearlyCharged(*unit)) {
            found = true;
            break;
        }
    }
    if (!found) return false;

    Show(gameObject(), SubsectionA, false);
    Show(gameObject(), SubsectionB, true);
    Engine::SceneObject* panelObject = FindByPath(toolkit_->GetUIRoot(), kPartyPanelPath);
    if (!panelObject) {
        TriggerAbortedEvent(std::string(kMissingObjectReason) + kPartyPanelPath);
        return true;
    }
    auto* panel = panelObject->GetComponent<UI::Party::Party>();
    if (!panel) {
        TriggerAbortedEvent(std::string("Cannot find Party component. Check below path.\n") + kPartyPanelPath);
        return true;
    }
    Engine::SceneObject* board = gameObject() ? TargetBoard.Resolve(*gameObject()) : nullptr;
    for (const Engine::ObjectRef& ref : panel->MemberStatePanels) {
        auto* state = ref.ResolveComponent<UI::Party::MemberStatePanel>(*panelObject);
        Engine::SceneObject* gauge = state && state->gameObject() ? state->SkillGaugePanel.Resolve(*state->gameObject()) : nullptr;
        // Panels without a gauge, or with one that is hidden by itself or by a parent, are passed
        // over; the loop ends at the first visible gauge.
        if (!gauge || !gauge->activeInHierarchy()) continue;
        if (board) {
            // The old place is noted before the move, because parent and sibling index are
            // different once the gauge sits on the board. Restore tests these pointers, so without
            // a board it has nothing to put back.
            gauge_ = gauge;
            gaugeParent_ = gauge->parent();
            gaugeIndex_ = gauge->GetSiblingIndex();
            MoveKeepingPlace(*gauge, *board);
            // Switched on for the lifted gauge here and off again in Restore, before the gauge
            // returns to its panel.
            KeepToastClearOf(toolkit_, *gauge, true);
        }
        if (gameObject())
            if (Engine::SceneObject* highlight = Highlight.Resolve(*gameObject())) highlight->SetPosition(gauge->position());
        break;
    }
    // Time stops last, after the exits that abort, so a missing panel does not leave the battle
    // standing still.
    Freeze();
    return true;
}

// The rate is kept just before it is replaced by 0. Without a time service the kept value stays
// empty, and Restore then leaves the rate alone.
void AboutActiveSkillSection::Freeze() {
    Meta::ITimeService* time = toolkit_->GetTimeService();
    if (!time) return;
    keptRate_ = time->GetTimeRate();
    time->SetTimeRate(0);
}

// Undoes Step in reverse and clears what it used, so a second call changes nothing. The gauge gets
// its parent back first and its sibling index second, because the index counts places under that
// parent.
void AboutActiveSkillSection::Restore() {
    waiting_ = false;
    if (gauge_ && gaugeParent_) {
        KeepToastClearOf(toolkit_, *gauge_, false);
        MoveKeepingPlace(*gauge_, *gaugeParent_);
        gauge_->SetSiblingIndex(gaugeIndex_);
    }
    gauge_ = gaugeParent_ = nullptr;
    if (keptRate_ && toolkit_)
        if (Meta::ITimeService* time = toolkit_->GetTimeService()) time->SetTimeRate(*keptRate_);
    keptRate_.reset();
}

}  // namespace ZR::Tutorial::Tut001A

namespace ZR::Tutorial::Tut001A {

namespace {

M1ManualTargetSelector* ManualSelector(const Engine::SceneObject* self, const Engine::ObjectRef& ref) {
    return self ? ref.ResolveComponent<M1ManualTargetSelector>(*self) : nullptr;
}

}  // namespace

void SpotlightSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    _targetUnitEid = -1;
    _unitPosition = {};
    frozen_ = false;
    // The rate to return to is taken at Init, before Spotlight sets 0. Emptying it first means
    // that a toolkit without a time service leaves no rate from an earlier run behind.
    keptRate_.reset();
    if (Meta::ITimeService* time = toolkit.GetTimeService()) keptRate_ = time->GetTimeRate();
    if (M1ManualTargetSelector* selector = ManualSelector(gameObject(), UnitCardSelector)) selector->Init(toolkit);
    // Thaw is tied to the proceed event, so the click on the finish button and an automatic step
    // onward clean up in the same way.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Thaw(); });
    if (!hooked_ && gameObject())
        if (auto* button = FinishButton.ResolveComponent<Engine::Button>(*gameObject())) {
            button->onClick.AddListener([this] { OnClickFinishButton(); });
            hooked_ = true;
        }
}

// One flag drives both pages with opposite values, so they are not shown together.
void SpotlightSection::ShowPages(bool second) {
    Show(gameObject(), FirstSubsection, !second);
    Show(gameObject(), SecondSubsection, second);
}

void SpotlightSection::Update() {
    // The unit is followed only while the section is visible in the hierarchy; a hidden section
    // does no projection work.
    if (gameObject() && gameObject()->activeInHierarchy()) UpdateTargetUnitPosition();
}

// Moves the hole onto the unit and then lays the dimming panel out again. The panel comes second,
// so its place and size are set anew after each move of the hole.
void SpotlightSection::SetHolePosition(Engine::Vector3 p, Engine::Vector2 screen) {
    if (!gameObject()) return;
    if (Engine::SceneObject* hole = Hole.Resolve(*gameObject())) UI::Place::SetPivotPoint(*hole, {p.x, p.y}, screen);
    Engine::SceneObject* panel = HolePanelRectTransform.Resolve(*gameObject());
    auto* panelRect = panel ? panel->GetComponent<Engine::RectTransform>() : nullptr;
    if (!panelRect) return;
    // The dimming panel covers the section's rect from the canvas origin.
    panelRect->anchorMin = panelRect->anchorMax = {0.5f, 0.5f};
    panelRect->pivot = {0, 0};
    // Both anchors sit on one point, so sizeDelta is the panel's full size rather than a margin
    // against its parent, and the section's size can be copied as it is.
    if (auto* own = gameObject()->GetComponent<Engine::RectTransform>()) panelRect->sizeDelta = own->size();
    UI::Place::SetPivotPoint(*panel, {0, 0});
}

void SpotlightSection::SetHighlightPosition(Engine::Vector3 p, Engine::Vector2 screen) {
    if (!gameObject()) return;
    if (Engine::SceneObject* highlight = Highlight.Resolve(*gameObject())) UI::Place::SetPivotPoint(*highlight, {p.x, p.y}, screen);
}

// Does nothing until a unit is chosen. When the unit cannot be projected, the last known place
// stays, so the hole does not jump away.
void SpotlightSection::UpdateTargetUnitPosition() {
    if (_targetUnitEid < 0 || !toolkit_) return;
    Engine::Vector3 at{};
    Engine::Vector2 screen{};
    if (!toolkit_->ProjectBattleUnit(kMainBattle, _targetUnitEid, at, screen)) return;
    // The screen size is compared as well, because the same point means another place after a
    // resize. A unit at (300, 200) on 1920 by 1080 is skipped while nothing changes, but is placed
    // again when the screen becomes 1280 by 720.
    if (at.x == _unitPosition.x && at.y == _unitPosition.y && screen.x == screenSize_.x && screen.y == screenSize_.y) return;
    _unitPosition = at;
    screenSize_ = screen;
    OnTargetUnitPositionUpdated();
}

void SpotlightSection::OnTargetUnitPositionUpdated() {
    SetHolePosition(_unitPosition, screenSize_);
    SetHighlightPosition(_unitPosition, screenSize_);
}

// Turns the section to its second page around one battle unit: place the hole, keep toasts away,
// stop time, then hand the unit's party card to the selector. The id is stored first because
// UpdateTargetUnitPosition returns at once while it is negative.
void SpotlightSection::Spotlight(std::int32_t unitEid) {
    _targetUnitEid = unitEid;
    BattleContext* battle = toolkit_ ? toolkit_->GetBattleContext(kMainBattle) : nullptr;
    BattleEntity* unit = battle ? ContextsExtensions::GetEntityWithId(*battle, unitEid) : nullptr;
    ShowPages(true);
    // The place of this frame, so the hole does not show at the corner for a frame.
    UpdateTargetUnitPosition();
    // Placed once more without a condition, since the update above returns early when the
    // projection fails or the place has not changed, and the page has just been switched on.
    SetHolePosition(_unitPosition, screenSize_);
    SetHighlightPosition(_unitPosition, screenSize_);
    // The spotlit hero shows through the hole under its frame: no toast crosses either while
    // this page shows.
    for (const Engine::ObjectRef* part : {&Hole, &Highlight})
        if (Engine::SceneObject* o = gameObject() ? part->Resolve(*gameObject()) : nullptr)
            KeepToastClearOf(toolkit_, *o, true);
    if (Meta::ITimeService* time = toolkit_ ? toolkit_->GetTimeService() : nullptr) {
        // The flag is raised only where the rate was really set to 0, so Thaw does not write a
        // rate that this section never replaced.
        time->SetTimeRate(0);
        frozen_ = true;
    }
    Engine::SceneObject* panelObject = FindByPath(toolkit_ ? toolkit_->GetUIRoot() : nullptr, kPartyPanelPath);
    auto* panel = panelObject ? panelObject->GetComponent<UI::Party::Party>() : nullptr;
    if (!panel) {
        // Time and selector are released before the abort is raised, so whoever handles it finds
        // the battle running at its former rate.
        Thaw();
        TriggerAbortedEvent(std::string(panelObject ? "Cannot find Party component. Check below path.\n" : kMissingObjectReason) +
                            kPartyPanelPath);
        return;
    }
    UI::Party::IPartyUnitCard* card = nullptr;
    // The given id belongs to the battle, while the cards hold World ids, so the match goes
    // through the unit's World id. A unit that is gone leaves the card null, and the block below
    // turns that into an abort.
    if (unit && unit->hasBattleUnitWorldEid())
        for (std::size_t i = 0; i < panel->SlotCount() && !card; ++i)
            if (UI::Party::IPartyCardSlot* slot = panel->Slot(i))
                if (UI::Party::IPartyUnitCard* c = slot->GetUnitCard(); c && c->UnitEid() == unit->battleUnitWorldEid().Value) card = c;
    M1ManualTargetSelector* selector = ManualSelector(gameObject(), UnitCardSelector);
    // A missing card, a missing selector and an error of the selector itself all leave through the
    // one catch, which thaws first and then aborts.
    try {
        if (!card) throw SelectorError{"Cannot find the unit card of the spotlit unit in the party panel."};
        if (!selector) throw SelectorError{"Cannot find the unit card selector of the section."};
        selector->SetTarget(&card->CardObject());
        selector->Activate();
    } catch (const SelectorError& e) {
        Thaw();
        TriggerAbortedEvent(e.message);
    }
}

// Takes back what Spotlight did. An error while deactivating is swallowed so that Release and the
// rate still get their turn. Clearing the flag makes a later call leave the rate alone, so a speed
// chosen in the meantime is not overwritten.
void SpotlightSection::Thaw() {
    if (M1ManualTargetSelector* selector = ManualSelector(gameObject(), UnitCardSelector)) {
        try {
            if (selector->IsActivated()) selector->Deactivate();
        } catch (const SelectorError&) {
            // The target goes back below in any case.
        }
        selector->Release();
    }
    if (frozen_ && keptRate_ && toolkit_)
        if (Meta::ITimeService* time = toolkit_->GetTimeService()) time->SetTimeRate(*keptRate_);
    frozen_ = false;
}

// The listener entity holds a plain pointer to this object, so the registration must end before
// the object does.
AboutUnitSection::~AboutUnitSection() { Unlisten(); }

void AboutUnitSection::Init(ITutorialToolkit& toolkit) {
    // Comes before the base Init, so the old registration is looked up through the toolkit that is
    // still in place.
    Unlisten();
    SpotlightSection::Init(toolkit);
    waiting_ = false;
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Unlisten(); });
}

void AboutUnitSection::Proceed() {
    ShowPages(false);
    waiting_ = true;
    Listen();
}

void AboutUnitSection::Update() {
    SpotlightSection::Update();
    // Repeated each frame while waiting, because the battle may not have its listener entity yet,
    // or may have got a new one since the last frame.
    if (waiting_) Listen();
}

// Registers once per entity: the same entity as before returns at once. A changed one gets a new
// registration, and a vanished one is just forgotten, with no call on the old pointer, which may
// no longer be valid.
void AboutUnitSection::Listen() {
    BattleManagerContext* manager = toolkit_ ? toolkit_->GetBattleManagerContext(kMainBattle) : nullptr;
    BattleManagerEntity* entity = manager ? manager->btlMgrListenerUIEntity() : nullptr;
    if (entity == listenerEntity_) return;
    if (entity) entity->AddBtlMgrEventAnyTuto1UnitListener(this);
    listenerEntity_ = entity;
}

void AboutUnitSection::Unlisten() {
    if (!listenerEntity_) return;
    // Only the listener entity of the battle of the moment is known to be alive.
    BattleManagerContext* manager = toolkit_ ? toolkit_->GetBattleManagerContext(kMainBattle) : nullptr;
    if (manager && manager->btlMgrListenerUIEntity() == listenerEntity_ && listenerEntity_->hasBtlMgrEventAnyTuto1UnitListener())
        listenerEntity_->RemoveBtlMgrEventAnyTuto1UnitListener(this);
    listenerEntity_ = nullptr;
}

// Only the first event counts, since the waiting flag falls before anything else happens; a second
// unit reported in the same battle does not move the spotlight.
void AboutUnitSection::OnBtlMgrEventAnyTuto1Unit(BattleManagerEntity* entity, std::int32_t unitEid, std::int32_t) {
    if (!waiting_) return;
    waiting_ = false;
    if (entity) entity->isBtlMgrDestroyed(true);
    Spotlight(unitEid);
}

// The waiting flag falls first, so a later Update does not register the listener again after
// Unlisten has removed it.
void AboutUnitSection::OnChapterEnding() {
    waiting_ = false;
    Thaw();
    Unlisten();
}

}  // namespace ZR::Tutorial::Tut001A

namespace ZR::Tutorial::Tut001B {

namespace {

constexpr const char* kMainBattle = "MainBattle";

void Show(const Engine::SceneObject* self, const Engine::ObjectRef& ref, bool active) {
    if (!self) return;
    if (Engine::SceneObject* o = ref.Resolve(*self)) o->SetActive(active);
}

// The game-data unit id of a World unit entity (empty for none).
std::string UnitIDOf(World::WorldFacade* world, std::int32_t eid) {
    if (!world || eid < 0) return {};
    const WorldEntity* u = ContextsExtensions::GetEntityWithId(world->Context(), eid);
    return u && u->hasWorldGDUnit() && u->worldGDUnit().GDUnit ? u->worldGDUnit().GDUnit->id : std::string();
}

// Gives null for a missing slot, a slot without a card and a card with a negative unit id, so
// callers can treat all three as an empty place.
UI::Party::IPartyUnitCard* MemberCard(UI::Party::ManageParty& menu, std::size_t i) {
    auto* slot = menu.MemberSlot(i);
    UI::Party::IPartyUnitCard* card = slot ? slot->GetUnitCard() : nullptr;
    return card && card->UnitEid() >= 0 ? card : nullptr;
}

}  // namespace

std::string LessonUnitID(ITutorialToolkit& toolkit) { return toolkit.GetConstant<std::string>(kLessonUnitConstant); }

// Collects the leading run of filled slots and stops at the first gap. For {true, true, false,
// true} the result is {0, 1}: slot 3 holds a card but lies behind the gap. An empty list or an
// empty first slot gives an empty sequence.
std::vector<std::size_t> PutSequence(const std::vector<bool>& holdsCard) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < holdsCard.size() && holdsCard[i]; ++i) out.push_back(i);
    return out;
}

// ---- AboutYoungSection ----

void AboutYoungSection::Init(ITutorialToolkit& toolkit) {
    SpotlightSection::Init(toolkit);
    step_ = Step::Idle;
}

void AboutYoungSection::Proceed() {
    ShowPages(false);
    step_ = Step::Battle;
}

void AboutYoungSection::Update() {
    SpotlightSection::Update();
    // The stages run in order: the main battle, the combat in it, then the arrival of the heroes.
    // A stage that is reached takes effect in the next frame, as both early stages return.
    if (step_ == Step::Idle || !toolkit_) return;
    if (step_ == Step::Battle) {
        if (GameConsts::IsBattleMode(toolkit_->GetCurrentBattleName(), GameConsts::BattleMode::Main)) step_ = Step::Combat;
        return;
    }
    if (step_ == Step::Combat) {
        if (toolkit_->IsMainBattleInCombat()) step_ = Step::Joined;
        return;
    }
    BattleContext* battle = toolkit_->GetBattleContext(kMainBattle);
    Battle::LogicService* logic =
        battle && battle->hasBattleLogicService() ? battle->battleLogicService().instance : nullptr;
    BattleEntity* inField = logic ? logic->GetInFieldUnitsEntity(GameEnums::TeamType::User) : nullptr;
    // Data that is not there yet, or a field without heroes, leaves the stage as it is, so the
    // check runs again in the next frame.
    if (!inField || !inField->hasBattleDeckInFieldUnits()) return;
    std::vector<std::int32_t> units;
    for (std::int32_t id : inField->battleDeckInFieldUnits().WorldEids)
        if (id >= 0) units.push_back(id);
    if (units.empty()) return;
    for (std::int32_t id : units) {
        BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(*battle, id);
        // A hero without join timers does not hold the step up; only those with both values are
        // measured.
        if (!deck || !deck->hasBattleDeckTimerJoinCooltime() || !deck->hasBattleDeckMaxJoinCooltime()) continue;
        const float max = deck->battleDeckMaxJoinCooltime().Value;
        // One hero on the way in is enough to wait. With 1.5 left of 3 the ratio is 0.5 and the
        // step waits; with 0 left of 3 it goes on. A maximum of 0 is not divided by and does not
        // count as joining.
        if (max > 0 && deck->battleDeckTimerJoinCooltime().Value / max > 0) return;  // still joining
    }
    // The wait ends before the search, so whether the hero is found or not, the outcome is handled
    // once.
    step_ = Step::Idle;
    const std::string lesson = LessonUnitID(*toolkit_);
    std::int32_t found = -1;
    for (std::int32_t id : units) {
        BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle, id);
        if (unit && unit->hasBattleGDUnit() && unit->battleGDUnit().GDUnit && unit->battleGDUnit().GDUnit->id == lesson)
            found = unit->id().Value;
    }
    if (found < 0) {
        // The hero does not fight in this battle: nothing to show, the lesson goes on.
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    IlluminateUnit(found);
}

// ---- ManagePartyButtonPointerSection ----

void ManagePartyButtonPointerSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    auto* pointer = gameObject() ? ClickableTargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*gameObject()) : nullptr;
    if (pointer) {
        pointer->Init(toolkit);
        // Removing the former listeners keeps one press from proceeding twice after a repeated
        // Init.
        pointer->TargetClickedEvent.RemoveAllListeners();
        pointer->TargetClickedEvent.AddListener([this](const void*) { TriggerProceedNextTutorialSectionEvent(); });
        pointer->Deactivate();
    }
    // The pointer is resolved again when the event fires instead of being captured, so the
    // listener does not hold on to a pointer that may have gone.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (auto* p = gameObject() ? ClickableTargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*gameObject()) : nullptr)
            p->Deactivate();
    });
}

bool ManagePartyButtonPointerSection::IsPartyMemberAdded() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    WorldEntity* party = world ? world->GetUserParty(GameEnums::PartyType::Default) : nullptr;
    if (!party || !party->hasWorldPartyUnitEids()) return false;
    const std::string lesson = LessonUnitID(*toolkit_);
    // The test for an empty lesson id matters because UnitIDOf gives an empty string for unknown
    // units; without it, such a member would count as the lesson's hero.
    for (std::int32_t member : party->worldPartyUnitEids().Value)
        if (member >= 0 && !lesson.empty() && UnitIDOf(world, member) == lesson) return true;
    return false;
}

// Picks page 1 with its own target when the lesson's hero is already in the party, else page 0. An
// index beyond the list of paths gives a null target, and pointer errors end in an abort.
void ManagePartyButtonPointerSection::Proceed() {
    const bool added = IsPartyMemberAdded();
    const std::size_t page = added ? 1 : 0;
    Engine::SceneObject* target =
        page < targetPaths.size() ? FindByPath(toolkit_ ? toolkit_->GetUIRoot() : nullptr, targetPaths[page]) : nullptr;
    for (std::size_t i = 0; i < Subsections.size(); ++i) Show(gameObject(), Subsections[i], i == page);
    auto* pointer = gameObject() ? ClickableTargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*gameObject()) : nullptr;
    try {
        if (!pointer) throw PointerError{"Cannot find the pointer of the section."};
        pointer->SetTarget(target);
        pointer->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
}

TutorialSection* ManagePartyButtonPointerSection::GetNextTutorialSection() {
    // The party is read again at this moment rather than remembered from Proceed, so a hero who
    // joined while the page was open already counts for the branch.
    return NthSuccessor(IsPartyMemberAdded() ? 1 : 0);
}

// ---- the party management sections ----

namespace {

// Raises the abort itself, with a different reason for a missing object and a missing component,
// so callers simply return when they get null.
UI::Party::ManageParty* FindManageParty(TutorialSection& section, ITutorialToolkit* toolkit) {
    Engine::SceneObject* o = FindByPath(toolkit ? toolkit->GetUIRoot() : nullptr, kManagePartyPath);
    if (!o) {
        section.TriggerAbortedEvent(std::string(kMissingObjectReason) + kManagePartyPath);
        return nullptr;
    }
    auto* menu = o->GetComponent<UI::Party::ManageParty>();
    if (!menu) section.TriggerAbortedEvent(std::string("Cannot find ManageParty component. Check below path.\n") + kManagePartyPath);
    return menu;
}

}  // namespace

UI::Party::ManageParty* ManagePartySection::FindMenu() { return FindManageParty(*this, toolkit_); }

AddPartyMemberSection::~AddPartyMemberSection() {
    // The listener captures this object and must not outlive it; the weak reference shows whether
    // the card still exists to be called.
    if (card_ && !cardAlive_.expired()) card_->ClickEvent.RemoveListener(listener_);
}

void AddPartyMemberSection::Init(ITutorialToolkit& toolkit) {
    ManagePartySection::Init(toolkit);
    step_ = Step::Idle;
    Show(gameObject(), Pointer, false);
}

void AddPartyMemberSection::Proceed() {
    step_ = Step::Idle;
    Point(false);
}

// Runs up to twice. The first pass may find that the hero's cell is not built, scroll to it and
// leave; the second, with focused true, does not scroll again and aborts if the cell is still
// missing, so the search cannot loop.
void AddPartyMemberSection::Point(bool focused) {
    UI::Party::ManageParty* menu = FindMenu();
    if (!menu) return;
    World::WorldFacade* world = toolkit_->GetWorldContext();
    const std::string lesson = LessonUnitID(*toolkit_);
    UI::CardSlots::UnitCardSlotGrid* grid = menu->GetUnitCardGrid();
    UI::CardSlots::UnitCardSlot* cell = nullptr;
    // An empty lesson id is refused here too, or a card whose unit has no known id would match it.
    if (grid && !lesson.empty())
        for (const auto& [index, slot] : grid->GetCells())
            if (slot && slot->GetUnitCard() && UnitIDOf(world, slot->GetUnitCard()->UnitEid()) == lesson) {
                cell = slot;
                break;
            }
    if (!cell && grid && !focused && !lesson.empty()) {
        // The grid builds the cells it shows: a hero further down is scrolled to first, and its
        // cell is looked for again in the next frame.
        for (std::int32_t eid : grid->GetUnitEids())
            if (UnitIDOf(world, eid) == lesson) {
                step_ = Step::Focusing;
                menu->FocusUnitCard(eid);
                return;
            }
    }
    if (!cell) {
        TriggerAbortedEvent("Failed to find YOUNG_CLASSIC unit card.");
        return;
    }
    card_ = cell->GetUnitCard();
    // Kept so that the destructor and PutBack can tell whether the card was destroyed with its
    // grid in the meantime.
    cardAlive_ = card_->gameObject()->Weak();
    cell_ = cell->gameObject();
    // Read before the move to the board, which changes both the parent and the sibling index.
    cellParent_ = cell_->parent();
    cellIndex_ = cell_->GetSiblingIndex();
    if (Engine::SceneObject* board = TargetBoard.Resolve(*gameObject())) MoveKeepingPlace(*cell_, *board);
    // A click only returns the cell to the grid. The step is finished by Update, once the hero
    // really sits in a member slot.
    listener_ = card_->ClickEvent.AddListener([this](UI::UnitCard::UnitCard*) { PutBack(); });
    if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) {
        hand->SetActive(true);
        UI::Place::SetPivotPoint(*hand, UI::Place::PivotPoint(*card_->gameObject()));
    }
    if (auto* animator = PointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("Touch");
    step_ = Step::Watching;
}

void AddPartyMemberSection::Update() {
    if (!toolkit_) return;
    if (step_ == Step::Focusing) {
        // Reset before pointing, because Point sets the next step itself and an abort in there
        // should leave the section idle.
        step_ = Step::Idle;
        Point(true);  // the focused hero's cell is built now
        return;
    }
    if (step_ != Step::Watching) return;
    Engine::SceneObject* o = FindByPath(toolkit_->GetUIRoot(), kManagePartyPath);
    auto* menu = o ? o->GetComponent<UI::Party::ManageParty>() : nullptr;
    // Unlike in Point, a missing menu is no abort here; the step keeps watching and looks again in
    // the next frame.
    if (!menu) return;
    World::WorldFacade* world = toolkit_->GetWorldContext();
    const std::string lesson = LessonUnitID(*toolkit_);
    for (std::size_t i = 0; i < menu->MemberUnitCardSlots.size(); ++i)
        if (UI::Party::IPartyUnitCard* card = MemberCard(*menu, i); card && UnitIDOf(world, card->UnitEid()) == lesson) {
            step_ = Step::Idle;
            Show(gameObject(), Pointer, false);
            // PutBack runs here as well, for a hero who reached the slot without a click on the
            // lifted card; after a click it finds its pointers cleared and does nothing.
            PutBack();
            TriggerProceedNextTutorialSectionEvent();
            return;
        }
}

void AddPartyMemberSection::PutBack() {
    // The card's life stands for that of the cell around it: when the card is gone, neither is
    // touched and the pointers are just dropped.
    const bool alive = card_ && !cardAlive_.expired();
    if (alive) card_->ClickEvent.RemoveListener(listener_);
    if (alive && cell_ && cellParent_) {
        MoveKeepingPlace(*cell_, *cellParent_);
        cell_->SetSiblingIndex(cellIndex_);
    }
    card_ = nullptr;
    cell_ = cellParent_ = nullptr;
}

void AboutPutSequenceSection::Init(ITutorialToolkit& toolkit) {
    ManagePartySection::Init(toolkit);
    running_ = selected_ = false;
    if (auto* selector = gameObject() ? UnitCardSelector.ResolveComponent<M1ManualTargetSelector>(*gameObject()) : nullptr)
        selector->Init(toolkit);
    if (!hooked_ && gameObject())
        if (auto* button = NextButton.ResolveComponent<Engine::Button>(*gameObject())) {
            button->onClick.AddListener([this] { OnClickNextButton(); });
            hooked_ = true;
        }
}

void AboutPutSequenceSection::ShowNext(bool on) {
    for (const Engine::ObjectRef& ref : NextButtonPanels) Show(gameObject(), ref, on);
}

// Fixes the order of the slots once, at the start, and hides the Next panels until the run is
// through. With slots filled, filled, empty, slots 0 and 1 are shown in turn; with no hero at all,
// Next appears at once.
void AboutPutSequenceSection::Proceed() {
    ShowNext(false);
    UI::Party::ManageParty* menu = FindMenu();
    if (!menu) return;
    std::vector<bool> holds;
    for (std::size_t i = 0; i < menu->MemberUnitCardSlots.size(); ++i) holds.push_back(MemberCard(*menu, i) != nullptr);
    sequence_ = PutSequence(holds);
    at_ = 0;
    running_ = true;
    SelectNext();
}

// Selects one card and starts its time, or shows Next after the last one. The menu and the card
// are looked up for each step, because the sequence holds slot indices and not cards.
void AboutPutSequenceSection::SelectNext() {
    if (at_ >= sequence_.size()) {
        running_ = false;
        ShowNext(true);
        return;
    }
    UI::Party::ManageParty* menu = FindMenu();
    if (!menu) {
        running_ = false;
        return;
    }
    auto* selector = UnitCardSelector.ResolveComponent<M1ManualTargetSelector>(*gameObject());
    UI::Party::IPartyUnitCard* card = MemberCard(*menu, sequence_[at_]);
    try {
        if (!selector) throw SelectorError{"Cannot find the unit card selector of the section."};
        // The slot may have been emptied since the sequence was taken, in which case the selector
        // is handed a null target.
        selector->SetTarget(card ? &card->CardObject() : nullptr);
        selector->Activate();
    } catch (const SelectorError& e) {
        running_ = false;
        TriggerAbortedEvent(e.message);
        return;
    }
    selected_ = true;
    left_ = kSecondsPerCard;
}

void AboutPutSequenceSection::Update() {
    if (!running_ || !selected_ || !toolkit_) return;
    // Counted in unscaled time, so the cards change at the same pace whatever the battle's time
    // rate is.
    left_ -= toolkit_->GetUnscaledDeltaTime();
    if (left_ > 0) return;
    // Cleared before the selector is touched; SelectNext raises it again once the next card is
    // really selected, and until then Update does not count.
    selected_ = false;
    if (auto* selector = UnitCardSelector.ResolveComponent<M1ManualTargetSelector>(*gameObject())) {
        try {
            selector->Deactivate();
        } catch (const SelectorError& e) {
            running_ = false;
            TriggerAbortedEvent(e.message);
            return;
        }
    }
    ++at_;
    SelectNext();
}

void AboutPutSequenceSection::OnChapterEnding() {
    // Stops the countdown first, so no further card is selected after the selector has let go of
    // its target.
    running_ = false;
    if (auto* selector = gameObject() ? UnitCardSelector.ResolveComponent<M1ManualTargetSelector>(*gameObject()) : nullptr)
        selector->Release();
}

void StartBattleSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    lifted_.clear();
    // The slots stay lifted until the chapter's last section has finished, not just until this one
    // proceeds.
    LastSectionFinishedEvent.AddListener([this](const void*) { PutBack(); });
}

void StartBattleSection::Proceed() {
    M3TutorialSection::Proceed();
    UI::Party::ManageParty* menu = FindManageParty(*this, toolkit_);
    if (!menu) return;
    Engine::SceneObject* board = TargetBoard.Resolve(*gameObject());
    if (!board) return;
    for (std::size_t i = 0; i < menu->MemberUnitCardSlots.size(); ++i) {
        auto* slot = menu->MemberSlot(i);
        // Empty slots stay where they are; only those that hold a hero are lifted above the menu.
        if (!slot || !MemberCard(*menu, i) || !slot->gameObject()) continue;
        Engine::SceneObject* o = slot->gameObject();
        // The index is read just before each lift, so for slots under one parent it reflects those
        // already taken away: three neighbours at 0, 1 and 2 are each noted with index 0.
        Lifted l{o, o->parent(), o->GetSiblingIndex(), o->parent() ? o->parent()->Weak() : std::weak_ptr<Engine::SceneObject>()};
        MoveKeepingPlace(*o, *board);
        lifted_.push_back(std::move(l));
    }
}

void StartBattleSection::PutBack() {
    // Runs backwards because each index was noted after the earlier slots had left. With A, B and
    // C all noted at 0, putting C, then B, then A back at 0 gives A, B, C again; running forwards
    // would give C, B, A.
    for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
        // A slot that had no parent, or whose parent has been destroyed, is passed over, as there
        // is no place to return it to.
        if (!it->parent || it->parentAlive.expired()) continue;
        MoveKeepingPlace(*it->slot, *it->parent);
        it->slot->SetSiblingIndex(it->index);
    }
    lifted_.clear();
}

}  // namespace ZR::Tutorial::Tut001B

namespace ZR::Tutorial::Tut001D {

// The unit's entity holds a plain pointer to this object as its listener, so the registration has
// to end here.
UnitLevelUpSection::~UnitLevelUpSection() { Unlisten(); }

void UnitLevelUpSection::Init(ITutorialToolkit& toolkit) {
    Unlisten();
    TutorialSection::Init(toolkit);
    _unitEid = -1;
    if (auto* selector = gameObject() ? TargetSelector.ResolveComponent<M2ManualTargetSelector>(*gameObject()) : nullptr)
        selector->Init(toolkit);
}

void UnitLevelUpSection::Proceed() {
    auto* info = GetComponent<UI::Unit::UnitDetailInfo>(kUnitDetailPath);
    if (!info) return;
    _unitEid = info->GetUnitEid();
    World::WorldFacade* world = toolkit_->GetWorldContext();
    WorldEntity* unit = world && _unitEid >= 0 ? ContextsExtensions::GetEntityWithId(world->Context(), _unitEid) : nullptr;
    // A unit that is missing or has no level component counts as level 0.
    const std::int32_t level = unit && unit->hasWorldUnitFollowLevel() ? unit->worldUnitFollowLevel().Value : 0;
    // A hero who already has the level needs no lesson, so the step proceeds without registering a
    // listener or touching the selector.
    if (level >= RequireLevel) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    if (unit) {
        unit->AddWorldUnitFollowLevelListener(this);
        listened_ = unit;
    }
    auto* selector = TargetSelector.ResolveComponent<M2ManualTargetSelector>(*gameObject());
    try {
        if (!selector) throw SelectorError{"Cannot find the target selector of the section."};
        Engine::SceneObject* button = info->LevelUpButton.Resolve(*info->gameObject());
        if (button) {
            // Kept before the selector gets the button, because the level listener has to find
            // this same button while it is lifted away from the menu.
            button_ = button;
            buttonAlive_ = button->Weak();
        }
        selector->SetTarget(button);
        selector->Activate();
    } catch (const SelectorError& e) {
        // The listener was added before the selector was tried, so it is taken off again;
        // otherwise a later level-up would still proceed from an aborted step.
        Unlisten();
        TriggerAbortedEvent(e.message);
    }
}

// Levels below the required one are ignored. With RequireLevel 3, a change to 2 keeps the step
// waiting, while 3, or a jump to 5, completes it. The listener goes first, so further levels do
// not proceed a second time.
void UnitLevelUpSection::OnWorldUnitFollowLevel(WorldEntity*, std::int32_t value) {
    if (value < RequireLevel) return;
    Unlisten();
    auto* info = GetComponent<UI::Unit::UnitDetailInfo>(kUnitDetailPath);
    if (!info) return;
    // A level-up the player holds down stops here. The button is lifted under the selector's
    // board at this moment, so it is the one kept at the start, not the menu's path.
    Engine::SceneObject* button = !buttonAlive_.expired() ? button_ : info->LevelUpButton.Resolve(*info->gameObject());
    if (button)
        if (auto* touch = button->GetComponentInChildren<UI::TouchPanel>(true)) {
            // An empty pointer event stands in for the player's release, and it is sent before the
            // selector is deactivated.
            Engine::PointerEventData none;
            touch->PointerUpEvent.Invoke(none);
        }
    try {
        if (auto* selector = TargetSelector.ResolveComponent<M2ManualTargetSelector>(*gameObject())) selector->Deactivate();
    } catch (const SelectorError& e) {
        TriggerAbortedEvent(e.message);
        return;
    }
    TriggerProceedNextTutorialSectionEvent();
}

void UnitLevelUpSection::Unlisten() {
    // The component is tested first, since removing a listener from a unit that no longer carries
    // the list has nothing to work on. Clearing the pointer lets the method run again without
    // effect.
    if (listened_ && listened_->hasWorldUnitFollowLevelListener()) listened_->RemoveWorldUnitFollowLevelListener(this);
    listened_ = nullptr;
}

void UnitLevelUpSection::OnChapterEnding() {
    Unlisten();
    // Release lets go of the button when the chapter stops before the level is reached, a case in
    // which the level listener has not deactivated the selector.
    if (auto* selector = gameObject() ? TargetSelector.ResolveComponent<M2ManualTargetSelector>(*gameObject()) : nullptr)
        selector->Release();
}

}  // namespace ZR::Tutorial::Tut001D
