/*
 * Casts two kinds of monster skill, ends the dash that one of them starts, and runs two
 * normal-attack states. Each Fire takes an attack group, creates an attack in it and puts the
 * bonus, hit effects and attack action on that attack. The dash is split in two: Fire puts attack
 * sequence 0 on the owner, and the reactive system later sees that sequence run out and hands the
 * unit its steering back. The combat states walk a group of attacking units and build the hits in
 * ProcessNormalAttack.
 */
#include "game/battle/monsters/MonsterBases.h"

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Monsters {

// ---- dash strike ----

ActiveSkillSystem_DASH_TYPE::ActiveSkillSystem_DASH_TYPE(Systems::StepContext& step, std::string categoryID)
    : MonsterSkill(step, std::move(categoryID), Guard::Target) {}

// target is dereferenced without a null test, so Fire needs one on every call; the constructor
// asks for Guard::Target. valueA is a percentage: 150 gives a bonus of 1.5.
bool ActiveSkillSystem_DASH_TYPE::Fire(BattleEntity&, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) {
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    if (BattleEntity* hit = Logic().CreateMeleeAttackEntity(owner, *target, group, ATK_INTERVAL, 1, true)) {
        hit->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
        SetHitEffects(*hit, owner, HitFx::Damage, UnitHitEffectType::Front);
        hit->isBattleMainAttack(true);
        Logic().AddAttackAction(*hit, row.attackActionA);
    }
    // Done even when no hit was created. Index 0 must match the index
    // DashTypeSkillAttackSequenceSystem tests, and the sequence and the move share DASH_DURATION
    // so that the dash end comes when the unit arrives; changing one alone would cut the move
    // short or leave the unit waiting.
    owner.ReplaceBattleUnitAttackSequence(0, DASH_DURATION, true);
    Logic().ProcessUnitDash(owner, target->position().Value, DASH_DURATION);
    return true;
}

// ---- dust cloud ----

ActiveSkillSystem_ZIRAZ_TYPE_SKILL::ActiveSkillSystem_ZIRAZ_TYPE_SKILL(Systems::StepContext& step, std::string categoryID)
    : MonsterSkill(step, std::move(categoryID), Guard::Owner) {}

bool ActiveSkillSystem_ZIRAZ_TYPE_SKILL::Fire(BattleEntity&, BattleEntity& owner, BattleEntity*, const UnitActiveSkill& row) {
    // With the default times this is 2.3333 - 0.5 = 1.8333 s, so the owner can be targeted again
    // half a second before the splash is due.
    owner.ReplaceBattleUnitStatusNontargetable(CLEAN_EFF_TIME - DUST_EFF_TIME);
    // Taken once, so the splash, the effect group and both dust effects share one point even if
    // the owner moves later.
    const Vector2 cloud = BlastPoint(owner);
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    if (BattleEntity* splash = Logic().CreateSplashAttackEntityByPos(owner, group, cloud, 100.0f, CLEAN_EFF_TIME, 1, true)) {
        splash->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
        SetHitEffects(*splash, owner, HitFx::Damage, UnitHitEffectType::BoundingBox);
        splash->ReplaceBattleNoDamageAttack(true);
        Logic().AddAttackAction(*splash, row.attackActionA);
        if (DISPEL_ATK) splash->isBattleAttackDispel(true);
    }
    const auto* gd = owner.hasBattleGDUnit() ? owner.battleGDUnit().GDUnit : nullptr;
    // The cloud's effect group stands at the cloud point at once.
    if (gd != nullptr)
        effects_.ShowGroup(*step_.battle, Kits::SkillEffectGroup(step_, gd->viewID, 0), cloud, owner.battleFaceDir().Value);
    // The dust rises, then clears: the first two entries of the unit's skill-effect asset.
    const IMonsterSkillViews* views = Views();
    const auto entries = views != nullptr && gd != nullptr ? views->SkillEffectEntries(gd->viewID) : std::nullopt;
    // The attack is already set up by now, so missing view data costs just the dust effects and
    // the skill still reports success.
    if (!entries || entries->size() < 2) return true;
    const float delays[2] = {DUST_EFF_TIME, CLEAN_EFF_TIME};
    // Entry 0 is shown after 0.5 s and entry 1 after 2.3333 s, the moment the splash is due;
    // entries past the second are not used.
    for (std::size_t i = 0; i < 2; ++i) {
        const SkillEffectEntry& entry = (*entries)[i];
        std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
        data->pos = cloud;
        data->faceDir = owner.battleFaceDir().Value;
        data->lifeTime = 5.0f;
        data->prefabID = entry.prefabID;
        data->scale = entry.scale;
        data->faceDirType = static_cast<Views::Effect::EffectFaceDirType>(entry.faceDirType);
        data->revisedPos = entry.revisedPos;
        data->Initialize(_battleName);
        effects_.Show(*step_.battle, std::move(data), delays[i]);
    }
    return true;
}

// ---- dash end ----

namespace {

class DashTypeSkillAttackSequenceSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    // The collector gathers units whose attack sequence changed, so a unit is looked at after such
    // a change and not on every step.
    explicit DashTypeSkillAttackSequenceSystem(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitAttackSequence())),
          step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        // isEnabled comes first because a collected entity may have been destroyed since, and the
        // presence test must come before Duration is read. A sequence with time left is dropped
        // until its next change.
        return e->isEnabled() && Dashes(*e) && e->hasBattleUnitAttackSequence() &&
               e->battleUnitAttackSequence().Duration <= 0.0f;
    }

    void ExecuteEntities(std::vector<BattleEntity*>& units) override {
        for (BattleEntity* unit : units) {
            // Only sequence 0 is the dash; a unit whose sequence has another index keeps its
            // movement as it is.
            if (unit->battleUnitAttackSequence().Index != 0) continue;
            step_.Logic().StopUnit(*unit);
            if (unit->hasBattleUnitJumpSpeed()) unit->RemoveBattleUnitJumpSpeed();
            unit->isBattleDisableSteering(false);
        }
    }

private:
    // GOLEM_10 runs the same dash, so its dash ends here too: without it the golem would keep
    // its steering off and its jump speed, and dash again whenever its move speed changes.
    static bool Dashes(const BattleEntity& e) {
        if (e.isBattleUnitFamilyHUMAN_L_018() || e.isBattleUnitFamilyGOLEM_9() || e.isBattleUnitFamilyOGRE_10()) return true;
        const auto* gd = e.hasBattleGDUnit() ? e.battleGDUnit().GDUnit : nullptr;
        return gd != nullptr && gd->family == "GOLEM_10";
    }

    Systems::StepContext& step_;
};

}  // namespace

std::unique_ptr<Ecs::ISystem> MakeDashTypeSkillAttackSequenceSystem(Systems::StepContext& step) {
    return std::make_unique<DashTypeSkillAttackSequenceSystem>(step);
}

// ---- mob attack states ----

DELIVERY_MOBCombatStateAttackSystem::DELIVERY_MOBCombatStateAttackSystem(Systems::StepContext& step)
    : UnitCombatStateAttackSystemBase(step),
      served_(&step.battle->GetGroup(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateAttack()})
              .AndAnyOf({&BattleMatcher::BattleUnitFamilyDELIVERY_MOB(), &BattleMatcher::BattleUnitFamilyHUMAN_M_NEW_004()}))) {}

void DELIVERY_MOBCombatStateAttackSystem::Execute() {
    if (served_->count() == 0) return;
    ProcessUnits(*served_);
}

void DELIVERY_MOBCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    const float interval = Kits::EventTime(unitE, Views::SpineInfo::EventT::attack, "atk_interval");
    for (std::int32_t i = 0; i < HIT_COUNT; ++i) {
        // With a pre-attack delay of 0.3 s and an interval of 0.1 s the hits fall at 0.3, 0.4,
        // 0.5, 0.6 and 0.7 s, all in one group.
        BattleEntity* hit = Logic().CreateMeleeAttackEntity(unitE, targetE, group,
                                                            PreAtkDelay(unitE) + interval * static_cast<float>(i), HIT_COUNT,
                                                            true);
        if (hit == nullptr) continue;
        // The search AI runs once per attack, with the first hit, instead of five times; the later
        // hits get just the normal-attack flag.
        if (i == 0) {
            MarkNormal(*hit, true);
            ProcessHitSearchAI(unitE);
        } else {
            hit->isBattleNormalAttack(true);
        }
    }
}

TUBA_MOBCombatStateAttackSystem::TUBA_MOBCombatStateAttackSystem(Systems::StepContext& step)
    : UnitCombatStateAttackSystemBase(step),
      family_(AttackingUnits(BattleMatcher::BattleUnitFamilyTUBA_MOB())) {}

void TUBA_MOBCombatStateAttackSystem::Execute() {
    if (family_->count() == 0) return;
    ProcessUnits(*family_);
}

// The target is not used: the line starts at the unit's own position and follows its facing.
void TUBA_MOBCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity&) {
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    const auto* values = Kits::ActionValues(step_, unitE);
    if (values == nullptr) throw ZRException("TUBA_MOB has no action values");
    const bool right = unitE.battleFaceDir().Value == GameEnums::DirX::Right;
    // Speed and push carry the direction in their sign: facing left with valueB 3 gives speed -10
    // and push -3. The reach has no sign: valueA 2 plus an attack range of 1.5 is 3.5.
    BattleEntity* line = Logic().CreatePenetrationAttackEntity(unitE, group, unitE.position().Value, right ? 10.0f : -10.0f,
                                                               values->valueA + unitE.battleFinalStatAtkRange().Value,
                                                               PreAtkDelay(unitE), 2, true);
    if (line != nullptr) {
        line->ReplaceBattleAttackPushUnit(100.0f, right ? values->valueB : -values->valueB, GameEnums::UnitPushType::NONE);
        line->isBattleNormalAttack(true);
        line->isBattleMainAttack(true);
    }
    ProcessHitSearchAI(unitE);
}

}  // namespace Battle::Monsters
