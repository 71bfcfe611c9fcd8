#pragma once
// Writing any value of the JSON record layer (lists, maps, optional values, scalars) as
// nlohmann's ordered JSON; whole records write through their out-of-line writers (Record.h).
// Optional values and shared objects that are absent are written as null; every other value goes
// out in full.
#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/base/json/Record.h"

namespace ZR::JsonLayer {

void WriteScalar(OJson& out, bool v);
void WriteScalar(OJson& out, std::int32_t v);
void WriteScalar(OJson& out, std::int64_t v);
void WriteScalar(OJson& out, float v);
void WriteScalar(OJson& out, double v);
void WriteScalar(OJson& out, const std::string& v);

template <class T>
void WriteValue(OJson& out, const T& v) {
    if constexpr (HasJsonAdapter<T>) {
        JsonAdapter<T>::Write(out, v);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (v) {
            ::ZR::JsonLayer::WriteValue(out, *v);
        } else {
            out = nullptr;
        }
    } else if constexpr (IsVector<T>::value) {
        out = OJson::array();
        for (const auto& e : v) {
            OJson item;
            ::ZR::JsonLayer::WriteValue(item, e);
            out.push_back(std::move(item));
        }
    } else if constexpr (IsStringMap<T>::value) {
        out = OJson::object();
        for (const auto& [key, e] : v) ::ZR::JsonLayer::WriteValue(out[key], e);
    } else if constexpr (IsRawJson<T>::value) {
        out = OJson(v);
    } else if constexpr (JsonRecord<T>) {
        ::ZR::JsonLayer::WriteRecord(out, v);
    } else if constexpr (std::is_same_v<T, ArenaString>) {
        out = std::string(v.View());
    } else {
        WriteScalar(out, v);
    }
}

}  // namespace ZR::JsonLayer
