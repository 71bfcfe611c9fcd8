/*
 * Keeps card widgets in step with one unit of a named battle, found through the unit's world id.
 * Binding a unit drops the listeners held for the former one, stores the new entity and id,
 * registers with the battle's listener entity and then draws from the values present. Later deck
 * events pass the IsMine check before they redraw. The gauge and icon frame both run through
 * UpdateCooltime, fed by deck events while benched and by Update in combat. The battle name must
 * be set before the unit, because every context lookup gives null while it is empty.
 */
#include "game/ui/cards/BattleCovers.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldEntity.h"
#include "game/battle/LogicService.h"
#include "game/root/Contexts.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/cards/CardEnv.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::UnitCard {

namespace {

// Depth-first search that leaves the root itself untested. A match deep inside the first child
// wins over a second direct child of the same name.
Engine::SceneObject* FindDescendant(Engine::SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// The result is not clamped: 3 of 12 gives 0.25, 15 of 12 gives 1.25, and a denominator of 0 or
// less gives 0.
float Ratio(float numerator, float denominator) { return denominator > 0 ? numerator / denominator : 0.0f; }

// A gauge object: its gauge bar (animating ones animate the fall), or a plain fill image.
void SetBar(Engine::SceneObject* bar, float rate, const Engine::Color* color = nullptr) {
    if (!bar) return;
    // A GaugeBar takes precedence; when both components sit on one object, the image's fill is not
    // written here.
    if (auto* gauge = bar->GetComponent<UI::GaugeBar>()) {
        gauge->SetRate(rate);
        if (color) gauge->SetColor(*color);
        return;
    }
    if (auto* img = bar->GetComponent<Engine::Image>()) {
        img->fillAmount = rate;
        if (color) img->color = *color;
    }
}

}  // namespace

// ---- common ----

BattleContext* BattleCover::Battle() const {
    // With no name the cover counts as being outside a battle, and callers test for null. A lookup
    // function in the card environment goes before the global one.
    if (_battleName.empty()) return nullptr;
    const CardEnv& env = CardEnv::Of(*this);
    return env.battle ? env.battle(_battleName) : Contexts::Battle(_battleName);
}

BattleManagerContext* BattleCover::Manager() const {
    if (_battleName.empty()) return nullptr;
    const CardEnv& env = CardEnv::Of(*this);
    return env.battleManager ? env.battleManager(_battleName) : Contexts::BattleManager(_battleName);
}

BattleEntity* BattleCover::ListenerUI() const {
    BattleContext* battle = Battle();
    return battle ? battle->battleListenerUIEntity() : nullptr;
}

// The entity is looked up afresh on each call instead of being stored, so callers need the null
// test each time.
BattleEntity* BattleCover::DeckUnit() const {
    BattleContext* battle = Battle();
    return battle && _entity ? ContextsExtensions::GetEntityWithBattleDeckUnit(*battle, entityId_) : nullptr;
}

BattleEntity* BattleCover::FieldUnit() const {
    BattleContext* battle = Battle();
    return battle && _entity ? ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle, entityId_) : nullptr;
}

// Compares ids, since the deck entity and the bound world entity are different objects. The
// _entity test keeps an unbound cover, whose id is -1, from matching a deck unit that also holds
// -1.
bool BattleCover::IsMine(BattleEntity* deck) const {
    return _entity && deck && deck->hasBattleDeckUnit() && deck->battleDeckUnit().WorldEid == entityId_;
}

void BattleCover::SetEntity(WorldEntity* entity) {
    _entity = entity;
    // The id is copied at binding, so a later change of the entity's id is not followed until the
    // next binding.
    entityId_ = entity && entity->hasId() ? entity->id().Value : -1;
}

// ---- HP gauge ----

HPGauge::~HPGauge() { RemoveListeners(); }

// Reads the old _entity, so it must run before SetEntity. With no unit bound nothing was
// registered and there is nothing to undo.
void HPGauge::RemoveListeners() {
    if (!_entity) return;
    if (BattleEntity* ui = ListenerUI(); ui && ui->hasBattleDeckAnyUnitHPListener()) {
        ui->RemoveBattleDeckAnyUnitHPListener(static_cast<IBattleDeckAnyUnitHPListener*>(this));
        ui->RemoveBattleDeckAnyUnitMaxHPListener(static_cast<IBattleDeckAnyUnitMaxHPListener*>(this));
    }
}

void HPGauge::OnSetUnitEntityEvent(WorldEntity* worldEntity) {
    RemoveListeners();
    SetEntity(worldEntity);
    if (!worldEntity) return;
    if (BattleEntity* ui = ListenerUI()) {
        ui->AddBattleDeckAnyUnitHPListener(static_cast<IBattleDeckAnyUnitHPListener*>(this));
        ui->AddBattleDeckAnyUnitMaxHPListener(static_cast<IBattleDeckAnyUnitMaxHPListener*>(this));
    }
    // Both values are needed for a first draw; if either is absent the bars keep their former fill
    // until an HP event arrives.
    if (BattleEntity* deck = DeckUnit(); deck && deck->hasBattleDeckUnitHP() && deck->hasBattleDeckUnitMaxHP())
        SetGaugeBar(deck->battleDeckUnitHP().Value, deck->battleDeckUnitMaxHP().Value);
}

// The division is done in double, because float cannot hold large HP counts exactly. 30 of 100
// gives 0.3, which still takes the low colour as the limit is inclusive; 31 of 100 takes the
// normal one.
void HPGauge::SetGaugeBar(std::int64_t curHP, std::int64_t maxHP) {
    // A maximum of 0 would divide by zero: an empty gauge.
    const float rate = maxHP > 0 ? static_cast<float>(static_cast<double>(curHP) / static_cast<double>(maxHP)) : 0.0f;
    const Engine::Color& color = rate <= LOW_HP_RATE ? lowHPColor : normalHPColor;
    SetBar(Obj(gaugeBar), rate, useLowColor ? &color : nullptr);
    // Gets the same rate but no colour, so the low-HP tint stays on the main bar.
    SetBar(Obj(animatingGaugeBar), rate);
}

void HPGauge::OnBattleDeckAnyUnitHP(BattleEntity* entity, int64_t value) {
    if (!IsMine(entity)) return;
    // The event carries just the new HP, so the maximum is read from the deck unit; a missing one
    // counts as 0 and empties the gauge.
    SetGaugeBar(value, entity->hasBattleDeckUnitMaxHP() ? entity->battleDeckUnitMaxHP().Value : 0);
}

void HPGauge::OnBattleDeckAnyUnitMaxHP(BattleEntity* entity, int64_t value) {
    if (!IsMine(entity)) return;
    // Here the value is the new maximum and the current HP is read: 50 HP under a new maximum of
    // 200 redraws at 0.25.
    SetGaugeBar(entity->hasBattleDeckUnitHP() ? entity->battleDeckUnitHP().Value : 0, value);
}

// ---- death cover ----

DeadCover::~DeadCover() { RemoveListener(); }

void DeadCover::Awake() {
    _panel = gameObject() ? FindDescendant(*gameObject(), "Panel") : nullptr;
    // The weak reference stands beside the raw pointer so that Show can tell whether the panel
    // still exists before touching it.
    panelAlive_ = _panel ? _panel->Weak() : std::weak_ptr<Engine::SceneObject>();
}

void DeadCover::RemoveListener() {
    if (!_entity) return;
    if (BattleEntity* ui = ListenerUI(); ui && ui->hasBattleDeckAnyUnitHPListener())
        ui->RemoveBattleDeckAnyUnitHPListener(static_cast<IBattleDeckAnyUnitHPListener*>(this));
}

void DeadCover::Show(bool dead) {
    if (_panel && !panelAlive_.expired()) _panel->SetActive(dead);
}

void DeadCover::OnSetUnitEntityEvent(WorldEntity* worldEntity) {
    RemoveListener();
    SetEntity(worldEntity);
    // Unbinding hides the panel, or the next unit on a reused card would start with the former
    // unit's death mark.
    if (!worldEntity) {
        Show(false);
        return;
    }
    if (BattleEntity* ui = ListenerUI()) ui->AddBattleDeckAnyUnitHPListener(static_cast<IBattleDeckAnyUnitHPListener*>(this));
    BattleEntity* deck = DeckUnit();
    // A missing deck unit or HP value counts as alive; the cover appears at exactly 0.
    Show(deck && deck->hasBattleDeckUnitHP() && deck->battleDeckUnitHP().Value == 0);
}

void DeadCover::OnBattleDeckAnyUnitHP(BattleEntity* entity, int64_t value) {
    if (IsMine(entity)) Show(value == 0);
}

// ---- join cooldown ----

JoinCooltimeCover::~JoinCooltimeCover() { RemoveListener(); }

void JoinCooltimeCover::RemoveListener() {
    if (!_entity) return;
    if (BattleEntity* ui = ListenerUI(); ui && ui->hasBattleDeckAnyTimerJoinCooltimeListener())
        ui->RemoveBattleDeckAnyTimerJoinCooltimeListener(static_cast<IBattleDeckAnyTimerJoinCooltimeListener*>(this));
}

float JoinCooltimeCover::FullJoinCooltime(BattleEntity& deck) const {
    return deck.hasBattleDeckMaxJoinCooltime() ? deck.battleDeckMaxJoinCooltime().Value : 0.0f;
}

void JoinCooltimeCover::SetFill(float fill) {
    if (Engine::SceneObject* m = Obj(MaskImage))
        if (auto* img = m->GetComponent<Engine::Image>()) img->fillAmount = fill;
}

// Has two ways to start: a forced one that shows a full mask at once, and a normal one that takes
// over the timer already running on the deck unit.
void JoinCooltimeCover::SetUnitEntity(WorldEntity* worldEntity) {
    RemoveListener();
    SetEntity(worldEntity);
    if (worldEntity) {
        if (BattleEntity* ui = ListenerUI())
            ui->AddBattleDeckAnyTimerJoinCooltimeListener(static_cast<IBattleDeckAnyTimerJoinCooltimeListener*>(this));
        BattleEntity* deck = DeckUnit();
        if (_forceSetMaxCooltime) {
            BattleContext* battle = Battle();
            Battle::LogicService* logic = battle && battle->hasBattleLogicService() ? battle->battleLogicService().instance : nullptr;
            // The logic service's cooldown comes first, then the deck unit's own maximum, then 0
            // when neither is there.
            _joinCooltime = logic ? logic->GetDeckJoinCooltime() : (deck ? FullJoinCooltime(*deck) : 0.0f);
            SetFill(1);
            // The request holds for one binding; ForceSetMaxJoinCooltime has to be called again
            // before another forced one.
            _forceSetMaxCooltime = false;
        } else {
            // Cleared first, so a unit without a timer reports through IsJoinAvail that it can
            // join.
            _joinCooltime = 0;
            SetFill(0);
            if (deck && deck->hasBattleDeckTimerJoinCooltime()) {
                _joinCooltime = deck->battleDeckTimerJoinCooltime().Value;
                // With 3 seconds left of 12 the fill is 0.25; a timer below 0 is drawn as 0.
                SetFill(Ratio(std::max(_joinCooltime, 0.0f), FullJoinCooltime(*deck)));
            }
            // The stored value already equals the timer, so this call sees no change and binding
            // does not set off the glow.
            Refresh();
        }
    }
    if (Engine::SceneObject* mask = Obj(MaskPanel)) mask->SetActive(worldEntity != nullptr);
}

void JoinCooltimeCover::Refresh() {
    BattleEntity* deck = DeckUnit();
    Engine::SceneObject* mask = Obj(MaskPanel);
    if (deck && deck->hasBattleDeckTimerJoinCooltime()) {
        const float t = deck->battleDeckTimerJoinCooltime().Value;
        if (t != _joinCooltime) {
            // Must come before the stored value is overwritten, as it compares old with new. A
            // step from 0.2 to 0 glows once; the next event at 0 is equal and is skipped.
            if (_joinCooltime > 0 && t <= 0) SetAnimationState("glow");
            _joinCooltime = t;
            SetFill(Ratio(std::max(t, 0.0f), FullJoinCooltime(*deck)));
        }
        if (mask) mask->SetActive(t > 0);
    } else if (mask) {
        mask->SetActive(false);
    }
}

void JoinCooltimeCover::SetAnimationState(const std::string& aniName) {
    if (Engine::SceneObject* glow = Obj(GlowEffect)) glow->SetActive(true);
    Engine::SceneObject* animObject = Obj(GlowAnimator);
    auto* animator = animObject ? animObject->GetComponent<Engine::ParamAnimator>() : nullptr;
    if (!animator) return;
    // Every trigger the animator was given so far is reset.
    animator->ResetTriggers();
    animator->SetTrigger(aniName);
    // The glow's end switches the effect off (the clip's end, never at once).
    if (auto* controller = dynamic_cast<Engine::ControllerAnimator*>(animator); controller && !controller->onStateEnded) {
        // The callback captures this and may outlive the card, hence the weak reference tested
        // before the call. gameObject() is not null here, because Obj could resolve the animator
        // through it.
        const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        controller->onStateEnded = [this, alive](const std::string&) {
            if (!alive.expired()) OnGlowAnimationFinishedEvent();
        };
    }
}

void JoinCooltimeCover::OnGlowAnimationFinishedEvent() {
    if (Engine::SceneObject* glow = Obj(GlowEffect)) glow->SetActive(false);
}

void JoinCooltimeCover::OnBattleDeckAnyTimerJoinCooltime(BattleEntity* entity, float) {
    // The event's value is ignored; Refresh reads the timer component, the same source that
    // binding uses.
    if (IsMine(entity)) Refresh();
}

// ---- skill cooldown ----

SkillCooltimeCover::~SkillCooltimeCover() { RemoveListeners(); }

void SkillCooltimeCover::RemoveListeners() {
    if (!_entity) return;
    if (BattleEntity* ui = ListenerUI()) {
        if (ui->hasBattleDeckAnyTimerSkillCooltimeListener())
            ui->RemoveBattleDeckAnyTimerSkillCooltimeListener(static_cast<IBattleDeckAnyTimerSkillCooltimeListener*>(this));
        if (ListensToJoined() && ui->hasBattleDeckAnyFlagJoinedListener())
            ui->RemoveBattleDeckAnyFlagJoinedListener(static_cast<IBattleDeckAnyFlagJoinedListener*>(this));
    }
    // The ready listener sits in the manager's context, which is looked up apart from the
    // battle's, so either can be missing without affecting the other.
    if (BattleManagerContext* manager = Manager())
        if (BattleManagerEntity* ui = manager->btlMgrListenerUIEntity(); ui && ui->hasBtlMgrAnyStateReadyListener())
            ui->RemoveBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this));
}

void SkillCooltimeCover::OnSetUnitEntityEvent(WorldEntity* worldEntity) {
    // Zeroed so the former unit's remainder is not passed on as the previous value, which would
    // make the icon frame play its ready effect on binding.
    _remainSkillCooltime = 0;
    RemoveListeners();
    SetEntity(worldEntity);
    if (!worldEntity) return;
    if (BattleEntity* ui = ListenerUI()) {
        ui->AddBattleDeckAnyTimerSkillCooltimeListener(static_cast<IBattleDeckAnyTimerSkillCooltimeListener*>(this));
        if (ListensToJoined()) ui->AddBattleDeckAnyFlagJoinedListener(static_cast<IBattleDeckAnyFlagJoinedListener*>(this));
    }
    if (BattleManagerContext* manager = Manager())
        if (BattleManagerEntity* ui = manager->btlMgrListenerUIEntity())
            ui->AddBtlMgrAnyStateReadyListener(static_cast<IBtlMgrAnyStateReadyListener*>(this));
    Initialise();
}

void SkillCooltimeCover::Initialise() {
    BattleEntity* deck = DeckUnit();
    // Draws just for units flagged as out of the field; a fielded unit is drawn by
    // OnSetUIStatEntityEvent and Update.
    if (!deck || !_uiStatEntity || !deck->isBattleDeckOutField()) return;
    UpdateCooltime(deck->hasBattleDeckTimerSkillCooltime() ? deck->battleDeckTimerSkillCooltime().Value : 0.0f);
}

void SkillCooltimeCover::OnSetUIStatEntityEvent(WorldEntity* uiStatEntity) {
    _remainSkillCooltime = 0;
    _uiStatEntity = uiStatEntity;
    if (!uiStatEntity) return;
    // Set before UpdateCooltime is reached, because the gauge divides by it.
    _skillCooltime = uiStatEntity->hasWorldUIStatCooltime() ? uiStatEntity->worldUIStatCooltime().Value : 0.0f;
    // The field unit's live cooldown goes before the deck timer. Below that, a unit with HP under
    // 1, or with no HP value, is handled like one without a timer.
    if (BattleEntity* field = FieldUnit()) {
        UpdateCooltime(field->hasBattleActiveSkillCooltime() ? field->battleActiveSkillCooltime().Value : 0.0f);
        return;
    }
    BattleEntity* deck = DeckUnit();
    if (!deck) return;
    const bool dead = !deck->hasBattleDeckUnitHP() || deck->battleDeckUnitHP().Value < 1;
    if (dead || !deck->hasBattleDeckTimerSkillCooltime()) {
        OnStatWithoutTimer();
        return;
    }
    UpdateCooltime(deck->battleDeckTimerSkillCooltime().Value);
}

// Hands the hook both new and previous remainder, so the hook runs before the new one is stored.
// The full length is renewed after the hook, once nothing remains: from the field unit's final
// stat, or from the UI stat when the unit is not on the field.
void SkillCooltimeCover::UpdateCooltime(float c) {
    const float r = std::max(0.0f, c);
    const float previous = _remainSkillCooltime;
    OnCooldown(r, previous);
    _remainSkillCooltime = r;
    if (r <= 0) {
        if (BattleEntity* field = FieldUnit(); field && field->hasBattleFinalStatCooltime())
            _skillCooltime = field->battleFinalStatCooltime().Value;
        else if (!FieldUnit() && _uiStatEntity && _uiStatEntity->hasWorldUIStatCooltime())
            _skillCooltime = _uiStatEntity->worldUIStatCooltime().Value;
    }
}

void SkillCooltimeCover::Update() {
    if (!_entity) return;
    BattleEntity* field = FieldUnit();
    if (!field) return;
    BattleContext* battle = Battle();
    Battle::LogicService* logic = battle && battle->hasBattleLogicService() ? battle->battleLogicService().instance : nullptr;
    if (!logic || !logic->IsBtlUnitInCombat(field)) return;
    // Renewed before the draw, so a cooldown stat that changes in combat rescales the gauge in the
    // same frame.
    if (field->hasBattleFinalStatCooltime() && _skillCooltime != field->battleFinalStatCooltime().Value)
        _skillCooltime = field->battleFinalStatCooltime().Value;
    UpdateCooltime(field->hasBattleActiveSkillCooltime() ? field->battleActiveSkillCooltime().Value : 0.0f);
}

void SkillCooltimeCover::OnBattleDeckAnyTimerSkillCooltime(BattleEntity* entity, float value) {
    if (!IsMine(entity)) return;
    const bool dead = entity->hasBattleDeckUnitHP() && entity->battleDeckUnitHP().Value == 0;
    // A dead unit is shown with its whole cooldown remaining: at a length of 12 the gauge gets (12
    // - 12) / 12 = 0.
    UpdateCooltime(dead ? _skillCooltime : value);
}

void SkillCooltimeCover::OnBtlMgrAnyStateReady(BattleManagerEntity*) {
    // Changes the length alone; the new value shows at the next UpdateCooltime.
    if (_uiStatEntity && _uiStatEntity->hasWorldUIStatCooltime()) _skillCooltime = _uiStatEntity->worldUIStatCooltime().Value;
}

// ---- skill gauge ----

void SkillGauge::SetGaugeBar(float remainCooltime, float maxCooltime) {
    // Fills as the cooldown runs down: 3 left of 12 gives 0.75, none left gives 1.
    SetBar(Obj(gaugeBar), Ratio(maxCooltime - remainCooltime, maxCooltime));
}

float SkillGauge::Rate() const {
    Engine::SceneObject* bar = Obj(gaugeBar);
    // Reads the image's fill, so a bar object without an Image reports 0.
    auto* img = bar ? bar->GetComponent<Engine::Image>() : nullptr;
    return img ? img->fillAmount : 0.0f;
}

void SkillGauge::Initialise() {
    if (!_entity || !DeckUnit()) return;
    // Emptied first, because the base method may return without drawing.
    SetBar(Obj(gaugeBar), 0);
    SkillCooltimeCover::Initialise();
}

void SkillGauge::OnCooldown(float r, float) { SetGaugeBar(r, _skillCooltime); }

// ---- skill icon frame ----

void SkillIconFrame::Awake() {
    _highlight = gameObject() ? FindDescendant(*gameObject(), "Highlight") : nullptr;
    highlightAlive_ = _highlight ? _highlight->Weak() : std::weak_ptr<Engine::SceneObject>();
}

void SkillIconFrame::Start() {
    if (_isInitialized) return;
    _isInitialized = true;
    Initialise();
}

void SkillIconFrame::OnEnable() {
    // Enabling before Start is ignored, since Start does the first set-up itself.
    if (_isInitialized) ApplyState();
}

void SkillIconFrame::Initialise() {
    if (!_entity || !DeckUnit()) return;
    // Switched off before the base method runs, so a unit that is already ready counts as a change
    // and gets its Play trigger.
    _isSKillOn = false;
    _state = 0;
    ApplyState();
    if (Engine::SceneObject* icon = Obj(deckJoinTypeIcon)) icon->SetActive(false);
    SkillCooltimeCover::Initialise();
    ApplyState();
}

void SkillIconFrame::SetActivateEffect(bool value) {
    if (Engine::SceneObject* e = Obj(Effect)) e->SetActive(value);
}

void SkillIconFrame::SetState(std::int32_t state) {
    _state = state;
    ApplyState();
}

void SkillIconFrame::ApplyState() {
    BattleEntity* deck = DeckUnit();
    if (!_entity || !deck || !_highlight || highlightAlive_.expired()) return;
    auto* animator = _highlight->GetComponent<Engine::ParamAnimator>();
    if (!animator) return;
    // Both are cleared so that a trigger still pending from the former state cannot fire along
    // with the new one.
    animator->ResetTrigger("Stop");
    animator->ResetTrigger("Play");
    if (_state == 1) {
        // Set ahead of the trigger, so a transition that tests it sees the unit's present place.
        animator->SetBool("IsBenchMember", deck->isBattleDeckOutField());
        animator->SetTrigger("Play");
    } else if (_state == 0) {
        animator->SetTrigger("Stop");
    }
}

void SkillIconFrame::OnCooldown(float r, float previous) {
    // The exact test against 0 works because UpdateCooltime clamps r from below. Going from 0.1 to
    // 0 turns the effect on, while staying at 0 does not.
    if (r == 0 && previous != 0) SetActivateEffect(true);
    // SetState is called on a change of readiness alone; Update comes here each frame in combat
    // and would otherwise restart the animation.
    if (_isSKillOn && r > 0) {
        _isSKillOn = false;
        SetState(0);
    } else if (!_isSKillOn && r <= 0) {
        _isSKillOn = true;
        SetState(1);
    }
}

void SkillIconFrame::OnStatWithoutTimer() {
    SetActivateEffect(false);
    _isSKillOn = false;
    SetState(0);
}

}  // namespace UI::UnitCard
