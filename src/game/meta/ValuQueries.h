#pragma once
// The game-data service's item classification and the display texts of valuables: names,
// category, tooltip and description text ids and grade text ids, for reward icons, inventory
// and market popups and tooltips.
#include <optional>
#include <string>
#include <string_view>

#include "game/base/GameEnums.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/base/types/Valu.h"
#include "game/meta/GameDataQueries.h"

namespace Meta {

class ValuQueries : public GameDataQueries {
public:
    using ValuPtr = ZR::Types::Valu::ValuPtr;

    const GameData::JsonObject::Item* GetItemFamilyPiece(std::string_view familyID) const;
    const GameData::JsonObject::Item* GetItemRegionPiece(std::string_view regionID) const;

    // NULL_VAL unless the valuable is a valid item valuable of a known item.
    GameEnums::ItemCategory GetItemCategory(const ValuPtr& valuObj) const;
    // False for a valuable that is no item, also for an unknown item.
    bool IsItemOfCat(const ValuPtr& valuObj, GameEnums::ItemCategory category) const;
    bool IsFamilyPieceItem(const ValuPtr& valuObj) const { return IsItemOfCat(valuObj, GameEnums::ItemCategory::fampiece); }
    bool IsRegionPieceItem(const ValuPtr& valuObj) const { return IsItemOfCat(valuObj, GameEnums::ItemCategory::regpiece); }
    bool IsMaterialItem(const ValuPtr& valuObj) const { return IsItemOfCat(valuObj, GameEnums::ItemCategory::material); }
    bool IsMonsterItem(const ValuPtr& valuObj) const { return IsItemOfCat(valuObj, GameEnums::ItemCategory::enchant); }

    // A missing row gives "ITEM_ID_INVALID", "UNIT_ID_INVALID", "GEAR_ID_INVALID" or
    // "RELIC_ID_INVALID"; an unknown category "VALU_CAT_INVALID".
    std::string GetValuNameText(const ValuPtr& valuObj) const;
    std::string GetValuCategoryTextID(const ValuPtr& valuObj) const;
    std::string GetValuTooltipTextID(const ValuPtr& valuObj) const;
    std::string GetValuDescTextID(const ValuPtr& valuObj) const;
    // The grade text id of a unit, relic or gear valuable; none for the others and for a
    // missing row.
    std::optional<std::string> GetValuGradeTextID(const ValuPtr& valuObj) const;
    // The grade colour list's colour of a unit, relic or gear valuable's grade; transparent
    // black (0, 0, 0, 0) for the other categories and for a missing row. Without a grade
    // colour list the grade has no entry: black.
    ResInfo::Color GetValuGradeColor(const ValuPtr& valuObj) const;

protected:
    // The grade colour list data asset; none when it is not there.
    virtual const ResInfo::GradeColorList* GradeColors() const { return nullptr; }

private:
    // The grade of a unit, relic or gear valuable's row; none otherwise.
    std::optional<GameEnums::GradeName> ValuGrade(const ValuPtr& valuObj) const;
    enum class TextKind { Tooltip, Desc };
    std::string ValuInfoTextID(const ValuPtr& valuObj, TextKind kind) const;
    const GameData::JsonObject::Item* ItemOf(const ZR::Types::Valu::ValuObj& valu) const;
};

}  // namespace Meta
