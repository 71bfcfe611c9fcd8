#include "game/base/gamedata/Bundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#include <immintrin.h>
#endif

#include "game/base/encoding/Zlib.h"
#include "game/base/json/Document.h"

namespace GameData {
namespace {

// Reads {"files": [{"name": ..., "jsonstr": ...}, ...]} in one pass without building a
// document: the table texts are unescaped straight into the bundle, and every other value is
// checked and skipped. A bundle is a few large strings, so this is mostly a fast string scan.
class BundleReader {
public:
    explicit BundleReader(std::string_view text) : s_(text) {}

    FileBundle Read() {
        FileBundle bundle;
        Ws();
        if (pos_ >= s_.size()) Invalid();
        if (s_[pos_] != '{') {
            if (std::string_view("[\"-0123456789tfn").find(s_[pos_]) != std::string_view::npos) {
                SkipValue(0);
                Ws();
                if (pos_ == s_.size()) Fail("the bundle is not a JSON object");
            }
            Invalid();
        }
        ++pos_;
        ForEachMember([&](const std::string& key) {
            if (key != "files") return SkipValue(1);
            if (Literal("null")) return;
            if (Peek() != '[') Fail("files: expected an array, got " + TypeHere());
            ++pos_;
            ForEachElement([&](std::size_t index) {
                if (Peek() != '{') Fail("files[" + std::to_string(index) + "]: expected an object, got " + TypeHere());
                ++pos_;
                FileObj& file = bundle.files.emplace_back();
                ForEachMember([&](const std::string& fileKey) {
                    std::string* target = fileKey == "name" ? &file.name : fileKey == "jsonstr" ? &file.jsonstr : nullptr;
                    if (!target) return SkipValue(3);
                    if (Literal("null")) return;
                    if (Peek() != '"') {
                        Fail("files[" + std::to_string(index) + "]." + fileKey + ": expected a string, got " + TypeHere());
                    }
                    *target = String();
                    // Room for the table parser to read the text in place.
                    if (target == &file.jsonstr) target->reserve(target->size() + ZR::JsonLayer::Document::kPadding);
                });
            });
        });
        Ws();
        if (pos_ != s_.size()) Invalid();
        return bundle;
    }

private:
    static constexpr int kMaxDepth = 256;

    [[noreturn]] void Invalid() const { Fail("not valid JSON at byte " + std::to_string(pos_)); }
    [[noreturn]] static void Fail(const std::string& message) { throw ZRException("Game-data bundle: " + message); }

    void Ws() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
    }
    char Peek() {
        Ws();
        if (pos_ >= s_.size()) Invalid();
        return s_[pos_];
    }
    bool Literal(std::string_view word) {
        Ws();
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    std::string TypeHere() {
        switch (Peek()) {
            case '{': return "an object";
            case '[': return "an array";
            case '"': return "a string";
            case 't':
            case 'f': return "a boolean";
            case 'n': return "null";
            default: return "a number";
        }
    }

    // After '{': calls `member(key)` with the position at each value.
    template <class F>
    void ForEachMember(F&& member) {
        if (Peek() == '}') {
            ++pos_;
            return;
        }
        for (;;) {
            if (Peek() != '"') Invalid();
            const std::string key = String();
            if (Peek() != ':') Invalid();
            ++pos_;
            Ws();
            member(key);
            const char c = Peek();
            ++pos_;
            if (c == '}') return;
            if (c != ',') Invalid();
        }
    }

    // After '[': calls `element(index)` with the position at each element.
    template <class F>
    void ForEachElement(F&& element) {
        if (Peek() == ']') {
            ++pos_;
            return;
        }
        for (std::size_t index = 0;; ++index) {
            Ws();
            element(index);
            const char c = Peek();
            ++pos_;
            if (c == ']') return;
            if (c != ',') Invalid();
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    unsigned ReadHex4() {
        if (pos_ + 4 > s_.size()) Invalid();
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(s_[pos_ + static_cast<std::size_t>(i)]);
            if (h < 0) Invalid();
            v = v * 16 + static_cast<unsigned>(h);
        }
        pos_ += 4;
        return v;
    }
    static void AppendUtf8(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // At '"': the unescaped string.
    std::string String() {
        ++pos_;
        std::string out;
        for (;;) {
            const std::size_t start = pos_;
            while (pos_ < s_.size()) {
                const auto c = static_cast<unsigned char>(s_[pos_]);
                if (c == '"' || c == '\\' || c < 0x20) break;
                ++pos_;
            }
            out.append(s_.data() + start, pos_ - start);
            if (pos_ >= s_.size() || static_cast<unsigned char>(s_[pos_]) < 0x20) Invalid();
            if (s_[pos_] == '"') {
                ++pos_;
                return out;
            }
            ++pos_;  // the backslash
            if (pos_ >= s_.size()) Invalid();
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    char32_t cp = ReadHex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (s_.substr(pos_, 2) != "\\u") Invalid();
                        pos_ += 2;
                        const unsigned low = ReadHex4();
                        if (low < 0xDC00 || low > 0xDFFF) Invalid();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        Invalid();
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: Invalid();
            }
        }
    }

    void Number() {
        const auto digit = [&] { return pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; };
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        if (!digit()) Invalid();
        if (s_[pos_] == '0') {
            ++pos_;
        } else {
            while (digit()) ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (!digit()) Invalid();
            while (digit()) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digit()) Invalid();
            while (digit()) ++pos_;
        }
    }

    void SkipValue(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply at byte " + std::to_string(pos_));
        switch (Peek()) {
            case '{':
                ++pos_;
                ForEachMember([&](const std::string&) { SkipValue(depth + 1); });
                return;
            case '[':
                ++pos_;
                ForEachElement([&](std::size_t) { SkipValue(depth + 1); });
                return;
            case '"': String(); return;
            case 't':
                if (!Literal("true")) Invalid();
                return;
            case 'f':
                if (!Literal("false")) Invalid();
                return;
            case 'n':
                if (!Literal("null")) Invalid();
                return;
            default: Number(); return;
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// Reads a bundle of the usual shape, {"files": [{"name": "...", "jsonstr": "..."}, ...]}, in its
// own writable buffer: each string is unescaped over its escaped form, so the table texts are
// views into the buffer and nothing is copied. A table text is followed by the rest of the
// buffer, at least `Document::kPadding` bytes, so the table parser reads it in place as well.
// Any other text (other members, other types, text that is not JSON) returns false; the buffer
// is spoilt then, and the caller reads a fresh copy with the full reader, which names the fault.
class InPlaceBundleReader {
public:
    // `size` bytes of bundle followed by zeroed padding.
    InPlaceBundleReader(char* data, std::size_t size) : p_(data), end_(data + size) {
#if defined(__SSE2__)
        pack_ = __builtin_cpu_supports("ssse3");
        wide_ = pack_ && __builtin_cpu_supports("avx2");
        widest_ = wide_ && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2");
#endif
    }

    bool Read(std::vector<FileBundleView::File>& files) {
        if (!Take('{') || !Key("files") || !Take(':') || !Take('[')) return false;
        if (!Take(']')) {
            do {
                FileBundleView::File& file = files.emplace_back();
                if (!File(file)) return false;
            } while (Take(','));
            if (!Take(']')) return false;
        }
        if (!Take('}')) return false;
        Ws();
        return p_ == end_;
    }

private:
    void Ws() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Take(char c) {
        Ws();
        if (p_ >= end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool Key(std::string_view key) {
        std::string_view got;
        return Take('"') && String(got) && got == key;
    }
    bool File(FileBundleView::File& file) {
        if (!Take('{')) return false;
        if (Take('}')) return true;
        do {
            std::string_view key;
            if (!Take('"') || !String(key) || !Take(':')) return false;
            std::string_view* target = key == "name" ? &file.name : key == "jsonstr" ? &file.jsonstr : nullptr;
            if (!target) return false;
            Ws();
            if (end_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0) {
                p_ += 4;
                *target = {};
            } else if (!Take('"') || !String(*target)) {
                return false;
            }
        } while (Take(','));
        return Take('}');
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool Hex4(const char* at, unsigned& v) const {
        if (end_ - at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(at[i]);
            if (h < 0) return false;
            v = v * 16 + static_cast<unsigned>(h);
        }
        return true;
    }
    static char* PutUtf8(char* w, char32_t cp) {
        if (cp < 0x80) {
            *w++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *w++ = static_cast<char>(0xC0 | (cp >> 6));
            *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *w++ = static_cast<char>(0xE0 | (cp >> 12));
            *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | (cp >> 18));
            *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        return w;
    }

    // The byte a two-byte escape stands for ("\\n" and the like), 0 for the others.
    static constexpr std::array<char, 256> kShortEscapes = [] {
        std::array<char, 256> table{};
        table['"'] = '"';
        table['\\'] = '\\';
        table['/'] = '/';
        table['b'] = '\b';
        table['f'] = '\f';
        table['n'] = '\n';
        table['r'] = '\r';
        table['t'] = '\t';
        return table;
    }();

    // Copies `n` bytes down from `src` to `dst`, `gap` = src - dst bytes lower. With a gap of 16
    // or more it copies in blocks that may write up to 15 bytes past the end, which still lie
    // below every byte not yet read.
    static void MoveDown(char* dst, const char* src, std::size_t n, std::size_t gap) {
        if (gap == 0) return;
#if defined(__SSE2__)
        if (gap >= 16) {
            for (std::size_t i = 0; i < n; i += 16) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
            }
            return;
        }
#endif
        for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
    }

#if defined(__SSE2__)
    // Bit i set where byte i of the 16 at `p` is a quote, a backslash or a control byte.
    static std::uint64_t Specials16(const char* p) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))),
                         _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block));
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(special)));
    }
#endif

#if defined(__SSE2__)
    // By mask of the bytes to keep of 8: the shuffle that packs them to the front (the rest
    // zeroed).
    static constexpr std::array<std::array<std::uint8_t, 8>, 256> kPackShuffles = [] {
        std::array<std::array<std::uint8_t, 8>, 256> table{};
        for (unsigned m = 0; m < 256; ++m) {
            unsigned n = 0;
            for (unsigned i = 0; i < 8; ++i) {
                if ((m >> i) & 1u) table[m][n++] = static_cast<std::uint8_t>(i);
            }
            while (n < 8) table[m][n++] = 0x80;
        }
        return table;
    }();

    // A table's text inside the bundle escapes each of its quotes and nothing else, mostly: a
    // run of blocks of 16 bytes whose only specials are escaped quotes (each backslash followed
    // by a quote, every quote after a backslash, no control byte) is unescaped by dropping the
    // backslashes and packing the rest down to `w`, with no branch per escape. A backslash in
    // a block's last byte escapes the next block's first. The run stops before the first other
    // block, with `r` at the backslash of a pair it split; every store lies below the end of
    // the block, which is read first. Each block's start is known before the one before it is
    // looked at, so the loads go ahead of the packing.
    [[gnu::target("ssse3")]] static void PackRun(char*& r, char*& w) {
        unsigned carried = 0;  // 1 when the last block ended in a backslash
        for (;;) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
            const auto mask = [&](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
            const unsigned backslashes = mask(_mm_cmpeq_epi8(block, _mm_set1_epi8('\\')));
            const unsigned quotes = mask(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')));
            const unsigned controls = mask(_mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block));
            if (controls != 0 || (((backslashes << 1) | carried) & 0xFFFFu) != quotes) break;
            const unsigned keep = ~backslashes & 0xFFFFu;
            const __m128i low = _mm_shuffle_epi8(
                block, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPackShuffles[keep & 0xFFu].data())));
            const __m128i high = _mm_shuffle_epi8(
                block, _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPackShuffles[keep >> 8].data())),
                                    _mm_set1_epi8(8)));
            const auto lowCount = static_cast<std::size_t>(__builtin_popcount(keep & 0xFFu));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(w), low);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(w + lowCount), high);
            w += lowCount + static_cast<std::size_t>(__builtin_popcount(keep >> 8));
            r += 16;
            carried = backslashes >> 15;
        }
        if (carried != 0) {
            // The backslash lies past the packed bytes, where a store may have spoilt it.
            --r;
            *r = '\\';
        }
    }

    // The same in blocks of 32 bytes, each block's escaped quotes found by one compare of the
    // 32; the stores still lie below the block's end. It stops before the first block of 32
    // that is not all plain bytes and escaped quotes, whose first half PackRun may still take.
    [[gnu::target("avx2")]] static void PackRun32(char*& readAt, char*& writeAt) {
        // Local copies: the stores may not be taken to change them.
        char* r = readAt;
        char* w = writeAt;
        std::uint32_t carried = 0;
        for (;;) {
            const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r));
            const auto backslashes =
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('\\'))));
            const auto quotes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('"'))));
            const auto controls = static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(block, _mm256_set1_epi8(0x1F)), block)));
            if (controls != 0 || ((backslashes << 1) | carried) != quotes) break;
            const std::uint32_t keep = ~backslashes;
            const __m128i halves[2] = {_mm256_castsi256_si128(block), _mm256_extracti128_si256(block, 1)};
            for (int h = 0; h < 2; ++h) {
                const unsigned lowKeep = (keep >> (16 * h)) & 0xFFu;
                const unsigned highKeep = (keep >> (16 * h + 8)) & 0xFFu;
                const __m128i low = _mm_shuffle_epi8(
                    halves[h], _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPackShuffles[lowKeep].data())));
                const __m128i high = _mm_shuffle_epi8(
                    halves[h], _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPackShuffles[highKeep].data())),
                                            _mm_set1_epi8(8)));
                const auto lowCount = static_cast<std::size_t>(__builtin_popcount(lowKeep));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(w), low);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(w + lowCount), high);
                w += lowCount + static_cast<std::size_t>(__builtin_popcount(highKeep));
            }
            r += 32;
            carried = backslashes >> 31;
        }
        if (carried != 0) {
            --r;
            *r = '\\';
        }
        readAt = r;
        writeAt = w;
    }

    // The same in blocks of 64 bytes, each packed by one compress of the bytes to keep and one
    // store of 64 bytes at `w` (below the block's end, since `w` never passes `r`).
    [[gnu::target("avx512f,avx512bw,avx512vbmi2")]] static void PackRun64(char*& readAt, char*& writeAt) {
        char* r = readAt;
        char* w = writeAt;
        std::uint64_t carried = 0;
        for (;;) {
            const __m512i block = _mm512_loadu_si512(r);
            const std::uint64_t backslashes = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('\\'));
            const std::uint64_t quotes = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('"'));
            const std::uint64_t controls = _mm512_cmple_epu8_mask(block, _mm512_set1_epi8(0x1F));
            if (controls != 0 || ((backslashes << 1) | carried) != quotes) break;
            const std::uint64_t keep = ~backslashes;
            _mm512_storeu_si512(w, _mm512_maskz_compress_epi8(keep, block));
            w += static_cast<std::size_t>(__builtin_popcountll(keep));
            r += 64;
            carried = backslashes >> 63;
        }
        if (carried != 0) {
            --r;
            *r = '\\';
        }
        readAt = r;
        writeAt = w;
    }
#endif

    // Unescapes the string bytes at `r` down to `w` in chunks of 64, plain bytes and two-byte
    // escapes, up to the first byte it leaves to the caller: the closing quote, a control byte
    // (the zeroed padding too), a "\\u" escape, or an escape across two chunks. With `pack`
    // (the processor has the shuffle), blocks of plain bytes and escaped quotes go first, 32
    // bytes at a time with `wide`.
    static void Run(char*& r, char*& w, [[maybe_unused]] bool pack, [[maybe_unused]] bool wide,
                    [[maybe_unused]] bool widest) {
#if defined(__SSE2__)
        for (;;) {
            if (widest) PackRun64(r, w);
            if (wide) PackRun32(r, w);
            if (pack) PackRun(r, w);
            std::uint64_t special = Specials16(r) | Specials16(r + 16) << 16 | Specials16(r + 32) << 32 |
                                    Specials16(r + 48) << 48;
            std::size_t pos = 0;
            while (special != 0) {
                const auto k = static_cast<std::size_t>(__builtin_ctzll(special));
                MoveDown(w, r + pos, k - pos, static_cast<std::size_t>(r + pos - w));
                w += k - pos;
                const char escaped = k + 1 < 64 && r[k] == '\\' ? kShortEscapes[static_cast<unsigned char>(r[k + 1])] : 0;
                if (escaped == 0) {
                    r += k;
                    return;
                }
                *w++ = escaped;
                pos = k + 2;
                special = pos < 64 ? special & (~std::uint64_t{0} << pos) : 0;
            }
            MoveDown(w, r + pos, 64 - pos, static_cast<std::size_t>(r + pos - w));
            w += 64 - pos;
            r += 64;
        }
#else
        const std::size_t gap = static_cast<std::size_t>(r - w);
        for (;;) {
            const auto c = static_cast<unsigned char>(*r);
            if (c == '"' || c == '\\' || c < 0x20) return;
            if (gap != 0) *w = *r;
            ++r;
            ++w;
        }
#endif
    }

    // After the opening quote: unescapes the string over itself.
    bool String(std::string_view& out) {
        char* const start = p_;
#if defined(__SSE2__)
        // A short string (a key, a table's name) whose first special byte is its closing
        // quote, found by one compare; the padding after the text makes the 16 bytes readable.
        if (const std::uint64_t special = Specials16(p_); special != 0) {
            const auto k = static_cast<std::size_t>(__builtin_ctzll(special));
            if (p_[k] == '"' && p_ + k < end_) {
                out = std::string_view(start, k);
                p_ += k + 1;
                return true;
            }
        }
#endif
        char* r = p_;
        char* w = p_;
        for (;;) {
            Run(r, w, pack_, wide_, widest_);
            if (r >= end_) return false;
            if (*r == '"') {
                out = std::string_view(start, static_cast<std::size_t>(w - start));
                p_ = r + 1;
                return true;
            }
            if (*r != '\\' || end_ - r < 2) return false;  // a control byte, or the text ends
            const char e = r[1];
            r += 2;
            switch (e) {
                case '"': *w++ = '"'; break;
                case '\\': *w++ = '\\'; break;
                case '/': *w++ = '/'; break;
                case 'b': *w++ = '\b'; break;
                case 'f': *w++ = '\f'; break;
                case 'n': *w++ = '\n'; break;
                case 'r': *w++ = '\r'; break;
                case 't': *w++ = '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(r, cp)) return false;
                    r += 4;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (end_ - r < 6 || r[0] != '\\' || r[1] != 'u' || !Hex4(r + 2, low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                        r += 6;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    w = PutUtf8(w, cp);
                    break;
                }
                default: return false;
            }
        }
    }

    char* p_;
    char* const end_;
    bool pack_ = false;
    bool wide_ = false;    // the processor compares 32 bytes at once
    bool widest_ = false;  // and 64, and compresses bytes by a mask
};

// "not valid JSON", or the nesting limit it passes.
std::string TextOf(const ZR::JsonLayer::Document& document) {
    if (document.Error().rfind("not valid JSON", 0) == 0) return "not valid JSON";
    return "refused: " + document.Error();
}

}  // namespace

FileBundle ParseFileBundle(std::string_view json) {
    return BundleReader(json).Read();
}

bool ReadFileBundleInPlace(char* data, std::size_t size, std::vector<FileBundleView::File>& files) {
    return InPlaceBundleReader(data, size).Read(files);
}

FileBundleView ViewFileBundle(std::string_view json) {
    using ZR::JsonLayer::Kind;
    using ZR::JsonLayer::Value;
    FileBundleView view;
    // The fast path reads the bundle with the JSON parser and keeps views into its strings; any
    // text it does not take goes through the bundle reader, which names the fault.
    bool fast = view.document_.Parse(json) && view.document_.Root().GetKind() == Kind::Object;
    if (fast) {
        view.document_.Root().ForEachMember([&](std::string_view key, const Value& files) {
            if (!fast || key != "files" || files.IsNull()) return;
            if (files.GetKind() != Kind::Array) {
                fast = false;
                return;
            }
            files.ForEachElement([&](std::size_t, const Value& entry) {
                if (!fast) return;
                if (entry.GetKind() != Kind::Object) {
                    fast = false;
                    return;
                }
                FileBundleView::File& file = view.files.emplace_back();
                entry.ForEachMember([&](std::string_view fileKey, const Value& value) {
                    std::string_view* target = fileKey == "name" ? &file.name : fileKey == "jsonstr" ? &file.jsonstr : nullptr;
                    if (!target || value.IsNull()) return;
                    if (value.GetKind() != Kind::String) {
                        fast = false;
                        return;
                    }
                    *target = value.GetString();
                });
            });
        });
    }
    if (!fast) {
        view.files.clear();
        view.copied_ = std::make_unique<FileBundle>(ParseFileBundle(json));
        for (const FileObj& file : view.copied_->files) view.files.push_back({file.name, file.jsonstr});
    }
    return view;
}

namespace {

// A text row of the usual form, an object whose members are "key" and "value" holding strings
// (in any order, the last of a repeated one counting), set straight from the tape as the record
// reader would set them. False, with the row untouched, for any other row, which the reader
// then reads (and refuses with its error where it does not fit).
bool ReadPlainTextRow(const ZR::JsonLayer::Value& row, JsonObject::Text& text) {
    using ZR::JsonLayer::detail::SimdRef;
    const SimdRef* object = row.Simd();
    if (!object || object->Type() != '{') return false;
    const SimdRef* key = nullptr;
    const SimdRef* value = nullptr;
    SimdRef members[2];
    for (std::uint64_t i = object->index + 1, end = object->End(); i < end; i += 2) {
        const SimdRef name{object->tape, i};
        const SimdRef member{object->tape, i + 1};
        if (member.Type() != '"') return false;
        const std::string_view field = name.String();
        if (field.size() == 3 && std::memcmp(field.data(), "key", 3) == 0) {
            members[0] = member;
            key = &members[0];
        } else if (field.size() == 5 && std::memcmp(field.data(), "value", 5) == 0) {
            members[1] = member;
            value = &members[1];
        } else {
            return false;
        }
    }
    if (key) ZR::JsonLayer::detail::SetString(text.key, key->String());
    if (value) ZR::JsonLayer::detail::SetString(text.value, value->String());
    return true;
}

// Reads the rows of the text file with `document`, which the load goes on to use for its
// tables, appending each to `rows` (a deque or a vector with room made for `count` rows
// first); a padded text is read in place.
template <class Rows>
void ReadTextRows(std::string_view json, bool padded, ZR::JsonLayer::Document& document, Rows& rows) {
    using ZR::JsonLayer::Kind;
    using ZR::JsonLayer::Value;
    if (!(padded ? document.ParsePadded(json) : document.Parse(json))) {
        throw ZRException("Text data: " + TextOf(document));
    }
    const Value root = document.Root();
    if (root.GetKind() != Kind::Object) throw ZRException("Text data: expected a JSON object");
    const auto list = root.Find("Text");
    if (!list || list->IsNull()) return;
    if (list->GetKind() != Kind::Array) throw ZRException("Text data: field Text: expected an array");
    if constexpr (requires { rows.reserve(std::size_t{}); }) rows.reserve(list->Size());
    list->ForEachElement([&](std::size_t index, const Value& row) {
        try {
            if (row.GetKind() != Kind::Object) ZR::JsonLayer::detail::WrongType("an object", row);
            JsonObject::Text& text = rows.emplace_back();
            if (!ReadPlainTextRow(row, text)) JsonObject::Text::ZrReadJson(text, row, kTablePolicy);
        } catch (const FieldError& e) {
            std::string where = "Table Text: row " + std::to_string(index);
            if (!e.Path().empty()) where += ": field " + e.Path();
            throw ZRException(where + ": " + e.Message());
        }
    });
}

// The "Text" table straight from the text file: its rows in one block and their strings in
// another, each freed at once with the table.
std::unique_ptr<IDataTableBase> ReadTextTable(JsonObject::IGameData* gameData, std::string_view json, bool padded,
                                              ZR::JsonLayer::Document& document) {
    ZR::JsonLayer::SharedRecordBlock::Scope block;
    std::vector<JsonObject::Text> rows;
    ReadTextRows(json, padded, document, rows);
    return std::make_unique<DataTable<JsonObject::Text>>(gameData, "Text", std::move(rows), block.Block());
}

}  // namespace

TextData ParseTextData(std::string_view json) {
    ZR::JsonLayer::Document document;
    TextData texts;
    ReadTextRows(json, false, document, texts.Text);
    return texts;
}

std::string WriteFileBundle(const FileBundle& bundle) {
    Json files = Json::array();
    for (const FileObj& file : bundle.files) files.push_back({{"name", file.name}, {"jsonstr", file.jsonstr}});
    return Json{{"files", std::move(files)}}.dump();
}

std::string WriteTextData(const TextData& texts) {
    Json rows = Json::array();
    for (const auto& text : texts.Text) rows.push_back({{"key", text.key}, {"value", text.value}});
    return Json{{"Text", std::move(rows)}}.dump();
}

namespace {

// Reads one table file with `document`, which keeps its buffers from table to table. A padded
// text is read in place.
bool LoadTable(JsonObject::GameDataSO& gameData, std::string_view name, std::string_view jsonstr, bool padded,
               const RecordRegistry& registry, ZR::JsonLayer::Document& document) {
    const RecordRegistry::RecordType* type = registry.Find(name);
    if (!type) return false;
    if (!(padded ? document.ParsePadded(jsonstr) : document.Parse(jsonstr))) {
        throw ZRException("Table " + std::string(name) + ": the table file is " + TextOf(document));
    }
    gameData.AddTable(type->read(&gameData, document.Root()));
    return true;
}

bool Padded(const std::string& text) { return text.capacity() >= text.size() + ZR::JsonLayer::Document::kPadding; }

}  // namespace

bool LoadTableFile(JsonObject::GameDataSO& gameData, const FileObj& file, const RecordRegistry& registry) {
    ZR::JsonLayer::Document document;
    return LoadTable(gameData, file.name, file.jsonstr, Padded(file.jsonstr), registry, document);
}

bool LoadTableFile(JsonObject::GameDataSO& gameData, std::string_view name, std::string_view jsonstr,
                   const RecordRegistry& registry) {
    ZR::JsonLayer::Document document;
    return LoadTable(gameData, name, jsonstr, false, registry, document);
}

namespace {

// Below this much table text the threads cost about what they save: such a bundle is read on
// one thread unless the options name a count.
constexpr std::size_t kThreadedLoadBytes = std::size_t{1} << 20;

unsigned LoadThreads(const LoadOptions& options, std::size_t jobs, std::size_t bytes) {
    unsigned threads = options.threads;
    if (threads == 0) {
        threads = bytes < kThreadedLoadBytes ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, kMaxLoadThreads);
    }
    return static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(jobs, 1)));
}

// Runs job(i, document) for every i below `count` on `threads` threads (this one among them),
// each job once, with a document of its thread's that keeps its buffers from job to job; a
// job's exception is kept by its index. Jobs are taken in index order.
template <class Job>
void RunJobs(std::size_t count, unsigned threads, std::vector<std::exception_ptr>& faults, const Job& job) {
    faults.assign(count, nullptr);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        ZR::JsonLayer::Document document;
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                job(i, document);
            } catch (...) {
                faults[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(threads > 0 ? threads - 1 : 0);
        for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (...) {
        // No more threads to be had: the ones started, and this one, do the work.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

// Reads the table files on several threads, then adds the tables to the holder in file order.
// A file of no record type is skipped, or refused with `rejectUnknownRecordTypes`. `texts`
// (the text file's reading, or nothing) runs beside the tables and has the first say: the
// first fault, the texts' and then in file order, is thrown, as a reading one by one would.
// `padded(i)`: whether file i's text can be read in place.
template <class Padded, class Texts>
void ReadTables(JsonObject::GameDataSO& gameData, std::span<const FileBundleView::File> files, const Padded& padded,
                const LoadOptions& options, const Texts& texts) {
    const RecordRegistry& registry = options.registry ? *options.registry : RecordRegistry::Default();
    std::vector<std::unique_ptr<IDataTableBase>> tables(files.size());
    std::vector<const RecordRegistry::RecordType*> types(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) types[i] = registry.Find(files[i].name);
    const auto unknown = [&](std::size_t i) {
        if (options.rejectUnknownRecordTypes) {
            throw ZRException("Table " + std::string(files[i].name) + ": no record type of that name");
        }
    };
    const auto read = [&](std::size_t i, ZR::JsonLayer::Document& document) {
        const FileBundleView::File& file = files[i];
        if (!(padded(i) ? document.ParsePadded(file.jsonstr) : document.Parse(file.jsonstr))) {
            throw ZRException("Table " + std::string(file.name) + ": the table file is " + TextOf(document));
        }
        return types[i]->read(&gameData, document.Root());
    };
    std::size_t bytes = 0;
    for (const FileBundleView::File& file : files) bytes += file.jsonstr.size();
    const unsigned threads = LoadThreads(options, files.size() + 1, bytes);
    if (threads == 1) {
        // One by one, each table added as it is read (a table a later file replaces is freed
        // before the next is read).
        ZR::JsonLayer::Document document;
        texts(document);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!types[i]) {
                unknown(i);
                continue;
            }
            gameData.AddTable(read(i, document));
        }
        return;
    }
    std::vector<std::exception_ptr> faults;
    // Job 0 is the text file, job i + 1 the table file i.
    RunJobs(files.size() + 1, threads, faults, [&](std::size_t job, ZR::JsonLayer::Document& document) {
        if (job == 0) {
            texts(document);
        } else if (types[job - 1]) {
            tables[job - 1] = read(job - 1, document);
        }
    });
    if (faults[0]) std::rethrow_exception(faults[0]);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!types[i]) unknown(i);
        if (faults[i + 1]) std::rethrow_exception(faults[i + 1]);
    }
    for (auto& table : tables) {
        if (table) gameData.AddTable(std::move(table));
    }
}

}  // namespace

std::unique_ptr<JsonObject::GameDataSO> BuildGameData(const FileBundle& bundle, TextData texts,
                                                      const LoadOptions& options) {
    auto gameData = std::make_unique<JsonObject::GameDataSO>();
    std::vector<FileBundleView::File> files;
    files.reserve(bundle.files.size());
    for (const FileObj& file : bundle.files) files.push_back({file.name, file.jsonstr});
    ReadTables(
        *gameData, files, [&](std::size_t i) { return Padded(bundle.files[i].jsonstr); }, options,
        [](ZR::JsonLayer::Document&) {});
    gameData->AddTable<JsonObject::Text>("Text", std::move(texts.Text));
    gameData->CleanUpTests(options.isServerModeTest);
    return gameData;
}

std::unique_ptr<JsonObject::GameDataSO> LoadGameDataFiles(std::span<const std::uint8_t> dataCli,
                                                          std::span<const std::uint8_t> dataTxt,
                                                          const LoadOptions& options) {
    using Q407::Util::ZlibNetUtil;
    const auto inflate = [](std::span<const std::uint8_t> data, const char* what, auto&& call) {
        try {
            return call(data);
        } catch (const ZRException& e) {
            throw ZRException(std::string(what) + e.what());
        }
    };
    Q407::Util::InflatedBytes bundleBytes = inflate(dataCli, "Game-data bundle: ", [](auto data) {
        return ZlibNetUtil::DecompressPadded(data, ZR::JsonLayer::Document::kPadding, kMaxInflatedGameDataBytes);
    });
    const auto inflateTexts = [&] {
        return inflate(dataTxt, "Text data: ", [](auto data) {
            return ZlibNetUtil::DecompressPadded(data, ZR::JsonLayer::Document::kPadding, kMaxInflatedGameDataBytes);
        });
    };

    // The usual bundle is read in place; any other is inflated again for the full reader.
    std::vector<FileBundleView::File> files;
    bool inPlace = ReadFileBundleInPlace(bundleBytes.data(), bundleBytes.size(), files);
    std::string bundleText;
    std::unique_ptr<FileBundleView> bundle;
    if (!inPlace) {
        bundleBytes = {};
        bundleText = ZlibNetUtil::DecompressToString(dataCli, kMaxInflatedGameDataBytes);
        try {
            bundle = std::make_unique<FileBundleView>(ViewFileBundle(bundleText));
        } catch (const ZRException&) {
            // A text file that does not inflate is named before a bundle that does not read.
            (void)inflateTexts();
            throw;
        }
        files = bundle->files;
    }
    auto gameData = std::make_unique<JsonObject::GameDataSO>();
    // The text file is inflated and read beside the tables.
    Q407::Util::InflatedBytes textBytes;
    std::unique_ptr<IDataTableBase> texts;
    ReadTables(
        *gameData, files, [&](std::size_t) { return inPlace; }, options, [&](ZR::JsonLayer::Document& document) {
            textBytes = inflateTexts();
            texts = ReadTextTable(gameData.get(), textBytes.view(), true, document);
            textBytes = {};
        });
    files.clear();
    bundle.reset();
    bundleText = std::string();
    bundleBytes = {};
    gameData->AddTable(std::move(texts));
    gameData->CleanUpTests(options.isServerModeTest);
    return gameData;
}

}  // namespace GameData
