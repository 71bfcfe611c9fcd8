#pragma once
// Private decoders of the live-operations documents: base64 text of a zlib stream of UTF-8
// JSON. Kept here until the shared helpers take them over.
#include <string>
#include <string_view>

namespace Q407::Backend::detail {

// Decodes standard base64 (padding required, whitespace ignored); throws std::runtime_error on
// malformed input.
std::string DecodeBase64(std::string_view text);
// Inflates a whole zlib stream; throws std::runtime_error on corrupt or truncated data.
std::string InflateZlib(std::string_view data);
inline std::string UnBase64AndUnZlibToStr(std::string_view zb64Data) {
    return InflateZlib(DecodeBase64(zb64Data));
}

}  // namespace Q407::Backend::detail
