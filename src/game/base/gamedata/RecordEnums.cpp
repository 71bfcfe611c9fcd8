#include "game/base/gamedata/RecordEnums.h"

#include <array>

namespace GameData::JsonObject {

using GameEnums::GradeName;

GameEnums::GradeName UnitRarityToGradeName(std::int32_t rarity) {
    static constexpr std::array<GradeName, 15> kTable = {
        GradeName::Uncommon,      GradeName::Rare,       GradeName::RarePlus,   GradeName::Epic,
        GradeName::EpicPlus,      GradeName::Legendary,  GradeName::LegendaryPlus, GradeName::Mythic,
        GradeName::MythicPlus,    GradeName::Transcend0, GradeName::Transcend1, GradeName::Transcend2,
        GradeName::Transcend3,    GradeName::Transcend4, GradeName::Transcend5};
    if (rarity < 0 || rarity >= static_cast<std::int32_t>(kTable.size())) return GradeName::NULL_VAL;
    return kTable[static_cast<std::size_t>(rarity)];
}

GameEnums::GradeName GearGradeToGradeName(std::int32_t grade) {
    static constexpr std::array<GradeName, 10> kTable = {
        GradeName::Common,   GradeName::Uncommon,  GradeName::Rare,          GradeName::RarePlus,
        GradeName::Epic,     GradeName::EpicPlus,  GradeName::Legendary,     GradeName::LegendaryPlus,
        GradeName::Mythic,   GradeName::MythicPlus};
    if (grade < 0 || grade >= static_cast<std::int32_t>(kTable.size())) return GradeName::NULL_VAL;
    return kTable[static_cast<std::size_t>(grade)];
}

GameEnums::GradeName RelicGradeToGradeName(std::int32_t grade) { return GearGradeToGradeName(grade); }

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace GameData::JsonObject
