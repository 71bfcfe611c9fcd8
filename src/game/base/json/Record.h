#pragma once
// Plain records read from and written to JSON. A record lists its fields once:
//
//     struct Text { std::string key, value; ZR_JSON_FIELDS(Text, key, value) };
//
// and that one list serves reading (from any document a `Value` views) and writing (nlohmann's
// ordered JSON, keys in the listed order). The field name is the JSON key; a record whose key is
// no C++ name writes its `ZrCollectFields` by hand (`m.template Add<&T::member>("key")`) and
// declares its reader and writer with `ZR_JSON_DECLARE(T)`.
//
// The list declares the record's reader and writer; they are compiled once, in the record's own
// source, by `ZR_JSON_DEFINE(T)` (base/json/RecordFields.h). A reader that file does not define
// is a link error. This header is the reading side and needs the JSON view alone; writing a
// value that is not a whole record takes base/json/RecordWrite.h.
//
// Reading follows one of three policies:
// - `Policy::Strict()` (protocol records): an absent key or a null leaves the field empty, unknown
//   keys are ignored, a null list element reads as an empty element; any value of the wrong type,
//   or a number that does not fit its field, is a ReadError naming the field path.
// - `Policy::StrictNullAsValue()` (game-data tables, live-operations documents): the same, except
//   that null is a value of its own: it clears a string, a list, a map or an optional, leaves a
//   record as it is, and is the wrong type for a number or a boolean.
// - `Policy::Lenient()` (the reply envelope): never fails; a value of the wrong type, or a number
//   out of range, reads as if the key were absent; a float fills an integer toward zero.
// Numbers: integer fields take whole numbers in their range ("3.0" too), float fields numbers
// within the float range; no conversion is ever out of range.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/base/Preprocessor.h"
#include "game/base/json/ArenaString.h"
#include "game/base/json/Error.h"
#include "game/base/json/Value.h"

namespace ZR::JsonLayer {

// Records are written as nlohmann's ordered JSON, so that keys keep the listed order.
using OJson = nlohmann::ordered_json;

struct Policy {
    bool lenient = false;
    bool nullIsValue = false;

    static constexpr Policy Strict() { return {false, false}; }
    static constexpr Policy StrictNullAsValue() { return {false, true}; }
    static constexpr Policy Lenient() { return {true, false}; }
};

// A type that names its JSON form by hand (a shared type of another layer): specialize with
// static void Write(OJson&, const T&) and static void Read(const Value&, T&, const Policy&).
template <class T>
struct JsonAdapter;
template <class T>
concept HasJsonAdapter = requires(OJson& out, const Value& in, const T& c, T& m, const Policy& p) {
    JsonAdapter<T>::Write(out, c);
    JsonAdapter<T>::Read(in, m, p);
};

template <class T>
class FieldMap;

// Records expose their fields through ZrCollectFields and their out-of-line reader and writer
// (see the macros below).
template <class T>
concept JsonRecord = requires { &T::template ZrCollectFields<T>; &T::ZrReadJson; &T::ZrWriteJson; };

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
template <class T>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<std::map<std::string, V>> : std::true_type {};
template <class T>
struct IsRawJson : std::bool_constant<std::is_same_v<T, nlohmann::json> || std::is_same_v<T, OJson>> {};

namespace detail {

[[noreturn]] void WrongType(const char* expected, const Value& value);
[[noreturn]] void OutOfRange(const Value& value);
[[noreturn]] void NotAnInteger(const Value& value);
[[noreturn]] void FloatOutOfRange(const Value& value);
// A raw document field: a copy of the value.
void ReadRaw(const Value& in, nlohmann::json& out);
void ReadRaw(const Value& in, OJson& out);

// Whether a value of this kind can fill a field of type T at all (lenient reading skips the
// others; an optional is set only when it can).
template <class T>
bool Accepts(Kind k) {
    if constexpr (HasJsonAdapter<T> || JsonRecord<T> || IsStringMap<T>::value || IsRawJson<T>::value) {
        return k == Kind::Object;
    } else if constexpr (IsOptional<T>::value) {
        return Accepts<typename T::value_type>(k);
    } else if constexpr (IsSharedPtr<T>::value) {
        return Accepts<typename T::element_type>(k);
    } else if constexpr (IsVector<T>::value) {
        return k == Kind::Array;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, ArenaString>) {
        return k == Kind::String;
    } else if constexpr (std::is_same_v<T, bool>) {
        return k == Kind::Bool;
    } else {
        return k == Kind::Int || k == Kind::Uint || k == Kind::Double;
    }
}

// A whole number of the value that fits I; none (lenient) or a ReadError (strict) otherwise.
template <class I>
bool ReadInteger(const Value& v, I& out, const Policy& p) {
    using L = std::numeric_limits<I>;
    switch (v.GetKind()) {
        case Kind::Uint: {
            const std::uint64_t n = v.GetUint();
            if (n <= static_cast<std::uint64_t>(L::max())) {
                out = static_cast<I>(n);
                return true;
            }
            break;
        }
        case Kind::Int: {
            const std::int64_t n = v.GetInt();
            if (n >= static_cast<std::int64_t>(L::min()) && n <= static_cast<std::int64_t>(L::max())) {
                out = static_cast<I>(n);
                return true;
            }
            break;
        }
        case Kind::Double: {
            const double d = v.GetDouble();
            // Bounds as doubles: the upper one is -min, exact for every width.
            if (std::isfinite(d) && d >= static_cast<double>(L::min()) && d < -static_cast<double>(L::min())) {
                if (p.lenient) {
                    out = static_cast<I>(d);  // toward zero
                    return true;
                }
                if (d == std::trunc(d)) {
                    out = static_cast<I>(d);
                    return true;
                }
            }
            if (p.lenient) return false;
            NotAnInteger(v);
        }
        default:
            if (p.lenient) return false;
            WrongType("a number", v);
    }
    if (p.lenient) return false;
    OutOfRange(v);
}

}  // namespace detail

// Shared records read together, placed together: while a `SharedRecordBlock::Scope` is open on
// a thread, each record read there into a shared pointer is made in the scope's block, in place
// of an allocation of its own, and its pointer shares the ownership of the whole block. The
// block, and every record in it, lives while any of those pointers does, so a pointer kept past
// its table stays valid; a table read in one scope frees its shared records at once.
class SharedRecordBlock {
public:
    SharedRecordBlock() = default;
    SharedRecordBlock(const SharedRecordBlock&) = delete;
    SharedRecordBlock& operator=(const SharedRecordBlock&) = delete;
    ~SharedRecordBlock();  // destroys the records, the last made first

    // Open for its lifetime on the thread that made it; scopes nest, the inner one in force.
    class Scope {
    public:
        Scope() : previous_(current_) { current_ = this; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // The scope open on this thread, or null.
        static Scope* Current() { return current_; }

        // A value-initialised T in the block (made at the first record).
        template <class T>
        std::shared_ptr<T> Make() {
            if (!block_) block_ = std::make_shared<SharedRecordBlock>();
            SharedRecordBlock& block = *block_;
            void* at = block.Allocate(sizeof(T), alignof(T));
            block.objects_.push_back({nullptr, [](void* object) { static_cast<T*>(object)->~T(); }});
            T* made = nullptr;
            try {
                made = ::new (at) T();
            } catch (...) {
                block.objects_.pop_back();
                throw;
            }
            block.objects_.back().object = made;
            return std::shared_ptr<T>(block_, made);
        }

        // `text` copied into the block, followed by a NUL.
        ArenaString String(std::string_view text) {
            if (text.empty()) return {};
            if (!block_) block_ = std::make_shared<SharedRecordBlock>();
            auto* at = static_cast<char*>(block_->Allocate(text.size() + 1, 1));
            std::memcpy(at, text.data(), text.size());
            at[text.size()] = '\0';
            return ArenaString::InBlock(at, text.size());
        }

        // The block, for whatever holds records read in the scope (null while nothing was
        // placed in it): the strings placed there live as long as it does.
        std::shared_ptr<const void> Block() const { return block_; }

    private:
        static inline constinit thread_local Scope* current_ = nullptr;
        Scope* previous_;
        std::shared_ptr<SharedRecordBlock> block_;
    };

private:
    struct Made {
        void* object;
        void (*destroy)(void* object);
    };
    // `size` bytes at a multiple of `align` (a power of two): after the last ones in the chunk
    // when they fit, else at the start of a new chunk.
    void* Allocate(std::size_t size, std::size_t align) {
        const std::size_t pad = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(next_)) & (align - 1);
        if (next_ == nullptr || pad + size > left_) return AllocateInNewChunk(size, align);
        std::byte* at = next_ + pad;
        next_ = at + size;
        left_ -= pad + size;
        return at;
    }
    void* AllocateInNewChunk(std::size_t size, std::size_t align);

    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t chunkSize_ = 0;
    std::vector<Made> objects_;
};

// ---- reading ----

namespace detail {

// A string field set to a text. A short text into a string that holds no buffer of its own (a
// field read for the first time) is made anew in place, which allocates nothing and so cannot
// throw, and is cheaper than an assign (that allows for the text overlapping the string).
inline void SetString(std::string& out, std::string_view text) {
    if (text.size() <= out.capacity() && out.capacity() < 16) {
        out.~basic_string();
        ::new (static_cast<void*>(&out)) std::string(text.data(), text.size());
    } else {
        out.assign(text.data(), text.size());
    }
}

// An arena string field set to a text: into the block of the table being read, if one is open.
inline void SetString(ArenaString& out, std::string_view text) {
    if (SharedRecordBlock::Scope* scope = SharedRecordBlock::Scope::Current()) {
        out = scope->String(text);
    } else {
        out = text;
    }
}

}  // namespace detail

template <class T>
void ReadValue(const Value& in, T& out, const Policy& p);

template <class T>
void ReadRecord(const Value& in, T& out, const Policy& p);

template <class T>
void ReadValue(const Value& in, T& out, const Policy& p) {
    const Kind kind = in.GetKind();
    if (p.lenient && !detail::Accepts<T>(kind)) return;
    if constexpr (HasJsonAdapter<T>) {
        JsonAdapter<T>::Read(in, out, p);
    } else if constexpr (JsonRecord<T>) {
        ::ZR::JsonLayer::ReadRecord(in, out, p);
    } else if constexpr (IsOptional<T>::value) {
        if (kind == Kind::Null) {
            out.reset();
            return;
        }
        // Read in place, into a fresh value.
        ::ZR::JsonLayer::ReadValue(in, out.emplace(), p);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (kind == Kind::Null) {
            out.reset();
            return;
        }
        using Element = typename T::element_type;
        if constexpr (std::is_default_constructible_v<Element> && !std::is_const_v<Element>) {
            if (SharedRecordBlock::Scope* scope = SharedRecordBlock::Scope::Current()) {
                auto made = scope->template Make<Element>();
                ::ZR::JsonLayer::ReadValue(in, *made, p);
                out = std::move(made);
                return;
            }
        }
        auto made = std::make_shared<Element>();
        ::ZR::JsonLayer::ReadValue(in, *made, p);
        out = std::move(made);
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        if (kind == Kind::Null) return;
        if (kind != Kind::Array) detail::WrongType("an array", in);
        out.reserve(in.Size());
        in.ForEachElement([&](std::size_t i, const Value& e) {
            try {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool item = false;
                    if (p.nullIsValue || !e.IsNull()) ::ZR::JsonLayer::ReadValue(e, item, p);
                    out.push_back(item);
                } else {
                    auto& item = out.emplace_back();
                    if (!p.nullIsValue && e.IsNull()) return;
                    ::ZR::JsonLayer::ReadValue(e, item, p);
                }
            } catch (const ReadError& err) {
                throw err.AtIndex(i);
            }
        });
    } else if constexpr (IsStringMap<T>::value) {
        out.clear();
        if (kind == Kind::Null) return;
        if (kind != Kind::Object) detail::WrongType("an object", in);
        in.ForEachMember([&](std::string_view key, const Value& e) {
            try {
                ::ZR::JsonLayer::ReadValue(e, out[std::string(key)], p);
            } catch (const ReadError& err) {
                throw err.Within(key);
            }
        });
    } else if constexpr (IsRawJson<T>::value) {
        detail::ReadRaw(in, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind == Kind::Null) {
            out.clear();
            return;
        }
        if (kind != Kind::String) detail::WrongType("a string", in);
        detail::SetString(out, in.GetString());
    } else if constexpr (std::is_same_v<T, ArenaString>) {
        if (kind == Kind::Null) {
            out.clear();
            return;
        }
        if (kind != Kind::String) detail::WrongType("a string", in);
        detail::SetString(out, in.GetString());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (kind != Kind::Bool) detail::WrongType("a boolean", in);
        out = in.GetBool();
    } else if constexpr (std::is_integral_v<T>) {
        detail::ReadInteger(in, out, p);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.IsNumber()) detail::WrongType("a number", in);
        const double d = in.GetDouble();
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
                if (p.lenient) return;
                detail::FloatOutOfRange(in);
            }
        }
        out = static_cast<T>(d);
    } else {
        static_assert(sizeof(T) == 0, "no JSON reading for this field type");
    }
}

// ---- writing (base/json/RecordWrite.h for values that are no whole record) ----

template <class T>
void WriteValue(OJson& out, const T& v);

// A record type that declares `static constexpr bool ZrNullIsValue = true;` reads its subtree
// with null as a value under the strict policy (valuables keep the game-data rule wherever they
// appear). One that declares `static void ZrCheckBeforeRead(const Value&)` has its object checked
// by it before any field is read (a throw refuses the whole record).
template <class T>
void ReadRecord(const Value& in, T& out, const Policy& p) {
    const Kind kind = in.GetKind();
    if (kind == Kind::Null) return;
    if (kind != Kind::Object) {
        if (p.lenient) return;
        detail::WrongType("an object", in);
    }
    if constexpr (requires { T::ZrCheckBeforeRead(in); }) T::ZrCheckBeforeRead(in);
    if constexpr (requires { T::ZrNullIsValue; }) {
        if (!p.lenient) {
            T::ZrReadJson(out, in, Policy::StrictNullAsValue());
            return;
        }
    }
    T::ZrReadJson(out, in, p);
}

// The record as a JSON object, its fields in the listed order.
template <class T>
void WriteRecord(OJson& out, const T& record) {
    T::ZrWriteJson(out, record);
}

// The record written into an nlohmann::json (through the ordered form).
void WritePlainVia(nlohmann::json& out, void (*write)(OJson&, const void*), const void* record);
template <class T>
void WriteRecord(nlohmann::json& out, const T& record) {
    WritePlainVia(
        out, [](OJson& o, const void* r) { T::ZrWriteJson(o, *static_cast<const T*>(r)); }, &record);
}

// The member `key` of an object read into `out`; an absent member (or a null one under a policy
// where null is no value) leaves `out` as it is.
template <class T>
void ReadMember(const Value& object, std::string_view key, T& out, const Policy& p = Policy::Lenient()) {
    const auto member = object.Find(key);
    if (!member || (!p.nullIsValue && member->IsNull())) return;
    try {
        ::ZR::JsonLayer::ReadValue(*member, out, p);
    } catch (const ReadError& e) {
        throw e.Within(key);
    }
}

// A record of a whole document.
template <class T>
T ReadAs(const Value& in, const Policy& p) {
    T record{};
    ::ZR::JsonLayer::ReadValue(in, record, p);
    return record;
}

namespace detail {
// Fields that a record type inherits from bases of another layer; specialised there.
template <class T>
struct InheritedFields {
    template <class D>
    static void Collect(FieldMap<D>&) {}
};
}  // namespace detail

}  // namespace ZR::JsonLayer

// ---- one-line declarations ----

#define ZR_JSON_ADD_FIELD(T, field) zrFieldMap.template Add<&T::field>(#field);
#define ZR_JSON_FOR_EACH(T, ...) ZR_PP_FOR_EACH(ZR_JSON_ADD_FIELD, T __VA_OPT__(, ) __VA_ARGS__)

// The reader and the writer of a record, defined by ZR_JSON_DEFINE(Type) in its source: the
// reader sets the fields from the members of an object (the caller checked it is one), the
// writer makes `out` the record's object.
#define ZR_JSON_DECLARE(Type)                                                                 \
    static void ZrReadJson(Type& zrSelf, const ::ZR::JsonLayer::Value& zrIn,                  \
                           const ::ZR::JsonLayer::Policy& zrPolicy);                          \
    static void ZrWriteJson(::ZR::JsonLayer::OJson& zrOut, const Type& zrSelf);

// A record's fields, in the order they are written.
#define ZR_JSON_FIELDS(Type, ...)                                                    \
    template <class ZrDerived>                                                       \
    static void ZrCollectFields(::ZR::JsonLayer::FieldMap<ZrDerived>& zrFieldMap) {  \
        ::ZR::JsonLayer::detail::InheritedFields<Type>::Collect(zrFieldMap);         \
        ZR_JSON_FOR_EACH(Type, __VA_ARGS__)                                          \
    }                                                                                \
    ZR_JSON_DECLARE(Type)

// The same below a record type that listed fields of its own: the parent's fields come first.
#define ZR_JSON_FIELDS_WITH_BASE(Type, Parent, ...)                                  \
    template <class ZrDerived>                                                       \
    static void ZrCollectFields(::ZR::JsonLayer::FieldMap<ZrDerived>& zrFieldMap) {  \
        Parent::template ZrCollectFields<ZrDerived>(zrFieldMap);                     \
        ZR_JSON_FOR_EACH(Type, __VA_ARGS__)                                          \
    }                                                                                \
    ZR_JSON_DECLARE(Type)
