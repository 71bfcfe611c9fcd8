// The account level-up watcher: the targets asked in order up to the first refusal, the call
// only with stacked experience, the loading window only for a level gain (and closed for a
// refusal too), and the popup only when the reply raises the level.
#include <gtest/gtest.h>

#include "contexts/WorldContext.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/ui/account/AccountLevelUpDetector.h"
#include "game/world/support/WorldRig.h"

namespace {

using WorldTest::Json;

// Plays a screen the watcher must ask before it may level up. Each question adds the target's name
// to a list shared with the other targets, so a test can check both who was asked and in which
// order.
struct Target final : UI::IAccountLevelUpCheckable {
    Target(std::string n, std::vector<std::string>& asked, bool allow = true) : name(std::move(n)), asked(asked), allow(allow) {}
    bool IsPossibleAccountLevelUp() override {
        asked.push_back(name);
        return allow;
    }
    std::string name;
    // A reference to the rig's list, not a list of its own: separate lists would lose the order
    // between targets.
    std::vector<std::string>& asked;
    bool allow;
};

// A level-up watcher over a recording World. The loading window and the popup are replaced by
// lines in `events`, so one list shows what was opened or closed, and in which order.
struct WatcherRig {
    WatcherRig() {
        UI::AccountLevelUpDetector::Env env;
        env.world = &world.facade;
        // Read through the rig at each question, so a test can raise or lower `pending` between
        // two updates.
        env.isPendingNetwork = [this] { return pending; };
        env.openLoadingWindow = [this](const std::string& id) { events.push_back("open " + id); };
        env.closeLoadingWindow = [this](const std::string& id) { events.push_back("close " + id); };
        env.openPopup = [this](std::int32_t oldLv, std::int32_t newLv, const std::vector<ZR::Res::AddValuResult>&) {
            events.push_back("popup " + std::to_string(oldLv) + "->" + std::to_string(newLv));
        };
        watcher = &object.AddComponent<UI::AccountLevelUpDetector>();
        // The hub is handed over before the map, and the tests expect them to be asked in that
        // order.
        watcher->SetUp(env, &hub, &map);
    }
    // Writes level, experience and stacked experience straight into the World's context. No server
    // call is made for it, so `calls` holds only what the watcher sent.
    void Growth(int level, int exp, int stacked) {
        world.context.ReplaceWorldHeroGrowthLevel(level);
        world.context.ReplaceWorldHeroGrowthExp(exp);
        world.context.ReplaceWorldHeroGrowthExpStacked(stacked);
    }
    WorldTest::WorldRig world;
    std::vector<std::string> asked, events;
    Target hub{"hub", asked}, map{"map", asked};
    bool pending = false;
    // Declared after the World, the targets and the lists, so it is destroyed before them: the
    // watcher on it holds pointers to the World's facade, `hub` and `map`.
    Engine::SceneObject object{"Watcher"};
    UI::AccountLevelUpDetector* watcher = nullptr;
};

TEST(AccountLevelUpDetector, AsksItsTargetsInOrderUpToTheFirstRefusal) {
    struct Case {
        const char* name;
        bool hub, map, pending, tutorial;
        bool ready;
        // The exact question log expected. It ends with the first target that refused.
        std::vector<std::string> asked;
    };
    // The unanswered-call row fixes the place of the watcher's own check: hub and map are asked,
    // the tutorial is not, so it comes after the targets of SetUp and before those registered
    // later.
    const std::vector<Case> cases = {
        {"all agree", true, true, false, true, true, {"hub", "map", "tutorial"}},
        {"the hub refuses: nobody else is asked", false, true, false, true, false, {"hub"}},
        {"the map refuses", true, false, false, true, false, {"hub", "map"}},
        {"a call is unanswered: the watcher itself refuses", true, true, true, true, false, {"hub", "map"}},
        {"a chapter runs", true, true, false, false, false, {"hub", "map", "tutorial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatcherRig rig;
        Target tutorial("tutorial", rig.asked, c.tutorial);
        rig.watcher->RegistDetectTarget(&tutorial);
        rig.hub.allow = c.hub;
        rig.map.allow = c.map;
        rig.pending = c.pending;
        EXPECT_EQ(rig.watcher->IsReadyToLevelUp(), c.ready);
        // Compared before the updates below, which may ask the targets again and lengthen the
        // list.
        EXPECT_EQ(rig.asked, c.asked);
        // Nothing stacked: ready or not, no call goes out.
        rig.Growth(3, 50, 0);
        rig.watcher->Update();
        EXPECT_TRUE(rig.world.server.calls.empty());
        // Stacked: the call goes out exactly when everybody agrees.
        rig.Growth(3, 50, 400);
        rig.watcher->Update();
        // The calls add up over the rig's life. The check above found none, so a single call here
        // comes from this update.
        EXPECT_EQ(rig.world.server.calls.size(), c.ready ? 1u : 0u);
    }
}

TEST(AccountLevelUpDetector, ShowsThePopupOnlyWhenTheReplyRaisesTheLevel) {
    struct Case {
        const char* name;
        int stacked;
        std::string fec;
        // Used only for an accepted reply; the 0 in the refusal's row is never read.
        int replyNewLv;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"several levels: one popup from the old to the final level", 400, "OK", 5,
         {"open CallLevelUpHero", "close CallLevelUpHero", "popup 3->5"}},
        {"too little for a level: the call still goes out, silently", 30, "OK", 3, {}},
        {"a refusal closes its loading window once the call is over", 400, "ERR", 0,
         {"open CallLevelUpHero", "close CallLevelUpHero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatcherRig rig;
        rig.Growth(3, 50, c.stacked);
        // The answer is prepared before the update that sends the call, but takes effect only at
        // Deliver, which leaves room to test the time in between.
        if (c.fec == "OK")
            rig.world.server.Reply("field/levelUpHero", {{"fec", "OK"},
                                                         {"wiChanges", Json::array()},
                                                         {"preWICs", Json::array()},
                                                         {"addValuResults", Json::array()},
                                                         {"heroGrowth", {{"oldLv", 3}, {"oldExp", 50}, {"newLv", c.replyNewLv}, {"newExp", 7}}}});
        else
            rig.world.server.ReplyFec("field/levelUpHero", c.fec);
        rig.watcher->Update();
        ASSERT_EQ(rig.world.server.Commands(), std::vector<std::string>{"field/levelUpHero"});
        // The recording server does not raise this flag, so the test does it by hand for as long
        // as the call is unanswered.
        rig.pending = true;
        rig.watcher->Update();  // one call at a time
        EXPECT_EQ(rig.world.server.calls.size(), 1u);
        rig.world.server.Deliver();
        // Lowered before the next updates. Otherwise the watcher would hold back because of the
        // network, and the final count of one call would say nothing about the stack.
        rig.pending = false;
        rig.watcher->Update();
        rig.watcher->Update();
        EXPECT_EQ(rig.events, c.events);
        // A refusal gave the experience back; it is not asked for again until more comes.
        EXPECT_EQ(rig.world.server.calls.size(), 1u);
        if (c.fec == "OK") {
            EXPECT_EQ(rig.world.context.worldHeroGrowthLevel().Value, c.replyNewLv);
            // The experience is the reply's 7, not a sum of the old 50 and the stack, so the World
            // takes over the server's numbers even when the level stays at 3.
            EXPECT_EQ(rig.world.context.worldHeroGrowthExp().Value, 7);
        }
    }
}

}  // namespace

namespace {

TEST(AccountLevelUpDetector, GameDataWithoutTheAccountsLevelStopsTheWatcherAndKeepsTheStack) {
    WatcherRig rig;
    rig.Growth(99, 0, 500);  // the fixture's level table ends far below
    rig.watcher->Update();
    // The second update shows that the watcher stays quiet instead of trying again with the same
    // stack.
    rig.watcher->Update();
    EXPECT_TRUE(rig.world.server.calls.empty());
    EXPECT_EQ(rig.world.context.worldHeroGrowthExpStacked().Value, 500);
    EXPECT_TRUE(rig.events.empty());
}

}  // namespace
