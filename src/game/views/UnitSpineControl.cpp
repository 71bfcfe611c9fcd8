/*
 * Turns simple commands into parameter changes on a body's animator, doing nothing when none is
 * set. Start methods clear the matching stop trigger before firing their own, and stop methods
 * fire it. Attack, Skill1 and the two Act methods first go through PreResetState to leave
 * tiredness, stun and movement.
 */
#include "game/views/UnitSpineControl.h"

namespace Views {

void UnitSpineControl::Awake() {
    if (Animator) Animator->logWarnings = false;
}

// Must open a void method: it returns early without an animator and otherwise declares `a` for the
// rest of the body, so it cannot be wrapped in a block.
#define ZR_CONTROL_ANIMATOR \
    if (!Animator) return;  \
    Engine::ParamAnimator& a = *Animator

void UnitSpineControl::PreResetState() {
    ZR_CONTROL_ANIMATOR;
    a.SetTrigger("stop_tired");
    a.SetTrigger("stop_stun");
    a.SetBool("moving", false);
}

void UnitSpineControl::StartMoving(int running) {
    ZR_CONTROL_ANIMATOR;
    // Only 1 means running; 0 or 2 walks. Set before "moving" so the gait is already right when
    // movement begins.
    a.SetBool("running", running == 1);
    a.SetBool("moving", true);
}

void UnitSpineControl::StopMoving() {
    ZR_CONTROL_ANIMATOR;
    a.SetBool("moving", false);
}

void UnitSpineControl::StartTired() {
    ZR_CONTROL_ANIMATOR;
    // A stop trigger may still be pending, for example from PreResetState, and could end the new
    // state at once.
    a.ResetTrigger("stop_tired");
    a.SetTrigger("tired");
}

void UnitSpineControl::StopTired() {
    ZR_CONTROL_ANIMATOR;
    a.SetTrigger("stop_tired");
}

void UnitSpineControl::StartStun() {
    ZR_CONTROL_ANIMATOR;
    a.ResetTrigger("stop_stun");
    a.SetTrigger("stun");
}

void UnitSpineControl::StopStun() {
    ZR_CONTROL_ANIMATOR;
    a.SetTrigger("stop_stun");
}

void UnitSpineControl::StartSmile() {
    ZR_CONTROL_ANIMATOR;
    a.ResetTrigger("stop_smile");
    a.SetTrigger("smile");
}

void UnitSpineControl::StopSmile() {
    ZR_CONTROL_ANIMATOR;
    a.SetTrigger("stop_smile");
}

void UnitSpineControl::StartAngry() {
    ZR_CONTROL_ANIMATOR;
    a.ResetTrigger("stop_angry");
    a.SetTrigger("angry");
}

void UnitSpineControl::StopAngry() {
    ZR_CONTROL_ANIMATOR;
    a.SetTrigger("stop_angry");
}

void UnitSpineControl::Attack() {
    ZR_CONTROL_ANIMATOR;
    PreResetState();
    a.ResetTrigger("stop_attack");
    // Set before the trigger so the type is in place when the attack fires.
    a.SetInteger("attack_type", 0);
    a.SetTrigger("attack");
}

void UnitSpineControl::StopAttack() {
    ZR_CONTROL_ANIMATOR;
    a.SetTrigger("stop_attack");
}

void UnitSpineControl::Skill1() {
    ZR_CONTROL_ANIMATOR;
    PreResetState();
    a.SetTrigger("SKILL_skill_1");
}

void UnitSpineControl::ActCheer() {
    ZR_CONTROL_ANIMATOR;
    PreResetState();
    a.SetTrigger("ACT_cheer");
}

void UnitSpineControl::ActTeleport() {
    ZR_CONTROL_ANIMATOR;
    PreResetState();
    a.SetTrigger("ACT_teleport");
}

#undef ZR_CONTROL_ANIMATOR

}  // namespace Views
