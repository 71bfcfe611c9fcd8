/*
 * Builds the reactive systems that keep the deck units up to date while their battle units fight
 * or wait on the bench. HP and maximum HP flow from the battle unit to its deck unit, and the
 * bench effects then work on those stored values. A dead unit on a changed bench list gets a
 * revive interval, loses it on entering the field, and is revived once the interval has run out.
 * The heal and cooldown effects tick in the same style: a filter waits for an interval at or below
 * zero, and the body pushes it forward again. Expired drop items are marked for removal by the
 * same kind of system.
 */
#include "game/battle/deck/BenchSystems.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Deck {
namespace {

using GameEnums::TeamType;
using Utilities::ZRInteger;
using Systems::StepContext;

/// A reactive system whose filter and body are given as functions.
class DeckReactiveSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    using FilterFn = std::function<bool(BattleEntity&)>;
    using BodyFn = std::function<void(std::vector<BattleEntity*>&)>;
    // The functions are kept for the life of the system, so the step context and the groups they
    // capture by reference or pointer must live at least as long.
    DeckReactiveSystem(std::unique_ptr<Ecs::Collector<BattleEntity>> collector, FilterFn filter, BodyFn body)
        : Ecs::ReactiveSystem<BattleEntity>(std::move(collector)), filter_(std::move(filter)), body_(std::move(body)) {}

protected:
    // The enabled test comes first, so the given filter is not run on a disabled entity.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && filter_(*e); }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override { body_(entities); }

private:
    FilterFn filter_;
    BodyFn body_;
};

// A deck unit without an HP component reads as 0 and so counts as dead: it can get a revive
// interval, but no heal and no cooldown reduction.
std::int64_t DeckHP(const BattleEntity& d) { return d.hasBattleDeckUnitHP() ? d.battleDeckUnitHP().Value : 0; }

/// The deck units of the user team's bench, in slot order (ids below 0 and ids without a deck
/// unit left out); empty without a bench list.
void UserBench(StepContext& step, std::vector<BattleEntity*>& out) {
    // Callers pass the same vector again on later runs, so it is emptied even when there is no
    // bench.
    out.clear();
    const BattleEntity* bench = step.Logic().GetOutFieldUnitsEntity(TeamType::User);
    if (bench == nullptr) return;
    for (std::int32_t id : bench->battleDeckOutFieldUnits().WorldEids) {
        if (id < 0) continue;
        if (BattleEntity* d = ContextsExtensions::GetEntityWithBattleDeckUnit(*step.battle, id)) out.push_back(d);
    }
}

/// The user team's bench-revive effect, none when the party has none.
BattleEntity* ReviveEffect(Ecs::Group<BattleEntity>& benchEffects) {
    // The first match in the group decides; the percentages of several revive effects are not
    // added up.
    for (BattleEntity* e : benchEffects) {
        if (e->hasBattleDeckPassiveEffectOutFieldRevive()) return e;
    }
    return nullptr;
}

/// The deck units of a collected slot list that is not the enemy team's.
template <class Fn>
void ForDeckUnitsOfList(StepContext& step, const BattleEntity& list, const std::vector<std::int32_t>& ids, Fn&& fn) {
    // A list without a team is let through, as only an explicit enemy team is turned away.
    if (list.hasBattleTeam() && list.battleTeam().Value == TeamType::Enemy) return;
    for (std::int32_t id : ids) {
        if (id < 0) continue;
        if (BattleEntity* d = ContextsExtensions::GetEntityWithBattleDeckUnit(*step.battle, id)) fn(*d);
    }
}

}  // namespace

// Starts the revive wait of dead units when the bench list changes. The change of the list is the
// only trigger here: a revive effect that appears later starts no wait until the list changes
// again.
std::unique_ptr<Ecs::ISystem> MakeOutFieldUnitAddReviveTimerSystem(StepContext& step) {
    auto* effects = &step.battle->GetGroup(BattleMatcher::BattleDeckPassiveEffectOutFieldInst());
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::BattleDeckOutFieldUnits()),
        [](BattleEntity& e) { return e.hasBattleDeckOutFieldUnits(); },
        [&step, effects](std::vector<BattleEntity*>& lists) {
            if (ReviveEffect(*effects) == nullptr) return;
            for (BattleEntity* list : lists) {
                // A copy of the ids, so the walk does not depend on the list component staying as
                // it is.
                const std::vector<std::int32_t> ids = list->battleDeckOutFieldUnits().WorldEids;
                ForDeckUnitsOfList(step, *list, ids, [&step](BattleEntity& d) {
                    // HP of 0 or less counts as dead. A unit that is already waiting keeps its
                    // interval, so further changes of the list do not start the wait again.
                    if (DeckHP(d) > 0 || d.hasBattleDeckPassiveEffectOutFieldReviveInterval()) return;
                    d.AddBattleDeckPassiveEffectOutFieldReviveInterval(step.Constant("OFD_INTERVAL_REVIVE"));
                });
            }
        });
}

// The counterpart of the system above: a unit that stands in the field list loses its revive wait,
// so it cannot be revived by the bench effect while it is out there.
std::unique_ptr<Ecs::ISystem> MakeInFieldUnitRemoveReviveTimerSystem(StepContext& step) {
    auto* effects = &step.battle->GetGroup(BattleMatcher::BattleDeckPassiveEffectOutFieldInst());
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::BattleDeckInFieldUnits()),
        [](BattleEntity& e) { return e.hasBattleDeckInFieldUnits(); },
        [&step, effects](std::vector<BattleEntity*>& lists) {
            if (ReviveEffect(*effects) == nullptr) return;
            for (BattleEntity* list : lists) {
                const std::vector<std::int32_t> ids = list->battleDeckInFieldUnits().WorldEids;
                ForDeckUnitsOfList(step, *list, ids, [](BattleEntity& d) {
                    if (d.hasBattleDeckPassiveEffectOutFieldReviveInterval()) d.RemoveBattleDeckPassiveEffectOutFieldReviveInterval();
                });
            }
        });
}

// Revives a bench unit whose interval has run out, unless its own revive cooldown still runs. A
// revive sets HP from the maximum, puts the skill on its full cooldown, ends the interval and
// starts the revive cooldown.
std::unique_ptr<Ecs::ISystem> MakeOutFieldDeckPassiveEffectReviveSystem(StepContext& step) {
    auto* effects = &step.battle->GetGroup(BattleMatcher::BattleDeckPassiveEffectOutFieldInst());
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::BattleDeckPassiveEffectOutFieldReviveInterval()),
        [](BattleEntity& e) {
            // The collector reports changes of the interval, so units that are still counting down
            // arrive here too and are turned away.
            return e.hasBattleDeckPassiveEffectOutFieldReviveInterval() &&
                   e.battleDeckPassiveEffectOutFieldReviveInterval().Value <= 0.0f;
        },
        [&step, effects](std::vector<BattleEntity*>& units) {
            const BattleEntity* revive = ReviveEffect(*effects);
            if (revive == nullptr) return;
            const float pct = revive->battleDeckPassiveEffectOutFieldRevive().Pct;
            for (BattleEntity* d : units) {
                const float cooldown = d->hasBattleDeckTimerOFDReviveCooltime() ? d->battleDeckTimerOFDReviveCooltime().Value : 0.0f;
                // Writing the interval back with its own value raises the change that the
                // collector listens for. Without that write the unit would not be collected again
                // by this pass and could miss the end of its cooldown.
                if (cooldown > 0.0f) {
                    // Looked at again next step, until the revive cooldown has run out.
                    d->ReplaceBattleDeckPassiveEffectOutFieldReviveInterval(d->battleDeckPassiveEffectOutFieldReviveInterval().Value);
                    continue;
                }
                const std::int64_t maxHP = d->hasBattleDeckUnitMaxHP() ? d->battleDeckUnitMaxHP().Value : 0;
                // Pct is in percent: 30 with a maximum of 1000 gives about 300 HP. A missing
                // maximum counts as 0.
                d->ReplaceBattleDeckUnitHP(Math::FloatMulti(maxHP, pct / 100.0f));
                if (d->hasBattleDeckMaxSkillCooltime()) {
                    d->ReplaceBattleDeckTimerSkillCooltime(d->battleDeckMaxSkillCooltime().Value);
                }
                // With the interval gone, a later death can start a new wait, because the add
                // system skips units that still have one.
                d->RemoveBattleDeckPassiveEffectOutFieldReviveInterval();
                // The old cooldown is at or below zero here, and adding it carries the overshoot
                // along: -0.02 with a constant of 60 would give 59.98.
                d->ReplaceBattleDeckTimerOFDReviveCooltime(cooldown + step.Constant("OFD_REVIVE_COOLTIME"));
                if (step.battle->hasBattlePersevereTriggeredWorldUnitEids() && d->hasBattleDeckUnit()) {
                    // Works on a copy of the set and writes it back only when the unit was in it,
                    // so no change is raised for nothing. Afterwards the revived unit no longer
                    // counts as having triggered its persevere.
                    auto eids = step.battle->battlePersevereTriggeredWorldUnitEids().Eids;
                    if (eids.erase(d->battleDeckUnit().WorldEid) > 0) {
                        step.battle->ReplaceBattlePersevereTriggeredWorldUnitEids(std::move(eids));
                    }
                }
            }
        });
}

// Heals the living bench units of the user team on each tick of the effect. The captured vector is
// scratch space, refilled for each effect.
std::unique_ptr<Ecs::ISystem> MakeOutFieldDeckPassiveEffectHPRecoverSystem(StepContext& step) {
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::BattleDeckPassiveEffectOutFieldHPRecoverGlobalInterval()),
        [](BattleEntity& e) {
            return e.hasBattleDeckPassiveEffectOutFieldHPRecoverGlobalInterval() &&
                   e.battleDeckPassiveEffectOutFieldHPRecoverGlobalInterval().Value <= 0.0f;
        },
        [&step, bench = std::vector<BattleEntity*>{}](std::vector<BattleEntity*>& effects) mutable {
            for (BattleEntity* effect : effects) {
                // Skips the interval write below as well, so without a bench list the tick is not
                // used up and stays due.
                if (step.Logic().GetOutFieldUnitsEntity(TeamType::User) == nullptr) continue;
                const float pct = effect->hasBattleDeckPassiveEffectOutFieldHPRecover()
                                      ? effect->battleDeckPassiveEffectOutFieldHPRecover().Pct
                                      : 0.0f;
                const float cap = step.Constant("OFD_HP_RECOVER_MAX_PCT") / 100.0f;
                UserBench(step, bench);
                for (BattleEntity* d : bench) {
                    const std::int64_t hp = DeckHP(*d);
                    // Dead units are not healed; bringing them back is left to the revive system.
                    if (hp < 1 || !d->hasBattleDeckUnitMaxHP()) continue;
                    const std::int64_t maxHP = d->battleDeckUnitMaxHP().Value;
                    // The cap decides who is healed, not how far. With a cap of 50 percent, a
                    // maximum of 1000 and a heal of 10 percent, a unit at 499 goes to about 599,
                    // while one at 500 gets nothing.
                    if (ZRInteger::Rate(hp, maxHP) >= static_cast<double>(cap)) continue;
                    const std::int64_t heal = Math::FloatMulti(maxHP, pct / 100.0f);
                    // The sum is held at the maximum, which matters when the cap lies close to 100
                    // percent.
                    d->ReplaceBattleDeckUnitHP(std::min(hp + heal, maxHP));
                }
                // Written in place: the tick's own interval change is no new event.
                effect->battleDeckPassiveEffectOutFieldHPRecoverGlobalInterval().Value += step.Constant("OFD_INTERVAL_HP_RECOVER");
            }
        });
}

// Shortens the skill cooldown of the living bench units by a fixed number of seconds on each tick.
// Unlike the heal it has no test for a bench list: without one UserBench yields nothing and the
// interval still moves on.
std::unique_ptr<Ecs::ISystem> MakeOutFieldDeckPassiveEffectCoolReduceSystem(StepContext& step) {
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::BattleDeckPassiveEffectOutFieldCoolReduceGlobalInterval()),
        [](BattleEntity& e) {
            return e.hasBattleDeckPassiveEffectOutFieldCoolReduceGlobalInterval() &&
                   e.battleDeckPassiveEffectOutFieldCoolReduceGlobalInterval().Value <= 0.0f;
        },
        [&step, bench = std::vector<BattleEntity*>{}](std::vector<BattleEntity*>& effects) mutable {
            for (BattleEntity* effect : effects) {
                const float second = effect->hasBattleDeckPassiveEffectOutFieldCoolReduce()
                                         ? effect->battleDeckPassiveEffectOutFieldCoolReduce().Second
                                         : 0.0f;
                UserBench(step, bench);
                for (BattleEntity* d : bench) {
                    if (DeckHP(*d) < 1 || !d->hasBattleDeckTimerSkillCooltime()) continue;
                    // Held at zero: 3 seconds left with a reduction of 5 gives 0, not -2.
                    d->ReplaceBattleDeckTimerSkillCooltime(Math::Max(0.0f, d->battleDeckTimerSkillCooltime().Value - second));
                }
                // Added to the old value, not set, so a late tick does not shift the rhythm: -0.1
                // plus an interval of 5 would leave 4.9. The in-place write raises no change
                // event, as in the heal.
                effect->battleDeckPassiveEffectOutFieldCoolReduceGlobalInterval().Value += step.Constant("OFD_INTERVAL_COOL_REDUCE");
            }
        });
}

// Copies the HP of a battle unit to its deck unit whenever it changes. This is how a death in the
// field becomes visible to the bench systems, which read the deck value.
std::unique_ptr<Ecs::ISystem> MakeDeckUnitHPSystem(StepContext& step) {
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::BattleCurHP()),
        [](BattleEntity& e) { return e.isBattleUnit() && e.hasBattleUnitWorldEid() && e.hasBattleCurHP(); },
        [&step](std::vector<BattleEntity*>& units) {
            for (BattleEntity* u : units) {
                BattleEntity* d = ContextsExtensions::GetEntityWithBattleDeckUnit(*step.battle, u->battleUnitWorldEid().Value);
                // Battle units whose id has no deck unit are passed over.
                if (d == nullptr) continue;
                const std::int64_t hp = u->battleCurHP().Value;
                d->ReplaceBattleDeckUnitHP(hp);
                // A unit that has just died has its join cooldown set to zero.
                if (hp <= 0) d->ReplaceBattleDeckTimerJoinCooltime(0.0f);
            }
        });
}

// Keeps the maximum that the bench heal and revive calculate with. The current HP is not rescaled
// when the maximum changes.
std::unique_ptr<Ecs::ISystem> MakeDeckUnitMaxHPSystem(StepContext& step) {
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::BattleFinalStatHP()),
        [](BattleEntity& e) { return e.isBattleUnit() && e.hasBattleUnitWorldEid() && e.hasBattleFinalStatHP(); },
        [&step](std::vector<BattleEntity*>& units) {
            for (BattleEntity* u : units) {
                BattleEntity* d = ContextsExtensions::GetEntityWithBattleDeckUnit(*step.battle, u->battleUnitWorldEid().Value);
                if (d != nullptr) d->ReplaceBattleDeckUnitMaxHP(u->battleFinalStatHP().Value);
            }
        });
}

// Marks a drop item as destroyed once its timer is at zero or below; the entity itself is not
// deleted here.
std::unique_ptr<Ecs::ISystem> MakeDropItemRemoveSystem(StepContext& step) {
    return std::make_unique<DeckReactiveSystem>(
        step.battle->CreateCollector(BattleMatcher::AllOf({&BattleMatcher::Timer(), &BattleMatcher::BattleDropItem()})),
        [](BattleEntity& e) { return e.hasTimer() && e.hasBattleDropItem() && e.timer().Value <= 0.0f; },
        [](std::vector<BattleEntity*>& drops) {
            for (BattleEntity* drop : drops) drop->isBattleDestroyed(true);
        });
}

}  // namespace Battle::Deck
