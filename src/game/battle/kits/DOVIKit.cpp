/*
 * Builds DOVI's splash attacks, picks one skill variant per cast and keeps a linked sub-unit in
 * step. The variant is drawn and stored on DOVI when the skill starts, then read and removed at
 * the release, so the animation and the effect agree. Animation commands go to both units, while
 * the attacks are created for DOVI alone. Health flows one way, from DOVI to the sub-unit, through
 * a reactive system.
 */
#include "game/battle/kits/DOVIKit.h"

#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"

namespace Battle::Kits {
namespace {

}  // namespace

// DOVI is commanded first; a missing link or a vanished sub-unit leaves it at that.
void DOVICombatStateAttackSystem::AnimBoth(BattleEntity& dovi, GameEnums::UnitAnimCommand command) {
    AnimCommand(dovi, command);
    if (!dovi.hasBattleSubUnitDOVIEid()) return;
    if (BattleEntity* sub = step_.Entity(dovi.battleSubUnitDOVIEid().Value)) AnimCommand(*sub, command);
}

void DOVICombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    AnimBoth(unitE, GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAttacker);
    const auto* values = ActionValues(step_, unitE);
    const float radius = values != nullptr ? values->valueB : 0.0f;
    // The first hit lands after the unit's own pre-attack delay and each later one an interval
    // further on, so the third comes two intervals after the first. The first alone is the main
    // attack and runs the search AI.
    for (int i = 0; i < TOTAL_NORMAL_ATK_CNT; ++i) {
        const float delay = static_cast<float>(i) * NORMAL_ATK_INTERVAL + PreAtkDelay(unitE);
        BattleEntity* hit = Logic().CreateSplashAttackEntityByTarget(unitE, targetE, group, radius, delay, false,
                                                                     TOTAL_NORMAL_ATK_CNT, true);
        hit->isBattleNormalAttack(true);
        if (i == 0) {
            hit->isBattleMainAttack(true);
            ProcessHitSearchAI(unitE);
        }
    }
}

void DOVICombatStateAttackSystem::ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) {
    std::int32_t variant = BattleRandom(step_).Int(step_.battleName, 1, 4);
    // A test build can pick the skill: the test value chosen on the unit (the draw is still made,
    // so the stream stays the same).
    if (step_.isTestBuild && unitE.hasBattleTestRandomValue()) variant = (unitE.battleTestRandomValue().Value % 3 + 3) % 3 + 1;
    // A test value also ends up between 1 and 3: 4 gives 2, and -1 gives 3, because adding 3
    // before the second modulo removes a negative remainder.
    unitE.ReplaceBattleUnitDOVISelectedSkillIndex(variant);
    BattleEntity* trigger = Logic().CreateActiveSkillTriggeredEntity(unitE, targetE, false);
    // The variants have their own animations, so the wait before the release is looked up for the
    // one just drawn.
    trigger->ReplaceBattleTimerPreSkillDelay(SpineOf(unitE).SkillEventTime(variant));
    AnimBoth(unitE, GameEnums::UnitAnimCommand::BeginSkill);
    ReturnToNormalTargetAI(unitE);
}

ActiveSkillSystem_DOVI::ActiveSkillSystem_DOVI(Systems::StepContext& step) : HeroKit(step, "DOVI_SKILL") {}

bool ActiveSkillSystem_DOVI::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    BattleEntity* dovi = &owner;
    LogicService& logic = step_.Logic();
    // 0 stands for no stored choice and takes the same branch as variant 3. The stored value is
    // removed on use, so it cannot leak into the next cast.
    std::int32_t variant = 0;
    if (dovi->hasBattleUnitDOVISelectedSkillIndex()) {
        variant = dovi->battleUnitDOVISelectedSkillIndex().Value;
        dovi->RemoveBattleUnitDOVISelectedSkillIndex();
    }
    const std::int32_t targetEid = trigger.hasBattleTargetInfo() ? trigger.battleTargetInfo().Eid : -1;
    // Variants 1 and 2 lay an area for allies at DOVI's own position, so they work without a
    // living target; the closing hit further down still needs one.
    if (variant == 1 || variant == 2) {
        const std::int32_t group = logic.CreateAttackGroupEntity(dovi->id().Value, AttackSuspendFlag::None)->id().Value;
        BattleEntity* area = logic.CreateArealEffectByPos(
            *dovi, group, dovi->position().Value, GameEnums::EffectTarget::ALLY, variant == 1 ? row.valueA : row.valueB,
            variant == 1 ? SKILL_1_PRE_DELAY : SKILL_2_PRE_DELAY, true);
        const std::string& action = variant == 1 ? row.attackActionA : row.attackActionB;
        if (!action.empty()) logic.AddAttackAction(*area, action);
    } else {
        const BattleEntity* target = step_.Entity(targetEid);
        if (!logic.IsBtlUnitInCombat(target)) return true;  // no barrage and no closing hit
        const float bonus = row.valueC / 100.0f;
        const std::int32_t group = logic.CreateAttackGroupEntity(dovi->id().Value, kSuspendAttacker)->id().Value;
        for (int i = 0; i < TOTAL_ATK_CNT; ++i) {
            // The frames count from the start of the animation, but this code runs at the trigger
            // frame, hence the subtraction. A hit 15 frames after the trigger lands at 0.5 s.
            const float delay = static_cast<float>(SKILL_3_ATK_FRAMES[static_cast<std::size_t>(i)] - SKILL_3_TRIGGER_FRAME) / 30.0f;
            BattleEntity* hit = logic.CreateSplashAttackEntityByTarget(*dovi, *target, group, row.valueD, delay, false,
                                                                       TOTAL_ATK_CNT, true);
            hit->ReplaceBattleActiveSkillBonus(bonus);
            hit->ReplaceBattleAttackPushUnit(100.0f, row.valueE, GameEnums::UnitPushType::FORCE_PUSH_TOWARD_ATTACKER);
            hit->isBattleNormalAttack(false);
            if (i == TOTAL_ATK_CNT - 1 && !row.attackActionC.empty()) logic.AddAttackAction(*hit, row.attackActionC);
        }
    }
    const BattleEntity* target = step_.Entity(targetEid);
    if (!logic.IsBtlUnitInCombat(target)) return true;
    // The closing hit has a group of its own, apart from the barrage, and no delay. Its bonus is a
    // percentage: valueF 80 gives 0.8.
    const std::int32_t group = logic.CreateAttackGroupEntity(dovi->id().Value, kSuspendAttacker)->id().Value;
    BattleEntity* closing = logic.CreateSplashAttackEntityByTarget(*dovi, *target, group, row.valueG, 0.0f, false, 1, true);
    closing->ReplaceBattleActiveSkillBonus(row.valueF / 100.0f);
    return true;
}

// Watches current HP, so a change of the final HP alone reaches the sub-unit with the next change
// of current HP.
SubUnitDOVICurHPSystem::SubUnitDOVICurHPSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleCurHP())), step_(step) {}

bool SubUnitDOVICurHPSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->hasBattleCurHP() && e->isBattleUnit() && e->isBattleUnitFamilyDOVI();
}

void SubUnitDOVICurHPSystem::ExecuteEntities(std::vector<BattleEntity*>& dovis) {
    for (BattleEntity* dovi : dovis) {
        if (!dovi->hasBattleSubUnitDOVIEid()) continue;
        BattleEntity* sub = step_.Entity(dovi->battleSubUnitDOVIEid().Value);
        if (sub == nullptr) continue;
        // The final HP goes first, so the sub-unit's new current HP is never paired with an
        // outdated total.
        sub->ReplaceBattleFinalStatHP(dovi->battleFinalStatHP().Value);
        sub->ReplaceBattleCurHP(dovi->battleCurHP().Value);
    }
}

}  // namespace Battle::Kits
