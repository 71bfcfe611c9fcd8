#pragma once
// The small record types of the table model: texts, the constants, ValuPerNumber prices and
// the two tables that are loaded and kept without queries.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

#include "game/base/Log.h"
#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/encoding/NumberParse.h"
#include "game/base/types/Valu.h"

namespace GameData::JsonObject {

// One localised text. A text file holds thousands of them: read with the game data, their
// strings sit in the text table's block.
class Text : public Base {
public:
    ZR::JsonLayer::ArenaString key;
    ZR::JsonLayer::ArenaString value;
    ZR_RECORD(Text, key, value)

    TableKey GetTableKey() const override { return TableKey(key.View()); }
};

class ArithmeticSequence : public BaseWithStringID {
public:
    std::string initialTerm;
    std::string commonDifference;
    ZR_RECORD(ArithmeticSequence, initialTerm, commonDifference)
};

class Formula : public BaseWithStringID {
public:
    double val1 = 0, val2 = 0, val3 = 0, val4 = 0, val5 = 0;
    ZR_RECORD(Formula, val1, val2, val3, val4, val5)
};

// A tunable number of the game, as text.
class Constant : public Base {
public:
    std::string key;
    std::string value;
    ZR_RECORD(Constant, key, value)

    TableKey GetTableKey() const override { return TableKey(key); }

    // The value as a 32-bit integer; 0 when it is not one ("1.5" reads 0).
    std::int32_t IntValue() const;
    // The value as a 32-bit float; 0 when it is not a number.
    float FloatValue() const;
};

// A valuable per key, usually a cost.
class ConstValu : public Base {
public:
    std::string key;
    ZR::Types::Valu::ValuPtr valuObj;
    ZR_RECORD(ConstValu, key, valuObj)

    TableKey GetTableKey() const override { return TableKey(key); }
};

// The price of the num-th purchase within a price table.
class ValuPerNumber : public BaseGenWithStringID<ValuPerNumber> {
public:
    std::string tableID;
    std::int32_t num = 0;
    ZR::Types::Valu::ValuPtr valu;
    ZR_RECORD(ValuPerNumber, tableID, num, valu)

    void StaticSetupTableCache(DataTable<ValuPerNumber>& dt) const override;
};

// Typed reading of constants.
struct ConstantEx {
    // Whether the value text parses as a number.
    static bool IsValueDouble(const Constant& constant);

    template <class M>
    static M GetValue(const Constant& constant);
};

using Q407::Helper::ParseInvariantBool;
using Q407::Helper::ParseInvariantDouble;
using Q407::Helper::ParseInvariantFloat;
using Q407::Helper::ParseInvariantInt32;
using Q407::Helper::ParseInvariantInt64;

template <>
inline std::int32_t ConstantEx::GetValue<std::int32_t>(const Constant& c) { return c.IntValue(); }
template <>
inline float ConstantEx::GetValue<float>(const Constant& c) { return c.FloatValue(); }
// A double constant has float precision.
template <>
inline double ConstantEx::GetValue<double>(const Constant& c) { return static_cast<double>(c.FloatValue()); }
template <>
inline std::string ConstantEx::GetValue<std::string>(const Constant& c) { return c.value; }
template <>
bool ConstantEx::GetValue<bool>(const Constant& c);
template <>
std::int64_t ConstantEx::GetValue<std::int64_t>(const Constant& c);

// Reading constants by key, as the root's shortcuts do: a missing Constant row reads as the
// type's default; a missing ConstValu row fails.
template <class M>
M GetConstant(const IGameData& gameData, std::string_view key) {
    const Constant* row = gameData.Get<Constant>(key);
    return row ? ConstantEx::GetValue<M>(*row) : M{};
}

inline ZR::Types::Valu::ValuPtr GetConstValu(const IGameData& gameData, std::string_view key) {
    const ConstValu* row = gameData.Get<ConstValu>(key);
    if (!row) {
        throw ZRException("ConstValu." + std::string(key) +
                          " not found. This should be validated in DataManager (ValidateConstValu)");
    }
    return row->valuObj;
}

}  // namespace GameData::JsonObject

namespace GameData {
class RecordRegistry;
namespace JsonObject {
// Registers the record types above with a registry.
void RegisterTableModelRecords(RecordRegistry& registry);
}  // namespace JsonObject
}  // namespace GameData
