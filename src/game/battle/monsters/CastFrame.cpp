/*
 * Supplies the helpers with which monster skills build melee hits, set hit effects and queue view
 * effects. A system reaches them from its Make, either by deriving from CastFrame or through
 * CastSystem, which runs a stored function. Attacks are created by the logic service, while views
 * pass through effects_.
 */
#include "game/battle/monsters/CastFrame.h"

#include "game/base/meta/RandomService.h"
#include "game/battle/HitEffects.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/HeroKit.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Monsters {

float CastFrame::Event(const BattleEntity& owner, const std::string& name) {
    return Kits::EventTime(owner, Views::SpineInfo::EventT::attack, name);
}

BattleEntity* CastFrame::SimpleMelee(const BattleEntity& owner, const BattleEntity& target, float bonus,
                                     const std::string& attackActionID, float preDelay, UnitHitEffectType placement) const {
    const std::int32_t group = Group(owner, AttackSuspendFlag::None);
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(owner, target, group, preDelay, 1, true);
    attack->ReplaceBattleActiveSkillBonus(bonus);
    SkinHitEffect(*attack, owner, "HIT_EFF", placement);
    attack->isBattleMainAttack(true);
    Logic().AddAttackAction(*attack, attackActionID);
    // The entity is returned so that the caller can still add life steal or replace the hit
    // effects set here.
    return attack;
}

void CastFrame::PlainHitEffects(BattleEntity& attack, UnitHitEffectType placement) {
    ReplaceUnitHitEffect(attack, {"damage_001", "damage_002"}, {"damage_critical"}, placement);
}

void CastFrame::SkinHitEffect(BattleEntity& attack, const BattleEntity& owner, const std::string& key,
                              UnitHitEffectType placement) const {
    const std::string& id = SkinEffect(owner, key);
    ReplaceUnitHitEffect(attack, {id}, {id}, placement);
}

void CastFrame::ShowEffect(const std::string& prefabID, Vector2 pos, GameEnums::DirX face, float delay) {
    std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
    data->pos = pos;
    data->faceDir = face;
    data->prefabID = prefabID;
    data->lifeTime = 5.0f;
    data->Initialize(step_.battleName);
    // Ownership goes to effects_ with the move, so data must not be touched afterwards.
    effects_.Show(*step_.battle, std::move(data), delay);
}

void CastFrame::ShowEffect(std::unique_ptr<Views::Effect::EffectData> data, float delay) {
    // Nothing is filled in here, unlike in the overload above: life time, facing and the
    // Initialize call are the caller's job.
    effects_.Show(*step_.battle, std::move(data), delay);
}

void CastFrame::ShowGroup(Kits::EffectGroupPtr group, Vector2 pos, GameEnums::DirX face) {
    effects_.ShowGroup(*step_.battle, std::move(group), pos, face);
}

std::unique_ptr<Ecs::ISystem> MakeCastSystem(Systems::StepContext& step, std::string categoryID, CastGuard guard,
                                             CastSystem::Fn cast) {
    return std::make_unique<CastSystem>(step, std::move(categoryID), guard, std::move(cast));
}

}  // namespace Battle::Monsters
