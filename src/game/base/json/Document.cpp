#include "game/base/json/Document.h"

#include "game/base/ZRException.h"

#include <array>
#include <atomic>
#include <cstring>

#include <simdjson.h>

namespace ZR::JsonLayer {

namespace {

std::atomic<std::size_t> g_parseCount{0};

static_assert(sizeof(simdjson::dom::element) <= sizeof(detail::SimdRef), "the view holds a simdjson element");
static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);
static_assert(Document::kPadding >= simdjson::SIMDJSON_PADDING);

simdjson::dom::element Element(const detail::SimdRef& ref) {
    simdjson::dom::element e;
    std::memcpy(static_cast<void*>(&e), ref.bytes, sizeof e);
    return e;
}

detail::SimdRef Ref(const simdjson::dom::element& e) {
    detail::SimdRef ref{};
    std::memcpy(ref.bytes, static_cast<const void*>(&e), sizeof e);
    return ref;
}

// One parser per thread, reused: it keeps its index buffers between parses.
simdjson::dom::parser& ThreadParser() {
    thread_local simdjson::dom::parser parser = [] {
        simdjson::dom::parser p;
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

// The kind of each element type, by the type's character code: one table read in place of a
// switch, whose jump mispredicts when a record's fields alternate between kinds.
constexpr std::array<Kind, 256> kKindOfType = [] {
    std::array<Kind, 256> kinds{};  // Null for every code that is no element type
    using T = simdjson::dom::element_type;
    kinds[static_cast<unsigned char>(T::ARRAY)] = Kind::Array;
    kinds[static_cast<unsigned char>(T::OBJECT)] = Kind::Object;
    kinds[static_cast<unsigned char>(T::INT64)] = Kind::Int;
    kinds[static_cast<unsigned char>(T::UINT64)] = Kind::Uint;
    kinds[static_cast<unsigned char>(T::DOUBLE)] = Kind::Double;
    kinds[static_cast<unsigned char>(T::STRING)] = Kind::String;
    kinds[static_cast<unsigned char>(T::BOOL)] = Kind::Bool;
    kinds[static_cast<unsigned char>(T::NULL_VALUE)] = Kind::Null;
    return kinds;
}();

Kind SimdKind(const SimdRef& ref) { return kKindOfType[static_cast<unsigned char>(Element(ref).type())]; }
bool SimdBool(const SimdRef& ref) { return Element(ref).get_bool().value_unsafe(); }
std::int64_t SimdInt(const SimdRef& ref) { return Element(ref).get_int64().value_unsafe(); }
std::uint64_t SimdUint(const SimdRef& ref) { return Element(ref).get_uint64().value_unsafe(); }
double SimdDouble(const SimdRef& ref) { return Element(ref).get_double().value_unsafe(); }
std::string_view SimdString(const SimdRef& ref) { return Element(ref).get_string().value_unsafe(); }
std::size_t SimdSize(const SimdRef& ref) {
    const auto e = Element(ref);
    simdjson::dom::array array;
    if (e.get_array().get(array) == simdjson::SUCCESS) return array.size();
    simdjson::dom::object object;
    if (e.get_object().get(object) == simdjson::SUCCESS) return object.size();
    return 0;
}
void SimdForEachMember(const SimdRef& ref, void* ctx, MemberFn fn) {
    simdjson::dom::object object;
    if (Element(ref).get_object().get(object) != simdjson::SUCCESS) return;
    for (const auto field : object) fn(ctx, field.key, Value::FromSimd(Ref(field.value)));
}
void SimdForEachElement(const SimdRef& ref, void* ctx, ElementFn fn) {
    simdjson::dom::array array;
    if (Element(ref).get_array().get(array) != simdjson::SUCCESS) return;
    std::size_t i = 0;
    for (const auto e : array) fn(ctx, i++, Value::FromSimd(Ref(e)));
}
bool SimdFind(const SimdRef& ref, std::string_view key, Value& out) {
    const auto e = Element(ref);
    if (!e.is_object()) return false;
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS) return false;
    simdjson::dom::element found;
    if (object.at_key(key).get(found) != simdjson::SUCCESS) return false;
    out = Value::FromSimd(Ref(found));
    return true;
}
std::string SimdText(const SimdRef& ref) { return simdjson::minify(Element(ref)); }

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
            Value out;
            if (!detail::SimdFind(simd_, key, out)) return std::nullopt;
            return out;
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
    simdjson::padded_string copy;
};

Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Document::Parse(std::string_view text) { return ParseBytes(text.data(), text.size(), false); }

bool Document::Parse(const std::string& text) {
    return ParseBytes(text.data(), text.size(), text.capacity() >= text.size() + kPadding);
}

bool Document::ParseBytes(const char* data, std::size_t size, bool padded) {
    ++g_parseCount;
    ok_ = false;
    error_.clear();
    if (!impl_) impl_ = std::make_unique<Impl>();
    if (!padded) {
        impl_->copy = simdjson::padded_string(data, size);
        data = impl_->copy.data();
    }
    simdjson::dom::element root;
    const auto code = ThreadParser().parse_into_document(impl_->doc, data, size, false).get(root);
    if (!padded) impl_->copy = simdjson::padded_string();
    if (code == simdjson::DEPTH_ERROR) {
        error_ = "JSON nested more than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    if (code != simdjson::SUCCESS) {
        error_ = std::string("not valid JSON: ") + simdjson::error_message(code);
        return false;
    }
    ok_ = true;
    return true;
}

Value Document::Root() const {
    if (!ok_) throw ZRException("JSON document: read before a successful parse");
    return Value::FromSimd(Ref(impl_->doc.root()));
}

std::size_t Document::ParseCount() { return g_parseCount.load(); }

std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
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
