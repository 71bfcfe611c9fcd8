// The live-operations update: when it works, switching documents and patches, the order of
// the game data's and the document's openings, and the time-state refresh cadence.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "StartBackends.h"

#include "contexts/StartEntityIndices.h"
#include "contexts/StartMatcher.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/config/LocalConfig.h"
#include "game/backend/liveops/PlanDoc.h"
#include "game/backend/support/LiveOps.h"
#include "game/backend/support/Loopback.h"
#include "game/start/OperaUpdateSystem.h"
#include "game/start/StartFacade.h"

namespace {
using namespace ZR::GameOpera::JsonObject;
using Start::LaunchState;
using Start::OperaUpdateSystem;
using Start::StartFacade;
using TimeState = Start::ContOpen::TimeState;

// The JSON form of an opening, as a plan document carries it. The start and end are on the same
// scale as the game time the tests set.
nlohmann::json Opening(const char* feature, const char* instID, double start, double end) {
    return {{"feature", feature}, {"instID", instID}, {"schFixStT", start}, {"schFixEdT", end}};
}

// The same four fields as a loaded game data row. Every call allocates a new object, so comparing
// pointers tells a reloaded row from the one held before, even when feature and instID match.
std::shared_ptr<ContOpen> Row(const char* feature, const char* instID, double start, double end) {
    auto row = std::make_shared<ContOpen>();
    row->feature = feature;
    row->instID = instID;
    row->schFixStT = start;
    row->schFixEdT = end;
    return row;
}

// A Start context with its backends and a game server whose plan puts document "h1" in force
// before t = 1000 and "h2" from then on.
struct OperaUpdate : ::testing::Test, starttest::StartBackends {
    // Both the facade and the system reach the rows through a callable that returns the address of
    // gameDataRows. A test can therefore assign a new vector and have it seen at the next read,
    // without rebuilding either of them.
    StartFacade facade{context, config, [this] { return &gameDataRows; }};
    OperaUpdateSystem system{context, facade, [this] { return &gameDataRows; }};

    void SetUp() override {
        RegisterStartEntityIndices(context);
        context.SetStartBackendService(&server, &log, &chat);
        context.SetStartLaunchState(LaunchState::PendDownloadAB);
        // 500 lies in the first plan window, 0 to 1000, so "h1" is in force until a test moves the
        // time.
        context.SetStartGameTime(500);
        // "both" ends at 200 here but at 900 in "h1". At time 500 only the document's record is
        // still running, which makes the order of application visible in the tests.
        gameDataRows = {Row("GDShopPass", "pass", 100, 5000), Row("GDShopPrd", "both", 100, 200)};
        Deliver({{"ContOpen", {Opening("GDShopPrd", "both", 100, 900), Opening("GDShopPrd", "h1only", 100, 900)}}},
                {{"ContOpen", {Opening("GDShopPrd", "both", 1000, 3000)}}}, "pa");
    }

    // Both windows and both document names are fixed, so a second delivery can change only the
    // contents and the patch hash. That lets a test alter the patch while the name of the document
    // in force stays the same.
    void Deliver(const nlohmann::json& h1, const nlohmann::json& h2, const std::string& opcHash) {
        zrtest::DeliverPlan(server, {{0, 1000, "h1", h1}, {1000, 1e10, "h2", h2}}, opcHash);
    }

    // The tests fetch an entity once and read it again after a switch, so they also rely on an
    // opening's entity being updated in place rather than replaced.
    StartEntity* Entity(ContOpenFeat feature, const char* instID) { return facade.GetContOpenEntity(feature, instID); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) system.Execute();
    }
};

// Each case starts from a context that has everything the system needs and then takes away or
// lowers one thing. The plan has already been delivered in SetUp, so a missing document cannot be
// why nothing happens.
TEST_F(OperaUpdate, DoesNothingBeforeTheGameDataIsSetUpOrWithoutBackendOrGameTime) {
    struct Case {
        const char* what;
        std::function<void(StartContext&)> change;
    };
    const std::vector<Case> cases = {
        {"launch state PendGameData", [](StartContext& c) { c.ReplaceStartLaunchState(LaunchState::PendGameData); }},
        {"no launch state", [](StartContext& c) { c.RemoveStartLaunchState(); }},
        {"no backend service", [](StartContext& c) { c.RemoveStartBackendService(); }},
        {"no game time yet", [](StartContext& c) { c.RemoveStartGameTime(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new context per case keeps one removal from leaking into the next. The facade and
        // system are built over it too, and shadow nothing the fixture's own pair has done.
        StartContext ctx;
        RegisterStartEntityIndices(ctx);
        ctx.SetStartBackendService(&server, &log, &chat);
        ctx.SetStartLaunchState(LaunchState::PendDownloadAB);
        ctx.SetStartGameTime(500);
        c.change(ctx);
        StartFacade f{ctx, config, [this] { return &gameDataRows; }};
        OperaUpdateSystem s{ctx, f, [this] { return &gameDataRows; }};
        s.Execute();
        // Neither the followed document nor any opening may have been recorded, so a refused frame
        // leaves no partial state behind.
        EXPECT_FALSE(ctx.hasStartGameOperaState());
        EXPECT_EQ(0u, ctx.GetGroup(StartMatcher::StartContOpenFeatInstKey()).GetEntities().size());
    }
}

TEST_F(OperaUpdate, FirstFrameAppliesGameDataThenTheDocumentAndRefreshesAtOnce) {
    system.Execute();
    EXPECT_EQ("h1", context.startGameOperaState().CurrHash);
    auto* pass = Entity(ContOpenFeat::GDShopPass, "pass");
    auto* both = Entity(ContOpenFeat::GDShopPrd, "both");
    ASSERT_TRUE(pass && both && Entity(ContOpenFeat::GDShopPrd, "h1only"));
    EXPECT_EQ(StartFacade::GameDataHash, pass->startContOpenHashObj().Hash);
    // The same opening in both: the document's record wins.
    EXPECT_EQ("h1", both->startContOpenHashObj().Hash);
    // 900 is the document's end, 200 would be the game data's. Had the rows been applied last,
    // "both" would already be over at 500 and the Active check below would fail too.
    EXPECT_EQ(900, both->startContOpenHashObj().Obj->schFixEdT);
    EXPECT_EQ(TimeState::Active, pass->startContOpenTimeState().TimeState);
    EXPECT_EQ(TimeState::Active, both->startContOpenTimeState().TimeState);
}

TEST_F(OperaUpdate, ASwitchTakesTheNewDocumentAndRefreshesWithinSixteenFrames) {
    system.Execute();
    auto* both = Entity(ContOpenFeat::GDShopPrd, "both");
    auto* h1only = Entity(ContOpenFeat::GDShopPrd, "h1only");
    // Only the time moves here. The plan already holds "h2", so the switch needs no new delivery.
    context.ReplaceStartGameTime(1500);  // "h2" is in force from 1000
    system.Execute();
    EXPECT_EQ("h2", context.startGameOperaState().CurrHash);
    EXPECT_EQ("h2", both->startContOpenHashObj().Hash);
    EXPECT_EQ(3000, both->startContOpenHashObj().Obj->schFixEdT);
    // Gone from the new document: kept with its last record.
    EXPECT_EQ("h1", h1only->startContOpenHashObj().Hash);

    // The refresh waits for its turn: frames 2 to 16 leave the time state as it was.
    Frames(14);
    // Two single frames plus these 14 make 16. The record already comes from "h2", but the time
    // state is still the one computed in the first frame.
    EXPECT_EQ(TimeState::Active, both->startContOpenTimeState().TimeState);
    EXPECT_EQ(100, both->startContOpenTimeState().StartT);
    system.Execute();  // the seventeenth frame, sixteen after the first refresh
    // StartT is what proves the refresh: the state reads Active both before and after it, while
    // the start goes from 100 to 1000.
    EXPECT_EQ(1000, both->startContOpenTimeState().StartT);
    EXPECT_EQ(TimeState::Active, both->startContOpenTimeState().TimeState);
    // "h1only" ended at 900, so at 1500 it is no longer active. The refresh thus covers openings
    // that the new document dropped.
    EXPECT_NE(TimeState::Active, h1only->startContOpenTimeState().TimeState);
}

TEST_F(OperaUpdate, ANewPatchReappliesTheOpeningsOfTheSameDocument) {
    system.Execute();
    auto* pass = Entity(ContOpenFeat::GDShopPass, "pass");
    auto* both = Entity(ContOpenFeat::GDShopPrd, "both");
    // Holding a shared pointer keeps the old row alive after gameDataRows is replaced, so a new
    // row cannot get the same address and pass for the old one.
    const auto heldRow = pass->startContOpenHashObj().Obj;

    // Without a change nothing is applied again: a reloaded row is not taken yet.
    gameDataRows = {Row("GDShopPass", "pass", 100, 6000)};
    Frames(3);
    EXPECT_EQ(heldRow, pass->startContOpenHashObj().Obj);

    // The time is still 500, so "h1" stays in force and only the patch hash, "pa" to "pb", tells
    // the system that something changed.
    Deliver({{"ContOpen", {Opening("GDShopPrd", "both", 100, 950)}}}, {{"ContOpen", nlohmann::json::array()}}, "pb");
    system.Execute();
    EXPECT_EQ("pb", system.LastOperaPatchHash());
    EXPECT_EQ("h1", context.startGameOperaState().CurrHash);
    // The new patch brings in the reloaded game data row as well as the document's openings, so
    // both sources are applied again together.
    EXPECT_EQ(gameDataRows[0], pass->startContOpenHashObj().Obj);
    EXPECT_EQ(950, both->startContOpenHashObj().Obj->schFixEdT);
}

TEST_F(OperaUpdate, ARestartBelowTheDownloadPausesItAndKeepsWhatItFollowed) {
    system.Execute();
    auto* pass = Entity(ContOpenFeat::GDShopPass, "pass");
    const auto heldRow = pass->startContOpenHashObj().Obj;
    // At 1500 "h2" would be in force, and 20 frames is longer than the refresh cadence. The
    // followed hash still stays "h1", so the pause blocks the switch itself and does not merely
    // delay it.
    context.ReplaceStartLaunchState(LaunchState::Init);
    context.ReplaceStartGameTime(1500);
    Frames(20);
    EXPECT_EQ("h1", context.startGameOperaState().CurrHash);

    // Back at the download with the same document in force: nothing is re-applied.
    context.ReplaceStartGameTime(500);
    gameDataRows = {Row("GDShopPass", "pass", 100, 6000)};
    // The time went back to 500 before the launch state returns. In the other order, a frame run
    // in between would find "h2" in force and switch.
    context.ReplaceStartLaunchState(LaunchState::PendDownloadAB);
    system.Execute();
    EXPECT_EQ(heldRow, pass->startContOpenHashObj().Obj);
    // A real change later in play is followed.
    context.ReplaceStartLaunchState(LaunchState::Play);
    context.ReplaceStartGameTime(1500);
    system.Execute();
    EXPECT_EQ("h2", context.startGameOperaState().CurrHash);
    // The switch to "h2" also picks up the row reloaded earlier, the one ending at 6000, although
    // "h2" does not mention the pass.
    EXPECT_EQ(gameDataRows[0], pass->startContOpenHashObj().Obj);
}

}  // namespace
