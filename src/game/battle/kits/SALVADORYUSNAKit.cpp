/*
 * Builds the attacks of SALVADOR and YUSNA. His burst and his flurry are scheduled in full at the
 * moment of the attack, as melee entities that differ in pre-delay, bonus and hit effect, so
 * nothing has to tick between the hits. Her skill instead starts a countdown on her and spawns a
 * separate aura entity of the same duration. One system lowers that countdown, and each write
 * wakes the reactive system, which orders the finish animation when the value reaches zero or
 * less.
 */
#include "game/battle/kits/SALVADORYUSNAKit.h"

#include <string>

#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/base/UnitSpineEvent.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/kits/KitSupport.h"

namespace Battle::Kits {
namespace {

// One id of the list drawn on the battle stream, shown for normal and critical hits alike.
void DrawHitEffect(Systems::StepContext& step, BattleEntity& attack, const std::vector<std::string>& ids) {
    const std::string& id = BattleRandom(step).Element(step.battleName, ids);
    ReplaceUnitHitEffect(attack, {id}, {id}, UnitHitEffectType::BoundingBox);
}

// A unit without sound info yields an empty id, which the flurry still sets on each of its hits.
std::string SkillHitSound(const BattleEntity& unit) {
    if (!unit.hasBattleUnitSoundInfo() || unit.battleUnitSoundInfo().Value == nullptr) return {};
    return unit.battleUnitSoundInfo().Value->GetSoundID(static_cast<std::int32_t>(GameEnums::UnitSpineEvent::SE_SkillMeleeHit));
}

}  // namespace

const std::vector<std::string>& SalvadorTattooHitIds() {
    static const std::vector<std::string> ids = {"damage_tatoo_001", "damage_tatoo_002", "damage_tatoo_003",
                                                 "damage_tatoo_004", "damage_tatoo_005", "damage_tatoo_006"};
    return ids;
}

const std::vector<std::string>& SalvadorNormalHitIds() {
    static const std::vector<std::string> ids = {"damage_001", "damage_002"};
    return ids;
}

// ---- SALVADOR ----

void SALVADORCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    AnimCommand(unitE, GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    const float pre = PreAtkDelay(unitE);
    const auto divider = static_cast<std::int32_t>(NORMAL_ATK_DELAYS.size());
    // Each hit carries a divider of 5, so the burst shares out one attack. With a pre-attack delay
    // of 0.2 s the hits land at about 0.2, 0.233, 0.267, 0.333 and 0.433 s.
    for (std::size_t i = 0; i < NORMAL_ATK_DELAYS.size(); ++i) {
        BattleEntity* hit = Logic().CreateMeleeAttackEntity(unitE, targetE, group, pre + NORMAL_ATK_DELAYS[i], divider, true);
        // Only the opening hit runs the hit search, so a burst triggers it once and not five
        // times.
        if (i == 0) {
            MarkNormal(*hit, true);
            ProcessHitSearchAI(unitE);
        } else {
            hit->isBattleNormalAttack(true);
        }
        DrawHitEffect(step_, *hit, i % 2 == 0 ? SalvadorTattooHitIds() : SalvadorNormalHitIds());
    }
}

bool ActiveSkillSystem_SALVADOR::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    BattleEntity* target = TargetInCombat(trigger);
    // Without a target in combat the cast still returns true, but makes no hit and does not turn
    // him untargetable.
    if (target == nullptr) return true;
    const float firstBonus = row.valueA / 100.0f;
    const float secondBonus = row.valueB / 100.0f;
    owner.ReplaceBattleUnitStatusNontargetable(SECOND_PART_ATK_BEGIN_TIME);
    // The flurry lands whatever happens to him or to the target meanwhile.
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    const std::string sound = SkillHitSound(owner);
    auto hit = [&](float preDelay, float bonus) {
        // The divider is FIRST_PART_ATK_COUNT for both parts, so changing that constant also
        // changes the share of each hit in the second part. The bonus is a factor: a row value of
        // 150 arrives as 1.5.
        BattleEntity* a = Logic().CreateMeleeAttackEntity(owner, *target, group, preDelay, FIRST_PART_ATK_COUNT, true);
        a->ReplaceBattleActiveSkillBonus(bonus);
        a->ReplaceBattleAttackHitSound(sound);
        return a;
    };
    // The hits of this part run from 0 to 9 * 0.1444 = 1.3 s, which leaves about 0.63 s of pause
    // before the second part begins.
    for (std::int32_t i = 0; i < FIRST_PART_ATK_COUNT; ++i) {
        BattleEntity* a = hit(static_cast<float>(i) * FIRST_PART_ATK_INTEVERL, firstBonus);
        if (i == 0) a->isBattleMainAttack(true);
        DrawHitEffect(step_, *a, i % 2 == 0 ? SalvadorTattooHitIds() : SalvadorNormalHitIds());
    }
    const std::string finish = SkinEffect(owner, "FINISH_HIT");
    std::vector<std::string> finishIds;
    for (int n = 1; n <= 7; ++n) finishIds.push_back(finish + "_" + std::to_string(n));
    // Per hit: its own spacing, then its hit effect.
    for (std::int32_t k = 0; k < SECOND_PART_ATK_COUNT; ++k) {
        const float s = Random().Float(step_.battleName, 0.06666667f, 0.1f);
        // The drawn spacing is multiplied by the index, not added to the previous hit's time. The
        // first hit lands at exactly 1.933 s, and the last (k = 9) 0.6 to 0.9 s later.
        BattleEntity* a = hit(s * static_cast<float>(k) + SECOND_PART_ATK_BEGIN_TIME, secondBonus);
        const bool last = k == SECOND_PART_ATK_COUNT - 1;
        // Even hits are tested first, so the finish effect appears only because the last index, 9,
        // is odd. With an odd SECOND_PART_ATK_COUNT the last hit would show a plain effect
        // instead.
        DrawHitEffect(step_, *a, k % 2 == 0 ? SalvadorNormalHitIds() : last ? finishIds : SalvadorTattooHitIds());
        if (last) Logic().AddAttackAction(*a, row.attackActionA);
    }
    return true;
}

// ---- YUSNA ----

void YUSNAGCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    // Always in melee, whatever her art describes.
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true);
    AnimCommand(unitE, GameEnums::UnitAnimCommand::BeginAttack);
    MarkNormal(*attack, true);
    ProcessHitSearchAI(unitE);
}

bool ActiveSkillSystem_YUSNA::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    // Replacing restarts the countdown when she casts again while still enhanced. The aura below
    // runs on its own timer, set to the same valueA.
    owner.ReplaceBattleUnitYUSNATimerEnhanceBuff(row.valueA);
    AnimCommand(owner, GameEnums::UnitAnimCommand::YUSNA_EnhanceBuffStart);
    BattleEntity* aura = step_.battle->CreateEntity();
    aura->AddBattleActiveSkillAura(owner.id().Value, GameEnums::AuraType::Aura, row.valueA, row.valueB, row.strValueA);
    aura->AddTimer(row.valueA);
    aura->AddBattleOwnerUnitEID(owner.id().Value);
    aura->AddPosition(owner.position().Value);
    aura->AddFollowPosition(owner.id().Value);
    Logic().AddAttackerInfo(*aura, owner);
    return true;
}

YusnaTimerEnhanceBuffSystem::YusnaTimerEnhanceBuffSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitYUSNATimerEnhanceBuff())) {}

void YusnaTimerEnhanceBuffSystem::Execute() {
    if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
    group_->GetEntities(copy_);
    const float dt = step_.Delta();
    for (BattleEntity* e : copy_) {
        const float v = e->battleUnitYUSNATimerEnhanceBuff().Value;
        // Writing stops once the value is zero or less: 0.05 with steps of 0.033 goes to 0.017,
        // then to -0.016, and stays there. Further writes would wake the finish system again and
        // repeat the animation.
        if (v > 0.0f) e->ReplaceBattleUnitYUSNATimerEnhanceBuff(v - dt);
    }
    copy_.clear();
}

YusnaEnhancedBuffFinishSystem::YusnaEnhancedBuffFinishSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitYUSNATimerEnhanceBuff())),
      step_(step) {}

bool YusnaEnhancedBuffFinishSystem::Filter(BattleEntity* e) {
    // The collector also picks up the cast and each tick of the countdown; this test lets only the
    // expired value through.
    return e->isEnabled() && e->hasBattleUnitYUSNATimerEnhanceBuff() && e->battleUnitYUSNATimerEnhanceBuff().Value <= 0.0f;
}

void YusnaEnhancedBuffFinishSystem::ExecuteEntities(std::vector<BattleEntity*>& entities) {
    LogicService& logic = step_.Logic();
    for (BattleEntity* e : entities) {
        // If she is out of combat at this moment the animation is dropped, not postponed, since
        // the expired timer is not written again until the next cast.
        if (logic.IsBtlUnitInCombat(e)) AnimCommand(*e, GameEnums::UnitAnimCommand::YUSNA_EnhanceBuffFinish);
    }
}

}  // namespace Battle::Kits
