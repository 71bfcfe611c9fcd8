#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "BadgeFixture.h"
#include "contexts/StartMatcher.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldQuests.h"
#include "game/root/Contexts.h"
#include "game/world/badge/ContBadgeManagers.h"
#include "game/world/badge/DirtyMarking.h"

namespace {

using BadgeTest::BadgeFixture;
using World::Badge::ContBadgeManager;
using World::Badge::UpdateSystem;

// Counts what the test says, records every count asked and fails for the ids in `failing`.
class FakeManager final : public ContBadgeManager {
public:
    FakeManager(const World::Badge::BadgeEnv& env, std::vector<std::string> ids) : ContBadgeManager(env) {
        for (const auto& id : ids) AddTargetID(id);
    }
    void CalcContNum(const std::string& targetID, int32_t& contNum) override {
        ++calls[targetID];
        if (failing.contains(targetID)) throw std::runtime_error("broken counter");
        contNum += counts[targetID];
    }
    std::map<std::string, int32_t> counts;
    std::map<std::string, int32_t> calls;
    std::set<std::string> failing;
};

struct EngineTest : ::testing::Test {
    BadgeFixture fx;
    UpdateSystem system{fx.env};
    FakeManager* fake = nullptr;
    int32_t numEvents = 0;

    void SetUp() override {
        auto manager = std::make_unique<FakeManager>(fx.env, std::vector<std::string>{"c#a", "c#b", "c#c"});
        fake = manager.get();
        system.RegisterContBadgeManager(std::move(manager));
        fx.context.GetGroup(WorldMatcher::WorldBadgeContNum())
            .OnEntityUpdated.Add([this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*, Ecs::IComponent*) { ++numEvents; });
    }
};

TEST_F(EngineTest, ManyMarksInAFrameCountOnceAndAnUnchangedCountFiresNoEvent) {
    fake->counts["c#a"] = 2;
    for (int i = 0; i < 3; ++i) World::SetContBadgeDirty(fx.f(), "c#a");
    system.Execute();
    EXPECT_EQ(fake->calls["c#a"], 1);
    EXPECT_EQ(fx.Count("c#a"), 2);
    EXPECT_FALSE(fx.Dirty("c#a"));
    EXPECT_EQ(numEvents, 1);

    World::SetContBadgeDirty(fx.f(), "c#a");
    system.Execute();
    EXPECT_EQ(fake->calls["c#a"], 2);
    EXPECT_FALSE(fx.Dirty("c#a"));
    EXPECT_EQ(numEvents, 1) << "the same count is not written again";

    system.Execute();
    EXPECT_EQ(fake->calls["c#a"], 2) << "a clean badge is not counted";
}

TEST_F(EngineTest, AnIdNobodyCountsStaysDirtyAtZero) {
    World::SetContBadgeDirty(fx.f(), "c#event#iar#FIRST_BUY#reward");
    system.Execute();
    EXPECT_EQ(fx.Count("c#event#iar#FIRST_BUY#reward"), 0);
    EXPECT_TRUE(fx.Dirty("c#event#iar#FIRST_BUY#reward"));
}

TEST_F(EngineTest, AFailingCounterKeepsItsBadgeDirtyAndTheOthersAreCounted) {
    fake->counts = {{"c#a", 1}, {"c#b", 5}, {"c#c", 3}};
    fake->failing = {"c#b"};
    for (const char* id : {"c#a", "c#b", "c#c"}) World::SetContBadgeDirty(fx.f(), id);
    ASSERT_NO_THROW(system.Execute());
    EXPECT_EQ(fx.Count("c#a"), 1);
    EXPECT_EQ(fx.Count("c#c"), 3) << "badges after the failing one are still counted";
    EXPECT_EQ(fx.Count("c#b"), 0);
    EXPECT_TRUE(fx.Dirty("c#b"));

    system.Execute();
    EXPECT_EQ(fake->calls["c#b"], 2) << "tried again next frame";
    EXPECT_EQ(fake->calls["c#a"], 1);
    fake->failing.clear();
    system.Execute();
    EXPECT_EQ(fx.Count("c#b"), 5);
    EXPECT_FALSE(fx.Dirty("c#b"));
    system.Execute();
    EXPECT_EQ(fake->calls["c#b"], 3) << "no retry once it counted";
}

TEST(BadgeUpdateSystemTest, InitialiseGivesEveryOwnedIdADirtyBadgeAndTheFirstFrameCountsThem) {
    BadgeFixture fx(BadgeTest::Tables{{"DailyEventType", R"([{"id":"EV","dayCount":2,"expireDay":9}])"}});
    fx.context.SetWorldHeroOTRTaken({});  // the world build always gives the account its taken rewards
    UpdateSystem system(fx.env);
    system.Initialize();
    ASSERT_EQ(system.Managers().size(), 23u);
    std::set<std::string> ids;
    std::size_t total = 0;
    for (const auto& m : system.Managers()) {
        total += m->TargetIDs().size();
        ids.insert(m->TargetIDs().begin(), m->TargetIDs().end());
    }
    EXPECT_EQ(ids.size(), total) << "the managers own disjoint ids";
    for (const char* id : {"c#dailyevent#done#EV#ANY", "c#dailyevent#done#EV#2", "c#dailyevent#reward#EV",
                           "c#village#open#NULL_VAL", "c#embassy#reg_lvup#avail#region#NULL_VAL", "c#inven#new#NULL_VAL",
                           "c#gacha#item_avail#PICKUP_TRAIN", "c#timeddgn#clash", "c#unit#list#uppsvsk#lvup_avail"}) {
        EXPECT_TRUE(ids.contains(id)) << id;
    }
    EXPECT_FALSE(ids.contains("c#gacha#item_avail#NONE"));
    for (const auto& id : ids) ASSERT_TRUE(fx.Dirty(id)) << id;
    system.Execute();
    for (const auto& id : ids) EXPECT_FALSE(fx.Dirty(id)) << id << " counted on an empty account";
    EXPECT_EQ(fx.Count("c#mail#valu"), 0);
}

TEST(BadgeUpdateSystemTest, PlayableOpeningsAreTheActiveOnesWithPlaysLeftUnderTheirOpenId) {
    BadgeFixture fx;
    using ZR::GameOpera::JsonObject::ContOpen;
    auto opening = [&](const std::string& instID, int32_t playLimit, Start::ContOpen::TimeState state, int32_t loopIdx) {
        auto record = std::make_shared<ContOpen>();
        record->feature = "MailToAll";
        record->instID = instID;
        record->cmPlayCnt = playLimit;
        StartEntity* e = fx.start.CreateEntity();
        e->AddStartContOpenFeatInstKey("MailToAll@" + instID, ZR::GameOpera::JsonObject::ContOpenFeat::MailToAll, instID);
        e->AddStartContOpenHashObj("h", record);
        e->AddStartContOpenTimeState(state, loopIdx, 0, 0, 0, 0);
    };
    opening("open", 0, Start::ContOpen::TimeState::Active, 0);     // no limit
    opening("played", 2, Start::ContOpen::TimeState::Active, 4);   // played out below
    opening("left", 2, Start::ContOpen::TimeState::Active, -1);    // one play left
    opening("later", 0, Start::ContOpen::TimeState::Pre, 0);
    // The open id numbers occurrences from 1, as the parser of open ids reads them.
    const auto parsed = ZR::GameOpera::JsonObject::OpenID::ParseOpenID("MailToAll@played#5");
    EXPECT_EQ(parsed.InstID, "played");
    EXPECT_EQ(parsed.LoopIdx, 5);
    World::GetCOInstEntity(fx.f(), "MailToAll@played#5")->ReplaceWorldContOpenPlayCount(2);
    World::GetCOInstEntity(fx.f(), "MailToAll@left")->ReplaceWorldContOpenPlayCount(1);
    World::Badge::ContBadgeManagerMail mail(fx.env);
    EXPECT_EQ(mail.GetContOpenPlayableCount(ZR::GameOpera::JsonObject::ContOpenFeat::MailToAll, 0, {}, {}), 2);
    EXPECT_EQ(mail.GetContOpenPlayableCount(ZR::GameOpera::JsonObject::ContOpenFeat::MailToAll, 1, {}, {}), 3)
        << "an added play opens the played-out one again";
    EXPECT_EQ(mail.GetContOpenPlayableCount(ZR::GameOpera::JsonObject::ContOpenFeat::GDShopPrd, 0, {}, {}), 0);
    // A received notice is no longer counted on the mail badge.
    World::Badge::ContBadgeManagerMail counter(fx.env);
    int32_t n = 0;
    counter.CalcContNum("c#mail#mailtoall#valu", n);
    EXPECT_EQ(n, 2);
    World::GetMsgStateEntity(fx.f(), "MailToAll@open#1")->ReplaceWorldMsgMgrMsgState(0, 5, 0);
    n = 0;
    counter.CalcContNum("c#mail#mailtoall#valu", n);
    EXPECT_EQ(n, 1);
}

}  // namespace

namespace {

// Runs after the badge systems, as the later World entries do.
struct After final : Ecs::IExecuteSystem {
    int runs = 0;
    void Execute() override { ++runs; }
};

TEST(BadgeTreeTest, AFailingCounterDoesNotStopTheSystemsAfterIt) {
    Contexts contexts;
    BadgeTest::BadgeFixture data;  // only its game data is used
    World::WorldPorts ports;
    ports.gameData = [&data] { return static_cast<const GameData::JsonObject::IGameData*>(data.holder.get()); };
    World::WorldFacade facade(contexts.world(), ports);
    contexts.world().SetWorldHeroOTRTaken({});
    Feature tree("badges");
    auto& update = tree.Add<UpdateSystem>(contexts, facade);
    tree.Add<World::Badge::InitDirtySystem>(contexts, facade);
    auto& after = tree.Add<After>();
    tree.Initialize();
    auto failing = std::make_unique<FakeManager>(World::Badge::BadgeEnv::From(contexts, facade), std::vector<std::string>{"c#broken"});
    failing->failing = {"c#broken"};
    update.RegisterContBadgeManager(std::move(failing));
    World::SetContBadgeDirty(facade, "c#broken");
    EXPECT_NO_THROW(tree.Execute());
    EXPECT_NO_THROW(tree.Execute());
    EXPECT_EQ(after.runs, 2);
    WorldEntity* mail = ContextsExtensions::GetEntityWithWorldBadgeTargetID(contexts.world(), "c#mail#valu");
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(mail->worldBadgeContDirty().Value);
    EXPECT_TRUE(ContextsExtensions::GetEntityWithWorldBadgeTargetID(contexts.world(), "c#broken")->worldBadgeContDirty().Value);
}

}  // namespace
