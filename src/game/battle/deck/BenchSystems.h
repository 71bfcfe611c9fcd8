#pragma once
// The bench's own life: bench passive effects, revive timers, the deck HP mirrors and the
// removal of expired loot drops. All are reactive systems.
// - OutFieldUnitAddReviveTimerSystem / InFieldUnitRemoveReviveTimerSystem: when the user
//   team has a bench-revive effect, a fallen unit arriving on the bench starts its revive
//   countdown ("OFD_INTERVAL_REVIVE"), one put into a field slot stops it. Enemy lists are
//   never touched.
// - OutFieldDeckPassiveEffectReviveSystem: a countdown that ran out revives the bench unit
//   with the effect's share of its maximum HP and a full skill cooltime, unless its revive
//   cooldown still runs, in which case it is looked at again next step.
// - OutFieldDeckPassiveEffectHPRecoverSystem / ...CoolReduceSystem: at each tick of their
//   interval they heal living user bench units below the cap ("OFD_HP_RECOVER_MAX_PCT") by a
//   floored share of their maximum HP, or shorten their carried skill cooltime (never below 0);
//   the interval then grows by its constant, so an overshoot shortens the next one.
// - DeckUnitHPSystem / DeckUnitMaxHPSystem: a field unit's current and maximum HP are mirrored
//   onto its deck unit; a unit that falls carries no join cooltime.
// - DropItemRemoveSystem: a loot drop whose lifetime ran out is flagged destroyed.
#include <memory>

#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Deck {

std::unique_ptr<Ecs::ISystem> MakeOutFieldUnitAddReviveTimerSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeInFieldUnitRemoveReviveTimerSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeOutFieldDeckPassiveEffectReviveSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeOutFieldDeckPassiveEffectHPRecoverSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeOutFieldDeckPassiveEffectCoolReduceSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeDeckUnitHPSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeDeckUnitMaxHPSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeDropItemRemoveSystem(Systems::StepContext& step);

}  // namespace Battle::Deck
