#pragma once
// The field tables of the JSON record layer, for the sources that define records' readers and
// writers: after the record's type, one line per record,
//
//     ZR_JSON_DEFINE(GameData::JsonObject::Text)
//
// at namespace scope (the name fully qualified) compiles the reader and the writer that
// ZR_JSON_FIELDS declared. Only those sources include this header.
#include <concepts>
#include <cstddef>
#include <cstdint>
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

// Nested values of their usual kind, read from a simdjson tape without the general reader's
// layers: an object into a record (or a shared record, an optional one), a string into an
// optional string, an array into a list of those. `UsualKindOf<F>()` is the kind such a field
// reads this way (Kind::Null for none); `ReadUsualOf<F>` sets the field from a value of that
// kind exactly as ReadValue would, with the same errors.
template <class T>
inline constexpr bool kReadsAsRecord = JsonRecord<T> && !HasJsonAdapter<T>;

template <class X>
constexpr Kind UsualKindOf() {
    if constexpr (std::is_same_v<X, std::string>) {
        return Kind::String;
    } else if constexpr (IsOptional<X>::value) {
        return UsualKindOf<typename X::value_type>();
    } else if constexpr (IsSharedPtr<X>::value) {
        using E = typename X::element_type;
        if constexpr (std::is_default_constructible_v<E> && !std::is_const_v<E> && kReadsAsRecord<E>) {
            return Kind::Object;
        } else {
            return Kind::Null;
        }
    } else if constexpr (IsVector<X>::value) {
        using E = typename X::value_type;
        if constexpr (!IsOptional<E>::value && !IsVector<E>::value && UsualKindOf<E>() != Kind::Null) {
            return Kind::Array;
        } else {
            return Kind::Null;
        }
    } else if constexpr (kReadsAsRecord<X>) {
        return Kind::Object;
    } else {
        return Kind::Null;
    }
}

// A record type may read a record it has just made from an object on a simdjson tape by a
// reader of its own, `static bool ZrReadFreshTape(T& fresh, const SimdRef& object)`: it sets
// the fields from the members when each member it knows holds a value of its usual kind and
// range, and returns false at any other value (the record then in any state). The caller makes
// the record afresh and reads it with the general reader, which sets the same fields or names
// the fault; members it does not know are ignored by both.
template <class T>
concept HasFreshTapeReader = requires(T& fresh, const SimdRef& object) {
    { T::ZrReadFreshTape(fresh, object) } -> std::same_as<bool>;
};

// A record just made (value-initialised) read from an object.
template <class T>
void ReadFreshRecord(const Value& value, T& fresh, const Policy& p) {
    if constexpr (HasFreshTapeReader<T>) {
        if (const SimdRef* simd = value.Simd()) {
            if (T::ZrReadFreshTape(fresh, *simd)) return;
            fresh = T();
        }
    }
    ::ZR::JsonLayer::ReadRecord(value, fresh, p);
}

template <class X>
void ReadUsual(const Value& value, X& out, const Policy& p) {
    if constexpr (std::is_same_v<X, std::string>) {
        SetString(out, value.GetString());
    } else if constexpr (IsOptional<X>::value) {
        ReadUsual(value, out.emplace(), p);
    } else if constexpr (IsSharedPtr<X>::value) {
        using E = typename X::element_type;
        if (SharedRecordBlock::Scope* scope = SharedRecordBlock::Scope::Current()) {
            auto made = scope->template Make<E>();
            ReadFreshRecord(value, *made, p);
            out = std::move(made);
        } else {
            auto made = std::make_shared<E>();
            ReadFreshRecord(value, *made, p);
            out = std::move(made);
        }
    } else if constexpr (IsVector<X>::value) {
        using E = typename X::value_type;
        constexpr Kind usual = UsualKindOf<E>();
        out.clear();
        out.reserve(value.Size());
        value.ForEachElement([&](std::size_t i, const Value& e) {
            try {
                auto& item = out.emplace_back();
                if (e.GetKind() == usual) {
                    ReadUsual(e, item, p);
                    return;
                }
                if (!p.nullIsValue && e.IsNull()) return;
                ::ZR::JsonLayer::ReadValue(e, item, p);
            } catch (const ReadError& err) {
                throw err.AtIndex(i);
            }
        });
    } else {
        ::ZR::JsonLayer::ReadRecord(value, out, p);
    }
}

template <class F>
void ReadUsualOf(void* field, const Value& value, const Policy& p) {
    ReadUsual(value, *static_cast<F*>(field), p);
}

// The fields of one record type with the type erased, so that finding, reading and writing are
// compiled once (Record.cpp): JSON key -> where the member sits, how it reads and writes.
class FieldTable {
public:
    // Field types whose usual value a simdjson tape reader sets in line (Arena: an
    // ArenaString), without the call through `read` (any other value, a wrong or out-of-range
    // one among them, still goes through `read`, which names the fault).
    enum class Plain : std::uint8_t { None, Int32, Int64, Bool, Float, Double, String, Arena };
    template <class F>
    static constexpr Plain PlainOf() {
        if constexpr (std::is_same_v<F, std::int32_t>) return Plain::Int32;
        if constexpr (std::is_same_v<F, std::int64_t>) return Plain::Int64;
        if constexpr (std::is_same_v<F, bool>) return Plain::Bool;
        if constexpr (std::is_same_v<F, float>) return Plain::Float;
        if constexpr (std::is_same_v<F, double>) return Plain::Double;
        if constexpr (std::is_same_v<F, std::string>) return Plain::String;
        if constexpr (std::is_same_v<F, ArenaString>) return Plain::Arena;
        return Plain::None;
    }

    struct Field {
        std::string_view name;
        void* (*at)(void* record);  // the member within the record
        void (*read)(void* field, const Value& value, const Policy& p);
        void (*write)(OJson& out, const void* field);
        // Where the member sits from the start of the record, the same for every record of
        // the type; kNoOffset for a type without a default constructor (`at` finds it then).
        // Reading adds it instead of calling `at`, one indirect call less per field.
        std::size_t offset = kNoOffset;
        Plain plain = Plain::None;
        // The kind of value that a tape reader hands to `readUsual` in place of `read`
        // (Kind::Null: none does); used only where `offset` is known.
        Kind usual = Kind::Null;
        void (*readUsual)(void* field, const Value& value, const Policy& p) = nullptr;
    };
    static constexpr std::size_t kNoOffset = ~std::size_t{0};

    void Add(const Field& field);
    const std::vector<Field>& Fields() const { return fields_; }
    // Sets each field's offset from where `at` finds it in `probe`, a record of the type.
    void SetOffsets(void* probe);

    // The field under `key`; `hint` is where the field after the last one found sits, which
    // for rows written in field order is the next key's field.
    const Field* Find(std::string_view key, std::size_t& hint) const;

    // Sets the fields of `record` from the members of `object`; members without a field are
    // ignored.
    void Read(void* record, const Value& object, const Policy& p) const;
    // Writes every field into the object `out`, in the listed order.
    void Write(OJson& out, const void* record) const;

private:
    // The field under `key` by its slot, else by the index.
    const Field* Lookup(std::string_view key, std::size_t& hint) const;

    // A key's slot: a mix of its length and three of its bytes. Field names are few, so most
    // have a slot of their own, and the lookup of such a name costs a compare.
    static constexpr std::size_t kSlotBits = 8;
    static std::size_t Slot(std::string_view key) {
        const std::size_t n = key.size();
        if (n == 0) return 0;
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i])); };
        const std::uint32_t mix = static_cast<std::uint32_t>(n) | byte(0) << 8 | byte(n - 1) << 16 | byte(n / 2) << 24;
        return (mix * 0x9E3779B1u) >> (32 - kSlotBits);
    }
    static constexpr std::uint16_t kNoField = 0;
    static constexpr std::uint16_t kShared = 0xFFFF;  // two names share the slot: ask the index

    // The field under `key` where the member before it was the field `after - 1` (`after` 0
    // at the first member): first the field that followed that one in the last object read,
    // then the next field in the listed order, then the slots. Sets `after` to the found
    // field's index + 1; a key without a field leaves it as it was.
    const Field* Match(std::string_view key, std::size_t& after) const;
    // Read for an object on a simdjson tape, walked straight along it.
    void ReadTape(void* record, const SimdRef& object, const Policy& p) const;
    // Reads one member into its field, the error naming the key.
    void ReadField(void* record, const Field& field, std::string_view key, const Value& value, const Policy& p) const;

    // Objects of one record type mostly list their keys in one order, which need not be the
    // fields' order (a table written with its keys sorted): by the index + 1 of a field (0 for
    // the start of an object), the index + 1 of the field whose key came next in the last
    // object read (kNoField where none was), which the next key is compared with first.
    // Only a guess, checked by a compare before use: objects read on several threads at once
    // may overwrite each other's guesses (atomically), never a result.
    mutable std::vector<std::uint16_t> next_ = std::vector<std::uint16_t>(1, kNoField);

    std::vector<Field> fields_;
    std::unordered_map<std::string_view, std::size_t> index_;
    // By slot: the index + 1 of the one field whose name falls there, kNoField or kShared.
    std::uint16_t slots_[std::size_t{1} << kSlotBits] = {};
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
            &detail::ReadFieldOf<F>, &detail::WriteFieldOf<F>, detail::FieldTable::kNoOffset,
            detail::FieldTable::PlainOf<F>(), Usual<F>(), UsualReader<F>()});
    }

    const std::vector<detail::FieldTable::Field>& Fields() const { return table_.Fields(); }

    void Read(T& self, const Value& object, const Policy& p) const { table_.Read(&self, object, p); }
    void Write(OJson& out, const T& self) const { table_.Write(out, &self); }

    static const FieldMap& Of() {
        static const FieldMap map = [] {
            FieldMap m;
            T::template ZrCollectFields<T>(m);
            if constexpr (std::is_default_constructible_v<T>) {
                T probe{};
                m.table_.SetOffsets(&probe);
            }
            return m;
        }();
        return map;
    }

private:
    // Plain fields are set in line, so they need no reader of their usual kind.
    template <class F>
    static constexpr Kind Usual() {
        return detail::FieldTable::PlainOf<F>() == detail::FieldTable::Plain::None ? detail::UsualKindOf<F>() : Kind::Null;
    }
    template <class F>
    static constexpr auto UsualReader() -> void (*)(void*, const Value&, const Policy&) {
        if constexpr (Usual<F>() == Kind::Null) {
            return nullptr;
        } else {
            return &detail::ReadUsualOf<F>;
        }
    }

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
