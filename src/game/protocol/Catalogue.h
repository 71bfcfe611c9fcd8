#pragma once
// The game server's functions: for each command its call kind, its request record and the
// record its reply is read into. Each command also has a tag type in ZR::Endpoint that binds
// the three at compile time, so that typed callers cannot pair a command with other records.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/protocol/AccountReplies.h"
#include "game/protocol/Requests.h"

namespace ZR::Proto {

// How a call is sent: without a session, with a session at once, or with a session and the
// next sequence number, one at a time in order.
enum class CallKind : int32_t { Bare = 0, Session = 1, Sequenced = 2 };

std::string_view CallKindName(CallKind kind);

// Reply type of a command whose reply its senders do not read.
struct NotRead {};

struct CatalogueEntry {
    std::string_view command;
    CallKind kind;
    std::string_view requestType;  // "ZR.Param.AccountAccess"
    std::string_view replyType;    // "ZR.Res.AccountAccess", "ZR.FuncResBase" or "not read"
    // A second record pair that some callers use for the same command; empty when none.
    std::string_view altRequestType;
    std::string_view altReplyType;
};

// Every command, controllers in alphabetical order (the protocol's 184).
const std::vector<CatalogueEntry>& Catalogue();
// The entry of a command (exact, case-sensitive), or none.
const CatalogueEntry* FindCommand(std::string_view command);

// Functions meant for test builds: the function name begins with "test", "cheat_" or "clibot_".
bool IsTestFunction(std::string_view command);

// The commands of the game-log server (their records belong to the game-log client).
struct GameLogCommand {
    std::string_view command;
    std::string_view requestType;
};
const std::vector<GameLogCommand>& GameLogCommands();

// Function result codes that senders tell apart, by command.
struct KnownResultCodes {
    std::string_view command;
    std::vector<std::string_view> codes;
};
const std::vector<KnownResultCodes>& ResultCodesToldApart();

// Texts of command form that screens use as loading-window ids and that are never sent.
const std::vector<std::string_view>& LoadingIdsThatAreNotCommands();

template <class E>
concept EndpointTag = requires {
    { E::Command } -> std::convertible_to<std::string_view>;
    { E::Kind } -> std::convertible_to<CallKind>;
    typename E::Request;
    typename E::Reply;
};

}  // namespace ZR::Proto

namespace ZR::Endpoint {

using ::ZR::Proto::CallKind;
using ::ZR::Proto::NotRead;

// Arguments after the reply type are ignored (lines written before the catalogue lost its
// column of senders still compile).
#define ZR_ENDPOINT(Tag, Cmd, K, Req, Res, ...)                    \
    struct Tag {                                                   \
        static constexpr std::string_view Command = Cmd;           \
        static constexpr CallKind Kind = CallKind::K;              \
        using Request = Req;                                       \
        using Reply = Res;                                         \
    };
#define ZR_ENDPOINT_ALT ZR_ENDPOINT
#include "game/protocol/Catalogue.def"
#undef ZR_ENDPOINT_ALT
#undef ZR_ENDPOINT

}  // namespace ZR::Endpoint
