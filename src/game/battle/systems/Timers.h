#pragma once
// The countdown systems of a battle step. Every timer is a float number of seconds in a
// component, decreased once per step by delta x rate (the product rounded to float before
// the subtraction) and written back by replacing the component, so reactive readers see it
// in every step in which it moved (the generic timer, whose readers wait for it to run out,
// is written in place while it runs and replaced when it runs out; so is an attack's wind-up,
// but for the missiles and anchors whose readers act on it while it runs). Three kinds differ in
// where the comparison with 0 stands:
// - Guarded (G): a timer at or below 0 is skipped; the reader resets or removes it.
// - Expiring (E): decreased first; at or below 0 the row's expiry runs in the same pass.
// - CheckThenCount (C): at or below 0 the expiry runs and nothing is decreased; so a timer
//   that reaches 0 expires one step later than under E.
// No timer moves while the battle is ready to deactivate. Systems that remove components
// walk a copy of their group kept in one reused list.
#include <string>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {

enum class TimerKind { Guarded, Expiring, CheckThenCount };

/// Adds the named timers of the start of the step, in their order, recording each child's name
/// (the hero and hero-kit timers that belong to the kits are empty named slots for now).
void AddNamedTimers(Feature& tree, StepContext& step, std::vector<std::string>& names);

/// The generic `TimerComponent` countdown (kind G) near the end of the step.
std::unique_ptr<Ecs::ISystem> MakeGenericTimerSystem(StepContext& step);

}  // namespace Battle::Systems
