#pragma once
// Measuring and laying out texts. A text measurer gives the advance of a code point and the
// line height for a font kind and size; the headless one uses a fixed advance per code point
// and size, so layout never depends on a font. Layout splits a text into lines (wrapping at
// spaces, or inside a word longer than the line) and each line into colour runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/UIControls.h"

namespace Engine {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Width of one code point, in canvas units.
    virtual float Advance(std::int32_t fontKind, std::int32_t fontSize, char32_t codePoint) const = 0;
    // Distance between two baselines at line spacing 1.
    virtual float LineHeight(std::int32_t fontKind, std::int32_t fontSize) const = 0;
};

// Every code point is fontSize × advanceRate wide (a space too), lines are fontSize × lineRate.
class FixedAdvanceMeasurer : public ITextMeasurer {
public:
    explicit FixedAdvanceMeasurer(float advanceRate = 0.5f, float lineRate = 1.25f)
        : advanceRate_(advanceRate), lineRate_(lineRate) {}
    float Advance(std::int32_t, std::int32_t fontSize, char32_t) const override {
        return static_cast<float>(fontSize) * advanceRate_;
    }
    float LineHeight(std::int32_t, std::int32_t fontSize) const override { return static_cast<float>(fontSize) * lineRate_; }

private:
    float advanceRate_, lineRate_;
};

// A piece of one line in one colour and style.
struct TextRun {
    std::string text;  // UTF-8
    Color color;
    bool italic = false;  // inside <i> ... </i>
    float x = 0;       // from the text rect's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float y = 0;       // top of the line, from the text rect's top edge (down)
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
    float lineHeight = 0;
    bool truncated = false;  // lines dropped by vertical truncation
};

// The code points of UTF-8 text; a broken sequence becomes U+FFFD for its first byte.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

// Width of a text on one line (no wrapping, rich-text tags not read).
float MeasureLine(std::string_view text, std::int32_t fontKind, std::int32_t fontSize, const ITextMeasurer& measurer);

// Lays the text out in a rect of the given size: wraps to the width unless the horizontal
// overflow is Overflow, drops the lines that do not fit the height when truncating (the first
// line always stays), aligns lines and the block by the text's alignment; "\n" breaks a line.
// Runs take the text's colour, or the rich-text colour, multiplied by nothing else.
TextLayout LayoutText(const Text& text, Vector2 size, const ITextMeasurer& measurer);
// The same, into a layout kept from before: its lines and runs are filled again in place, so
// laying a text out again allocates only where it needs more room than it had. Lines past the
// new count move to `spareLines` with their room, and a layout with more lines takes them back.
void LayoutTextInto(const Text& text, Vector2 size, const ITextMeasurer& measurer, TextLayout& out,
                    std::vector<TextLine>& spareLines);

}  // namespace Engine
