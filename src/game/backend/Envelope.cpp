/*
 * Turns request envelopes into JSON text and replies back into level records, and sorts the result
 * codes of levels 1 and 2. On the way out, ToJson builds the ordered document and WriteEnvelope
 * prints it. On the way in, a ParsedReply is built once from the text, and ReadL1, ReadL2 and
 * ReadL3 read from it through the shared ReadLevel. The code tests then take the `cec` or `aec`
 * strings of those records.
 */
#include "game/backend/Envelope.h"

#include "game/base/json/RecordFields.h"

#include "game/base/Log.h"

#include <array>
#include <string>

namespace Q407::Backend {

Json ToJson(const Envelope& e) {
    Json j;
    ZR::JsonLayer::WriteRecord(j, e);
    // A default-constructed Json is null, so an envelope whose parameters were never set would
    // otherwise carry null here instead of {}.
    for (const char* key : {"prmGame", "prmFunc"}) {
        if (j[key].is_null()) j[key] = Json::object();
    }
    return j;
}

std::string WriteEnvelope(const Envelope& envelope) { return ToJson(envelope).dump(); }

// "gamelog/sendCommons" gives "gamelog" and "sendCommons"; "a/b/c" gives "a" and "b/c". Without a
// slash the whole text is the controller and the function is empty.
CommandName SplitCommand(std::string_view cmd) {
    const auto slash = cmd.find('/');
    if (slash == std::string_view::npos) return {std::string(cmd), std::string()};
    return {std::string(cmd.substr(0, slash)), std::string(cmd.substr(slash + 1))};
}

std::string FormatURL(std::string_view baseURL, std::string_view cmd) {
    std::string out;
    out.reserve(baseURL.size() + cmd.size());
    for (std::size_t i = 0; i < baseURL.size();) {
        if (baseURL.compare(i, 3, "{0}") == 0) {
            // The inserted command is not scanned again, so a "{0}" inside it stays as it is.
            // "x/{0}" with "a/b" becomes "x/a/b".
            out.append(cmd);
            i += 3;
        } else {
            out.push_back(baseURL[i++]);
        }
    }
    return out;
}

ParsedReply::ParsedReply(std::string text) : text_(std::move(text)) {
    // Parses the member, since the argument has already been moved from. A parse error and a root
    // that is not an object both leave `object_` unset and a reason in `error_`.
    if (!doc_.Parse(text_)) {
        error_ = doc_.Error();
    } else if (doc_.Root().GetKind() != ZR::JsonLayer::Kind::Object) {
        error_ = "not an object";
    } else {
        object_ = true;
    }
}

namespace {

template <class R>
bool ReadLevel(const ParsedReply& reply, R& out) {
    // Cleared first, so a record used again keeps nothing from an earlier reply, even when this
    // one is no object.
    out = {};
    if (!reply.IsObject()) return false;
    ZR::JsonLayer::ReadRecord(reply.Root(), out, ZR::JsonLayer::Policy::Lenient());
    return true;
}

}  // namespace

bool ReadL1(const ParsedReply& reply, L1CmdResMin& out) { return ReadLevel(reply, out); }
bool ReadL2(const ParsedReply& reply, L2ApiResMin& out) { return ReadLevel(reply, out); }
bool ReadL3(const ParsedReply& reply, L3FuncResMin& out) { return ReadLevel(reply, out); }

bool IsCmdErrFatal(std::string_view cec) {
    if (cec == "OK" || cec == "CMDERR_API_CALL" || cec == "CMDERR_UNDER_MAINTN" || cec == "CMDERR_SERVER_NOT_READY") {
        return false;
    }
    if (cec == "CMDERR_UNHANDLED" || cec == "CMDERR_UNDEFINED" || cec == "CMDERR_WRONG_API" || cec == "CMDERR_PARAM_PARSE") {
        return true;
    }
    // An absent `cec` reads as an empty string and also lands here, so it counts as fatal.
    ZR::Log::Error("L1: Unknown CMDERR " + std::string(cec));
    return true;
}

// Exact match against the list. A code in neither this list nor that of IsApiErrNotFatal, such as
// an empty one, gets false from both functions and no log line, so false here does not mean
// "handled".
bool IsApiErrFatal(std::string_view aec) {
    static constexpr std::array<std::string_view, 12> fatal = {
        "APIERR_PARAM_ERR_SES",    "APIERR_PARAM_ERR_SEQNO",     "APIERR_PARAM_ERR_FUNC",
        "APIERR_SEQ_NO_SAME_BUT_FAIL", "APIERR_SEQ_NO_MISS",     "APIERR_SEQ_NO_BEHIND",
        "APIERR_PLAYER_GUID",      "APIERR_FUNC_EXECUTE",        "APIERR_PLAN_NOT_READY_YET",
        "APIERR_META_NO_PLT",      "APIERR_INVALID_PLATFORM",    "APIERR_META_NO_CLIV"};
    for (auto code : fatal) {
        if (code == aec) return true;
    }
    return false;
}

bool IsApiErrNotFatal(std::string_view aec) {
    static constexpr std::array<std::string_view, 8> handled = {
        "APIERR_PLAYER_SESKEY",  "APIERR_PLAYER_REBOOT_FORCED", "APIERR_INVALID_FKDATA_REV",
        "APIERR_FKDATA_OUT_OF_RANGE", "APIERR_SEQ_NO_DUPL",     "APIERR_PLAN_FORCE_UP",
        "APIERR_META_MN2_LOW",   "APIERR_DEVTEST_CLIMINREV"};
    for (auto code : handled) {
        if (code == aec) return true;
    }
    return false;
}

}  // namespace Q407::Backend

// The JSON readers and writers of the records of Envelope.h.
ZR_JSON_DEFINE(Q407::Backend::SessionParam)
ZR_JSON_DEFINE(Q407::Backend::SeqNoParam)
ZR_JSON_DEFINE(Q407::Backend::CmdParamCliVer)
ZR_JSON_DEFINE(Q407::Backend::Envelope)
ZR_JSON_DEFINE(Q407::Backend::L1CmdResMin::MaintnMsg::LocalMsg)
ZR_JSON_DEFINE(Q407::Backend::L1CmdResMin::MaintnMsg)
ZR_JSON_DEFINE(Q407::Backend::L1CmdResMin::PlanRes)
ZR_JSON_DEFINE(Q407::Backend::L1CmdResMin)
ZR_JSON_DEFINE(Q407::Backend::L2ApiResMin::SeqNoRes)
ZR_JSON_DEFINE(Q407::Backend::L2ApiResMin)
ZR_JSON_DEFINE(Q407::Backend::L3FuncResMin)
