/*
 * Runs the queued drops of each dropper through two passes. Execute first finds a spawner of the
 * same team, lowers the delays in place and looks for an entry that is due and not held back by
 * StillOnField. Just when it finds one does a second pass hand the due entries to Drop and write
 * the remaining queue back. Drop builds the unit, works out where it lands from the recorded
 * target and the spawner, and moves the bench state of the deck entity onto it.
 */
#include "game/battle/deck/UnitDropSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/meta/EntityService.h"

namespace Battle::Deck {

using GameEnums::TeamType;

UnitDropSystem::UnitDropSystem(Systems::StepContext& step)
    : step_(step),
      droppers_(&step.battle->GetGroup(BattleMatcher::BattleUnitDropper())),
      spawners_(&step.battle->GetGroup(BattleMatcher::BattleUnitSpawner())) {}

void UnitDropSystem::Execute() {
    if (step_.ReadyToDeactivate()) return;
    const float dt = step_.Delta();
    // The loop walks a filled buffer and not the live group, because a landing creates entities
    // and replaces the dropper's component.
    droppers_->GetEntities(buffer_);
    for (BattleEntity* dropper : buffer_) {
        if (!dropper->isEnabled() || dropper->battleUnitDropper().UnitDropList.empty()) continue;
        // A dropper without a team component is handled as the user's.
        const TeamType team = dropper->hasBattleTeam() ? dropper->battleTeam().Value : TeamType::User;
        const BattleEntity* spawner = nullptr;
        for (BattleEntity* s : *spawners_) {
            if (s->hasBattleTeam() && s->battleTeam().Value == team) {
                spawner = s;
                break;
            }
        }
        // This comes before the countdown, so without a spawner the delays stand still as well.
        if (spawner == nullptr) continue;
        // The delays count down in place; only a step in which a drop lands rewrites the lists.
        auto& pending = dropper->battleUnitDropper();
        // The two lists are parallel: entry i of one belongs to entry i of the other, and just the
        // paired part is counted down.
        const std::size_t count = std::min(pending.UnitDropList.size(), pending.UnitDropDelay.size());
        bool due = false;
        for (std::size_t i = 0; i < count; ++i) {
            // A blocked entry keeps counting below 0, so it lands in the first step that finds the
            // field free. With steps of 0.5, a delay of 0.88 goes to 0.38 and then to -0.12, which
            // is due.
            pending.UnitDropDelay[i] = pending.UnitDropDelay[i] - dt;
            due = due || (pending.UnitDropDelay[i] <= 0.0f && !StillOnField(pending.UnitDropList[i]));
        }
        if (!due) continue;
        // Drop works from these copies, so nothing it sets off in the dropper's component can
        // disturb the loop.
        const std::vector<UnitDropData> drops = pending.UnitDropList;
        const std::vector<float> delays = pending.UnitDropDelay;
        std::vector<UnitDropData> left;
        std::vector<float> leftDelays;
        for (std::size_t i = 0; i < count; ++i) {
            // The field is asked again here, not remembered from the first pass: a drop made
            // earlier in this loop may have brought in the same World unit, and the later entry
            // then stays queued.
            if (delays[i] <= 0.0f && !StillOnField(drops[i])) {
                Drop(drops[i], team, *spawner);
            } else {
                left.push_back(drops[i]);
                leftDelays.push_back(delays[i]);
            }
        }
        // Entries past the shorter list have no partner to pair with; they stay as they were
        // instead of being lost by the rewrite.
        left.insert(left.end(), drops.begin() + static_cast<std::ptrdiff_t>(count), drops.end());
        // At most one of the two tail inserts adds anything, since count is the shorter size. With
        // three drops and two delays, the third drop stays and no delay is added.
        leftDelays.insert(leftDelays.end(), delays.begin() + static_cast<std::ptrdiff_t>(count), delays.end());
        dropper->ReplaceBattleUnitDropper(std::move(left), std::move(leftDelays));
    }
    buffer_.clear();
}

bool UnitDropSystem::StillOnField(const UnitDropData& drop) const {
    // The field unit of the same World unit (one still walking off or lying dead) must be gone
    // first: two Battle units of one World unit cannot exist.
    const BattleEntity* old = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*step_.battle, drop.WorldEid);
    // An indexed unit that is already disabled does not hold the drop back.
    return old != nullptr && old->isEnabled();
}

// Returning early here uses the entry up, as Execute has not put it among those left.
void UnitDropSystem::Drop(const UnitDropData& drop, TeamType team, const BattleEntity& spawner) {
    WorldEntity* worldUnit = step_.world != nullptr ? ContextsExtensions::GetEntityWithId(*step_.world, drop.WorldEid) : nullptr;
    if (worldUnit == nullptr || !worldUnit->hasWorldGDUnit() || worldUnit->worldGDUnit().GDUnit == nullptr) {
        ZR::Log::Warning("A queued drop names the missing World unit " + std::to_string(drop.WorldEid) + "; it is dropped");
        return;
    }
    LogicService& logic = step_.Logic();
    Meta::IEntityService* factory = logic.env().entityService;
    if (factory == nullptr) throw ZRException("The battle " + step_.battleName + " has no battle-entity factory");
    const std::string& unitID = worldUnit->worldGDUnit().GDUnit->id;
    // The zero position is provisional: the landing point depends on the new unit's own attack
    // range, so it is set further down.
    BattleEntity* unit = team == TeamType::Enemy
                             ? factory->CreateEnemyUnit(*step_.battle, unitID, Vector2{0, 0}, false, worldUnit)
                             : factory->CreateUserUnit(*step_.battle, unitID, Vector2{0, 0}, worldUnit);
    unit->isBattleUnitCreatedFromOutField(true);
    BattleEntity* sub = unit->hasBattleSubUnitDOVIEid() ? step_.Entity(unit->battleSubUnitDOVIEid().Value) : nullptr;
    if (unit->hasBattleUnitInitialMoveSpeedBoost()) {
        unit->RemoveBattleUnitInitialMoveSpeedBoost();
        if (sub != nullptr && sub->hasBattleUnitInitialMoveSpeedBoost()) sub->RemoveBattleUnitInitialMoveSpeedBoost();
    }
    // The gap kept to the target. When the target entity no longer exists it stays 0 and the unit
    // lands on the recorded x, unless the spawn column limits it.
    float c = 0.0f;
    if (const BattleEntity* target = step_.Entity(drop.DropTargetUnitEid)) {
        const float r = logic.IsBtlUnitInCombat(target) && target->hasBattleUnitPropertyRadius()
                            ? target->battleUnitPropertyRadius().Value
                            : 0.0f;
        const float range = unit->hasBattleFinalStatAtkRange() ? unit->battleFinalStatAtkRange().Value : 0.0f;
        // If the correction left 1.1 as it is, a radius of 1 and a range of 4 would give (1.1 + 4)
        // * 0.75 = 3.825, which is inside the attack range.
        c = (LogicService::ApplyUnitDistCorrection(r + 0.1f) + range) * 0.75f;
    }
    const float sx = spawner.position().Value.x;
    const Vector2 last = drop.DropTargetLastPos;
    // The user's side lies towards lower x. With a target at 10, a gap of 3 and a spawner at -5 a
    // user unit lands at 7; with the target at -4 it would be -7, so it lands at -5.
    const float x = team == TeamType::Enemy ? Math::Min(last.x + c, sx) : Math::Max(last.x - c, sx);
    unit->ReplacePosition(Vector2{x, last.y});
    if (sub != nullptr) {
        // The sub-unit stands 1 further back and 0.5 lower in y, under the same limit, so both can
        // share the spawn column's x.
        const float subX = team == TeamType::Enemy ? Math::Min(x + 1.0f, sx) : Math::Max(x - 1.0f, sx);
        sub->ReplacePosition(Vector2{subX, last.y - 0.5f});
    }
    unit->ReplaceBattleUnitDeckSkillBonus(step_.Constant("DECK_JOIN_SKILL_BONUS_RATE"));
    if (BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(*step_.battle, drop.WorldEid)) {
        if (deck->hasBattleDeckTimerSkillCooltime()) {
            unit->ReplaceBattleActiveSkillCooltime(deck->battleDeckTimerSkillCooltime().Value);
            // The cooltime moves to the unit and leaves the deck entity, whereas the HP below is
            // just copied.
            deck->RemoveBattleDeckTimerSkillCooltime();
        }
        if (deck->hasBattleDeckUnitHP()) {
            unit->ReplaceBattleCurHP(deck->battleDeckUnitHP().Value);
            unit->ReplaceBattleTimerUnitAtkDelay(0.0f);
        }
    }
}

}  // namespace Battle::Deck
