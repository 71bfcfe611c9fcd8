#pragma once
// Live-operations documents as the game server hands them to the client: a plan that puts
// documents in force over spans of time, each document zlib-compressed and base64-encoded.
#include "game/backend/GameServer.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/backend/liveops/PlanDoc.h"
#include "game/base/encoding/Utils.h"
#include "game/base/encoding/Zlib.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace zrtest {

// A text in the form the plan reply carries its documents: zlib-compressed, base64-encoded.
inline std::string PackedText(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return Q407::Helper::Base64Encode(Q407::Util::ZlibNetUtil::Compress({bytes, text.size()}));
}

// A document in the form the plan reply carries it.
inline std::string PackedDoc(const nlohmann::json& doc) { return PackedText(doc.dump()); }

struct DocInForce {
    double from = 0;
    double to = 1e10;
    std::string hash;
    nlohmann::json doc;
};

// Gives the game server a plan reply holding the documents, each in force over its span, with
// the readers of the plan and of the documents set.
inline void DeliverPlan(ZR::Backend::ZRGameServer& server, const std::vector<DocInForce>& docs,
                        const std::string& opcHash = "pa") {
    server.SetDocReaders(Q407::Backend::Plan::PlanDocReader(), ZR::GameOpera::JsonObject::GameOperaReader());
    nlohmann::json insts = nlohmann::json::array(), operas = nlohmann::json::array(), hashes = nlohmann::json::array();
    for (const auto& d : docs) {
        insts.push_back({{"stTimeT", d.from}, {"edTimeT", d.to}, {"conf", {{"foHash", d.hash}}}});
        operas.push_back(PackedDoc(d.doc));
        hashes.push_back(d.hash);
    }
    const nlohmann::json plan = {{"planID", "p1"}, {"insts", insts}};
    server.OnL1Success(
        true,
        nlohmann::json{{"cec", "OK"},
                       {"planRes", {{"planDoc", plan}, {"operas", operas}, {"operaHashes", hashes}, {"opcHash", opcHash}}}}
            .dump());
}

}  // namespace zrtest
