/*
 * Small stateless conversions for game data: a physical or magical stat to the total covering
 * both, a numeric rarity or grade to its name, and text to upper case. Unit, gear and relic
 * numbers each go through their own GradeConvert function, so they are not interchangeable.
 */
#include "game/base/gamedata/RecordEnums.h"

#include "game/base/GameEnumConvert.h"

namespace GameEnums {

// Both halves of a pair give the same total, so AD_DEF and AP_DEF both yield TOTAL_DEF. Any other
// stat, including a total itself, yields nullopt, so test the result before using it.
std::optional<StatTypeEnum> TotalStatOf(StatTypeEnum stat) {
    switch (stat) {
        case StatTypeEnum::AD:
        case StatTypeEnum::AP: return StatTypeEnum::TOTAL_ATK;
        case StatTypeEnum::AD_DEF:
        case StatTypeEnum::AP_DEF: return StatTypeEnum::TOTAL_DEF;
        case StatTypeEnum::AD_DOD:
        case StatTypeEnum::AP_DOD: return StatTypeEnum::TOTAL_DOD;
        case StatTypeEnum::AD_RES:
        case StatTypeEnum::AP_RES: return StatTypeEnum::TOTAL_RES;
        case StatTypeEnum::AD_HIT:
        case StatTypeEnum::AP_HIT: return StatTypeEnum::TOTAL_HIT;
        case StatTypeEnum::AD_PENE:
        case StatTypeEnum::AP_PENE: return StatTypeEnum::TOTAL_PENE;
        case StatTypeEnum::AD_AMP:
        case StatTypeEnum::AP_AMP: return StatTypeEnum::TOTAL_AMP;
        case StatTypeEnum::AD_IG_DEF:
        case StatTypeEnum::AP_IG_DEF: return StatTypeEnum::TOTAL_IG_DEF;
        case StatTypeEnum::AD_DMG_REDUCE:
        case StatTypeEnum::AP_DMG_REDUCE: return StatTypeEnum::TOTAL_DMG_REDUCE;
        default: return std::nullopt;
    }
}

}  // namespace GameEnums

namespace GameData::JsonObject {

GameEnums::GradeName UnitRarityToGradeName(std::int32_t rarity) {
    return GameEnums::GradeConvert::UnitRarityToName(rarity);
}

GameEnums::GradeName GearGradeToGradeName(std::int32_t grade) { return GameEnums::GradeConvert::GearGradeToName(grade); }

GameEnums::GradeName RelicGradeToGradeName(std::int32_t grade) {
    return GameEnums::GradeConvert::RelicGradeToName(grade);
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Shifts only a to z, so 'c' becomes 2 + 'A', which is 'C'. Digits, underscores and the
        // bytes of multi-byte UTF-8 characters stay unchanged, whatever the locale.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace GameData::JsonObject
