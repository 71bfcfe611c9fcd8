#pragma once
// The live-operations plan: time slices, each naming the hash of the opera document in force
// while it lasts. Slices are half-open ([stTimeT, edTimeT)); where they overlap, the highest
// priority wins and the earlier slice wins a tie.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/LiveOpsDocs.h"
#include "game/base/json/Record.h"

namespace Q407::Backend::Plan {

struct PlanInstConf {
    std::string foHash;
    // Carried by the format; the client reads none of them.
    int32_t cliVApl = -1;
    int32_t cliVGoo = -1;
    int32_t coupMaxMN2 = 99999999;
    bool maint = false;
    bool forceUp = false;
    ZR_JSON_FIELDS(PlanInstConf, foHash, cliVApl, cliVGoo, coupMaxMN2, maint, forceUp)
};

struct PlanInst {
    double stTimeT = 0;
    double edTimeT = 0;
    float priority = 0;
    PlanInstConf conf;
    ZR_JSON_FIELDS(PlanInst, stTimeT, edTimeT, priority, conf)
};

class PlanDoc final : public ZR::Backend::IPlanDoc {
public:
    std::string planID;
    std::vector<PlanInst> insts;
    ZR_JSON_FIELDS(PlanDoc, planID, insts)

    // Reads the document; keys that are absent or of another type leave their defaults.
    // Throws ZRException when the document is not a JSON object.
    static PlanDoc FromJson(const nlohmann::json& doc);

    const std::string& PlanID() const override { return planID; }
    std::optional<std::string> GetGameOperaHashFor(double gameTime) const override;
};

// The reader the game-server client uses to take plan documents as PlanDoc.
ZR::Backend::PlanDocReader PlanDocReader();

}  // namespace Q407::Backend::Plan
