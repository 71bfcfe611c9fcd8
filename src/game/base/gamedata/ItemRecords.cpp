/*
 * Prepares item rows after loading and answers questions about them by category. Customize
 * resolves the category's references and derived values, while the table cache step groups rows
 * into sub-lists and rebuilds a shared set of cash item ids. Results that depend on a stage-drop
 * time or a resolved unit are meaningful only after Customize has run.
 */
#include "game/base/gamedata/ItemRecords.h"

#include "game/base/json/RecordFields.h"

#include <unordered_set>

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/Records.h"
#include "game/base/text/Format.h"

namespace GameData::JsonObject {
namespace {

// Ids of the items sold for money, rebuilt with every load of the item table.
std::unordered_set<std::string>& CashItemIDs() {
    // One set for the whole process, not one per holder, so the latest cache setup decides what
    // GetIsCashItem answers.
    static std::unordered_set<std::string> ids;
    return ids;
}

bool IsCashCategory(GameEnums::ItemCategory c) {
    using C = GameEnums::ItemCategory;
    return c == C::subscr || c == C::bmspeworld || c == C::bmpass;
}

}  // namespace

// Resolved on each call and not stored in the row.
std::string Currency::NameText() const { return GameData()->GetTextResolve(NameTextID()); }
std::string Currency::DescText() const { return GameData()->GetTextResolve(DescTextID()); }

std::string Item::SDClearHour() const {
    // Dividing as double keeps the fraction: 5400 seconds give "1.5" and 7200 give "2".
    return ZR::Text::Format("{0:0.#}", {static_cast<double>(sdClearTimeSec_) / 3600.0});
}

std::int64_t Item::VBValuFirstCount() const {
    // An empty list and a null first entry both count as 0.
    if (vbValus.empty() || !vbValus.front()) return 0;
    return vbValus.front()->GetCount();
}

std::int64_t Item::GetNumberForDesc0() const {
    using C = GameEnums::ItemCategory;
    // The number that fits the item's category, with 0 for categories that have none.
    switch (Category()) {
        case C::unitpiece: return upCount;
        case C::gearpoint: return gepPoint;
        case C::gachapiece: return gpCount;
        case C::stagedrop:
        // Whole hours only: 5400 seconds give 1 here, while SDClearHour() shows 1.5.
        case C::stagedropall: return sdClearTimeSec_ / 3600;
        case C::valubox: return VBValuFirstCount();
        case C::subscr: return subsDayCount;
        default: return 0;
    }
}

bool Item::GetIsCashItem(std::string_view id) { return CashItemIDs().count(std::string(id)) > 0; }

void Item::StaticSetupTableCache(DataTable<Item>& dt) const {
    // The cash ids are rebuilt here, once per load, so that a reload drops the ids of items
    // that are gone.
    CashItemIDs().clear();
    for (const Item* row : dt.GetRows()) {
        // Each row goes under two keys, the parsed category and its raw text, so callers may ask
        // with either. An unknown text lands under hidden and under its own spelling.
        dt.SubListForSetup(TableKey(row->Category())).push_back(row);
        dt.SubListForSetup(TableKey(row->category)).push_back(row);
        if (IsCashCategory(row->Category())) CashItemIDs().insert(row->id);
    }
}

void Item::Customize(IGameData& gameData) {
    using C = GameEnums::ItemCategory;
    region_ = ZR::ParseEnumOr(region, GameEnums::Region::NULL_VAL);
    switch (Category()) {
        // Looked up by class name, which avoids needing the complete Unit type here; a missing
        // Unit table throws.
        case C::unitpiece: upUnit_ = gameData.GetRowByName("Unit", TableKey(upUnitID)); break;
        case C::enchant:
            // Cleared first so that customising again does not double the effects.
            ecEffects_.clear();
            for (const std::string& effectID : ecEffectIDs) ecEffects_.push_back(gameData.GetPERow(effectID));
            break;
        case C::stagedrop:
        case C::stagedropall: {
            const Constant* constant = gameData.Get<Constant>("IDLE_REW_CLEAR_TIME");
            // A missing constant row gives a time of 0 rather than an error.
            const std::int32_t clearTime = constant ? constant->IntValue() : 0;
            // Multiplied as unsigned so that an overflow wraps instead of being undefined. A
            // constant of 7200 with a count of 3 gives 21600 seconds.
            sdClearTimeSec_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(clearTime) *
                                                        static_cast<std::uint32_t>(sdClearCount));
            // Only stagedrop needs a currency, so stagedropall may leave sdType blank.
            if (Category() == C::stagedrop) {
                auto type = ZR::TryParseEnum<CrnType>(sdType);
                if (!type) throw ZRException("Item " + id + ": sdType: Requested value '" + sdType + "' was not found.");
                sdCrnType_ = *type;
            }
            break;
        }
        case C::rewardbundle:
            // Region is tried before specialty, so a text valid in both gets the region icon.
            if (auto r = ZR::TryParseEnum<GameEnums::Region>(rbdCat)) {
                rbdCatIconPath_ = "IconComponent/UnitIconComponent/RegionIcons/" + ZR::EnumToString(*r);
            } else if (auto s = ZR::TryParseEnum<GameEnums::Specialty>(rbdCat)) {
                rbdCatIconPath_ = "IconComponent/GearIconComponent/SpecialtyIcons/" + ZR::EnumToString(*s);
            } else {
                // Drops a path left from an earlier run when the text names neither.
                rbdCatIconPath_.reset();
            }
            break;
        default: break;
    }
}

void RegisterItemRecords(RecordRegistry& registry) {
    registry.Register<Currency>();
    registry.Register<Item>();
    registry.Register<Bundle>();
    registry.Register<Exchange>();
    registry.Register<ValuBundle>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of ItemRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::Currency)
ZR_JSON_DEFINE(GameData::JsonObject::Item)
ZR_JSON_DEFINE(GameData::JsonObject::Bundle)
ZR_JSON_DEFINE(GameData::JsonObject::Exchange)
ZR_JSON_DEFINE(GameData::JsonObject::ValuBundle)
