#pragma once
// Small JSON helpers of the backend client. Records are written with nlohmann's ordered_json
// so that keys keep their declaration order, and read tolerantly: a key that is absent, null
// or of another JSON type leaves the field in its empty form.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Q407::Backend {

using Json = nlohmann::ordered_json;

namespace detail {

// Parses a reply text; none when it is not a JSON object.
std::optional<nlohmann::json> ParseObject(std::string_view text);

inline const nlohmann::json* Find(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

inline void Read(const nlohmann::json& obj, const char* key, std::string& out) {
    if (auto* v = Find(obj, key); v && v->is_string()) out = v->get<std::string>();
}
inline void Read(const nlohmann::json& obj, const char* key, bool& out) {
    if (auto* v = Find(obj, key); v && v->is_boolean()) out = v->get<bool>();
}
inline void Read(const nlohmann::json& obj, const char* key, double& out) {
    if (auto* v = Find(obj, key); v && v->is_number()) out = v->get<double>();
}
inline void Read(const nlohmann::json& obj, const char* key, std::int32_t& out) {
    auto* v = Find(obj, key);
    if (!v || !v->is_number()) return;
    if (v->is_number_integer()) {
        const auto n = v->get<std::int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) out = static_cast<std::int32_t>(n);
    } else {
        const double d = v->get<double>();
        if (d >= INT32_MIN && d <= INT32_MAX) out = static_cast<std::int32_t>(d);  // toward zero
    }
}
inline void Read(const nlohmann::json& obj, const char* key, std::vector<std::string>& out) {
    auto* v = Find(obj, key);
    if (!v || !v->is_array()) return;
    out.clear();
    for (const auto& e : *v) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
}

}  // namespace detail
}  // namespace Q407::Backend
