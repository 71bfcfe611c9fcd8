#include "game/base/json/Record.h"

#include <charconv>
#include <cstdlib>

namespace ZR::JsonLayer {

namespace detail {

void WrongType(const char* expected, const Value& value) {
    throw ReadError({}, std::string("expected ") + expected + ", got " + value.KindText());
}
void OutOfRange(const Value& value) { throw ReadError({}, "integer " + value.Text() + " out of range"); }
void NotAnInteger(const Value& value) { throw ReadError({}, "expected an integer, got " + value.Text()); }
void FloatOutOfRange(const Value& value) { throw ReadError({}, "a float out of range: " + value.Text()); }

}  // namespace detail

void WriteScalar(OJson& out, bool v) { out = v; }
void WriteScalar(OJson& out, std::int32_t v) { out = v; }
void WriteScalar(OJson& out, std::int64_t v) { out = v; }
void WriteScalar(OJson& out, double v) {
    // JSON has no NaN or infinity; such a value goes out as 0.
    out = std::isfinite(v) ? v : 0.0;
}
void WriteScalar(OJson& out, float v) {
    if (!std::isfinite(v)) {
        out = 0.0;
        return;
    }
    // The shortest text that reads back as this float, so 0.1f goes out as 0.1.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = '\0';
    out = std::strtod(buf, nullptr);
}
void WriteScalar(OJson& out, const std::string& v) { out = v; }

}  // namespace ZR::JsonLayer
