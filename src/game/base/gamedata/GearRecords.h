/*
 * Declares the gear and relic rows, which hold the loaded fields as public members and turn them
 * into enums, text ids and image paths on request. Customize resolves a row's effect ids into
 * pointers, so the Effects lists are empty until it has run. Relic sets get their member lists in
 * a later pass, once the relics and sets are loaded. The small price and upgrade tables mostly
 * serve as look-ups by number or by a composed id.
 */
#pragma once
// Gear and relics: the pieces, their set effects, the upgrade tables, relic sets and prices.
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/ValuFields.h"

namespace GameData::JsonObject {

class Gear : public BaseWithStringID {
public:
    // The enum-like fields stay as text; the accessors below parse them, and icon names are built
    // from the text itself.
    std::string specialty;
    std::string part;
    std::string nameID;
    std::string iconID;
    std::int32_t grade = 0;
    std::string region;
    std::vector<std::string> effectIDs;
    // Lists the fields that belong to the record; Effects and the cached enums stay out because
    // they are derived.
    ZR_RECORD(Gear, specialty, part, nameID, iconID, grade, region, effectIDs)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    GameEnums::Specialty Specialty() const;
    // Parsed anew on each call, unlike Specialty(), which keeps its result.
    GameEnums::GearPart Part() const { return ParseEnumStrict<GameEnums::GearPart>(part); }
    GameEnums::Region Region() const;
    GameEnums::GradeName GradeName() const { return GearGradeToGradeName(grade); }
    bool IsSameTypeGear(const Gear& other) const;
    // Grade 4 beats grade 3 only for the same specialty, part and nameID; equal grades give false
    // both ways.
    bool IsBetterGear(const Gear& other) const { return IsSameTypeGear(other) && grade > other.grade; }
    std::string GetIconName() const;
    std::string IconImagePath() const { return "Gear/" + GetIconName(); }

    // Non-owning pointers into the passive-effect rows, replaced as a whole by Customize.
    std::vector<const PassiveEffect*> Effects;

private:
    // Empty means not parsed yet.
    mutable std::optional<GameEnums::Specialty> specialty_;
    // NULL_VAL is the starting value and also the one Region() passes for an empty text.
    mutable GameEnums::Region region_ = GameEnums::Region::NULL_VAL;
};

class GearRegionSetEffect : public BaseGen<GearRegionSetEffect> {
public:
    std::string id;
    std::string region;
    std::string specialty;
    std::int32_t grade = 0;
    std::vector<std::string> effectIDs;
    ZR_RECORD(GearRegionSetEffect, id, region, specialty, grade, effectIDs)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    // Rows by region (the text).
    void StaticSetupTableCache(DataTable<GearRegionSetEffect>& dt) const override;
    // NULL_VAL is handed over as the mark for a value not parsed yet, matching the initial value
    // of region_.
    GameEnums::Region Region() const { return CachedParse(region_, region, GameEnums::Region::NULL_VAL); }
    GameEnums::Specialty Specialty() const;

    // Assigned rather than appended to, so customising a row again does not pile up effects.
    std::vector<const PassiveEffect*> Effects;

private:
    mutable GameEnums::Region region_ = GameEnums::Region::NULL_VAL;
    mutable std::optional<GameEnums::Specialty> specialty_;
};

// Both point tables have the same fields, so one macro declares them. Each class defines its own
// RowID in the source file, with its own prefix; the id then carries the grade and upgrade that
// the row also holds as fields.
#define ZR_GEAR_POINT_TABLE(Name)                                         \
    class Name : public BaseWithStringID {                                \
    public:                                                               \
        std::int32_t grade = 0;                                           \
        std::int32_t upgrade = 0;                                         \
        std::int32_t point = 0;                                           \
        ZR_RECORD(Name, grade, upgrade, point)                            \
        static std::string RowID(std::int32_t grade, std::int32_t upgrade); \
    };
ZR_GEAR_POINT_TABLE(GearUpgradePointReq)
ZR_GEAR_POINT_TABLE(GearUpgradePointMat)
#undef ZR_GEAR_POINT_TABLE

class GearUpgradeStatV2 : public BaseGen<GearUpgradeStatV2> {
public:
    // The upgrade number is the row's key, so a row is found with Get<GearUpgradeStatV2>(upgrade),
    // not by an id text.
    std::int32_t upgrade = 0;
    float value = 0;
    ZR_RECORD(GearUpgradeStatV2, upgrade, value)
    TableKey GetTableKey() const override { return TableKey(upgrade); }
};

// ---- relics ----

class RelicSet;

// One relic piece. It refers to its set by setID alone; the way back, from set to pieces, exists
// only in RelicSet::RelicsInSet after linking.
class Relic : public BaseGenWithStringID<Relic> {
public:
    std::string region;
    std::string nameID;
    std::int32_t grade = 0;
    std::string part;
    std::string setID;
    std::vector<std::string> relicEffIDs;
    std::string wisemanIcon;
    // Stays in force when nothing else is assigned to the field, so a new relic starts with a
    // usable icon path.
    std::string iconPrefabPath = "ArtifactIcons/RELIC_1001";
    ZR_RECORD(Relic, region, nameID, grade, part, setID, relicEffIDs, wisemanIcon, iconPrefabPath)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, relicEffIDs); }
    // Asks the loader for the engine-asset copy of the relic table.
    bool StaticLoadFromTableSO(ITableSOLoader& loader, GameDataSO& gameData) const override;

    GameEnums::Region Region() const;
    GameEnums::RelicPart Part() const { return ParseEnumStrict<GameEnums::RelicPart>(part); }
    GameEnums::Wiseman Wiseman() const { return ParseEnumStrict<GameEnums::Wiseman>(wisemanIcon); }
    GameEnums::GradeName GradeName() const { return RelicGradeToGradeName(grade); }
    // A nameID of "1001" and a part of "X" give "RELIC_1001_X"; the part is included because
    // pieces sharing a nameID have separate texts.
    std::string NameTextID() const { return "RELIC_" + nameID + "_" + part; }
    std::string BackstoryTextID() const { return "RELIC_BACKSTORY_" + nameID + "_" + part; }
    // Built from the part alone, so all relics of one part share this icon.
    std::string RelicIconName() const { return "SCORE_" + part; }
    std::string RelicIconImagePath() const { return "Score/" + RelicIconName(); }
    // For the same nameID this is the same string as RelicSet::NameTextID(), used here as an icon
    // name and there as a text id.
    std::string SetIconName() const { return "RLS_" + nameID; }
    std::string WisemanIconID() const { return "Wiseman_" + wisemanIcon; }
    // The id without its first four characters; a shorter id fails.
    std::string GetSetRelicSfxID() const;

    std::vector<const PassiveEffect*> Effects;

private:
    mutable GameEnums::Region region_ = GameEnums::Region::NULL_VAL;
};

// The engine-asset form of the relic table.
struct RelicTableFileSO {};

// A group of relics with effects of its own. Its id is what Relic::setID refers to.
class RelicSet : public BaseWithStringID {
public:
    std::string region;
    std::string nameID;
    std::int32_t grade = 0;
    std::vector<std::string> effectIDs;
    ZR_RECORD(RelicSet, region, nameID, grade, effectIDs)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    GameEnums::Region Region() const;
    GameEnums::GradeName GradeName() const { return RelicGradeToGradeName(grade); }
    std::string NameTextID() const { return "RLS_" + nameID; }

    // The set's own effects, separate from the Effects of the relics in it.
    std::vector<const PassiveEffect*> Effects;
    // Filled after all tables are customised (LinkRelicsToSets).
    mutable std::vector<const Relic*> RelicsInSet;

private:
    mutable GameEnums::Region region_ = GameEnums::Region::NULL_VAL;
};

// Appends every relic, in table order, to the set its setID names (each exactly once); run
// after the tables are customised.
void LinkRelicsToSets(const IGameData& gameData);

// Sale price by relic grade. The grade is the key, so a grade can be looked up directly as a
// number.
class RelicSellPrice : public Base {
public:
    std::int32_t grade = 0;
    // 64 bits wide, unlike the 32-bit grade that selects it.
    std::int64_t priceAmt = 0;
    ZR_RECORD(RelicSellPrice, grade, priceAmt)
    TableKey GetTableKey() const override { return TableKey(grade); }
};

// Cost by relic level, keyed by the level number.
class RelicLvUpCost : public Base {
public:
    std::int32_t level = 0;
    ZR::Types::Valu::ValuPtr costValu;
    ZR_RECORD(RelicLvUpCost, level, costValu)
    TableKey GetTableKey() const override { return TableKey(level); }
};

// Must run before these record types can be looked up through a registry.
void RegisterGearRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
