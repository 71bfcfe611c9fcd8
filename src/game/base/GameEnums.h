/*
 * Declares the enumerations that game data, converters and platform code share, then passes each
 * one's member names to a macro for name conversion. Members carry explicit numbers except in
 * PsvEffUseType and SystemLanguage, where position gives the number and an inserted member shifts
 * every later one. An enum and its name list at the end must change together, because a macro sees
 * only the names it is given. The marker for no value differs from enum to enum, so code that
 * tests for it has to know which type it holds.
 */
#pragma once
// The numbered enumerations of the game. Game data carries them as member names; see
// EnumNames.h for the conversions.
#include <cstdint>

#include "game/base/EnumNames.h"

// Currency types; the gaps in the numbering are part of the enumeration.
enum class CrnType : std::int32_t { gold = 0, diamond = 2, crystal = 5, essence = 6, paiddia = 11, none = 999 };

namespace GameEnums {

// Zero is a real member here and NULL_VAL comes last, so a value-initialised variable reads as
// single. A field that should start out unset must be given NULL_VAL explicitly.
enum class AsmtType : std::int32_t { single = 0, achieve = 1, storybook = 2, evtachi = 3, featachi = 4, nbachi = 5, NULL_VAL = 6 };

// Zero is hidden, so a value-initialised category counts as hidden rather than as NULL_VAL.
enum class ItemCategory : std::int32_t {
    hidden = 0, material = 1, fampiece = 2, regpiece = 3, unitpiece = 4, enchant = 5, gearpoint = 6,
    gachapiece = 7, gachaticket = 8, stagedrop = 9, stagedropall = 10, valubox = 11, selectable = 12,
    rewardbundle = 13, subscr = 14, vippoint = 15, bmspeworld = 16, bmpass = 17, NULL_VAL = 18
};

// Numbers rise with the grade, so grades can be compared directly: RarePlus (50) is below Epic
// (60). They are not column numbers and must go through GradeConvert for those. NULL_VAL is 99999
// and compares above Transcend5 (260), so rule it out before any "at least this grade" test.
enum class GradeName : std::int32_t {
    Poor = 10, Common = 20, Uncommon = 30, Rare = 40, RarePlus = 50, Epic = 60, EpicPlus = 70,
    Legendary = 80, LegendaryPlus = 90, Mythic = 100, MythicPlus = 110, Transcend0 = 210,
    Transcend1 = 220, Transcend2 = 230, Transcend3 = 240, Transcend4 = 250, Transcend5 = 260,
    NULL_VAL = 99999
};

// There is no NULL_VAL here; FactionText::Parse answers CLASSIC for unknown text, so that result
// cannot be told apart from a parsed "CLASSIC".
enum class Faction : std::int32_t { TYPE_A = 0, TYPE_B = 1, TYPE_C = 2, CLASSIC = 3 };

// The order TNK, FLEX, SPT is repeated by the S_ members and inside each RS_ group of
// PsvEffUseType. NONE has no counterpart there.
enum class Specialty : std::int32_t { TNK = 0, FLEX = 1, SPT = 2, NONE = 3 };

// NONE and NULL_VAL are separate values, so a test for one does not catch the other. The first
// seven members stand in the same order as the R_ members and the RS_ groups of PsvEffUseType.
enum class Region : std::int32_t { ROYAL = 0, UNDERDOG = 1, BAZ = 2, PORT = 3, GOLDENDRAGON = 4, DEL = 5, OUTLAW = 6, NONE = 7, NULL_VAL = 8 };

// The _M members are not at one fixed distance from their plain forms: Default to Default_M is 14,
// while Arena (2) to Arena_M (15) is 13. MainBattle, Idle and TestBattle have no _M form, so map
// the pairs by name rather than by arithmetic.
enum class PartyType : std::int32_t {
    Default = 0, MainBattle = 1, Arena = 2, Defense = 3, Room = 4, Eclipse = 5, Clash = 6, Abyss = 7,
    Assault = 8, Nightmare = 9, IncidentDps = 10, IncidentSlime = 11, IncidentDef = 12, Idle = 13,
    Default_M = 14, Arena_M = 15, Defense_M = 16, Room_M = 17, Eclipse_M = 18, Clash_M = 19,
    Abyss_M = 20, Assault_M = 21, Nightmare_M = 22, IncidentDps_M = 23, IncidentSlime_M = 24,
    IncidentDef_M = 25, TestBattle = 26
};

// Order matters here, because PsvEffUseTypeConvert marks its region and region-specialty ranges by
// their first and last members. A new member must go inside the range it belongs to, and one
// placed at an end needs the matching First or Last constant changed too.
enum class PsvEffUseType : std::int32_t {
    SELF, PARTY_ALL,
    S_TNK, S_FLEX, S_SPT,
    // Counting from SELF = 0, R_ROYAL is 5 and the group follows Region's order, so R_PORT is 5 +
    // 3 = 8. GOLDENDRAGON is shortened to GOLDEN here, though the RS_ names spell it out.
    R_ROYAL, R_UNDERDOG, R_BAZ, R_PORT, R_GOLDEN, R_DEL, R_OUTLAW,
    // This group does not follow Region's order: DEL comes third, and OUTLAW has no member. An
    // offset from a Region value would therefore pick the wrong entry.
    NO_R_ROYAL, NO_R_UNDERDOG, NO_R_DEL, NO_R_BAZ, NO_R_PORT, NO_R_GOLDEN,
    // Three members per region, in Region and then Specialty order, starting at 18: RS_PORT_FLEX
    // is 18 + 3 * 3 + 1 = 28.
    RS_ROYAL_TNK, RS_ROYAL_FLEX, RS_ROYAL_SPT,
    RS_UNDERDOG_TNK, RS_UNDERDOG_FLEX, RS_UNDERDOG_SPT,
    RS_BAZ_TNK, RS_BAZ_FLEX, RS_BAZ_SPT,
    RS_PORT_TNK, RS_PORT_FLEX, RS_PORT_SPT,
    RS_GOLDENDRAGON_TNK, RS_GOLDENDRAGON_FLEX, RS_GOLDENDRAGON_SPT,
    RS_DEL_TNK, RS_DEL_FLEX, RS_DEL_SPT,
    RS_OUTLAW_TNK, RS_OUTLAW_FLEX, RS_OUTLAW_SPT,
    GLOBAL, NULL_VAL
};

// Several names recur in PassiveEffectParentType with other numbers, such as ABYSS, 3 here and 10
// there, so the two must not be cast into each other.
enum class PsvEffContentType : std::int32_t {
    ANY = 0, IDLE = 1, ROOM = 2, ABYSS = 3, INCIDENT_DPS = 4, INCIDENT_SLIME = 5, INCIDENT_DEF = 6,
    NM_ALLY = 7, NM_ENEMY = 8, ASSAULT = 9, CLASH = 10, NULL_VAL = 11
};

enum class PassiveEffectParentType : std::int32_t {
    SYNERGY = 0, HASHTAG = 1, GEAR = 2, RELIC = 3, RELIC_SET = 4, NEW_PASSIVE_SKILL = 5,
    UPPER_PASSIVE_SKILL = 6, OFD_BASIC = 7, EMBASSY_SKILL = 8, EMBASSY_SKILL_BONUS = 9, ABYSS = 10,
    NIGHTMARE = 11, ASSAULT = 12, CLASH = 13, TEST_BATTLE = 14
};

// The currency names do not share CrnType's numbers: crystal is 1 here but 5 there, and essence is
// 2 against 6. Match them by name.
enum class PsvEffRewardType : std::int32_t {
    gold = 0, crystal = 1, essence = 2, pct1 = 3, pct1_2 = 4, pct2 = 5, pct3 = 6, pct4 = 7, pct4_2 = 8,
    pct5 = 9, disassemRewardPct = 10, inci_dps = 11, inci_slime = 12, inci_def = 13,
    ASSAULT_dungeoncoin = 14, CLASH_dungeoncoin = 15, ASSAULT_regioncoin = 16, CLASH_regioncoin = 17,
    NIGHTMARE_dungeoncoin = 18, NIGHTMARE_WEEK_MOON_STONE_RARE = 19, marketDiscountPct = 20, NULL_VAL = 21
};

// The platform's system languages, numbered from 0; Unknown is an unrecognised language.
enum class SystemLanguage : std::int32_t {
    // LanguageHelper::ToTwoLetterCode uses these numbers as indexes into its code table, so a
    // change of order must be made in both places.
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
    Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};

}  // namespace GameEnums

// CrnType is declared outside GameEnums and is therefore the one name passed without that
// qualifier.
ZR_ENUM_NAMES(CrnType, gold, diamond, crystal, essence, paiddia, none)
ZR_ENUM_NAMES(GameEnums::AsmtType, single, achieve, storybook, evtachi, featachi, nbachi, NULL_VAL)
ZR_ENUM_NAMES(GameEnums::ItemCategory, hidden, material, fampiece, regpiece, unitpiece, enchant, gearpoint,
              gachapiece, gachaticket, stagedrop, stagedropall, valubox, selectable, rewardbundle, subscr,
              vippoint, bmspeworld, bmpass, NULL_VAL)
ZR_ENUM_NAMES(GameEnums::GradeName, Poor, Common, Uncommon, Rare, RarePlus, Epic, EpicPlus, Legendary,
              LegendaryPlus, Mythic, MythicPlus, Transcend0, Transcend1, Transcend2, Transcend3, Transcend4,
              Transcend5, NULL_VAL)
ZR_ENUM_NAMES(GameEnums::Faction, TYPE_A, TYPE_B, TYPE_C, CLASSIC)
ZR_ENUM_NAMES(GameEnums::Specialty, TNK, FLEX, SPT, NONE)
ZR_ENUM_NAMES(GameEnums::Region, ROYAL, UNDERDOG, BAZ, PORT, GOLDENDRAGON, DEL, OUTLAW, NONE, NULL_VAL)
ZR_ENUM_NAMES(GameEnums::PartyType, Default, MainBattle, Arena, Defense, Room, Eclipse, Clash, Abyss, Assault,
              Nightmare, IncidentDps, IncidentSlime, IncidentDef, Idle, Default_M, Arena_M, Defense_M, Room_M,
              Eclipse_M, Clash_M, Abyss_M, Assault_M, Nightmare_M, IncidentDps_M, IncidentSlime_M,
              IncidentDef_M, TestBattle)
ZR_ENUM_NAMES(GameEnums::PsvEffUseType, SELF, PARTY_ALL, S_TNK, S_FLEX, S_SPT, R_ROYAL, R_UNDERDOG, R_BAZ,
              R_PORT, R_GOLDEN, R_DEL, R_OUTLAW, NO_R_ROYAL, NO_R_UNDERDOG, NO_R_DEL, NO_R_BAZ, NO_R_PORT,
              NO_R_GOLDEN, RS_ROYAL_TNK, RS_ROYAL_FLEX, RS_ROYAL_SPT, RS_UNDERDOG_TNK, RS_UNDERDOG_FLEX,
              RS_UNDERDOG_SPT, RS_BAZ_TNK, RS_BAZ_FLEX, RS_BAZ_SPT, RS_PORT_TNK, RS_PORT_FLEX, RS_PORT_SPT,
              RS_GOLDENDRAGON_TNK, RS_GOLDENDRAGON_FLEX, RS_GOLDENDRAGON_SPT, RS_DEL_TNK, RS_DEL_FLEX,
              RS_DEL_SPT, RS_OUTLAW_TNK, RS_OUTLAW_FLEX, RS_OUTLAW_SPT, GLOBAL, NULL_VAL)
ZR_ENUM_NAMES(GameEnums::PsvEffContentType, ANY, IDLE, ROOM, ABYSS, INCIDENT_DPS, INCIDENT_SLIME, INCIDENT_DEF,
              NM_ALLY, NM_ENEMY, ASSAULT, CLASH, NULL_VAL)
ZR_ENUM_NAMES(GameEnums::PassiveEffectParentType, SYNERGY, HASHTAG, GEAR, RELIC, RELIC_SET, NEW_PASSIVE_SKILL,
              UPPER_PASSIVE_SKILL, OFD_BASIC, EMBASSY_SKILL, EMBASSY_SKILL_BONUS, ABYSS, NIGHTMARE, ASSAULT,
              CLASH, TEST_BATTLE)
ZR_ENUM_NAMES(GameEnums::PsvEffRewardType, gold, crystal, essence, pct1, pct1_2, pct2, pct3, pct4, pct4_2, pct5,
              disassemRewardPct, inci_dps, inci_slime, inci_def, ASSAULT_dungeoncoin, CLASH_dungeoncoin,
              ASSAULT_regioncoin, CLASH_regioncoin, NIGHTMARE_dungeoncoin, NIGHTMARE_WEEK_MOON_STONE_RARE,
              marketDiscountPct, NULL_VAL)
ZR_ENUM_NAMES(GameEnums::SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech,
              Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
              Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
              Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
              ChineseSimplified, ChineseTraditional, Unknown)
