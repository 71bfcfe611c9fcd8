/*
 * Converts between grade names and numbers, builds text ids, maps language codes, and decides
 * whether a passive effect applies to a battle, region or specialty. Nothing here keeps changing
 * state: the tables are function-local statics filled on first use and only read afterwards. Input
 * that matches nothing yields a neutral value such as NULL_VAL, -1 or a default member. The
 * passive-effect tests depend on the numeric order of PsvEffUseType, so a change to that
 * enumeration has to be carried through the ranges and tables here.
 */
#include "game/base/GameEnumConvert.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace GameEnums {
namespace {

using G = GradeName;

// The index in a column is the grade number. Units have no Common, so 0 is Uncommon, 8 is
// MythicPlus, 9 is Transcend0 and 14 is Transcend5.
const std::vector<G>& UnitRarityColumn() {
    static const std::vector<G> c = {G::Uncommon, G::Rare, G::RarePlus, G::Epic, G::EpicPlus, G::Legendary,
                                     G::LegendaryPlus, G::Mythic, G::MythicPlus, G::Transcend0, G::Transcend1,
                                     G::Transcend2, G::Transcend3, G::Transcend4, G::Transcend5};
    return c;
}
// Shared by gear and relics. It starts at Common, so the same grade has another number than for
// units: Epic is 4 here and 3 there.
const std::vector<G>& GearColumn() {
    static const std::vector<G> c = {G::Common, G::Uncommon, G::Rare, G::RarePlus, G::Epic,
                                     G::EpicPlus, G::Legendary, G::LegendaryPlus, G::Mythic, G::MythicPlus};
    return c;
}
// Shared by rooms and gear points. The column has no Plus grades, so RarePlus has no number here.
const std::vector<G>& RoomColumn() {
    static const std::vector<G> c = {G::Common, G::Uncommon, G::Rare, G::Epic, G::Legendary};
    return c;
}

GradeName ToName(const std::vector<G>& column, std::int32_t n) {
    // A number outside the column on either side gives NULL_VAL; for rooms that is anything below
    // 0 or above 4.
    if (n < 0 || static_cast<std::size_t>(n) >= column.size()) return G::NULL_VAL;
    return column[static_cast<std::size_t>(n)];
}

std::int32_t ToNumber(const std::vector<G>& column, GradeName grade) {
    // The first number that names the grade (the reverse table keeps the first entry).
    auto it = std::find(column.begin(), column.end(), grade);
    // A grade missing from the column gives -1, which ToName turns into NULL_VAL again; Transcend1
    // as a gear grade is one such case.
    return it == column.end() ? -1 : static_cast<std::int32_t>(it - column.begin());
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

std::string Upper(std::string text) {
    // The cast to unsigned char is required because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int V(PsvEffUseType t) { return static_cast<int>(t); }

}  // namespace

// RarePlus becomes "GRADE_RAREPLUS". The upper-cased part cannot be fed back to ParseGradeName,
// which matches member names exactly.
std::string GradeConvert::ToTextID(GradeName grade) { return "GRADE_" + Upper(ZR::EnumToString(grade)); }
GradeName GradeConvert::ParseGradeName(std::string_view text) { return ZR::ParseEnumOr(text, G::NULL_VAL); }

GradeName GradeConvert::UnitRarityToName(std::int32_t n) { return ToName(UnitRarityColumn(), n); }
GradeName GradeConvert::GearGradeToName(std::int32_t n) { return ToName(GearColumn(), n); }
GradeName GradeConvert::RelicGradeToName(std::int32_t n) { return ToName(GearColumn(), n); }
GradeName GradeConvert::RoomGradeToName(std::int32_t n) { return ToName(RoomColumn(), n); }
GradeName GradeConvert::GearPointGradeToName(std::int32_t n) { return ToName(RoomColumn(), n); }

std::int32_t GradeConvert::NameToUnitRarity(GradeName g) { return ToNumber(UnitRarityColumn(), g); }
std::int32_t GradeConvert::NameToGearGrade(GradeName g) { return ToNumber(GearColumn(), g); }
std::int32_t GradeConvert::NameToRelicGrade(GradeName g) { return ToNumber(GearColumn(), g); }
std::int32_t GradeConvert::NameToRoomGrade(GradeName g) { return ToNumber(RoomColumn(), g); }
std::int32_t GradeConvert::NameToGearPointGrade(GradeName g) { return ToNumber(RoomColumn(), g); }

// Transcend0 and all grades below it give 0, so a result of 0 does not tell whether the unit has
// transcended.
std::int32_t GradeConvert::NameToUnitTranscendStarCount(GradeName g) {
    switch (g) {
        case G::Transcend1: return 1;
        case G::Transcend2: return 2;
        case G::Transcend3: return 3;
        case G::Transcend4: return 4;
        case G::Transcend5: return 5;
        default: return 0;
    }
}

const std::vector<ItemCategory>& ItemCatInfo::ForInven() {
    using C = ItemCategory;
    static const std::vector<C> list = {C::material,   C::enchant,   C::gearpoint,    C::unitpiece, C::gachapiece,
                                        C::gachaticket, C::stagedrop, C::stagedropall, C::valubox,   C::selectable};
    return list;
}

bool ItemCatInfo::IsForInven(ItemCategory category) {
    const auto& list = ForInven();
    return std::find(list.begin(), list.end(), category) != list.end();
}

std::string FactionText::ToNameTextID(Faction f) { return "PROPENSITY_" + ZR::EnumToString(f) + "_NAME"; }
std::string FactionText::ToDescTextID(Faction f) { return "PROPENSITY_" + ZR::EnumToString(f) + "_DESC"; }
// An unknown text becomes CLASSIC, so the caller cannot tell it from a real CLASSIC.
Faction FactionText::Parse(std::string_view text) { return ZR::ParseEnumOr(text, Faction::CLASSIC); }

std::string SpecialtyText::ToNameTextID(Specialty s) { return "UNIT_SPECIALTY_" + ZR::EnumToString(s); }
Specialty SpecialtyText::Parse(std::string_view text) { return ZR::ParseEnumOr(text, Specialty::NONE); }

// Both lookups take the first matching row, so order matters. "zhs" appears twice: as a code it
// resolves to ChineseSimplified, while both ChineseSimplified and Chinese give "zhs". Swapping
// those rows would change the first result.
const std::vector<std::pair<std::string, SystemLanguage>>& LangCodeConvert::Table() {
    using L = SystemLanguage;
    static const std::vector<std::pair<std::string, L>> table = {
        {"ko", L::Korean},  {"en", L::English},           {"ja", L::Japanese},
        {"zhs", L::ChineseSimplified}, {"zhs", L::Chinese}, {"zht", L::ChineseTraditional},
        {"de", L::German},  {"fr", L::French},            {"th", L::Thai},
    };
    return table;
}

std::string LangCodeConvert::ToTextID(SystemLanguage language) { return "OPTION_LANGUAGE_" + ZR::EnumToString(language); }

// Codes match exactly, so "EN" is found only through the English fallback, as is any code without
// a row.
SystemLanguage LangCodeConvert::LangCodeToSystemLanguage(std::string_view langCode) {
    for (const auto& [code, language] : Table()) {
        if (code == langCode) return language;
    }
    return SystemLanguage::English;
}

// A language without a row gives "en", so converting it to a code and back yields English.
std::string LangCodeConvert::LanguageToLangCode(SystemLanguage language) {
    for (const auto& [code, lang] : Table()) {
        if (lang == language) return code;
    }
    return "en";
}

PsvEffUseType PsvEffUseTypeConvert::SpecialtyToUseType(Specialty specialty) {
    switch (specialty) {
        case Specialty::TNK: return PsvEffUseType::S_TNK;
        case Specialty::FLEX: return PsvEffUseType::S_FLEX;
        case Specialty::SPT: return PsvEffUseType::S_SPT;
        default: return PsvEffUseType::NULL_VAL;
    }
}

// Works on the member's name, not its number: RS_ROYAL_TNK ends in TNK and gives S_TNK, while
// PARTY_ALL gives NULL_VAL. Renaming a member can therefore change the result.
PsvEffUseType PsvEffUseTypeConvert::UseTypeToSpecialtyUseType(PsvEffUseType useType) {
    const std::string name = ZR::EnumToString(useType);
    auto endsWith = [&](std::string_view suffix) {
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith("TNK")) return PsvEffUseType::S_TNK;
    if (endsWith("FLEX")) return PsvEffUseType::S_FLEX;
    if (endsWith("SPT")) return PsvEffUseType::S_SPT;
    return PsvEffUseType::NULL_VAL;
}

// The bounds here, in IsRegionUseType and in StripRegion are plain numbers. Inserting a member
// into PsvEffUseType shifts what they cover without a compile error.
bool PsvEffUseTypeConvert::IsPartyUseType(PsvEffUseType t) { return V(t) >= 1 && V(t) <= 38; }
bool PsvEffUseTypeConvert::IsRegionUseType(PsvEffUseType t) { return V(t) >= 5 && V(t) <= 38; }
bool PsvEffUseTypeConvert::IsSpecialtyUseType(PsvEffUseType t) {
    return t == PsvEffUseType::S_TNK || t == PsvEffUseType::S_FLEX || t == PsvEffUseType::S_SPT;
}

// Removes the region condition and keeps the rest: 5 to 17 depend on region alone and widen to the
// whole party, 18 to 38 also name a specialty and keep it. Other values come back unchanged.
PsvEffUseType PsvEffUseTypeConvert::StripRegion(PsvEffUseType t) {
    if (V(t) >= 5 && V(t) <= 17) return PsvEffUseType::PARTY_ALL;
    if (V(t) >= 18 && V(t) <= 38) return UseTypeToSpecialtyUseType(t);
    return t;
}

// Built once from the enumeration, so the names follow the declaration order of PartyType.
const std::vector<std::string>& PsvEffHelper::GetPartyTypeStrs() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (PartyType t : ZR::EnumValues<PartyType>()) n.push_back(ZR::EnumToString(t));
        return n;
    }();
    return names;
}

bool PsvEffHelper::IsPsvEffParentTypeUbiquitous(PassiveEffectParentType p) {
    using P = PassiveEffectParentType;
    return p == P::RELIC || p == P::RELIC_SET || p == P::EMBASSY_SKILL || p == P::EMBASSY_SKILL_BONUS;
}

// The id is matched by a case-sensitive prefix, so any suffix after it is accepted.
bool PsvEffHelper::IsPsvEffContentTypeValid(PsvEffContentType contentType, std::string_view id) {
    using C = PsvEffContentType;
    switch (contentType) {
        case C::ANY: return true;
        case C::IDLE: return StartsWith(id, "Idle");
        case C::ROOM: return StartsWith(id, "Room");
        case C::ABYSS: return StartsWith(id, "Abyss");
        case C::INCIDENT_DPS: return StartsWith(id, "IncidentDps");
        case C::INCIDENT_SLIME: return StartsWith(id, "IncidentSlime");
        case C::INCIDENT_DEF: return StartsWith(id, "IncidentDef");
        // Allies and enemies share one test; this check does not tell the two sides apart.
        case C::NM_ALLY:
        case C::NM_ENEMY: return StartsWith(id, "Nightmare");
        case C::ASSAULT: return StartsWith(id, "Assault");
        case C::CLASH: return StartsWith(id, "Clash");
        case C::NULL_VAL: return false;
    }
    // Reached only by a number that is no listed member. Without a default label the compiler can
    // warn when a new member is not handled.
    return false;
}

// Each range of use types is turned into an offset from its first member, and the offset indexes a
// table. The tables must therefore keep the order of the enumeration.
bool PsvEffHelper::IsPsvEffUseTypeValid(PsvEffUseType t, Region region, Specialty specialty) {
    using U = PsvEffUseType;
    using R = Region;
    using S = Specialty;
    static const R regionOf[] = {R::ROYAL, R::UNDERDOG, R::BAZ, R::PORT, R::GOLDENDRAGON, R::DEL, R::OUTLAW};
    // Not the order of regionOf: DEL comes third here and OUTLAW is absent, so one table cannot
    // serve both ranges.
    static const R excludedOf[] = {R::ROYAL, R::UNDERDOG, R::DEL, R::BAZ, R::PORT, R::GOLDENDRAGON};
    static const S specialtyOf[] = {S::TNK, S::FLEX, S::SPT};
    const int v = V(t);
    if (v >= V(U::S_TNK) && v <= V(U::S_SPT)) return specialty == specialtyOf[v - V(U::S_TNK)];
    if (v >= V(U::R_ROYAL) && v <= V(U::R_OUTLAW)) return region == regionOf[v - V(U::R_ROYAL)];
    if (v >= V(U::NO_R_ROYAL) && v <= V(U::NO_R_GOLDEN)) return region != excludedOf[v - V(U::NO_R_ROYAL)];
    if (v >= V(U::RS_ROYAL_TNK) && v <= V(U::RS_OUTLAW_SPT)) {
        // Three specialties follow one another for each region. An offset of 7 gives region 7 / 3
        // = 2, BAZ, and specialty 7 % 3 = 1, FLEX; both must match.
        const int k = v - V(U::RS_ROYAL_TNK);
        return region == regionOf[k / 3] && specialty == specialtyOf[k % 3];
    }
    // Types outside the ranges set no region or specialty condition. NULL_VAL therefore passes
    // here, whereas IsPsvEffContentTypeValid refuses its own NULL_VAL.
    return true;  // SELF, PARTY_ALL, GLOBAL, NULL_VAL
}

// True only when reward and currency are the same one of these three; any other pairing is false.
bool PsvEffRewardUtil::IsPsvEffIdleRewardForCrn(PsvEffRewardType r, CrnType crn) {
    using P = PsvEffRewardType;
    return (r == P::gold && crn == CrnType::gold) || (r == P::crystal && crn == CrnType::crystal) ||
           (r == P::essence && crn == CrnType::essence);
}

}  // namespace GameEnums
