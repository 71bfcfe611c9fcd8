/*
 * Parses reply text without exceptions, so malformed JSON and valid non-objects such as [1] both
 * give nullopt.
 */
#include "game/backend/detail/Json.h"

namespace Q407::Backend::detail {

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace Q407::Backend::detail
