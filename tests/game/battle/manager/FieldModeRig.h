#pragma once
// A field battle (the main or the idle battle) over the World built from the fixture account:
// the fixture's World tree, the real battle-entity factory, the battle as the assembly builds
// it (both trees stepped by the battle driver with the battle's rules), views that are ready at
// once and a game clock the test sets. The account stands in zone 14, beyond the fixture game data's field stages, so
// the rig moves it to zone 1 (three stages of goblins, level 3 to 5).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "../RecordingRandom.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/Records.h"
#include "game/battle/Assembly.h"
#include "game/battle/BattleEntityService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/meta/TimeService.h"
#include "game/meta/ViewService.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/support/WorldTreeRig.h"

namespace BattleTest {

struct FakeTime final : Meta::ITimeService {
    void SetTimeRate(float value) override { rate = value; }
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return dt; }
    float rate = 1.0f;
    float dt = 0.1f;
};

// The unit views are ready at once: the preload-finished command lands on the state entity.
struct InstantViews final : Meta::IViewService {
    explicit InstantViews(BattleManagerContext& m) : manager(m) {}
    void InitBattleContextListeners() override {}
    void PreloadUnits(const std::unordered_map<std::string, int32_t>& counts, const std::string&, bool) override {
        preloads.push_back(counts);
        if (ready && manager.btlMgrStateEntity() != nullptr) manager.btlMgrStateEntity()->isBtlMgrPreloadUnitFinished(true);
    }
    BattleManagerContext& manager;
    bool ready = true;
    std::vector<std::unordered_map<std::string, int32_t>> preloads;
};

class FieldModeRig : public ::testing::Test {
protected:
    explicit FieldModeRig(std::string battleName) : FieldModeRig(std::move(battleName), WorldTreeTest::FixtureLogin()) {}
    // Over the World of another login reply (the fixture account changed by a test).
    FieldModeRig(std::string battleName, const ZR::Res::LoginRes& login)
        : name(std::move(battleName)),
          battle(*rig.contexts.battle(name)),
          manager(*rig.contexts.battleManager(name)),
          views(manager),
          entities(EntityEnv()) {
        ContextsIdExtensions::SubscribeId(rig.contexts);  // the launcher's entity ids
        rig.Login(login);
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(1);
    }

    Meta::BattleEntityService::Env EntityEnv() {
        Meta::BattleEntityService::Env e;
        e.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        e.constant = [this](const std::string& key) { return GameData::JsonObject::GetConstant<float>(*rig.holder, key); };
        e.world = [this] { return &rig.w(); };
        return e;
    }

    // The battle as the assembly builds it, over the rig's World, views and clock, with the
    // shared draws fixed at their lower end (unless a test leaves them to the battle's own
    // generator).
    Battle::Assembly::Env AssemblyEnv() {
        Battle::Assembly::Env a;
        a.battle = &battle;
        a.manager = &manager;
        a.world = &rig.w();
        a.battleName = name;
        a.gameData = rig.holder.get();
        a.deltaTime = [this] { return time.dt; };
        a.time = &time;
        a.random = Rules();
        a.entityService = &entities;
        a.views = &views;
        a.worldInst = rig.worldInst.get();
        a.unitHelper = unitHelper;
        a.isTestBuild = testBuild;
        if (kitViews) a.kitViews = kitViews;
        if (fixedSharedDraws) {
            a.sharedFloat = [](float min, float) { return min; };
            a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
        }
        a.onManagerFault = [](const std::string& message) { ADD_FAILURE() << message; };
        a.onBattleFault = [this](const std::string& message) {
            ADD_FAILURE() << "the field stopped: " << message;
            fieldFaults.push_back(message);
        };
        return a;
    }

    // Adds both trees to the driver and activates the battle (unless the test leaves that to
    // whoever starts it).
    void Start(bool activate = true) {
        assembly = std::make_unique<Battle::Assembly>(AssemblyEnv());
        assembly->AddTo(driver);
        if (activate) driver.Activate(name);
    }
    void Run(int n = 1) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    // The battle's stream: the recording one unless a test gives its own.
    Meta::IRandomService* Rules() { return battleRandom != nullptr ? battleRandom : &random; }
    BattleManagerEntity& State() { return *manager.btlMgrStateEntity(); }
    int Entered(GameEnums::TeamType team) { return manager.btlMgrUnitEnteredCount().Value.at(team); }
    std::vector<BattleEntity*> Units(GameEnums::TeamType team) {
        std::vector<BattleEntity*> out;
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
            if (e->hasBattleTeam() && e->battleTeam().Value == team) out.push_back(e);
        }
        return out;
    }
    WorldEntity* Party(const std::string& id, bool enemy) {
        for (WorldEntity* p : rig.w().GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
            if (p->worldPartyID().Value == id && p->isWorldPartyEnemy() == enemy && !p->isWorldDestroyed()) return p;
        }
        return nullptr;
    }

    std::string name;
    /// The shared draws at their lower end; off, the battle's own generator (seeded by `Seed`).
    bool fixedSharedDraws = true;
    bool testBuild = false;  // the battle of a test build (battle-log records)
    /// The World's unit helper the battle reads powers from (default: none, as the replays).
    World::UnitHelperService* unitHelper = nullptr;
    /// The skin-effect tables the kits read (default: none, as without assets).
    std::shared_ptr<const Battle::Kits::IKitViewData> kitViews;
    /// The failures of the Battle tree (each also fails the test).
    std::vector<std::string> fieldFaults;
    WorldTreeTest::TreeRig rig;
    BattleContext& battle;
    BattleManagerContext& manager;
    RecordingRandom random;
    Meta::IRandomService* battleRandom = nullptr;
    FakeTime time;
    InstantViews views;
    Meta::BattleEntityService entities;
    std::unique_ptr<Battle::Assembly> assembly;
    Battle::Manager::BattleDriver driver;
};

}  // namespace BattleTest
