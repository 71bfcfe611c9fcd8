#include "game/backend/LiveOpsDocs.h"

#include "game/backend/detail/Json.h"

namespace ZR::Backend {

RawPlanDoc::RawPlanDoc(nlohmann::json doc) : doc_(std::move(doc)) { Q407::Backend::detail::Read(doc_, "planID", planID_); }

std::optional<std::string> RawPlanDoc::GetGameOperaHashFor(double gameTime) const {
    using Q407::Backend::detail::Find;
    using Q407::Backend::detail::Read;
    const auto* insts = Find(doc_, "insts");
    if (!insts || !insts->is_array()) return std::nullopt;
    std::optional<std::string> best;
    float bestPriority = 0;
    for (const auto& inst : *insts) {
        double st = 0, ed = 0, priority = 0;
        std::string hash;
        Read(inst, "stTimeT", st);
        Read(inst, "edTimeT", ed);
        Read(inst, "priority", priority);
        if (const auto* conf = Find(inst, "conf")) Read(*conf, "foHash", hash);
        if (hash.empty() || !(st <= gameTime && gameTime < ed)) continue;
        const auto p = static_cast<float>(priority);
        if (!best || p > bestPriority) {
            best = hash;
            bestPriority = p;
        }
    }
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
