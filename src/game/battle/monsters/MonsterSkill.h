#pragma once
// The frame of every monster's, boss's and nightmare unit's active skill: the skill frame with
// the member's guard (a fired trigger releases the pause unless the owner has a monster
// animation, and only a user-team owner leaves a skill-used record), then the member acts with
// the row of the owner's current skill id.
//
// The skills the members make are built from a few recurring steps (a strike on the target, an
// effect field, a splash, missiles, a barrage on random enemies, a spell of untargetability, a
// teleport, an effect-set buff). A member that is only such steps is a row of a table over
// `PatternSkill` (see MonsterPatterns.h); a member with logic of its own derives from
// `MonsterSkill` and overrides Fire.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/kits/SkillFrame.h"
#include "game/battle/step/ActiveSkillBase.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle {
class LogicService;
}
namespace Meta {
class IRandomService;
}

namespace Battle::Monsters {

using GameData::JsonObject::UnitActiveSkill;

/// What a consumed trigger must pass before its skill acts; a failed guard spends it.
using Guard = Kits::SkillGuard;

/// One entry of a unit's skill-effect asset: what a view effect made from it copies.
struct SkillEffectEntry {
    std::string prefabID;
    float scale = 1.0f;
    Vector2 revisedPos;
    std::int32_t faceDirType = 0;
    float lifeTime = 5.0f;
    /// The skeleton's fade-out and ghosting-off times (0 or less: not used).
    float fadeOutStartTime = -1.0f;
    float ghostingDisableStartTime = -1.0f;
};

/// What the monster skills read of the view data besides skin-effect ids: the skill-effect
/// asset of a key (a unit's view id or a family), the first effect group of a view and the
/// spawner line. A headless battle and the tests answer from fakes of their own.
class IMonsterSkillViews {
public:
    virtual ~IMonsterSkillViews() = default;
    /// The `values` of the skill-effect asset of the key; none without an asset.
    virtual std::optional<std::vector<float>> SkillEffectValues(const std::string& key) const = 0;
    /// The `effectDatas` of the skill-effect asset of the key; none without an asset.
    virtual std::optional<std::vector<SkillEffectEntry>> SkillEffectEntries(const std::string& key) const = 0;
    /// The y-position base type of the view's effect group `index` (0: the unit's own y).
    virtual std::int32_t EffectGroupYPosBase(const std::string& viewID, std::int32_t index) const = 0;
    /// The y of the spawners' line on the field.
    virtual float SpawnerYPos() const = 0;
};

/// The battle's monster-view lookups; none when the step environment has none.
const IMonsterSkillViews* MonsterViewsOf(const Systems::StepContext& step);

/// Hit-effect set-ups of a skill attack.
enum class HitFx : std::int32_t {
    Factory,  // the factory's default (a melee attack: the attacker's own melee hit effects)
    Skin,     // the owner's skin effect "HIT_EFF", for normal and critical hits alike
    Damage,   // "damage_001", "damage_002"; critical "damage_critical"
};

class MonsterSkill : public Kits::SkillFrame {
public:
    MonsterSkill(Systems::StepContext& step, std::string categoryID, Guard guard);

    /// One melee hit on the target: an attack group with no suspend flag, the bonus as damage
    /// factor, the skin's "HIT_EFF" of the type, the main-attack flag and the attack action
    /// (when not empty). The attack entity.
    BattleEntity* ProcessSimpleMeleeAttackToOneTargetType(const BattleEntity& skillOwnerE, const BattleEntity& targetE,
                                                          float atkBonus, const std::string& attackActionID,
                                                          float preDelay, UnitHitEffectType unitHitEffectType);

    /// The time of the owner's custom attack event (frame / 30 s); a missing one is a data fault.
    static float EventTime(const BattleEntity& owner, const std::string& motionName);
    /// The owner's indexed skill event time n (1 to 6).
    static float SkillEventTime(const BattleEntity& owner, int n);

protected:
    /// The skill of one consumed trigger that passed the guard. `target` is the trigger's
    /// target entity (in combat under a target guard; possibly none under the owner guard).
    /// False stops the member for the step's remaining triggers (spent without effect).
    virtual bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) = 0;

    /// Sets the hit effects of the set-up and type on an attack (Factory leaves them).
    void SetHitEffects(BattleEntity& attack, const BattleEntity& owner, HitFx fx, UnitHitEffectType type) const;
    /// The owner's x on the spawner line when the owner's effect group 0 stands on it, else at
    /// the owner's own y.
    Vector2 BlastPoint(const BattleEntity& owner) const;
    const IMonsterSkillViews* Views() const { return MonsterViewsOf(step_); }

private:
    bool Act(const Kits::SkillCast& cast) final { return Fire(cast.trigger, cast.owner, cast.target, cast.row); }
};

/// The member system of a row of a pattern table or of a class of its own, built by name
/// (the registration row's name, "ActiveSkillSystem_" followed by the unit kind).
using SystemMaker = std::unique_ptr<Ecs::ISystem> (*)(Systems::StepContext& step, std::string_view name);

template <class T>
std::unique_ptr<Ecs::ISystem> Make(Systems::StepContext& step, std::string_view) {
    return std::make_unique<T>(step);
}

/// The unit kind of a registration name ("ActiveSkillSystem_HUMAN_L_014" -> "HUMAN_L_014").
std::string KindOf(std::string_view systemName);

}  // namespace Battle::Monsters
