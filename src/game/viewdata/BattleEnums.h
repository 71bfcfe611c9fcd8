#pragma once
// The game enumerations that only the battle reads and that the shared types do not define
// yet: the component records declare them opaquely (32-bit), this gives their members.
// Values are positions, as everywhere in the game's enumerations.
#include <cstdint>

#include "game/base/EnumNames.h"
#include "game/base/gamedata/RecordEnums.h"

namespace GameEnums {
enum class TeamType : std::int32_t { User = 0, Enemy = 1 };
enum class DirX : std::int32_t { Left = 0, Right = 1 };
/// The outer state of a unit on the field (the flag of BattleFinished is `BattleUnitStateVictory`).
enum class UnitState : std::int32_t { Init = 0, Appear = 1, Combat = 2, Dead = 3, BattleFinished = 4, Retreat = 5 };
/// The combat sub-state of a unit in the Combat state.
enum class UnitCombatState : std::int32_t {
    Init = 0,
    Move = 1,
    Scarecrow = 2,
    Attack = 3,
    Disabled = 4,
    Jump = 5,
    Digging_D9 = 6,
    SlotPointMove = 7,
};
/// What a unit's view shows after a dispel or a recovery.
enum class DispelType : std::int32_t { DISPEL_ALL = 0, DISPEL_ONE = 1, DISPEL_REPEAT = 2 };
enum class RecoveryType : std::int32_t {
    RECOVERY_ALL = 0,
    RECOVERY_ONE = 1,
    RECOVERY_REPEAT = 2,
    RECOVERY_DOT_DMG_BLEED = 3,
    RECOVERY_DOT_DMG_POISON = 4,
    RECOVERY_DOT_DMG_BURN = 5,
    RECOVERY_DOT_DMG_BLEED_REPEAT = 6,
    RECOVERY_DOT_DMG_POISON_REPEAT = 7,
    RECOVERY_DOT_DMG_BURN_REPEAT = 8,
};
/// An aura's kind: continuous, or one application per unit.
enum class AuraType : std::int32_t { Aura = 0, BuffGen = 1 };
/// The kind of a loot drop.
enum class BattleDrop : std::int32_t { DropGold = 0, DropCrystal = 1, DropEssence = 2, DropCustom = 999 };
enum class UnitAnimCommand : std::int32_t {
    BeginAttack = 0,
    CancelAttack = 1,
    BeginSkill = 2,
    BeginSkill_2nd = 3,
    SubUnitFire = 4,
    D9_DigDown = 5,
    D9_DigDown_Skill = 6,
    D9_DigInUp = 7,
    D9_DigOutUp = 8,
    DADIDUZA_Reclaim = 9,
    DADIDUZA_Skill2ndCancel = 10,
    DADIDUZA_Skill2ndProceed = 11,
    LEONIDAS_StatueFinish = 12,
    NKAHO_SkillGrab = 13,
    NKAHO_SkillFire = 14,
    NKAHO_SkillSpore = 15,
    CARTER_SkillEffectFinish = 16,
    KING_LANG_RunStart = 17,
    KING_LANG_SkillReturn = 18,
    YUSNA_EnhanceBuffStart = 19,
    YUSNA_EnhanceBuffFinish = 20,
};
}  // namespace GameEnums

ZR_ENUM_NAMES(GameEnums::TeamType, User, Enemy)
ZR_ENUM_NAMES(GameEnums::DirX, Left, Right)
ZR_ENUM_NAMES(GameEnums::UnitState, Init, Appear, Combat, Dead, BattleFinished, Retreat)
ZR_ENUM_NAMES(GameEnums::UnitCombatState, Init, Move, Scarecrow, Attack, Disabled, Jump, Digging_D9, SlotPointMove)

namespace ZR::EntityView::BattleView {
/// When a body effect on a unit goes away.
enum class BodyEffectClearType : std::int32_t { AfterTime = 0, WhenStunFinished = 1, EntityDestroyed = 2, Manual = 3 };
}  // namespace ZR::EntityView::BattleView
