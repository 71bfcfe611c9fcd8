/*
 * Turns the words that game-data records store as text into enumerations and back into something
 * code can switch on. One macro declares an enumeration and its name table from a single member
 * list, and the templates at the end parse a record's text against that table. The strict parse
 * does the work; the cached form keeps its result in a variable the caller owns, and a third form
 * lets an empty text stand for "no value". The caller supplies both the cache and the sentinel, so
 * these helpers hold no state of their own, and the cache must hold that same sentinel before the
 * first read.
 */
#pragma once
// Enumerations that the game-data records carry as member-name strings, with the strict and
// lazily cached parses the records use. Every enumeration here numbers its members by position.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/ZRException.h"

namespace GameData {
class RecordRegistry;
}  // namespace GameData

// Use it at global scope and without a semicolon: it opens namespace GameEnums itself, closes it,
// and then hands the qualified name to ZR_ENUM_NAMES outside it. The member list is expanded
// twice, once as the enumerators and once as the names, so the two cannot drift apart. Values
// follow position: in MonType, M_BOSS is 0, M_ELITE 1, M_NORMAL 2, NONE 3 and NULL_VAL 4.
// Inserting a member in the middle therefore renumbers those after it, and renaming one changes
// the text that parses to it.
#define ZR_RECORD_ENUM(Name, ...)                                              \
    namespace GameEnums {                                                      \
    enum class Name : std::int32_t { __VA_ARGS__ };                            \
    }                                                                          \
    ZR_ENUM_NAMES(GameEnums::Name, __VA_ARGS__)

// Unit classification.
ZR_RECORD_ENUM(MonType, M_BOSS, M_ELITE, M_NORMAL, NONE, NULL_VAL)
ZR_RECORD_ENUM(UnitMoveType, NORMAL, ASSASSIN, NULL_VAL)

// Active skills and their effects.
ZR_RECORD_ENUM(ActiveSkillEffectType, BUFF, DEBUFF, DOT_HEAL, DOT_DMG, DOT_DMG_POISON, DOT_DMG_BLEED, DOT_DMG_BURN,
               SHIELD, PROTECTOR, DOT_REMOVE_BUFF, DOT_REMOVE_DEBUFF, DOT_REMOVE_POISON, DOT_REMOVE_BLEED,
               DOT_REMOVE_BURN, PASSIVE_EFFECT, DMG_IMMUNE, DMG_RESTORE, DMG_ACC, NULL_VAL)
ZR_RECORD_ENUM(StatTypeEnum, AD, AD_DEF, AD_DOD, AD_RES, AP, AP_DEF, AP_DOD, AP_RES, HP, CRIR, CRID, MSPD, ADLY,
               HP_RESTORE, HEAL_INC, COOL, RAN, AD_HIT, AP_HIT, AD_IG_DEF, AP_IG_DEF, AD_AMP, AP_AMP, AD_PENE,
               AP_PENE, AD_DMG_REDUCE, AP_DMG_REDUCE, CRID_RES, TOTAL_ATK, TOTAL_DEF, TOTAL_DOD, TOTAL_RES,
               TOTAL_HIT, TOTAL_PENE, TOTAL_AMP, TOTAL_IG_DEF, TOTAL_DMG_REDUCE, NULL_VAL)
namespace GameEnums {
// The combined stat (TOTAL_...) that also counts for one stat of an AD/AP pair; none for the
// other stats.
std::optional<StatTypeEnum> TotalStatOf(StatTypeEnum stat);
}  // namespace GameEnums
// NULL_VAL has no common number: it is 2 here but 4 in MonType, and some enumerations, such as
// GearPart, have none. Zero is an ordinary member, here RATE, so a value-initialised variable
// reads as RATE and not as unset. Start a cache at the sentinel explicitly.
ZR_RECORD_ENUM(StatApplyTypeEnum, RATE, ABS, NULL_VAL)
ZR_RECORD_ENUM(EffectTarget, ALLY, ENEMY, ANY, NULL_VAL)

// Attack actions.
ZR_RECORD_ENUM(AttackActionType, SINGLE, SPLASH, PENETRATION, NULL_VAL)
ZR_RECORD_ENUM(AATargetType, FOLLOW_ATK, SELF, RANGE, NULL_VAL)
ZR_RECORD_ENUM(EffectRangeType, SELF_CENTER, SELF_FORWARD, SELF_BACKWARD, TARGET_CENTER, TARGET_FORWARD,
               TARGET_BACKWARD, TARGET_ONLY, NULL_VAL)
ZR_RECORD_ENUM(CCType, STUN, CURSE, SHACKLE, BANISH, GRABBED, AIRBORNE, DISARM, SLEEP, SHRINK, ENLARGE, CHARM, PUPPET,
               FEAR, TAUNT, SILENCE, HILL_STUN, NULL_VAL)
ZR_RECORD_ENUM(UnitPushType, NONE, FORCE_PUSH_TOWARD_ATTACKER, FORCE_PUSH_TOWARD_TARGET, NULL_VAL)

// Unit AI.
ZR_RECORD_ENUM(UnitAISearchType, TIME, HIT, NONE, NULL_VAL)
ZR_RECORD_ENUM(UnitAIFirstTargetType, DOT_BLEED, DOT_POISON, DOT_BURN, CURSE, SHACKLE, DISARM, CHARM, PUPPET, STUN,
               FEAR, SLEEP, SHRINK, ENLARGE, TAUNT, SILENCE, ROYAL, UNDERDOG, DEL, BAZ, PORT, GOLDENDRAGON, OUTLAW,
               ROYAL_TNK, ROYAL_FLEX, ROYAL_SPT, PORT_TNK, PORT_FLEX, PORT_SPT, BAZ_TNK, BAZ_FLEX, BAZ_SPT,
               UNDERDOG_TNK, UNDERDOG_FLEX, UNDERDOG_SPT, GOLDENDRAGON_TNK, GOLDENDRAGON_FLEX, GOLDENDRAGON_SPT,
               DEL_TNK, DEL_FLEX, DEL_SPT, OUTLAW_TNK, OUTLAW_FLEX, OUTLAW_SPT, TNK, FLEX, SPT, PORTAL, NONE,
               NULL_VAL)
ZR_RECORD_ENUM(UnitAISecondTargetType, MOST_HP, LEAST_HP, MOST_MAX_HP, LEAST_MAX_HP, MOST_CUR_HP_RATE,
               LEAST_CUR_HP_RATE, MOST_PWR, LEAST_PWR, MOST_AD, LEAST_AD, MOST_AP, LEAST_AP, MOST_AD_DEF,
               LEAST_AD_DEF, MOST_AP_DEF, LEAST_AP_DEF, MOST_AD_DOD, LEAST_AD_DOD, MOST_AP_DOD, LEAST_AP_DOD,
               MOST_AD_OR_AP, TAUNT_SPECIAL, NEAREST, FARTHEST, RANDOM, NULL_VAL)
ZR_RECORD_ENUM(UnitSkillSelectType, HP, TIME, RANDOM, ALLY_DEAD, ENEMY_DEAD, NONE, NULL_VAL)

// Passive effects.
ZR_RECORD_ENUM(PassiveEffectType, STAT, LASTING_HEAL, IMMUNE, ATK_VAMP, ATK_STUN, ATK_CC, ATK_ALL_REMOVE_BUFF,
               ATK_RCVY_DSP, ATK_ACTIVE_EFFECT, HIT_ACTIVE_EFFECT, HIT_HEAL, HIT_STUN, HIT_CC, CC_TIME, BUFF_TIME,
               DEBUFF_TIME, ATK_ADD_AD, ATK_ADD_AP, ATK_PUSH, ATK_TWICE, ATK_IG_AD_DEF, ATK_IG_AP_DEF,
               ATK_IG_TOTAL_DEF, HIT_THORN, ATK_COOLTIME_RESET, GLOBAL_SKILL, LEGEND, CRIR_DECREASE, CRID_DECREASE,
               STUN_DECREASE, PUSH_DECREASE, PERSEVERE, OFD_HP_RECOVER, OFD_COOL_REDUCE, OFD_REVIVE, REWARD,
               TRIGGER, NKAHO_TOKEN, AURA, ATK_HP_BELOW, LOSE_HP, ATK_HP_TRUE_DMG, DECK_COOLTIME, NULL_VAL)
ZR_RECORD_ENUM(PsvEffTargetType, ANY, S_TNK, S_FLEX, S_SPT, R_ROYAL, R_UNDERDOG, R_DEL, R_BAZ, R_PORT, R_GOLDEN,
               R_OUTLAW, RS_ROYAL_TNK, RS_ROYAL_FLEX, RS_ROYAL_SPT, RS_PORT_TNK, RS_PORT_FLEX, RS_PORT_SPT,
               RS_BAZ_TNK, RS_BAZ_FLEX, RS_BAZ_SPT, RS_UNDERDOG_TNK, RS_UNDERDOG_FLEX, RS_UNDERDOG_SPT,
               RS_GOLDENDRAGON_TNK, RS_GOLDENDRAGON_FLEX, RS_GOLDENDRAGON_SPT, RS_DEL_TNK, RS_DEL_FLEX, RS_DEL_SPT,
               RS_OUTLAW_TNK, RS_OUTLAW_FLEX, RS_OUTLAW_SPT, M_BOSS, M_ELITE, M_NORMAL, NULL_VAL)
ZR_RECORD_ENUM(PsvEffApplyType, SELF, ALLY_ALL, SELF_ALLY_RANDOM, SELF_ALLY_BAZ, SELF_ALLY_ROYAL, SELF_ALLY_UNDERDOG,
               SELF_ALLY_GOLDEN, SELF_ALLY_PORT, SELF_ALLY_DEL, SELF_ALLY_TNK, SELF_ALLY_FLEX, SELF_ALLY_SPT,
               SELF_AND_ALLY_RANDOM, SELF_WITHOUT_ALLY_RANDOM, SELF_ALLY_HPLOW, SELF_ALLY_ADLOW,
               SELF_ENEMY_TAUNT_SPECIAL, SELF_ENEMY_RANDOM, SELF_ENEMY_HPHIGH, SELF_ENEMY_ADDEF_LOW, TARGET,
               ENEMY_ALL, TARGET_ENEMY_RANDOM, TARGET_ENEMY_TNK, TARGET_ENEMY_FLEX, TARGET_ENEMY_SPT,
               TARGET_AND_ENEMY_RANDOM, TARGET_ENEMY_HPLOW, TARGET_ENEMY_ADLOW, NULL_VAL)
ZR_RECORD_ENUM(PsvEffRangeType, CIRCLE, FRONT, NULL_VAL)
ZR_RECORD_ENUM(PsvEffTextType, Name, Desc)
ZR_RECORD_ENUM(PsvEff_TRIGGER_ConditionType, START_BTL, AFTER_TIME, TIME_LOOP, SELF_SKILL, ALLY_SKILL, ENEMY_SKILL,
               ALLY_DEAD, ENEMY_DEAD, HP_BELOW, NULL_VAL)
ZR_RECORD_ENUM(PsvEff_TRIGGER_CondHPUnitType, ANY, S_TNK, S_FLEX, S_SPT, R_ROYAL, R_UNDERDOG, R_DEL, R_BAZ, R_PORT,
               R_GOLDEN, R_OUTLAW, SELF, TARGET, NULL_VAL)
ZR_RECORD_ENUM(PsvEffRecoveryDispelType, DISPEL_1, DISPEL_ALL, RECOVERY_1, RECOVERY_ALL, NULL_VAL)
ZR_RECORD_ENUM(PsvEffRewardFeature, IDLE, UNIT_DISASSEM, INCIDENT, SCALED_REWARD, ADD_REWARD_VALU, MARKET_DISCOUNT,
               ASMT_QUEST_BONUS, NULL_VAL)
ZR_RECORD_ENUM(ImmuneType, DOT_BLEED, DOT_POISON, DOT_BURN, STUN, CURSE, SHACKLE, BANISH, AIRBORNE, DISARM, SLEEP,
               SHRINK, ENLARGE, CHARM, PUPPET, FEAR, TAUNT, SILENCE, PUSH, GRAB, ALL, DOT_DMG, NULL_VAL)

// Gear, relics, embassy, rooms, portraits.
ZR_RECORD_ENUM(GearPart, GA, GB, GC)
ZR_RECORD_ENUM(RelicPart, RA, RB, RC)
ZR_RECORD_ENUM(Wiseman, Spiritus, Ignis, Ligo)
ZR_RECORD_ENUM(EmbassySkill, ES1, ES2, ES3, ES4, ES5, ES6)
ZR_RECORD_ENUM(RoomType, INCIDENT, ASSAULT, ABYSS, CLASH, NIGHTMARE, ECIPSE, NONE)
ZR_RECORD_ENUM(UserPortraitType, UNIT)


namespace GameData::JsonObject {

// The member named by the text (exact, case-sensitive); any other text, the empty one
// included, fails with a ZRException.
template <ZR::NamedEnum E>
E ParseEnumStrict(std::string_view text) {
    // E appears only in the return type, so it cannot be deduced and callers must name it:
    // ParseEnumStrict<GameEnums::GearPart>("GA") gives GA, while "ga" throws.
    return ZR::ParseEnum<E>(text);
}

// A parse cached on first read: the cache starts at the unparsed sentinel and a text naming
// the sentinel itself is therefore parsed again at every read.
template <ZR::NamedEnum E>
E CachedParse(E& cache, std::string_view text, E sentinel) {
    // With sentinel NULL_VAL and text "STUN", the first call finds NULL_VAL, parses and stores
    // STUN; later calls return STUN without looking at the text. Whoever changes the text must put
    // the sentinel back, or the old member keeps coming out. When the parse throws, the assignment
    // does not happen, so the cache stays unparsed and the next read fails in the same way. The
    // write is not synchronised, so two threads must not make the first read of one cache
    // together.
    if (cache == sentinel) cache = ParseEnumStrict<E>(text);
    return cache;
}

// The same, with an empty text read as the sentinel.
template <ZR::NamedEnum E>
E CachedParseOrSentinelIfEmpty(E& cache, std::string_view text, E sentinel) {
    // Tested before the cache is looked at, because the strict parse throws on an empty text. The
    // cache is left untouched, so a text filled in later is still parsed, and an emptied text
    // gives the sentinel even when the cache already holds a member.
    if (text.empty()) return sentinel;
    // Only emptiness is forgiven: a misspelt word still throws from here.
    return CachedParse(cache, text, sentinel);
}

// Grade names by number, one column per grading system.
GameEnums::GradeName UnitRarityToGradeName(std::int32_t rarity);
// The three functions take the same plain integer, so the compiler cannot catch a gear grade
// passed to the rarity or relic one. Choose by the grading system the number came from.
GameEnums::GradeName GearGradeToGradeName(std::int32_t grade);
GameEnums::GradeName RelicGradeToGradeName(std::int32_t grade);

// The text in upper case (ASCII letters).
std::string ToUpperAscii(std::string_view text);

}  // namespace GameData::JsonObject
