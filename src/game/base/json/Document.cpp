/*
 * Parses JSON text with simdjson into a tape and answers lookups on it, or on nlohmann values,
 * through one value view. Each Parse variant ends in ParseBytes, which makes sure the text has
 * padding, runs the thread's parser and records either success or an error text. Root then hands
 * out views that point into the document's own buffers, so they hold until that document is parsed
 * again or destroyed. Finished documents pass their buffers to later ones on the same thread.
 */
#include "game/base/json/Document.h"

#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include <simdjson.h>

namespace ZR::JsonLayer {

namespace {

// Atomic because documents may be parsed on several threads at once; failed parses count too.
std::atomic<std::size_t> g_parseCount{0};

// simdjson may read past the end of the text, so the padding promised here must cover what it
// needs.
static_assert(Document::kPadding >= simdjson::SIMDJSON_PADDING);
// The value view reads the tape by these type characters.
static_assert(static_cast<char>(simdjson::dom::element_type::ARRAY) == '[' &&
              static_cast<char>(simdjson::dom::element_type::OBJECT) == '{' &&
              static_cast<char>(simdjson::dom::element_type::INT64) == 'l' &&
              static_cast<char>(simdjson::dom::element_type::UINT64) == 'u' &&
              static_cast<char>(simdjson::dom::element_type::DOUBLE) == 'd' &&
              static_cast<char>(simdjson::dom::element_type::STRING) == '"' &&
              static_cast<char>(simdjson::dom::element_type::BOOL) == 't' &&
              static_cast<char>(simdjson::dom::element_type::NULL_VALUE) == 'n');

// One parser per thread, reused: it keeps its index buffers between parses.
simdjson::dom::parser& ThreadParser() {
    thread_local simdjson::dom::parser parser = [] {
        simdjson::dom::parser p;
        // The depth set here is the limit behind the DEPTH_ERROR that ParseBytes reports.
        if (p.allocate(4096, kMaxDepth) != simdjson::SUCCESS) throw ZRException("JSON parser: out of memory");
        return p;
    }();
    return parser;
}

}  // namespace

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "boolean";
        case Kind::Int:
        case Kind::Uint:
        case Kind::Double: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "null";
}

namespace detail {

// Numbers as simdjson writes them (the shortest text that reads back the same double); other
// values through nlohmann. For error texts.
std::string SimdText(const SimdRef& ref) {
    const Value value = Value::FromSimd(ref.tape, ref.index);
    switch (ref.Type()) {
        case 'l': return std::to_string(value.GetInt());
        case 'u': return std::to_string(value.GetUint());
        case 'd': {
            char buffer[64];
            // to_chars writes no NUL, so the length comes from the returned end.
            const char* end = simdjson::internal::to_chars(buffer, nullptr, value.GetDouble());
            return std::string(buffer, static_cast<std::size_t>(end - buffer));
        }
        default: return value.ToNlohmann<nlohmann::json>().dump();
    }
}

}  // namespace detail

std::optional<Value> Value::Find(std::string_view key) const {
    switch (src_) {
        case Src::Plain: {
            if (!plain_->is_object()) return std::nullopt;
            auto it = plain_->find(key);
            if (it == plain_->end()) return std::nullopt;
            return Value(*it);
        }
        case Src::Ordered: {
            if (!ordered_->is_object()) return std::nullopt;
            auto it = ordered_->find(key);
            if (it == ordered_->end()) return std::nullopt;
            return Value(*it);
        }
        case Src::Simd: {
            if (simd_.Type() != '{') return std::nullopt;
            // On the tape a key takes one word and its value starts at the next. For {"a":1,"b":2}
            // the object is at 1, "a" at 2 and its number at 3 and 4, so After() leads to "b" at
            // 5. Nested values are stepped over whole, and of duplicate keys the first wins.
            for (std::uint64_t i = simd_.index + 1, end = simd_.End(); i < end;) {
                const Value value = FromSimd(simd_.tape, i + 1);
                if (detail::SimdRef{simd_.tape, i}.String() == key) return value;
                i = value.simd_.After();
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string Value::Text() const {
    switch (src_) {
        case Src::Plain: return plain_->dump();
        case Src::Ordered: return ordered_->dump();
        case Src::Simd: return detail::SimdText(simd_);
    }
    return {};
}

// ---- Document ----

struct Document::Impl {
    simdjson::dom::document doc;
    // A text without spare bytes after it is copied here to be parsed.
    std::unique_ptr<char[]> copy;
    std::size_t copyCapacity = 0;
    detail::Tape tape;

    // Replies are parsed one after another: a few finished documents of modest size give their
    // buffers to the next ones on the same thread.
    static constexpr std::size_t kSpareCapacity = std::size_t{1} << 20;
    static constexpr std::size_t kSpareCount = 4;
    struct Spares {
        std::vector<std::unique_ptr<Impl>> list;
        // A Document destroyed later in the thread's exit must not touch the list once it is gone.
        // The flag is a plain bool with no destructor, so it can still be read then.
        ~Spares() { Gone() = true; }
    };
    static bool& Gone() {
        thread_local bool gone = false;  // past the end of the thread's spares
        return gone;
    }
    static Spares& ThreadSpares() {
        thread_local Spares spares;
        return spares;
    }
    static std::unique_ptr<Impl> Take() {
        if (!Gone()) {
            auto& list = ThreadSpares().list;
            if (!list.empty()) {
                std::unique_ptr<Impl> impl = std::move(list.back());
                list.pop_back();
                return impl;
            }
        }
        return std::make_unique<Impl>();
    }
    static void Give(std::unique_ptr<Impl> impl) {
        // Whatever is not kept is freed on return: buffers above 1 MiB, and those arriving when
        // four are already held.
        if (Gone() || impl->doc.capacity() > kSpareCapacity || impl->copyCapacity > kSpareCapacity) return;
        auto& list = ThreadSpares().list;
        if (list.size() < kSpareCount) list.push_back(std::move(impl));
    }
};

Document::Document() = default;
Document::~Document() {
    if (impl_) Impl::Give(std::move(impl_));
}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

// A view cannot tell what follows its text, so this one is copied.
bool Document::Parse(std::string_view text) { return ParseBytes(text.data(), text.size(), false); }

// Spare capacity of the string serves as the padding and saves the copy.
bool Document::Parse(const std::string& text) {
    return ParseBytes(text.data(), text.size(), text.capacity() >= text.size() + kPadding);
}

// The caller vouches for kPadding readable bytes after the text.
bool Document::ParsePadded(std::string_view text) { return ParseBytes(text.data(), text.size(), true); }

bool Document::ParseBytes(const char* data, std::size_t size, bool padded) {
    ++g_parseCount;
    // Cleared first, so that after a failed parse Root throws instead of showing the previous
    // document.
    ok_ = false;
    error_.clear();
    if (!impl_) impl_ = Impl::Take();
    if (!padded) {
        if (impl_->copyCapacity < size + kPadding) {
            // The old buffer goes before the new one is allocated, so the two never coexist, and
            // the capacity stays truthful if the allocation throws.
            impl_->copy.reset();
            impl_->copyCapacity = 0;
            impl_->copy.reset(new char[size + kPadding]);
            impl_->copyCapacity = size + kPadding;
        }
        std::memcpy(impl_->copy.get(), data, size);
        std::memset(impl_->copy.get() + size, 0, kPadding);
        data = impl_->copy.get();
    }
    simdjson::dom::element root;
    // `false` tells simdjson not to make its own padded copy, as the padding is already there.
    const auto code = ThreadParser().parse_into_document(impl_->doc, data, size, false).get(root);
    // Strings were unescaped into the document's own buffer, so the text is no longer needed.
    if (impl_->copyCapacity > Impl::kSpareCapacity) {
        // A large copy is not kept past its parse.
        impl_->copy.reset();
        impl_->copyCapacity = 0;
    }
    if (code == simdjson::DEPTH_ERROR) {
        error_ = "JSON nested more than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    if (code != simdjson::SUCCESS) {
        error_ = std::string("not valid JSON: ") + simdjson::error_message(code);
        return false;
    }
    // Set again after each parse, since simdjson may have reallocated the buffers.
    impl_->tape = {impl_->doc.tape.get(), impl_->doc.string_buf.get(), &impl_->doc};
    ok_ = true;
    return true;
}

Value Document::Root() const {
    if (!ok_) throw ZRException("JSON document: read before a successful parse");
    return Value::FromSimd(&impl_->tape, 1);  // the root value follows the tape's first word
}

std::size_t Document::ParseCount() { return g_parseCount.load(); }

// Counts brackets outside strings without checking that the JSON is valid. "[[1],{}]" gives 2, and
// a bare number gives 0. Past `limit` it stops at once and returns limit + 1, which is enough to
// tell that the text is too deep.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace ZR::JsonLayer
