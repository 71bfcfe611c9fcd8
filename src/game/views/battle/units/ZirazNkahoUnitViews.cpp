/*
 * Shows hero-specific battle effects and sets the animator parameters that go with them. For most
 * heroes a constant table pairs animation events with effects, and the shared row view registers
 * it when the spine event handlers are set. HILL, KING_LANG and NKAHO also react to battle
 * commands: the inherited handling runs first, then the hero's own part. HILL's listener and
 * KING_LANG's repeating timer outlast a single call, so Reset undoes both before the pooled view
 * serves another unit.
 */
#include "game/views/battle/units/ZirazNkahoUnitViews.h"

#include "contexts/BattleEntity.h"
#include "game/viewdata/BattleEnums.h"

namespace Views::Battle::Units {

using namespace HeroRows;
using GameEnums::UnitAnimCommand;
using E = GameEnums::UnitSpineEvent;

void RowHeroUnitView::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    AddRows(handler, rows_);
}

// Defines a constant table and the constructor that hands it to the row view. HEIDI, for example,
// yields kRowsHEIDI with two rows, the second carrying two effects for one event. The row view
// keeps only a span, so the table needs static storage: a local array would be gone once the
// constructor returned.
#define ZR_HERO_ROWS(suffix, ...)                                                 \
    namespace {                                                                   \
    constexpr HeroEffectRow kRows##suffix[] = {__VA_ARGS__};                      \
    }                                                                             \
    BattleUnitView##suffix::BattleUnitView##suffix() : RowHeroUnitView(kRows##suffix) {}

// The normal attack uses its _L key for both facings.
ZR_HERO_ROWS(ZIRAZ, {E::SE_Ziraz_NormalAtkEff, Body("SE_Ziraz_NormalAtkEff_2_L")},
             {E::SE_Ziraz_SkillAtkEff, FieldMirrored("SE_Ziraz_SkillAtkEff_L", "SE_Ziraz_SkillAtkEff_R")})
ZR_HERO_ROWS(HEIDI, {E::SE_Heidi_SkillAtkEff1, Mirrored("SE_Heidi_SkillAtkEff1_L", "SE_Heidi_SkillAtkEff1_R")},
             {E::SE_Heidi_SkillAtkEff2, Mirrored("SE_Heidi_SkillAtkEff2_L", "SE_Heidi_SkillAtkEff2_R"), Field("SE_Heidi_SkillAtkEff2_SHOT")})
ZR_HERO_ROWS(HELENA, {E::SE_Helena_SkillAtkEmit, Body("SE_Helena_SkillAtkEmit")},
             {E::SE_Helena_NormalAtkEff1, Body("SE_Helena_NormalAtkEff1")}, {E::SE_Helena_SkillAtkEff1, Body("SE_Helena_SkillAtkEff1")})
ZR_HERO_ROWS(HILL, {E::SE_NormalAtkThrow, Body("SE_NormalAtkThrow")}, {E::SE_Hill_NormalAtkEff1, Body("SE_Hill_NormalAtkEff1")},
             {E::SE_Hill_NormalAtkEff2, Body("SE_Hill_NormalAtkEff2")}, {E::SE_Hill_SkillAtkEff1, Body("SE_Hill_SkillAtkEff1")},
             {E::SE_Hill_SkillAtkEff2, Body("SE_Hill_SkillAtkEff2")})
ZR_HERO_ROWS(INGELS, {E::SE_NormalAtkMeleeHit, Body("SE_NormalAtkMeleeHit")},
             {E::SE_Ingels_SkillAtkFire1, Mirrored("SE_Ingels_SkillAtkFire1_L", "SE_Ingels_SkillAtkFire1_R")},
             {E::SE_Ingels_SkillAtkFire2, Mirrored("SE_Ingels_SkillAtkFire2_L", "SE_Ingels_SkillAtkFire2_R")},
             {E::SE_Ingels_SkillAtkFire3, Mirrored("SE_Ingels_SkillAtkFire3_L", "SE_Ingels_SkillAtkFire3_R")})
// KATE's one handler does nothing: she shows only what the base view shows.
ZR_HERO_ROWS(KATE, {E::SE_NormalAtkMeleeHit, Nothing()})
// The counted SE_King_Lang_SkillEff3 is the class's own handler.
ZR_HERO_ROWS(KING_LANG, {E::SE_King_Lang_NormalAtkEff1, Mirrored("SE_King_Lang_NormalAtkEff1_L", "SE_King_Lang_NormalAtkEff1_R")},
             {E::SE_King_Lang_NormalAtkEff2, Mirrored("SE_King_Lang_NormalAtkEff2_L", "SE_King_Lang_NormalAtkEff2_R")},
             {E::SE_King_Lang_NormalAtkEff3, Body("SE_King_Lang_NormalAtkEff3")}, {E::SE_King_Lang_SkillEff1, Body("SE_King_Lang_SkillEff1")},
             {E::SE_King_Lang_SkillEff2, Body("SE_King_Lang_SkillEff2")}, {E::SE_King_Lang_SkillEff4, Body("SE_King_Lang_SkillEff4")})
ZR_HERO_ROWS(VUZUVOZ, {E::SE_vuzuvoz_NormalAtkEff1, Body("SE_vuzuvoz_NormalAtkEff1")},
             {E::SE_vuzuvoz_NormalAtkEff2, Body("SE_vuzuvoz_NormalAtkEff2")}, {E::SE_vuzuvoz_SkillEff1, Body("SE_vuzuvoz_SkillEff1")},
             {E::SE_vuzuvoz_SkillEff2, Body("SE_vuzuvoz_SkillEff2")}, {E::SE_vuzuvoz_SkillEff3, Body("SE_vuzuvoz_SkillEff3")})
ZR_HERO_ROWS(NKAHO, {E::SE_Nkaho_Transform1, Body("SE_Nkaho_Transform1")}, {E::SE_Nkaho_Transform2, Body("SE_Nkaho_Transform2")},
             {E::SE_Nkaho_SkillAtkEff1, Mirrored("SE_Nkaho_SkillAtkEff1_L", "SE_Nkaho_SkillAtkEff1_R")},
             {E::SE_Nkaho_SkillAtkEff2, Body("SE_Nkaho_SkillAtkEff2")}, {E::SE_Nkaho_SkillAtkEff3, Body("SE_Nkaho_SkillAtkEff3")})
// The plants' effects are the same for every skin of NKAHO.
ZR_HERO_ROWS(NKAHO_PLANTS_FIRE, {E::SE_Fire_NormalAtkEff, Fixed("Attack/plants_fire_classic_eff")})
ZR_HERO_ROWS(NKAHO_PLANTS_GRAB, {E::SE_Grab_NormalAtkEff, Fixed("Attack/plants_grab_classic_eff")})
ZR_HERO_ROWS(NKAHO_PLANTS_SPORE, {E::SE_Spore_NormalAtkEff, Fixed("Attack/plants_spore_classic_eff")})

#undef ZR_HERO_ROWS

// ---- HILL ----

void BattleUnitViewHILL::SetEntity(BattleEntity& entity) {
    RowHeroUnitView::SetEntity(entity);
    // The cast picks the listener base of this object. Reset uses the same cast, so it removes the
    // very pointer that was added here.
    entity.AddBattleEventUnitHILLStunFailedListener(static_cast<IBattleEventUnitHILLStunFailedListener*>(this));
    // One pointer holds one entity, so Reset has to run before the view is bound to another.
    listening_ = &entity;
}

void BattleUnitViewHILL::Reset() {
    // The entity keeps its listeners after its view goes back to the pool: without this a pooled
    // view would still hear the failed stuns of the unit it left (and its listeners pile up).
    if (listening_ != nullptr && listening_->isEnabled() && listening_->hasBattleEventUnitHILLStunFailedListener())
        listening_->RemoveBattleEventUnitHILLStunFailedListener(static_cast<IBattleEventUnitHILLStunFailedListener*>(this), true);
    listening_ = nullptr;
    RowHeroUnitView::Reset();
}

void BattleUnitViewHILL::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    RowHeroUnitView::OnBattleEventUnitAnimCommand(entity, value);
    // An animator bool keeps its value until it is set again, so the true left by a failed stun
    // would otherwise carry over into this attack.
    if (value == UnitAnimCommand::BeginAttack && bodyAnimator_ != nullptr) bodyAnimator_->SetBool("attack_2_stop", false);
}

void BattleUnitViewHILL::OnBattleEventUnitHILLStunFailed(BattleEntity*) {
    if (bodyAnimator_ != nullptr) bodyAnimator_->SetBool("attack_2_stop", true);
}

// ---- KING_LANG ----

BattleUnitViewKING_LANG::~BattleUnitViewKING_LANG() {
    // The pending call captures this, so it must not outlive the view.
    if (runEffectTimer_) runEffectTimer_->Kill();
}

void BattleUnitViewKING_LANG::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    RowHeroUnitView::SetUnitSpineEventHandlers(handler);
    // Only the second firing since the skill start shows its effect, until the skill returns.
    handler.AddEventHandler(E::SE_King_Lang_SkillEff3, [this] {
        // BeginSkill sets the count to 0, and each firing raises it, shown or not. The first
        // firing sees 0 and shows nothing, the second sees 1 and shows the effect, the third sees
        // 2 and shows nothing.
        if (SKILL_EFF_3_played == 1) {
            const std::string id = EffectFor("SE_King_Lang_SkillEff3");
            // The skill return clears the effect by this same id, so both places must use the same
            // EffectFor key.
            AddBodyEffect(id, id, BodyEffectClearType::Manual, nullptr, kEffectLifeTime);
        }
        ++SKILL_EFF_3_played;
    });
}

// Does nothing without a timer, so it can be called whether or not a run is under way. Dropping
// the handle after the kill makes runEffectRunning false.
void BattleUnitViewKING_LANG::CancelTimedCalls() {
    if (runEffectTimer_) {
        runEffectTimer_->Kill();
        runEffectTimer_.reset();
    }
}

void BattleUnitViewKING_LANG::ScheduleRunEffect(float delay) {
    // Each delayed call fires once and then books the next, so the repeat has no end of its own.
    // After a run start the effect shows at 0.25, 0.35, 0.45 and so on. Every booking overwrites
    // runEffectTimer_, which therefore holds the call still to come, the one CancelTimedCalls has
    // to kill.
    runEffectTimer_ = Tweens().DelayedCall(
        delay,
        [this] {
            ShowRunEffect();
            ScheduleRunEffect(RUN_EFF_INTERVAL);
        },
        "KING_LANG run effect");
}

void BattleUnitViewKING_LANG::ShowRunEffect() {
    const Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    const GameEnums::DirX faceDir = FaceDir();
    // Behind means against the facing: for a unit at x = 4 the effect lands at 2.5 when it faces
    // right and at 5.5 otherwise.
    const float behind = faceDir == GameEnums::DirX::Right ? -RUN_EFF_XPOS_DIST : RUN_EFF_XPOS_DIST;
    ShowFieldAt(EffectFor("RUN_EXPLOSION"), {go->localPosition().x + behind, go->localPosition().y, 0}, faceDir);
}

void BattleUnitViewKING_LANG::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    RowHeroUnitView::OnBattleEventUnitAnimCommand(entity, value);
    switch (value) {
        case UnitAnimCommand::KING_LANG_SkillReturn:
            CancelTimedCalls();
            if (bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger("SKILL_return");
            if (battleUnitBodyEffect_ != nullptr) {
                const std::string id = EffectFor("SE_King_Lang_SkillEff3");
                if (!id.empty()) battleUnitBodyEffect_->ClearEffect(id);
            }
            break;
        case UnitAnimCommand::KING_LANG_RunStart:
            // One repeat at a time. Only the skill return stops the repeat, and the battle sends
            // no return when KING_LANG is out of combat as it falls due (a banish, a stun or a
            // reset between start and return): without this the next run start would add a
            // second repeat beside the first, and the run effect would show twice as often.
            CancelTimedCalls();
            ScheduleRunEffect(kRunEffectFirstDelay);
            break;
        // Without this the count would run on from the last skill, and the second firing would no
        // longer see 1.
        case UnitAnimCommand::BeginSkill: SKILL_EFF_3_played = 0; break;
        default: break;
    }
}

// Death, victory and retreat each stop the run effect without waiting for a skill return;
// otherwise the call would keep booking itself.
void BattleUnitViewKING_LANG::OnBattleUnitStateDead(BattleEntity& entity) {
    RowHeroUnitView::OnBattleUnitStateDead(entity);
    CancelTimedCalls();
}

void BattleUnitViewKING_LANG::OnBattleUnitStateVictory(BattleEntity& entity) {
    RowHeroUnitView::OnBattleUnitStateVictory(entity);
    CancelTimedCalls();
}

void BattleUnitViewKING_LANG::OnBattleUnitStateRetreat(BattleEntity& entity) {
    RowHeroUnitView::OnBattleUnitStateRetreat(entity);
    CancelTimedCalls();
}

void BattleUnitViewKING_LANG::Reset() {
    RowHeroUnitView::Reset();
    // A view back in the pool must have no call pending, or the repeat would go on for a unit no
    // longer shown.
    CancelTimedCalls();
}

// ---- NKAHO ----

void BattleUnitViewNKAHO::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    RowHeroUnitView::OnBattleEventUnitAnimCommand(entity, value);
    int variant = -1;
    switch (value) {
        case UnitAnimCommand::NKAHO_SkillGrab: variant = 0; break;
        case UnitAnimCommand::NKAHO_SkillFire: variant = 1; break;
        case UnitAnimCommand::NKAHO_SkillSpore: variant = 2; break;
        // Commands other than the three skill ones stop here, so the -1 never reaches the
        // animator.
        default: return;
    }
    if (entity != nullptr) OnUBASkillTriggered(*entity, false);
    // The variant is set even when there is no entity to trigger the skill on. NKAHO_SkillFire,
    // for example, sets skill_rand to 1.
    if (bodyAnimator_ != nullptr) bodyAnimator_->SetInteger("skill_rand", variant);
}

}  // namespace Views::Battle::Units
