#include "game/battle/deck/DeckField.h"

#include <string>
#include <utility>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/spawn/SpawnUtil.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Deck {

using GameEnums::TeamType;

DeckField::DeckField(Systems::StepContext& step, FieldGeometry geometry)
    : step_(step),
      geometry_(std::move(geometry)),
      units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())),
      droppers_(&step.battle->GetGroup(BattleMatcher::BattleUnitDropper())) {}

DeckField::~DeckField() = default;

std::int32_t DeckField::SlotToJoin(const std::vector<BattleEntity*>& inFieldUnits, const WorldEntity& joiner) const {
    if (geometry_.slotToJoin) return geometry_.slotToJoin(inFieldUnits, joiner);
    return Spawn::SpawnUtil::GetSpawnSlotToJoin(step_.Logic().env().assets, step_.battleName, inFieldUnits, joiner);
}

std::int32_t DeckField::YSlotIndex(float y) const {
    if (geometry_.ySlotIndex) return geometry_.ySlotIndex(y);
    return Spawn::SpawnUtil::GetYSlotIndex(step_.Logic().env().assets, step_.battleName, y);
}

Vector2 DeckField::UnitGenPos(std::int32_t row, Vector2 basePos) const {
    if (geometry_.unitGenPos) return geometry_.unitGenPos(row, basePos);
    LogicService& logic = step_.Logic();
    if (logic.hooks().unitGenPos) return logic.hooks().unitGenPos(step_.battleName, row, basePos);
    // Presentation spread only: the shared source, never the battle's stream.
    const SharedRandomFloat spread =
        step_.sharedFloat ? SharedRandomFloat(step_.sharedFloat) : SharedRandomFloat([](float min, float) { return min; });
    return Spawn::GetUnitGenPos(logic.env().assets, step_.battleName, row, basePos, spread);
}

std::optional<std::vector<float>> DeckField::DefUnitPosX() const {
    if (geometry_.defUnitPosX) return geometry_.defUnitPosX();
    const auto defence = BattleDefensePositionConfig::ForBattleName(step_.Logic().env().assets, step_.battleName);
    if (!defence) return std::nullopt;
    return defence->DefUnitPosX;
}

bool DeckField::Paused() const { return step_.manager != nullptr && step_.manager->isBtlMgrPaused(); }

WorldEntity* DeckField::WorldUnit(std::int32_t worldEid) const {
    if (step_.world == nullptr) return nullptr;
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(*step_.world, worldEid);
    if (unit == nullptr || !unit->hasWorldGDUnit() || unit->worldGDUnit().GDUnit == nullptr) return nullptr;
    return unit;
}

std::vector<BattleEntity*> DeckField::FieldUnitsOf(const std::vector<std::int32_t>& worldEids) const {
    std::vector<BattleEntity*> units;
    for (std::int32_t eid : worldEids) {
        if (BattleEntity* u = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*step_.battle, eid)) units.push_back(u);
    }
    return units;
}

BattleEntity* DeckField::FirstOfTeam(Ecs::Group<BattleEntity>& group, TeamType team) const {
    for (BattleEntity* e : group) {
        if (e->hasBattleTeam() && e->battleTeam().Value == team) return e;
    }
    return nullptr;
}

BattleEntity* DeckField::FrontOpposingUnit(TeamType team) const {
    const TeamType opposing = team == TeamType::User ? TeamType::Enemy : TeamType::User;
    BattleEntity* front = nullptr;
    for (BattleEntity* e : *units_) {
        if (!e->hasBattleTeam() || e->battleTeam().Value != opposing || !e->hasPosition()) continue;
        const float x = e->position().Value.x;
        if (front == nullptr || (team == TeamType::User ? x < front->position().Value.x : x > front->position().Value.x)) {
            front = e;
        }
    }
    return front;
}

void DeckField::AddEntered(TeamType team, std::int32_t amount) const {
    if (step_.manager == nullptr) return;
    auto counts = step_.manager->hasBtlMgrUnitEnteredCount() ? step_.manager->btlMgrUnitEnteredCount().Value
                                                               : std::unordered_map<TeamType, std::int32_t>{};
    counts[team] += amount;
    step_.manager->ReplaceBtlMgrUnitEnteredCount(std::move(counts));
}

std::int32_t DeckField::CancelQueuedDrops(TeamType team, std::int32_t worldEid) const {
    BattleEntity* dropper = FirstOfTeam(*droppers_, team);
    if (dropper == nullptr) return 0;
    auto drops = dropper->battleUnitDropper().UnitDropList;
    auto delays = dropper->battleUnitDropper().UnitDropDelay;
    std::int32_t removed = 0;
    for (std::size_t i = drops.size(); i-- > 0;) {
        if (drops[i].WorldEid != worldEid) continue;
        drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < delays.size()) delays.erase(delays.begin() + static_cast<std::ptrdiff_t>(i));
        ++removed;
    }
    if (removed == 0) return 0;
    dropper->ReplaceBattleUnitDropper(std::move(drops), std::move(delays));
    AddEntered(team, -removed);
    return removed;
}

void DeckField::QueueDrop(BattleEntity& dropper, std::int32_t worldEid, std::int32_t targetUnitEid,
                          Vector2 targetLastPos) const {
    auto drops = dropper.battleUnitDropper().UnitDropList;
    auto delays = dropper.battleUnitDropper().UnitDropDelay;
    UnitDropData drop;
    drop.WorldEid = worldEid;
    drop.DropTargetUnitEid = targetUnitEid;
    drop.DropTargetLastPos = targetLastPos;
    drops.push_back(drop);
    delays.push_back(kDropDelay);
    dropper.ReplaceBattleUnitDropper(std::move(drops), std::move(delays));
}

void DeckField::ShowWarp(Vector2 pos) {
    if (geometry_.warpEffect) {
        geometry_.warpEffect(pos);
        return;
    }
    // A record whose entity is gone (or now shows something else) is no longer read.
    std::erase_if(effects_, [](const auto& kept) {
        const BattleEntity* e = kept.first;
        return !e->isEnabled() || !e->hasBattleViewEffectData() || e->battleViewEffectData().Data != kept.second.get();
    });
    auto data = std::make_unique<Views::Effect::EffectData>();
    data->pos = pos;
    data->prefabID = "warp_1";
    data->Initialize(step_.battleName);
    BattleEntity* e = step_.battle->CreateEntity();
    e->AddBattleViewEffectData(data.get(), 0.0f, true);
    effects_.emplace_back(e, std::move(data));
}

void DeckField::PlayCardSound() const {
    const std::int32_t n = step_.sharedInt ? step_.sharedInt(0, 4) : 0;
    BattleEntity* sound = step_.battle->CreateEntity();
    sound->AddBattleSoundEffect("CARD_CHANGE_" + std::to_string(n), 0.0f);
}

void DeckField::WriteBack(BattleEntity& listEntity, std::vector<std::int32_t> worldEids, bool inField) {
    if (inField) {
        listEntity.ReplaceBattleDeckInFieldUnits(std::move(worldEids));
    } else {
        listEntity.ReplaceBattleDeckOutFieldUnits(std::move(worldEids));
    }
}

float FrontLandingX(TeamType team, float targetX, float targetRadius, float atkRange, float spawnerX) {
    const float l = (LogicService::ApplyUnitDistCorrection(targetRadius + 0.1f) + atkRange) * 0.75f;
    return team == TeamType::User ? Math::Max(targetX - l, spawnerX) : Math::Min(targetX + l, spawnerX);
}

float GameDataAtkRange(const WorldEntity& worldUnit) {
    const auto* gd = worldUnit.hasWorldGDUnit() ? worldUnit.worldGDUnit().GDUnit : nullptr;
    const auto* stat = gd != nullptr ? gd->GetUnitStat() : nullptr;
    return stat != nullptr ? stat->atkRange : 0.0f;
}

}  // namespace Battle::Deck
