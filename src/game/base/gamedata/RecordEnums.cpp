#include "game/base/gamedata/RecordEnums.h"

#include "game/base/GameEnumConvert.h"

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
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace GameData::JsonObject
