#pragma once
// The drop-in of bench units: each step the delays of every team's queued drops count down by
// the battle manager's delta time (0 while paused); a drop whose delay reached 0 becomes a unit
// on the field in that step, in queue order. The unit lands at the recorded target position,
// in front of the target unit when that still exists, never behind its own spawn column, and
// takes the skill cooltime and hit points its deck unit carried on the bench (and may attack at
// once). A dropper whose team has no spawner keeps its drops queued, and a drop whose World
// unit still has a Battle unit on the field (walking off, or lying dead) waits until it is gone.
#include <vector>

#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Deck {

class UnitDropSystem final : public Ecs::IExecuteSystem {
public:
    explicit UnitDropSystem(Systems::StepContext& step);
    void Execute() override;

private:
    bool StillOnField(const UnitDropData& drop) const;
    void Drop(const UnitDropData& drop, GameEnums::TeamType team, const BattleEntity& spawner);

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* droppers_;
    Ecs::Group<BattleEntity>* spawners_;
    std::vector<BattleEntity*> buffer_;
};

}  // namespace Battle::Deck
