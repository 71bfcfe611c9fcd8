// The nlohmann documents' side of the JSON view.
#include "game/base/json/Value.h"

#include <nlohmann/json.hpp>

namespace ZR::JsonLayer {

namespace {

// Bridges nlohmann documents and the layer's own view of JSON, in both directions. The accessors
// pick the plain or the ordered document by `src_` and run one generic lambda on it, so both
// sources share the same code. Going the other way, `ToNlohmann` switches on the value's kind and
// rebuilds a document recursively through the public getters and walkers.
template <class BJ>
Kind KindOfJson(const BJ& j) {
    switch (j.type()) {
        case BJ::value_t::boolean: return Kind::Bool;
        case BJ::value_t::number_integer: return Kind::Int;
        case BJ::value_t::number_unsigned: return Kind::Uint;
        case BJ::value_t::number_float: return Kind::Double;
        case BJ::value_t::string: return Kind::String;
        case BJ::value_t::array: return Kind::Array;
        case BJ::value_t::object: return Kind::Object;
        // Takes in binary and discarded values as well as null, so they read as null.
        default: return Kind::Null;
    }
}

}  // namespace

Kind Value::KindOf(const nlohmann::json& json) { return KindOfJson(json); }
Kind Value::KindOf(const nlohmann::ordered_json& json) { return KindOfJson(json); }

// Called for the two nlohmann sources only: `f` sees the document under its own type.
#define ZR_VALUE_NL(f) (src_ == Src::Plain ? f(*plain_) : f(*ordered_))

bool Value::NlBool() const {
    return ZR_VALUE_NL([](const auto& j) { return j.template get<bool>(); });
}
// `get` converts between number types without a range check: a float 3.9 comes back as 3.
std::int64_t Value::NlInt() const {
    return ZR_VALUE_NL([](const auto& j) { return j.template get<std::int64_t>(); });
}
std::uint64_t Value::NlUint() const {
    return ZR_VALUE_NL([](const auto& j) { return j.template get<std::uint64_t>(); });
}
double Value::NlDouble() const {
    return ZR_VALUE_NL([](const auto& j) { return j.template get<double>(); });
}
// The view points into the document's own string, so it holds only while that document lives
// unchanged; a value that isn't a string throws.
std::string_view Value::NlString() const {
    return ZR_VALUE_NL([](const auto& j) { return std::string_view(j.template get_ref<const std::string&>()); });
}
std::size_t Value::NlSize() const {
    return ZR_VALUE_NL([](const auto& j) { return j.size(); });
}

// Members come sorted by key from the plain document and in insertion order from the ordered one.
void Value::NlForEachMember(MemberFn fn, void* context) const {
    auto each = [&](const auto& j) {
        for (auto it = j.begin(); it != j.end(); ++it) fn(context, std::string_view(it.key()), Value(it.value()));
    };
    if (src_ == Src::Plain) {
        each(*plain_);
    } else {
        each(*ordered_);
    }
}

void Value::NlForEachElement(ElementFn fn, void* context) const {
    auto each = [&](const auto& j) {
        std::size_t i = 0;
        for (const auto& e : j) fn(context, i++, Value(e));
    };
    if (src_ == Src::Plain) {
        each(*plain_);
    } else {
        each(*ordered_);
    }
}

#undef ZR_VALUE_NL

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
            // Starting from an explicit object keeps an empty one as {} instead of null.
            BJ out = BJ::object();
            // Assigning by key means that of duplicate keys the last value wins.
            ForEachMember([&](std::string_view key, const Value& e) { out[std::string(key)] = e.ToNlohmann<BJ>(); });
            return out;
        }
    }
    return BJ();
}

// The template's body is visible only here, so another document type needs its own instantiation
// to link.
template nlohmann::json Value::ToNlohmann<nlohmann::json>() const;
template nlohmann::ordered_json Value::ToNlohmann<nlohmann::ordered_json>() const;

}  // namespace ZR::JsonLayer
