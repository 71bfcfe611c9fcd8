#include "game/battle/deck/DeckSystems.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Deck {
namespace {

using GameEnums::TeamType;

std::int64_t DeckHP(const BattleEntity& deckUnit) {
    return deckUnit.hasBattleDeckUnitHP() ? deckUnit.battleDeckUnitHP().Value : 0;
}

void StartJoinCooltime(BattleEntity& deckUnit, float cooltime) {
    deckUnit.ReplaceBattleDeckTimerJoinCooltime(cooltime);
    deckUnit.ReplaceBattleDeckMaxJoinCooltime(cooltime);
}

/// A unit leaving the field for the bench keeps what is left of its skill cooltime (never
/// below 0) and starts its join cooltime; a fallen one keeps no skill timer.
void BenchLeaver(BattleEntity& deckUnit, const BattleEntity* fieldUnit, float joinCooltime) {
    if (DeckHP(deckUnit) != 0) {
        if (fieldUnit != nullptr && fieldUnit->hasBattleActiveSkillCooltime()) {
            deckUnit.ReplaceBattleDeckTimerSkillCooltime(Math::Max(0.0f, fieldUnit->battleActiveSkillCooltime().Value));
        }
        StartJoinCooltime(deckUnit, joinCooltime);
    } else if (deckUnit.hasBattleDeckTimerSkillCooltime()) {
        deckUnit.RemoveBattleDeckTimerSkillCooltime();
    }
}

bool InRange(std::int32_t index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

std::int32_t IndexOf(const std::vector<std::int32_t>& list, std::int32_t worldEid) {
    const auto it = std::find(list.begin(), list.end(), worldEid);
    return it == list.end() ? -1 : static_cast<std::int32_t>(it - list.begin());
}

// What a join or a retreat of a World unit works on: its deck unit and its team's two slot
// lists with copies of their lists.
struct RequestSlots {
    BattleEntity* deck;
    BattleEntity* inField;
    BattleEntity* outField;
    std::vector<std::int32_t> fieldList;
    std::vector<std::int32_t> benchList;
};

// None when the deck unit or a slot list is missing: the request (named `what`) is ignored.
std::optional<RequestSlots> SlotsOfRequest(const DeckField& field, LogicService& logic, const char* what, std::int32_t u,
                                           TeamType t) {
    BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(field.battle(), u);
    BattleEntity* inField = logic.GetInFieldUnitsEntity(t);
    BattleEntity* outField = logic.GetOutFieldUnitsEntity(t);
    if (deck == nullptr || inField == nullptr || outField == nullptr) {
        ZR::Log::Warning(std::string("A ") + what + " of the unit " + std::to_string(u) +
                         " names no deck unit or slot list; it is ignored");
        return std::nullopt;
    }
    return RequestSlots{deck, inField, outField, inField->battleDeckInFieldUnits().WorldEids,
                        outField->battleDeckOutFieldUnits().WorldEids};
}

float RadiusOf(const BattleEntity& unit) {
    return unit.hasBattleUnitPropertyRadius() ? unit.battleUnitPropertyRadius().Value : 0.0f;
}

}  // namespace

// ---- join ----

BattleUnitJoinSystem::BattleUnitJoinSystem(Systems::StepContext& step, bool slotPoint, FieldGeometry geometry)
    : field_(step, std::move(geometry)),
      slotPoint_(slotPoint),
      requests_(&step.battle->GetGroup(BattleMatcher::BattleProxyJoinUnit())),
      spawners_(&step.battle->GetGroup(BattleMatcher::BattleUnitSpawner())),
      droppers_(&step.battle->GetGroup(BattleMatcher::BattleUnitDropper())) {}

void BattleUnitJoinSystem::Execute() {
    if (field_.step().ReadyToDeactivate()) return;
    field_.TakeRequests(*requests_, buffer_, [this](BattleEntity& request) { Apply(request); });
}

void BattleUnitJoinSystem::Apply(BattleEntity& request) {
    const auto proxy = request.battleProxyJoinUnit();
    const std::int32_t u = proxy.WorldUnitEid;
    const TeamType t = proxy.Team;
    LogicService& logic = field_.step().Logic();
    std::optional<RequestSlots> slots = SlotsOfRequest(field_, logic, "join", u, t);
    if (!slots) return;
    auto& [deck, inField, outField, fieldList, benchList] = *slots;
    if (!InRange(proxy.SlotIdx, fieldList.size())) {
        ZR::Log::Warning("A join of the unit " + std::to_string(u) + " names the field slot " +
                         std::to_string(proxy.SlotIdx) + ", which the team does not have; it is ignored");
        return;
    }
    std::optional<std::vector<float>> defencePoints;
    if (slotPoint_) {
        defencePoints = field_.DefUnitPosX();
        if (!defencePoints || !InRange(proxy.SlotIdx, defencePoints->size())) {
            ZR::Log::Warning("A join into the field slot " + std::to_string(proxy.SlotIdx) +
                             " has no defence point; it is ignored");
            return;
        }
    }
    deck->isBattleDeckOutField(false);
    deck->isBattleDeckFlagJoined(true);
    const std::vector<BattleEntity*> fieldUnits = field_.FieldUnitsOf(fieldList);
    fieldList[static_cast<std::size_t>(proxy.SlotIdx)] = u;
    DeckField::WriteBack(*inField, std::move(fieldList), true);
    const std::int32_t benchIdx = IndexOf(benchList, u);
    if (benchIdx >= 0) benchList[static_cast<std::size_t>(benchIdx)] = -1;
    DeckField::WriteBack(*outField, std::move(benchList), false);
    const std::int64_t hp = DeckHP(*deck);
    if (hp >= 1) StartJoinCooltime(*deck, logic.GetDeckJoinCooltime());
    logic.RemovePassiveEffectForTriggerOFD(u);
    if (hp < 1 || !field_.step().ManagerInCombat()) return;

    // Front placement: the drop aims at the opposing front unit (or a defence point).
    BattleEntity* dropper = field_.FirstOfTeam(*droppers_, t);
    BattleEntity* spawner = field_.FirstOfTeam(*spawners_, t);
    WorldEntity* worldUnit = field_.WorldUnit(u);
    if (dropper == nullptr || spawner == nullptr || worldUnit == nullptr) {
        ZR::Log::Warning("The unit " + std::to_string(u) + " joined without a dropper, spawner or World unit: no drop");
        return;
    }
    const Vector2 s = spawner->position().Value;
    const float y = field_.UnitGenPos(field_.SlotToJoin(fieldUnits, *worldUnit), s).y;
    float x;
    if (slotPoint_) {
        x = (*defencePoints)[static_cast<std::size_t>(proxy.SlotIdx)];
        field_.QueueDrop(*dropper, u, -1, Vector2{x, y});
    } else if (BattleEntity* target = field_.FrontOpposingUnit(t)) {
        const float targetX = target->position().Value.x;
        field_.QueueDrop(*dropper, u, target->id().Value, Vector2{targetX, y});
        x = FrontLandingX(t, targetX, RadiusOf(*target), GameDataAtkRange(*worldUnit), s.x);
    } else {
        // No opposing unit on the field (between two groups): land at the own spawn column.
        x = s.x;
        field_.QueueDrop(*dropper, u, -1, Vector2{x, y});
    }
    field_.AddEntered(t, 1);
    field_.ShowWarp(Vector2{x, y});
    field_.PlayCardSound();
}

// ---- retreat ----

BattleUnitRetreatSystem::BattleUnitRetreatSystem(Systems::StepContext& step, FieldGeometry geometry)
    : field_(step, std::move(geometry)), requests_(&step.battle->GetGroup(BattleMatcher::BattleProxyRetreatUnit())) {}

void BattleUnitRetreatSystem::Execute() {
    field_.TakeRequests(*requests_, buffer_, [this](BattleEntity& request) { Apply(request); });
}

void BattleUnitRetreatSystem::Apply(BattleEntity& request) {
    const auto proxy = request.battleProxyRetreatUnit();
    const std::int32_t u = proxy.WorldUnitEid;
    const TeamType t = proxy.Team;
    LogicService& logic = field_.step().Logic();
    std::optional<RequestSlots> slots = SlotsOfRequest(field_, logic, "retreat", u, t);
    if (!slots) return;
    auto& [deck, inField, outField, fieldList, benchList] = *slots;
    if (!InRange(proxy.SlotIdx, fieldList.size()) || !InRange(proxy.DstSlotIdx, benchList.size())) {
        ZR::Log::Warning("A retreat of the unit " + std::to_string(u) + " names the slots " +
                         std::to_string(proxy.SlotIdx) + " -> " + std::to_string(proxy.DstSlotIdx) +
                         ", which the team does not have; it is ignored");
        return;
    }
    BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(field_.battle(), u);
    if (logic.IsBtlUnitInCombat(unit)) unit->isBattleUnitRetreat(true);
    fieldList[static_cast<std::size_t>(proxy.SlotIdx)] = -1;
    DeckField::WriteBack(*inField, std::move(fieldList), true);
    benchList[static_cast<std::size_t>(proxy.DstSlotIdx)] = u;
    DeckField::WriteBack(*outField, std::move(benchList), false);
    BenchLeaver(*deck, unit, DeckHP(*deck) != 0 ? logic.GetDeckJoinCooltime() : 0.0f);
    if (DeckHP(*deck) != 0) {
        logic.RemovePassiveEffectForTriggerOFD(u);
        logic.ActivatePassiveEffectsForTriggerOFD(u);
    }
    deck->isBattleDeckOutField(true);
    // A unit still waiting for its drop must not land while it sits on the bench.
    field_.CancelQueuedDrops(t, u);
}

// ---- swap ----

BattleUnitSwapSystem::BattleUnitSwapSystem(Systems::StepContext& step, bool slotPoint, FieldGeometry geometry)
    : field_(step, std::move(geometry)),
      slotPoint_(slotPoint),
      requests_(&step.battle->GetGroup(BattleMatcher::BattleProxySwapUnit())),
      spawners_(&step.battle->GetGroup(BattleMatcher::BattleUnitSpawner())),
      droppers_(&step.battle->GetGroup(BattleMatcher::BattleUnitDropper())) {}

void BattleUnitSwapSystem::Execute() {
    field_.TakeRequests(*requests_, buffer_, [this](BattleEntity& request) { Apply(request); });
}

void BattleUnitSwapSystem::Apply(BattleEntity& request) {
    const auto proxy = request.battleProxySwapUnit();
    const TeamType t = proxy.Team;
    const std::int32_t s = proxy.SrcWorldUnitEid;
    const std::int32_t d = proxy.DstWorldUnitEid;
    LogicService& logic = field_.step().Logic();
    BattleEntity* inField = logic.GetInFieldUnitsEntity(t);
    BattleEntity* outField = logic.GetOutFieldUnitsEntity(t);
    if (inField == nullptr || outField == nullptr) {
        ZR::Log::Warning("A swap for a team without slot lists is ignored");
        return;
    }
    ZR::Log::Debug("SWAP srcUnitEid: " + std::to_string(s) + " - dstUnitEid: " + std::to_string(d));
    std::vector<std::int32_t> fieldList = inField->battleDeckInFieldUnits().WorldEids;
    std::vector<std::int32_t> benchList = outField->battleDeckOutFieldUnits().WorldEids;
    const std::int32_t srcIdx = IndexOf(fieldList, s);
    const std::int32_t dstIdx = IndexOf(benchList, d);
    if (srcIdx < 0) ZR::Log::Warning("SWAP_ERROR: srcUnit " + std::to_string(s) + " is not in inFieldUnits List!");
    if (dstIdx < 0) ZR::Log::Warning("SWAP_ERROR: dstUnit " + std::to_string(d) + " is not in outFieldUnits List!");
    if (srcIdx < 0 || dstIdx < 0) return;
    BattleEntity* srcDeck = ContextsExtensions::GetEntityWithBattleDeckUnit(field_.battle(), s);
    BattleEntity* dstDeck = ContextsExtensions::GetEntityWithBattleDeckUnit(field_.battle(), d);
    if (srcDeck == nullptr || dstDeck == nullptr) {
        ZR::Log::Warning("A swap of " + std::to_string(s) + " and " + std::to_string(d) +
                         " names a unit without a deck entity; it is ignored");
        return;
    }
    const float c = logic.GetDeckJoinCooltime();
    BattleEntity* leaver = ContextsExtensions::GetEntityWithBattleUnitWorldEid(field_.battle(), s);
    std::int32_t row = -1;
    if (logic.IsBtlUnitInCombat(leaver)) {
        leaver->isBattleUnitRetreat(true);
        row = field_.YSlotIndex(leaver->position().Value.y);
    }
    BenchLeaver(*srcDeck, leaver, c);
    srcDeck->isBattleDeckOutField(true);
    logic.RemovePassiveEffectForTriggerOFD(s);
    logic.ActivatePassiveEffectsForTriggerOFD(s);
    // A leaver still waiting for its drop must not land while it sits on the bench.
    field_.CancelQueuedDrops(t, s);

    dstDeck->isBattleDeckOutField(false);
    dstDeck->isBattleDeckFlagJoined(true);
    if (DeckHP(*dstDeck) >= 1) StartJoinCooltime(*dstDeck, c);
    logic.RemovePassiveEffectForTriggerOFD(d);

    if (field_.step().ManagerInCombat() && DeckHP(*dstDeck) >= 1) {
        BattleEntity* dropper = field_.FirstOfTeam(*droppers_, t);
        BattleEntity* spawner = field_.FirstOfTeam(*spawners_, t);
        WorldEntity* worldUnit = field_.WorldUnit(d);
        std::optional<std::vector<float>> defencePoints;
        if (slotPoint_) defencePoints = field_.DefUnitPosX();
        if (dropper == nullptr || spawner == nullptr || worldUnit == nullptr) {
            ZR::Log::Warning("The unit " + std::to_string(d) + " swapped in without a dropper, spawner or World unit: no drop");
        } else if (slotPoint_ && (!defencePoints || !InRange(srcIdx, defencePoints->size()))) {
            ZR::Log::Warning("The field slot " + std::to_string(srcIdx) + " has no defence point: no drop");
        } else {
            const Vector2 p = spawner->position().Value;
            if (row == -1) row = field_.SlotToJoin(field_.FieldUnitsOf(fieldList), *worldUnit);
            const float y = field_.UnitGenPos(row, p).y;
            float x;
            if (slotPoint_) {
                x = (*defencePoints)[static_cast<std::size_t>(srcIdx)];
            } else if (logic.IsBtlUnitInCombat(leaver)) {
                x = leaver->position().Value.x;
            } else if (BattleEntity* target = field_.FrontOpposingUnit(t)) {
                x = FrontLandingX(t, target->position().Value.x, RadiusOf(*target), GameDataAtkRange(*worldUnit), p.x);
            } else {
                // No opposing unit on the field (between two groups): land at the own spawn column.
                x = p.x;
            }
            field_.ShowWarp(Vector2{x, y});
            field_.QueueDrop(*dropper, d, -1, Vector2{x, y});
            field_.AddEntered(t, 1);
        }
    }
    fieldList[static_cast<std::size_t>(srcIdx)] = d;
    DeckField::WriteBack(*inField, std::move(fieldList), true);
    benchList[static_cast<std::size_t>(dstIdx)] = s;
    DeckField::WriteBack(*outField, std::move(benchList), false);
}

// ---- deck AI ----

BattleDeckAIReactiveSystem::BattleDeckAIReactiveSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitStateDead())), step_(step) {}

bool BattleDeckAIReactiveSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleUnitStateDead() && !e->hasBattleUnitTokenParentEid() &&
           !e->hasBattleParentUnitDOVIEid();
}

void BattleDeckAIReactiveSystem::ExecuteEntities(std::vector<BattleEntity*>& entities) {
    if (step_.manager == nullptr || !step_.manager->hasBtlMgrAITeamList()) return;
    user_.clear();
    enemy_.clear();
    for (BattleEntity* e : entities) {
        if (!e->hasBattleTeam()) continue;
        (e->battleTeam().Value == TeamType::User ? user_ : enemy_).push_back(e);
    }
    const std::vector<TeamType>& list = step_.manager->btlMgrAITeamList().List;
    teams_.assign(list.begin(), list.end());
    for (TeamType team : teams_) RunAI(team, team == TeamType::User ? user_ : enemy_);
}

void BattleDeckAIReactiveSystem::RunAI(TeamType team, const std::vector<BattleEntity*>& deadUnits) {
    LogicService& logic = step_.Logic();
    const BattleEntity* bench = logic.GetOutFieldUnitsEntity(team);
    if (bench == nullptr) return;
    std::vector<Candidate>& candidates = candidates_;
    candidates.clear();
    for (std::int32_t id : bench->battleDeckOutFieldUnits().WorldEids) {
        if (id <= 0) continue;
        BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(*step_.battle, id);
        if (deck == nullptr || DeckHP(*deck) < 1) continue;
        if (deck->hasBattleDeckTimerJoinCooltime() && deck->battleDeckTimerJoinCooltime().Value > 0.0f) continue;
        const WorldEntity* wu = step_.world != nullptr ? ContextsExtensions::GetEntityWithId(*step_.world, id) : nullptr;
        const auto* gd = wu != nullptr && wu->hasWorldGDUnit() ? wu->worldGDUnit().GDUnit : nullptr;
        const auto* stat = gd != nullptr ? gd->GetUnitStat() : nullptr;
        candidates.push_back({deck, stat != nullptr ? &stat->specialty : nullptr});
    }
    std::vector<std::pair<std::int32_t, std::int32_t>>& pairs = pairs_;
    pairs.clear();
    for (BattleEntity* dead : deadUnits) {
        if (candidates.empty()) break;
        if (!dead->hasBattleUnitWorldEid()) continue;
        const std::int32_t deadEid = dead->battleUnitWorldEid().Value;
        const WorldEntity* wu = step_.world != nullptr ? ContextsExtensions::GetEntityWithId(*step_.world, deadEid) : nullptr;
        if (wu == nullptr) continue;
        const auto* gd = wu->hasWorldGDUnit() ? wu->worldGDUnit().GDUnit : nullptr;
        const auto* stat = gd != nullptr ? gd->GetUnitStat() : nullptr;
        std::size_t pick = 0;
        bool found = false;
        float lowest = 0.0f;
        for (std::size_t i = 0; stat != nullptr && i < candidates.size(); ++i) {
            if (candidates[i].specialty == nullptr || *candidates[i].specialty != stat->specialty) continue;
            const float rate = logic.GetDeckUnitHPRate(*candidates[i].deck);
            if (!found || rate < lowest) {
                pick = i;
                lowest = rate;
                found = true;
            }
        }
        pairs.emplace_back(deadEid, candidates[pick].deck->battleDeckUnit().WorldEid);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    for (const auto& [src, dst] : pairs) step_.battle->CreateEntity()->AddBattleProxySwapUnit(team, src, dst);
}

}  // namespace Battle::Deck
