#pragma once
// Static converters between the game's enumerations: grade columns, faction and specialty texts,
// language codes and the passive-effect applicability rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/GameEnums.h"

namespace GameEnums {

struct GradeConvert {
    static constexpr GradeName MaxUnitGradeForDisassem = GradeName::Uncommon;

    static std::string ToTextID(GradeName grade);  // "GRADE_RAREPLUS"
    static GradeName ParseGradeName(std::string_view text);  // NULL_VAL when it names none

    // Number -> grade name of a column; NULL_VAL outside it.
    static GradeName UnitRarityToName(std::int32_t n);
    static GradeName GearGradeToName(std::int32_t n);
    static GradeName RelicGradeToName(std::int32_t n);
    static GradeName RoomGradeToName(std::int32_t n);
    static GradeName GearPointGradeToName(std::int32_t n);

    // Grade name -> number of a column; -1 for a grade the column lacks.
    static std::int32_t NameToUnitRarity(GradeName grade);
    static std::int32_t NameToGearGrade(GradeName grade);
    static std::int32_t NameToRelicGrade(GradeName grade);
    static std::int32_t NameToRoomGrade(GradeName grade);
    static std::int32_t NameToGearPointGrade(GradeName grade);

    static std::int32_t NameToUnitTranscendStarCount(GradeName grade);
};

struct ItemCatInfo {
    static const std::vector<ItemCategory>& ForInven();
    static bool IsForInven(ItemCategory category);
};

struct FactionText {
    static std::string ToNameTextID(Faction faction);
    static std::string ToDescTextID(Faction faction);
    static Faction Parse(std::string_view text);  // CLASSIC when it names none
};

struct SpecialtyText {
    static std::string ToNameTextID(Specialty specialty);
    static Specialty Parse(std::string_view text);  // NONE when it names none
};

struct LangCodeConvert {
    static const std::vector<std::pair<std::string, SystemLanguage>>& Table();
    static std::string ToTextID(SystemLanguage language);
    static SystemLanguage LangCodeToSystemLanguage(std::string_view langCode);  // English when none
    static std::string LanguageToLangCode(SystemLanguage language);             // "en" when none
};

struct PsvEffUseTypeConvert {
    static constexpr PsvEffUseType PsvEffUseTypeRegionPartyFirst = PsvEffUseType::R_ROYAL;
    static constexpr PsvEffUseType PsvEffUseTypeRegionPartyLast = PsvEffUseType::NO_R_GOLDEN;
    static constexpr PsvEffUseType PsvEffUseTypeRegionPartySpecialtyFirst = PsvEffUseType::RS_ROYAL_TNK;
    static constexpr PsvEffUseType PsvEffUseTypeRegionPartySpecialtyLast = PsvEffUseType::RS_OUTLAW_SPT;

    static PsvEffUseType SpecialtyToUseType(Specialty specialty);  // NULL_VAL for NONE
    // The specialty use type of a use type whose name ends with TNK, FLEX or SPT; NULL_VAL otherwise.
    static PsvEffUseType UseTypeToSpecialtyUseType(PsvEffUseType useType);

    static bool IsPartyUseType(PsvEffUseType useType);
    static bool IsRegionUseType(PsvEffUseType useType);
    static bool IsSpecialtyUseType(PsvEffUseType useType);
    static PsvEffUseType StripRegion(PsvEffUseType useType);
};

struct PsvEffHelper {
    static const std::vector<std::string>& GetPartyTypeStrs();
    static bool IsPsvEffParentTypeUbiquitous(PassiveEffectParentType parentType);
    static bool IsPsvEffContentTypeValid(PsvEffContentType contentType, std::string_view paramPartyID);
    // Whether an effect of the use type applies to a unit of that region and specialty.
    static bool IsPsvEffUseTypeValid(PsvEffUseType useType, Region region, Specialty specialty);
    // The same for a unit record (its Region() and Specialty()).
    template <class UnitRow>
    static bool IsPsvEffUseTypeValid(PsvEffUseType useType, const UnitRow& gdUnit) {
        return IsPsvEffUseTypeValid(useType, gdUnit.Region(), gdUnit.Specialty());
    }
};

struct PsvEffRewardUtil {
    static bool IsPsvEffIdleRewardForCrn(PsvEffRewardType rewardType, CrnType crn);
};

}  // namespace GameEnums
