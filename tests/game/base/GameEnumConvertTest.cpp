/*
 * Pins the conversion tables between game enums, their numbers and their text IDs, and the rules
 * that decide whether a passive effect applies. The grade and text tests check conversions in both
 * directions along with the fallback for unknown input. The passive effect test then takes use
 * types apart into region and specialty and matches them against a unit. The calls are static and
 * the tests share no state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/GameEnumConvert.h"

namespace GameEnums {
namespace {

using G = GradeName;

TEST(GradeConvert, ColumnsBothWays) {
    EXPECT_EQ(GradeConvert::UnitRarityToName(0), G::Uncommon);
    EXPECT_EQ(GradeConvert::UnitRarityToName(14), G::Transcend5);
    // Unit rarities run from 0 to 14; a number on either side gives NULL_VAL instead of reading
    // past the table.
    EXPECT_EQ(GradeConvert::UnitRarityToName(15), G::NULL_VAL);
    EXPECT_EQ(GradeConvert::UnitRarityToName(-1), G::NULL_VAL);
    // Common exists as a gear grade but not as a unit rarity, so one name gives -1 here and 0 in
    // the gear column.
    EXPECT_EQ(GradeConvert::NameToUnitRarity(G::Common), -1);
    EXPECT_EQ(GradeConvert::NameToGearGrade(G::Common), 0);
    EXPECT_EQ(GradeConvert::NameToGearGrade(G::MythicPlus), 9);
    // Each column has its own numbering: 3 is RarePlus for relics but Epic for rooms, which have
    // no RarePlus.
    EXPECT_EQ(GradeConvert::RelicGradeToName(3), G::RarePlus);
    EXPECT_EQ(GradeConvert::RoomGradeToName(3), G::Epic);
    EXPECT_EQ(GradeConvert::NameToRoomGrade(G::RarePlus), -1);
    EXPECT_EQ(GradeConvert::NameToGearPointGrade(G::Legendary), 4);
    // Every forward entry reads back to its number.
    for (int n = 0; n < 15; ++n) EXPECT_EQ(GradeConvert::NameToUnitRarity(GradeConvert::UnitRarityToName(n)), n);

    EXPECT_EQ(GradeConvert::ToTextID(G::RarePlus), "GRADE_RAREPLUS");
    EXPECT_EQ(GradeConvert::ToTextID(G::NULL_VAL), "GRADE_NULL_VAL");
    // Parsing is case-sensitive, so "epic" does not find Epic.
    EXPECT_EQ(GradeConvert::ParseGradeName("epic"), G::NULL_VAL);
    EXPECT_EQ(GradeConvert::NameToUnitTranscendStarCount(G::Transcend3), 3);
    EXPECT_EQ(GradeConvert::NameToUnitTranscendStarCount(G::Transcend0), 0);
}

TEST(GameEnums, TextsAndLanguages) {
    // Empty text is a valid faction and means CLASSIC, while an unmatched specialty below becomes
    // NONE.
    EXPECT_EQ(FactionText::Parse(""), Faction::CLASSIC);
    EXPECT_EQ(FactionText::Parse("TYPE_B"), Faction::TYPE_B);
    EXPECT_EQ(FactionText::ToNameTextID(Faction::TYPE_A), "PROPENSITY_TYPE_A_NAME");
    EXPECT_EQ(SpecialtyText::Parse("tnk"), Specialty::NONE);
    EXPECT_EQ(SpecialtyText::ToNameTextID(Specialty::FLEX), "UNIT_SPECIALTY_FLEX");
    // Unknown codes and unknown languages both fall back to English.
    EXPECT_EQ(LangCodeConvert::LangCodeToSystemLanguage("xx"), SystemLanguage::English);
    EXPECT_EQ(LangCodeConvert::LangCodeToSystemLanguage("zhs"), SystemLanguage::ChineseSimplified);
    // This is no round trip: Chinese is written as zhs, but zhs reads back as ChineseSimplified.
    EXPECT_EQ(LangCodeConvert::LanguageToLangCode(SystemLanguage::Chinese), "zhs");
    EXPECT_EQ(LangCodeConvert::LanguageToLangCode(SystemLanguage::Unknown), "en");
    EXPECT_EQ(LangCodeConvert::ToTextID(SystemLanguage::English), "OPTION_LANGUAGE_English");
    EXPECT_TRUE(ItemCatInfo::IsForInven(ItemCategory::selectable));
    EXPECT_FALSE(ItemCatInfo::IsForInven(ItemCategory::hidden));
}

TEST(PsvEff, UseContentAndParentRules) {
    using U = PsvEffUseType;
    // An RS_ type joins region and specialty, so stripping the region leaves the specialty.
    // NO_R_BAZ has no specialty and widens to PARTY_ALL; GLOBAL has no region to lose.
    EXPECT_EQ(PsvEffUseTypeConvert::StripRegion(U::RS_DEL_SPT), U::S_SPT);
    EXPECT_EQ(PsvEffUseTypeConvert::StripRegion(U::NO_R_BAZ), U::PARTY_ALL);
    EXPECT_EQ(PsvEffUseTypeConvert::StripRegion(U::GLOBAL), U::GLOBAL);
    EXPECT_EQ(PsvEffUseTypeConvert::UseTypeToSpecialtyUseType(U::RS_PORT_FLEX), U::S_FLEX);
    EXPECT_TRUE(PsvEffUseTypeConvert::IsPartyUseType(U::RS_OUTLAW_SPT));
    EXPECT_FALSE(PsvEffUseTypeConvert::IsPartyUseType(U::GLOBAL));
    EXPECT_FALSE(PsvEffUseTypeConvert::IsRegionUseType(U::S_SPT));
    // Fixes the numeric values, so inserting or reordering enumerators shows up here. The loops
    // below also rely on the region types being consecutive.
    EXPECT_EQ(static_cast<int>(U::RS_ROYAL_TNK), 18);
    EXPECT_EQ(static_cast<int>(U::NULL_VAL), 40);

    // Both content IDs count for the ally and the enemy type alike, so this check does not tell
    // the sides apart.
    for (const char* id : {"Nightmare", "Nightmare_M"}) {
        EXPECT_TRUE(PsvEffHelper::IsPsvEffContentTypeValid(PsvEffContentType::NM_ALLY, id));
        EXPECT_TRUE(PsvEffHelper::IsPsvEffContentTypeValid(PsvEffContentType::NM_ENEMY, id));
    }
    // Containing the word is not enough: "MainRoom" is refused for ROOM.
    EXPECT_FALSE(PsvEffHelper::IsPsvEffContentTypeValid(PsvEffContentType::ROOM, "MainRoom"));
    EXPECT_FALSE(PsvEffHelper::IsPsvEffContentTypeValid(PsvEffContentType::NULL_VAL, "Room"));

    // A unit of region NONE satisfies every excluded-region type and no region type.
    for (int v = static_cast<int>(U::R_ROYAL); v <= static_cast<int>(U::R_OUTLAW); ++v) {
        EXPECT_FALSE(PsvEffHelper::IsPsvEffUseTypeValid(static_cast<U>(v), Region::NONE, Specialty::TNK));
    }
    for (int v = static_cast<int>(U::NO_R_ROYAL); v <= static_cast<int>(U::NO_R_GOLDEN); ++v) {
        EXPECT_TRUE(PsvEffHelper::IsPsvEffUseTypeValid(static_cast<U>(v), Region::NONE, Specialty::TNK));
    }
    EXPECT_TRUE(PsvEffHelper::IsPsvEffUseTypeValid(U::R_GOLDEN, Region::GOLDENDRAGON, Specialty::SPT));
    EXPECT_FALSE(PsvEffHelper::IsPsvEffUseTypeValid(U::NO_R_DEL, Region::DEL, Specialty::SPT));
    // A combined type needs both halves to match; the right region with specialty SPT fails on the
    // next line.
    EXPECT_TRUE(PsvEffHelper::IsPsvEffUseTypeValid(U::RS_BAZ_FLEX, Region::BAZ, Specialty::FLEX));
    EXPECT_FALSE(PsvEffHelper::IsPsvEffUseTypeValid(U::RS_BAZ_FLEX, Region::BAZ, Specialty::SPT));

    EXPECT_EQ(PsvEffHelper::GetPartyTypeStrs().size(), 27u);
    // Index 26 is the last of the 27 entries, so this pins the order as well as the size.
    EXPECT_EQ(PsvEffHelper::GetPartyTypeStrs()[26], "TestBattle");
    EXPECT_TRUE(PsvEffHelper::IsPsvEffParentTypeUbiquitous(PassiveEffectParentType::EMBASSY_SKILL_BONUS));
    EXPECT_FALSE(PsvEffHelper::IsPsvEffParentTypeUbiquitous(PassiveEffectParentType::GEAR));
    // An idle reward applies only to its own currency: essence matches essence, while gold does
    // not match diamond.
    EXPECT_TRUE(PsvEffRewardUtil::IsPsvEffIdleRewardForCrn(PsvEffRewardType::essence, CrnType::essence));
    EXPECT_FALSE(PsvEffRewardUtil::IsPsvEffIdleRewardForCrn(PsvEffRewardType::gold, CrnType::diamond));
}

}  // namespace
}  // namespace GameEnums
