#include "game/backend/Envelope.h"

#include "game/base/Log.h"

#include <array>
#include <string>

namespace Q407::Backend {

namespace {

Json ObjectOrEmpty(const Json& j) { return j.is_null() ? Json::object() : j; }

}  // namespace

Json ToJson(const Envelope& e) {
    Json j = Json::object();
    j["retrying"] = e.retrying;
    j["prmSes"] = Json{{"guid", e.prmSes.guid}, {"sesKey", e.prmSes.sesKey}};
    j["prmSeqNo"] = Json{{"seqNo", e.prmSeqNo.seqNo}};
    j["prmGame"] = ObjectOrEmpty(e.prmGame);
    j["prmFunc"] = ObjectOrEmpty(e.prmFunc);
    j["planID"] = e.planID;
    j["plt"] = e.plt;
    j["cliVer"] = Json{{"mj", e.cliVer.mj}, {"mn1", e.cliVer.mn1}, {"mn2", e.cliVer.mn2}, {"rev", e.cliVer.rev}};
    j["gdHash"] = e.gdHash;
    j["opcHash"] = e.opcHash;
    return j;
}

std::string WriteEnvelope(const Envelope& envelope) { return ToJson(envelope).dump(); }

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
            out.append(cmd);
            i += 3;
        } else {
            out.push_back(baseURL[i++]);
        }
    }
    return out;
}

namespace {

void ReadL1Fields(const nlohmann::json& doc, L1CmdResMin& out) {
    using detail::Find;
    using detail::Read;
    Read(doc, "time", out.time);
    Read(doc, "cec", out.cec);
    Read(doc, "em", out.em);
    if (const auto* m = Find(doc, "maintn_msg"); m && m->is_object()) {
        if (const auto* list = Find(*m, "localMsgs"); list && list->is_array()) {
            for (const auto& entry : *list) {
                L1CmdResMin::MaintnMsg::LocalMsg msg;
                Read(entry, "lc", msg.lc);
                Read(entry, "msg", msg.msg);
                out.maintn_msg.localMsgs.push_back(std::move(msg));
            }
        }
        Read(*m, "endDate", out.maintn_msg.endDate);
        Read(*m, "endDateT", out.maintn_msg.endDateT);
    }
    if (const auto* p = Find(doc, "planRes"); p && p->is_object()) {
        L1PlanRes plan;
        if (const auto* d = Find(*p, "planDoc"); d && d->is_object()) plan.planDoc = *d;
        if (const auto* o = Find(*p, "operas"); o && o->is_array()) {
            plan.operas.emplace();
            Read(*p, "operas", *plan.operas);
        }
        if (const auto* h = Find(*p, "operaHashes"); h && h->is_array()) {
            plan.operaHashes.emplace();
            Read(*p, "operaHashes", *plan.operaHashes);
        }
        Read(*p, "opcHash", plan.opcHash);
        out.planRes = std::move(plan);
    }
}

void ReadL2Fields(const nlohmann::json& doc, L2ApiResMin& out) {
    ReadL1Fields(doc, out);
    detail::Read(doc, "aec", out.aec);
    if (const auto* s = detail::Find(doc, "seqNoRes"); s && s->is_object()) {
        detail::Read(*s, "newSeqNo", out.seqNoRes.newSeqNo);
        detail::Read(*s, "lastActionDate", out.seqNoRes.lastActionDate);
    }
}

}  // namespace

bool ReadL1(std::string_view text, L1CmdResMin& out) {
    out = {};
    auto doc = detail::ParseObject(text);
    if (!doc) return false;
    ReadL1Fields(*doc, out);
    return true;
}

bool ReadL2(std::string_view text, L2ApiResMin& out) {
    out = {};
    auto doc = detail::ParseObject(text);
    if (!doc) return false;
    ReadL2Fields(*doc, out);
    return true;
}

bool ReadL3(std::string_view text, L3FuncResMin& out) {
    out = {};
    auto doc = detail::ParseObject(text);
    if (!doc) return false;
    ReadL2Fields(*doc, out);
    if (const auto* f = detail::Find(*doc, "funcRes"); f && f->is_object()) detail::Read(*f, "fec", out.funcRes.fec);
    return true;
}

bool IsCmdErrFatal(std::string_view cec) {
    if (cec == "OK" || cec == "CMDERR_API_CALL" || cec == "CMDERR_UNDER_MAINTN" || cec == "CMDERR_SERVER_NOT_READY") {
        return false;
    }
    if (cec == "CMDERR_UNHANDLED" || cec == "CMDERR_UNDEFINED" || cec == "CMDERR_WRONG_API" || cec == "CMDERR_PARAM_PARSE") {
        return true;
    }
    ZR::Log::Error("L1: Unknown CMDERR " + std::string(cec));
    return true;
}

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
