/*
 * Makes HELENA's normal and skill shots and resolves them once their wind-up has run out. Both
 * result systems collect on the same matcher and split the due shots by the normal-attack flag, so
 * a due shot passes just one of their filters. The normal attack creates one shot and lets each
 * resolution add its successor, while the skill creates its whole burst at once with staggered
 * wind-ups. Resolution ends by flagging the shot destroyed, which the due test rejects from then
 * on.
 */
#include "game/battle/kits/HELENAKit.h"

#include <cmath>

#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"
#include "game/battle/kits/ShotSupport.h"

namespace Battle::Kits {
namespace {

// The presence checks guard the timer read here and also the attacker and target ids that both
// result systems read unchecked. A wind-up of exactly 0 is due, so the skill's first shot, made
// with 0 * interval, has no wait.
bool IsDueShot(const BattleEntity& e) {
    return e.isEnabled() && !e.isBattleDestroyed() && e.hasBattleHelenaAttack() && e.hasBattleAttackerInfo() &&
           e.hasBattleTargetInfo() && e.hasBattleTimerPreAtkDelay() && e.battleTimerPreAtkDelay().Value <= 0.0f;
}

bool InCombat(LogicService& logic, const BattleEntity* unit) { return unit != nullptr && logic.IsBtlUnitInCombat(unit); }

// HELENA's shots collect on their wind-up only: the shot's mark comes with the wind-up when the
// shot is made, so the shots are collected in the order a collector of every wind-up keeps them.
const Ecs::Matcher& HelenaShotDelay() {
    static const Ecs::Matcher m =
        Ecs::Matcher::AllOf({&BattleMatcher::BattleTimerPreAtkDelay(), &BattleMatcher::BattleHelenaAttack()});
    return m;
}

class NormalAttackResult final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit NormalAttackResult(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(HelenaShotDelay())),
          step_(step) {}

protected:
    bool Filter(BattleEntity* e) override { return IsDueShot(*e) && e->isBattleNormalAttack(); }
    void ExecuteEntities(std::vector<BattleEntity*>& shots) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* shot : shots) {
            BattleEntity* helena = step_.Entity(shot->battleAttackerInfo().Eid);
            BattleEntity* target = step_.Entity(shot->battleTargetInfo().Eid);
            // Her own state is not tested here: if her entity is gone, the shot still resolves and
            // only the chain stops. A target that left combat ends the chain too, because the next
            // shot is made inside this branch.
            if (logic.IsAttackActivationAvail(*shot) && InCombat(logic, target)) {
                ResolveShot(step_, *shot, *target);
                // Landed or dodged, the chain goes on.
                const std::int32_t group = logic.CreateAttackGroupEntity(shot->battleAttackerInfo().Eid, kSuspendAttacker)->id().Value;
                const std::int32_t order = shot->battleHelenaAttack().Order;
                // Orders start at 0, so order 3 still creates order 4, and order 4 creates
                // nothing: five shots in all.
                if (order < HELENA_LAST_NORMAL_ORDER && helena != nullptr) {
                    BattleEntity* next = logic.CreateAttackEntity_HELENA(*helena, *target, group, HelenaShotInterval(*helena), 5,
                                                                         order + 1);
                    // Without this flag the next shot would pass the skill system's filter, and
                    // would heal instead of carrying on the chain.
                    next->isBattleNormalAttack(true);
                }
            }
            // Outside the condition on purpose of the rule that a due shot is spent whether it
            // landed or not.
            shot->isBattleDestroyed(true);
        }
    }

private:
    Systems::StepContext& step_;
};

// A missing action id, missing game data or an unknown action all answer false, and the caller
// then resolves the hit itself.
bool StrikesSingleTarget(const Systems::StepContext& step, const BattleEntity& shot) {
    if (!shot.hasBattleAttackActionID() || step.gameData == nullptr) return false;
    const auto* action = step.gameData->Get<GameData::JsonObject::AttackAction>(shot.battleAttackActionID().Value);
    return action != nullptr && action->Type() == GameEnums::AttackActionType::SINGLE;
}

// A unit without a radius counts as a point in the range test of the heal.
float RadiusOf(const BattleEntity& unit) {
    return unit.hasBattleUnitPropertyRadius() ? unit.battleUnitPropertyRadius().Value : 0.0f;
}

class SkillAttackResult final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit SkillAttackResult(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(HelenaShotDelay())),
          step_(step),
          units_(&step.battle->GetGroup(
              Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitStateCombat()}))) {}

protected:
    bool Filter(BattleEntity* e) override { return IsDueShot(*e) && !e->isBattleNormalAttack(); }
    void ExecuteEntities(std::vector<BattleEntity*>& shots) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* shot : shots) {
            BattleEntity* helena = step_.Entity(shot->battleAttackerInfo().Eid);
            BattleEntity* target = step_.Entity(shot->battleTargetInfo().Eid);
            // InCombat answers false for null, and the short circuit then keeps the dereference of
            // helena from being reached.
            const bool active = InCombat(logic, helena) && !logic.IsBtlUnitDisabled(*helena);
            // A shot with the force-create flag goes ahead even if she is disabled, out of combat
            // or gone, which is why helena is checked again before the heal.
            if (active || shot->isBattleAttackForceCreateMissile()) {
                if (InCombat(logic, target)) {
                    if (!StrikesSingleTarget(step_, *shot)) ResolveShot(step_, *shot, *target);
                    // The heal does not depend on who resolves the hit: a shot that leaves its hit
                    // to its attack action still heals here.
                    if (helena != nullptr) Heal(logic, *helena, *shot, *target);
                }
            }
            shot->isBattleDestroyed(true);
        }
    }

private:
    // Collects the units to heal, computes one amount from the shot's stored attacker values, then
    // gives each unit that full amount. The skill row comes from the skill id she holds when the
    // shot resolves, so she must have one at that moment.
    void Heal(LogicService& logic, BattleEntity& helena, const BattleEntity& shot, const BattleEntity& target) {
        const auto& row = GameSkillRow(step_, helena.battleActiveSkillCurrentID().Value);
        healed_.clear();
        if (row.strValueA == "SELF") {
            healed_.push_back(&helena);
        } else {
            const float hx = helena.position().Value.x;
            // Only x counts, and touching edges are enough. With her at x 10 and valueC 3 the
            // range is 7 to 13; an ally at 14 with radius 1 covers 13 to 15 and is healed. She is
            // not excluded, so she can heal herself here as well.
            const float lo = hx - row.valueC, hi = hx + row.valueC;
            for (BattleEntity* u : *units_) {
                if (!u->isEnabled() || u->battleTeam().Value != helena.battleTeam().Value || u->isBattlePortal()) continue;
                if (!logic.IsBtlUnitInCombat(u)) continue;
                const float x = u->position().Value.x, r = RadiusOf(*u);
                if (x - r <= hi && x + r >= lo) healed_.push_back(u);
            }
        }
        // A light hit's worth on the struck target: the AD part draws first, then the AP part.
        const auto& info = shot.battleAttackerInfo();
        // The two parts stay separate statements because C++ does not fix the evaluation order of
        // the operands of a sum, and swapping them would change which part draws first.
        const std::int64_t ad = logic.CalcFinalAttackDamage(target, logic.CalcGivenDamage(info.FinalAD, info.FinalCriDmg, false) * info.ADRate,
                                                            ActiveSkillSystem_HELENA::SKILL_SHOT_COUNT, false,
                                                            info.FinalADIgnoreDef, info.FinalADPene, info.FinalADAmp);
        const std::int64_t ap = logic.CalcFinalAbilityPower(target, logic.CalcGivenDamage(info.FinalAP, info.FinalCriDmg, false) * info.APRate,
                                                            ActiveSkillSystem_HELENA::SKILL_SHOT_COUNT, false,
                                                            info.FinalAPIgnoreDef, info.FinalAPPene, info.FinalAPAmp);
        const std::string healer = helena.hasBattleGDUnit() && helena.battleGDUnit().GDUnit != nullptr ? helena.battleGDUnit().GDUnit->id
                                                                                                       : std::string();
        // The sum is not shared out: with ad 30 and ap 20, three allies are each passed 50.
        for (BattleEntity* u : healed_) logic.HealUnit(healer, *u, ad + ap, "heal_1");
        healed_.clear();
    }

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* units_;
    // Scratch list, emptied before and after each use so that no entity pointer is kept from one
    // shot to the next.
    std::vector<BattleEntity*> healed_;
};

}  // namespace

float HelenaShotInterval(const BattleEntity& helena) { return EventTime(helena, Views::SpineInfo::EventT::attack, "atk_interval"); }

// Creates order 0 only; the other shots of the burst come from NormalAttackResult as each one
// resolves.
void HELENACombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    AnimCommand(unitE, GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    BattleEntity* shot = Logic().CreateAttackEntity_HELENA(unitE, targetE, group, PreAtkDelay(unitE), 3, 0);
    MarkNormal(*shot, true);
    ProcessHitSearchAI(unitE);
}

bool ActiveSkillSystem_HELENA::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    BattleEntity* target = TargetInCombat(trigger);
    // True although nothing was fired, since false would also spend her remaining triggers of this
    // step without effect.
    if (target == nullptr) return true;
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    // The row holds a percentage: a valueA of 150 becomes a bonus of 1.5.
    const float bonus = row.valueA / 100.0f;
    const float interval = HelenaShotInterval(owner);
    // All nine shots share one group and one target. With an interval of 0.1 their wind-ups run 0,
    // 0.1, 0.2 and so on up to 0.8.
    for (std::int32_t k = 0; k < SKILL_SHOT_COUNT; ++k) {
        BattleEntity* shot =
            Logic().CreateAttackEntity_HELENA(owner, *target, group, static_cast<float>(k) * interval, SKILL_SHOT_COUNT, k);
        shot->ReplaceBattleActiveSkillBonus(bonus);
        shot->isBattleNormalAttack(false);
        if (k == 0) shot->isBattleMainAttack(true);
        // The last index is 8, so the action sits on the shot with the longest wind-up.
        if (k == SKILL_SHOT_COUNT - 1) Logic().AddAttackAction(*shot, row.attackActionA);
    }
    return true;
}

std::unique_ptr<Ecs::ISystem> MakeHelenaNormalAttackResultSystem(Systems::StepContext& step) {
    return std::make_unique<NormalAttackResult>(step);
}

std::unique_ptr<Ecs::ISystem> MakeHelenaSkillAttackResultSystem(Systems::StepContext& step) {
    return std::make_unique<SkillAttackResult>(step);
}

// Repeats the due test without its enabled and destroyed checks. Calling IsDueShot here instead
// would reject the shot, because SkillAttackResult has already flagged it destroyed.
bool IsHelenaSkillShotWithAction(const BattleEntity& e) {
    return e.hasBattleHelenaAttack() && !e.isBattleNormalAttack() && e.hasBattleAttackerInfo() && e.hasBattleTargetInfo() &&
           e.hasBattleTimerPreAtkDelay() && e.battleTimerPreAtkDelay().Value <= 0.0f && e.hasBattleAttackActionID();
}

}  // namespace Battle::Kits
