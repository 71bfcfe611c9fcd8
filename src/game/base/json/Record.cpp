#include "game/base/json/Record.h"

#include <nlohmann/json.hpp>

#include "game/base/json/RecordFields.h"
#include "game/base/json/RecordWrite.h"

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

void ReadRaw(const Value& in, nlohmann::json& out) { out = in.ToNlohmann<nlohmann::json>(); }
void ReadRaw(const Value& in, OJson& out) { out = in.ToNlohmann<OJson>(); }

void FieldTable::Add(const Field& field) {
    index_[field.name] = fields_.size();
    fields_.push_back(field);
}

namespace {
// Keys are short: compared in line, the length first.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}
}  // namespace

const FieldTable::Field* FieldTable::Find(std::string_view key, std::size_t& hint) const {
    if (hint < fields_.size() && SameKey(fields_[hint].name, key)) return &fields_[hint++];
    // A row that leaves out a field or two: the next few fields, then the index.
    for (std::size_t i = hint + 1; i < fields_.size() && i < hint + 4; ++i) {
        if (SameKey(fields_[i].name, key)) {
            hint = i + 1;
            return &fields_[i];
        }
    }
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    hint = it->second + 1;
    return &fields_[it->second];
}

void FieldTable::Read(void* record, const Value& object, const Policy& p) const {
    std::size_t hint = 0;
    object.ForEachMember([&](std::string_view key, const Value& value) {
        const Field* field = Find(key, hint);
        if (!field) return;
        if (!p.nullIsValue && value.IsNull()) return;
        try {
            field->read(field->at(record), value, p);
        } catch (const ReadError& e) {
            throw e.Within(key);
        }
    });
}

void FieldTable::Write(OJson& out, const void* record) const {
    for (const Field& f : fields_) {
        OJson value;
        f.write(value, f.at(const_cast<void*>(record)));
        out[std::string(f.name)] = std::move(value);
    }
}

}  // namespace detail

void WritePlainVia(nlohmann::json& out, void (*write)(OJson&, const void*), const void* record) {
    OJson ordered;
    write(ordered, record);
    out = nlohmann::json(ordered);
}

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
