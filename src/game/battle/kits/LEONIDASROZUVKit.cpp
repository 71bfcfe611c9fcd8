/*
 * Runs two heroes' skills, each in two stages: Fire does the first and a reactive system the
 * second. For LEONIDAS, Fire sets a timer component, LeonidasTimerStatueDurationSystem lowers it
 * step by step, and StatueFinish acts once it is at zero or below. For ROZUV, Fire sends a follow
 * missile, and SkillAttackHealGen answers its hit flag with heals. The state between the stages
 * lies in components on the entities, not in the systems.
 */
#include "game/battle/kits/LEONIDASROZUVKit.h"

#include <string>

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"
#include "game/meta/ViewConstantService.h"
#include "game/battle/kits/ShotSupport.h"
#include "game/battle/step/MissileViews.h"

namespace Battle::Kits {
namespace {

// Woken by changes of the statue timer, of which Filter keeps those that have run out. The timer
// stays on the unit afterwards; as the countdown no longer replaces a value at zero or below, the
// finish is not repeated until Fire sets a new time.
class StatueFinish final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit StatueFinish(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitLEONIDASTimerStatueDuration())),
          step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        // Zero need not be hit exactly: 0.05 left and a step of 0.1 give -0.05, which passes as
        // well.
        return e->isEnabled() && e->hasBattleUnitLEONIDASTimerStatueDuration() &&
               e->battleUnitLEONIDASTimerStatueDuration().Value <= 0.0f;
    }
    void ExecuteEntities(std::vector<BattleEntity*>& units) override {
        for (BattleEntity* unit : units) {
            AnimCommand(*unit, GameEnums::UnitAnimCommand::LEONIDAS_StatueFinish);
            // The row belongs to the skill id the unit holds now, at the end of the phase.
            const auto& row = GameSkillRow(step_, unit->battleActiveSkillCurrentID().Value);
            // The effect set itself does nothing for a unit out of combat.
            step_.Logic().ActivateActiveSkillBuffs(row.strValueB, *unit, *unit, -1, 0.0f);
        }
    }

private:
    Systems::StepContext& step_;
};

// The heal missile of the skin: one of its non-empty "HEAL_1" to "HEAL_3" ids, drawn on the
// battle stream (by the view constants when the view data has them). A skin without any is a
// content error either way; a battle without view data has no art to pick from and sends the
// heal without one (no draw).
std::string HealProjectile(Systems::StepContext& step, const GameData::JsonObject::Unit* gd) {
    static constexpr const char* kHealKeys[] = {"HEAL_1", "HEAL_2", "HEAL_3"};
    if (gd == nullptr || step.kitViews == nullptr) return {};
    // The view constants go first; the table below is asked only in a battle that has none.
    if (const Meta::IViewConstantService* constants = ViewConstantsOf(step))
        return constants->Young_GetHealPrefabPath(step.battleName, gd->viewID).value_or(std::string());
    const std::vector<std::string>& ids = PresentSkinEffects(step, gd->family, gd->viewID, kHealKeys);
    if (ids.empty()) throw ZRException("the ROZUV skin " + gd->viewID + " has no heal effect");
    return BattleRandom(step).Element(step.battleName, ids);
}

// The skill missile of the skin ("SKILL"); "" without one.
const std::string& SkillMissile(const Systems::StepContext& step, const BattleEntity& owner) {
    static constexpr const char* kSkillKeys[] = {"SKILL"};
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    const auto* gd = owner.hasBattleGDUnit() ? owner.battleGDUnit().GDUnit : nullptr;
    if (gd == nullptr) return none;
    const std::vector<std::string>& ids = ServedSkinEffects(
        step, gd->family, gd->viewID, kSkillKeys, [](const Meta::IViewConstantService& c, const std::string& viewID) {
            return std::vector<std::optional<std::string>>{c.Young_GetSkillMissilePrefabPath(viewID)};
        });
    return ids.empty() ? none : ids.front();
}

// Turns the hit of a ROZUV skill missile into heals for her team. The missile itself carries what
// is needed, her team, unit row and current skill id, in its attacker info, so her own entity is
// not looked up here.
class SkillAttackHealGen final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit SkillAttackHealGen(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleFollowFireAttack())),
          step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        // A missile still on its way is turned down here; normal attacks are sorted out next, so
        // that her plain shots send no heals.
        if (!e->isEnabled() || !e->hasBattleFollowFireAttack() || !e->battleFollowFireAttack().TargetHit) return false;
        if (e->isBattleNormalAttack() || !e->hasBattleAttackerInfo()) return false;
        const auto* gd = e->battleAttackerInfo().GDUnit;
        return gd != nullptr && gd->family == "ROZUV";
    }
    void ExecuteEntities(std::vector<BattleEntity*>& missiles) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* missile : missiles) {
            // Taken by value, so that the entities created below cannot change it during the loop.
            const auto info = missile->battleAttackerInfo();
            std::vector<BattleEntity*> heals = logic.GetTargetableUnitsOfTeam(info.Team);
            if (heals.empty()) continue;
            Systems::IFollowMissileView* view =
                step_.missileViews ? step_.missileViews->FollowMissileView(missile->id().Value) : nullptr;
            // The heals start from the drawn position, so a missile without a view sends none, and
            // nothing is drawn on the random stream for it.
            if (view == nullptr) continue;
            const auto& row = GameSkillRow(step_, info.currentActiveSkillID);
            if (row.strValueA == "ONE") {
                // If the search finds nobody, the list stays whole and the heal goes to all
                // targetable allies.
                if (BattleEntity* one = logic.GetTargetUnitByAISearchType(heals, info.Eid, row.strValueB, row.strValueC, row.id)) {
                    heals = {one};
                }
            }
            // The burst is where the missile is drawn, as the next ZURE shot leaves from.
            const Vector2 burst = view->GetMissilePosition();
            // One attack group is shared by all heals of a burst.
            const std::int32_t group = logic.CreateAttackGroupEntity(info.Eid, AttackSuspendFlag::None)->id().Value;
            for (BattleEntity* unit : heals) {
                // Per ally: the heal effect, then the flight time.
                const std::string projectile = HealProjectile(step_, info.GDUnit);
                // Both draws use the battle's random stream, so swapping them or adding one would
                // shift the draws that come after. The flight takes 0.5 to 1.0.
                const float flight = BattleRandom(step_).Float(step_.battleName, 0.5f, 1.0f);
                BattleEntity* heal = logic.CreateCurveHealEntity(info, *unit, group, 0.0f, flight, projectile, true);
                // The row holds percent and the bonus a fraction: 150 becomes 1.5.
                heal->ReplaceBattleActiveSkillBonus(row.valueB / 100.0f);
                heal->ReplaceBattleAttackCustomStartPos(burst);
                heal->isBattleAttackForceCreateMissile(true);
                logic.AddAttackAction(*heal, row.attackActionB);
            }
        }
    }

private:
    Systems::StepContext& step_;
};

}  // namespace

// ---- LEONIDAS ----

bool ActiveSkillSystem_LEONIDAS::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    // "ONE" strikes a single enemy through the trigger entity itself; any other text lays an area
    // at his position. Both ways carry attackActionA.
    if (row.strValueA == "ONE") {
        std::vector<BattleEntity*> candidates = Logic().GetTargetableUnitsOfTeam(Logic().GetOppositeTeam(owner));
        BattleEntity* target = Logic().GetTargetByAITargetType(GameEnums::UnitAIFirstTargetType::NONE,
                                                               GameEnums::UnitAISecondTargetType::TAUNT_SPECIAL, &candidates,
                                                               &owner);
        // Without a target only the strike is left out; the statue phase and the buffs below still
        // start.
        if (target != nullptr) {
            // The trigger carries his attacker snapshot, so the features act as his.
            Logic().AddAttackAction(trigger, row.attackActionA);
            Logic().ProcessAttackActionFeaturesToTarget(trigger, *target, true, 0.0f, GameEnums::AATargetType::RANGE);
        }
    } else {
        const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
        BattleEntity* area = Logic().CreateArealEffectByPos(owner, group, owner.position().Value,
                                                            GameEnums::EffectTarget::ENEMY, row.valueB, 0.0f, true);
        Logic().AddAttackAction(*area, row.attackActionA);
    }
    // This starts the phase, or restarts one still running. With valueA 3 and steps of 0.5, the
    // sixth countdown reaches 0 and StatueFinish takes over.
    owner.ReplaceBattleUnitLEONIDASTimerStatueDuration(row.valueA);
    Logic().ActivateActiveSkillBuffs(row.strValueC, owner, owner, -1, 0.0f);
    return true;
}

LeonidasTimerStatueDurationSystem::LeonidasTimerStatueDurationSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitLEONIDASTimerStatueDuration())) {}

void LeonidasTimerStatueDurationSystem::Execute() {
    if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
    // The loop walks a copy, so that replacing components cannot disturb the group under it.
    group_->GetEntities(copy_);
    const float dt = step_.Delta();
    for (BattleEntity* e : copy_) {
        const float v = e->battleUnitLEONIDASTimerStatueDuration().Value;
        // A finished timer is left alone: replacing it again would wake StatueFinish in each step.
        if (v > 0.0f) e->ReplaceBattleUnitLEONIDASTimerStatueDuration(v - dt);
    }
    // Drops the pointers, so that none is held over to the next step, but keeps the vector's
    // memory.
    copy_.clear();
}

std::unique_ptr<Ecs::ISystem> MakeStatueFinishSystem(Systems::StepContext& step) { return std::make_unique<StatueFinish>(step); }

// ---- ROZUV ----

bool ActiveSkillSystem_YOUNG::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) {
    // The skill counts as fired even when no target is in combat or no missile could be made; it
    // then has no effect.
    BattleEntity* target = TargetInCombat(trigger);
    if (target == nullptr) return true;
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    BattleEntity* missile =
        Logic().CreateFollowFireAttackEntity(owner, *target, group, 0.0f, 1, true, SkillMissile(step_, owner));
    if (missile == nullptr) return true;
    // The missile carries attackActionA with valueA as its bonus; attackActionB and valueB of the
    // same row are left for the heals at its hit.
    Logic().AddAttackAction(*missile, row.attackActionA);
    missile->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
    missile->isBattleMainAttack(true);
    return true;
}

std::unique_ptr<Ecs::ISystem> MakeYoungSkillAttackHealGenSystem(Systems::StepContext& step) {
    return std::make_unique<SkillAttackHealGen>(step);
}

}  // namespace Battle::Kits
