/*
 * Reads constants from their text, groups price rows by table and registers the small record
 * types. The integer and float readings fall back to 0 on bad text, whereas the bool and 64-bit
 * ones throw.
 */
#include "game/base/gamedata/Records.h"

#include "game/base/json/RecordFields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/encoding/TextUtil.h"

namespace GameData::JsonObject {
std::int32_t Constant::IntValue() const { return ParseInvariantInt32(value).value_or(0); }
float Constant::FloatValue() const { return ParseInvariantFloat(value).value_or(0.0f); }

// Asks whether the parse succeeded, not what it gave, so "0" counts as a number.
bool ConstantEx::IsValueDouble(const Constant& constant) { return ParseInvariantDouble(constant.value).has_value(); }

template <>
bool ConstantEx::GetValue<bool>(const Constant& c) {
    if (auto parsed = ParseInvariantBool(c.value)) return *parsed;
    throw ZRException("String '" + c.value + "' was not recognized as a valid Boolean.");
}

template <>
std::int64_t ConstantEx::GetValue<std::int64_t>(const Constant& c) {
    if (auto parsed = ParseInvariantInt64(c.value)) return *parsed;
    throw ZRException("Input string '" + c.value + "' was not in a correct format.");
}

void ValuPerNumber::StaticSetupTableCache(DataTable<ValuPerNumber>& dt) const {
    // Works on the whole table and not on this row, so one call serves every row. Each sublist
    // keeps table order and holds pointers into the table's rows, which must stay where they are.
    for (const ValuPerNumber* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->tableID)).push_back(row);
}

void RegisterTableModelRecords(RecordRegistry& registry) {
    registry.Register<Text>();
    registry.Register<ArithmeticSequence>();
    registry.Register<Formula>();
    registry.Register<Constant>();
    registry.Register<ConstValu>();
    registry.Register<ValuPerNumber>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of Records.h.
ZR_JSON_DEFINE(GameData::JsonObject::Text)
ZR_JSON_DEFINE(GameData::JsonObject::ArithmeticSequence)
ZR_JSON_DEFINE(GameData::JsonObject::Formula)
ZR_JSON_DEFINE(GameData::JsonObject::Constant)
ZR_JSON_DEFINE(GameData::JsonObject::ConstValu)
ZR_JSON_DEFINE(GameData::JsonObject::ValuPerNumber)
