#pragma once
// The field tables of the JSON record layer, for the sources that define records' readers and
// writers: after the record's type, one line per record,
//
//     ZR_JSON_DEFINE(GameData::JsonObject::Text)
//
// at namespace scope (the name fully qualified) compiles the reader and the writer that
// ZR_JSON_FIELDS declared. Only those sources include this header.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/base/json/Record.h"
#include "game/base/json/RecordWrite.h"

namespace ZR::JsonLayer {

namespace detail {

// One reader and one writer per field type, shared by the fields of that type of every record.
template <class F>
void ReadFieldOf(void* field, const Value& value, const Policy& p) {
    ::ZR::JsonLayer::ReadValue(value, *static_cast<F*>(field), p);
}
template <class F>
void WriteFieldOf(OJson& out, const void* field) {
    ::ZR::JsonLayer::WriteValue(out, *static_cast<const F*>(field));
}

// The fields of one record type with the type erased, so that finding, reading and writing are
// compiled once (Record.cpp): JSON key -> where the member sits, how it reads and writes.
class FieldTable {
public:
    struct Field {
        std::string_view name;
        void* (*at)(void* record);  // the member within the record
        void (*read)(void* field, const Value& value, const Policy& p);
        void (*write)(OJson& out, const void* field);
    };

    void Add(const Field& field);
    const std::vector<Field>& Fields() const { return fields_; }

    // The field under `key`; `hint` is where the field after the last one found sits, which
    // for rows written in field order is the next key's field.
    const Field* Find(std::string_view key, std::size_t& hint) const;

    // Sets the fields of `record` from the members of `object`; members without a field are
    // ignored.
    void Read(void* record, const Value& object, const Policy& p) const;
    // Writes every field into the object `out`, in the listed order.
    void Write(OJson& out, const void* record) const;

private:
    std::vector<Field> fields_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace detail

// The field table of one record type: JSON key -> the member, with its field type's reader
// and writer.
template <class T>
class FieldMap {
public:
    template <auto Member>
    void Add(std::string_view name) {
        using F = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        table_.Add(detail::FieldTable::Field{
            name, [](void* record) -> void* { return &(static_cast<T*>(record)->*Member); },
            &detail::ReadFieldOf<F>, &detail::WriteFieldOf<F>});
    }

    const std::vector<detail::FieldTable::Field>& Fields() const { return table_.Fields(); }

    void Read(T& self, const Value& object, const Policy& p) const { table_.Read(&self, object, p); }
    void Write(OJson& out, const T& self) const { table_.Write(out, &self); }

    static const FieldMap& Of() {
        static const FieldMap map = [] {
            FieldMap m;
            T::template ZrCollectFields<T>(m);
            return m;
        }();
        return map;
    }

private:
    detail::FieldTable table_;
};

}  // namespace ZR::JsonLayer

// The reader and the writer a record's field list declared (either may go unused, as for a
// record of a test that is only read).
#define ZR_JSON_DEFINE(Type)                                                                     \
    [[maybe_unused]] void Type::ZrReadJson(Type& zrSelf, const ::ZR::JsonLayer::Value& zrIn,     \
                          const ::ZR::JsonLayer::Policy& zrPolicy) {                             \
        ::ZR::JsonLayer::FieldMap<Type>::Of().Read(zrSelf, zrIn, zrPolicy);                      \
    }                                                                                            \
    [[maybe_unused]] void Type::ZrWriteJson(::ZR::JsonLayer::OJson& zrOut, const Type& zrSelf) { \
        zrOut = ::ZR::JsonLayer::OJson::object();                                                \
        ::ZR::JsonLayer::FieldMap<Type>::Of().Write(zrOut, zrSelf);                              \
    }
