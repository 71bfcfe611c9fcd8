#pragma once
// The game's own failure type: missing or malformed game data and ids.
#include <stdexcept>
#include <string>

namespace ZR {

class ZRException : public std::runtime_error {
public:
    explicit ZRException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ZR

// The game code names it without a namespace in most places.
using ZRException = ZR::ZRException;
