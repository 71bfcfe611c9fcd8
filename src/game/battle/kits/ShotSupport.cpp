#include "game/battle/kits/ShotSupport.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

const GameData::JsonObject::UnitActiveSkill& GameSkillRow(const Systems::StepContext& step, const std::string& skillID) {
    const auto* row = step.gameData != nullptr ? step.gameData->Get<GameData::JsonObject::UnitActiveSkill>(skillID) : nullptr;
    if (row == nullptr) throw ZRException("No skill row \"" + skillID + "\"");
    return *row;
}

ShotOutcome ResolveShot(Systems::StepContext& step, BattleEntity& shot, BattleEntity& target) {
    LogicService& logic = step.Logic();
    if (!logic.ProcessHitDodge(target, shot)) return ShotOutcome::Dodged;
    if (logic.DamageProtector(shot.battleAttackerInfo().GDUnit, target)) {
        target.isBattleEventUnitProtectorHit(false);
        target.isBattleEventUnitProtectorHit(true);
        return ShotOutcome::Protected;
    }
    const bool hasShield = logic.HasShield(target);
    const bool critical = logic.ProcessDamageByAttackEntity(shot, target);
    logic.ProcessActiveSkillBuffByAttackEntity(shot, target);
    logic.ProcessCCByAttackEntity(shot, target);
    const auto glow = shot.hasBattleAttackGlowEffect() ? shot.battleAttackGlowEffect().Color : Event::GlowColor::Default;
    target.ReplaceBattleEventGlow(glow, critical);
    const UnitHitEffectType type =
        shot.hasBattleAttackUnitHitEffect() ? shot.battleAttackUnitHitEffect().HitEffectType : UnitHitEffectType::Front;
    const char* effect = hasShield ? "shield_damage_blue_001" : critical ? "damage_critical" : "damage_001";
    target.ReplaceBattleEventUnitHitEffect(critical, true, type, effect);
    target.ReplaceBattleEventUnitSoundEffect(shot.hasBattleAttackHitSound() ? shot.battleAttackHitSound().SoundID
                                                                             : std::string());
    return ShotOutcome::Landed;
}

}  // namespace Battle::Kits
