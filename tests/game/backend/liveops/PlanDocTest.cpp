/*
 * Parses plan documents from JSON and checks which document hash a plan selects at a given time.
 * One test covers field reading and defaults; the other runs a table of slice lists through the
 * same parse and lookup.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "game/backend/liveops/PlanDoc.h"

namespace {
using Q407::Backend::Plan::PlanDoc;

// Builds a full slice; tests of absent keys write their JSON out by hand instead.
nlohmann::json Slice(double st, double ed, double priority, const std::string& hash) {
    return {{"stTimeT", st}, {"edTimeT", ed}, {"priority", priority}, {"conf", {{"foHash", hash}}}};
}

TEST(PlanDoc, ReadsFieldsAndKeepsDefaultsForAbsentKeys) {
    auto plan = PlanDoc::FromJson({{"planID", "p7"},
                                   {"insts", {Slice(10, 20, 1.5, "h1"), {{"stTimeT", 5}, {"unknown", 1}}}}});
    EXPECT_EQ("p7", plan.PlanID());
    ASSERT_EQ(2u, plan.insts.size());
    EXPECT_EQ(1.5f, plan.insts[0].priority);
    EXPECT_EQ("h1", plan.insts[0].conf.foHash);
    const auto& bare = plan.insts[1];
    EXPECT_EQ(5, bare.stTimeT);
    EXPECT_EQ(0, bare.edTimeT);
    // A slice without "conf" still has a conf object holding its defaults, and the unknown key
    // beside it is ignored.
    EXPECT_EQ(-1, bare.conf.cliVApl);
    EXPECT_EQ(99999999, bare.conf.coupMaxMN2);
    EXPECT_FALSE(bare.conf.maint);
    EXPECT_THROW(PlanDoc::FromJson(nlohmann::json::array()), std::exception);
}

TEST(PlanDoc, HashChoice) {
    struct Case {
        const char* what;
        std::vector<nlohmann::json> slices;
        double t;
        // An empty optional stands for no choice, which differs from choosing an empty string.
        std::optional<std::string> hash;
    };
    const std::vector<Case> cases{
        {"higher priority wins wherever it stands", {Slice(0, 100, 2, "a"), Slice(0, 100, 5, "b")}, 50, "b"},
        {"higher priority first in the list", {Slice(0, 100, 5, "b"), Slice(0, 100, 2, "a")}, 50, "b"},
        {"equal priorities: the first wins", {Slice(0, 100, 3, "a"), Slice(0, 100, 3, "b")}, 50, "a"},
        {"start is inclusive", {Slice(50, 100, 0, "a")}, 50, "a"},
        {"end is exclusive", {Slice(0, 50, 9, "a"), Slice(0, 100, 1, "b")}, 50, "b"},
        {"an empty hash selects nothing", {Slice(0, 100, 1, "a"), Slice(0, 100, 9, "")}, 50, "a"},
        {"no slice covers the time", {Slice(0, 10, 1, "a")}, 50, std::nullopt},
        {"negative priorities still choose", {Slice(0, 100, -3, "a"), Slice(0, 100, -1, "b")}, 50, "b"},
    };
    for (const auto& c : cases) {
        auto plan = PlanDoc::FromJson({{"insts", c.slices}});
        // All lookups use time 50, so [50, 100) covers it and [0, 50) does not. The label names
        // the failing case.
        EXPECT_EQ(c.hash, plan.GetGameOperaHashFor(c.t)) << c.what;
    }
}

}  // namespace
