/*
 * Drives a tutorial chapter about swapping heroes from the bench to the field, one section at a
 * time. A section starts in Proceed, advances in Update or on a button click, and fires the
 * proceed event, after which GetNextTutorialSection names the successor or null to end the
 * chapter. The selection rules are plain functions over SlotUnit snapshots that SlotUnits builds
 * from the party panel and the battle's deck entities. The shared base keeps the game's time rate
 * and the looping hand: KeepRate has to run before Pause, and Resume undoes a pause made by the
 * same section. The swap lessons record the party when they start pointing and compare it on later
 * frames to notice the player's swap.
 */
#include "game/tutorial/chapters/Tut013Sections.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/battle/LogicService.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyCards.h"
#include "platform/engine/UIControls.h"

namespace ZR::Tutorial::Tut013 {

namespace {

constexpr const char* kMainBattle = "MainBattle";

// A default SlotUnit has joinLeft 0, so the deck flag is what keeps an empty slot from counting as
// ready.
bool Ready(const SlotUnit& u) { return u.deck && u.joinLeft <= 0; }

// Corners 1 and 3 lie diagonally opposite, so their midpoint is the rectangle's centre wherever
// its pivot sits: (0, 100) and (80, 0) give (40, 50). An object without a RectTransform answers
// its position.
Engine::Vector2 Centre(const Engine::SceneObject& o) {
    const auto* rect = o.GetComponent<Engine::RectTransform>();
    if (!rect) return {o.position().x, o.position().y};
    Engine::Vector2 c[4];
    UI::Place::Corners(*rect, c);
    return {(c[1].x + c[3].x) / 2, (c[1].y + c[3].y) / 2};
}

// The slot rules answer -1 for no match; the check stops that from turning into a huge index in
// the cast to size_t.
Engine::SceneObject* SlotObjectAt(const UI::Party::Party& party, int position) {
    if (position < 0) return nullptr;
    UI::Party::IPartyCardSlot* slot = party.Slot(static_cast<std::size_t>(position));
    return slot ? &slot->SlotObject() : nullptr;
}

}  // namespace

// ---- the rules ----

int ChargedBenchSlot(const std::vector<SlotUnit>& slots) {
    // An empty skillLeft is tested before its value is read, so a unit without the skill timer is
    // passed over instead of counting as charged. With positions 5 to 7 at skillLeft none, 3 and
    // 0, and joinLeft 0 throughout, the answer is 7.
    for (std::size_t i = kFirstBenchCandidate; i < slots.size(); ++i)
        if (Ready(slots[i]) && slots[i].skillLeft && *slots[i].skillLeft <= 0) return static_cast<int>(i);
    return -1;
}

int ReadyBenchSlot(const std::vector<SlotUnit>& slots) {
    for (std::size_t i = kFirstBenchCandidate; i < slots.size(); ++i)
        if (Ready(slots[i])) return static_cast<int>(i);
    return -1;
}

int WeakestFieldSlot(const std::vector<SlotUnit>& slots) {
    int best = -1;
    // The strict comparison keeps the earlier position on a tie: ratios 0.8, 0.5, 0.5 answer 1.
    // The size check lets a party with fewer than five slots through.
    for (std::size_t i = 0; i < kFieldCandidates && i < slots.size(); ++i)
        if (Ready(slots[i]) && (best < 0 || slots[i].HpRatio() < slots[static_cast<std::size_t>(best)].HpRatio()))
            best = static_cast<int>(i);
    return best;
}

int WoundedFieldSlot(const std::vector<SlotUnit>& slots) {
    // Takes the first match and not the lowest ratio: with 50 of 100 HP at position 1 and 10 of
    // 100 at position 3 the answer is 1. A unit at exactly 60 of 100 does not count, nor does one
    // at 0 HP.
    for (std::size_t i = 0; i < kFieldCandidates && i < slots.size(); ++i)
        if (Ready(slots[i]) && slots[i].hp >= 1 && slots[i].HpRatio() < kWoundedRatio) return static_cast<int>(i);
    return -1;
}

// The test of the maximum comes first and so guards the division. With a maximum of 10, a
// remainder of 2 is burnt and 2.5 is not.
bool CooltimeBurnt(float left, float maximum) { return maximum <= 0 || left / maximum <= kBurntRatio; }

// Both conditions are needed, because the slots may already differ while a card is still held.
// Members {11, 12} becoming {12, 11} with one more object in the drag layer is not done yet; it is
// once the layer is back to its starting count.
bool SwapDone(const std::vector<std::int32_t>& start, std::size_t startDragLayer, const std::vector<std::int32_t>& now,
              std::size_t nowDragLayer) {
    return now != start && nowDragLayer == startDragLayer;
}

// ---- the shared part ----

Tut013Section::~Tut013Section() {
    // The hand's sequence loops without end, so it has to be killed along with its section.
    if (hand_) hand_->Kill();
}

// Covers a chapter that ends while a lesson is pointing or paused; both calls do nothing when
// there is no hand or no pause.
void Tut013Section::OnChapterEnding() {
    StopHand();
    Resume();
}

// Must run while the game is at its normal rate: called after Pause it would keep 0, and Resume
// would then leave the battle standing. Without a time service the earlier value stays.
void Tut013Section::KeepRate() {
    if (Meta::ITimeService* time = toolkit_ ? toolkit_->GetTimeService() : nullptr) gameSpeed_ = time->GetTimeRate();
}

void Tut013Section::Pause() {
    Meta::ITimeService* time = toolkit_ ? toolkit_->GetTimeService() : nullptr;
    if (!time) return;
    // The kept rate is not touched here, so pausing twice still resumes to the right speed. The
    // flag is set only when a rate was really changed.
    time->SetTimeRate(0);
    paused_ = true;
}

void Tut013Section::Resume() {
    // The flag makes a second call harmless, which matters because button handlers, event
    // listeners and the chapter's end may each call this. It also keeps a section that did not
    // pause from overwriting the rate.
    if (!paused_) return;
    paused_ = false;
    if (Meta::ITimeService* time = toolkit_ ? toolkit_->GetTimeService() : nullptr) time->SetTimeRate(gameSpeed_);
}

// Looked up anew on each call, so no pointer to the panel outlives a frame. The abort message
// tells a missing object from an object without the Party component; callers have to handle the
// null that follows.
UI::Party::Party* Tut013Section::PartyPanel() {
    Engine::SceneObject* o = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), kPartyPanelPath) : nullptr;
    auto* party = o ? o->GetComponent<UI::Party::Party>() : nullptr;
    if (!party) TriggerAbortedEvent(std::string(o ? "Cannot find Party component. Check below path.\n" : kMissingObjectReason) + kPartyPanelPath);
    return party;
}

// The result has one entry per slot, so an index in it is a party position. Slots that cannot be
// resolved to a deck entity keep the default entry, which no rule selects.
std::vector<SlotUnit> Tut013Section::SlotUnits(const UI::Party::Party& party) const {
    BattleContext* battle = toolkit_ ? toolkit_->GetBattleContext(kMainBattle) : nullptr;
    std::vector<SlotUnit> out(party.SlotCount());
    for (std::size_t i = 0; i < out.size(); ++i) {
        UI::Party::IPartyCardSlot* slot = party.Slot(i);
        UI::Party::IPartyUnitCard* card = slot ? slot->GetUnitCard() : nullptr;
        BattleEntity* deck = battle && card && card->UnitEid() >= 0 ? ContextsExtensions::GetEntityWithBattleDeckUnit(*battle, card->UnitEid()) : nullptr;
        if (!deck) continue;
        SlotUnit& u = out[i];
        u.deck = true;
        // A missing join timer reads as 0, meaning ready to join, whereas a missing skill timer
        // below leaves skillLeft empty, meaning not charged.
        u.joinLeft = deck->hasBattleDeckTimerJoinCooltime() ? deck->battleDeckTimerJoinCooltime().Value : 0;
        if (deck->hasBattleDeckTimerSkillCooltime()) u.skillLeft = deck->battleDeckTimerSkillCooltime().Value;
        u.hp = deck->hasBattleDeckUnitHP() ? deck->battleDeckUnitHP().Value : 0;
        u.maxHp = deck->hasBattleDeckUnitMaxHP() ? deck->battleDeckUnitMaxHP().Value : 0;
    }
    return out;
}

// Empty slots are recorded as -1 and not skipped, so that moving a card into an empty slot also
// changes the list.
std::vector<std::int32_t> Tut013Section::Members(const UI::Party::Party& party) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < party.SlotCount(); ++i) {
        UI::Party::IPartyCardSlot* slot = party.Slot(i);
        UI::Party::IPartyUnitCard* card = slot ? slot->GetUnitCard() : nullptr;
        out.push_back(card ? card->UnitEid() : -1);
    }
    return out;
}

// A layer that cannot be resolved counts as 0. If that holds both at the start and now, SwapDone
// is decided by the members alone.
std::size_t Tut013Section::DragLayerCount(const UI::Party::Party& party) {
    const Engine::SceneObject* layer = party.gameObject() ? party.ShuffleLayer.Resolve(*party.gameObject()) : nullptr;
    return layer ? layer->children().size() : 0;
}

bool Tut013Section::BattleFinished() const {
    BattleManagerContext* m = toolkit_ ? toolkit_->GetBattleManagerContext(kMainBattle) : nullptr;
    BattleManagerEntity* state = m ? m->btlMgrStateEntity() : nullptr;
    if (state && (state->isBtlMgrStateVictory() || state->isBtlMgrStateDefeat() || state->isBtlMgrStateTeardown() ||
                  state->isBtlMgrStateStory()))
        return true;
    // A story player that is busy counts as the end even when the manager's state says otherwise
    // or there is no manager entity.
    const UI::IStoryPlayer* stories = toolkit_ ? toolkit_->GetStoryPlayer() : nullptr;
    return stories != nullptr && stories->IsBusy();
}

void Tut013Section::Show(const Engine::ObjectRef& ref, bool on) const {
    if (gameObject())
        if (Engine::SceneObject* o = ref.Resolve(*gameObject())) o->SetActive(on);
}

bool Tut013Section::Active(const Engine::ObjectRef& ref) const {
    const Engine::SceneObject* o = gameObject() ? ref.Resolve(*gameObject()) : nullptr;
    return o && o->activeInHierarchy();
}

// Buttons are remembered by their scene object, so a repeated Init does not make one click run the
// handler twice. A copied section starts with an empty list and hooks its own buttons.
void Tut013Section::Hook(const Engine::ObjectRef& button, std::function<void()> handler) {
    auto* b = gameObject() ? button.ResolveComponent<Engine::Button>(*gameObject()) : nullptr;
    // A template instance is initialised once; its buttons are hooked once.
    if (!b || std::find(hooked_.begin(), hooked_.end(), b->gameObject()) != hooked_.end()) return;
    b->onClick.AddListener(std::move(handler));
    hooked_.push_back(b->gameObject());
}

// Countdowns built on this measure real seconds, not battle time. Without a toolkit it answers 0
// and they stand still.
float Tut013Section::Unscaled() const { return toolkit_ ? toolkit_->GetUnscaledDeltaTime() : 0; }

void Tut013Section::StartHand(const Engine::ObjectRef& pointer, const Engine::ObjectRef& fx, const Engine::SceneObject& from,
                              const Engine::SceneObject& to) {
    // Ends a previous sequence first, since two of them would move the same pointer.
    StopHand();
    Engine::SceneObject* hand = gameObject() ? pointer.Resolve(*gameObject()) : nullptr;
    Engine::SceneObject* effect = gameObject() ? fx.Resolve(*gameObject()) : nullptr;
    if (!hand) return;
    hand->SetActive(true);
    if (effect) effect->SetActive(true);
    // The end points are read once. The hand keeps to this path even if the slot objects move
    // later.
    const Engine::Vector2 a = Centre(from), b = Centre(to);
    handFrom_ = from.Weak();
    handTo_ = to.Weak();
    // Puts the hand on the start point at once, so it does not show at its old place until the
    // sequence first runs.
    UI::Place::SetPivotPoint(*hand, a);
    // The callbacks hold weak references, so a sequence still running when the template's objects
    // are destroyed skips them.
    std::weak_ptr<Engine::SceneObject> handAlive = hand->Weak();
    std::weak_ptr<Engine::SceneObject> fxAlive = effect ? effect->Weak() : std::weak_ptr<Engine::SceneObject>();
    // In real time: it runs on while the battle is paused.
    hand_ = Engine::TweenRunner::Unscaled().Sequence("tutorial swap hand");
    hand_->Append(
        kSwapPass,
        [handAlive, a, b]() -> Engine::TweenSequence::Apply {
            return [handAlive, a, b](float t) {
                // Linear interpolation from a to b: with a.x 100 and b.x 300, t = 0.25 puts the
                // hand at 150.
                if (auto h = handAlive.lock()) UI::Place::SetPivotPoint(*h, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            };
        },
        Engine::Ease::Linear);
    const auto showFx = [fxAlive](bool on) {
        return [fxAlive, on] {
            if (auto f = fxAlive.lock()) f->SetActive(on);
        };
    };
    // Hides the effect at the start of each pass, shows it at 0.07 s and hides it at 1.63 s of the
    // 1.7 s, so it is off for a moment at both ends, as if a finger touched down and let go.
    hand_->InsertCallback(0, showFx(false));
    hand_->InsertCallback(kFxOn, showFx(true));
    hand_->InsertCallback(kFxOff, showFx(false));
    hand_->SetLoops(-1, Engine::TweenSequence::LoopType::Restart);
}

// Answers an empty pair unless the hand is running and both slot objects still exist, so a caller
// does not get half a drag.
Tut013Section::ShownDrag Tut013Section::DragShown() const {
    if (!hand_) return {};
    auto from = handFrom_.lock();
    auto to = handTo_.lock();
    if (!from || !to) return {};
    return {from.get(), to.get()};
}

void Tut013Section::StopHand() {
    handFrom_.reset();
    handTo_.reset();
    if (!hand_) return;
    hand_->Kill();
    hand_.reset();
}

// ---- the bench ----

void AboutOutFieldDeckSection::Init(ITutorialToolkit& toolkit) {
    Tut013Section::Init(toolkit);
    // Keeps Update idle until Proceed starts the countdown.
    left_ = -1;
    InitSelectors(*this, TargetSelectors, toolkit);
    Hook(NextButton, [this] { OnClickNextButton(); });
}

void AboutOutFieldDeckSection::Proceed() {
    ended_ = false;
    Show(SubsectionA, true);
    Show(SubsectionB, false);
    KeepRate();
    left_ = kFirstPanelSeconds;
}

// left_ doubles as the state: below 0 is idle, otherwise the first panel is counting or waiting
// for combat.
void AboutOutFieldDeckSection::Update() {
    if (left_ < 0) return;
    left_ -= Unscaled();
    if (left_ > 0) return;
    left_ = -1;
    // The battle ended during the first panel: a pause now would freeze the victory story and
    // the result under it, and there is no swap left to teach. Between two of its states (a
    // wave's start) the panel waits for the fight to go on.
    if (BattleFinished()) {
        ended_ = true;
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    if (toolkit_ && !toolkit_->IsMainBattleInCombat()) {
        // Zero passes the idle check at the top and is used up again by the next subtraction, so
        // the tests for the battle's end and for combat repeat each frame until one of them
        // settles it.
        left_ = 0;
        return;
    }
    Show(SubsectionA, false);
    Show(SubsectionB, true);
    Pause();
    LiftBench();
}

// Pairs selector i with party position 6 + i, so the second selector lifts position 7. It stops at
// the end of the party and passes over slots without a card; a selector error aborts and leaves
// the remaining selectors down.
void AboutOutFieldDeckSection::LiftBench() {
    UI::Party::Party* party = PartyPanel();
    if (!party || !gameObject()) return;
    try {
        for (std::size_t i = 0; i < TargetSelectors.size(); ++i) {
            const std::size_t position = kFirstBenchSlot + i;
            if (position >= party->SlotCount()) break;
            UI::Party::IPartyCardSlot* slot = party->Slot(position);
            auto* s = TargetSelectors[i].ResolveComponent<M2ManualTargetSelector>(*gameObject());
            if (!slot || !slot->GetUnitCard() || !s) continue;
            s->SetTarget(&slot->SlotObject());
            s->Activate();
        }
    } catch (const SelectorError& e) {
        TriggerAbortedEvent(e.message);
    }
}

TutorialSection* AboutOutFieldDeckSection::GetNextTutorialSection() {
    return ended_ ? nullptr : TutorialSection::GetNextTutorialSection();
}

void AboutOutFieldDeckSection::OnClickNextButton() {
    left_ = -1;
    // The section goes on only if the selectors came down. Resume runs in both cases, so a failure
    // here does not leave the game paused.
    if (SetSelectorsActive(*this, TargetSelectors, false)) TriggerProceedNextTutorialSectionEvent();
    // The successor has started by now; the battle runs on under it.
    Resume();
}

// ---- the swap explained ----

void AboutSwapSection::Init(ITutorialToolkit& toolkit) {
    Tut013Section::Init(toolkit);
    KeepRate();
    // The rate comes back through the proceed event, whichever path fires it. When Proceed fires
    // it for a finished battle nothing was paused, and Resume does nothing.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Resume(); });
    Hook(NextButton, [this] { OnClickNextButton(); });
}

void AboutSwapSection::Proceed() {
    // Set before the event fires, because GetNextTutorialSection reads it to answer null.
    ended_ = BattleFinished();
    if (ended_) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    Pause();
}

TutorialSection* AboutSwapSection::GetNextTutorialSection() {
    // Besides ending the chapter, the empty check keeps size() - 1 from wrapping around. With
    // three successors the one at index 2 is taken.
    if (ended_ || NextTutorialSections.empty()) return nullptr;
    return NthSuccessor(NextTutorialSections.size() - 1);
}

// ---- the cooldown burn ----

void BurnCooltimeSection::Proceed() {
    waiting_ = true;
    ended_ = false;
    unit_.reset();
    if (Step()) waiting_ = false;
}

void BurnCooltimeSection::Update() {
    if (waiting_ && Step()) waiting_ = false;
}

// Answers true once the proceed event has fired and false to be called again next frame. A missing
// battle context, logic service or bench entity counts as not ready yet, not as an error.
bool BurnCooltimeSection::Step() {
    BattleContext* battle = toolkit_ ? toolkit_->GetBattleContext(kMainBattle) : nullptr;
    const auto end = [this] {
        ended_ = true;
        TriggerProceedNextTutorialSectionEvent();
        return true;
    };
    if (BattleFinished()) return end();
    if (!battle) return false;
    // The hero is chosen once and then followed by id. Choosing again each frame could switch to
    // another hero, with another cooldown, when the bench changes.
    if (!unit_) {
        if (!battle->hasBattleLogicService() || !battle->battleLogicService().instance) return false;
        BattleEntity* bench = battle->battleLogicService().instance->GetOutFieldUnitsEntity(GameEnums::TeamType::User);
        if (!bench || !bench->hasBattleDeckOutFieldUnits()) return false;
        for (std::int32_t id : bench->battleDeckOutFieldUnits().WorldEids)
            if (id >= 0) {
                unit_ = id;
                break;
            }
        if (!unit_) return false;
    }
    BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(*battle, *unit_);
    if (!deck) return end();  // the hero left the deck
    // A missing timer or maximum reads as 0, and either one makes CooltimeBurnt true, so the
    // lesson does not wait for a cooldown that does not exist.
    const float left = deck->hasBattleDeckTimerJoinCooltime() ? deck->battleDeckTimerJoinCooltime().Value : 0;
    const float maximum = deck->hasBattleDeckMaxJoinCooltime() ? deck->battleDeckMaxJoinCooltime().Value : 0;
    if (!CooltimeBurnt(left, maximum)) return false;
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

TutorialSection* BurnCooltimeSection::GetNextTutorialSection() {
    if (ended_ || NextTutorialSections.empty()) return nullptr;
    return NthSuccessor(NextTutorialSections.size() - 1);
}

// ---- the swap lessons ----

void SwapSection::Init(ITutorialToolkit& toolkit) {
    Tut013Section::Init(toolkit);
    if (gameObject())
        if (auto* s = TargetSelector.ResolveComponent<ZR::Tutorial::TargetSelector>(*gameObject())) s->Init(toolkit);
    // Takes the selector and the hand down on every way forward, whether the swap was made or the
    // battle ended.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { CleanUp(true); });
    KeepRate();
}

void SwapSection::OnChapterEnding() {
    // Selector errors are swallowed here, so that a chapter already ending does not raise an abort
    // as well. The base call then restores the rate.
    CleanUp(false);
    Tut013Section::OnChapterEnding();
}

void SwapSection::CleanUp(bool abortOnFailure) {
    auto* s = gameObject() ? TargetSelector.ResolveComponent<ZR::Tutorial::TargetSelector>(*gameObject()) : nullptr;
    try {
        if (s && s->IsActivated()) s->Deactivate();
    } catch (const SelectorError& e) {
        if (abortOnFailure) TriggerAbortedEvent(e.message);
    }
    // Outside the try block, so the hand stops even when the selector fails to deactivate.
    StopHand();
}

bool SwapSection::Point(UI::Party::Party& party, int benchSlot, int fieldSlot) {
    Engine::SceneObject* from = SlotObjectAt(party, benchSlot);
    Engine::SceneObject* to = SlotObjectAt(party, fieldSlot);
    if (!from || !to) return false;
    if (auto* s = gameObject() ? TargetSelector.ResolveComponent<ZR::Tutorial::TargetSelector>(*gameObject()) : nullptr) try {
            s->Activate();
        } catch (const SelectorError& e) {
            TriggerAbortedEvent("Exception occured.\n" + e.message);
            return false;
        }
    StartHand(Pointer, PointerFx, *from, *to);
    // The baseline that Swapped compares against. It has to be taken when pointing begins: a list
    // from an earlier frame could already differ without the player having done anything.
    startMembers_ = Members(party);
    startDragLayer_ = DragLayerCount(party);
    return true;
}

bool SwapSection::Swapped(UI::Party::Party& party) {
    if (!SwapDone(startMembers_, startDragLayer_, Members(party), DragLayerCount(party))) return false;
    // Restores the rate before the caller fires the proceed event, so a successor that pauses in
    // its own Proceed is not undone afterwards.
    Resume();
    auto* s = gameObject() ? TargetSelector.ResolveComponent<ZR::Tutorial::TargetSelector>(*gameObject()) : nullptr;
    try {
        if (s && s->IsActivated()) s->Deactivate();
    } catch (const SelectorError& e) {
        TriggerAbortedEvent(e.message);
    }
    return true;
}

void SwapSection::Finish() {
    // Cleared before the event, since the successor is read from next_ in response to it.
    next_ = nullptr;
    TriggerProceedNextTutorialSectionEvent();
}

void M1SwapSection::Proceed() {
    // Resolved on each start, because Finish clears it.
    next_ = NthSuccessor(0);
    bench_ = -1;
    step_ = Step::Wait;
}

void M1SwapSection::Update() {
    if (step_ == Step::Idle) return;
    // Watch is left out because the section has paused the battle by then and is waiting for the
    // player's swap.
    if (step_ != Step::Watch && BattleFinished()) {
        step_ = Step::Idle;
        Finish();
        return;
    }
    if (step_ == Step::Wait) {
        if (WaitTime > 0) {
            WaitTime -= Unscaled();
            return;
        }
        Show(Pointer, false);
        Show(PointerFx, false);
        step_ = Step::Bench;
    }
    UI::Party::Party* party = PartyPanel();
    if (!party) {
        step_ = Step::Idle;
        return;
    }
    switch (step_) {
        case Step::Bench:
            bench_ = ChargedBenchSlot(SlotUnits(*party));
            if (bench_ >= 0) step_ = Step::Field;  // pointed at a frame later
            return;
        case Step::Field: {
            const int field = WeakestFieldSlot(SlotUnits(*party));
            // No field hero ready to be swapped out yet: the search starts again.
            if (field < 0) {
                // Goes back to Bench and not just to another try at Field, because the charged
                // hero found earlier may no longer be there by the time a field hero is ready.
                step_ = Step::Bench;
                return;
            }
            Pause();
            step_ = Point(*party, bench_, field) ? Step::Watch : Step::Idle;
            return;
        }
        case Step::Watch:
            if (Swapped(*party)) {
                // Set before the event, so a further Update cannot report the same swap twice.
                step_ = Step::Idle;
                TriggerProceedNextTutorialSectionEvent();
            }
            return;
        default:
            return;
    }
}

void M2SwapSection::Init(ITutorialToolkit& toolkit) {
    SwapSection::Init(toolkit);
    Hook(NextSubsectionButton, [this] { OnClickNextSubsectionButton(); });
    Hook(FinishButton, [this] { OnClickFinishSectionButton(); });
}

void M2SwapSection::Proceed() {
    Show(SubsectionA, false);
    Show(SubsectionB, false);
    Show(SubsectionC, false);
    next_ = NthSuccessor(0);
    Show(Pointer, false);
    Show(PointerFx, false);
    bench_ = field_ = -1;
    // A missing panel has already raised the abort inside PartyPanel; Idle then keeps Update from
    // raising it again each frame.
    step_ = PartyPanel() ? Step::Pair : Step::Idle;
}

void M2SwapSection::Update() {
    if (step_ == Step::Idle) return;
    // Pair and After are the steps in which the battle runs. In the others it stands paused, so
    // its end is not checked there.
    const bool running = step_ == Step::Pair || step_ == Step::After;
    if (running && BattleFinished()) {
        step_ = Step::Idle;
        Resume();
        Finish();
        return;
    }
    UI::Party::Party* party = PartyPanel();
    if (!party) {
        step_ = Step::Idle;
        return;
    }
    switch (step_) {
        case Step::Pair: {
            if (bench_ >= 0 && field_ >= 0) {  // found a frame ago
                step_ = Step::Explain;
                break;
            }
            WaitTimeA -= Unscaled();
            const auto slots = SlotUnits(*party);
            // Until the time is up only a wounded hero will do; after that the weakest ready one
            // is taken. With heroes at 90 % and 70 %, nobody is chosen while WaitTimeA is 0 or
            // more, and the one at 70 % is as soon as it drops below.
            field_ = WaitTimeA >= 0 ? WoundedFieldSlot(slots) : WeakestFieldSlot(slots);
            // Both positions are written anew on each search, so the chosen pair comes from a
            // single snapshot of the party.
            bench_ = ReadyBenchSlot(slots);
            // After the deadline the lesson opens in this same frame. A pair found before it
            // leaves the step at Pair, and the check at the top of the case opens the lesson on
            // the next Update.
            if (WaitTimeA < 0 && bench_ >= 0 && field_ >= 0) step_ = Step::Explain;
            if (step_ != Step::Explain) return;
            break;
        }
        case Step::Open:
            // The button handler only switches panels; this check is how the step learns that the
            // player has moved on to the second one.
            if (!Active(SubsectionB)) return;
            step_ = Point(*party, bench_, field_) ? Step::Watch : Step::Idle;
            return;
        case Step::Watch:
            if (Swapped(*party)) step_ = Step::After;
            return;
        case Step::After:
            if (WaitTimeB > 0) {
                WaitTimeB -= Unscaled();
                return;
            }
            Pause();
            Show(SubsectionA, false);
            Show(SubsectionB, false);
            Show(SubsectionC, true);
            // Nothing is left to poll: the finish button restores the rate and fires the proceed
            // event.
            step_ = Step::Idle;
            return;
        default:
            return;
    }
    // The pair is chosen: the battle stops under the first panel.
    Pause();
    Show(SubsectionA, true);
    Show(SubsectionB, false);
    Show(SubsectionC, false);
    step_ = Step::Open;
}

void M2SwapSection::OnClickNextSubsectionButton() {
    Show(SubsectionA, false);
    Show(SubsectionC, false);
    Show(SubsectionB, true);
}

void M2SwapSection::OnClickFinishSectionButton() {
    // Resumes before the event, so a pause made by the successor as it starts stays in force.
    Resume();
    TriggerProceedNextTutorialSectionEvent();
}

}  // namespace ZR::Tutorial::Tut013
