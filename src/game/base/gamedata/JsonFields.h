#pragma once
// Reading game-data records from JSON, on the JSON record layer (game/base/json/Record.h). A
// record declares its JSON fields in one line:
//
//     struct Text : Base { std::string key, value; ZR_RECORD(Text, key, value) };
//
// Tables read with the layer's strict policy in which null is a value: a JSON key sets the field
// of the same name (case-sensitive); an absent key keeps the value the constructor gave; a key
// that names no field is ignored; JSON numbers fill every numeric field (an integer field takes
// only whole numbers in its range, a float field numbers in the float range); booleans fill bool
// fields, strings string fields, arrays lists and objects nested records. A null leaves a
// string, a list or a nested record at its default. Any other mismatch is a FieldError naming the
// field path, which the table loader turns into a ZRException naming the table.
#include <nlohmann/json_fwd.hpp>

#include "game/base/json/Record.h"

namespace GameData {

using Json = nlohmann::json;

// A value of the wrong JSON type; `Path()` is the field path below the row ("valu.count",
// "list[2]"), `Message()` the reason.
using FieldError = ZR::JsonLayer::ReadError;

using ZR::JsonLayer::FieldMap;
using ZR::JsonLayer::JsonRecord;

// The policy of game-data tables and the documents that share their records.
inline constexpr ZR::JsonLayer::Policy kTablePolicy = ZR::JsonLayer::Policy::StrictNullAsValue();

// Reads a value of any JSON document with the tables' rules.
template <class T>
void ReadJsonValue(T& out, const ZR::JsonLayer::Value& value) {
    ZR::JsonLayer::ReadValue(value, out, kTablePolicy);
}
template <class T>
void ReadJsonValue(T& out, const Json& value) {
    ZR::JsonLayer::ReadValue(ZR::JsonLayer::Value(value), out, kTablePolicy);
}

namespace detail {
using ZR::JsonLayer::detail::InheritedFields;
}  // namespace detail

}  // namespace GameData

// ---- one-line declarations -------------------------------------------------------------------

// Table records: the fields plus the class name the bundle names the table by.
#define ZR_RECORD_NAME(Type)                                                    \
    static constexpr std::string_view ZrClassName = #Type;                      \
    std::string_view GetClassName() const override { return ZrClassName; }

#define ZR_RECORD(Type, ...) \
    ZR_RECORD_NAME(Type)     \
    ZR_JSON_FIELDS(Type __VA_OPT__(, ) __VA_ARGS__)

#define ZR_RECORD_WITH_BASE(Type, Parent, ...) \
    ZR_RECORD_NAME(Type)                       \
    ZR_JSON_FIELDS_WITH_BASE(Type, Parent __VA_OPT__(, ) __VA_ARGS__)
