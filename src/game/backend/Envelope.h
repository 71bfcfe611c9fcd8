#pragma once
// The request envelope of every server call and the records of the three reply levels:
// level 1 (command: `cec`, server clock, maintenance, live-operations plan), level 2 (API:
// `aec`, session and sequence checks) and level 3 (function: `fec` and its result fields).
// Envelopes are written with every key present, in declaration order, so that a retry sends
// exactly the bytes of the first attempt; replies are read tolerantly (absent is empty).
#include "game/backend/detail/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Q407::Backend {

// Base of every request record; it has no fields of its own.
struct FuncParam {};

struct SessionParam {
    std::string guid;
    std::string sesKey;
};

struct SeqNoParam {
    std::int32_t seqNo = 0;
};

struct CmdParamCliVer {
    std::int32_t mj = 0;
    std::int32_t mn1 = 0;
    std::int32_t mn2 = 0;
    std::int32_t rev = 0;
};

// What the build puts into every envelope: the platform and the client version.
struct ClientVersionInfo {
    std::string platform = "android";
    std::int32_t mj = 0, mn1 = 0, mn2 = 0, rev = 0;
};
// The values of the loaded build information (`Build.PlayerPlatform`, the three version
// numbers and the build number).
ClientVersionInfo CurrentClientVersion();

// The envelope, generic over the function's request record and the game parameters.
template <class TFuncParam, class TGameParam>
struct CmdParam {
    bool retrying = false;
    SessionParam prmSes;
    SeqNoParam prmSeqNo;
    TGameParam prmGame{};
    TFuncParam prmFunc{};
    std::string planID;
    std::string plt;
    CmdParamCliVer cliVer;
    std::string gdHash;
    std::string opcHash;
};

// The envelope as the server clients build it: request record and game parameters already
// turned into JSON (an object; null is written as an empty object).
using Envelope = CmdParam<Json, Json>;

Json ToJson(const Envelope& envelope);
std::string WriteEnvelope(const Envelope& envelope);

// Turns a typed envelope into the JSON one. The records convert with their own to_json.
template <class F, class G>
Envelope EraseTypes(const CmdParam<F, G>& typed) {
    Envelope e;
    e.retrying = typed.retrying;
    e.prmSes = typed.prmSes;
    e.prmSeqNo = typed.prmSeqNo;
    e.prmGame = Json(typed.prmGame);
    e.prmFunc = Json(typed.prmFunc);
    e.planID = typed.planID;
    e.plt = typed.plt;
    e.cliVer = typed.cliVer;
    e.gdHash = typed.gdHash;
    e.opcHash = typed.opcHash;
    return e;
}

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
        };
        std::vector<LocalMsg> localMsgs;
        std::string endDate;
        double endDateT = 0;
    };
    struct PlanRes {  // Q407.Backend.L1PlanRes
        std::optional<nlohmann::json> planDoc;  // the raw plan document, when the reply has one
        std::optional<std::vector<std::string>> operas;
        std::optional<std::vector<std::string>> operaHashes;
        std::string opcHash;
    };

    double time = 0;
    std::string cec;
    std::string em;
    MaintnMsg maintn_msg;
    std::optional<PlanRes> planRes;  // none when the reply has no "planRes" object
};
using L1PlanRes = L1CmdResMin::PlanRes;

struct L2ApiResMin : L1CmdResMin {
    struct SeqNoRes {
        std::int32_t newSeqNo = 0;
        double lastActionDate = 0;
    };
    std::string aec;
    SeqNoRes seqNoRes;
};

struct L3FuncResBase {
    std::string fec;
    bool IsOK() const { return fec == "OK"; }
};

struct L3FuncResMin : L2ApiResMin {
    L3FuncResBase funcRes;
};

// The level-3 outcome handed to a success callback: the code and the whole reply text.
class L3FuncRes {
public:
    L3FuncRes(std::string fec, std::string strJsCmdRes) : fec_(std::move(fec)), text_(std::move(strJsCmdRes)) {}
    const std::string& fec() const { return fec_; }
    const std::string& strJsCmdRes() const { return text_; }
    bool IsOK() const { return fec_ == "OK"; }

private:
    std::string fec_;
    std::string text_;
};

// Each level reads the whole reply text into its own record. A text that is not a JSON object
// reads as a record in its empty form; the result says whether it was one.
bool ReadL1(std::string_view text, L1CmdResMin& out);
bool ReadL2(std::string_view text, L2ApiResMin& out);
bool ReadL3(std::string_view text, L3FuncResMin& out);

struct FuncHelper {
    // Reads the reply text anew and returns its "funcRes" as the function's reply record, read
    // with that record's from_json; an absent "funcRes" (or a text that is no JSON object)
    // gives the record in its empty form.
    template <class TRes>
    static TRes FuncResFromL3Res(const L3FuncRes& l3FuncRes) {
        TRes res{};
        auto doc = detail::ParseObject(l3FuncRes.strJsCmdRes());
        if (!doc) return res;
        if (const auto* f = detail::Find(*doc, "funcRes"); f && f->is_object()) f->get_to(res);
        return res;
    }
};

// ----- code vocabulary -----

// Level 1: true for the fatal codes and for every code the client does not know (the latter
// also write the error line "L1: Unknown CMDERR " and the code).
bool IsCmdErrFatal(std::string_view cec);
// Level 2: the twelve fatal codes, and the eight handled ones that are not fatal.
bool IsApiErrFatal(std::string_view aec);
bool IsApiErrNotFatal(std::string_view aec);

}  // namespace Q407::Backend
