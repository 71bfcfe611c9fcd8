// Plan and opera documents as the game-server client takes them from a reply.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "game/backend/GameServer.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/backend/liveops/PlanDoc.h"
#include "game/backend/support/Loopback.h"
#include "game/base/encoding/Utils.h"
#include "game/base/encoding/Zlib.h"

namespace {
using namespace ZR::GameOpera;
using namespace ZR::GameOpera::JsonObject;

// Compresses first and encodes second, because the reply is JSON text and cannot carry raw
// compressed bytes. The byte view points into `json`, which must stay alive through the Compress
// call.
std::string Opera(const std::string& json) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
    auto z = Q407::Util::ZlibNetUtil::Compress({bytes, json.size()});
    return Q407::Helper::Base64Encode(z);
}

// Builds a whole reply around one document. The document hash is h1 on every call, while the patch
// hash and the first row's instance ID vary, so two calls can deliver different content under the
// same hash.
std::string Reply(const std::string& opcHash, const std::string& openingInstID) {
    const nlohmann::json doc = {
        {"ContOpen", {{{"feature", "GDShopPrd"}, {"instID", openingInstID}, {"schFixStT", 1}, {"schFixEdT", 100}},
                      {{"feature", "GDShopPrd"}, {"instID", "test_row"}, {"schFixStT", 1}, {"schFixEdT", 100}}}}};
    // The foHash here has to equal the entry in operaHashes, as that is the link from a time slice
    // to its document.
    const nlohmann::json plan = {
        {"planID", "p1"},
        {"insts", {{{"stTimeT", 0}, {"edTimeT", 1000}, {"priority", 1}, {"conf", {{"foHash", "h1"}}}}}}};
    return nlohmann::json{{"cec", "OK"},
                          {"aec", "OK"},
                          {"planRes", {{"planDoc", plan}, {"operas", {Opera(doc.dump())}}, {"operaHashes", {"h1"}}, {"opcHash", opcHash}}}}
        .dump();
}

TEST(LiveOpsArrival, ThroughTheGameServerClient) {
    zrtest::FramePump pump;
    ZR::Backend::ZRGameServer server(Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, nullptr},
                                     Q407::Backend::ClientVersionInfo{"android", 1, 0, 0, 1}, {});
    server.ServerMode = "live";
    // The readers are set before the first reply, which needs them to turn its plan and documents
    // into objects.
    server.SetDocReaders(Q407::Backend::Plan::PlanDocReader(), GameOperaReader());
    // The callbacks ask the server at each use, so a later reply is seen without rebuilding
    // `queries`. The fixed time 50 lies inside both the plan's slice (0 to 1000) and the openings
    // (1 to 100).
    ContOpenQueries queries({nullptr,
                             [&](const std::string& h) { return AsGameOpera(server.GetGameOpera(h)); },
                             [&] { return server.GetGameOperaHashFor(50); }});

    server.OnL1Success(true, Reply("pa", "p1"));
    ASSERT_NE(nullptr, server.PlanDoc());
    EXPECT_EQ("p1", server.PlanDoc()->PlanID());
    EXPECT_EQ("h1", server.GetGameOperaHashFor(50));
    const auto* doc = AsGameOpera(server.GetGameOpera("h1"));
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ("h1", doc->Hash());
    ASSERT_EQ(1u, doc->ContOpen.size());  // the test row is gone outside test modes
    auto held = queries.GetContOpen("", ContOpenFeat::GDShopPrd, "p1");
    ASSERT_NE(nullptr, held);

    // A changed patch hash brings a new document under the same hash; what was held of the
    // old one stays readable.
    server.OnL1Success(true, Reply("pb", "p2"));
    // Finding p1 here would mean that results from the earlier document were reused merely because
    // the hash is still h1.
    EXPECT_EQ(nullptr, queries.GetContOpen("", ContOpenFeat::GDShopPrd, "p1"));
    EXPECT_NE(nullptr, queries.GetContOpen("", ContOpenFeat::GDShopPrd, "p2"));
    EXPECT_EQ("p1", held->instID);
}

TEST(LiveOpsArrival, ContentOpeningsAreGameDataRecords) {
    ContOpen row;
    GameData::ReadJsonValue(row, nlohmann::json{{"feature", "GDTimedDgn"}, {"instID", "TEST_1"}, {"tdType", "NIGHTMARE"},
                                                {"schLoopCnt", 3}, {"svpValu", {{"category", "CRN"}}}});
    // The record reports its class name and is filled through the generic JSON reader, nested
    // svpValu included.
    EXPECT_EQ("ContOpen", row.GetClassName());
    EXPECT_EQ(3, row.schLoopCnt);
    EXPECT_EQ("CRN", row.svpValu.category);
    EXPECT_TRUE(row.IsTestData(false));  // the holder's test-row rule reads the instance id
    // With the flag set, TEST_1 is no longer test data, but a clibot ID still is.
    EXPECT_FALSE(row.IsTestData(true));
    row.instID = "clibot_1";
    EXPECT_TRUE(row.IsTestData(true));
}

}  // namespace
