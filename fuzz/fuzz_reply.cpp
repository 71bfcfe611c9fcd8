// Feeds arbitrary bytes to the reply readers as a server reply: the one parse of the envelope,
// the three levels read from it, and the typed function results of several replies read straight
// from the parsed document. Failures must be JsonReadErrors (typed readers) or none at all
// (the lenient envelope); nothing may crash, whatever the nesting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/backend/Envelope.h"
#include "game/protocol/Protocol.h"

namespace {

template <class T>
void ReadTyped(const Q407::Backend::ParsedReply& reply) {
    try {
        (void)ZR::Proto::ReadFuncRes<T>(reply.Root());
    } catch (const ZR::Proto::JsonReadError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Q407::Backend::ParsedReply reply(std::string(reinterpret_cast<const char*>(data), size));
    Q407::Backend::L1CmdResMin l1;
    Q407::Backend::L2ApiResMin l2;
    Q407::Backend::L3FuncResMin l3;
    const bool isObject = Q407::Backend::ReadL1(reply, l1);
    if (Q407::Backend::ReadL2(reply, l2) != isObject || Q407::Backend::ReadL3(reply, l3) != isObject) __builtin_trap();
    if (!isObject) return 0;
    ReadTyped<ZR::FuncResBase>(reply);
    ReadTyped<ZR::Res::PlayerLogin>(reply);
    ReadTyped<ZR::Res::AccountAccess>(reply);
    ReadTyped<ZR::Res::MetaQueryStatus>(reply);
    ReadTyped<ZR::Res::FuncResWithAddValuRes>(reply);
    ReadTyped<ZR::Res::FriendQueryFriends>(reply);
    return 0;
}
