#pragma once
// Reading plain records from JSON the tolerant way: a key the document holds sets its field
// (a nested object is read over the nested record, key by key), a key it lacks leaves the
// field as it was, unknown keys are ignored. A value of the wrong type fails with the JSON
// library's type error, a number that does not fit its field with its out-of-range error (never
// an out-of-range conversion). Configuration texts are parsed behind the nesting limit.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/base/json/ParseNlohmann.h"
#include "game/base/json/Record.h"

namespace ZR::Config {

using Json = nlohmann::ordered_json;

// Parses a configuration text; malformed or too deeply nested text throws nlohmann's parse_error.
inline Json ParseText(std::string_view text) { return ZR::JsonLayer::ParseNlohmann<Json>(text, true); }

template <class T>
void ReadField(const Json& json, const char* key, T& field) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    if constexpr ((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_floating_point_v<T>) {
        if (it->is_number()) {
            // In-range numbers convert as the JSON library does (a fraction toward zero).
            T value = field;
            const ZR::JsonLayer::Value v(*it);
            bool fits = true;
            if constexpr (std::is_integral_v<T>) {
                fits = ZR::JsonLayer::detail::ReadInteger(v, value, ZR::JsonLayer::Policy::Lenient());
            } else {
                ZR::JsonLayer::ReadValue(v, value, ZR::JsonLayer::Policy::Lenient());
                fits = std::is_same_v<T, double> || std::fabs(it->get<double>()) <= std::numeric_limits<float>::max();
            }
            if (!fits) throw Json::out_of_range::create(406, std::string(key) + ": number " + it->dump() + " out of range", &*it);
            field = value;
            return;
        }
    }
    it->get_to(field);
}

// For a nested record that has ReadOver(const Json&).
template <class T>
void ReadNested(const Json& json, const char* key, T& field) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    field.ReadOver(*it);
}

inline const Json& RequireObject(const Json& json, const char* what) {
    if (!json.is_object()) {
        throw Json::type_error::create(302, std::string(what) + " must be an object, but is " + json.type_name(), &json);
    }
    return json;
}

}  // namespace ZR::Config
