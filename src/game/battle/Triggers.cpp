// Trigger passive effects: one execution of a trigger (the first effect its record names, on
// the units its apply type picks) and the bench units' timed triggers.
#include <cmath>

#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::PsvEff_TRIGGER_ConditionType;
using GameEnums::PsvEffRecoveryDispelType;
using GameEnums::TeamType;
using namespace GameData::JsonObject;

// Picks the targets, drops those already reached, then runs one branch of an else-if chain over
// the record's fields. The order of that chain is a priority: a record with both an effect set and
// a healPct of 15 only activates the set.
void LogicService::ProcessPassiveEffect_TRIGGER(BattleEntity& inst, BattleEntity* onlyForThisUnitE) {
    const PassiveEffect_TRIGGER* r = inst.battleUnitPassiveEffectTrigger().Data;
    if (r == nullptr) return;
    // 1. Owner, team and the units the apply type picks.
    TeamType team;
    // Stays -1 for a trigger owned by a team, and GenerateCCProxy then receives -1 as the owner.
    std::int32_t ownerId = -1;
    std::vector<BattleEntity*> targets;
    // An owner id below 1 counts as no owner unit, so such a trigger falls through to the party
    // team branch.
    if (inst.hasBattleUnitPassiveEffectOwnerEid() && inst.battleUnitPassiveEffectOwnerEid().Value >= 1) {
        BattleEntity* owner = EntityWithId(inst.battleUnitPassiveEffectOwnerEid().Value);
        // A unit's trigger does nothing while its owner is out of combat; a team-owned trigger has
        // no such condition.
        if (!IsBtlUnitInCombat(owner)) return;
        team = owner->battleTeam().Value;
        ownerId = owner->id().Value;
        targets = GetFilteredTargetUnitsForPsvEff(*r, team, ownerId, owner->position().Value.x, owner->battleFaceDir().Value,
                                                  -1, 0.0f);
    } else {
        if (!inst.hasBattleUnitPassiveEffectOwnerPartyTeam()) return;  // neither a unit nor a team owns it
        team = inst.battleUnitPassiveEffectOwnerPartyTeam().Value;
        // No unit stands behind a team's trigger, so id, x position and direction are fixed
        // fill-ins.
        targets = GetFilteredTargetUnitsForPsvEff(*r, team, -1, 0.0f, GameEnums::DirX::Left, -1, 0.0f);
    }
    // 2. One unit alone, when it is among them.
    if (onlyForThisUnitE != nullptr && std::find(targets.begin(), targets.end(), onlyForThisUnitE) != targets.end()) {
        targets = {onlyForThisUnitE};
    }
    // 3. Units built from a World unit that the trigger has not yet reached.
    std::vector<BattleEntity*> fresh;
    for (BattleEntity* t : targets) {
        if (!t->hasBattleUnitWorldEid()) continue;
        // The set of reached World ids is optional. Without it nothing is filtered, and the
        // trigger can reach the same unit on every execution.
        if (inst.hasBattleUnitPassiveEffectTriggerUnitWorldEid()) {
            const auto& done = inst.battleUnitPassiveEffectTriggerUnitWorldEid().WorldEids;
            if (done.find(t->battleUnitWorldEid().Value) != done.end()) continue;
        }
        fresh.push_back(t);
    }
    // 4.
    if (fresh.empty()) return;
    // 5. The first effect the record names.
    if (!r->activeEffectSetID.empty()) {
        EffectSource none;
        none.team = team;
        for (BattleEntity* t : fresh) ActivateActiveSkillBuffs(r->activeEffectSetID, none, *t, -1, 0.0f);
    } else if (r->CCType() != GameEnums::CCType::NULL_VAL) {
        for (BattleEntity* t : fresh) GenerateCCProxy(r->CCType(), 100.0f, r->ccDuration, *t, ownerId, std::nullopt);
    } else if (r->pushRadius > 0.0f) {
        // Pushes units of the other team away from each target. A unit near two targets is tested
        // and rolled for once per target, so it can get two requests.
        for (BattleEntity* t : fresh) {
            const Vector2 tp = t->position().Value;
            const auto units = _units->GetEntities();
            for (BattleEntity* e : units) {
                if (!e->hasPosition() || !e->hasBattleTeam() || e->battleTeam().Value == t->battleTeam().Value) continue;
                const Vector2 ep = e->position().Value;
                const float dx = ep.x - tp.x;
                const float dy = ep.y - tp.y;
                // Distance uses both axes, while the push below works on x alone. The negated test
                // also skips a distance that is not a number.
                if (!(std::sqrt(dx * dx + dy * dy) <= r->pushRadius)) continue;
                // Push resistance lowers the chance, not the distance: a decrease of 30 leaves 70,
                // rolled as 0.7, and one of 130 is held at 0.
                const float chance = Math::Max(0.0f, 100.0f - GetPushDecreasePct(e->id().Value));
                if (!Roll(chance / 100.0f)) continue;
                // Half of the remaining horizontal gap to the radius. With radius 4 and dx -1 this
                // is (4 - 1) * 0.5 = 1.5, turned to -1.5 so that the unit moves away from the
                // target; the request gets 0.1 and -15, whose product is that push.
                float push = (r->pushRadius - std::fabs(dx)) * 0.5f;
                if (dx < 0.0f) push = -push;
                MakePushRequest(e->id().Value, 0.1f, push / 0.1f);
            }
        }
    } else if (r->healPct > 0.0f) {
        for (BattleEntity* t : fresh) {
            // The heal is a share of the final HP stat, not of the current HP: 2000 HP and healPct
            // 15 give about 300. It is handed on as a proxy entity, and the unit's HP is not
            // touched here.
            const std::int64_t heal = Math::FloatMulti(t->battleFinalStatHP().Value, r->healPct / 100.0f);
            _currentBattleContext->CreateEntity()->AddBattleProxyHeal(heal, t->id().Value, std::string());
        }
    } else if (r->RcvyDspType() != PsvEffRecoveryDispelType::NULL_VAL) {
        for (BattleEntity* t : fresh) {
            // The view component is replaced only when the call reports that something was
            // removed, so a unit with nothing to remove gets no view event.
            switch (r->RcvyDspType()) {
                case PsvEffRecoveryDispelType::DISPEL_1:
                    if (DispelUnit(*t, true)) t->ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ONE);
                    break;
                case PsvEffRecoveryDispelType::DISPEL_ALL:
                    if (DispelUnit(*t, false)) t->ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ALL);
                    break;
                case PsvEffRecoveryDispelType::RECOVERY_1:
                    if (RecoveryUnitFor1Effect(*t)) t->ReplaceBattleViewRecoveryHappened(GameEnums::RecoveryType::RECOVERY_ONE);
                    break;
                case PsvEffRecoveryDispelType::RECOVERY_ALL:
                    if (RecoveryUnit(*t)) t->ReplaceBattleViewRecoveryHappened(GameEnums::RecoveryType::RECOVERY_ALL);
                    break;
                default: throw ZRException("rcvyDspType");
            }
        }
    } else if (r->resetCool >= 0.0f) {
        for (BattleEntity* t : fresh) {
            BattleEntity* e = _currentBattleContext->CreateEntity();
            // The first flag tells a positive resetCool from zero. The request is an entity of its
            // own with a timer that starts at 0.
            e->AddBattleUnitCooltimeReset(t->id().Value, r->resetCool, r->resetCool > 0.0f, true);
            e->AddTimer(0.0f);
        }
    } else if (r->hpTrueDmgPct > 0.0f) {
        for (BattleEntity* t : fresh) ProcessTrueDmg(*t, r->hpTrueDmgPct, "TRIGGER_HP_TRUE_DMG", TeamType::User, -1);
    }
    // 6. Remember whom a battle-start trigger has reached (one change per unit).
    if (inst.hasBattleUnitPassiveEffectTriggerUnitWorldEid()) {
        for (BattleEntity* t : fresh) {
            // The set is read again from the component for each unit, so every copy already holds
            // the ids added before it: {} becomes {7}, then {7, 9}.
            auto done = inst.battleUnitPassiveEffectTriggerUnitWorldEid().WorldEids;
            done.insert(t->battleUnitWorldEid().Value);
            inst.ReplaceBattleUnitPassiveEffectTriggerUnitWorldEid(std::move(done));
        }
    }
}

// Creates one battle entity for each running OFD trigger that the World unit owns and that fits
// this party and team. The unit itself needs no battle entity, because the effect is tied to its
// World id.
void LogicService::ActivatePassiveEffectsForTriggerOFD(std::int32_t worldUnitEid) {
    if (env_.world == nullptr) return;
    const std::string partyID = ZR::EnumToString(_currentBattleManagerContext->btlMgrPartyType().Value);
    // The unit counts as an enemy unless the user's party for this battle type lists it.
    TeamType team = TeamType::Enemy;
    if (const WorldEntity* party = GetWorldParty(partyID, TeamType::User); party != nullptr && party->hasWorldPartyUnitEids()) {
        const auto& eids = party->worldPartyUnitEids().Value;
        if (std::find(eids.begin(), eids.end(), worldUnitEid) != eids.end()) team = TeamType::User;
    }
    for (const WorldEntity* w : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(*env_.world, worldUnitEid)) {
        if (!w->hasWorldPassiveEffectData() || w->worldPassiveEffectData().Type != GameEnums::PassiveEffectType::TRIGGER) continue;
        const auto* r = dynamic_cast<const PassiveEffect_TRIGGER*>(w->worldPassiveEffectData().Data);
        if (r == nullptr || !r->isOFD) continue;
        // An effect without party info passes; one with it must belong to the current party.
        if (w->hasWorldPassiveEffectPartyInfo() && w->worldPassiveEffectPartyInfo().PartyID != partyID) continue;
        if (!FamilyTypeCheckValid(*r, team)) continue;
        if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(r->ContentType(), partyID)) continue;
        if (w->isWorldDestroyed()) continue;
        const auto condition = r->ConditionType();
        // This check comes after the filters, so a record with another condition throws only if it
        // would really have been started here.
        if (condition != PsvEff_TRIGGER_ConditionType::AFTER_TIME && condition != PsvEff_TRIGGER_ConditionType::TIME_LOOP) {
            throw ZRException("A bench trigger runs on AFTER_TIME or TIME_LOOP only: " + r->effectID);
        }
        BattleEntity* e = _currentBattleContext->CreateEntity();
        // No owner unit id is added, so ProcessPassiveEffect_TRIGGER takes its party team branch.
        // No set of reached units is added either, which lets a TIME_LOOP trigger reach the same
        // units again.
        e->AddBattleUnitPassiveEffectOwnerPartyTeam(team);
        e->AddBattleUnitPassiveEffectOwnerWorldEid(worldUnitEid);
        e->AddBattleUnitPassiveEffectData(r);
        e->AddBattleUnitPassiveEffectTrigger(condition, r);
        // The countdown starts at the full conditionValue, so the trigger does not begin as
        // already due.
        e->AddBattleUnitPassiveEffectTriggerTimer(r->conditionValue);
    }
}

// Counterpart of ActivatePassiveEffectsForTriggerOFD: it finds the entities by the owner World id
// stored there and flags them as destroyed.
void LogicService::RemovePassiveEffectForTriggerOFD(std::int32_t worldUnitEid) {
    for (BattleEntity* e :
         ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerWorldEid(*_currentBattleContext, worldUnitEid)) {
        e->isBattleDestroyed(true);
    }
}

}  // namespace Battle
