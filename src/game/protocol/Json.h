#pragma once
// JSON mapping of the plain request and reply records.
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
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"

namespace ZR::Proto {

// Ordered, so that objects keep the order in which their keys were written.
using Json = nlohmann::ordered_json;

// A reply or request text that cannot be read into its record.
class JsonReadError : public ZRException {
public:
    JsonReadError(std::string path, std::string reason);

    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

    // Returns the same failure one level further out ("growth.level" → "hero.growth.level").
    JsonReadError Within(const std::string& key) const;
    JsonReadError AtIndex(size_t index) const;

private:
    std::string path_;
    std::string reason_;
};

// Name of a JSON value's kind for error texts ("string", "array", ...).
std::string JsonKindName(const Json& value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Mapping of a type that declares its fields elsewhere (a shared type of another layer):
// specialize with static void Write(Json&, const T&) and static void Read(const Json&, T&).
template <class T>
struct JsonAdapter;
template <class T>
concept HasJsonAdapter = requires(Json& out, const Json& in, const T& c, T& m) {
    JsonAdapter<T>::Write(out, c);
    JsonAdapter<T>::Read(in, m);
};

template <class T>
concept JsonRecordType = requires(Json& out, const Json& in, const T& c, T& m) {
    zrWriteFields(out, c);
    zrReadFields(in, m);
};

// Scalar writers and readers; the readers throw JsonReadError with an empty path.
void WriteScalar(Json& out, bool v);
void WriteScalar(Json& out, int32_t v);
void WriteScalar(Json& out, int64_t v);
void WriteScalar(Json& out, float v);
void WriteScalar(Json& out, double v);
void WriteScalar(Json& out, const std::string& v);
void ReadScalar(const Json& in, bool& v);
void ReadScalar(const Json& in, int32_t& v);
void ReadScalar(const Json& in, int64_t& v);
void ReadScalar(const Json& in, float& v);
void ReadScalar(const Json& in, double& v);
void ReadScalar(const Json& in, std::string& v);

template <class T>
void WriteValue(Json& out, const T& v);
template <class T>
void ReadValue(const Json& in, T& v);

template <JsonRecordType T>
void WriteRecord(Json& out, const T& r) {
    out = Json::object();
    zrWriteFields(out, r);
}

template <JsonRecordType T>
void ReadRecord(const Json& in, T& r) {
    if (in.is_null()) return;
    if (!in.is_object()) throw JsonReadError("", "expected an object, got " + JsonKindName(in));
    zrReadFields(in, r);
}

template <class BJ, JsonRecordType T>
void WriteAnyJson(BJ& out, const T& r) {
    if constexpr (std::is_same_v<BJ, Json>) {
        WriteRecord(out, r);
    } else {
        Json tmp;
        WriteRecord(tmp, r);
        out = BJ(tmp);
    }
}

template <class BJ, JsonRecordType T>
void ReadAnyJson(const BJ& in, T& r) {
    if constexpr (std::is_same_v<BJ, Json>) {
        ReadRecord(in, r);
    } else {
        ReadRecord(Json(in), r);
    }
}

// Optional values and shared objects that are absent are written as null (and read back as
// absent); every other value goes out in full.
template <class T>
void WriteValue(Json& out, const T& v) {
    if constexpr (HasJsonAdapter<T>) {
        JsonAdapter<T>::Write(out, v);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (v)
            WriteValue(out, *v);
        else
            out = nullptr;
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& e : v) {
            Json item;
            WriteValue(item, e);
            out.push_back(std::move(item));
        }
    } else if constexpr (JsonRecordType<T>) {
        WriteRecord(out, v);
    } else {
        WriteScalar(out, v);
    }
}

template <class T>
void ReadValue(const Json& in, T& v) {
    if constexpr (HasJsonAdapter<T>) {
        JsonAdapter<T>::Read(in, v);
    } else if constexpr (IsOptional<T>::value) {
        v.reset();
        if (in.is_null()) return;
        typename T::value_type value{};
        ReadValue(in, value);
        v = std::move(value);
    } else if constexpr (IsSharedPtr<T>::value) {
        v.reset();
        if (in.is_null()) return;
        auto value = std::make_shared<typename T::element_type>();
        ReadValue(in, *value);
        v = std::move(value);
    } else if constexpr (IsVector<T>::value) {
        v.clear();
        if (in.is_null()) return;
        if (!in.is_array()) throw JsonReadError("", "expected an array, got " + JsonKindName(in));
        v.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            typename T::value_type item{};
            try {
                if (!in[i].is_null()) ReadValue(in[i], item);
            } catch (const JsonReadError& e) {
                throw e.AtIndex(i);
            }
            v.push_back(std::move(item));
        }
    } else if constexpr (JsonRecordType<T>) {
        ReadRecord(in, v);
    } else {
        ReadScalar(in, v);
    }
}

template <class T>
void WriteField(Json& obj, const char* key, const T& v) {
    Json value;
    WriteValue(value, v);
    obj[key] = std::move(value);
}

template <class T>
void ReadField(const Json& obj, const char* key, T& v) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    try {
        ReadValue(*it, v);
    } catch (const JsonReadError& e) {
        throw e.Within(key);
    }
}

// Parses a whole text; malformed JSON fails with a JsonReadError at the root.
Json ParseText(const std::string& text);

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
    T record{};
    ReadValue(ParseText(text), record);
    return record;
}

}  // namespace ZR::Proto

#define ZR_JSON_WRITE_FIELD(f) ::ZR::Proto::WriteField(zr_j, #f, zr_r.f);
#define ZR_JSON_READ_FIELD(f) ::ZR::Proto::ReadField(zr_j, #f, zr_r.f);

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
#define ZR_PROTO_RECORD(T, ...)                                                                     \
    friend void zrWriteFields(::ZR::Proto::Json& zr_j, const T& zr_r) {                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZR_JSON_WRITE_FIELD, __VA_ARGS__))                 \
    }                                                                                               \
    friend void zrReadFields(const ::ZR::Proto::Json& zr_j, T& zr_r) {                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZR_JSON_READ_FIELD, __VA_ARGS__))                  \
    }                                                                                               \
    ZR_PROTO_RECORD_COMMON_(T)

// A record without fields: an empty JSON object.
#define ZR_PROTO_RECORD_EMPTY(T)                                                                    \
    friend void zrWriteFields(::ZR::Proto::Json&, const T&) {}                                      \
    friend void zrReadFields(const ::ZR::Proto::Json&, T&) {}                                       \
    ZR_PROTO_RECORD_COMMON_(T)

// A record that extends Base: Base's fields first, then its own.
#define ZR_PROTO_RECORD_DERIVED(T, Base, ...)                                                       \
    friend void zrWriteFields(::ZR::Proto::Json& zr_j, const T& zr_r) {                             \
        zrWriteFields(zr_j, static_cast<const Base&>(zr_r));                                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZR_JSON_WRITE_FIELD, __VA_ARGS__))                 \
    }                                                                                               \
    friend void zrReadFields(const ::ZR::Proto::Json& zr_j, T& zr_r) {                              \
        zrReadFields(zr_j, static_cast<Base&>(zr_r));                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZR_JSON_READ_FIELD, __VA_ARGS__))                  \
    }                                                                                               \
    ZR_PROTO_RECORD_COMMON_(T)

// A record that extends Base and adds no field of its own.
#define ZR_PROTO_RECORD_DERIVED_EMPTY(T, Base)                                                      \
    friend void zrWriteFields(::ZR::Proto::Json& zr_j, const T& zr_r) {                             \
        zrWriteFields(zr_j, static_cast<const Base&>(zr_r));                                        \
    }                                                                                               \
    friend void zrReadFields(const ::ZR::Proto::Json& zr_j, T& zr_r) {                              \
        zrReadFields(zr_j, static_cast<Base&>(zr_r));                                               \
    }                                                                                               \
    ZR_PROTO_RECORD_COMMON_(T)
