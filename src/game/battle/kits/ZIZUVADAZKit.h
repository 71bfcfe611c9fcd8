#pragma once
// ZIZUVADAZ's kit. She does not walk: in Move she closes in on her target in short hops with a
// pause between them (her Move state replaces the generic one). She attacks through the generic
// attack state. Her skill calls a gang: beside each of some randomly picked enemies a member
// shows up, strikes it and throws a heal missile at one of her allies.
#include <vector>

#include "game/battle/kits/KitSupport.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/step/ActiveSkillBase.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

/// Pause after a hop, and the first pause on entering Move.
inline constexpr float ZIZUVADAZ_JUMP_STOP_DELAY = 0.1f;

/// Entering Move: she stops and pauses before her first hop.
class ZIZUVADAZCombatStateMoveTransitionOnEnterSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    static constexpr float JUMP_STOP_DELAY = ZIZUVADAZ_JUMP_STOP_DELAY;
    explicit ZIZUVADAZCombatStateMoveTransitionOnEnterSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;

private:
    Systems::StepContext& step_;
};

/// Her Move state, every step: hops towards the aggro target, and Attack once it is in reach
/// between hops. The hop clock counts in move-speed-scaled time.
class ZIZUVADAZCombatStateMoveSystem final : public Ecs::IExecuteSystem {
public:
    static constexpr float JUMP_STOP_DELAY = ZIZUVADAZ_JUMP_STOP_DELAY;
    static constexpr float JUMP_TIME = 0.4f;

    explicit ZIZUVADAZCombatStateMoveSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return family_; }

private:
    void Process(BattleEntity& unit);
    void StartHop(BattleEntity& unit, const BattleEntity& target);

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    Ecs::Group<BattleEntity>* family_;
    std::vector<BattleEntity*> buffer_;
};

/// Her gang strike.
class ActiveSkillSystem_ZIZUVADAZ final : public HeroKit {
public:
    /// From a member's appearance to its strike and heal throw (the float nearest 11/15).
    static constexpr float HIT_DELAY = 11.0f / 15.0f;

    explicit ActiveSkillSystem_ZIZUVADAZ(Systems::StepContext& step);

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    KeptEffects effects_;
};

/// A gang heal whose delay ran out flies at an ally chosen by the skill's search types, or
/// goes when no ally is in combat.
class ZizuvadazHealMissileActivationSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    static constexpr const char* BONE_NAME = "p_eff_heal_1";
    explicit ZizuvadazHealMissileActivationSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& heals) override;

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* gangs_;
};

/// A gang member's anchor goes once its 5 s timer ran out.
class GangEffectDestroySystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit GangEffectDestroySystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& gangs) override;
};

}  // namespace Battle::Kits
