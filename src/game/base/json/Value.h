#pragma once
// A read-only view of one JSON value, over any of the documents the client reads: nlohmann's
// two JSON types and a simdjson document (`Document`, see Document.h). The record readers take
// a `Value`, so one reader serves every document type. A view does not own its document.
// The simdjson tape is read in line; the nlohmann documents through out-of-line helpers, so this
// header needs nlohmann's declarations only.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace ZR::JsonLayer {

enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Double, String, Array, Object };

// Name of a kind for error texts: "null", "boolean", "number", "string", "array", "object".
const char* KindName(Kind kind);

class Value;

namespace detail {
// A simdjson document read straight from its tape, inline (record headers do not include
// simdjson). The tape is a row of 64-bit words, the type's character in the top byte: '{' and
// '[' hold the index after their closing word in the low 32 bits and their member count (capped
// at 0xFFFFFF) above it; 'l', 'u' and 'd' are followed by a word with the number; '"' holds the
// offset of the string in the string buffer, where a 32-bit length comes before its bytes.
struct Tape {
    const std::uint64_t* words = nullptr;
    const std::uint8_t* strings = nullptr;
    const void* document = nullptr;  // the simdjson document, for the out-of-line helpers
};
struct SimdRef {
    const Tape* tape;
    std::uint64_t index;

    [[gnu::always_inline]] std::uint64_t Word() const { return tape->words[index]; }
    [[gnu::always_inline]] char Type() const { return static_cast<char>(Word() >> 56); }
    [[gnu::always_inline]] std::uint64_t Next() const { return tape->words[index + 1]; }
    // The index after this value.
    [[gnu::always_inline]] std::uint64_t After() const {
        const char t = Type();
        if (t == '{' || t == '[') return Word() & 0xFFFFFFFFu;
        if (t == 'l' || t == 'u' || t == 'd') return index + 2;
        return index + 1;
    }
    // The index of the closing word of an object or an array.
    [[gnu::always_inline]] std::uint64_t End() const { return (Word() & 0xFFFFFFFFu) - 1; }
    [[gnu::always_inline]] std::string_view String() const {
        const std::uint8_t* at = tape->strings + (Word() & 0x00FFFFFFFFFFFFFFu);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }
};
// The kind of each tape type character.
inline constexpr std::array<Kind, 256> kKindOfTapeType = [] {
    std::array<Kind, 256> kinds{};  // Null for every character that is no value
    kinds[static_cast<unsigned char>('[')] = Kind::Array;
    kinds[static_cast<unsigned char>('{')] = Kind::Object;
    kinds[static_cast<unsigned char>('l')] = Kind::Int;
    kinds[static_cast<unsigned char>('u')] = Kind::Uint;
    kinds[static_cast<unsigned char>('d')] = Kind::Double;
    kinds[static_cast<unsigned char>('"')] = Kind::String;
    kinds[static_cast<unsigned char>('t')] = Kind::Bool;
    kinds[static_cast<unsigned char>('f')] = Kind::Bool;
    return kinds;
}();
std::string SimdText(const SimdRef& ref);
}  // namespace detail

class Value {
    enum class Src : std::uint8_t { Plain, Ordered, Simd };

    // The nlohmann documents' side of each reader (Value.cpp).
    static Kind KindOf(const nlohmann::json& json);
    static Kind KindOf(const nlohmann::ordered_json& json);
    bool NlBool() const;
    std::int64_t NlInt() const;
    std::uint64_t NlUint() const;
    double NlDouble() const;
    std::string_view NlString() const;
    std::size_t NlSize() const;
    using MemberFn = void (*)(void* context, std::string_view key, const Value& value);
    using ElementFn = void (*)(void* context, std::size_t index, const Value& value);
    void NlForEachMember(MemberFn fn, void* context) const;
    void NlForEachElement(ElementFn fn, void* context) const;

public:
    Value(const nlohmann::json& json) : src_(Src::Plain), kind_(KindOf(json)), plain_(&json) {}  // NOLINT(implicit)
    Value(const nlohmann::ordered_json& json)  // NOLINT(implicit)
        : src_(Src::Ordered), kind_(KindOf(json)), ordered_(&json) {}
    static Value FromSimd(const detail::Tape* tape, std::uint64_t index) {
        Value v;
        v.src_ = Src::Simd;
        v.simd_ = {tape, index};
        v.kind_ = detail::kKindOfTapeType[static_cast<unsigned char>(v.simd_.Type())];
        return v;
    }

    // Read once when the view is made: record readers ask it several times per value.
    Kind GetKind() const { return kind_; }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const {
        const Kind k = GetKind();
        return k == Kind::Int || k == Kind::Uint || k == Kind::Double;
    }
    const char* KindText() const { return KindName(GetKind()); }

    // Each getter needs a value of its own kind.
    bool GetBool() const { return src_ == Src::Simd ? simd_.Type() == 't' : NlBool(); }
    std::int64_t GetInt() const { return src_ == Src::Simd ? static_cast<std::int64_t>(simd_.Next()) : NlInt(); }
    std::uint64_t GetUint() const { return src_ == Src::Simd ? simd_.Next() : NlUint(); }
    // Of any number kind.
    double GetDouble() const {
        if (src_ == Src::Simd) {
            switch (simd_.Type()) {
                case 'l': return static_cast<double>(static_cast<std::int64_t>(simd_.Next()));
                case 'u': return static_cast<double>(simd_.Next());
                default: return std::bit_cast<double>(simd_.Next());
            }
        }
        return NlDouble();
    }
    std::string_view GetString() const { return src_ == Src::Simd ? simd_.String() : NlString(); }
    // Elements of an array, members of an object.
    std::size_t Size() const {
        if (src_ != Src::Simd) return NlSize();
        const detail::SimdRef& r = simd_;
        const char t = r.Type();
        if (t != '[' && t != '{') return 0;
        const auto counted = static_cast<std::size_t>((r.Word() >> 32) & 0xFFFFFFu);
        if (counted < 0xFFFFFFu) return counted;
        // The count is capped: count them.
        std::size_t n = 0;
        for (std::uint64_t i = r.index + 1, end = r.End(); i < end; ++n) {
            if (t == '{') ++i;  // the key
            i = detail::SimdRef{r.tape, i}.After();
        }
        return n;
    }

    // f(std::string_view key, const Value& value) for each member of an object, in document order.
    template <class F>
    void ForEachMember(F&& f) const {
        switch (src_) {
            case Src::Plain:
            case Src::Ordered:
                NlForEachMember(
                    [](void* context, std::string_view key, const Value& value) {
                        (*static_cast<std::remove_reference_t<F>*>(context))(key, value);
                    },
                    const_cast<void*>(static_cast<const void*>(&f)));
                return;
            case Src::Simd: {
                if (simd_.Type() != '{') return;
                for (std::uint64_t i = simd_.index + 1, end = simd_.End(); i < end;) {
                    const detail::SimdRef key{simd_.tape, i};
                    const Value value = FromSimd(simd_.tape, i + 1);
                    f(key.String(), value);
                    i = value.simd_.After();
                }
                return;
            }
        }
    }
    // f(std::size_t index, const Value& element) for each element of an array.
    template <class F>
    void ForEachElement(F&& f) const {
        switch (src_) {
            case Src::Plain:
            case Src::Ordered:
                NlForEachElement(
                    [](void* context, std::size_t index, const Value& value) {
                        (*static_cast<std::remove_reference_t<F>*>(context))(index, value);
                    },
                    const_cast<void*>(static_cast<const void*>(&f)));
                return;
            case Src::Simd: {
                if (simd_.Type() != '[') return;
                std::size_t n = 0;
                for (std::uint64_t i = simd_.index + 1, end = simd_.End(); i < end; ++n) {
                    const Value value = FromSimd(simd_.tape, i);
                    f(n, value);
                    i = value.simd_.After();
                }
                return;
            }
        }
    }
    // The member of an object under `key`; none when absent or when this is no object.
    std::optional<Value> Find(std::string_view key) const;

    // The value's place on a simdjson tape, or null for the nlohmann documents (readers that
    // walk an object's members themselves).
    const detail::SimdRef* Simd() const { return src_ == Src::Simd ? &simd_ : nullptr; }

    // Compact JSON text of the value, for error texts.
    std::string Text() const;

    // The value as an nlohmann document (for the few fields that keep a raw document); defined
    // for nlohmann::json and nlohmann::ordered_json.
    template <class BJ>
    BJ ToNlohmann() const;

private:
    Value() = default;

    Src src_ = Src::Simd;
    Kind kind_ = Kind::Null;
    union {
        const nlohmann::json* plain_;
        const nlohmann::ordered_json* ordered_;
        detail::SimdRef simd_;
    };
};

}  // namespace ZR::JsonLayer
