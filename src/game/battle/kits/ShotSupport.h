#pragma once
// What the timed-shot kits (HELENA's shots, DADIDUZA's anchor, KING_LANG's strike) share: the
// skill row of an id read from the game data, and a landed hit resolved on its target with
// its feedback.
#include <string>

#include "contexts/BattleEntity.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace GameData::JsonObject {
class UnitActiveSkill;
}

namespace Battle::Kits {

/// The game-data skill row of the id. A missing row is a data fault (std::out_of_range).
const GameData::JsonObject::UnitActiveSkill& GameSkillRow(const Systems::StepContext& step, const std::string& skillID);

enum class ShotOutcome { Dodged, Protected, Landed };

/// The hit test of a shot on its target: dodge roll, then a protector may take it (its hit
/// event), otherwise damage, active-skill buffs and crowd controls, with the shot's glow, hit
/// effect and hit sound on the target (a shot with its own hit-effect list draws its effect
/// from the battle's stream).
ShotOutcome ResolveShot(Systems::StepContext& step, BattleEntity& shot, BattleEntity& target);

}  // namespace Battle::Kits
