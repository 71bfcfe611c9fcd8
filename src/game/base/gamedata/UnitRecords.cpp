/*
 * Turns the id texts of loaded unit rows into links and derived values, and answers later
 * questions about them. Customize gets the game data and fills pointers to rows of other tables;
 * the getters read those pointers and keep some results on first use. Units and filters refer to
 * each other, so both link themselves through ResolveLinks, which either table's Customize may
 * trigger. The StaticSetupTableCache methods group rows into sub-lists, which GetUnitSoundIDs, for
 * one, reads by key.
 */
#include "game/base/gamedata/UnitRecords.h"

#include "game/base/GameEnumConvert.h"
#include "game/base/ZRException.h"
#include "game/base/json/RecordFields.h"

#include <algorithm>
#include <stdexcept>

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/RecordText.h"

namespace GameData::JsonObject {

// ---- UnitStat ----

void UnitStat::Customize(IGameData& gameData) {
    // A text that names no faction becomes CLASSIC; the raw text stays in faction, where
    // GradeFaction reads it.
    faction_ = ZR::ParseEnumOr<GameEnums::Faction>(faction, GameEnums::Faction::CLASSIC);
    // Cleared first so that a second run does not append the same links again. An id without a row
    // still takes a null entry, which keeps the positions equal to those in hashtags.
    hashtags_.clear();
    for (const std::string& hashtagID : hashtags) hashtags_.push_back(gameData.Get<Hashtag>(hashtagID));
}

GameEnums::Specialty UnitStat::Specialty() const {
    return CachedParse(specialty_, specialty, GameEnums::Specialty::NONE);
}

// Works from faction_, so before Customize it gives the name of CLASSIC whatever the row's text
// says.
std::string UnitStat::FactionName() const {
    return GameData()->GetTextResolve(GameEnums::FactionText::ToNameTextID(faction_));
}

std::string UnitStat::FactionDesc() const {
    return GameData()->GetTextResolve(GameEnums::FactionText::ToDescTextID(faction_));
}

// Just the exact text "A_NULL" means no skill, so an empty id counts as available. The optional
// remembers a false answer as well as a true one.
bool UnitStat::ActiveSkillAvail() const {
    if (!activeSkillAvail_) activeSkillAvail_ = activeSkillID != "A_NULL";
    return *activeSkillAvail_;
}

// Takes the first row in table order whose groupID equals activeSkillID. A hit is kept; a miss
// leaves the pointer null, so the next call walks the table again.
const UnitActiveSkill* UnitStat::GetDefaultActiveSkill() const {
    if (defaultActiveSkill_) return defaultActiveSkill_;
    for (const UnitActiveSkill* skill : GameData()->GetList<UnitActiveSkill>()) {
        if (skill->groupID == activeSkillID) {
            defaultActiveSkill_ = skill;
            break;
        }
    }
    return defaultActiveSkill_;
}

std::vector<const Hashtag*> UnitStat::GetHashtags(std::int32_t count) const {
    // A negative count must stop here: cast to size_t it would become huge, and min would then
    // return the whole list. With three hashtags, a count of 2 gives the first two and a count of
    // 5 gives all three.
    if (hashtags_.empty() || count <= 0) return {};
    const auto n = std::min(static_cast<std::size_t>(count), hashtags_.size());
    return {hashtags_.begin(), hashtags_.begin() + static_cast<std::ptrdiff_t>(n)};
}

// One entry per hashtag of the stat row, not cut to a unit's rarity count. An entry is null for a
// missing hashtag and also while the hashtag's own Customize has not yet linked its effect.
std::vector<const PassiveEffect*> UnitStat::HashtagEffects() const {
    std::vector<const PassiveEffect*> effects;
    for (const Hashtag* hashtag : hashtags_) effects.push_back(hashtag ? hashtag->Effect() : nullptr);
    return effects;
}

// ---- Unit ----

void Unit::ResolveLinks(const IGameData& gameData) const {
    // The flag is set as the last step, so a call that throws leaves it false and a later call
    // tries again instead of working with half the links.
    if (linksResolved_) return;
    unitStat_ = gameData.Get<UnitStat>(unitStatID);
    if (!unitStat_) throw ZRException("Unit " + id + ": UnitStat " + unitStatID + " not found");
    family_ = gameData.Get<UnitFamily>(family);
    if (!family_) throw ZRException("Unit " + id + ": UnitFamily " + family + " not found");
    linksResolved_ = true;
}

void Unit::Customize(IGameData& gameData) {
    // Comes first because all that follows reads unitStat_ or family_. It does nothing if a filter
    // has already linked this unit.
    ResolveLinks(gameData);
    atkDelay_s = unitStat_->atkDelay;
    skillDelay_s = unitStat_->skillDelay;

    // The key is the integer rarity, as in HashtagCount::GetTableKey. The type is written with
    // JsonObject:: because Unit has a method called HashtagCount that hides it.
    const JsonObject::HashtagCount* count = gameData.Get<JsonObject::HashtagCount>(rarity);
    if (!count) throw ZRException("Unit " + id + ": HashtagCount for rarity " + std::to_string(rarity) + " not found");
    hashtagCount_ = count->count;

    const auto monType = unitStat_->MonType();
    // NONE and NULL_VAL both mean that the unit is no monster. Such a unit takes its skin text
    // from viewID and its description from family, provided the family is a user one; a monster
    // takes both from bodySkinID.
    if (monType == GameEnums::MonType::NONE || monType == GameEnums::MonType::NULL_VAL) {
        if (family_->userUnit) {
            SkinNameTextID = "UNTN_" + ToUpperAscii(viewID);
            DescTextID = "UNTD_" + ToUpperAscii(family);
        } else {
            SkinNameTextID = "NOT_DEFINED";
            DescTextID = "NOT_DEFINED";
        }
    } else {
        SkinNameTextID = "UNTN_" + ToUpperAscii(bodySkinID);
        DescTextID = "UNTD_" + ToUpperAscii(bodySkinID);
    }

    // Reset so that a repeated run cannot keep an old recipe. If several recipes name this unit as
    // their base, the first in table order wins.
    ascendRecipe_ = nullptr;
    for (const UnitAscend* recipe : gameData.GetList<UnitAscend>()) {
        if (recipe->baseUnitID == id) {
            ascendRecipe_ = recipe;
            break;
        }
    }

    matchingFilters_.clear();
    for (const UnitFilter* filter : gameData.GetList<UnitFilter>()) {
        // The filter's own Customize may not have run yet. Unlinked, it would show no unit, family
        // or region condition, and MatchFilter would accept this unit on rarity alone.
        filter->ResolveLinks(gameData);
        if (MatchFilter(*filter)) matchingFilters_.push_back(filter);
    }
}

// All set conditions must hold; a null link, NULL_VAL or -1 sets none. A filter with just a family
// and rarity 5 takes units of that family at exactly rarity 5. Units and families are compared by
// row address, so both sides must come from the same game data and be linked beforehand.
bool Unit::MatchFilter(const UnitFilter& dUnitFilter) const {
    if (dUnitFilter.CondUnit() && dUnitFilter.CondUnit() != this) return false;
    if (dUnitFilter.CondFamily() && dUnitFilter.CondFamily() != family_) return false;
    if (dUnitFilter.CondRegion() != GameEnums::Region::NULL_VAL && dUnitFilter.CondRegion() != Region()) return false;
    return dUnitFilter.CondRarity() == -1 || dUnitFilter.CondRarity() == rarity;
}

bool Unit::IsMonTypeBossOrElite() const {
    const auto monType = MonType();
    return monType == GameEnums::MonType::M_BOSS || monType == GameEnums::MonType::M_ELITE;
}

const std::vector<const Hashtag*>& Unit::Hashtags() const {
    // The first call fixes the list for good, so it must come after this unit's Customize has set
    // hashtagCount_ and the stat row's Customize has linked its hashtags. Called earlier, it would
    // keep an empty list.
    if (!hashtagsCache_) hashtagsCache_ = unitStat_->GetHashtags(hashtagCount_);
    return *hashtagsCache_;
}

// Below Legendary the grade stands alone; from Legendary upwards the raw faction text of the stat
// row follows after an underscore. The comparison relies on the numeric order of the GradeName
// enumeration.
std::string Unit::GradeFaction() const {
    const auto grade = GradeName();
    if (static_cast<std::int32_t>(grade) < static_cast<std::int32_t>(GameEnums::GradeName::Legendary)) {
        return ZR::EnumToString(grade);
    }
    return ZR::EnumToString(grade) + "_" + unitStat_->faction;
}

std::string Unit::FamilyName() const { return GameData()->GetTextResolve(FamilyNameTextID()); }
std::string Unit::SkinName() const { return GameData()->GetTextResolve(SkinNameTextID); }
std::string Unit::DescText() const { return GameData()->GetTextResolve(DescTextID); }
std::string Unit::SynopsisFull() const { return GameData()->GetTextResolve(SynopsisFullTextID()); }

// "UnitThumbnails/a/b" becomes "Unit/a/b": the prefix, slash included, is cut off and the new one
// put in its place.
std::string Unit::GetIconThumbnailImagePath() const {
    static constexpr std::string_view kPrefix = "UnitThumbnails/";
    if (thumbnailPrefabPath.empty() || !thumbnailPrefabPath.starts_with(kPrefix)) {
        throw ZRException("Unit.thumbnailPrefabPath must start with UnitThumbnails/");
    }
    return "Unit/" + thumbnailPrefabPath.substr(kPrefix.size());
}

// Above rarity 8 the last character of the id is dropped, so "abc2" gives "abc"; at 8 or below the
// id is returned whole.
std::string Unit::GetUpperPassiveCommonIDPrefix() const {
    if (rarity > 8 && !id.empty()) return id.substr(0, id.size() - 1);
    return id;
}

// Keeps the first maxNo ids of the stat row, with maxNo taken from the first count row of this
// rarity. Four ids and a maxNo of 2 leave two; a maxNo of 6 leaves all four; no row for the rarity
// leaves none. The result is kept, an empty one too.
const std::vector<std::string>& Unit::passiveSkillIDs_s() const {
    if (passiveSkillIDsCache_) return *passiveSkillIDsCache_;
    const std::vector<std::string>& statList = unitStat_->passiveSkillIDs;
    if (statList.empty()) {
        passiveSkillIDsCache_ = statList;
        return *passiveSkillIDsCache_;
    }
    const PassiveSkillV3Count* countRow = nullptr;
    for (const PassiveSkillV3Count* row : GameData()->GetList<PassiveSkillV3Count>()) {
        if (row->rarity == rarity) {
            countRow = row;
            break;
        }
    }
    if (!countRow) {
        passiveSkillIDsCache_.emplace();
    } else {
        // The inner max turns a negative maxNo into 0 before the cast to an unsigned size.
        const auto n = std::min(static_cast<std::size_t>(std::max(countRow->maxNo, 0)), statList.size());
        passiveSkillIDsCache_.emplace(statList.begin(), statList.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return *passiveSkillIDsCache_;
}

std::optional<std::string> Unit::GetPassiveSkillV3GroupID(std::int32_t skillNo) const {
    if (skillNo < 1) throw ZRException("passive skill number " + std::to_string(skillNo) + " is below 1");
    const auto& ids = passiveSkillIDs_s();
    // Numbers are 1-based and the list is 0-based: with three ids, number 3 reads index 2 and
    // number 4 gives nullopt.
    if (ids.size() < static_cast<std::size_t>(skillNo)) return std::nullopt;
    return ids[static_cast<std::size_t>(skillNo - 1)];
}

// ---- UnitFilter ----

void UnitFilter::ResolveLinks(const IGameData& gameData) const {
    if (linksResolved_) return;
    // An empty text means no condition and is not looked up; the null link then lets MatchFilter
    // accept any unit or family.
    condUnit_ = condUnit.empty() ? nullptr : gameData.Get<Unit>(condUnit);
    condFamily_ = condFamily.empty() ? nullptr : gameData.Get<UnitFamily>(condFamily);
    condRegion_ = ZR::ParseEnumOr<GameEnums::Region>(condRegion, GameEnums::Region::NULL_VAL);
    linksResolved_ = true;
}

void UnitFilter::Customize(IGameData& gameData) {
    ResolveLinks(gameData);
    units_.clear();
    for (const Unit* unit : gameData.GetList<Unit>()) {
        // MatchFilter may read the unit's region through its stat row, so the unit must be linked
        // even if its own Customize has not run. A unit whose stat or family row is missing
        // therefore throws here already.
        unit->ResolveLinks(gameData);
        if (unit->MatchFilter(*this)) units_.push_back(unit);
    }
}

// ---- UnitTree, Hashtag ----

void UnitTree::StaticSetupTableCache(DataTable<UnitTree>& dt) const {
    // Reads nothing from the row it is called on: it files every row of dt, so one call serves the
    // whole table.
    for (const UnitTree* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->family)).push_back(row);
}

// Digits are joined wherever they stand, so "A1-2" gives 12. A minus sign is dropped with the
// other characters, hence the result is not negative, and stoi can fail here just by overflow.
void UnitTree::CustomizeRarirty() {
    std::string digits;
    for (char c : slotNo) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) throw ZRException("UnitTree " + unitID + ": slotNo '" + slotNo + "' has no digits");
    try {
        Rarity = std::stoi(digits);
    } catch (const std::out_of_range&) {
        throw ZRException("UnitTree " + unitID + ": slotNo '" + slotNo + "' is out of range");
    }
}

void Hashtag::Customize(IGameData& gameData) {
    if (effectIDs.empty()) throw ZRException("Hashtag " + id + " has no effect ids");
    // The first id alone decides the effect; further ids stay in effectIDs and are not linked.
    effect_ = gameData.GetPE(effectIDs.front());
}

std::optional<std::string> Hashtag::DescText() const {
    if (!effect_) return std::nullopt;
    return effect_->GetEffectTextFull(DescTextID());
}

// ---- sounds ----

void UnitSound::StaticSetupTableCache(DataTable<UnitSound>& dt) const {
    for (const UnitSound* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->unitID)).push_back(row);
}
void UnitPrefabSound::StaticSetupTableCache(DataTable<UnitPrefabSound>& dt) const {
    for (const UnitPrefabSound* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->prefabPath)).push_back(row);
}
void UnitFamilySound::StaticSetupTableCache(DataTable<UnitFamilySound>& dt) const {
    for (const UnitFamilySound* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->unitFamilyID)).push_back(row);
}

namespace {
// Works for any row type with category and soundID fields. Table order and repeated ids are kept.
template <class Row>
std::vector<std::string> SoundIDsOf(const std::vector<const Row*>& rows, std::string_view category) {
    std::vector<std::string> ids;
    for (const Row* row : rows) {
        if (row->category == category) ids.push_back(row->soundID);
    }
    return ids;
}
}  // namespace

// A source is passed over when it has no sound of this category, even if it holds rows of other
// categories. The results of different sources are not merged.
std::vector<std::string> GetUnitSoundIDs(const IGameData& gameData, const Unit& unit, std::string_view category) {
    auto ids = SoundIDsOf(gameData.GetList<UnitSound>(TableKey(unit.viewID)), category);
    if (!ids.empty()) return ids;
    ids = SoundIDsOf(gameData.GetList<UnitPrefabSound>(TableKey(unit.prefabPath)), category);
    if (!ids.empty()) return ids;
    return SoundIDsOf(gameData.GetList<UnitFamilySound>(TableKey(unit.family)), category);
}

// ---- growth ----

void UnitAscend::Customize(IGameData& gameData) {
    MatUnitFilters.clear();
    for (const std::string& mat : mats) {
        // Searches by predicate on the filter's id and stores the result even if null, so
        // MatUnitFilters[i] belongs to mats[i].
        MatUnitFilters.push_back(gameData.Get<UnitFilter>([&](const UnitFilter& f) { return f.id == mat; }));
    }
}

// Resolves two texts: the name of the grade, then the message into which that name is put.
// GradeName is set by Customize, which must have run before.
std::string UnitGradeUnlock::GetLockAlertMessage() const {
    const IGameData& gameData = *GameData();
    const std::string gradeText = gameData.GetTextResolve("GRADE_" + ToUpperAscii(ZR::EnumToString(GradeName)));
    return FormatText(gameData.GetTextResolve("LOCKED_BY_UNIT_FIRST_GET"), {gradeText});
}

// ---- older passive skills, synergies, elements ----

void UnitNewPassiveSkill::StaticSetupTableCache(DataTable<UnitNewPassiveSkill>& dt) const {
    for (const UnitNewPassiveSkill* row : dt.GetRows()) {
        // A row that lists several units is filed under each of them; one with an empty list is
        // filed under none.
        for (const std::string& unit : row->unitID) dt.SubListForSetup(TableKey(unit)).push_back(row);
    }
}

void UnitNewPassiveSkillMeta::StaticSetupTableCache(DataTable<UnitNewPassiveSkillMeta>& dt) const {
    // The rarity goes in as an integer, so a lookup must pass an integer key too; the same digits
    // as a string find nothing.
    for (const UnitNewPassiveSkillMeta* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->rarity)).push_back(row);
}

void UnitUpperPassiveSkill::StaticSetupTableCache(DataTable<UnitUpperPassiveSkill>& dt) const {
    for (const UnitUpperPassiveSkill* row : dt.GetRows()) {
        for (const std::string& unit : row->unitID) dt.SubListForSetup(TableKey(unit)).push_back(row);
    }
}

// Collects the tiers in table order, without sorting by count; GetActiveEffects copes with any
// order.
void Synergy::Customize(IGameData& gameData) {
    SynergyEffects.clear();
    for (const SynergyEffect* tier : gameData.GetList<SynergyEffect>()) {
        if (tier->synergyID == id) SynergyEffects.push_back(tier);
    }
}

// With tiers at 2, 4 and 6 and a count of 5, overlap returns the tiers at 2 and 4, otherwise just
// the one at 4. Below the lowest tier the result is empty.
std::vector<const SynergyEffect*> Synergy::GetActiveEffects(std::int32_t count) const {
    std::vector<const SynergyEffect*> active;
    const SynergyEffect* best = nullptr;
    for (const SynergyEffect* tier : SynergyEffects) {
        if (tier->count > count) continue;
        if (overlap) {
            active.push_back(tier);
        } else if (!best || tier->count > best->count) {
            best = tier;
        }
    }
    // With overlap best stays null, so nothing is added twice.
    if (best) active.push_back(best);
    return active;
}

// Files rows by the attacking element; a reader still has to pick the row with the right
// defElemType from the sub-list.
void ElemBonus::StaticSetupTableCache(DataTable<ElemBonus>& dt) const {
    for (const ElemBonus* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->atkElemType)).push_back(row);
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of UnitRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::UnitStat)
ZR_JSON_DEFINE(GameData::JsonObject::Unit)
ZR_JSON_DEFINE(GameData::JsonObject::UnitAI)
ZR_JSON_DEFINE(GameData::JsonObject::UnitSkillSelect)
ZR_JSON_DEFINE(GameData::JsonObject::UnitActionValue)
ZR_JSON_DEFINE(GameData::JsonObject::UnitFamily)
ZR_JSON_DEFINE(GameData::JsonObject::UnitFilter)
ZR_JSON_DEFINE(GameData::JsonObject::UnitTree)
ZR_JSON_DEFINE(GameData::JsonObject::Hashtag)
ZR_JSON_DEFINE(GameData::JsonObject::HashtagCount)
ZR_JSON_DEFINE(GameData::JsonObject::UnitSound)
ZR_JSON_DEFINE(GameData::JsonObject::UnitPrefabSound)
ZR_JSON_DEFINE(GameData::JsonObject::UnitFamilySound)
ZR_JSON_DEFINE(GameData::JsonObject::UnitLevel)
ZR_JSON_DEFINE(GameData::JsonObject::UnitMaxLevel)
ZR_JSON_DEFINE(GameData::JsonObject::UnitStatBonusLevel)
ZR_JSON_DEFINE(GameData::JsonObject::GCLChanceInfoValue)
ZR_JSON_DEFINE(GameData::JsonObject::GCLChanceInfoGroup)
ZR_JSON_DEFINE(GameData::JsonObject::UnitAscend)
ZR_JSON_DEFINE(GameData::JsonObject::UnitDisassemCoin)
ZR_JSON_DEFINE(GameData::JsonObject::UnitToEnchantItem)
ZR_JSON_DEFINE(GameData::JsonObject::UnitGradeUnlock)
ZR_JSON_DEFINE(GameData::JsonObject::HeroLevel)
ZR_JSON_DEFINE(GameData::JsonObject::UnitNewPassiveSkill)
ZR_JSON_DEFINE(GameData::JsonObject::UnitNewPassiveSkillMeta)
ZR_JSON_DEFINE(GameData::JsonObject::UnitUpperPassiveSkill)
ZR_JSON_DEFINE(GameData::JsonObject::UnitUpperPassiveSkillLevel)
ZR_JSON_DEFINE(GameData::JsonObject::UnitPassiveSkillConcept)
ZR_JSON_DEFINE(GameData::JsonObject::SynergyEffect)
ZR_JSON_DEFINE(GameData::JsonObject::Synergy)
ZR_JSON_DEFINE(GameData::JsonObject::ElemBonus)
ZR_JSON_DEFINE(GameData::JsonObject::PowerV3ActiveSkill)
ZR_JSON_DEFINE(GameData::JsonObject::PowerV3UpperPassiveSkill)
ZR_JSON_DEFINE(GameData::JsonObject::PowerV3RelicSet)
ZR_JSON_DEFINE(GameData::JsonObject::PowerV3GearMC)
ZR_JSON_DEFINE(GameData::JsonObject::PowerCorrectionByUnitLevel)
ZR_JSON_DEFINE(GameData::JsonObject::PowerCorrectionByPerkLevel)
