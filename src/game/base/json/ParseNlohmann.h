#pragma once
// Parsing outside text into an nlohmann document, behind the nesting limit of Document.h.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/base/json/Document.h"

namespace ZR::JsonLayer {

// nlohmann's parse of outside text, behind the nesting limit. Malformed text and text that nests
// too deeply give a discarded value (or throw nlohmann's parse_error when `allowExceptions`).
template <class BJ = nlohmann::json>
BJ ParseNlohmann(std::string_view text, bool allowExceptions = false) {
    if (NestingDepth(text) > kMaxDepth) {
        if (allowExceptions) {
            throw nlohmann::json::parse_error::create(
                101, 0, "JSON nested more than " + std::to_string(kMaxDepth) + " levels", nullptr);
        }
        return BJ(BJ::value_t::discarded);
    }
    return BJ::parse(text.begin(), text.end(), nullptr, allowExceptions);
}

}  // namespace ZR::JsonLayer
