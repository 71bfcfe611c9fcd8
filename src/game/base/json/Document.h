#pragma once
// Parsing JSON text from outside the client (server replies, game data, configuration, stored
// records). Every parse has a nesting limit: a deeper text is refused with a clear error, never
// parsed recursively into a crash.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/json/Value.h"

namespace ZR::JsonLayer {

// The deepest nesting of arrays and objects any parse accepts.
inline constexpr std::size_t kMaxDepth = 256;

// One parsed text (simdjson's DOM): cheap to read from, movable, and independent of the text it
// was parsed from. Record readers take its `Root()`.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Parses `text`; false with `Error()` set for text that is not JSON or nests too deeply.
    // A text whose buffer has `kPadding` spare bytes of capacity is read in place.
    bool Parse(std::string_view text);
    bool Parse(const std::string& text);
    // The same for a text followed by at least `kPadding` readable bytes (not part of the text),
    // read in place. A document reused for text after text keeps its buffers.
    bool ParsePadded(std::string_view text);

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    // The root value; a parsed document only.
    Value Root() const;

    // How many texts were parsed, over the whole process (tests count parses per reply).
    static std::size_t ParseCount();

    // Spare bytes after a text that let it be parsed without a copy.
    static constexpr std::size_t kPadding = 64;

private:
    bool ParseBytes(const char* data, std::size_t size, bool padded);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
    std::string error_;
};

// The nesting depth of a JSON text (arrays and objects, strings skipped), stopping early once
// it passes `limit`. Iterative, for any text.
std::size_t NestingDepth(std::string_view text, std::size_t limit = kMaxDepth);

}  // namespace ZR::JsonLayer
