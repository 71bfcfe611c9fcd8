/*
 * Declares the rows of the unit tables and the links between them. A row starts as plain fields
 * listed in its ZR_RECORD, mostly ids and enumeration names as text; Customize then fills the
 * members outside that list, such as pointers to rows of other tables. Getters parse enumeration
 * texts on demand and keep the result in mutable members, since rows are handed out as const. Unit
 * is the centre: it reads its numbers through its UnitStat row, and it and UnitFilter hold lists
 * of each other. Pointers to rows do not own them, so the tables must outlive their use.
 */
#pragma once
// Units and their stat rows, and the tables around a unit: AI profiles, skill selection, family
// tuning values, families, filters, collection trees, hashtags, sounds, growth, the older
// passive-skill tables, synergies, element bonuses and the power tables.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnlockBase.h"
#include "game/base/gamedata/UnlockState.h"
#include "game/base/gamedata/ValuFields.h"

namespace GameData::JsonObject {

// The classes below point at each other in both directions, so the names are needed before the
// definitions. Code that uses members of a class defined further down belongs in the .cpp file, as
// Unit::MatchFilter does.
class Unit;
class UnitFamily;
class UnitFilter;
class UnitAscend;
class Hashtag;

// ---- unit stats ----

class UnitStat : public BaseWithStringID {
public:
    // Enumeration values are kept as the text of the row, and the getters of similar name parse
    // them. The text must stay, as the _s getters of Unit return it.
    std::string specialty;
    std::string subspecialty;
    std::string faction;
    std::string region;
    std::string aiTypeID;
    std::string aiSkillTypeID;
    std::string skillSelectTypeID;
    std::string monType;
    std::vector<std::string> synergyIDs;
    // Matched against UnitActiveSkill::groupID, not against a skill's own id; "A_NULL" stands for
    // no active skill.
    std::string activeSkillID;
    // The order matters: a skill's number is its position counted from 1, and a unit of low rarity
    // may get just the front of the list.
    std::vector<std::string> passiveSkillIDs;
    std::string upperPassiveSkillID;
    // Ids of Hashtag rows. The order matters here too, because a unit takes them from the front up
    // to its rarity's count.
    std::vector<std::string> hashtags;
    std::string moveType;
    float ad = 0, ad_up = 0, ap = 0, ap_up = 0, hp = 0, hp_up = 0;
    float ad_def = 0, ad_def_up = 0, ap_def = 0, ap_def_up = 0;
    float ad_dod = 0, ad_dod_up = 0, ap_dod = 0, ap_dod_up = 0;
    float ad_hit = 0, ad_hit_up = 0, ap_hit = 0, ap_hit_up = 0;
    float hp_restore = 0, criRate = 0, criDmg = 0, speed = 0, atkDelay = 0, skillDelay = 0, skillCooltime = 0;
    float skillAggroRange = 0, atkRange = 0, revDelay = 0, ad_rate = 0, ap_rate = 0, normal_atkRate = 0;
    float tokenADRate = 0, tokenAPRate = 0, tokenHPRate = 0;
    // The fields that the JSON code handles. The members ending in an underscore are left out
    // because they are computed after loading; a new data field has to be added here as well as
    // above.
    ZR_RECORD(UnitStat, specialty, subspecialty, faction, region, aiTypeID, aiSkillTypeID, skillSelectTypeID, monType,
              synergyIDs, activeSkillID, passiveSkillIDs, upperPassiveSkillID, hashtags, moveType, ad, ad_up, ap,
              ap_up, hp, hp_up, ad_def, ad_def_up, ap_def, ap_def_up, ad_dod, ad_dod_up, ap_dod, ap_dod_up, ad_hit,
              ad_hit_up, ap_hit, ap_hit_up, hp_restore, criRate, criDmg, speed, atkDelay, skillDelay, skillCooltime,
              skillAggroRange, atkRange, revDelay, ad_rate, ap_rate, normal_atkRate, tokenADRate, tokenAPRate,
              tokenHPRate)

    void Customize(IGameData& gameData) override;

    // A NONE specialty is parsed again at every read; the subspecialty is never cached.
    GameEnums::Specialty Specialty() const;
    GameEnums::Specialty Subspecialty() const { return ParseEnumStrict<GameEnums::Specialty>(subspecialty); }
    // Unlike the getters around it, this one does not parse on demand: the value comes from
    // Customize and is CLASSIC until then. The enumeration needs its GameEnums:: prefix because
    // the method has the same name.
    GameEnums::Faction Faction() const { return faction_; }
    std::string FactionName() const;
    std::string FactionDesc() const;
    // Hands CachedParse the stored value, the text and the value that marks the store as unfilled.
    // The marker must therefore be the initial value of region_; the getters below follow the same
    // pattern.
    GameEnums::Region Region() const { return CachedParse(region_, region, GameEnums::Region::NULL_VAL); }
    GameEnums::MonType MonType() const { return CachedParse(monType_, monType, GameEnums::MonType::NULL_VAL); }
    GameEnums::UnitMoveType MoveType() const {
        return CachedParse(moveType_, moveType, GameEnums::UnitMoveType::NULL_VAL);
    }
    bool ActiveSkillAvail() const;
    const UnitActiveSkill* GetDefaultActiveSkill() const;
    // The first min(count, size) hashtags (null entries for ids without a row).
    std::vector<const Hashtag*> GetHashtags(std::int32_t count) const;
    // The whole list, null entries included. Unit::Hashtags gives the part that a unit of a given
    // rarity really has.
    const std::vector<const Hashtag*>& Hashtags() const { return hashtags_; }
    std::vector<const PassiveEffect*> HashtagEffects() const;

private:
    // Starts with the same value that Customize falls back to for an unknown text.
    GameEnums::Faction faction_ = GameEnums::Faction::CLASSIC;
    std::vector<const Hashtag*> hashtags_;
    // These stores are mutable because const getters write them on first use. Each starts at the
    // marker that its getter passes to CachedParse; changing one without the other would make the
    // initial value look like a parsed one.
    mutable GameEnums::Specialty specialty_ = GameEnums::Specialty::NONE;
    mutable GameEnums::Region region_ = GameEnums::Region::NULL_VAL;
    mutable GameEnums::MonType monType_ = GameEnums::MonType::NULL_VAL;
    mutable GameEnums::UnitMoveType moveType_ = GameEnums::UnitMoveType::NULL_VAL;
    // Three states: not yet worked out, no skill, skill available. A plain bool could not tell the
    // first two apart.
    mutable std::optional<bool> activeSkillAvail_;
    // Null both before the first search and after one that found nothing.
    mutable const UnitActiveSkill* defaultActiveSkill_ = nullptr;
};

// ---- units ----

class Unit : public BaseWithStringID {
public:
    // Must name an existing UnitStat row, as family must name a UnitFamily row; ResolveLinks
    // throws otherwise.
    std::string unitStatID;
    std::string family;
    // The first place where GetUnitSoundIDs looks for sounds, and the source of the skin text id
    // for units that are no monsters.
    std::string viewID;
    bool ownable = false;
    // Decides much beyond the grade: it selects the hashtag count and the number of passive
    // skills, and filters compare it. A rarity without a HashtagCount row makes Customize throw.
    std::int32_t rarity = 0;
    std::string actionValueID;
    std::int32_t yIndex = 0;
    // Also used as a key, for the sounds of UnitPrefabSound, and searched for "MONANIM", so a
    // changed path can change more than the asset that is loaded.
    std::string prefabPath;
    std::string thumbnailPrefabPath;
    // Gives a monster both its skin and its description text id; other units do not use it for
    // their texts.
    std::string bodySkinID;
    std::vector<std::string> costumeSkins;
    bool appearMotion = false;
    std::vector<std::string> appearEffects;
    ZR_RECORD(Unit, unitStatID, family, viewID, ownable, rarity, actionValueID, yIndex, prefabPath,
              thumbnailPrefabPath, bodySkinID, costumeSkins, appearMotion, appearEffects)

    void Customize(IGameData& gameData) override;
    // Links the stat and family rows once; the filter table calls it too, so that the unit-filter
    // relation does not depend on which table is customised first.
    void ResolveLinks(const IGameData& gameData) const;

    // Null until ResolveLinks has run. The getters below follow the pointer without a check, so
    // none of them may be called on a unit that is not yet linked.
    const UnitStat* GetUnitStat() const { return unitStat_; }
    const UnitFamily* Family() const { return family_; }
    std::int32_t Rarity() const { return rarity; }
    GameEnums::GradeName GradeName() const { return UnitRarityToGradeName(rarity); }
    // Asks for the grade of rarity + 1, not for the next value of the enumeration: a unit of
    // rarity 5 gets the grade of rarity 6.
    GameEnums::GradeName NextGradeName() const { return UnitRarityToGradeName(rarity + 1); }

    GameEnums::Specialty Specialty() const { return unitStat_->Specialty(); }
    GameEnums::Specialty Subspecialty() const { return unitStat_->Subspecialty(); }
    GameEnums::Faction Faction() const { return unitStat_->Faction(); }
    std::string FactionName() const { return unitStat_->FactionName(); }
    std::string FactionDesc() const { return unitStat_->FactionDesc(); }
    GameEnums::Region Region() const { return unitStat_->Region(); }
    GameEnums::MonType MonType() const { return unitStat_->MonType(); }
    GameEnums::UnitMoveType moveType() const { return unitStat_->MoveType(); }
    bool ActiveSkillAvail() const { return unitStat_->ActiveSkillAvail(); }
    const UnitActiveSkill* GetDefaultActiveSkill() const { return unitStat_->GetDefaultActiveSkill(); }
    // Covers all hashtags of the stat row, also those beyond HashtagCount() that Hashtags() leaves
    // out.
    std::vector<const PassiveEffect*> HashtagEffects() const { return unitStat_->HashtagEffects(); }
    bool IsMonTypeBossOrElite() const;

// Makes one getter per stat field: ZR_UNIT_STAT_VALUE(hp) becomes hp_s(), which returns
// unitStat_->hp. The second macro does the same for texts and lists, but by reference, to avoid a
// copy.
#define ZR_UNIT_STAT_VALUE(field) \
    auto field##_s() const { return unitStat_->field; }
    // atkDelay and skillDelay are not in the list because data members already bear the names
    // atkDelay_s and skillDelay_s. The passive-skill ids are missing as well, since
    // passiveSkillIDs_s() returns a shortened list and not the plain field.
    ZR_UNIT_STAT_VALUE(ad) ZR_UNIT_STAT_VALUE(ad_up) ZR_UNIT_STAT_VALUE(ad_dod) ZR_UNIT_STAT_VALUE(ad_dod_up)
    ZR_UNIT_STAT_VALUE(hp) ZR_UNIT_STAT_VALUE(hp_up) ZR_UNIT_STAT_VALUE(ap) ZR_UNIT_STAT_VALUE(ap_up)
    ZR_UNIT_STAT_VALUE(ap_dod) ZR_UNIT_STAT_VALUE(ap_dod_up) ZR_UNIT_STAT_VALUE(ad_def) ZR_UNIT_STAT_VALUE(ap_def)
    ZR_UNIT_STAT_VALUE(ad_def_up) ZR_UNIT_STAT_VALUE(ap_def_up) ZR_UNIT_STAT_VALUE(hp_restore)
    ZR_UNIT_STAT_VALUE(criRate) ZR_UNIT_STAT_VALUE(criDmg) ZR_UNIT_STAT_VALUE(speed) ZR_UNIT_STAT_VALUE(revDelay)
    ZR_UNIT_STAT_VALUE(atkRange) ZR_UNIT_STAT_VALUE(ad_rate) ZR_UNIT_STAT_VALUE(ap_rate) ZR_UNIT_STAT_VALUE(ad_hit)
    ZR_UNIT_STAT_VALUE(ap_hit) ZR_UNIT_STAT_VALUE(ad_hit_up) ZR_UNIT_STAT_VALUE(ap_hit_up)
    ZR_UNIT_STAT_VALUE(tokenADRate) ZR_UNIT_STAT_VALUE(tokenAPRate) ZR_UNIT_STAT_VALUE(tokenHPRate)
    ZR_UNIT_STAT_VALUE(skillCooltime) ZR_UNIT_STAT_VALUE(skillAggroRange) ZR_UNIT_STAT_VALUE(normal_atkRate)
#undef ZR_UNIT_STAT_VALUE
#define ZR_UNIT_STAT_TEXT(field) \
    const auto& field##_s() const { return unitStat_->field; }
    ZR_UNIT_STAT_TEXT(specialty) ZR_UNIT_STAT_TEXT(subspecialty) ZR_UNIT_STAT_TEXT(faction) ZR_UNIT_STAT_TEXT(region)
    ZR_UNIT_STAT_TEXT(activeSkillID) ZR_UNIT_STAT_TEXT(upperPassiveSkillID) ZR_UNIT_STAT_TEXT(synergyIDs)
    ZR_UNIT_STAT_TEXT(aiTypeID) ZR_UNIT_STAT_TEXT(aiSkillTypeID) ZR_UNIT_STAT_TEXT(skillSelectTypeID)
    ZR_UNIT_STAT_TEXT(monType)
#undef ZR_UNIT_STAT_TEXT

    // The battle's base attack delay and skill delay.
    float atkDelay_s = 0;
    // Like atkDelay_s, a copy taken in Customize and 0 before it. A later change of the stat row
    // does not reach it, unlike the _s() getters, which read the row at each call.
    float skillDelay_s = 0;

    // The number the rarity allows, not the number the unit has: with a count of 3 and two
    // hashtags in the stat row, this gives 3 while Hashtags() holds two.
    std::int32_t HashtagCount() const { return hashtagCount_; }
    // Returns a reference into the unit's own store, valid as long as the unit. Entries may be
    // null, so check before use.
    const std::vector<const Hashtag*>& Hashtags() const;
    const std::vector<const Hashtag*>& GetHashtags() const { return Hashtags(); }
    // An exact, case-sensitive comparison with two family ids; a further big family has to be
    // added here in code.
    bool IsBigForWorldView() const { return family == "ORGEL" || family == "CLING"; }
    std::string GradeFaction() const;
    std::string GradeFactionUppercase() const { return ToUpperAscii(GradeFaction()); }
    // UnitFamily::NameTextID builds the same text id from the family's own id, so the prefix must
    // be changed in both places together.
    std::string FamilyNameTextID() const { return "FAMN_" + family; }
    std::string FamilyName() const;
    // Built by Customize and empty before. It and DescTextID are "NOT_DEFINED" for a unit that is
    // no monster and whose family is not a user one.
    std::string SkinNameTextID;
    std::string DescTextID;
    std::string SkinName() const;
    std::string DescText() const;
    std::string SynopsisFullTextID() const { return "SYNOPSIS_" + family; }
    std::string SynopsisFull() const;
    // True if "MONANIM" stands anywhere in the path, in capitals.
    bool IsMonsterTypeAnim() const { return prefabPath.find("MONANIM") != std::string::npos; }
    // "Unit/" and the thumbnail path after "UnitThumbnails/"; any other path fails.
    std::string GetIconThumbnailImagePath() const;
    // For rarities above 8 this is the id without its last character, so ids that differ just
    // there share one prefix.
    std::string GetUpperPassiveCommonIDPrefix() const;

    // The passive-skill group ids cut to the rarity's skill count.
    const std::vector<std::string>& passiveSkillIDs_s() const;
    // Builds the shortened list on first use. The result may be lower than the rarity's maxNo when
    // the stat row has fewer ids.
    std::int32_t GetPassiveSkillV3Count() const { return static_cast<std::int32_t>(passiveSkillIDs_s().size()); }
    // Skill numbers start at 1; below 1 fails with std::out_of_range; past the list gives none.
    std::optional<std::string> GetPassiveSkillV3GroupID(std::int32_t skillNo) const;

    // Answers from what Customize found, so it is false for every unit before that.
    bool IsAscendBase() const { return ascendRecipe_ != nullptr; }
    const UnitAscend* AscendRecipe() const { return ascendRecipe_; }
    // One matching row of the filter table is enough; whether a recipe names that filter is not
    // looked at here.
    bool IsAscendMaterial() const { return !matchingFilters_.empty(); }
    const std::vector<const UnitFilter*>& MatchingFilters() const { return matchingFilters_; }
    // Call ResolveLinks on the unit and on the filter first, as both Customize methods do.
    bool MatchFilter(const UnitFilter& dUnitFilter) const;

private:
    // Mutable, with the two links below, so that the filter table can link a unit it holds as
    // const.
    mutable bool linksResolved_ = false;
    mutable const UnitStat* unitStat_ = nullptr;
    mutable const UnitFamily* family_ = nullptr;
    std::int32_t hashtagCount_ = 0;
    const UnitAscend* ascendRecipe_ = nullptr;
    // The reverse of UnitFilter::Units(). Each side is filled by its own Customize with the same
    // MatchFilter test.
    std::vector<const UnitFilter*> matchingFilters_;
    // Empty optionals mean not yet built, which differs from a built list without entries.
    // Customize does not reset them, so a list read too early would stay.
    mutable std::optional<std::vector<const Hashtag*>> hashtagsCache_;
    mutable std::optional<std::vector<std::string>> passiveSkillIDsCache_;
};

// ---- AI, skill selection, action values, families, filters, trees, hashtags ----

class UnitAI : public BaseWithStringID {
public:
    std::int32_t index = 0;
    std::string searchType;
    // SearchHitCount cuts the fraction off, so 2.9 counts as 2; a value below 1 gives 0.
    float searchValue = 0;
    std::string firstTargetType;
    std::string secondTargetType;
    ZR_RECORD(UnitAI, index, searchType, searchValue, firstTargetType, secondTargetType)

    GameEnums::UnitAISearchType UnitAISearchType() const {
        // Parsed on the first read and then taken from searchType_, with NULL_VAL marking the
        // store as unfilled. The two target types work alike, each with its own text and store.
        return CachedParse(searchType_, searchType, GameEnums::UnitAISearchType::NULL_VAL);
    }
    GameEnums::UnitAIFirstTargetType UnitAIFirstTargetType() const {
        return CachedParse(firstTargetType_, firstTargetType, GameEnums::UnitAIFirstTargetType::NULL_VAL);
    }
    GameEnums::UnitAISecondTargetType UnitAISecondTargetType() const {
        return CachedParse(secondTargetType_, secondTargetType, GameEnums::UnitAISecondTargetType::NULL_VAL);
    }
    // A HIT profile's number of own attacks between two target searches.
    std::int32_t SearchHitCount() const { return static_cast<std::int32_t>(searchValue); }

private:
    // Must start at the marker passed by the getters, here NULL_VAL in all three cases.
    mutable GameEnums::UnitAISearchType searchType_ = GameEnums::UnitAISearchType::NULL_VAL;
    mutable GameEnums::UnitAIFirstTargetType firstTargetType_ = GameEnums::UnitAIFirstTargetType::NULL_VAL;
    mutable GameEnums::UnitAISecondTargetType secondTargetType_ = GameEnums::UnitAISecondTargetType::NULL_VAL;
};

// Pairs a selection type with one number. The type is kept as text and parsed when first asked
// for.
class UnitSkillSelect : public BaseWithStringID {
public:
    std::int32_t index = 0;
    std::string selectType;
    float value = 0;
    ZR_RECORD(UnitSkillSelect, index, selectType, value)

    GameEnums::UnitSkillSelectType UnitSkillSelectType() const {
        return CachedParse(selectType_, selectType, GameEnums::UnitSkillSelectType::NULL_VAL);
    }

private:
    mutable GameEnums::UnitSkillSelectType selectType_ = GameEnums::UnitSkillSelectType::NULL_VAL;
};

// The numbers of one unit family, found by the family's text; there is no id besides it.
class UnitActionValue : public Base {
public:
    std::string family;
    float valueA = 0, valueB = 0, valueC = 0, valueD = 0, valueE = 0, valueF = 0, valueG = 0, valueH = 0;
    float valueI = 0, valueJ = 0, valueK = 0, valueL = 0, valueM = 0, valueN = 0, valueO = 0, valueP = 0;
    ZR_RECORD(UnitActionValue, family, valueA, valueB, valueC, valueD, valueE, valueF, valueG, valueH, valueI, valueJ,
              valueK, valueL, valueM, valueN, valueO, valueP)
    TableKey GetTableKey() const override { return TableKey(family); }
};

class UnitFamily : public BaseWithStringID {
public:
    // For units that are no monsters this decides whether they get real text ids: if false,
    // Unit::Customize sets both to "NOT_DEFINED".
    bool userUnit = false;
    std::int32_t uiOrder = 0;
    ZR_RECORD(UnitFamily, userUnit, uiOrder)

    std::string NameTextID() const { return "FAMN_" + id; }
    // Resolved anew at each call and not stored, so the result follows whatever text the game data
    // gives at that moment.
    std::string Name() const { return GameData()->GetTextResolve(NameTextID()); }
};

// A rule of up to four conditions that picks units. Conditions left at their defaults do not
// restrict, so a filter with none set matches every unit.
class UnitFilter : public BaseWithStringID {
public:
    std::string condUnit;
    std::string condFamily;
    std::string condRegion;
    // -1 means any rarity; 0 is a real condition and matches units of rarity 0 alone.
    std::int32_t condRarity = -1;
    ZR_RECORD(UnitFilter, condUnit, condFamily, condRegion, condRarity)

    void Customize(IGameData& gameData) override;
    // Links the conditions once; the unit table calls it too.
    void ResolveLinks(const IGameData& gameData) const;

    // Null means that there is no such condition, and also that the filter is not yet linked.
    const Unit* CondUnit() const { return condUnit_; }
    const UnitFamily* CondFamily() const { return condFamily_; }
    GameEnums::Region CondRegion() const { return condRegion_; }
    std::int32_t CondRarity() const { return condRarity; }
    GameEnums::GradeName CondGradeName() const { return UnitRarityToGradeName(condRarity); }
    // In the order of the unit table; filled by Customize and empty until then.
    const std::vector<const Unit*>& Units() const { return units_; }

private:
    mutable bool linksResolved_ = false;
    mutable const Unit* condUnit_ = nullptr;
    mutable const UnitFamily* condFamily_ = nullptr;
    // NULL_VAL stands for any region; a text that names no region ends up with it too.
    mutable GameEnums::Region condRegion_ = GameEnums::Region::NULL_VAL;
    std::vector<const Unit*> units_;
};

// Rows can be reached in two ways: one by its unit id as the table key, or those of a family
// through the sub-list of that family.
class UnitTree : public BaseGen<UnitTree> {
public:
    std::string family;
    std::string slotNo;
    std::string unitID;
    ZR_RECORD(UnitTree, family, slotNo, unitID)
    TableKey GetTableKey() const override { return TableKey(unitID); }

    // Needs no other table, so it does not depend on the order in which tables are customised.
    void Customize(IGameData&) override { CustomizeRarirty(); }
    // Rows by family.
    void StaticSetupTableCache(DataTable<UnitTree>& dt) const override;
    // The rarity made of the digits of slotNo; a slot without digits fails.
    void CustomizeRarirty();
    // Derived from slotNo and therefore not in ZR_RECORD; 0 until Customize has run.
    std::int32_t Rarity = 0;
};

class Hashtag : public BaseWithStringID {
public:
    std::string familyID;
    // Needs at least one id, or Customize throws; the first is the one that gets linked.
    std::vector<std::string> effectIDs;
    ZR_RECORD(Hashtag, familyID, effectIDs)

    void Customize(IGameData& gameData) override;
    const PassiveEffect* Effect() const { return effect_; }
    // Text ids come from the hashtag's id with a prefix: for the id "X1" the name is "UHN_X1" and
    // the description "UHD_X1".
    std::string NameText() const { return GameData()->GetTextResolve("UHN_" + id); }
    std::string DescTextID() const { return "UHD_" + id; }
    std::optional<std::string> DescText() const;

private:
    // Set by Customize. While it is null, DescText gives no text instead of failing.
    const PassiveEffect* effect_ = nullptr;
};

// Says how many hashtags a unit of a rarity gets. Every rarity that occurs in the unit table needs
// a row here, since Unit::Customize throws without one.
class HashtagCount : public Base {
public:
    std::int32_t rarity = 0;
    std::int32_t count = 0;
    ZR_RECORD(HashtagCount, rarity, count)
    TableKey GetTableKey() const override { return TableKey(rarity); }
};

// ---- sounds: no keys, read through their sub-lists ----

class UnitSound : public BaseGen<UnitSound> {
public:
    // The fields soundID and category must keep these names in all three sound tables, because one
    // template in the .cpp file reads them; just the field that names the owner differs.
    std::string soundID, unitID, category;
    ZR_RECORD(UnitSound, soundID, unitID, category)
    void StaticSetupTableCache(DataTable<UnitSound>& dt) const override;
};

class UnitPrefabSound : public BaseGen<UnitPrefabSound> {
public:
    // prefabPath is compared as a whole with Unit::prefabPath, so both must be written in exactly
    // the same way.
    std::string soundID, prefabPath, category;
    ZR_RECORD(UnitPrefabSound, soundID, prefabPath, category)
    void StaticSetupTableCache(DataTable<UnitPrefabSound>& dt) const override;
};

class UnitFamilySound : public BaseGen<UnitFamilySound> {
public:
    // Holds family ids; these sounds are the last resort, used when neither the view nor the path
    // has one for the category.
    std::string soundID, unitFamilyID, category;
    ZR_RECORD(UnitFamilySound, soundID, unitFamilyID, category)
    void StaticSetupTableCache(DataTable<UnitFamilySound>& dt) const override;
};

// The sound ids of a unit for a category, from the first source that has any: the unit's view,
// then its view asset path, then its family; in table order. The unit views do not read these
// tables: their sounds come from the editor-made sound assets (Views::UnitSoundInfo).
std::vector<std::string> GetUnitSoundIDs(const IGameData& gameData, const Unit& unit, std::string_view category);

// ---- growth ----

class UnitLevel : public Base {
public:
    std::int32_t level = 0;
    std::int64_t exp = 0;
    std::int64_t essence = 0;
    std::int64_t gold = 0;
    std::int32_t holyBranch = 0;
    ZR_RECORD(UnitLevel, level, exp, essence, gold, holyBranch)
    TableKey GetTableKey() const override { return TableKey(level); }
};

class UnitMaxLevel : public Base {
public:
    std::int32_t rarity = 0;
    std::int32_t maxLv = 0;
    ZR_RECORD(UnitMaxLevel, rarity, maxLv)
    TableKey GetTableKey() const override { return TableKey(rarity); }
};

// The rarity alone is the key. Rows also differ by innerLevel, so code that wants one inner level
// has to compare that field itself.
class UnitStatBonusLevel : public BaseGen<UnitStatBonusLevel> {
public:
    std::int32_t rarity = 0;
    std::int32_t innerLevel = 0;
    std::int32_t ad_up = 0, ap_up = 0, hp_up = 0, ad_def_up = 0, ap_def_up = 0;
    ZR_RECORD(UnitStatBonusLevel, rarity, innerLevel, ad_up, ap_up, hp_up, ad_def_up, ap_def_up)
    TableKey GetTableKey() const override { return TableKey(rarity); }
};

// One possible result of a draw: an id and its chance as a fraction of 1.
struct GCLChanceInfoValue {
    std::string id;
    // A fraction: 0.25 is a chance of 25 percent.
    double rate = 0;
    // A plain part of other records, not a table row: it has no key and is not registered, but it
    // still needs its own JSON definition in the .cpp file.
    ZR_JSON_FIELDS(GCLChanceInfoValue, id, rate)
};

// A tier of a draw with its own chance and values.
struct GCLChanceInfoGroup {
    std::string id;
    double rate = 0;
    std::vector<GCLChanceInfoValue> values;
    ZR_JSON_FIELDS(GCLChanceInfoGroup, id, rate, values)
};

class UnitAscend : public Base {
public:
    // The table key, and also what Unit::Customize compares with a unit's id to find its recipe.
    std::string baseUnitID;
    std::string fixUnitID;
    std::string randUnitFilter;
    std::vector<GCLChanceInfoValue> randUnitGCObj_chanceValues;
    // Ids of UnitFilter rows, one per material slot: a slot asks for a unit that fits the filter,
    // not for one fixed unit.
    std::vector<std::string> mats;
    ZR_RECORD(UnitAscend, baseUnitID, fixUnitID, randUnitFilter, randUnitGCObj_chanceValues, mats)
    TableKey GetTableKey() const override { return TableKey(baseUnitID); }

    void Customize(IGameData& gameData) override;
    // One filter per material slot, in order; null for an id without a row.
    std::vector<const UnitFilter*> MatUnitFilters;
};

class UnitDisassemCoin : public Base {
public:
    std::int32_t rarity = 0;
    std::int32_t coin = 0;
    ZR_RECORD(UnitDisassemCoin, rarity, coin)
    TableKey GetTableKey() const override { return TableKey(rarity); }
};

// Both lists stay as loaded; the record has no Customize of its own that would link the ids.
class UnitToEnchantItem : public BaseWithStringID {
public:
    std::vector<std::string> gcObj_candis;
    std::vector<GCLChanceInfoGroup> gcObj_chanceGroups;
    ZR_RECORD(UnitToEnchantItem, gcObj_candis, gcObj_chanceGroups)
};

// A lock that opens once a unit of a given grade has been obtained. Customize turns the grade text
// into GradeName, which the lock test and the alert message both read, so it has to run before
// either.
class UnitGradeUnlock : public UnlockBase {
public:
    std::string grade;
    ZR_RECORD_WITH_BASE(UnitGradeUnlock, UnlockBase, grade)
    TableKey GetTableKey() const override { return TableKey(grade); }

    void Customize(IGameData&) override {
        // A text that names no grade gives NULL_VAL instead of an error, and the lock test then
        // asks the state about NULL_VAL.
        GradeName = ZR::ParseEnumOr<GameEnums::GradeName>(grade, GameEnums::GradeName::NULL_VAL);
    }
    bool IsStateLocked(const IUnlockState& state) const override {
        return !state.IsUnitGradeGotForUnlock(GradeName);
    }
    std::string GetLockAlertMessage() const override;

    // The member has the name of its type, so the type must be written with GameEnums:: inside
    // this class.
    GameEnums::GradeName GradeName = GameEnums::GradeName::NULL_VAL;
};

class HeroLevel : public Base {
public:
    std::int32_t level = 0;
    std::int32_t wxp = 0;
    ZR::Types::Valu::ValuList arrValus;
    ZR_RECORD(HeroLevel, level, wxp, arrValus)
    TableKey GetTableKey() const override { return TableKey(level); }
};

// ---- older passive skills, upper passive skill levels, concepts, synergies, elements ----

class UnitNewPassiveSkill : public BaseGenWithStringID<UnitNewPassiveSkill> {
public:
    // A list in spite of its singular name: one row can serve several units and is filed under
    // each.
    std::vector<std::string> unitID;
    std::int32_t skillNo = 0;
    std::int32_t skillLv = 0;
    std::vector<std::string> effectIDs;
    std::string conceptID;
    ZR_RECORD(UnitNewPassiveSkill, unitID, skillNo, skillLv, effectIDs, conceptID)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    // A row under each of its unit ids.
    void StaticSetupTableCache(DataTable<UnitNewPassiveSkill>& dt) const override;
    // Linked from effectIDs by Customize and empty before; the effects belong to their own table.
    std::vector<const PassiveEffect*> Effects;
};

// Has no table key; rows are reached through the sub-list of their rarity.
class UnitNewPassiveSkillMeta : public BaseGen<UnitNewPassiveSkillMeta> {
public:
    std::int32_t rarity = 0;
    std::int32_t skillNo = 0;
    std::int32_t skillLv = 0;
    std::int32_t openLv = 0;
    ZR_RECORD(UnitNewPassiveSkillMeta, rarity, skillNo, skillLv, openLv)
    // Rows by rarity (an integer key).
    void StaticSetupTableCache(DataTable<UnitNewPassiveSkillMeta>& dt) const override;
};

// Unlike UnitNewPassiveSkill it has no Customize of its own, so the effects stay as ids and the
// reader has to look them up.
class UnitUpperPassiveSkill : public BaseGenWithStringID<UnitUpperPassiveSkill> {
public:
    std::vector<std::string> unitID;
    std::int32_t skillLv = 0;
    std::vector<std::string> effectIDs;
    std::string conceptID;
    ZR_RECORD(UnitUpperPassiveSkill, unitID, skillLv, effectIDs, conceptID)
    // A row under each of its unit ids.
    void StaticSetupTableCache(DataTable<UnitUpperPassiveSkill>& dt) const override;
};

// Keyed by level alone; unitRarity is an ordinary field that a reader must compare itself.
class UnitUpperPassiveSkillLevel : public BaseGen<UnitUpperPassiveSkillLevel> {
public:
    std::int32_t level = 0;
    std::int32_t costAmt = 0;
    std::int32_t unitRarity = 0;
    ZR_RECORD(UnitUpperPassiveSkillLevel, level, costAmt, unitRarity)
    TableKey GetTableKey() const override { return TableKey(level); }
};

class UnitPassiveSkillConcept : public BaseWithStringID {
public:
    std::string iconPath;
    ZR_RECORD(UnitPassiveSkillConcept, iconPath)
    std::string NameTextID() const { return "UPN_" + id; }
};

class SynergyEffect : public BaseWithStringID {
public:
    // The id of the synergy this tier belongs to. Synergy::Customize gathers its tiers by this
    // field, so a tier with an unknown id is in no synergy's list.
    std::string synergyID;
    // The lowest number of units that reaches the tier; exactly this number is enough.
    std::int32_t count = 0;
    std::vector<std::string> effectIDs;
    std::string buffPrefab;
    ZR_RECORD(SynergyEffect, synergyID, count, effectIDs, buffPrefab)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    std::string DescTextID() const { return "SYED_" + id; }
    std::vector<const PassiveEffect*> Effects;
};

class Synergy : public BaseWithStringID {
public:
    // True lets all reached tiers work together; false leaves just the highest of them.
    bool overlap = false;
    std::string iconPrefabPath;
    ZR_RECORD(Synergy, overlap, iconPrefabPath)

    void Customize(IGameData& gameData) override;
    std::string NameTextID() const { return "SYN_" + id; }
    std::string DescTextID() const { return "SYD_" + id; }
    // The tiers active for a party with `count` units of the synergy: every reached tier with
    // overlap, otherwise the reached tier of the highest count (the first of equal ones).
    std::vector<const SynergyEffect*> GetActiveEffects(std::int32_t count) const;

    // Filled by Customize in table order; before that GetActiveEffects finds no tier and returns
    // an empty list.
    std::vector<const SynergyEffect*> SynergyEffects;
};

// One row per pair of attacking and defending element, without a table key; rows are grouped by
// the attacking one.
class ElemBonus : public BaseGen<ElemBonus> {
public:
    std::string atkElemType;
    std::string defElemType;
    float dmgBonusPct = 0;
    ZR_RECORD(ElemBonus, atkElemType, defElemType, dmgBonusPct)
    void StaticSetupTableCache(DataTable<ElemBonus>& dt) const override;
};

// ---- power tables ----

#define ZR_POWER_TABLE(Name, keyType, keyField)                   \
    class Name : public Base {                                    \
    public:                                                       \
        keyType keyField{};                                       \
        float value = 0;                                          \
        ZR_RECORD(Name, keyField, value)                          \
        TableKey GetTableKey() const override { return TableKey(keyField); } \
    };
// Each use makes a record class with one key field and a value: here an int32 level that is also
// the table key. The last of the four has a string key, so its rows must be looked up by text.
ZR_POWER_TABLE(PowerV3ActiveSkill, std::int32_t, level)
ZR_POWER_TABLE(PowerV3UpperPassiveSkill, std::int32_t, level)
ZR_POWER_TABLE(PowerV3RelicSet, std::int32_t, grade)
ZR_POWER_TABLE(PowerV3GearMC, std::string, gradeName)
#undef ZR_POWER_TABLE

class PowerCorrectionByUnitLevel : public Base {
public:
    // This class overrides no GetTableKey, unlike the one below. FindPowerCorrection suits its
    // rows, as it needs just a level field and the rows in order.
    std::int32_t level = 0;
    float value = 0;
    ZR_RECORD(PowerCorrectionByUnitLevel, level, value)
};

// The key is the level; index is not part of it.
class PowerCorrectionByPerkLevel : public Base {
public:
    std::int32_t index = 0;
    std::int32_t level = 0;
    float value = 0;
    ZR_RECORD(PowerCorrectionByPerkLevel, index, level, value)
    TableKey GetTableKey() const override { return TableKey(level); }
};

// A correction lookup: the first row whose level is at least the asked one, else the last row;
// none for an empty table.
template <class Row>
const Row* FindPowerCorrection(const std::vector<const Row*>& rows, std::int32_t level) {
    // Rows must be sorted by rising level, as nothing is sorted here. With levels 10, 20 and 30,
    // asking for 10 gives the row of 10, asking for 15 the row of 20, and asking for 35 the row of
    // 30, through the fallback after the loop.
    for (const Row* row : rows) {
        if (row->level >= level) return row;
    }
    // The check is needed because back() on an empty vector is undefined.
    return rows.empty() ? nullptr : rows.back();
}

// The one call that registers the unit tables; it also brings in the second list, so callers need
// not know of it.
void RegisterUnitRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
