/*
 * Answers questions about a valuable by comparing its category string, then looking up the row
 * that the category's payload names. The category and the payload pointer are checked separately,
 * because one can be present without the other. Names come back as display text, while the
 * category, tooltip and description queries mostly give text ids that the caller still has to
 * resolve. Failed lookups yield fixed marker strings, an empty optional or null instead of
 * throwing here.
 */
#include "game/meta/ValuQueries.h"

#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Meta {

using namespace GameData::JsonObject;
using GameData::TableKey;
using ZR::Types::Valu::ValuObj;

namespace {

constexpr std::string_view kInvalidCategory = "VALU_CAT_INVALID";

// Accepts null, so a null valuable fails each category test in turn and ends at the
// invalid-category marker.
bool Is(const ValuObj* valu, std::string_view category) { return valu && valu->category == category; }

}  // namespace

// Scans the items grouped under the family piece key and returns the first match, or null when no
// piece belongs to the family.
const Item* ValuQueries::GetItemFamilyPiece(std::string_view familyID) const {
    for (const Item* item : QueryData().GetList<Item>(TableKey("fampiece"))) {
        if (item->fpFamilyID == familyID) return item;
    }
    return nullptr;
}

const Item* ValuQueries::GetItemRegionPiece(std::string_view regionID) const {
    for (const Item* item : QueryData().GetList<Item>(TableKey("regpiece"))) {
        if (item->rpRegionID == regionID) return item;
    }
    return nullptr;
}

// Null covers three cases alike: another category, an item valuable without its payload, and an
// item id without a row.
const Item* ValuQueries::ItemOf(const ValuObj& valu) const {
    if (valu.category != "ITM" || !valu.ITM) return nullptr;
    return QueryData().Get<Item>(valu.ITM->itemID);
}

GameEnums::ItemCategory ValuQueries::GetItemCategory(const ValuPtr& valuObj) const {
    // This validity test is stricter than IsItemOfCat, which looks only at the category, the
    // payload and the row.
    if (!valuObj || !valuObj->IsValid()) return GameEnums::ItemCategory::NULL_VAL;
    const Item* item = ItemOf(*valuObj);
    return item ? item->Category() : GameEnums::ItemCategory::NULL_VAL;
}

bool ValuQueries::IsItemOfCat(const ValuPtr& valuObj, GameEnums::ItemCategory category) const {
    if (!valuObj) return false;
    const Item* item = ItemOf(*valuObj);
    // An unknown item is false here even when NULL_VAL is asked for, so this is not the same as
    // comparing GetItemCategory's result.
    return item && item->Category() == category;
}

std::string ValuQueries::GetValuNameText(const ValuPtr& valuObj) const {
    const IGameData& data = QueryData();
    const ValuObj* valu = valuObj.get();
    // A currency without its payload matches none of the later tests and ends as VALU_CAT_INVALID,
    // whereas a unit, gear or relic without one gets its own marker.
    if (Is(valu, "CRN") && valu->CRN) return data.GetTextResolve(valu->CRN->GetNameTextID());
    if (Is(valu, "ITM")) {
        const Item* item = ItemOf(*valu);
        return item ? item->NameText() : "ITEM_ID_INVALID";
    }
    if (Is(valu, "UNT")) {
        const Unit* unit = valu->UNT ? data.Get<Unit>(valu->UNT->unitID) : nullptr;
        if (!unit) return "UNIT_ID_INVALID";
        // Joins two resolved texts: family "Ann" and skin "Red" give "Ann (Red)".
        return data.GetTextResolve(unit->FamilyNameTextID()) + " (" + data.GetTextResolve(unit->SkinNameTextID) + ")";
    }
    if (Is(valu, "GER")) {
        const Gear* gear = valu->GER ? data.Get<Gear>(valu->GER->gearID) : nullptr;
        return gear ? GetGearName(*gear) : "GEAR_ID_INVALID";
    }
    if (Is(valu, "RLC")) {
        const Relic* relic = valu->RLC ? data.Get<Relic>(valu->RLC->typeID) : nullptr;
        return relic ? data.GetTextResolve(relic->NameTextID()) : "RELIC_ID_INVALID";
    }
    if (Is(valu, "HXP")) return data.GetTextResolve("HERO_XP");
    return std::string(kInvalidCategory);
}

// Only items need their row here. The other categories answer from the category string alone, even
// when the payload or row is absent.
std::string ValuQueries::GetValuCategoryTextID(const ValuPtr& valuObj) const {
    const ValuObj* valu = valuObj.get();
    if (Is(valu, "CRN")) return "ITEM_CURRENCY_SUBCATEGORY";
    if (Is(valu, "ITM")) {
        const Item* item = ItemOf(*valu);
        return item ? item->SubCatTextID() : "ITEM_ID_INVALID";
    }
    if (Is(valu, "UNT")) return "VALU_UNIT_SUBCAT";
    if (Is(valu, "GER")) return "VALU_GEAR_SUBCAT";
    if (Is(valu, "RLC")) return "VALU_RELIC_SUBCAT";
    if (Is(valu, "HXP")) return "VALU_HXP_SUBCAT";
    return std::string(kInvalidCategory);
}

// Shared by the tooltip and description queries; kind makes a difference only for items, and the
// other categories give the same id for both.
std::string ValuQueries::ValuInfoTextID(const ValuPtr& valuObj, TextKind kind) const {
    const IGameData& data = QueryData();
    const ValuObj* valu = valuObj.get();
    if (Is(valu, "CRN") && valu->CRN) return Currency::GetDescTextID(valu->CRN->type);
    if (Is(valu, "ITM")) {
        // Items answer their texts already resolved; looking them up again gives them back.
        const Item* item = ItemOf(*valu);
        if (!item) return "ITEM_ID_INVALID";
        return kind == TextKind::Tooltip ? item->TooltipText() : item->DescText();
    }
    if (Is(valu, "UNT")) {
        const Unit* unit = valu->UNT ? data.Get<Unit>(valu->UNT->unitID) : nullptr;
        return unit ? unit->DescTextID : "UNIT_ID_INVALID";
    }
    if (Is(valu, "GER")) {
        const Gear* gear = valu->GER ? data.Get<Gear>(valu->GER->gearID) : nullptr;
        // The row is looked up only to tell a known gear from an unknown one, since known gears
        // all share one placeholder id. Relics below work the same way.
        return gear ? "_NO_GEAR_DESC" : "GEAR_ID_INVALID";
    }
    if (Is(valu, "RLC")) {
        const Relic* relic = valu->RLC ? data.Get<Relic>(valu->RLC->typeID) : nullptr;
        return relic ? "_NO_RELIC_DESC" : "RELIC_ID_INVALID";
    }
    if (Is(valu, "HXP")) return "HERO_XP_DESC";
    return std::string(kInvalidCategory);
}

std::string ValuQueries::GetValuTooltipTextID(const ValuPtr& valuObj) const {
    return ValuInfoTextID(valuObj, TextKind::Tooltip);
}

std::string ValuQueries::GetValuDescTextID(const ValuPtr& valuObj) const {
    return ValuInfoTextID(valuObj, TextKind::Desc);
}

// A failed row lookup drops out of the chain to the final nullopt, so callers can't tell it from a
// category that has no grade.
std::optional<GameEnums::GradeName> ValuQueries::ValuGrade(const ValuPtr& valuObj) const {
    const IGameData& data = QueryData();
    const ValuObj* valu = valuObj.get();
    if (Is(valu, "UNT") && valu->UNT) {
        if (const Unit* unit = data.Get<Unit>(valu->UNT->unitID)) return unit->GradeName();
    } else if (Is(valu, "RLC") && valu->RLC) {
        if (const Relic* relic = data.Get<Relic>(valu->RLC->typeID)) return relic->GradeName();
    } else if (Is(valu, "GER") && valu->GER) {
        if (const Gear* gear = data.Get<Gear>(valu->GER->gearID)) return gear->GradeName();
    }
    return std::nullopt;
}

std::optional<std::string> ValuQueries::GetValuGradeTextID(const ValuPtr& valuObj) const {
    if (auto grade = ValuGrade(valuObj)) return GameEnums::GradeConvert::ToTextID(*grade);
    return std::nullopt;
}

ResInfo::Color ValuQueries::GetValuGradeColor(const ValuPtr& valuObj) const {
    const std::optional<GameEnums::GradeName> grade = ValuGrade(valuObj);
    // Alpha 0 marks "no grade" and must be returned before the colour list is consulted, since
    // there is no grade to ask it for.
    if (!grade) return ResInfo::Color{0, 0, 0, 0};
    const ResInfo::GradeColorList* colors = GradeColors();
    // Without the asset, a default-constructed list answers, so the fallback colour comes from
    // GetColorForGrade itself.
    return colors ? colors->GetColorForGrade(*grade) : ResInfo::GradeColorList{}.GetColorForGrade(*grade);
}

}  // namespace Meta
