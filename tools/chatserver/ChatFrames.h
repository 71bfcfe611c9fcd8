#pragma once
// The chat servers' stream framing: each frame is a 2-byte little-endian length and that many
// bytes of UTF-8 text. Shared by the relay program and the tests' scripted server.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ChatTest {

inline std::vector<uint8_t> Frame(const std::string& text) {
    // Sized up front and filled in place: growing a two-byte vector by insert makes GCC 12 at
    // -O2 and above report a false -Warray-bounds in the inlined copy.
    std::vector<uint8_t> bytes(2 + text.size());
    bytes[0] = static_cast<uint8_t>(text.size() & 0xFF);
    bytes[1] = static_cast<uint8_t>(text.size() >> 8);
    std::copy(text.begin(), text.end(), bytes.begin() + 2);
    return bytes;
}

// Takes every whole frame off the front of buffer, in order; an unfinished frame stays.
inline std::vector<std::string> TakeFrames(std::vector<uint8_t>& buffer) {
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (buffer.size() - at >= 2) {
        const std::size_t length = buffer[at] | (static_cast<std::size_t>(buffer[at + 1]) << 8);
        if (buffer.size() - at < length + 2) break;
        const auto begin = buffer.begin() + static_cast<std::ptrdiff_t>(at + 2);
        texts.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(length));
        at += 2 + length;
    }
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
    return texts;
}

}  // namespace ChatTest
