#include "game/battle/monsters/CastFrame.h"

#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/HeroKit.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Monsters {

void CastFrame::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    ActiveSkillSystemBase::ExecuteEntities(triggers);
    for (BattleEntity* trigger : triggers) {
        if (!trigger->isBattleDestroyed()) continue;  // still waiting for its pause
        BattleEntity* owner = step_.Entity(trigger->battleActiveSkillTriggered().OwnerEID);
        if (owner == nullptr) continue;
        BattleEntity* target = step_.Entity(trigger->battleTargetInfo().Eid);
        if (guard_ != CastGuard::Target && !IsOwnerValid(owner)) continue;
        if (guard_ != CastGuard::Owner && !Logic().IsBtlUnitInCombat(target)) continue;
        const UnitActiveSkill& row = Kits::CurrentSkillRow(_gdSkillDic, *owner);
        if (!Make(Cast{*trigger, *owner, target, row})) return;
    }
}

LogicService& CastFrame::Logic() const { return step_.Logic(); }

Meta::IRandomService& CastFrame::Random() const { return Kits::BattleRandom(step_); }

std::string CastFrame::SkinEffect(const BattleEntity& owner, const std::string& key) const {
    return Kits::SkinEffectOf(step_, owner, key);
}

std::int32_t CastFrame::Group(const BattleEntity& owner, AttackSuspendFlag flags) const {
    return Logic().CreateAttackGroupEntity(owner.id().Value, flags)->id().Value;
}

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
    return attack;
}

void CastFrame::PlainHitEffects(BattleEntity& attack, UnitHitEffectType placement) {
    attack.ReplaceBattleAttackUnitHitEffect(std::vector<std::string>{"damage_001", "damage_002"},
                                            std::vector<std::string>{"damage_critical"}, placement);
}

void CastFrame::SkinHitEffect(BattleEntity& attack, const BattleEntity& owner, const std::string& key,
                              UnitHitEffectType placement) const {
    const std::vector<std::string> ids{SkinEffect(owner, key)};
    attack.ReplaceBattleAttackUnitHitEffect(ids, ids, placement);
}

void CastFrame::ShowEffect(const std::string& prefabID, Vector2 pos, GameEnums::DirX face, float delay) {
    auto data = std::make_unique<Views::Effect::EffectData>();
    data->pos = pos;
    data->faceDir = face;
    data->prefabID = prefabID;
    data->lifeTime = 5.0f;
    data->Initialize(step_.battleName);
    effects_.Show(*step_.battle, std::move(data), delay);
}

void CastFrame::ShowEffect(std::unique_ptr<Views::Effect::EffectData> data, float delay) {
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
