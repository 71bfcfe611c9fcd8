// The generated event systems of the World and Start contexts as screens meet them: the
// values they pass, the order of the feature, and listeners that unregister while called.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/StartContext.h"
#include "contexts/StartEventSystems.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEventSystems.h"

namespace {

// Drives the World and Start event systems with listeners that write what they hear as short
// strings into a log, so that one comparison checks the values, the number of calls and their
// order. Changing a component calls nobody; the calls come when a test runs Execute on the
// feature. Recorders of the World tests share the fixture's log, which shows the order between
// listeners, while the Start recorder keeps a log of its own. Listeners are registered by address
// on an entity that carries the context's unique listener flag, or on the entity they watch.
struct Recorder : IWorldHeroGrowthAnyLevelListener,
                  IWorldGearUpgradeListener,
                  IWorldGearAnyUpgradeListener,
                  IWorldProxyAnyServerRespListener {
    // Not owned. Several recorders may point at the same log, so their entries stand in the order
    // of the calls.
    std::vector<std::string>* log;
    std::string name;
    // Optional: while it is empty, Note only writes its entry.
    std::function<void()> onCall;

    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}

    // The entry is written before the hook runs, so a hook that unregisters listeners cannot lose
    // the call that triggered it. The name comes first, as in "first:level=7".
    void Note(const std::string& what) {
        log->push_back(name + ":" + what);
        if (onCall) onCall();
    }
    void OnWorldHeroGrowthAnyLevel(WorldEntity*, int32_t value) override { Note("level=" + std::to_string(value)); }
    void OnWorldGearUpgrade(WorldEntity*, int32_t value) override { Note("gear=" + std::to_string(value)); }
    void OnWorldGearAnyUpgrade(WorldEntity*, int32_t value) override { Note("anyGear=" + std::to_string(value)); }
    void OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>&) override {
        Note("resp=" + apiCmd);
    }
};

class WorldEvents : public ::testing::Test {
protected:
    WorldContext world;
    // Declared after world because it is constructed from it; members are built in the order of
    // declaration and destroyed in reverse.
    WorldEventSystems events{world};
    std::vector<std::string> log;
    WorldEntity* listenerEntity = nullptr;

    void SetUp() override {
        // Setting the flag creates the unique entity that the next line fetches, so the two cannot
        // change places.
        world.isWorldListenerUI(true);
        listenerEntity = world.worldListenerUIEntity();
    }
};

TEST_F(WorldEvents, ListenersHearTheValueOfTheMomentOncePerRun) {
    Recorder r(&log, "a");
    listenerEntity->AddWorldHeroGrowthAnyLevelListener(&r);
    world.ReplaceWorldHeroGrowthLevel(3);
    world.ReplaceWorldHeroGrowthLevel(4);
    world.ReplaceWorldHeroGrowthLevel(5);
    // Three replacements before one run give a single call with the last value; 3 and 4 are never
    // heard.
    events.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"a:level=5"}));

    // Replacing with the same value still calls; nothing changed, nothing called.
    world.ReplaceWorldHeroGrowthLevel(5);
    events.Execute();
    // The run before has used up the change, so this one must add no third entry.
    events.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"a:level=5", "a:level=5"}));
}

TEST_F(WorldEvents, AListenerThatUnregistersDuringTheCallIsCalledInThatPassOnly) {
    Recorder first(&log, "first");
    Recorder second(&log, "second");
    listenerEntity->AddWorldHeroGrowthAnyLevelListener(&first);
    listenerEntity->AddWorldHeroGrowthAnyLevelListener(&second);
    // The first removes both itself and the second; the running pass still calls the second.
    first.onCall = [&] {
        // Both removals happen while the pass is still calling, so the pass must not depend on the
        // live listener list.
        listenerEntity->RemoveWorldHeroGrowthAnyLevelListener(&first);
        listenerEntity->RemoveWorldHeroGrowthAnyLevelListener(&second);
    };
    world.ReplaceWorldHeroGrowthLevel(7);
    events.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"first:level=7", "second:level=7"}));
    // Removing the last listener takes the whole listener component off the entity, not just the
    // entry in its list.
    EXPECT_FALSE(listenerEntity->hasWorldHeroGrowthAnyLevelListener());

    world.ReplaceWorldHeroGrowthLevel(8);
    events.Execute();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WorldEvents, TheFeatureRunsServerRepliesFirstAndSelfBeforeAny) {
    Recorder onGear(&log, "own");
    Recorder onAny(&log, "any");
    WorldEntity* gear = world.CreateEntity();
    gear->AddWorldGearUpgrade(1);
    // Registered on the gear entity itself, this listener hears that entity alone; the "any"
    // listeners below sit on another entity and still hear of it.
    gear->AddWorldGearUpgradeListener(&onGear);
    listenerEntity->AddWorldGearAnyUpgradeListener(&onAny);
    listenerEntity->AddWorldProxyAnyServerRespListener(&onAny);
    events.Execute();
    // Adding the components above already counts as a change. Running once and clearing the log
    // leaves only the later changes to be compared.
    log.clear();

    // Written in the other order: the reply's changes first, its announcement after.
    gear->ReplaceWorldGearUpgrade(2);
    world.CreateEntity()->AddWorldProxyServerResp("gear/upgrade", nullptr);
    events.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"any:resp=gear/upgrade", "own:gear=2", "any:anyGear=2"}));
}

// Each entry keeps just a word for the event and one argument, enough to tell which listener was
// called and when.
struct StartRecorder : IStartContOpenAnyFeatInstKeyListener,
                       IStartContOpenAnyHashObjListener,
                       IStartContOpenAnyTimeStateListener {
    std::vector<std::string> log;
    void OnStartContOpenAnyFeatInstKey(StartEntity*, const std::string& key, const ZR::GameOpera::JsonObject::ContOpenFeat&,
                                       const std::string&) override {
        log.push_back("key " + key);
    }
    void OnStartContOpenAnyHashObj(StartEntity*, const std::string& hash,
                                   const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen>&) override {
        log.push_back("hash " + hash);
    }
    void OnStartContOpenAnyTimeState(StartEntity*, const Start::ContOpen::TimeState&, int32_t loopIdx, double, double, double,
                                     double) override {
        log.push_back("time " + std::to_string(loopIdx));
    }
};

TEST(StartEvents, ANewContentOpeningIsAnnouncedInFeatureOrder) {
    StartContext start;
    StartEventSystems events(start);
    start.isStartListener(true);
    StartRecorder r;
    StartEntity* listener = start.startListenerEntity();
    listener->AddStartContOpenAnyTimeStateListener(&r);
    listener->AddStartContOpenAnyHashObjListener(&r);
    listener->AddStartContOpenAnyFeatInstKeyListener(&r);

    // The three components are added in another order than the feature runs them.
    StartEntity* opening = start.CreateEntity();
    opening->AddStartContOpenTimeState(Start::ContOpen::TimeState::None, -1, 0, 0, 0, 0);
    opening->AddStartContOpenHashObj("h1", nullptr);
    opening->AddStartContOpenFeatInstKey("ABYSS@1", static_cast<ZR::GameOpera::JsonObject::ContOpenFeat>(0), "1");
    events.Execute();
    // Listeners and components were both added as time, hash, key, the exact reverse of this
    // result, so the order can only come from the feature.
    EXPECT_EQ(r.log, (std::vector<std::string>{"key ABYSS@1", "hash h1", "time -1"}));
}

}  // namespace
