#pragma once
// Typed calls of the game server's functions. `Call<Endpoint::X>(server, request, onReply)` sends
// the command of X in X's call kind with X's request record, and hands the success callback X's
// reply record read from the reply text. A request record of another type, or a callback that
// takes another reply record, does not compile.
//
// `Server` is the game-server client: anything with CallBareAPI / CallSessionAPI (returning
// whether the call was taken) and CallSeqNoAPI (returning the sequence number, 0 when refused),
// each taking (command, request record, success callback, failure callback). The success
// callback receives the level-3 result: its parsed reply (`Reply()`, read in place, never parsed
// again) or, for results that carry only a text, strJsCmdRes().
//
// This is the one typed-call path: a reply text that does not fit the record is logged and ends
// as the failure callback; without a failure callback it reaches the reply callback as a record
// in its empty form whose code is `UnreadableReply`, so that the caller's own failure handling
// takes it. It is never an exception inside the server's step.
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "game/base/Log.h"
#include "game/protocol/Catalogue.h"

namespace ZR::Proto {

// The code of a reply that could not be read as its record.
inline constexpr const char* UnreadableReply = "UNREADABLE_REPLY";

template <EndpointTag E>
using CallResult = std::conditional_t<E::Kind == CallKind::Sequenced, int32_t, bool>;

// The success callback of an endpoint: its reply record, or nothing when the reply is not read.
template <EndpointTag E>
using ReplyCallback = std::conditional_t<std::is_same_v<typename E::Reply, NotRead>, std::function<void()>,
                                         std::function<void(const typename E::Reply&)>>;

namespace detail {

// The record of a level-3 result: from its parsed reply where it has one.
template <class R, class L3Res>
R ReadReply(const L3Res& l3) {
    if constexpr (requires { l3.Reply().Root(); }) {
        const auto& parsed = l3.Reply();
        if (!parsed.IsObject()) throw JsonReadError("", "the reply is no JSON object: " + parsed.Error());
        return ReadFuncRes<R>(parsed.Root());
    } else {
        return ReadFuncRes<R>(l3.strJsCmdRes());
    }
}

// Wraps the typed callback into the server's level-3 callback. A reply text that does not fit
// the record is logged and ends as a failed call, never as an exception in the server's step.
template <EndpointTag E, class L3Res>
std::function<void(const L3Res&)> WrapReply(ReplyCallback<E> onReply, std::function<void()> onFail) {
    if (!onReply) return {};
    return [onReply = std::move(onReply), onFail = std::move(onFail)](const L3Res& l3) {
        if constexpr (std::is_same_v<typename E::Reply, NotRead>) {
            onReply();
        } else {
            typename E::Reply reply;
            try {
                reply = ReadReply<typename E::Reply>(l3);
            } catch (const JsonReadError& e) {
                const std::string line = std::string("Reply of ") + std::string(E::Command) + " not readable: " + e.what();
                if (onFail) {
                    Log::Error(line);
                    onFail();
                    return;
                }
                // The caller handles the failed reply itself: a warning, not the error that
                // opens the fatal-error popup.
                Log::Warning(line);
                reply = typename E::Reply{};
                reply.fec = UnreadableReply;
            }
            if constexpr (requires { l3.AnswersResend(); }) reply.answersResend = l3.AnswersResend();
            onReply(reply);
        }
    };
}

// The argument type of a one-argument std::function.
template <class F>
struct FunctionArg;
template <class R, class A>
struct FunctionArg<std::function<R(A)>> {
    using Type = std::remove_cvref_t<A>;
};

}  // namespace detail

// Sends the endpoint's command with its request record; the server names its callback types
// L2CBFunc (taking the level-3 result) and L2CBFail.
template <EndpointTag E, class Server, class Req>
    requires std::same_as<std::remove_cvref_t<Req>, typename E::Request>
CallResult<E> Call(Server& server, const Req& request, ReplyCallback<E> onReply = {},
                   std::function<void()> onFail = {}) {
    using L2CBFunc = typename Server::L2CBFunc;
    using L3Res = typename detail::FunctionArg<L2CBFunc>::Type;
    L2CBFunc good = detail::WrapReply<E, L3Res>(std::move(onReply), onFail);
    typename Server::L2CBFail fail = onFail;
    const std::string cmd(E::Command);
    if constexpr (E::Kind == CallKind::Bare) {
        return server.CallBareAPI(cmd, request, std::move(good), std::move(fail));
    } else if constexpr (E::Kind == CallKind::Session) {
        return server.CallSessionAPI(cmd, request, std::move(good), std::move(fail));
    } else {
        return server.CallSeqNoAPI(cmd, request, std::move(good), std::move(fail));
    }
}

}  // namespace ZR::Proto
