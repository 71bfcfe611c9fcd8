#include "game/base/json/Record.h"

#include <nlohmann/json.hpp>

#include "game/base/json/RecordFields.h"
#include "game/base/json/RecordWrite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <limits>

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
    const std::size_t at = fields_.size();
    index_[field.name] = at;
    fields_.push_back(field);
    next_.push_back(kNoField);
    std::uint16_t& slot = slots_[Slot(field.name)];
    if (slot == kNoField || (slot != kShared && fields_[slot - 1u].name == field.name)) {
        // A name listed twice reads into its last field, as the index says.
        slot = at + 1u < kShared ? static_cast<std::uint16_t>(at + 1u) : kShared;
    } else {
        slot = kShared;
    }
}

void FieldTable::SetOffsets(void* probe) {
    for (Field& f : fields_) {
        f.offset = static_cast<std::size_t>(static_cast<char*>(f.at(probe)) - static_cast<char*>(probe));
    }
}

namespace {
// Keys are short: compared in line, the length first, then in words that may overlap (every
// load lies within both keys).
template <class W>
[[gnu::always_inline]] inline W LoadWord(const char* at) {
    W w;
    std::memcpy(&w, at, sizeof w);
    return w;
}
[[gnu::always_inline]] inline bool SameKey(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (LoadWord<std::uint64_t>(x + i) != LoadWord<std::uint64_t>(y + i)) return false;
        }
        return LoadWord<std::uint64_t>(x + n - 8) == LoadWord<std::uint64_t>(y + n - 8);
    }
    if (n >= 4) {
        return LoadWord<std::uint32_t>(x) == LoadWord<std::uint32_t>(y) &&
               LoadWord<std::uint32_t>(x + n - 4) == LoadWord<std::uint32_t>(y + n - 4);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return false;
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
    return Lookup(key, hint);
}

const FieldTable::Field* FieldTable::Lookup(std::string_view key, std::size_t& hint) const {
    const std::uint16_t slot = slots_[Slot(key)];
    if (slot == kNoField) return nullptr;  // no field's name falls there
    std::size_t at;
    if (slot != kShared) {
        at = slot - 1u;
        if (!SameKey(fields_[at].name, key)) return nullptr;  // the one name there is another
    } else {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        at = it->second;
    }
    hint = at + 1;
    return &fields_[at];
}

[[gnu::always_inline]] inline const FieldTable::Field* FieldTable::Match(std::string_view key, std::size_t& after) const {
    const Field* const fields = fields_.data();
    const std::size_t count = fields_.size();
    std::atomic_ref<std::uint16_t> guess(next_[after]);
    const std::uint16_t was = guess.load(std::memory_order_relaxed);
    if (was != kNoField && SameKey(fields[was - 1u].name, key)) {
        after = was;
        return &fields[was - 1u];
    }
    std::size_t hint = after;
    const Field* field = hint < count && SameKey(fields[hint].name, key) ? &fields[hint] : Find(key, hint);
    if (!field) return nullptr;
    const auto now = static_cast<std::uint16_t>(field - fields + 1);
    if (count < kShared) guess.store(now, std::memory_order_relaxed);
    after = now;
    return field;
}

[[gnu::always_inline]] inline void FieldTable::ReadField(void* record, const Field& field, std::string_view key,
                                                        const Value& value, const Policy& p) const {
    if (!p.nullIsValue && value.IsNull()) return;
    try {
        void* member = field.offset != kNoOffset ? static_cast<char*>(record) + field.offset : field.at(record);
        field.read(member, value, p);
    } catch (const ReadError& e) {
        throw e.Within(key);
    }
}

namespace {
// A value on a simdjson tape, read from local copies of the tape's arrays (see ReadTape).
struct TapeAt {
    const std::uint64_t* words;
    const std::uint8_t* strings;
    std::uint64_t index;

    [[gnu::always_inline]] std::uint64_t Word() const { return words[index]; }
    [[gnu::always_inline]] std::uint64_t Next() const { return words[index + 1]; }
    [[gnu::always_inline]] std::string_view String() const {
        const std::uint8_t* at = strings + (Word() & 0x00FFFFFFFFFFFFFFu);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }
};

// The usual value of a plain field, set in line: true when the value (of tape type `t`) is
// one (a number of the field's range, a boolean, a string), false for any other value, which
// the field's reader takes (and refuses or skips as the policy says). What is set is what that
// reader would set.
[[gnu::always_inline]] inline bool ReadPlain(char* member, FieldTable::Plain plain, char t, const TapeAt& at) {
    switch (plain) {
        case FieldTable::Plain::None: return false;
        case FieldTable::Plain::Int32: {
            using L = std::numeric_limits<std::int32_t>;
            std::int32_t v;
            if (t == 'l') {
                const auto n = static_cast<std::int64_t>(at.Next());
                if (n < L::min() || n > L::max()) return false;
                v = static_cast<std::int32_t>(n);
            } else if (t == 'u') {
                const std::uint64_t n = at.Next();
                if (n > static_cast<std::uint64_t>(L::max())) return false;
                v = static_cast<std::int32_t>(n);
            } else {
                return false;
            }
            std::memcpy(member, &v, sizeof v);
            return true;
        }
        case FieldTable::Plain::Int64: {
            std::int64_t v;
            if (t == 'l') {
                v = static_cast<std::int64_t>(at.Next());
            } else if (t == 'u' && at.Next() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                v = static_cast<std::int64_t>(at.Next());
            } else {
                return false;
            }
            std::memcpy(member, &v, sizeof v);
            return true;
        }
        case FieldTable::Plain::Bool:
            if (t != 't' && t != 'f') return false;
            *reinterpret_cast<bool*>(member) = t == 't';
            return true;
        case FieldTable::Plain::Float:
        case FieldTable::Plain::Double: {
            double d;
            if (t == 'd') {
                d = std::bit_cast<double>(at.Next());
            } else if (t == 'l') {
                d = static_cast<double>(static_cast<std::int64_t>(at.Next()));
            } else if (t == 'u') {
                d = static_cast<double>(at.Next());
            } else {
                return false;
            }
            if (plain == FieldTable::Plain::Double) {
                std::memcpy(member, &d, sizeof d);
                return true;
            }
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
            const auto f = static_cast<float>(d);
            std::memcpy(member, &f, sizeof f);
            return true;
        }
        case FieldTable::Plain::String: {
            if (t != '"') return false;
            detail::SetString(*reinterpret_cast<std::string*>(member), at.String());
            return true;
        }
        case FieldTable::Plain::Arena: {
            if (t != '"') return false;
            detail::SetString(*reinterpret_cast<ArenaString*>(member), at.String());
            return true;
        }
    }
    return false;
}
}  // namespace

namespace {
// From a member's key to the next member's key, by the tape type of the member's value: past
// the key and a number's two words or another scalar's one; 0 for an object or an array, whose
// word holds where it ends.
constexpr auto kTapeStep = [] {
    std::array<std::uint8_t, 256> steps{};
    steps.fill(2);
    steps[static_cast<unsigned char>('{')] = 0;
    steps[static_cast<unsigned char>('[')] = 0;
    steps[static_cast<unsigned char>('l')] = 3;
    steps[static_cast<unsigned char>('u')] = 3;
    steps[static_cast<unsigned char>('d')] = 3;
    return steps;
}();
}  // namespace

void FieldTable::ReadTape(void* record, const SimdRef& object, const Policy& p) const {
    if (object.Type() != '{') return;
    const Tape* const tape = object.tape;
    // In locals: the members set below may alias anything in memory, so fields of this table
    // or of the tape would be loaded again at every key.
    const std::uint64_t* const words = tape->words;
    const std::uint8_t* const strings = tape->strings;
    const Field* const fields = fields_.data();
    std::uint16_t* const next = next_.data();
    char* const base = static_cast<char*>(record);
    std::size_t after = 0;
    for (std::uint64_t i = object.index + 1, end = object.End(); i < end;) {
        const std::string_view key = TapeAt{words, strings, i}.String();
        const TapeAt at{words, strings, i + 1};
        const std::uint64_t word = at.Word();
        const char t = static_cast<char>(word >> 56);
        const std::uint8_t step = kTapeStep[static_cast<unsigned char>(t)];
        i = step != 0 ? i + step : word & 0xFFFFFFFFu;
        // The field that followed the last one in the last object, as Match tries first.
        const Field* field;
        const std::uint16_t was = std::atomic_ref<std::uint16_t>(next[after]).load(std::memory_order_relaxed);
        if (was != kNoField && SameKey(fields[was - 1u].name, key)) {
            field = &fields[was - 1u];
            after = was;
        } else if (!(field = Match(key, after))) {
            continue;
        }
        if (field->offset != kNoOffset) {
            char* const member = base + field->offset;
            if (ReadPlain(member, field->plain, t, at)) continue;
            if (field->usual != Kind::Null && kKindOfTapeType[static_cast<unsigned char>(t)] == field->usual) {
                try {
                    field->readUsual(member, Value::FromSimd(tape, at.index), p);
                } catch (const ReadError& e) {
                    throw e.Within(key);
                }
                continue;
            }
        }
        ReadField(record, *field, key, Value::FromSimd(tape, at.index), p);
    }
}

void FieldTable::Read(void* record, const Value& object, const Policy& p) const {
    if (const SimdRef* simd = object.Simd()) return ReadTape(record, *simd, p);
    std::size_t after = 0;
    object.ForEachMember([&](std::string_view key, const Value& value) {
        if (const Field* field = Match(key, after)) ReadField(record, *field, key, value, p);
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

SharedRecordBlock::~SharedRecordBlock() {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        if (it->object) it->destroy(it->object);
    }
}

void* SharedRecordBlock::AllocateInNewChunk(std::size_t size, std::size_t align) {
    // Chunks grow from a few records' worth to a quarter of a megabyte; a record larger than
    // that gets a chunk of its own.
    constexpr std::size_t kFirstChunk = std::size_t{4} << 10;
    constexpr std::size_t kLargestChunk = std::size_t{256} << 10;
    chunkSize_ = chunkSize_ == 0 ? kFirstChunk : std::min(chunkSize_ * 2, kLargestChunk);
    const std::size_t bytes = std::max(chunkSize_, size + align);
    chunks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[bytes]));
    std::byte* const start = chunks_.back().get();
    const std::size_t skip = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(start)) & (align - 1);
    next_ = start + skip + size;
    left_ = bytes - skip - size;
    return start + skip;
}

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
