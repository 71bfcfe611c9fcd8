#pragma once
// JSON mapping of the plain request and reply records, on the JSON record layer
// (game/base/json/Record.h), with its strict policy.
//
// Writing: one JSON object per record, keys in declaration order (base-record fields first),
// every field present; an unset field goes out in its empty form (0, false, "", [], or an
// object whose own fields are all empty).
//
// Reading: unknown keys are ignored; an absent key (or JSON null) leaves the field empty;
// a value of the wrong JSON type, or a number that does not fit the field, fails with a
// JsonReadError naming the field's path ("hero.growth.level", "units[2].meta.guid").
//
// A record declares its fields once with ZR_PROTO_RECORD(Type, field...) inside its body, or with
// ZR_PROTO_RECORD_DERIVED(Type, Base, field...) when it extends another record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/base/ZRException.h"
#include "game/base/json/Document.h"
#include "game/base/json/Record.h"

namespace ZR::Proto {

// Ordered, so that objects keep the order in which their keys were written.
using Json = nlohmann::ordered_json;

// A reply or request text that cannot be read into its record.
using JsonReadError = ZR::JsonLayer::ReadError;

using ZR::JsonLayer::JsonAdapter;
using ZR::JsonLayer::Value;

// The policy of every request and reply record.
inline constexpr ZR::JsonLayer::Policy kRecordPolicy = ZR::JsonLayer::Policy::Strict();

// Name of a JSON value's kind for error texts ("string", "array", ...).
inline std::string JsonKindName(const Value& value) { return value.KindText(); }

template <class T>
void ReadValue(const Value& in, T& v) {
    ZR::JsonLayer::ReadValue(in, v, kRecordPolicy);
}

// Reads the member `key` of an object into `v`: absent or null leaves it as it is.
template <class T>
void ReadField(const Value& obj, const char* key, T& v) {
    const auto member = obj.Find(key);
    if (!member || member->IsNull()) return;
    try {
        ReadValue(*member, v);
    } catch (const JsonReadError& e) {
        throw e.Within(key);
    }
}

// Parses a whole text behind the nesting limit; malformed JSON fails with a JsonReadError at the
// root.
Json ParseText(const std::string& text);

// Parses a text for reading records straight from it.
ZR::JsonLayer::Document ParseDocument(std::string_view text);

namespace detail {
std::string RecordText(void (*write)(Json&, const void*), const void* record);
}  // namespace detail

// Text form of a record (compact, UTF-8, keys in declaration order).
template <class T>
    requires ZR::JsonLayer::JsonRecord<T>
std::string ToJsonText(const T& record) {
    return detail::RecordText([](Json& j, const void* r) { T::ZrWriteJson(j, *static_cast<const T*>(r)); }, &record);
}

// Reads a record from a text.
template <class T>
T FromJsonText(const std::string& text) {
    const ZR::JsonLayer::Document document = ParseDocument(text);
    T record{};
    ReadValue(document.Root(), record);
    return record;
}

}  // namespace ZR::Proto

// nlohmann's conversions (`Json j = record;`, `j.get<T>()`), for the ordered and the plain JSON
// types, through the record's out-of-line reader and writer.
#define ZR_PROTO_RECORD_COMMON_(T)                                                                  \
    friend void to_json(::ZR::Proto::Json& zr_j, const T& zr_r) { ::ZR::JsonLayer::WriteRecord(zr_j, zr_r); } \
    friend void to_json(::nlohmann::json& zr_j, const T& zr_r) { ::ZR::JsonLayer::WriteRecord(zr_j, zr_r); }  \
    friend void from_json(const ::ZR::Proto::Json& zr_j, T& zr_r) {                                 \
        ::ZR::JsonLayer::ReadRecord(::ZR::JsonLayer::Value(zr_j), zr_r, ::ZR::Proto::kRecordPolicy);  \
    }                                                                                               \
    friend void from_json(const ::nlohmann::json& zr_j, T& zr_r) {                                  \
        ::ZR::JsonLayer::ReadRecord(::ZR::JsonLayer::Value(zr_j), zr_r, ::ZR::Proto::kRecordPolicy);  \
    }
// A record with its own fields, in declaration order.
#define ZR_PROTO_RECORD(T, ...) \
    ZR_JSON_FIELDS(T, __VA_ARGS__) \
    ZR_PROTO_RECORD_COMMON_(T)

// A record without fields: an empty JSON object.
#define ZR_PROTO_RECORD_EMPTY(T) \
    ZR_JSON_FIELDS(T)            \
    ZR_PROTO_RECORD_COMMON_(T)

// A record that extends Base: Base's fields first, then its own.
#define ZR_PROTO_RECORD_DERIVED(T, Base, ...)       \
    ZR_JSON_FIELDS_WITH_BASE(T, Base, __VA_ARGS__) \
    ZR_PROTO_RECORD_COMMON_(T)

// A record that extends Base and adds no field of its own.
#define ZR_PROTO_RECORD_DERIVED_EMPTY(T, Base) \
    ZR_JSON_FIELDS_WITH_BASE(T, Base)          \
    ZR_PROTO_RECORD_COMMON_(T)
