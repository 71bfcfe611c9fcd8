/*
 * Declares currency, item and bundle rows, with Item carrying the fields of all item categories in
 * one flat record. The category text decides which fields matter, and Customize fills the private
 * members derived from them. Display methods for unit pieces take their grade, texts and picture
 * from the linked unit, and other items use their own ids. Those methods are templates, so the
 * unit type has to be complete only where they are called.
 */
#pragma once
// The economy's basic goods: currencies, items and the small tables of valuable bundles.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/LazyEnum.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/types/Valu.h"

namespace GameData::JsonObject {

class Unit;  // the unit records; Item reads a unit piece's unit through them

// Keyed by the currency's type text, as it has no separate id; the same text ends its image path
// and text ids.
class Currency : public Base {
public:
    std::string type;
    ZR_RECORD(Currency, type)

    TableKey GetTableKey() const override { return TableKey(type); }

    std::string IconImagePath() const { return GetThumbnailPath(type); }
    std::string NameTextID() const { return GetNameTextID(type); }
    std::string DescTextID() const { return GetDescTextID(type); }
    std::string NameText() const;
    std::string DescText() const;

    // The text overload does the work; the enum overload converts to the member's name first, so
    // both give the same path for one currency.
    static std::string GetThumbnailPath(std::string_view type) { return "Currency/" + std::string(type); }
    static std::string GetThumbnailPath(CrnType type) { return GetThumbnailPath(ZR::EnumToString(type)); }
    static std::string GetNameTextID(std::string_view type) { return "CRN_NAME_" + std::string(type); }
    static std::string GetNameTextID(CrnType type) { return GetNameTextID(ZR::EnumToString(type)); }
    static std::string GetDescTextID(std::string_view type) { return "CRN_DESC_" + std::string(type); }
    static std::string GetDescTextID(CrnType type) { return GetDescTextID(ZR::EnumToString(type)); }
};

// Gives the same path as Currency::GetThumbnailPath for an enum value, so the "Currency/" prefix
// must be changed in both.
struct CurrencyUtil {
    static std::string GetThumbnailPath(CrnType crnT) { return "Currency/" + ZR::EnumToString(crnT); }
};

// One item of any category. Fields that share a prefix mostly serve one category, such as up for
// unit pieces, ec for enchants and sd for stage drops, and other categories leave them at their
// defaults.
class Item : public BaseGenWithStringID<Item> {
public:
    // Ids of particular items that code refers to directly; they have to match the table's ids
    // letter for letter.
    static constexpr std::string_view HeroCoinID = "herocoin";
    static constexpr std::string_view RegionCoinID = "regioncoin";
    static constexpr std::string_view DungeonCoinID = "dungeoncoin";
    static constexpr std::string_view LeagueCoinID = "leaguecoin";
    static constexpr std::string_view HolyBranchID = "HOLY_BRANCH";

    // Kept as text because it is also part of the thumbnail path and a sub-list key; Category()
    // gives the enum.
    std::string category;
    std::string region;
    std::string catText;
    std::int32_t maxCount = 0;
    std::string iconName;
    std::string gradeName;
    std::int32_t sellPriceAmt = 0;
    std::int32_t timeLimitSec = 0;
    std::string fpFamilyID;
    std::string rpRegionID;
    // Read by Customize only for a unitpiece; upCount is the number shown in that piece's texts.
    std::string upUnitID;
    std::int32_t upCount = 0;
    std::int32_t ecCostGold = 0;
    std::vector<std::string> ecEffectIDs;
    std::int32_t gepPoint = 0;
    std::int32_t potCostAmt1 = 0;
    std::int32_t potCostAmt2 = 0;
    std::string potSetID;
    std::int32_t gpCount = 0;
    // Multiplied by the IDLE_REW_CLEAR_TIME constant to give the stage-drop time in seconds.
    std::int32_t sdClearCount = 0;
    std::string sdType;
    std::int32_t sdMinAmount = 0;
    std::int32_t sdMin_gold = 0;
    std::int32_t sdMin_crystal = 0;
    std::int32_t sdMin_essence = 0;
    // May name a region or a specialty; Customize turns it into the icon path.
    std::string rbdCat;
    ZR::Types::Valu::ValuList rbdGCObj_candis;
    ZR::Types::Valu::ValuList vbValus;
    std::string selUIType;
    ZR::Types::Valu::ValuList selValus;
    std::string subsSubscrID;
    std::int32_t subsDayCount = 0;
    std::int32_t bmPassIndex = 0;
    std::string wisemanIcon;
    ZR_RECORD(Item, category, region, catText, maxCount, iconName, gradeName, sellPriceAmt, timeLimitSec, fpFamilyID,
              rpRegionID, upUnitID, upCount, ecCostGold, ecEffectIDs, gepPoint, potCostAmt1, potCostAmt2, potSetID,
              gpCount, sdClearCount, sdType, sdMinAmount, sdMin_gold, sdMin_crystal, sdMin_essence, rbdCat,
              rbdGCObj_candis, vbValus, selUIType, selValus, subsSubscrID, subsDayCount, bmPassIndex, wisemanIcon)

    // A category text that names no member reads as hidden.
    GameEnums::ItemCategory Category() const { return category_.GetOr(category, GameEnums::ItemCategory::hidden); }
    // NULL_VAL until Customize has run, and afterwards too if the text names no region.
    GameEnums::Region Region() const { return region_; }
    // A category of "enchant" with no catText gives "ITEM_CAT_enchant"; a catText replaces the
    // whole id, prefix included.
    std::string SubCatTextID() const { return catText.empty() ? "ITEM_CAT_" + category : catText; }

    // The unit of a unit piece and the passive effects of an enchant (null / empty otherwise);
    // U and PE name the complete record types at the caller.
    template <class U = Unit>
    const U* UPUnit() const { return dynamic_cast<const U*>(upUnit_); }
    template <class PE = PassiveEffect>
    std::vector<const PE*> ECEffects() const {
        std::vector<const PE*> effects;
        // An entry that is null or of another kind than PE becomes null in the result, so
        // positions still match ecEffectIDs and callers must check each pointer.
        for (const Base* row : ecEffects_) effects.push_back(dynamic_cast<const PE*>(row));
        return effects;
    }
    std::int32_t ECCostGold() const { return ecCostGold; }

    std::int32_t SDClearTimeSec() const { return sdClearTimeSec_; }
    // Replaces the time for this row until the next Customize, which computes it again for stage
    // drops. SDClearHour() and GetNumberForDesc0() follow the new value.
    void SetSDClearTimeSec(std::int32_t seconds) { sdClearTimeSec_ = seconds; }
    std::string SDClearHour() const;  // hours with at most one decimal
    // Set by Customize for stagedrop only; otherwise it stays none.
    CrnType SDType() const { return sdCrnType_; }
    std::int32_t SDMinAmount() const { return sdMinAmount; }
    std::int32_t SDMinGold() const { return sdMin_gold; }
    std::int32_t SDMinCrystal() const { return sdMin_crystal; }
    std::int32_t SDMinEssence() const { return sdMin_essence; }
    // Empty unless the item is a rewardbundle whose rbdCat names a region or specialty.
    const std::optional<std::string>& RBDCatIconPath() const { return rbdCatIconPath_; }
    const ZR::Types::Valu::ValuList& RDBGCObjCandis() const { return rbdGCObj_candis; }
    std::int64_t VBValuFirstCount() const;
    const std::string& SubsSubscrID() const { return subsSubscrID; }
    std::int32_t SubsDayCount() const { return subsDayCount; }
    std::int32_t BMPassIndex() const { return bmPassIndex; }

    std::int64_t GetNumberForDesc0() const;

    std::string NameTextID() const { return "ITMN_" + id; }
    std::string TooltipTextID() const { return "ITMT_" + id; }
    std::string DescTextID() const { return "ITMD_" + id; }
    // Without an icon the id is empty too, not a bare "Wiseman_".
    std::string WisemanIconID() const { return wisemanIcon.empty() ? std::string() : "Wiseman_" + wisemanIcon; }

    // For a unit piece the grade, texts and thumbnail come from its unit (GradeName(),
    // GradeFactionUppercase(), FamilyName(), GetIconThumbnailImagePath() of U).
    template <class U = Unit>
    GameEnums::GradeName GetGradeName() const {
        if (Category() == GameEnums::ItemCategory::unitpiece) {
            const U* unit = UPUnit<U>();
            // A piece whose unit was not resolved reports NULL_VAL and does not fall back to its
            // own gradeName.
            return unit ? unit->GradeName() : GameEnums::GradeName::NULL_VAL;
        }
        return ZR::ParseEnumOr(gradeName, GameEnums::GradeName::NULL_VAL);
    }
    template <class U = Unit>
    std::string NameText() const {
        // A unit piece without a resolved unit takes the same path as other items and shows its
        // own text.
        if (const U* unit = UnitOfPiece<U>()) {
            // The text is chosen by the unit's grade and faction, with the family name as its
            // single argument.
            return Utilities::TextFormatter::FormatResolve(*GameData(), "ITMN_UP_NAME_" + unit->GradeFactionUppercase(),
                                                          {unit->FamilyName()});
        }
        return GameData()->GetTextResolve(NameTextID());
    }
    template <class U = Unit>
    std::string TooltipText() const { return PieceText<U>("ITMT_UP_DESC_", TooltipTextID()); }
    template <class U = Unit>
    std::string DescText() const { return PieceText<U>("ITMD_UP_DESC_", DescTextID()); }
    template <class U = Unit>
    std::string ThumbnailPath() const {
        if (const U* unit = UnitOfPiece<U>()) return unit->GetIconThumbnailImagePath();
        // Without a unit the item's id stands in for a missing iconName: category "enchant" and id
        // "E1" give "Item/enchant/E1".
        return GetThumbnailPath(category, iconName.empty() ? id : iconName);
    }

    // Usable without a row, when only the category and icon name are at hand.
    static std::string GetThumbnailPath(std::string_view category, std::string_view iconName) {
        return "Item/" + std::string(category) + "/" + std::string(iconName);
    }
    static bool GetIsCashItem(std::string_view id);

    void Customize(IGameData& gameData) override;
    // Rebuilds the cash ids that GetIsCashItem reads, so that method finds nothing before the
    // first run.
    void StaticSetupTableCache(DataTable<Item>& dt) const override;

private:
    // Null means "use the item's own data", whether the item is no unit piece or its unit is
    // unresolved. The text and thumbnail methods rely on this one test.
    template <class U>
    const U* UnitOfPiece() const {
        return Category() == GameEnums::ItemCategory::unitpiece ? UPUnit<U>() : nullptr;
    }
    template <class U>
    std::string PieceText(const char* prefix, const std::string& ownID) const {
        if (const U* unit = UnitOfPiece<U>()) {
            // The count comes first and the family name second, so the texts under both prefixes
            // must use that argument order; the name text gets the family name alone.
            return Utilities::TextFormatter::FormatResolve(*GameData(), prefix + unit->GradeFactionUppercase(),
                                                          {upCount, unit->FamilyName()});
        }
        return GameData()->GetTextResolve(ownID);
    }

    // Resolves the category text on demand, which lets Customize and the cache setup call
    // Category() without a parsing step before them.
    LazyEnum<GameEnums::ItemCategory> category_;
    GameEnums::Region region_ = GameEnums::Region::NULL_VAL;
    // Points at a row the Unit table owns, kept as Base because Unit is incomplete here; UPUnit()
    // casts it back.
    const Base* upUnit_ = nullptr;
    // Non-owning as well, in the order of ecEffectIDs.
    std::vector<const Base*> ecEffects_;
    // Holds 0 for items that are not stage drops unless the setter is used.
    std::int32_t sdClearTimeSec_ = 0;
    CrnType sdCrnType_ = CrnType::none;
    std::optional<std::string> rbdCatIconPath_;
};

// A named list of candidate texts, found by its id.
class Bundle : public BaseWithStringID {
public:
    std::vector<std::string> res_candis;
    ZR_RECORD(Bundle, res_candis)
};

// One cost against a list of results, both held as valuables.
class Exchange : public BaseWithStringID {
public:
    ZR::Types::Valu::ValuPtr costValu;
    ZR::Types::Valu::ValuList arrResValus;
    ZR_RECORD(Exchange, costValu, arrResValus)
};

// A list of valuables under one id, so that other data can refer to it by that id.
class ValuBundle : public BaseWithStringID {
public:
    ZR::Types::Valu::ValuList valus;
    ZR_RECORD(ValuBundle, valus)
};

}  // namespace GameData::JsonObject

namespace GameData {
class RecordRegistry;
namespace JsonObject {
// Registers the five record types declared above, which typed look-ups need before they can find a
// table.
void RegisterItemRecords(RecordRegistry& registry);
}  // namespace JsonObject
}  // namespace GameData
