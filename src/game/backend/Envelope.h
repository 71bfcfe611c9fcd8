#pragma once
// The request envelope of every server call and the records of the three reply levels:
// level 1 (command: `cec`, server clock, maintenance, live-operations plan), level 2 (API:
// `aec`, session and sequence checks) and level 3 (function: `fec` and its result fields).
// Envelopes are written with every key present, in declaration order, so that a retry sends
// exactly the bytes of the first attempt. A reply is parsed once (`ParsedReply`) and every level
// reads its record from that one document, with the record layer's lenient policy: a key that is
// absent, null or of another JSON type leaves the field in its empty form.
#include <nlohmann/json.hpp>
#include "game/backend/Reply.h"
#include "game/base/json/Document.h"
#include "game/base/json/Record.h"
#include "game/protocol/FuncRes.h"

#include <memory>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Q407::Backend {

using Json = nlohmann::ordered_json;

// Base of every request record (no fields of its own), shared with the protocol records.
using FuncParam = ZR::Proto::FuncParam;

struct SessionParam {
    std::string guid;
    std::string sesKey;
    ZR_JSON_FIELDS(SessionParam, guid, sesKey)
};

struct SeqNoParam {
    std::int32_t seqNo = 0;
    ZR_JSON_FIELDS(SeqNoParam, seqNo)
};

struct CmdParamCliVer {
    std::int32_t mj = 0;
    std::int32_t mn1 = 0;
    std::int32_t mn2 = 0;
    std::int32_t rev = 0;
    ZR_JSON_FIELDS(CmdParamCliVer, mj, mn1, mn2, rev)
};

// What the build puts into every envelope: the platform and the client version.
struct ClientVersionInfo {
    std::string platform = "android";
    std::int32_t mj = 0, mn1 = 0, mn2 = 0, rev = 0;
};
// The values of the loaded build information (`Build.PlayerPlatform`, the three version
// numbers and the build number).
ClientVersionInfo CurrentClientVersion();

// The envelope as the server clients build it: request record and game parameters already
// turned into JSON (an object; null is written as an empty object).
struct Envelope {
    bool retrying = false;
    SessionParam prmSes;
    SeqNoParam prmSeqNo;
    Json prmGame;
    Json prmFunc;
    std::string planID;
    std::string plt;
    CmdParamCliVer cliVer;
    std::string gdHash;
    std::string opcHash;
    ZR_JSON_FIELDS(Envelope, retrying, prmSes, prmSeqNo, prmGame, prmFunc, planID, plt, cliVer, gdHash, opcHash)
};

Json ToJson(const Envelope& envelope);
std::string WriteEnvelope(const Envelope& envelope);

// A command "controller/function": split at the first "/".
struct CommandName {
    std::string ctrl;
    std::string func;
};
CommandName SplitCommand(std::string_view cmd);
// `baseURL` with every "{0}" replaced by the whole command.
std::string FormatURL(std::string_view baseURL, std::string_view cmd);

// ----- reply records -----

struct L1CmdResMin {
    struct MaintnMsg {
        struct LocalMsg {
            std::string lc;
            std::string msg;
            ZR_JSON_FIELDS(LocalMsg, lc, msg)
        };
        std::vector<LocalMsg> localMsgs;
        std::string endDate;
        double endDateT = 0;
        ZR_JSON_FIELDS(MaintnMsg, localMsgs, endDate, endDateT)
    };
    struct PlanRes {  // Q407.Backend.L1PlanRes
        std::optional<nlohmann::json> planDoc;  // the raw plan document, when the reply has one
        std::optional<std::vector<std::string>> operas;
        std::optional<std::vector<std::string>> operaHashes;
        std::string opcHash;
        ZR_JSON_FIELDS(PlanRes, planDoc, operas, operaHashes, opcHash)
    };

    double time = 0;
    std::string cec;
    std::string em;
    MaintnMsg maintn_msg;
    std::optional<PlanRes> planRes;  // none when the reply has no "planRes" object
    ZR_JSON_FIELDS(L1CmdResMin, time, cec, em, maintn_msg, planRes)
};
using L1PlanRes = L1CmdResMin::PlanRes;

struct L2ApiResMin : L1CmdResMin {
    struct SeqNoRes {
        std::int32_t newSeqNo = 0;
        double lastActionDate = 0;
        ZR_JSON_FIELDS(SeqNoRes, newSeqNo, lastActionDate)
    };
    std::string aec;
    SeqNoRes seqNoRes;
    ZR_JSON_FIELDS_WITH_BASE(L2ApiResMin, L1CmdResMin, aec, seqNoRes)
};

// The function level of a reply: its result code.
using L3FuncResBase = ZR::Proto::L3FuncResBase;

struct L3FuncResMin : L2ApiResMin {
    L3FuncResBase funcRes;
    ZR_JSON_FIELDS_WITH_BASE(L3FuncResMin, L2ApiResMin, funcRes)
};

// Each level reads its record from the parsed reply. A reply that is not a JSON object reads as
// a record in its empty form; the result says whether it was one. The text forms parse first.
bool ReadL1(const ParsedReply& reply, L1CmdResMin& out);
bool ReadL2(const ParsedReply& reply, L2ApiResMin& out);
bool ReadL3(const ParsedReply& reply, L3FuncResMin& out);

// ----- code vocabulary -----

// Level 1: true for the fatal codes and for every code the client does not know (the latter
// also write the error line "L1: Unknown CMDERR " and the code).
bool IsCmdErrFatal(std::string_view cec);
// Level 2: the twelve fatal codes, and the eight handled ones that are not fatal.
bool IsApiErrFatal(std::string_view aec);
bool IsApiErrNotFatal(std::string_view aec);

}  // namespace Q407::Backend
