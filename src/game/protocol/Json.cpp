#include "game/protocol/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ZR::Proto {

namespace {

std::string MessageFor(const std::string& path, const std::string& reason) {
    if (path.empty()) return "JSON record: " + reason;
    return "JSON field \"" + path + "\": " + reason;
}

// An integer of the JSON value when it holds one that fits [lo, hi]; whole floats count.
template <class T>
T ReadInteger(const Json& in, const char* what) {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    if (in.is_number_unsigned()) {
        auto u = in.get<uint64_t>();
        if (u <= static_cast<uint64_t>(hi)) return static_cast<T>(u);
        throw JsonReadError("", std::string(what) + " out of range: " + in.dump());
    }
    if (in.is_number_integer()) {
        auto s = in.get<int64_t>();
        if (s >= static_cast<int64_t>(lo) && s <= static_cast<int64_t>(hi)) return static_cast<T>(s);
        throw JsonReadError("", std::string(what) + " out of range: " + in.dump());
    }
    if (in.is_number_float()) {
        double d = in.get<double>();
        // Bounds as doubles: hi of int64 rounds up to 2^63, which is already outside.
        if (std::isfinite(d) && std::trunc(d) == d && d >= static_cast<double>(lo) &&
            d < static_cast<double>(hi) + 1.0) {
            return static_cast<T>(d);
        }
        throw JsonReadError("", std::string("expected ") + what + ", got " + in.dump());
    }
    throw JsonReadError("", std::string("expected ") + what + ", got " + JsonKindName(in));
}

}  // namespace

JsonReadError::JsonReadError(std::string path, std::string reason)
    : ZRException(MessageFor(path, reason)), path_(std::move(path)), reason_(std::move(reason)) {}

// Paths are built by appending: GCC 12 warns falsely on some chained string additions.
JsonReadError JsonReadError::Within(const std::string& key) const {
    std::string path = key;
    if (!path_.empty()) {
        if (path_.front() != '[') path.push_back('.');
        path.append(path_);
    }
    return JsonReadError(std::move(path), reason_);
}

JsonReadError JsonReadError::AtIndex(size_t index) const {
    std::string path;
    path.push_back('[');
    path.append(std::to_string(index));
    path.push_back(']');
    if (!path_.empty()) {
        if (path_.front() != '[') path.push_back('.');
        path.append(path_);
    }
    return JsonReadError(std::move(path), reason_);
}

std::string JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "object";
        case Json::value_t::array: return "array";
        case Json::value_t::string: return "string";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "number";
        case Json::value_t::binary: return "binary";
        case Json::value_t::discarded: return "invalid";
    }
    return "invalid";
}

void WriteScalar(Json& out, bool v) { out = v; }
void WriteScalar(Json& out, int32_t v) { out = v; }
void WriteScalar(Json& out, int64_t v) { out = v; }
void WriteScalar(Json& out, double v) {
    // JSON has no NaN or infinity; such a value goes out as 0.
    out = std::isfinite(v) ? v : 0.0;
}
void WriteScalar(Json& out, float v) {
    if (!std::isfinite(v)) {
        out = 0.0;
        return;
    }
    // The shortest text that reads back as this float, so 0.1f goes out as 0.1.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    out = std::strtod(buf, nullptr);
}
void WriteScalar(Json& out, const std::string& v) { out = v; }

void ReadScalar(const Json& in, bool& v) {
    if (!in.is_boolean()) throw JsonReadError("", "expected a boolean, got " + JsonKindName(in));
    v = in.get<bool>();
}
void ReadScalar(const Json& in, int32_t& v) { v = ReadInteger<int32_t>(in, "a 32-bit integer"); }
void ReadScalar(const Json& in, int64_t& v) { v = ReadInteger<int64_t>(in, "a 64-bit integer"); }
void ReadScalar(const Json& in, double& v) {
    if (!in.is_number()) throw JsonReadError("", "expected a number, got " + JsonKindName(in));
    v = in.get<double>();
}
void ReadScalar(const Json& in, float& v) {
    if (!in.is_number()) throw JsonReadError("", "expected a number, got " + JsonKindName(in));
    double d = in.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw JsonReadError("", "a float out of range: " + in.dump());
    }
    v = static_cast<float>(d);
}
void ReadScalar(const Json& in, std::string& v) {
    if (!in.is_string()) throw JsonReadError("", "expected a string, got " + JsonKindName(in));
    v = in.get<std::string>();
}

Json ParseText(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw JsonReadError("", "the text is not valid JSON");
    return j;
}

}  // namespace ZR::Proto
