// Feeds arbitrary bytes to the chat receive path: the frame buffer in two slices (as a socket
// may cut them), then every payload read as the records its command carries. Bad frames and
// records must be refused with an exception (or dropped by the buffer); nothing may crash.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "game/backend/chat/TcpFormat.h"

namespace TcpFormat = Q407::Backend::Chat::TcpFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TcpFormat::FrameBuffer buffer;
    const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
    auto payloads = buffer.Feed(data, cut);
    auto rest = buffer.Feed(data + cut, size - cut);
    payloads.insert(payloads.end(), rest.begin(), rest.end());
    for (const auto& payload : payloads) {
        (void)payload.ToString();
        try {
            (void)payload.GetMessage<TcpFormat::Message::ChatMessage>().Date();
        } catch (const std::exception&) {
        }
        try {
            (void)payload.GetMessage<TcpFormat::Message::Login>();
        } catch (const std::exception&) {
        }
    }
    try {
        (void)TcpFormat::Payload::FromBytesLengthPrefixed(data, size);
    } catch (const std::exception&) {
    }
    return 0;
}
