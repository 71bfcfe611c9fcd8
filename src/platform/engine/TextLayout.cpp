/*
 * Turns UTF-8 text into positioned lines of same-styled runs, and measures single lines. A layout
 * passes through stages: bytes become code points, code points become glyphs with colour, slant
 * and advance while the tags are taken out, glyphs are cut into index ranges, and the ranges fill
 * the lines and runs of the caller's layout. Widths and line height come from the measurer alone.
 * The working lists are kept per thread; a nested call on the same thread works in lists of its
 * own, because the outer call is still reading the kept ones.
 */
#include "platform/engine/TextLayout.h"

#include "platform/engine/FlagScope.h"

#include <cmath>

namespace Engine {

namespace {

// The code points of the text into a list the caller keeps, emptied first.
void DecodeUtf8Into(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    // A code point takes at least one byte and a broken byte yields one U+FFFD, so the byte count
    // is an upper bound and the list does not grow while it is filled.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length; 0 marks a byte that cannot start a
        // sequence, such as a stray continuation byte. 0xE2 >> 4 is 0xE, so it opens three bytes
        // and gives its low four bits to cp.
        int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1Fu) : len == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (b & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are broken sequences too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        // One byte is skipped, not the whole sequence, so the bytes after it are tried as starts
        // of their own: E2 41 gives U+FFFD and then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
}


}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    DecodeUtf8Into(s, out);
    return out;
}

// Splits the value into groups of six bits from the low end; the lead byte takes what remains.
// U+20AC becomes E2 82 AC: 0x20AC >> 12 is 2, the middle six bits are 0x02 and the low six are
// 0x2C. The value is not checked, so pass code points such as DecodeUtf8 yields.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Sums the advances of all code points; a '\n' is measured like the others here, while a layout
// gives it no width.
float MeasureLine(std::string_view text, std::int32_t fontKind, std::int32_t fontSize, const ITextMeasurer& measurer) {
    // The code points in a list kept from call to call (a measurer that measures again within
    // the call gets a list of its own).
    thread_local std::vector<char32_t> kept;
    thread_local bool busy = false;
    std::vector<char32_t> own;
    // The list is chosen while the flag still tells whether an outer call is running; it has to
    // stay above the scope that marks the lists as in use.
    std::vector<char32_t>& cps = busy ? own : kept;
    const FlagScope inUse(busy);
    DecodeUtf8Into(text, cps);
    float w = 0;
    for (char32_t cp : cps) w += measurer.Advance(fontKind, fontSize, cp);
    return w;
}

namespace {

struct Glyph {
    char32_t cp;
    Color color;
    float advance;
    bool italic;
};

// The lists one layout works with, in the order of its stages. Each range is a pair of glyph
// indices, the second one past the end, so {4, 4} is an empty line.
struct Scratch {
    std::vector<char32_t> cps;
    std::vector<Glyph> glyphs;
    std::vector<Color> colors;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
};


// The -1 for other characters is what ends the digit loop in ReadColorTag.
int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a') + 10;
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
    return -1;
}

// "<color=#rrggbb>" or "<color=#rrggbbaa>" starting at i: the colour and the tag's length.
bool ReadColorTag(const std::vector<char32_t>& cps, std::size_t i, Color& color, std::size_t& length) {
    // The outputs are written only once the whole tag has matched, so after a failure the caller
    // can go on to try the other tags at the same place.
    static constexpr std::u32string_view kOpen = U"<color=#";
    if (i + kOpen.size() > cps.size()) return false;
    for (std::size_t k = 0; k < kOpen.size(); ++k)
        if (cps[i + k] != kOpen[k]) return false;
    std::size_t j = i + kOpen.size();
    int digits[8];
    std::size_t n = 0;
    while (j < cps.size() && n < 8 && HexDigit(cps[j]) >= 0) digits[n++] = HexDigit(cps[j++]);
    // The loop stops after eight digits, so a ninth stands where '>' is expected and the tag is
    // refused, as it is with 3 or 7 digits.
    if ((n != 6 && n != 8) || j >= cps.size() || cps[j] != '>') return false;
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
    auto channel = [&](std::size_t k) { return static_cast<float>(digits[k] * 16 + digits[k + 1]) / 255.0f; };
    color = {channel(0), channel(2), channel(4), n == 8 ? channel(6) : 1.0f};
    // The closing '>' counts too: with six digits the length is 8 + 6 + 1 = 15 code points.
    length = j + 1 - i;
    return true;
}

bool Matches(const std::vector<char32_t>& cps, std::size_t i, std::u32string_view tag) {
    if (i + tag.size() > cps.size()) return false;
    for (std::size_t k = 0; k < tag.size(); ++k)
        if (cps[i + k] != tag[k]) return false;
    return true;
}

}  // namespace

void LayoutTextInto(const Text& text, Vector2 size, const ITextMeasurer& measurer, TextLayout& out,
                    std::vector<TextLine>& spareLines) {
    out.width = 0;
    out.height = 0;
    out.lineHeight = 0;
    out.truncated = false;
    // The working lists are kept from one layout to the next, so that laying a text out again
    // (a number that changed) allocates only what the layout itself holds.
    thread_local Scratch kept;
    thread_local bool busy = false;
    Scratch own;
    Scratch& work = busy ? own : kept;
    const FlagScope inUse(busy);
    std::vector<char32_t>& cps = work.cps;
    DecodeUtf8Into(text.text, cps);
    // Code points with their colours (rich-text tags read and dropped).
    std::vector<Glyph>& glyphs = work.glyphs;
    glyphs.clear();
    glyphs.reserve(cps.size());
    std::vector<Color>& colors = work.colors;
    // A stack of open colours with the text's own at the bottom; the top one colours the next
    // glyph.
    colors.assign(1, text.color);
    int italicDepth = 0;
    for (std::size_t i = 0; i < cps.size();) {
        if (text.richText && cps[i] == '<') {
            Color c;
            std::size_t len = 0;
            if (ReadColorTag(cps, i, c, len)) {
                colors.push_back(c);
                i += len;
                continue;
            }
            if (Matches(cps, i, U"</color>")) {
                // The bottom entry stays, so a surplus closing tag is dropped without effect and
                // colors.back() always has an element.
                if (colors.size() > 1) colors.pop_back();
                i += 8;
                continue;
            }
            if (Matches(cps, i, U"<i>")) {
                ++italicDepth;
                i += 3;
                continue;
            }
            if (Matches(cps, i, U"</i>")) {
                if (italicDepth > 0) --italicDepth;
                i += 4;
                continue;
            }
        }
        // A '<' that opens none of the known tags ends up here as well and is shown as plain text.
        const char32_t cp = cps[i++];
        // A line break stays in the list as a glyph of no width, because the line splitting below
        // looks for it; the measurer is not asked about it.
        glyphs.push_back({cp, colors.back(), cp == '\n' ? 0.0f : measurer.Advance(text.fontKind, text.fontSize, cp), italicDepth > 0});
    }

    // Lines of glyph ranges.
    const bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<std::pair<std::size_t, std::size_t>>& ranges = work.ranges;
    ranges.clear();
    std::size_t start = 0;
    float width = 0;
    std::size_t lastSpace = SIZE_MAX;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.cp == '\n') {
            ranges.push_back({start, i});
            start = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // i > start puts at least one glyph on a line, even in a rect narrower than that glyph. A
        // space does not cause a break, so spaces may hang over the edge. With advances of 1 and a
        // width of 5, "abc def" breaks at 'e': {0, 3} is closed and the next line starts at 4.
        if (wrap && i > start && width + g.advance > size.x && g.cp != ' ') {
            if (lastSpace != SIZE_MAX) {
                // Break at the last space: it is dropped, the word moves down.
                ranges.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                ranges.push_back({start, i});
                start = i;
            }
            width = 0;
            // The part of the word that moved down is already on the new line, so its width is
            // added up again; after a break inside a word there is none and the sum is 0.
            for (std::size_t k = start; k < i; ++k) width += glyphs[k].advance;
            // What moved down came after the last space, so the new line holds no space to break
            // at yet.
            lastSpace = SIZE_MAX;
        }
        if (g.cp == ' ') lastSpace = i;
        width += g.advance;
    }
    // The rest is pushed even when empty: an empty text has one line, and a text ending in '\n'
    // has an empty last one.
    ranges.push_back({start, glyphs.size()});

    out.lineHeight = measurer.LineHeight(text.fontKind, text.fontSize) * text.lineSpacing;
    std::size_t keep = ranges.size();
    if (text.verticalOverflow == VerticalWrapMode::Truncate && out.lineHeight > 0) {
        // The small addend keeps a line that fits exactly from being lost to rounding. A height of
        // 50 with lines of 20 gives 2.5 and so 2 lines.
        const float fit = std::floor(size.y / out.lineHeight + 1e-4f);
        const std::size_t fitLines = fit < 1 ? 1 : static_cast<std::size_t>(fit);
        if (fitLines < keep) {
            keep = fitLines;
            out.truncated = true;
        }
    }
    // The alignment counts row by row, three columns to a row: 5 is column 2 and row 1,
    // right-aligned and vertically centred.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    out.height = out.lineHeight * static_cast<float>(keep);
    // Negative when the block is taller than the rect: centred text then sticks out equally above
    // and below, bottom-aligned text only above.
    const float blockY = (size.y - out.height) * (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f);
    // The lines and runs a layout before this one left are filled again (their texts keep their
    // room); lines past the new count wait in the spare list for a longer text.
    while (out.lines.size() > keep) {
        spareLines.push_back(std::move(out.lines.back()));
        out.lines.pop_back();
    }
    while (out.lines.size() < keep) {
        if (spareLines.empty()) {
            out.lines.emplace_back();
        } else {
            out.lines.push_back(std::move(spareLines.back()));
            spareLines.pop_back();
        }
    }
    for (std::size_t l = 0; l < keep; ++l) {
        TextLine& line = out.lines[l];
        line.width = 0;
        std::size_t used = 0;
        auto [a, b] = ranges[l];
        for (std::size_t i = a; i < b; ++i) {
            const Glyph& g = glyphs[i];
            // A run goes on while colour and slant stay the same, so a tag that changes neither
            // does not split it.
            if (used == 0 || !(line.runs[used - 1].color == g.color) || line.runs[used - 1].italic != g.italic) {
                if (used == line.runs.size()) line.runs.emplace_back();
                TextRun& r = line.runs[used++];
                r.text.clear();
                r.color = g.color;
                r.italic = g.italic;
                // Counted from the line's start for now; the alignment shift is added once the
                // whole line's width is known.
                r.x = line.width;
                r.width = 0;
            }
            TextRun& r = line.runs[used - 1];
            AppendUtf8(r.text, g.cp);
            r.width += g.advance;
            line.width += g.advance;
        }
        // Runs left from an earlier, more colourful content of this line go away here.
        line.runs.resize(used);
        const float lineX = (size.x - line.width) * (column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f);
        for (TextRun& r : line.runs) r.x += lineX;
        line.y = blockY + out.lineHeight * static_cast<float>(l);
        // Only kept lines count, so a wide line dropped by truncation does not widen the layout.
        out.width = std::max(out.width, line.width);
    }
}

// Starts from an empty layout and an empty spare list, so nothing is reused; a caller that lays
// out often keeps both and calls LayoutTextInto.
TextLayout LayoutText(const Text& text, Vector2 size, const ITextMeasurer& measurer) {
    TextLayout out;
    std::vector<TextLine> spare;
    LayoutTextInto(text, size, measurer, out, spare);
    return out;
}

}  // namespace Engine
