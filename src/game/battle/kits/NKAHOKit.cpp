#include "game/battle/kits/NKAHOKit.h"

#include <string>

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "game/battle/kits/KitSupport.h"

namespace Battle::Kits {
namespace {

using GameEnums::DirX;

float Ahead(const BattleEntity& unit, float distance) {
    return unit.battleFaceDir().Value == DirX::Right ? distance : -distance;
}

}  // namespace

// ---- skill timing ----

ActiveSkillSystem_NKAHO::ActiveSkillSystem_NKAHO(Systems::StepContext& step) : ActiveSkillSystemBase(step, "NKAHO_SKILL") {}

void ActiveSkillSystem_NKAHO::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    ActiveSkillSystemBase::ExecuteEntities(triggers);
    for (BattleEntity* trigger : triggers) {
        if (!trigger->isBattleDestroyed()) continue;
        BattleEntity* nkaho = step_.Entity(trigger->battleActiveSkillTriggered().OwnerEID);
        if (!IsOwnerValid(nkaho)) continue;
        CurrentSkillRow(_gdSkillDic, *nkaho);  // the row must exist
        const std::int32_t index = trigger->hasBattleUnitNKAHOSkillIndex() ? trigger->battleUnitNKAHOSkillIndex().Value : -1;
        if (index < 0 || index >= static_cast<std::int32_t>(NKAHO_MOTION_NAMES.size())) continue;
        const float event = CustomEventTime(*nkaho, Views::SpineInfo::EventT::attack,
                                            NKAHO_MOTION_NAMES[static_cast<std::size_t>(index)]);
        const float preSkill = nkaho->hasBattleUnitPropertyPreSkillDelay() ? nkaho->battleUnitPropertyPreSkillDelay().Value : 0.0f;
        nkaho->ReplaceBattleUnitNKAHOTimerSkillStart(event - preSkill);
        nkaho->ReplaceBattleUnitNKAHOSkillIndex(index);
    }
}

// ---- start timer ----

TimerNKAHOSkillStartSystem::TimerNKAHOSkillStartSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitNKAHOTimerSkillStart())) {}

void TimerNKAHOSkillStartSystem::Execute() {
    if (step_.ReadyToDeactivate()) return;
    const float delta = step_.Delta();
    for (BattleEntity* e : group_->GetEntities(buffer_)) {
        const float value = e->battleUnitNKAHOTimerSkillStart().Value;
        if (value > 0.0f) e->ReplaceBattleUnitNKAHOTimerSkillStart(value - delta);
    }
}

// ---- skill start ----

NKAHOSkillStartSystem::NKAHOSkillStartSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitNKAHOTimerSkillStart())),
      step_(step) {}

bool NKAHOSkillStartSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->hasBattleUnitNKAHOTimerSkillStart() && e->battleUnitNKAHOTimerSkillStart().Value <= 0.0f;
}

void NKAHOSkillStartSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* nkaho : units) {
        const std::string id = nkaho->hasBattleActiveSkillCurrentID() ? nkaho->battleActiveSkillCurrentID().Value : std::string();
        const auto* row = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(id) : nullptr;
        if (row == nullptr) throw ZRException("No skill row \"" + id + "\" for NKAHO's plant skill");
        const std::int32_t index = nkaho->hasBattleUnitNKAHOSkillIndex() ? nkaho->battleUnitNKAHOSkillIndex().Value : -1;
        switch (index) {
            case static_cast<std::int32_t>(NKAHOPlant::Grab): Grab(*nkaho, *row); break;
            case static_cast<std::int32_t>(NKAHOPlant::Fire): Fire(*nkaho, *row); break;
            case static_cast<std::int32_t>(NKAHOPlant::Spore): Spore(*nkaho, *row); break;
            default: break;
        }
        if (nkaho->hasBattleUnitNKAHOSkillIndex()) nkaho->RemoveBattleUnitNKAHOSkillIndex();
        if (nkaho->hasBattleUnitNKAHOTimerSkillStart()) nkaho->RemoveBattleUnitNKAHOTimerSkillStart();
    }
}

void NKAHOSkillStartSystem::Grab(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row) {
    LogicService& logic = step_.Logic();
    BattleEntity* splash = logic.CreateSplashAttackEntityByPos(nkaho, -1, nkaho.position().Value, GRAB_RADIUS, GRAB_PRE_DELAY, 1, true);
    splash->ReplaceBattleActiveSkillBonus(row.valueB / 100.0f);
    if (!row.attackActionA.empty()) logic.AddAttackAction(*splash, row.attackActionA);
    splash->ReplaceBattleAttackCustomCCEffect("plants_bind_eff_1");
}

void NKAHOSkillStartSystem::Fire(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row) {
    LogicService& logic = step_.Logic();
    const std::vector<BattleEntity*> candidates = logic.GetTargetCandidateUnitsForOppTeam(nkaho.battleTeam().Value);
    if (candidates.empty()) return;
    Meta::IRandomService& random = BattleRandom(step_);
    const std::vector<std::string> effects(FIRE_EFFS.begin(), FIRE_EFFS.end());
    const std::int32_t group = logic.CreateAttackGroupEntity(nkaho.id().Value, AttackSuspendFlag::None)->id().Value;
    BattleEntity* fixed = row.id == "A_NKAHO_MASTER_END" ? random.Element(step_.battleName, candidates) : nullptr;
    for (std::int32_t i = 0; static_cast<float>(i) < row.valueD; ++i) {
        BattleEntity* target = fixed != nullptr ? fixed : random.Element(step_.battleName, candidates);
        const std::string& projectile = random.Element(step_.battleName, effects);
        BattleEntity* missile = logic.CreateCurveFireAttackEntityWithCustomProjectile(
            nkaho, *target, group, static_cast<float>(i) * FIRE_VOLLEY_SPACING, projectile, 1, true);
        if (!row.attackActionB.empty()) logic.AddAttackAction(*missile, row.attackActionB);
        missile->ReplaceBattleActiveSkillBonus(row.valueC / 100.0f);
        if (i == 0) logic.AppendActiveEffects(*missile, nkaho, row.id + "_FIRE", 0.0f);
    }
}

void NKAHOSkillStartSystem::Spore(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row) {
    LogicService& logic = step_.Logic();
    const std::int32_t group = logic.CreateAttackGroupEntity(nkaho.id().Value, AttackSuspendFlag::None)->id().Value;
    const Vector2 at = nkaho.position().Value;
    BattleEntity* area = logic.CreateArealEffectByPos(nkaho, group, Vector2{at.x + Ahead(nkaho, row.valueA), at.y},
                                                      GameEnums::EffectTarget::ENEMY, row.valueA, 0.0f, true);
    if (!row.attackActionC.empty()) logic.AddAttackAction(*area, row.attackActionC);
}

}  // namespace Battle::Kits
