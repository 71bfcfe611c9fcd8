/*
 * Parses a live-operations plan from JSON and picks the opera hash in force at a given time. The
 * reader at the end wraps the same parser, so the client receives each plan as a shared, read-only
 * object.
 */
#include "game/backend/liveops/PlanDoc.h"

#include "game/base/json/RecordFields.h"

#include "game/base/ZRException.h"

namespace Q407::Backend::Plan {

PlanDoc PlanDoc::FromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) throw ZRException("plan document is not a JSON object");
    PlanDoc plan;
    ZR::JsonLayer::ReadRecord(ZR::JsonLayer::Value(doc), plan, ZR::JsonLayer::Policy::Lenient());
    return plan;
}

std::optional<std::string> PlanDoc::GetGameOperaHashFor(double t) const {
    const PlanInst* kept = nullptr;
    for (const auto& inst : insts) {
        // A slice without a hash is passed over before priorities are compared, so it cannot hide
        // a lower-priority slice that has one.
        if (!(inst.stTimeT <= t && t < inst.edTimeT) || inst.conf.foHash.empty()) continue;
        if (!kept || inst.priority > kept->priority) kept = &inst;
    }
    if (!kept) return std::nullopt;
    return kept->conf.foHash;
}

ZR::Backend::PlanDocReader PlanDocReader() {
    return [](const nlohmann::json& doc) { return std::make_shared<const PlanDoc>(PlanDoc::FromJson(doc)); };
}

}  // namespace Q407::Backend::Plan

// The JSON readers and writers of the records of PlanDoc.h.
ZR_JSON_DEFINE(Q407::Backend::Plan::PlanInstConf)
ZR_JSON_DEFINE(Q407::Backend::Plan::PlanInst)
ZR_JSON_DEFINE(Q407::Backend::Plan::PlanDoc)
