/*
 * Resolves a timed shot on its target in a fixed order, and fetches skill rows that callers may
 * use without a null check. The result tells the caller how far the shot got: a dodge or a
 * protector ends it before any damage, buff or crowd control is processed.
 */
#include "game/battle/kits/ShotSupport.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/AttackEntityHelper.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

const GameData::JsonObject::UnitActiveSkill& GameSkillRow(const Systems::StepContext& step, const std::string& skillID) {
    // Absent game data and an unknown id end in the same ZRException, so the returned reference is
    // never null.
    const auto* row = step.gameData != nullptr ? step.gameData->Get<GameData::JsonObject::UnitActiveSkill>(skillID) : nullptr;
    if (row == nullptr) throw ZRException("No skill row \"" + skillID + "\"");
    return *row;
}

ShotOutcome ResolveShot(Systems::StepContext& step, BattleEntity& shot, BattleEntity& target) {
    LogicService& logic = step.Logic();
    if (!logic.ProcessHitDodge(target, shot)) return ShotOutcome::Dodged;
    if (logic.DamageProtector(shot.battleAttackerInfo().GDUnit, target)) {
        // The flag is cleared before it is set so that the hit registers as a new change even if
        // an earlier one left the flag on.
        target.isBattleEventUnitProtectorHit(false);
        target.isBattleEventUnitProtectorHit(true);
        return ShotOutcome::Protected;
    }
    // The shield is read before the damage is processed, because the damage may alter it; the hit
    // effect is then chosen by the state the shot met.
    const bool hasShield = logic.HasShield(target);
    const bool critical = logic.ProcessDamageByAttackEntity(shot, target);
    logic.ProcessActiveSkillBuffByAttackEntity(shot, target);
    logic.ProcessCCByAttackEntity(shot, target);
    // The critical result of the damage step feeds the glow, the choice of effect and the effect
    // event, so these must follow it.
    target.ReplaceBattleEventGlow(AttackEntityHelper::GetUnitGlowColorFromAttackE(shot), critical);
    // A shot with its own hit-effect list draws its effect from the battle's stream.
    const std::string& effect = AttackEntityHelper::GetUnitHitEffectPrefabIDFromAttackE(shot, critical, hasShield,
                                                                                        step.battleName, step.random);
    target.ReplaceBattleEventUnitHitEffect(critical, true, AttackEntityHelper::GetUnitHitEffectTypeFromAttackE(shot),
                                           effect);
    target.ReplaceBattleEventUnitSoundEffect(AttackEntityHelper::GetHitSoundID(shot));
    return ShotOutcome::Landed;
}

}  // namespace Battle::Kits
