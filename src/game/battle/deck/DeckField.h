#pragma once
// What the deck systems share: the field geometry they read, the bookkeeping of the slot lists,
// the unit dropper's queue and the entered count, and where a unit sent from the bench lands.
//
// A party unit is in one of three places: on the bench (its id in the bench list, the deck unit
// flagged out of the field), in a field slot waiting for its drop (its id in the field list and
// a record in its team's dropper, no Battle unit yet), or on the field (a Battle unit carries
// its World id). Lists are changed in place and written back with a replace, so that whoever
// listens for the replace (the party panel, the revive timers) sees every change.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleEntity.h"
#include "contexts/WorldEntity.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Views::Effect {
class EffectData;
}

namespace Battle::Deck {

/// The field's rows as the deck reads them. Members left empty take the battle's own geometry
/// (its position and defence assets, the spawn rows of `Battle::Spawn`); tests set their own.
struct FieldGeometry {
    /// The row a unit joining the given field units lands in, -1 when every row is taken.
    std::function<std::int32_t(const std::vector<BattleEntity*>& inFieldUnits, const WorldEntity& joiner)> slotToJoin;
    /// The row holding a field y.
    std::function<std::int32_t(float y)> ySlotIndex;
    /// Where a unit of a row appears at a spawn column (only its y is read here).
    std::function<Vector2(std::int32_t row, Vector2 basePos)> unitGenPos;
    /// The x of each defence point of the battle, none when it has no defence asset.
    std::function<std::optional<std::vector<float>>()> defUnitPosX;
    /// Shows the warp effect where a unit will land; unset, a "warp_1" effect entity is made.
    std::function<void(Vector2 pos)> warpEffect;
};

/// The deck's view of one battle: its step environment and its field geometry.
class DeckField {
public:
    DeckField(Systems::StepContext& step, FieldGeometry geometry);
    ~DeckField();
    DeckField(const DeckField&) = delete;
    DeckField& operator=(const DeckField&) = delete;

    Systems::StepContext& step() const { return step_; }
    BattleContext& battle() const { return *step_.battle; }

    std::int32_t SlotToJoin(const std::vector<BattleEntity*>& inFieldUnits, const WorldEntity& joiner) const;
    std::int32_t YSlotIndex(float y) const;
    Vector2 UnitGenPos(std::int32_t row, Vector2 basePos) const;
    std::optional<std::vector<float>> DefUnitPosX() const;

    /// The battle manager's pause flag is up.
    bool Paused() const;
    /// Hands every live request of the group to `apply` once, flagged destroyed first; while the
    /// battle is paused the requests wait.
    template <class Apply>
    void TakeRequests(Ecs::Group<BattleEntity>& requests, std::vector<BattleEntity*>& buffer, Apply&& apply) const {
        if (Paused()) return;
        requests.GetEntities(buffer);
        for (BattleEntity* request : buffer) {
            if (!request->isEnabled() || request->isBattleDestroyed()) continue;
            request->isBattleDestroyed(true);
            apply(*request);
        }
        buffer.clear();
    }
    /// The World unit of an id, none when it is missing or has no game-data row.
    WorldEntity* WorldUnit(std::int32_t worldEid) const;
    /// The Battle units of the ids of a field list that are on the field, in list order.
    std::vector<BattleEntity*> FieldUnitsOf(const std::vector<std::int32_t>& worldEids) const;
    /// The first entity of the team in a group (dropper, spawner), none when there is none.
    BattleEntity* FirstOfTeam(Ecs::Group<BattleEntity>& group, GameEnums::TeamType team) const;
    /// The opposing team's front unit: the smallest x for the user team, the largest for the
    /// enemy team (the first one found on a tie); none when the opposing team has no unit.
    BattleEntity* FrontOpposingUnit(GameEnums::TeamType team) const;
    /// Adds to the team's entry of the battle manager's entered count and writes it back.
    void AddEntered(GameEnums::TeamType team, std::int32_t amount) const;
    /// Removes the drops queued for a World unit from its team's dropper (a unit sent back to
    /// the bench before it landed must not land later): the dropper is written back and the
    /// entered count given back for each removed drop. Returns how many were removed.
    std::int32_t CancelQueuedDrops(GameEnums::TeamType team, std::int32_t worldEid) const;
    /// Appends a drop with the usual 0.88 s delay to the dropper and writes it back.
    void QueueDrop(BattleEntity& dropper, std::int32_t worldEid, std::int32_t targetUnitEid, Vector2 targetLastPos) const;
    /// The warp effect where a unit will land.
    void ShowWarp(Vector2 pos);
    /// One of the four card sounds.
    void PlayCardSound() const;
    /// Writes a list entity's field or bench list back with a replace.
    static void WriteBack(BattleEntity& listEntity, std::vector<std::int32_t> worldEids, bool inField);

    /// The delay between a join or swap and the unit's landing.
    static constexpr float kDropDelay = 0.88f;

private:
    Systems::StepContext& step_;
    FieldGeometry geometry_;
    Ecs::Group<BattleEntity>* units_;
    Ecs::Group<BattleEntity>* droppers_;
    /// The effect records of the warp entities made here, kept while an entity shows them.
    std::vector<std::pair<BattleEntity*, std::unique_ptr<Views::Effect::EffectData>>> effects_;
};

/// The landing x in front of a target for a unit of an attack range, never behind the team's
/// own spawn column: (correction of (radius + 0.1) + range) x 0.75 from the target's x.
float FrontLandingX(GameEnums::TeamType team, float targetX, float targetRadius, float atkRange, float spawnerX);

/// The game-data attack range of a World unit (0 without a stat row).
float GameDataAtkRange(const WorldEntity& worldUnit);

}  // namespace Battle::Deck
