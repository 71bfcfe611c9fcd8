/*
 * Turns spine events into effects on the unit itself, in the field, or on the unit its skill
 * targets. A skill start stores the target's entity id, and the target handlers later resolve that
 * id through TargetView, leaving their effect out when no view is found. The handlers capture
 * this, so a view must outlive its registrations. GOLEM_10 also builds lists of effect variants
 * when it is bound and counts its shots from each skill start.
 */
#include "game/views/battle/units/SkillTargetUnitViews.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/meta/RandomService.h"
#include "game/viewdata/BattleEnums.h"
#include "game/contexts/root/EntityObjectLookup.h"

namespace Views::Battle::Units {

using GameEnums::UnitSpineEvent;
using E = UnitSpineEvent;

void SkillTargetUnitView::OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) {
    MonsterUnitViewBase::OnUBASkillTriggered(unitE, use2ndSkill);
    // Clearing comes before the early return, so a skill start without a battle, a unit id or a
    // triggered skill leaves no target instead of keeping the one from the previous skill.
    targetEid_.reset();
    if (battle_ == nullptr || !unitE.hasId()) return;
    // The target is read from the entity that carries the triggered skill, which is found by the
    // unit's id, and not from the unit itself.
    BattleEntity* triggered = ContextsExtensions::GetEntityWithBattleActiveSkillTriggered(*battle_, unitE.id().Value);
    if (triggered != nullptr && triggered->hasBattleTargetInfo()) targetEid_ = triggered->battleTargetInfo().Eid;
}

void SkillTargetUnitView::Reset() {
    MonsterUnitViewBase::Reset();
    // A pooled view forgets the last unit's skill target, so the next unit's skill effects never
    // land on a unit of an earlier binding.
    targetEid_.reset();
}

// Only the id is stored, and the view is looked up again on each call, because the target's object
// may be gone by the time a spine event fires. A missing id, battle, lookup service, object or
// view component gives the same null, so callers need a single check.
BattleUnitView* SkillTargetUnitView::TargetView() const {
    if (!targetEid_ || battle_ == nullptr || !battle_->hasBattleObjectLookupService()) return nullptr;
    const EntityObjectLookup* lookup = battle_->ObjLookup();
    Engine::SceneObject* go = lookup != nullptr ? lookup->GetGameObject(*targetEid_) : nullptr;
    return go != nullptr ? go->GetComponent<BattleUnitView>() : nullptr;
}

void SkillTargetUnitView::ShowTargetBody(BattleUnitView& target, const std::string& effectID) {
    target.AddBodyEffect(effectID, effectID, ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, nullptr, 5.0f);
}

// The unit's own body effect shows even without a target; only the field effect depends on one.
// Both field effects here use a fixed Left direction, where the other classes pass ViewFaceDir.
void BattleUnitViewBIG_BIRD_1::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitView::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_BigBird_SkillAtkEff1, [this] {
        ShowOwnBody(EffectFor("SE_BigBird_SkillAtkEff1_1"));
        if (BattleUnitView* target = TargetView()) ShowFieldAt(*target, EffectFor("SE_BigBird_SkillAtkEff1_2"), GameEnums::DirX::Left);
    });
    handler.AddEventHandler(E::SE_BigBird_SkillAtkEff2, [this] {
        ShowOwnBody(EffectFor("SE_BigBird_SkillAtkEff2_1"));
        ShowFieldAt(*this, EffectFor("SE_BigBird_SkillAtkEff2_2"), GameEnums::DirX::Left);
    });
}

void BattleUnitViewHADES_1::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitView::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Hades_NormalAtkEff2, [this] { ShowOwnBody(EffectFor("SE_Hades_NormalAtkEff2")); });
    handler.AddEventHandler(E::SE_Hades_NormalAtkEff3_1, [this] { ShowOwnBody(EffectFor("SE_Hades_NormalAtkEff3_1")); });
    // A normal attack shows at the target of the unit's last skill start.
    handler.AddEventHandler(E::SE_Hades_NormalAtkEff3_2, [this] {
        if (BattleUnitView* target = TargetView()) ShowFieldAt(*target, EffectFor("SE_Hades_NormalAtkEff3_2"), ViewFaceDir());
    });
}

void BattleUnitViewHUMAN_M_012::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitView::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Human_M_SkillAtkEff10, [this] {
        if (BattleUnitView* target = TargetView()) ShowTargetBody(*target, EffectFor("SE_Human_M_SkillAtkEff10"));
    });
}

void BattleUnitViewNM_HARRY::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitView::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Human_M_SkillAtkEff8_1, [this] { ShowOwnBody(EffectFor("SE_Human_M_SkillAtkEff8_1")); });
    handler.AddEventHandler(E::SE_Human_M_SkillAtkEff8_2, [this] {
        if (BattleUnitView* target = TargetView()) ShowFieldAt(*target, EffectFor("SE_Human_M_SkillAtkEff8_2"), ViewFaceDir());
    });
}

void BattleUnitViewSKELETON_12::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitView::SetUnitSpineEventHandlers(handler);
    // This effect is looked up under SKILL_EFF and not under the event's name, so renaming the key
    // to match the event would change which effect is found.
    handler.AddEventHandler(E::SE_Skeleton_SkillAtkEff2_1, [this] { ShowOwnBody(EffectFor("SKILL_EFF")); });
    handler.AddEventHandler(E::SE_Skeleton_SkillAtkEff2_2, [this] {
        if (BattleUnitView* target = TargetView()) ShowFieldAt(*target, EffectFor("SE_Skeleton_SkillAtkEff2_2"), ViewFaceDir());
    });
}

void BattleUnitViewZOMBIE_12::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitView::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Zombie_SkillAtkEff3_1, [this] { ShowOwnBody(EffectFor("SE_Zombie_SkillAtkEff3_1")); });
    handler.AddEventHandler(E::SE_Zombie_SkillAtkEff3_2, [this] {
        if (BattleUnitView* target = TargetView()) ShowTargetBody(*target, EffectFor("SE_Zombie_SkillAtkEff3_2"));
    });
}

void BattleUnitViewGOLEM_10::SetEntity(BattleEntity& entity) {
    SkillTargetUnitView::SetEntity(entity);
    const std::string shot = "SE_Golem_SkillAtkEff6_2";
    const std::string third = "SE_Golem_SkillAtkEff6_3";
    // The lists are emptied first because a view can be bound again; otherwise each binding would
    // append its variants to those of the last unit. The loop then builds keys such as
    // SE_Golem_SkillAtkEff6_2_L_1 to _L_3, with the same three for R.
    LEFT_SHOT_EFFS.clear();
    RIGHT_SHOT_EFFS.clear();
    for (int n = 1; n <= 3; ++n) {
        LEFT_SHOT_EFFS.push_back(EffectFor(shot + "_L_" + std::to_string(n)));
        RIGHT_SHOT_EFFS.push_back(EffectFor(shot + "_R_" + std::to_string(n)));
    }
    ATKEFFS3.clear();
    for (int n = 1; n <= 2; ++n) ATKEFFS3.push_back(EffectFor(third + "_" + std::to_string(n)));
}

void BattleUnitViewGOLEM_10::OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) {
    SkillTargetUnitView::OnUBASkillTriggered(unitE, use2ndSkill);
    // Each skill start counts from 0 again, so its first shot has an even index and takes the set
    // of the side the unit faces.
    firstPartAtkEffectCount_ = 0;
}

void BattleUnitViewGOLEM_10::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleUnitView::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Golem_SkillAtkEff6_1, [this] { ShowOwnBody(EffectFor("SE_Golem_SkillAtkEff6_1")); });
    handler.AddEventHandler(E::SE_Golem_SkillAtkEff6_2, [this] { Shot(); });
    handler.AddEventHandler(E::SE_Golem_SkillAtkEff6_3, [this] { ThirdPart(); });
    handler.AddEventHandler(E::SE_Golem_SkillAtkEff6_4, [this] { ShowOwnBody(EffectFor("SE_Golem_SkillAtkEff6_4")); });
}

// Without a random service or with an empty list the result is an empty id and no draw is made, so
// the battle's stream does not move. The battle name tells the service which battle the draw
// belongs to.
std::string BattleUnitViewGOLEM_10::Draw(const std::vector<std::string>& list) {
    Meta::IRandomService* random = services_ != nullptr ? services_->BattleRandom() : nullptr;
    if (random == nullptr || list.empty()) return {};
    return random->Element(battleName_, list);
}

std::string BattleUnitViewGOLEM_10::PickShotEffect(GameEnums::DirX faceDir, int index) {
    const bool even = index % 2 == 0;
    const bool right = faceDir == GameEnums::DirX::Right;
    // The right set is taken when both flags agree. Facing Left with index 1, right and even are
    // both false, so the shot takes the right set; with index 2, even is true and it takes the
    // left.
    return Draw(right == even ? RIGHT_SHOT_EFFS : LEFT_SHOT_EFFS);
}

void BattleUnitViewGOLEM_10::Shot() {
    // The target check comes before the pick, so a shot without a target also leaves the battle's
    // random stream where it was.
    BattleUnitView* target = TargetView();
    if (target == nullptr) return;  // neither shown nor counted
    // The side follows the entity's facing, not the ViewFaceDir that field effects in other
    // classes use.
    const GameEnums::DirX faceDir = EntityFaceDir();
    const int index = firstPartAtkEffectCount_++;
    ShowTargetBody(*target, PickShotEffect(faceDir, index));
}

void BattleUnitViewGOLEM_10::ThirdPart() {
    // Draw runs only once a target view is found, so a missing target costs no roll here either.
    if (BattleUnitView* target = TargetView()) ShowTargetBody(*target, Draw(ATKEFFS3));
}

}  // namespace Views::Battle::Units
