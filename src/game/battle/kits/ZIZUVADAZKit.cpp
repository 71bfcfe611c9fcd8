/*
 * Moves ZIZUVADAZ in hops with rests between, and carries out the gang strike, in which drawn
 * enemies are each hit by a gang member that also throws a heal to its own side. Entering Move
 * sets the jump clock; the Move system then alternates hop and rest on it until a locked target is
 * in range. The skill creates strike, heal and gang entity in one go, tied by ids and delays; the
 * heal system later picks each heal's target, and a timer ends the gang entity. Random draws come
 * from the battle's stream, so their order is part of the result.
 */
#include "game/battle/kits/ZIZUVADAZKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitSupport.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Kits {
namespace {

using GameEnums::UnitCombatState;

void Transit(BattleEntity& unit, UnitCombatState to) {
    if (unit.hasBattleUnitCombatStateTransition()) return;  // one pending change per unit and step
    unit.AddBattleUnitCombatStateTransition(UnitCombatState::Move, to);
}

}  // namespace

// ---- Move enter ----

ZIZUVADAZCombatStateMoveTransitionOnEnterSystem::ZIZUVADAZCombatStateMoveTransitionOnEnterSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitCombatStateTransition())),
      step_(step) {}

bool ZIZUVADAZCombatStateMoveTransitionOnEnterSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->hasBattleUnitCombatStateTransition() &&
           e->battleUnitCombatStateTransition().TransitTo == UnitCombatState::Move && e->isBattleUnitFamilyZIZUVADAZ();
}

void ZIZUVADAZCombatStateMoveTransitionOnEnterSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    LogicService& logic = step_.Logic();
    for (BattleEntity* unit : units) {
        logic.StopUnit(*unit);
        // The clock starts with the rest time, so the unit stands for a moment before its first
        // hop.
        unit->ReplaceBattleUnitZIZUVADAZJumpDelay(JUMP_STOP_DELAY);
        unit->isBattleUnitCombatStateMove(true);
    }
}

// ---- Move ----

ZIZUVADAZCombatStateMoveSystem::ZIZUVADAZCombatStateMoveSystem(Systems::StepContext& step)
    : step_(step),
      group_(&step.battle->GetGroup(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateMove()}))),
      family_(&step.battle->GetGroup(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitFamilyZIZUVADAZ()}))) {}

void ZIZUVADAZCombatStateMoveSystem::Execute() {
    // Without a ZIZUVADAZ on the field the walk serves no unit.
    if (family_->count() == 0 || step_.ReadyToDeactivate()) return;
    for (BattleEntity* unit : group_->GetEntities(buffer_)) {
        if (unit->isBattleUnitFamilyZIZUVADAZ()) Process(*unit);
    }
}

// One clock times both phases: while the unit has a jump speed it counts the hop, otherwise the
// rest. The early returns skip the countdown, so the clock stands still while the unit is
// disabled, feared or forbidden to move.
void ZIZUVADAZCombatStateMoveSystem::Process(BattleEntity& unit) {
    LogicService& logic = step_.Logic();
    if (logic.IsBtlUnitDisabled(unit)) {
        Transit(unit, UnitCombatState::Disabled);
        return;
    }
    if (logic.IsBtlUnitCCFear(unit) || logic.IsBtlUnitMoveForbidden(unit)) return;
    if (!unit.hasBattleUnitZIZUVADAZJumpDelay()) unit.AddBattleUnitZIZUVADAZJumpDelay(0.0f);
    const float clock = unit.battleUnitZIZUVADAZJumpDelay().Value;
    const std::int32_t aggroEid = unit.hasBattleUnitAggroEid() ? unit.battleUnitAggroEid().Value : -1;
    // A unit in mid-hop never reaches the attack test; it has to land first, and landing starts
    // the rest.
    if (unit.hasBattleUnitJumpSpeed()) {
        if (clock <= 0.0f) {
            logic.StopUnit(unit);
            unit.RemoveBattleUnitJumpSpeed();
            unit.ReplaceBattleUnitZIZUVADAZJumpDelay(JUMP_STOP_DELAY);
        }
    } else if (unit.isBattleUnitAggroLocked() && logic.IsTargetInRange(unit, aggroEid)) {
        Transit(unit, UnitCombatState::Attack);
        if (unit.hasBattleUnitTimerAssassinUnitFirstWarpDelay() && unit.battleUnitTimerAssassinUnitFirstWarpDelay().Value > 0.0f) {
            // Taken off before the warp, so a unit still waiting for its first warp makes it once,
            // as it turns to attack.
            unit.RemoveBattleUnitTimerAssassinUnitFirstWarpDelay();
            logic.DoAssassinWarp(unit);
        }
    } else if (clock <= 0.0f) {
        const BattleEntity* target = step_.Entity(aggroEid);
        if (logic.IsBtlUnitInCombat(target)) StartHop(unit, *target);
    }
    logic.ProcessMoveLogicByMoveType(unit);
    const float rate = unit.battleUnitMoveSpeedRate().Value;
    // The clock is read again because the branches may have reset it. It runs at the move rate: at
    // rate 2 a step of 0.1 s takes 0.2 off.
    unit.ReplaceBattleUnitZIZUVADAZJumpDelay(unit.battleUnitZIZUVADAZJumpDelay().Value - step_.Delta() * rate);
}

void ZIZUVADAZCombatStateMoveSystem::StartHop(BattleEntity& unit, const BattleEntity& target) {
    const auto* values = ActionValues(step_, unit);
    if (values == nullptr) throw ZRException("No action values for the family of ZIZUVADAZ");
    Meta::IRandomService& random = BattleRandom(step_);
    const float selfX = unit.position().Value.x;
    const float targetX = target.position().Value.x;
    // The cap lets a hop end just past the target: with a gap of 2 and radii of 0.3 and 0.5 it is
    // 3.2. A valueB of 4 draws 2.8 to 5.2, so here anything above 3.2 is cut to 3.2.
    const float reach = std::fabs(selfX - targetX) + unit.battleUnitPropertyRadius().Value +
                        target.battleUnitPropertyRadius().Value + 0.4f;
    const float d = std::min(values->valueB * random.Float(step_.battleName, 0.7f, 1.3f), reach);
    const float s = targetX > selfX ? 1.0f : -1.0f;
    // Speed falls evenly to 0 over JUMP_TIME, so the mean is half the start speed and 2d /
    // JUMP_TIME covers d. For d = 3 to the right and a JUMP_TIME of 1, v is 6, a is -6 and the way
    // is 6 - 3 = 3.
    const float v = s * (2.0f * d) / JUMP_TIME;
    const float a = -v / JUMP_TIME;
    unit.ReplaceBattleUnitJumpSpeed(v, a);
    const float m = unit.battleUnitMoveSpeedRate().Value;
    // Speed scales with the rate and braking with its square, so the distance stays d and only the
    // time shrinks: at rate 2 the unit stops after half of JUMP_TIME, just as the faster clock
    // runs out.
    unit.ReplaceAcceleration(a * (m * m), JUMP_TIME);
    unit.ReplaceSpeed(v * m);
    float g = random.Float(step_.battleName, 0.6f, 0.7f);
    const float y = unit.position().Value.y;
    // The hops zigzag: if the last one began lower than the unit is now, this one takes the
    // negative speed, else the positive, as does the first. The old y has to be compared before it
    // is overwritten below.
    if (unit.hasBattleUnitZIZUVADAZPrevYPos() && unit.battleUnitZIZUVADAZPrevYPos().Value < y) g = -g;
    unit.ReplaceYAxisSpeed(g);
    unit.ReplaceBattleUnitZIZUVADAZPrevYPos(y);
    unit.ReplaceBattleUnitZIZUVADAZJumpDelay(JUMP_TIME);
}

// ---- gang strike ----

ActiveSkillSystem_ZIZUVADAZ::ActiveSkillSystem_ZIZUVADAZ(Systems::StepContext& step)
    : HeroKit(step, "ZIZUVADAZ_SKILL") {}

bool ActiveSkillSystem_ZIZUVADAZ::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    LogicService& logic = step_.Logic();
    const auto n = static_cast<std::int32_t>(row.valueA);
    std::vector<BattleEntity*> candidates;
    for (BattleEntity* u : *_units) {
        if (logic.IsBtlUnitInCombat(u) && u->battleTeam().Value != owner.battleTeam().Value) candidates.push_back(u);
    }
    // Returns before the group is made, so with no enemy in combat there are no strikes, no heals
    // and no draws.
    if (candidates.empty()) return true;
    Meta::IRandomService& random = BattleRandom(step_);
    std::vector<BattleEntity*> picked;
    // Drawn with replacement, so one enemy can be picked several times: with n = 3 and a single
    // enemy it is struck three times. The targets are all drawn before the loop below makes its
    // own draws; merging the two loops would change the order of the draws.
    for (std::int32_t i = 0; i < n; ++i) picked.push_back(random.Element(_battleName, candidates));

    const std::int32_t group = logic.CreateAttackGroupEntity(owner.id().Value, AttackSuspendFlag::None)->id().Value;
    const float strikeBonus = row.valueC / 100.0f;
    const float healBonus = row.valueB / 100.0f;
    static const std::string kHit1("DMG_EFF_1"), kHit2("DMG_EFF_2");
    const std::string& hit1 = SkinEffectOf(step_, owner, kHit1);
    const std::string& hit2 = SkinEffectOf(step_, owner, kHit2);
    for (BattleEntity* target : picked) {
        // Spreads the members over a second. With r = 0.4 the member shows at 0.4, while its
        // strike and heal both wait 0.4 + HIT_DELAY.
        const float r = random.Float(_battleName, 0.0f, 1.0f);
        BattleEntity* strike = logic.CreateMeleeAttackEntity(owner, *target, group, r + HIT_DELAY, 1, true);
        strike->ReplaceBattleActiveSkillBonus(strikeBonus);
        if (!row.attackActionA.empty()) logic.AddAttackAction(*strike, row.attackActionA);
        ReplaceUnitHitEffect(*strike, {hit1, hit2}, {hit1, hit2}, UnitHitEffectType::BoundingBox);

        const bool right = random.Bool(_battleName, 0.5f);
        const Vector2 tp = target->position().Value;
        // The member stands one unit beside the target and faces it: for a target at (5, 2) with
        // right drawn, it is at (6, 1.95) facing left.
        const Vector2 spot{right ? tp.x + 1.0f : tp.x - 1.0f, tp.y - 0.05f};

        BattleEntity* heal = logic.CreateHealEntity_ZIZUVADAZ(owner, group, r + HIT_DELAY, n, true);
        heal->ReplaceBattleActiveSkillBonus(healBonus);

        BattleEntity* gang = step_.battle->CreateEntity();
        gang->AddBattleUnitZIZUVADAZGangEffect(heal->id().Value);
        gang->AddTimer(5.0f);
        gang->AddPosition(spot);

        // The member's look: one of nine skin effects, a draw of the battle's stream.
        static const std::array<std::string, 9> kLooks{"A_EFF_IDS_1", "A_EFF_IDS_2", "A_EFF_IDS_3",
                                                       "A_EFF_IDS_4", "A_EFF_IDS_5", "A_EFF_IDS_6",
                                                       "A_EFF_IDS_7", "A_EFF_IDS_8", "A_EFF_IDS_9"};
        std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
        data->pos = spot;
        data->layeredByYPos = true;
        data->faceDir = right ? GameEnums::DirX::Left : GameEnums::DirX::Right;
        data->prefabID = SkinEffectOf(step_, owner, kLooks[static_cast<std::size_t>(random.Int(_battleName, 0, 9))]);
        data->lifeTime = 0.0f;
        data->battleEntity = gang;
        data->Initialize(_battleName);
        effects_.Show(*step_.battle, std::move(data), r);
    }
    return true;
}

// ---- heal missiles ----

// The gang heals collect on their own wind-ups only (the heal's mark comes with its wind-up
// when it is made: the order of a collector of every wind-up).
ZizuvadazHealMissileActivationSystem::ZizuvadazHealMissileActivationSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleTimerPreAtkDelay(), &BattleMatcher::BattleZizuvadazHeal()}))),
      step_(step),
      gangs_(&step.battle->GetGroup(BattleMatcher::BattleUnitZIZUVADAZGangEffect())) {}

// The fired mark set below keeps a heal whose wind-up is over from being launched twice.
bool ZizuvadazHealMissileActivationSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleZizuvadazHeal() && e->hasBattleTimerPreAtkDelay() &&
           e->battleTimerPreAtkDelay().Activated && e->battleTimerPreAtkDelay().Value <= 0.0f && !e->isBattleFiredMissile();
}

void ZizuvadazHealMissileActivationSystem::ExecuteEntities(std::vector<BattleEntity*>& heals) {
    LogicService& logic = step_.Logic();
    for (BattleEntity* heal : heals) {
        const auto& info = heal->battleAttackerInfo();
        const std::vector<BattleEntity*> candidates = logic.GetTargetableUnitsOfTeam(info.Team);
        BattleEntity* target = nullptr;
        const GameData::JsonObject::UnitActiveSkill* row = nullptr;
        if (!candidates.empty()) {
            row = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(info.currentActiveSkillID)
                                            : nullptr;
            if (row == nullptr) throw ZRException("No skill row \"" + info.currentActiveSkillID + "\" for a gang heal");
            target = logic.GetTargetUnitByAISearchType(candidates, -1, row->strValueB, row->strValueC, row->id);
        }
        // With no candidate the row is never looked up, but target is null then too, so past this
        // check row is set.
        if (target == nullptr) {
            heal->isBattleDestroyed(true);
            continue;
        }
        if (!row->attackActionB.empty()) logic.AddAttackAction(*heal, row->attackActionB);
        heal->ReplaceBattleTargetInfo(target->id().Value, target->position().Value);
        heal->ReplaceBattleAsset("Effects/Missiles/eff_shot_heal", AssetType::Projectile, "");
        heal->ReplaceTimer(BattleRandom(step_).Float(step_.battleName, 0.4f, 0.6f));
        heal->isBattleFiredMissile(true);
        // The missile leaves the hand of the gang member that threw it, when that member's
        // effect is on the field; else from its default start position.
        for (BattleEntity* gang : gangs_->GetEntities()) {
            if (gang->battleUnitZIZUVADAZGangEffect().HealEid != heal->id().Value) continue;
            if (const auto hand = Views::Effect::EffectData::BonePosition(*gang, BONE_NAME))
                heal->ReplaceBattleAttackCustomStartPos(*hand);
            // Each heal has one gang entity, so the search ends at the match even when no hand
            // position is found.
            break;
        }
    }
}

// ---- gang end ----

GangEffectDestroySystem::GangEffectDestroySystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(
          Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &BattleMatcher::BattleUnitZIZUVADAZGangEffect()}))) {}

bool GangEffectDestroySystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->hasTimer() && e->hasBattleUnitZIZUVADAZGangEffect() && e->timer().Value <= 0.0f;
}

// The 5 s set in Fire end the gang entity whether or not its heal was ever launched.
void GangEffectDestroySystem::ExecuteEntities(std::vector<BattleEntity*>& gangs) {
    for (BattleEntity* gang : gangs) gang->isBattleDestroyed(true);
}

}  // namespace Battle::Kits
