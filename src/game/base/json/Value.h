#pragma once
// A read-only view of one JSON value, over any of the documents the client reads: nlohmann's
// two JSON types and a simdjson document (`Document`, see Document.h). The record readers take
// a `Value`, so one reader serves every document type. A view does not own its document.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ZR::JsonLayer {

enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Double, String, Array, Object };

// Name of a kind for error texts: "null", "boolean", "number", "string", "array", "object".
const char* KindName(Kind kind);

class Value;

namespace detail {
// The simdjson side, out of line so that record headers do not include simdjson.
struct SimdRef {
    alignas(8) unsigned char bytes[16];
};
using MemberFn = void (*)(void* ctx, std::string_view key, const Value& value);
using ElementFn = void (*)(void* ctx, std::size_t index, const Value& value);
Kind SimdKind(const SimdRef& ref);
bool SimdBool(const SimdRef& ref);
std::int64_t SimdInt(const SimdRef& ref);
std::uint64_t SimdUint(const SimdRef& ref);
double SimdDouble(const SimdRef& ref);
std::string_view SimdString(const SimdRef& ref);
std::size_t SimdSize(const SimdRef& ref);
void SimdForEachMember(const SimdRef& ref, void* ctx, MemberFn fn);
void SimdForEachElement(const SimdRef& ref, void* ctx, ElementFn fn);
bool SimdFind(const SimdRef& ref, std::string_view key, Value& out);
std::string SimdText(const SimdRef& ref);
}  // namespace detail

class Value {
    enum class Src : std::uint8_t { Plain, Ordered, Simd };

    template <class BJ>
    static Kind KindOf(const BJ& j) {
        switch (j.type()) {
            case BJ::value_t::boolean: return Kind::Bool;
            case BJ::value_t::number_integer: return Kind::Int;
            case BJ::value_t::number_unsigned: return Kind::Uint;
            case BJ::value_t::number_float: return Kind::Double;
            case BJ::value_t::string: return Kind::String;
            case BJ::value_t::array: return Kind::Array;
            case BJ::value_t::object: return Kind::Object;
            default: return Kind::Null;
        }
    }
    template <class F, class S>
    auto Pick(F&& plain, S simd) const {
        switch (src_) {
            case Src::Plain: return plain(*plain_);
            case Src::Ordered: return plain(*ordered_);
            case Src::Simd: break;
        }
        return simd(simd_);
    }


public:
    Value(const nlohmann::json& json) : src_(Src::Plain), plain_(&json) {}           // NOLINT(implicit)
    Value(const nlohmann::ordered_json& json) : src_(Src::Ordered), ordered_(&json) {}  // NOLINT(implicit)
    static Value FromSimd(const detail::SimdRef& ref) {
        Value v;
        v.src_ = Src::Simd;
        v.simd_ = ref;
        return v;
    }

    Kind GetKind() const {
        switch (src_) {
            case Src::Plain: return KindOf(*plain_);
            case Src::Ordered: return KindOf(*ordered_);
            case Src::Simd: return detail::SimdKind(simd_);
        }
        return Kind::Null;
    }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const {
        const Kind k = GetKind();
        return k == Kind::Int || k == Kind::Uint || k == Kind::Double;
    }
    const char* KindText() const { return KindName(GetKind()); }

    // Each getter needs a value of its own kind.
    bool GetBool() const { return Pick([](const auto& j) { return j.template get<bool>(); }, &detail::SimdBool); }
    std::int64_t GetInt() const {
        return Pick([](const auto& j) { return j.template get<std::int64_t>(); }, &detail::SimdInt);
    }
    std::uint64_t GetUint() const {
        return Pick([](const auto& j) { return j.template get<std::uint64_t>(); }, &detail::SimdUint);
    }
    // Of any number kind.
    double GetDouble() const {
        if (src_ == Src::Simd) {
            switch (detail::SimdKind(simd_)) {
                case Kind::Int: return static_cast<double>(detail::SimdInt(simd_));
                case Kind::Uint: return static_cast<double>(detail::SimdUint(simd_));
                default: return detail::SimdDouble(simd_);
            }
        }
        return Pick([](const auto& j) { return j.template get<double>(); }, &detail::SimdDouble);
    }
    std::string_view GetString() const {
        switch (src_) {
            case Src::Plain: return plain_->get_ref<const std::string&>();
            case Src::Ordered: return ordered_->get_ref<const std::string&>();
            case Src::Simd: return detail::SimdString(simd_);
        }
        return {};
    }
    // Elements of an array, members of an object.
    std::size_t Size() const {
        return Pick([](const auto& j) { return j.size(); }, &detail::SimdSize);
    }

    // f(std::string_view key, const Value& value) for each member of an object, in document order.
    template <class F>
    void ForEachMember(F&& f) const {
        switch (src_) {
            case Src::Plain:
                for (auto it = plain_->begin(); it != plain_->end(); ++it) f(std::string_view(it.key()), Value(it.value()));
                return;
            case Src::Ordered:
                for (auto it = ordered_->begin(); it != ordered_->end(); ++it)
                    f(std::string_view(it.key()), Value(it.value()));
                return;
            case Src::Simd:
                detail::SimdForEachMember(simd_, &f, [](void* ctx, std::string_view key, const Value& value) {
                    (*static_cast<std::remove_reference_t<F>*>(ctx))(key, value);
                });
                return;
        }
    }
    // f(std::size_t index, const Value& element) for each element of an array.
    template <class F>
    void ForEachElement(F&& f) const {
        switch (src_) {
            case Src::Plain: {
                std::size_t i = 0;
                for (const auto& e : *plain_) f(i++, Value(e));
                return;
            }
            case Src::Ordered: {
                std::size_t i = 0;
                for (const auto& e : *ordered_) f(i++, Value(e));
                return;
            }
            case Src::Simd:
                detail::SimdForEachElement(simd_, &f, [](void* ctx, std::size_t index, const Value& value) {
                    (*static_cast<std::remove_reference_t<F>*>(ctx))(index, value);
                });
                return;
        }
    }
    // The member of an object under `key`; none when absent or when this is no object.
    std::optional<Value> Find(std::string_view key) const;

    // Compact JSON text of the value, for error texts.
    std::string Text() const;

    // The value as an nlohmann document (for the few fields that keep a raw document).
    template <class BJ>
    BJ ToNlohmann() const;

private:
    Value() = default;

    Src src_ = Src::Simd;
    union {
        const nlohmann::json* plain_;
        const nlohmann::ordered_json* ordered_;
        detail::SimdRef simd_;
    };
};

template <class BJ>
BJ Value::ToNlohmann() const {
    switch (GetKind()) {
        case Kind::Null: return BJ();
        case Kind::Bool: return BJ(GetBool());
        case Kind::Int: return BJ(GetInt());
        case Kind::Uint: return BJ(GetUint());
        case Kind::Double: return BJ(GetDouble());
        case Kind::String: return BJ(std::string(GetString()));
        case Kind::Array: {
            // Bounded by the parse's nesting limit.
            BJ out = BJ::array();
            ForEachElement([&](std::size_t, const Value& e) { out.push_back(e.ToNlohmann<BJ>()); });
            return out;
        }
        case Kind::Object: {
            BJ out = BJ::object();
            ForEachMember([&](std::string_view key, const Value& e) { out[std::string(key)] = e.ToNlohmann<BJ>(); });
            return out;
        }
    }
    return BJ();
}

}  // namespace ZR::JsonLayer
