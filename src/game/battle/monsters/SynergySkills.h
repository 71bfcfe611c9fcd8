#pragma once
// The six team synergies: global skills of the user's party that fire on their interval (or
// once, on entry) while the battle is in combat. Three reinforce the owning side's units of one
// region (BAZ heals, DEL readies skills, ROYAL gives an effect set); three strike every unit of
// the other side in combat (GOLDEN by maximum HP, PORT stuns by chance, UNDERDOG pushes by
// chance). The random rolls come from the battle's stream, one per selected unit in group order.
#include <memory>
#include <string>
#include <vector>

#include "game/battle/step/GlobalSkillBase.h"

namespace Battle::Monsters {

/// The synergy base with the unit selection the six share.
class SynergySkill : public Systems::GlobalSkillSystemBase {
public:
    using GlobalSkillSystemBase::GlobalSkillSystemBase;

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) override;
    /// The effect on one selected unit.
    virtual void Apply(BattleEntity& unit, GameEnums::TeamType team) = 0;
    /// Empty: the other side's units in combat; else the trigger team's units of that region.
    virtual const char* Region() const = 0;
};

#define ZR_SYNERGY(NAME, REGION)                                                                           \
    class GlobalSkillSystem_##NAME final : public SynergySkill {                                           \
    public:                                                                                                \
        explicit GlobalSkillSystem_##NAME(Systems::StepContext& step,                                       \
                                          std::shared_ptr<Systems::GlobalSkillTriggerDispatch> d = nullptr) \
            : SynergySkill(step, #NAME, std::move(d)) {}                                                   \
                                                                                                           \
    protected:                                                                                             \
        void Apply(BattleEntity& unit, GameEnums::TeamType team) override;                                 \
        const char* Region() const override { return REGION; }                                             \
    };
ZR_SYNERGY(GS_BAZ_SYNERGY_4, "BAZ")
ZR_SYNERGY(GS_DEL_SYNERGY_4, "DEL")
ZR_SYNERGY(GS_GOLDEN_SYNERGY_4, "")
ZR_SYNERGY(GS_PORT_SYNERGY_4, "")
ZR_SYNERGY(GS_ROYAL_SYNERGY_4, "ROYAL")
ZR_SYNERGY(GS_UNDERDOG_SYNERGY_4, "")
#undef ZR_SYNERGY

/// The six synergy systems in the global-skill feature's order, on the dispatch given.
std::vector<std::unique_ptr<Ecs::ISystem>> MakeSynergySystems(
    Systems::StepContext& step, const std::shared_ptr<Systems::GlobalSkillTriggerDispatch>& dispatch);

}  // namespace Battle::Monsters
