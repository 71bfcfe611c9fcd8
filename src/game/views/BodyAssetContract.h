#pragma once
// The names the code fixes in the content of unit bodies: the children of a unit view template,
// the skeleton's box and shot bone, the animator parameters, and the effect and text templates
// the views name themselves. Everything else in that content is the content's own business.
#include <string_view>

namespace Views::BodyAssetContract {

// Children of the unit view template, found by name at any depth ("bodyCont" and "bodyHalo"
// below "bodyBase").
inline constexpr std::string_view kHitEffCont = "hitEffCont";
inline constexpr std::string_view kUiCont = "uiCont";
inline constexpr std::string_view kUnitBase = "unitBase";
inline constexpr std::string_view kBodyBase = "bodyBase";
inline constexpr std::string_view kBodyCont = "bodyCont";
inline constexpr std::string_view kBodyHalo = "bodyHalo";
inline constexpr std::string_view kCCEffCont = "ccEffCont";
// Parent of the body effects, below the view object.
inline constexpr std::string_view kBodyEffCont = "bodyEffCont";

// Skeleton data: the body's bounding box and the default shot bone.
inline constexpr std::string_view kBodyBox = "box";
inline constexpr std::string_view kShotBone = "shot_eff";

// Animator parameters of the body.
inline constexpr std::string_view kMoving = "moving";                 // bool
inline constexpr std::string_view kRunning = "running";               // bool
inline constexpr std::string_view kAttack = "attack";                 // trigger
inline constexpr std::string_view kAttackType = "attack_type";        // int
inline constexpr std::string_view kStopAttack = "stop_attack";        // trigger
inline constexpr std::string_view kStun = "stun";                     // trigger
inline constexpr std::string_view kStopStun = "stop_stun";            // trigger
inline constexpr std::string_view kDead = "dead";                     // trigger
inline constexpr std::string_view kEntryAppear = "entry_appear";      // bool
inline constexpr std::string_view kSkillTriggerPrefix = "SKILL_";     // + "skill_1".."skill_6" or a custom name

// Effect and text templates the views name themselves.
inline constexpr std::string_view kSkillChargeEffect = "skill_charge_eff";
inline constexpr std::string_view kDeathEffect = "death";
inline constexpr std::string_view kBossDeathEffect = "death_boss";
inline constexpr std::string_view kMonsterSpawnEffect = "monster_spawn_fx_01";
inline constexpr std::string_view kDamageNumText = "BattleText/damage_num";
inline constexpr std::string_view kDeadEffectConfig = "Battle/Config/BattleDeadEffect";

}  // namespace Views::BodyAssetContract
