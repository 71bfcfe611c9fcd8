#pragma once
// Value types and enumerations that the fields of Battle components hold.
//
// The game enumerations (GameEnums::*) are defined with the game's shared types; the
// component records only store them, so an opaque declaration with their fixed 32-bit
// underlying type is enough here (and stays compatible with the full definition). The
// enumerations and records that belong to the Battle data model itself are defined here.
#include <any>
// The clock types only: with libstdc++, <chrono> also brings the calendar, the time zones and
// their streams, and this header is included by every Battle file.
#if __has_include(<bits/chrono.h>)
#include <bits/chrono.h>
#else
#include <chrono>
#endif
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/base/GameEnums.h"

namespace GameEnums {
enum class ActiveSkillEffectType : int32_t;
enum class AuraType : int32_t;
enum class BattleDrop : int32_t;
enum class CCType : int32_t;
enum class DirX : int32_t;
enum class DispelType : int32_t;
enum class EffectTarget : int32_t;
enum class ImmuneType : int32_t;
enum class PortalState : int32_t;
enum class PsvEffRecoveryDispelType : int32_t;
enum class PsvEffTargetType : int32_t;
enum class PsvEff_TRIGGER_ConditionType : int32_t;
enum class RecoveryType : int32_t;
enum class StatApplyTypeEnum : int32_t;
enum class StatTypeEnum : int32_t;
enum class TeamType : int32_t;
enum class UnitAnimCommand : int32_t;
enum class UnitCombatState : int32_t;
enum class UnitPushType : int32_t;
enum class UnitState : int32_t;
}  // namespace GameEnums

namespace ZR::EntityView::BattleView {
enum class BodyEffectClearType : int32_t;
}

namespace Battle {

/// A pointer to something the component does not own and never changes: a game-data row
/// (owned by the game-data holder of one load) or an object of a unit's view.
template <class T>
using ConstPtr = const T*;

/// A point or direction on the battlefield: x horizontal, y vertical. The battle logic's
/// numeric vector and the engine's vector are both two 32-bit floats, so one type serves
/// both; the two names keep the fields that use the engine's vector recognisable.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};
using EngineVector2 = Vector2;

/// What kind of view a Battle entity shows (held by the asset component).
enum class AssetType : int32_t { Unit = 0, SubUnit = 1, Projectile = 2, Background = 3, Other = 4 };

/// The phases of a DADIDUZA anchor attack.
enum class DADIDUZAAnchorAttackState : int32_t {
    Created = 0,
    MovingToTarget = 1,
    TargetHit = 2,
    Staying = 3,
    Returning = 4,
    Finished = 5,
};

/// Conditions (a bit set) that the attacks of an attack group need in order to go off.
enum class AttackSuspendFlag : int32_t {
    None = 0,
    AttackerNotInCombat = 1,
    AttackerDisabled = 2,
    TargetNotInCombat = 4,
};
constexpr AttackSuspendFlag operator|(AttackSuspendFlag a, AttackSuspendFlag b) {
    return static_cast<AttackSuspendFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(AttackSuspendFlag set, AttackSuspendFlag flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}
/// The suspend flags the attacks use: 3, the attacks wait while their attacker is out of combat
/// or disabled;
inline constexpr AttackSuspendFlag kSuspendAttacker = AttackSuspendFlag::AttackerNotInCombat | AttackSuspendFlag::AttackerDisabled;
/// 7, also while their target is out of combat.
inline constexpr AttackSuspendFlag kSuspendAll = kSuspendAttacker | AttackSuspendFlag::TargetNotInCombat;

/// Where on its target a hit effect is placed.
enum class UnitHitEffectType : int32_t { Front = 0, BoundingBox = 1, UnitPos = 2 };

namespace Event {
/// Colour of the glow a hit gives its target.
enum class GlowColor : int32_t { Default = 0, FireRed = 1 };
}  // namespace Event

/// One unit for a spawner to spawn.
struct UnitSpawnData {
    int32_t WorldEid = 0;
    bool IsBoss = false;
    Vector2 GenPos;
    int64_t CustomHP = 0;

    UnitSpawnData() = default;
    UnitSpawnData(int32_t worldEid, bool isBoss, Vector2 genPos, int64_t customHP)
        : WorldEid(worldEid), IsBoss(isBoss), GenPos(genPos), CustomHP(customHP) {}
};

/// One bench unit waiting to be dropped onto the field. Hit points are 64-bit, as
/// everywhere else in the battle, so a benched unit keeps HP above 2^31 when it returns.
struct UnitDropData {
    int32_t WorldEid = 0;
    float SkillCooltime = 0.0f;
    int64_t CurHP = 0;
    int32_t DropTargetUnitEid = -1;
    Vector2 DropTargetLastPos;
};

/// Local date and time at which a battle-log record was made.
using LogTime = std::chrono::system_clock::time_point;

}  // namespace Battle
