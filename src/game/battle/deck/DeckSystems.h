#pragma once
// The deck's request systems: retreat, join and swap, and the deck AI that asks for swaps.
//
// Requests are Battle entities of their own, made by the input systems (the party panel) or
// the deck AI. Each system handles its requests in group order: while the battle manager is
// paused a request waits untouched; otherwise it is flagged destroyed (the step's cleanup
// destroys it) and applied. The systems trust what the requester checked (an empty slot, a
// finished cooltime); a request that names a unit without a deck entity, a slot outside its
// list or a missing list changes nothing and logs a warning.
//
// A join or swap in Combat of a unit with HP queues its drop on the team's dropper (it lands
// 0.88 s later), counts it as entered and shows a warp effect where it will land; outside
// Combat, or for a fallen unit, only the bookkeeping changes. With no opposing unit on the field
// the drop aims at the team's own spawn column. A unit sent back to the bench before its drop
// landed has that drop cancelled (and its entered count given back).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/deck/DeckField.h"
#include "platform/ecs/Systems.h"

namespace Battle::Deck {

/// Joins bench units into empty field slots. The slot-point kind (the essence incident) aims
/// each drop at the defence point of its field slot instead of the opposing front.
class BattleUnitJoinSystem final : public Ecs::IExecuteSystem {
public:
    BattleUnitJoinSystem(Systems::StepContext& step, bool slotPoint, FieldGeometry geometry = {});
    void Execute() override;

private:
    void Apply(BattleEntity& request);

    DeckField field_;
    bool slotPoint_;
    Ecs::Group<BattleEntity>* requests_;
    Ecs::Group<BattleEntity>* spawners_;
    Ecs::Group<BattleEntity>* droppers_;
    std::vector<BattleEntity*> buffer_;
};

/// Sends field units back to empty bench slots; a fighting unit is flagged to walk off.
class BattleUnitRetreatSystem final : public Ecs::IExecuteSystem {
public:
    explicit BattleUnitRetreatSystem(Systems::StepContext& step, FieldGeometry geometry = {});
    void Execute() override;

private:
    void Apply(BattleEntity& request);

    DeckField field_;
    Ecs::Group<BattleEntity>* requests_;
    std::vector<BattleEntity*> buffer_;
};

/// Exchanges a field unit with a bench unit. The newcomer takes the leaver's place when the
/// leaver was fighting, else lands in front of the opposing line; the slot-point kind lands it
/// on the defence point of the exchanged field slot. A swap naming a source that is not in the
/// field list or a destination that is not on the bench changes nothing.
class BattleUnitSwapSystem final : public Ecs::IExecuteSystem {
public:
    BattleUnitSwapSystem(Systems::StepContext& step, bool slotPoint, FieldGeometry geometry = {});
    void Execute() override;

private:
    void Apply(BattleEntity& request);

    DeckField field_;
    bool slotPoint_;
    Ecs::Group<BattleEntity>* requests_;
    Ecs::Group<BattleEntity>* spawners_;
    Ecs::Group<BattleEntity>* droppers_;
    std::vector<BattleEntity*> buffer_;
};

/// Replaces fallen field units of the computer-steered teams (the battle manager's AI team
/// list) with ready bench units through swap requests: the same specialty with the lowest HP
/// rate first, else the first ready bench slot; no bench unit is picked twice in one step.
class BattleDeckAIReactiveSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit BattleDeckAIReactiveSystem(Systems::StepContext& step);

    /// The picks for one team's fallen units, as swap requests.
    void RunAI(GameEnums::TeamType team, const std::vector<BattleEntity*>& deadUnits);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override;

private:
    struct Candidate {
        BattleEntity* deck;
        const std::string* specialty;
    };
    Systems::StepContext& step_;
    // Buffers kept from step to step, so that a fall allocates nothing.
    std::vector<BattleEntity*> user_, enemy_;
    std::vector<GameEnums::TeamType> teams_;
    std::vector<Candidate> candidates_;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs_;
};

}  // namespace Battle::Deck
