#pragma once
// Reading plain records from JSON the tolerant way: a key the document holds sets its field
// (a nested object is read over the nested record, key by key), a key it lacks leaves the
// field as it was, unknown keys are ignored. A value of the wrong type fails with the JSON
// library's type error.
#include <nlohmann/json.hpp>

namespace ZR::Config {

using Json = nlohmann::ordered_json;

template <class T>
void ReadField(const Json& json, const char* key, T& field) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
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
