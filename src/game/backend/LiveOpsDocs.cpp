/*
 * Keeps plan and opera documents as they arrived and picks the opera hash that applies at a given
 * time. The default readers wrap each document in its raw holder, and the plan's holder searches
 * its slices anew on every query.
 */
#include "game/backend/LiveOpsDocs.h"
#include "game/backend/RawPlanDoc.h"

#include <nlohmann/json.hpp>

#include "game/base/json/Record.h"

#include <cmath>
#include <limits>

namespace ZR::Backend {

// A document that is not an object is still kept, with an empty id.
RawPlanDoc::RawPlanDoc(nlohmann::json doc) : doc_(std::move(doc)) {
    if (doc_.is_object()) ZR::JsonLayer::ReadMember(doc_, "planID", planID_);
}

std::optional<std::string> RawPlanDoc::GetGameOperaHashFor(double gameTime) const {
    using ZR::JsonLayer::ReadMember;
    using ZR::JsonLayer::Value;
    const auto insts = Value(doc_).Find("insts");
    if (!insts || insts->GetKind() != ZR::JsonLayer::Kind::Array) return std::nullopt;
    std::optional<std::string> best;
    float bestPriority = 0;
    insts->ForEachElement([&](std::size_t, const Value& inst) {
        if (inst.GetKind() != ZR::JsonLayer::Kind::Object) return;
        double st = 0, ed = 0, priority = 0;
        std::string hash;
        ReadMember(inst, "stTimeT", st);
        ReadMember(inst, "edTimeT", ed);
        ReadMember(inst, "priority", priority);
        if (const auto conf = inst.Find("conf"); conf && conf->GetKind() == ZR::JsonLayer::Kind::Object) {
            ReadMember(*conf, "foHash", hash);
        }
        // With a window of 100 to 200, time 100 matches and 200 does not, so back-to-back slices
        // never both apply.
        if (hash.empty() || !(st <= gameTime && gameTime < ed)) return;
        // A priority beyond float range, such as 1e39, or NaN counts as 0, because converting an
        // out-of-range double is undefined.
        const auto p = std::fabs(priority) <= std::numeric_limits<float>::max() ? static_cast<float>(priority) : 0.0f;
        // The first match is taken even with a negative priority; after that only a strictly
        // higher one replaces it. Priorities -1, 5, 5 pick the second slice.
        if (!best || p > bestPriority) {
            best = hash;
            bestPriority = p;
        }
    });
    return best;
}

PlanDocReader DefaultPlanDocReader() {
    return [](const nlohmann::json& doc) { return std::make_shared<const RawPlanDoc>(doc); };
}

OperaDocReader DefaultOperaDocReader() {
    return [](std::string_view text, bool, const std::string& hash) {
        return std::make_shared<const RawOperaDocument>(std::string(text), hash);
    };
}

}  // namespace ZR::Backend
