/*
 * Makes ZIRAZ's hits with their delays up front, so that a single call sets off the whole combo or
 * the whole skill. The normal attack builds six delayed melee hits in one group; the skill fixes a
 * point, puts one delayed splash there and then shows its effects on the same timing constants. In
 * the skill the hit is made before the effects, so a missing unit row or effect asset costs only
 * the picture.
 */
#include "game/battle/kits/ZIRAZKit.h"

#include <string>
#include <vector>

#include "game/base/ZRException.h"
#include "game/battle/LogicService.h"
#include "game/battle/HitEffects.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/SkillPlacementViews.h"

namespace Battle::Kits {

namespace {

void SetHitEffects(BattleEntity& attack) {
    ReplaceUnitHitEffect(attack, {"damage_001", "damage_002"}, {"damage_critical"}, UnitHitEffectType::BoundingBox);
}
}  // namespace

void ZIRAZCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    // The zone-1 tutorial waits for her second normal attack, and comes once.
    if (step_.manager->hasBtlMgrWave() && step_.manager->btlMgrWave().Zone == 1) {
        // The counter goes from absent to 1 on the first attack and to 2 on the second, which
        // raises the event; at 2 neither branch matches again.
        if (!unitE.hasBattleUnitTutoEventProcessed()) {
            unitE.AddBattleUnitTutoEventProcessed(1);
        } else if (unitE.battleUnitTutoEventProcessed().Count == 1) {
            unitE.ReplaceBattleUnitTutoEventProcessed(2);
            step_.manager->CreateEntity()->AddBtlMgrEventTuto1Unit(unitE.id().Value, 2);
        }
    }
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAttacker);
    bool first = true;
    for (const float delay : NORMAL_ATK_DELAYS) {
        BattleEntity* hit = Logic().CreateMeleeAttackEntity(unitE, targetE, group, delay, 6, true);
        hit->isBattleNormalAttack(true);
        SetHitEffects(*hit);
        // Only the hit at 14/30 s stands for the attack as a whole; without the flag the search AI
        // would run six times per combo.
        if (first) {
            hit->isBattleMainAttack(true);
            hit->isBattleAttackCancellable(true);
            ProcessHitSearchAI(unitE);
            first = false;
        }
    }
}

bool ActiveSkillSystem_ZIRAZ::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    // About 1.83 s, from 2.1 minus 8/30.
    owner.ReplaceBattleUnitStatusNontargetable(CLEAN_EFF_TIME - DUST_EFF_TIME);
    const Vector2 at = SkillEffectPoint(step_.skillPlacement.get(), step_.battleName, owner);
    const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
    BattleEntity* hit = Logic().CreateSplashAttackEntityByPos(owner, group, at, SKILL_RADIUS, CLEAN_EFF_TIME, 1, true);
    // A percentage becomes a factor: 250 gives 2.5.
    hit->AddBattleActiveSkillBonus(row.valueA / 100.0f);
    SetHitEffects(*hit);
    Logic().AddAttackAction(*hit, row.attackActionA);

    // The dust cloud rises at once, then its first two effects: the dust and its clearing.
    const auto* gd = UnitRow(owner);
    if (gd == nullptr) return true;
    const GameEnums::DirX face = owner.battleFaceDir().Value;
    effects_.ShowGroup(*step_.battle, SkillEffectGroup(step_, gd->viewID, 0), at, face);
    const auto* asset = SkillEffectAsset(step_, gd->viewID);
    if (asset == nullptr) return true;
    // Entries past the second are ignored; with fewer, the loop below would read past the end.
    if (asset->effectDatas.size() < 2) throw ZRException("The skill-effect asset " + gd->viewID + " lacks its two effects");
    // The second effect starts at the same 2.1 s as the splash, so picture and damage meet.
    const float delays[2] = {DUST_EFF_TIME, CLEAN_EFF_TIME};
    for (std::size_t k = 0; k < 2; ++k) {
        const Views::Effect::EditableEffectData& entry = asset->effectDatas[k];
        std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
        data->pos = at;
        data->behaviorData = entry.behaviorData;
        data->faceDirType = entry.faceDirType;
        data->prefabID = entry.prefabID;
        data->scale = entry.scale;
        data->faceDir = face;
        data->lifeTime = 5.0f;
        data->Initialize(step_.battleName);
        effects_.Show(*step_.battle, std::move(data), delays[k]);
    }
    return true;
}

}  // namespace Battle::Kits
