#include "game/backend/liveops/PlanDoc.h"

#include "game/backend/detail/Json.h"
#include "game/base/ZRException.h"

namespace Q407::Backend::Plan {

using detail::Find;
using detail::Read;

PlanDoc PlanDoc::FromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) throw ZRException("plan document is not a JSON object");
    PlanDoc plan;
    Read(doc, "planID", plan.planID);
    if (const auto* insts = Find(doc, "insts"); insts && insts->is_array()) {
        for (const auto& j : *insts) {
            PlanInst inst;
            Read(j, "stTimeT", inst.stTimeT);
            Read(j, "edTimeT", inst.edTimeT);
            double priority = 0;
            Read(j, "priority", priority);
            inst.priority = static_cast<float>(priority);
            if (const auto* conf = Find(j, "conf")) {
                Read(*conf, "foHash", inst.conf.foHash);
                Read(*conf, "cliVApl", inst.conf.cliVApl);
                Read(*conf, "cliVGoo", inst.conf.cliVGoo);
                Read(*conf, "coupMaxMN2", inst.conf.coupMaxMN2);
                Read(*conf, "maint", inst.conf.maint);
                Read(*conf, "forceUp", inst.conf.forceUp);
            }
            plan.insts.push_back(std::move(inst));
        }
    }
    return plan;
}

std::optional<std::string> PlanDoc::GetGameOperaHashFor(double t) const {
    const PlanInst* kept = nullptr;
    for (const auto& inst : insts) {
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
