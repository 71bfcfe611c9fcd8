/*
 * Builds the message of a read failure and grows its path from the inside out, as each enclosing
 * reader rethrows a new error with its key or index in front.
 */
#include "game/base/json/Error.h"

namespace ZR::JsonLayer {

namespace {

std::string MessageFor(const std::string& path, const std::string& reason) {
    if (path.empty()) return "JSON record: " + reason;
    std::string text = "JSON field \"";
    text.append(path);
    text.append("\": ");
    text.append(reason);
    return text;
}

// Paths are built by appending: GCC 12 warns falsely on some chained string additions.
std::string Join(std::string head, const std::string& tail) {
    if (!tail.empty()) {
        // An index joins without a dot: "units" and "[2].guid" give "units[2].guid".
        if (tail.front() != '[') head.push_back('.');
        head.append(tail);
    }
    return head;
}

}  // namespace

// The base is initialised first, so the message is built before the strings are moved from.
ReadError::ReadError(std::string path, std::string reason)
    : ZRException(MessageFor(path, reason)), path_(std::move(path)), reason_(std::move(reason)) {}

ReadError ReadError::Within(std::string_view key) const { return ReadError(Join(std::string(key), path_), reason_); }

ReadError ReadError::AtIndex(std::size_t index) const {
    std::string head;
    head.push_back('[');
    head.append(std::to_string(index));
    head.push_back(']');
    return ReadError(Join(std::move(head), path_), reason_);
}

}  // namespace ZR::JsonLayer
