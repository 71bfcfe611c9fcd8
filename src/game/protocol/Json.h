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

#include <nlohmann/json.hpp>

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
void WriteValue(Json& out, const T& v) {
    ZR::JsonLayer::WriteValue(out, v);
}
template <class T>
void ReadValue(const Value& in, T& v) {
    ZR::JsonLayer::ReadValue(in, v, kRecordPolicy);
}

template <class T>
void WriteField(Json& obj, const char* key, const T& v) {
    Json value;
    WriteValue(value, v);
    obj[key] = std::move(value);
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

template <class BJ, class T>
void WriteAnyJson(BJ& out, const T& r) {
    if constexpr (std::is_same_v<BJ, Json>) {
        ZR::JsonLayer::WriteRecord(out, r);
    } else {
        Json tmp;
        ZR::JsonLayer::WriteRecord(tmp, r);
        out = BJ(tmp);
    }
}

template <class BJ, class T>
void ReadAnyJson(const BJ& in, T& r) {
    if constexpr (std::is_same_v<BJ, Json> || std::is_same_v<BJ, nlohmann::json>) {
        ZR::JsonLayer::ReadRecord(Value(in), r, kRecordPolicy);
    } else {
        const Json copy(in);
        ZR::JsonLayer::ReadRecord(Value(copy), r, kRecordPolicy);
    }
}

// Parses a whole text behind the nesting limit; malformed JSON fails with a JsonReadError at the
// root.
Json ParseText(const std::string& text);

// Parses a text for reading records straight from it.
ZR::JsonLayer::Document ParseDocument(std::string_view text);

// Text form of a record (compact, UTF-8, keys in declaration order).
template <class T>
std::string ToJsonText(const T& record) {
    Json j;
    WriteValue(j, record);
    return j.dump();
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

// nlohmann's conversions (`Json j = record;`, `j.get<T>()`), for the ordered JSON type and
// for any other nlohmann JSON type through it.
#define ZR_PROTO_RECORD_COMMON_(T)                                                                  \
    template <class ZrBJ, ::std::enable_if_t<::nlohmann::detail::is_basic_json<ZrBJ>::value, int> = 0> \
    friend void to_json(ZrBJ& zr_j, const T& zr_r) {                                                \
        ::ZR::Proto::WriteAnyJson(zr_j, zr_r);                                                      \
    }                                                                                               \
    template <class ZrBJ, ::std::enable_if_t<::nlohmann::detail::is_basic_json<ZrBJ>::value, int> = 0> \
    friend void from_json(const ZrBJ& zr_j, T& zr_r) {                                              \
        ::ZR::Proto::ReadAnyJson(zr_j, zr_r);                                                       \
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
