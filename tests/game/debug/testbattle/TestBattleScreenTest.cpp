// The test battle screen on the hub built by the interface assembly, over a World built from the
// fixture login and a "TestBattle" Battle context with a spawner per team (the battle systems
// themselves do not run here): opened by its path it starts the test battle and hands over at the
// idle battle's teardown; its buttons start and reset the fight, restart it with the same units
// at level 1, pause, cycle the damage mode and refill a team's cooldowns; a preset controller
// spawns its teams; the unattended test walks the game data's units; the give-up button hands the
// field back to the idle battle.
#include "game/ui/battle/BattleScreenRig.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleListeners.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/base/text/TextFormatter.h"
#include "game/battle/LogicService.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/debug/battle/DebugLineView.h"
#include "game/debug/battle/FieldTools.h"
#include "game/debug/battlelog/TestBattleStatItem.h"
#include "game/debug/testbattle/TestBattlePickerUI.h"
#include "game/debug/testbattle/TestBattlePickers.h"
#include "game/debug/testbattle/TestBattlePreset.h"
#include "game/debug/testbattle/TestBattleUI.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/views/EntityLinkerComp.h"
#include "game/viewdata/FieldConfig.h"
#include "game/views/field/BattleRoot.h"
#include "game/world/WorldInstService.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

namespace DebugTestBattleScreenTest {
namespace {

using Debug::TestBattle::TestBattleUI;
using GameEnums::TeamType;

class TestBattleScreen : public BattleScreenTest::ScreenFixture {
protected:
    std::vector<std::string> toasts;
    BattleContext* battle = nullptr;
    BattleManagerContext* manager = nullptr;
    BattleEntity* userSpawner = nullptr;
    BattleEntity* enemySpawner = nullptr;
    TestBattleUI* screen = nullptr;
    Engine::SceneObject* object = nullptr;

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.clock = &clock;
        tools.isTestBuild = [] { return true; };
        tools.toast = [this](const std::string& t) { toasts.push_back(t); };
        Debug::BindTestTools(std::move(tools));
        ScreenFixture::SetUp();
        Utilities::TextFormatter::SetGameData(rig.holder.get());
        battle = rig.contexts.battle("TestBattle");
        manager = rig.contexts.battleManager("TestBattle");
        BattleManagerEntity* state = manager->CreateEntity();
        state->isBtlMgrState(true);
        userSpawner = Spawner(TeamType::User, {-6, 0});
        enemySpawner = Spawner(TeamType::Enemy, {6, 0});
        RebuildParties();
    }
    void TearDown() override {
        Utilities::TextFormatter::SetGameData(nullptr);
        ScreenFixture::TearDown();
        Debug::UnbindTestTools();
    }

    // What the test battle's ready state does: both parties made again, empty.
    void RebuildParties() {
        rig.worldInst->ImmediateDestroyAllEnemyPartyWithType("TestBattle");
        rig.worldInst->CreateWorldInstEnemyParty("TestBattle", "");
        if (WorldEntity* old = rig.worldInst->GetUserParty("TestBattle")) old->Destroy();
        rig.worldInst->CreateWorldInstUserParty("TestBattle", {}, false);
    }
    BattleEntity* Spawner(TeamType team, Battle::Vector2 at) {
        BattleEntity* e = battle->CreateEntity();
        e->AddBattleUnitSpawner(2.0f);
        e->AddBattleTeam(team);
        e->AddPosition(at);
        e->AddTimer(7.0f);
        return e;
    }
    // Pushes the screen by its path, as the consoles open it.
    void Open() {
        object = hub->PushMenu("TestBattle/TestBattle");
        ASSERT_NE(object, nullptr);
        screen = object->GetComponent<TestBattleUI>();
        ASSERT_NE(screen, nullptr);
        Frame();
        Frame();
    }
    // The idle battle reports its teardown to whoever listens.
    void IdleTornDown() {
        BattleManagerEntity* listener = Listener("IdleBattle");
        ASSERT_TRUE(listener->hasBtlMgrEventAnyIdleBattleTeardownedListener());
        const auto listeners = listener->btlMgrEventAnyIdleBattleTeardownedListener().value;
        BattleManagerEntity* reporter = rig.contexts.battleManager("IdleBattle")->CreateEntity();
        reporter->isBtlMgrEventIdleBattleTeardowned(true);
        for (auto* l : listeners) l->OnBtlMgrEventAnyIdleBattleTeardowned(reporter);
        Frame();
    }
    Engine::SceneObject& Control(const std::string& name) { return *object->Find("Controls/" + name); }
    std::string Label(const std::string& control) {
        return Control(control).Find("ButtonPanel/Label")->GetComponent<Engine::Text>()->text;
    }
    std::string Text(const std::string& path) { return object->Find(path)->GetComponent<Engine::Text>()->text; }
    bool Started() { return manager->btlMgrStateEntity()->isBtlMgrTestBattleStarted(); }
    WorldEntity* UserParty() { return rig.worldInst->GetUserParty("TestBattle"); }
    WorldEntity* EnemyParty() { return rig.worldInst->GetEnemyParty("TestBattle"); }
    std::vector<int32_t> Slots(WorldEntity* party) { return party->worldPartyUnitEids().Value; }
    // The unit id and level of a party's slot (none: "").
    std::pair<std::string, int32_t> UnitIn(WorldEntity* party, std::size_t slot) {
        const std::vector<int32_t> eids = Slots(party);
        if (slot >= eids.size() || eids[slot] < 1) return {"", 0};
        WorldEntity* u = ContextsExtensions::GetEntityWithId(rig.w(), eids[slot]);
        // A user unit has its own level, an enemy follows the level it was made with.
        return {u->worldGDUnit().GDUnit->id,
                u->hasWorldUnitBodyLevel() ? u->worldUnitBodyLevel().Value : u->worldUnitFollowLevel().Value};
    }
    std::vector<std::pair<std::string, int32_t>> Units(WorldEntity* party) {
        std::vector<std::pair<std::string, int32_t>> units;
        for (std::size_t i = 0; i < Slots(party).size(); ++i)
            if (auto u = UnitIn(party, i); !u.first.empty()) units.push_back(u);
        return units;
    }
    void GameTime(float seconds) { AdvanceUnscaled(seconds / clock.TimeScale()); }
};

TEST_F(TestBattleScreen, PushedByItsPathItStartsTheTestBattleAndHandsOverAtTheIdleTeardown) {
    Open();
    // The start steps: the test battle is the running entry battle of the test party type, and
    // the idle battle is on its way to its teardown.
    ASSERT_TRUE(rig.w().hasWorldEntryBattleStatus());
    EXPECT_EQ(rig.w().worldEntryBattleStatus().BattleName, "TestBattle");
    EXPECT_EQ(manager->btlMgrPartyType().Value, GameEnums::PartyType::TestBattle);
    BattleManagerEntity* idleState = rig.contexts.battleManager("IdleBattle")->btlMgrStateEntity();
    ASSERT_NE(idleState, nullptr);
    EXPECT_EQ(idleState->btlMgrStateTransition().TransitTo, GameEnums::BattleState::Teardown);
    EXPECT_EQ(Label("BattleButton"), "전투 시작");
    EXPECT_EQ(Label("DamageToggleButton"), "유닛 무적 <OFF>");
    EXPECT_EQ(Text("UpperPanel/ElapsedTimeText"), "00:00");

    IdleTornDown();
    // The test battle is switched on, its party's stats asked for, and no second screen is pushed.
    bool switchedOn = false;
    for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldBattleStatusChangedEvent()).GetEntities())
        switchedOn = switchedOn || (e->worldBattleStatusChangedEvent().BattleName == "TestBattle" &&
                                    e->worldBattleStatusChangedEvent().Activate);
    EXPECT_TRUE(switchedOn);
    EXPECT_EQ(rig.w().worldUIStatUpdatePartyInfo().PartyID, "TestBattle");
    EXPECT_EQ(hub->TopMenu(), screen);
    // Units wait until the fight starts; the battle button starts it and then ends it with a
    // zone-switch restart of the battle.
    EXPECT_FALSE(Started());
    ASSERT_TRUE(Press(Control("BattleButton")));
    EXPECT_TRUE(Started());
    EXPECT_EQ(Label("BattleButton"), "전투 리셋");
    ASSERT_TRUE(Press(Control("BattleButton")));
    EXPECT_FALSE(Started());
    EXPECT_EQ(Label("BattleButton"), "전투 시작");
    std::size_t restarts = 0;
    for (BattleManagerEntity* e : manager->GetGroup(BattleManagerMatcher::BtlMgrProxyRestart()).GetEntities())
        restarts += e->btlMgrProxyRestart().Reason.Reason == BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch ? 1 : 0;
    EXPECT_EQ(restarts, 1u);
}

TEST_F(TestBattleScreen, TheConsolesStartPushesTheScreenOnceTheIdleBattleHasGone) {
    ASSERT_TRUE(Debug::TestBattle::BeginTestBattle(Engine::ServicesOf(*hub)));
    Frame();
    EXPECT_EQ(dynamic_cast<TestBattleUI*>(hub->TopMenu()), nullptr) << "nothing is pushed before the hand-over";
    IdleTornDown();
    EXPECT_NE(dynamic_cast<TestBattleUI*>(hub->TopMenu()), nullptr);
}

TEST_F(TestBattleScreen, APresetSpawnsItsTeamsAndTheRestartBringsThemBackAtLevelOne) {
    Open();
    IdleTornDown();
    // The first preset: three user units at level 10 and three enemies at level 5, each queued
    // at its team's spawner, which comes out a second later.
    ASSERT_TRUE(Press(*object->Find("Presets/Preset0/SpawnButton")));
    const std::vector<std::pair<std::string, int32_t>> users = {
        {"KNIGHT_R1", 10}, {"ARCHER_R1", 10}, {"PRIEST_R1", 10}};
    const std::vector<std::pair<std::string, int32_t>> enemies = {{"GOBLIN_A", 5}, {"GOBLIN_A", 5}, {"ORC_BOSS", 5}};
    EXPECT_EQ(Units(UserParty()), users);
    EXPECT_EQ(Units(EnemyParty()), enemies);
    EXPECT_EQ(userSpawner->battleUnitSpawnList().List.size(), 3u);
    EXPECT_EQ(enemySpawner->battleUnitSpawnList().List.size(), 3u);
    EXPECT_EQ(userSpawner->timer().Value, 1.0f);

    // Restart while stopped does nothing.
    ASSERT_TRUE(Press(Control("RestartButton")));
    EXPECT_FALSE(screen->RestartPending());
    EXPECT_EQ(Units(UserParty()), users);

    ASSERT_TRUE(Press(Control("BattleButton")));
    ASSERT_TRUE(Press(Control("RestartButton")));
    EXPECT_FALSE(Started());
    RebuildParties();  // what the restart request does to the battle
    EXPECT_TRUE(screen->RestartPending());
    GameTime(0.6f);
    EXPECT_FALSE(screen->RestartPending());
    EXPECT_TRUE(Started());
    // The same units at level 1, the user's into the first three of the five slots.
    EXPECT_EQ(UnitIn(UserParty(), 0), (std::pair<std::string, int32_t>{"KNIGHT_R1", 1}));
    EXPECT_EQ(UnitIn(UserParty(), 1), (std::pair<std::string, int32_t>{"ARCHER_R1", 1}));
    EXPECT_EQ(UnitIn(UserParty(), 2), (std::pair<std::string, int32_t>{"PRIEST_R1", 1}));
    EXPECT_EQ(Units(EnemyParty()),
              (std::vector<std::pair<std::string, int32_t>>{{"GOBLIN_A", 1}, {"GOBLIN_A", 1}, {"ORC_BOSS", 1}}));
    // The stat rows follow the first five slots.
    Engine::SceneObject* panel = object->Find("TestBattleStatPanel");
    const std::vector<int32_t> slots = Slots(UserParty());
    for (int i = 0; i < 5; ++i) {
        auto* row = panel->child(static_cast<std::size_t>(i))->GetComponent<Debug::PartyTest::TestBattleStatItem>();
        EXPECT_EQ(row->unitWorldEid(), slots[static_cast<std::size_t>(i)]) << "row " << i;
    }
    EXPECT_EQ(slots[3], -1);
}

TEST_F(TestBattleScreen, PauseDamageModeAndCooldownButtons) {
    Open();
    IdleTornDown();
    // The pause button from a rate of 2: 0, then 2 again; the label follows the rate.
    time.rate = 2.0f;
    Frame();
    EXPECT_EQ(Label("PauseButton"), "전투멈춤");
    ASSERT_TRUE(Press(Control("PauseButton")));
    EXPECT_EQ(time.rate, 0.0f);
    EXPECT_EQ(Label("PauseButton"), "전투재개");
    ASSERT_TRUE(Press(Control("PauseButton")));
    EXPECT_EQ(time.rate, 2.0f);

    // The damage mode cycles 1, 2, 0 from no mode at all, on the battle manager and its label.
    const std::vector<std::pair<int32_t, std::string>> modes = {
        {1, "최소체력 1"}, {2, "피해 안들어감"}, {0, "유닛 무적 <OFF>"}};
    for (const auto& [mode, label] : modes) {
        ASSERT_TRUE(Press(Control("DamageToggleButton")));
        EXPECT_EQ(manager->btlMgrDebugNoDieByDamage().Mode, mode);
        EXPECT_EQ(Label("DamageToggleButton"), label);
    }

    // Each team's cooldown button refills that team's active skills only.
    auto unit = [this](TeamType team) {
        BattleEntity* e = battle->CreateEntity();
        e->isBattleUnit(true);
        e->AddBattleTeam(team);
        e->AddBattleActiveSkillCooltime(5.0f);
        return e;
    };
    BattleEntity* user = unit(TeamType::User);
    BattleEntity* enemy = unit(TeamType::Enemy);
    ASSERT_TRUE(Press(Control("UserCooltimeResetButton")));
    EXPECT_EQ(user->battleActiveSkillCooltime().Value, 0.0f);
    EXPECT_EQ(enemy->battleActiveSkillCooltime().Value, 5.0f);
    ASSERT_TRUE(Press(Control("EnemyCooltimeResetButton")));
    EXPECT_EQ(enemy->battleActiveSkillCooltime().Value, 0.0f);

    // The elapsed time counts the battle's own time while the fight is started.
    manager->ReplaceBtlMgrDeltaTime(30.0f, 30.0f);
    Frame();
    EXPECT_EQ(Text("UpperPanel/ElapsedTimeText"), "00:00");
    manager->RemoveBtlMgrDeltaTime();
    ASSERT_TRUE(Press(Control("BattleButton")));
    manager->ReplaceBtlMgrDeltaTime(30.0f, 30.0f);
    Frame();
    Frame();
    EXPECT_EQ(Text("UpperPanel/ElapsedTimeText"), "01:00");
}

TEST_F(TestBattleScreen, ShownAgainItShowsTheDamageModeAndAnUntouchedGiveUpButton) {
    Open();
    IdleTornDown();
    EXPECT_EQ(Label("DamageToggleButton"), "유닛 무적 <OFF>");
    auto& giveUp =
        *object->Find("GiveUpButtonPanel/GiveUpButton")->GetComponent<UI::ButtonComponents::DarkableButton>();
    using State = UI::ButtonComponents::DarkableButton::ButtonState;
    // Another screen over it; meanwhile the mode changes and the give-up button is darkened.
    Engine::SceneObject* over = hub->PushMenu("Field/FieldBattle");
    ASSERT_NE(over, nullptr);
    Frame();
    ASSERT_FALSE(object->activeInHierarchy());
    manager->ReplaceBtlMgrDebugNoDieByDamage(2);
    giveUp.SetButtonState(State::Dark, false);
    hub->TopMenu()->CloseMenu();
    Frame();
    ASSERT_EQ(hub->TopMenu(), screen);
    EXPECT_EQ(Label("DamageToggleButton"), "피해 안들어감");
    EXPECT_EQ(giveUp.State(), State::Normal);
}

TEST_F(TestBattleScreen, TheUnattendedTestWalksEveryUnitAndEndsOnItsButton) {
    Open();
    IdleTornDown();
    ASSERT_TRUE(Press(Control("Test1Button")));
    EXPECT_TRUE(screen->isTesting1());
    EXPECT_TRUE(Started());
    EXPECT_EQ(time.rate, 100.0f);
    EXPECT_TRUE(manager->isBtlMgrDebugSuppressDamageLog());
    const std::size_t total = Debug::TestBattle::UnattendedTestUnits(*rig.holder).size();
    const std::string first = Debug::TestBattle::UnattendedTestUnits(*rig.holder).front()->id;
    EXPECT_EQ(Text("UpperPanel/StatusText"), "진행 현황: " + std::to_string(total) + " / " + std::to_string(total));
    // The first unit at its maximum level, after the party's ten slots.
    ASSERT_FALSE(Units(UserParty()).empty());
    EXPECT_EQ(Units(UserParty()).back().first, first);
    EXPECT_GT(Units(UserParty()).back().second, 1);

    // 30 s of game time later the next one comes.
    GameTime(31.0f);
    EXPECT_EQ(Text("UpperPanel/StatusText"), "진행 현황: " + std::to_string(total - 1) + " / " + std::to_string(total));

    ASSERT_TRUE(Press(Control("Test1Button")));
    EXPECT_FALSE(screen->isTesting1());
    EXPECT_FALSE(Started());
    EXPECT_EQ(time.rate, 1.0f);
    EXPECT_FALSE(manager->isBtlMgrDebugSuppressDamageLog());
    EXPECT_EQ(Text("UpperPanel/StatusText"), "유닛 테스트 종료");
}

TEST_F(TestBattleScreen, GivingUpHandsTheFieldBackToTheIdleBattle) {
    Open();
    IdleTornDown();
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), screen) << "the back key does nothing here";
    ASSERT_TRUE(Press(*object->Find("Presets/Preset0/SpawnButton")));

    ASSERT_TRUE(Press(*object->Find("GiveUpButtonPanel/GiveUpButton")));
    EXPECT_EQ(UserParty(), nullptr);
    EXPECT_EQ(EnemyParty(), nullptr);
    EXPECT_TRUE(manager->isReadyToDeactivate());
    EXPECT_TRUE(battle->isReadyToDeactivate());
    EXPECT_FALSE(rig.w().hasWorldEntryBattleStatus());
    EXPECT_FALSE(rig.w().hasWorldUIStatUpdatePartyInfo());
    EXPECT_TRUE(hub->IsLoadingWindowOpened("testBattleExit"));
    EXPECT_TRUE(screen->ExitPending());

    GameTime(0.6f);
    EXPECT_FALSE(hub->IsLoadingWindowOpened("testBattleExit"));
    std::vector<std::pair<std::string, bool>> changes;
    for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldBattleStatusChangedEvent()).GetEntities())
        changes.emplace_back(e->worldBattleStatusChangedEvent().BattleName,
                             e->worldBattleStatusChangedEvent().Activate);
    EXPECT_NE(std::find(changes.begin(), changes.end(), std::pair<std::string, bool>{"TestBattle", false}),
              changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(), std::pair<std::string, bool>{"IdleBattle", true}),
              changes.end());
    EXPECT_EQ(dynamic_cast<TestBattleUI*>(hub->TopMenu()), nullptr);
}

TEST_F(TestBattleScreen, GivingUpWhilePausedRunsTheFightAgainAndLeaves) {
    Open();
    IdleTornDown();
    time.rate = 2.0f;
    ASSERT_TRUE(Press(Control("PauseButton")));
    ASSERT_EQ(time.rate, 0.0f);
    ASSERT_TRUE(Press(*object->Find("GiveUpButtonPanel/GiveUpButton")));
    EXPECT_EQ(time.rate, 2.0f);
    GameTime(0.6f);
    EXPECT_FALSE(hub->IsLoadingWindowOpened("testBattleExit"));
    EXPECT_EQ(dynamic_cast<TestBattleUI*>(hub->TopMenu()), nullptr);
}

TEST_F(TestBattleScreen, AVictoryCountsAsTheFinalWavesOnlyAtTheLastStageOfAFieldZone) {
    Open();
    IdleTornDown();
    struct Case {
        int32_t zone, wave;
        bool final;
    };
    // Zone 1 lists stages 1 to 3; zone 99 is no field zone.
    for (const Case& c : {Case{1, 3, true}, Case{1, 2, false}, Case{99, 1, false}}) {
        BattleManagerEntity* e = manager->CreateEntity();
        e->AddBtlMgrWave(c.zone, c.wave, nullptr);
        screen->OnBtlMgrAnyStateVictory(e);
        EXPECT_EQ(screen->finalWaveVictory(), c.final) << c.zone << "/" << c.wave;
        EXPECT_FALSE(object->Find("GiveUpButtonPanel/GiveUpButton")->activeSelf());
        e->Destroy();
    }
}

TEST_F(TestBattleScreen, ARefusedFinishReplyClosesTheScreenWithTheInvalidMessage) {
    Open();
    IdleTornDown();
    auto reply = std::make_shared<ZR::Res::FieldFinishBattle>();
    reply->fec = "FAIL";
    screen->OnWorldProxyAnyServerResp(nullptr, "field/finishBattle", reply);
    Frame();
    EXPECT_EQ(dynamic_cast<TestBattleUI*>(hub->TopMenu()), nullptr);
    ASSERT_NE(dynamic_cast<UI::MsgPopup*>(hub->TopModal()), nullptr);
}

// A preset's editor choice lists from the fixture's game data: relic sets, monster cards (the
// enchant items) and dungeon buffs (the room effect groups), each with its label and effects.
TEST_F(TestBattleScreen, APresetsChoiceListsComeFromTheGameData) {
    Debug::TestBattle::TestBattlePresetSO preset;
    preset.LoadGameData(rig.holder.get());
    ASSERT_FALSE(preset.UnitIDs.empty());
    ASSERT_FALSE(preset.RelicSetIDs.empty());
    EXPECT_EQ(preset.RelicSetIDs[0].first, "ROYAL/CROWN/RLS_CROWN");
    EXPECT_EQ(preset.RelicSetIDs[0].second.Name, "RLS_CROWN");
    EXPECT_EQ(preset.RelicSetIDs[0].second.EffectIDs, std::vector<std::string>{"PE_RELIC_SET_1"});
    ASSERT_FALSE(preset.MonsterCardSetIDs.empty());
    EXPECT_EQ(preset.MonsterCardSetIDs[0].first, "Rare/Goblin card");
    EXPECT_EQ(preset.MonsterCardSetIDs[0].second.Name, "Goblin card");
    EXPECT_EQ(preset.MonsterCardSetIDs[0].second.EffectIDs, std::vector<std::string>{"PE_GEAR_SWORD"});
    ASSERT_FALSE(preset.DungeonBuffSetIDs.empty());
    EXPECT_EQ(preset.DungeonBuffSetIDs[0].first, "REG/Frailty");
    const std::string& desc = preset.DungeonBuffSetIDs[0].second.Desc;
    EXPECT_TRUE(!desc.empty() && desc.back() == '\n') << desc;
}

// The field tools in the test battle: the screen places the unit dragger on every unit view of
// the battle, which reads the field's right button and keys and picks the unit through the
// battle root's camera; the attack-area marks listen on the battle and draw their band of lines.
class TestBattleFieldTools : public TestBattleScreen {
protected:
    struct Camera final : Views::Field::IBattleCamera {
        Engine::SceneObject object{"EntryBattleCamera"};
        Camera() { object.AddComponent<Engine::Camera>(); }
        void SetupBattle(const std::string&) override {}
        Engine::SceneObject* cameraObject() override { return &object; }
        void SetCameraEnabled(bool) override {}
    };

    void SetUp() override {
        TestBattleScreen::SetUp();
        Debug::ToolsEnv tools = Debug::Tools();
        tools.fieldInput = [this] { return &input; };
        tools.logWindowOpen = [this] { return logOpen; };
        Debug::BindTestTools(std::move(tools));
        Views::Field::BattleRoot::Env env;
        env.idleCamera = env.entryCamera = &camera;
        root.emplace(std::move(env));
        lookup.emplace(*battle);
        battle->SetBattleObjectLookupService(&*lookup);
        Open();
        IdleTornDown();
        unit = battle->CreateEntity();  // its id comes with it
        unit->isBattleUnit(true);
        unit->AddBattleTeam(TeamType::User);
        unit->AddBattleFinalStatHP(1000);
        unit->AddBattleCurHP(1000);
        unit->AddPosition(Battle::Vector2{2, 0});
        view.SetLocalPosition({2, 0, 0});
        view.AddComponent<Views::EntityLinkerComp>().Link(*unit, *battle, manager);
        lookup->SetLookup(unit->id().Value, &view);
        Frame();
    }
    void TearDown() override {
        if (auto* linker = view.GetComponent<Views::EntityLinkerComp>()) linker->UnLink();
        if (battle->hasBattleObjectLookupService()) battle->RemoveBattleObjectLookupService();
        TestBattleScreen::TearDown();
        root.reset();
    }
    // The mouse at a world point, as the camera maps it to the screen.
    void MouseAt(Engine::Vector3 world) {
        input.mousePosition = camera.object.GetComponent<Engine::Camera>()->WorldToScreenPoint(world);
    }
    // One frame of the dragger with the keys that went down in it.
    void Step(std::initializer_list<Engine::Key> keys = {}) {
        for (Engine::Key k : keys) input.PressKey(k);
        view.GetComponent<Views::Battle::DebugUnitDragger>()->Update();
        input.EndFrame();
    }
    std::vector<GameEnums::CCType> Requests() {
        std::vector<GameEnums::CCType> out;
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleProxyCC()))
            out.push_back(e->battleProxyCC().CCType);
        return out;
    }

    Engine::InputState input;
    bool logOpen = false;
    Camera camera;
    std::optional<Views::Field::BattleRoot> root;
    std::optional<EntityObjectLookup> lookup;
    Engine::SceneObject view{"UnitInBattle"};
    BattleEntity* unit = nullptr;
};

TEST_F(TestBattleFieldTools, EveryUnitViewGetsOneDraggerThatCommandsItOnlyUnderTheMouse) {
    ASSERT_NE(screen->fieldTools(), nullptr);
    auto* dragger = view.GetComponent<Views::Battle::DebugUnitDragger>();
    ASSERT_NE(dragger, nullptr);
    Frame();
    EXPECT_EQ(Views::Battle::TestBattleFieldTools::PlaceDraggers(*battle), 0u) << "one dragger a view";

    // The mouse off the unit: the key is ignored. On it: S and B in one frame stun only.
    MouseAt({5, 3, 0});
    Step({Engine::Key::S});
    EXPECT_TRUE(Requests().empty());
    MouseAt({2, 0.4f, 0});
    Step({Engine::Key::B, Engine::Key::S});
    EXPECT_EQ(Requests(), std::vector<GameEnums::CCType>{GameEnums::CCType::STUN});

    // Shift with 1 toggles the normal-attack freeze; F1 takes a tenth of the final HP.
    input.shiftHeld = true;
    Step({Engine::Key::Alpha1});
    EXPECT_TRUE(unit->isBattleTestUnitFreezeNormalAttack());
    input.shiftHeld = false;
    Step({Engine::Key::F1});
    EXPECT_EQ(unit->battleCurHP().Value, 900);

    // While the log console's window is open keys do nothing.
    logOpen = true;
    Step({Engine::Key::K});
    EXPECT_EQ(unit->battleCurHP().Value, 900);
}

TEST_F(TestBattleFieldTools, TheRightButtonDragsTheUnitOverTheFieldUntilReleased) {
    auto* dragger = view.GetComponent<Views::Battle::DebugUnitDragger>();
    ASSERT_NE(dragger, nullptr);
    // A press off the unit picks nothing; on it the drag starts in the next frame.
    MouseAt({-4, 2, 0});
    input.rightButtonDown = true;
    Step();
    EXPECT_FALSE(dragger->selected());
    MouseAt({2, 0.4f, 0});
    input.rightButtonDown = true;
    Step();
    EXPECT_TRUE(dragger->selected());
    EXPECT_FLOAT_EQ(unit->position().Value.x, 2.0f);
    MouseAt({-1, 1.5f, 0});
    Step();
    EXPECT_NEAR(unit->position().Value.x, -1.0f, 1e-4f);
    EXPECT_NEAR(unit->position().Value.y, 1.5f, 1e-4f);
    // Dragging goes on while the log window is open; the release ends it.
    logOpen = true;
    MouseAt({0, 1, 0});
    Step();
    EXPECT_NEAR(unit->position().Value.x, 0.0f, 1e-4f);
    input.rightButtonUp = true;
    Step();
    EXPECT_FALSE(dragger->selected());
}

TEST_F(TestBattleFieldTools, ASplashAttackShowsItsBandForThreeSecondsOfFrameTime) {
    BattleEntity* listener = nullptr;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleAnySplashAttackListener())) listener = e;
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->isDontDestroyOnReset());
    BattleEntity* splash = battle->CreateEntity();
    splash->AddPosition(Battle::Vector2{1, 0});
    for (auto* l : listener->battleAnySplashAttackListener().value) l->OnBattleAnySplashAttack(splash, 0.5f);
    Frame();
    const auto& tools = *screen->fieldTools();
    ASSERT_EQ(tools.area()->MarkCount(), 1u);
    // Two black ends and 100 rows of the band between them.
    const auto& lines = tools.lines().lines();
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_FLOAT_EQ(lines[0].from.x, 0.5f);
    EXPECT_FLOAT_EQ(lines[1].from.x, 1.5f);
    EXPECT_FLOAT_EQ(lines[2].color.g, 1.0f);

    // The development view draws them in a strip across the lower part of the battle camera's
    // view, at its scale (72 px a unit here): the ends at field x 0.5 and 1.5 stand at 676 and
    // 748 px, from the strip's bottom (626.4 px) to its top (540 px), and the band's rows that the
    // strip shows run between them.
    ASSERT_NE(tools.lineView(), nullptr);
    Engine::DrawFrame frame;
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    camera.object.GetComponent<Engine::Camera>()->orthographicSize = 5;
    Frame();
    Engine::BuildDrawFrame({&camera.object}, Engine::FixedAdvanceMeasurer(), settings, frame);
    std::vector<Engine::DrawCommand> drawn;
    for (const Engine::DrawCommand& c : frame.ScreenPass()->list.commands)
        if (c.kind == Engine::DrawKind::Line) drawn.push_back(c);
    ASSERT_GE(drawn.size(), 12u);
    EXPECT_LE(drawn.size(), 16u) << "only the rows the strip shows";
    for (int end = 0; end < 2; ++end) {
        EXPECT_NEAR(drawn[end].rect.x, end == 0 ? 676 : 748, 0.01f);
        EXPECT_FLOAT_EQ(drawn[end].rect.width, 0);
        EXPECT_NEAR(drawn[end].rect.y, 626.4f, 0.01f);
        EXPECT_NEAR(drawn[end].rect.y + drawn[end].rect.height, 540, 0.01f);
        EXPECT_EQ(drawn[end].color, (Engine::Color{0, 0, 0, 1}));
    }
    for (std::size_t i = 2; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].rect.x, 676, 0.01f);
        EXPECT_NEAR(drawn[i].rect.width, 72, 0.01f);
        EXPECT_FLOAT_EQ(drawn[i].rect.height, 0);
        EXPECT_TRUE(drawn[i].rect.y >= 539.9f && drawn[i].rect.y <= 626.5f) << drawn[i].rect.y;
    }

    AdvanceUnscaled(3.1f);
    Frame();
    EXPECT_EQ(tools.area()->MarkCount(), 0u);
    Engine::BuildDrawFrame({&camera.object}, Engine::FixedAdvanceMeasurer(), settings, frame);
    for (const Engine::DrawCommand& c : frame.ScreenPass()->list.commands)
        EXPECT_NE(c.kind, Engine::DrawKind::Line) << "nothing to draw once the mark has gone";
}

// The dragger's test-effect key over the battle logic and the packed test asset: N puts every
// effect set the asset lists on the unit under the mouse, as the unit "REDEDED_CLASSIC" of the
// unit's own team would (each record of a set one buff), and nothing on a unit off the mouse.
class TestBattleFieldKeys : public TestBattleFieldTools {
protected:
    std::vector<std::string> ExtraPackages() const override { return {"battle"}; }
    void SetUp() override {
        TestBattleFieldTools::SetUp();
        Debug::ToolsEnv tools = Debug::Tools();
        tools.gameData = [this] { return rig.holder.get(); };
        Debug::BindTestTools(std::move(tools));
        Battle::LogicServiceEnv e;
        e.battle = battle;
        e.manager = manager;
        e.world = &rig.w();
        e.battleName = "TestBattle";
        e.gameData = rig.holder.get();
        e.random = &random;
        e.hooks.createBuffInst = [this](const Battle::BuffInstArgs& a) {
            buffs.push_back({a.effectID, a.sourceUnitID, a.target});
        };
        logic = std::make_unique<Battle::LogicService>(std::move(e));
        battle->SetBattleLogicService(logic.get());
        unit->isBattleUnitStateCombat(true);
    }
    void TearDown() override {
        if (battle->hasBattleLogicService()) battle->RemoveBattleLogicService();
        TestBattleFieldTools::TearDown();
        logic.reset();
    }
    struct Buff {
        std::string effectID, sourceUnitID;
        BattleEntity* target = nullptr;
        bool operator==(const Buff&) const = default;
    };
    Meta::RandomService random{"TestBattle", 1};
    std::unique_ptr<Battle::LogicService> logic;
    std::vector<Buff> buffs;
};

TEST_F(TestBattleFieldKeys, NPutsTheTestAssetsEffectSetsOnTheUnitUnderTheMouse) {
    const auto config = Battle::ActiveEffectTestConfig::Get(assets.get());
    ASSERT_NE(config, nullptr) << "the battle package holds the test asset";
    EXPECT_EQ(config->testActiveEffectSetIDs, (std::vector<std::string>{"ESET_KNIGHT_GUARD", "ESET_PRIEST_HEAL"}));
    // The body effect of the 0 key, an id of the body effects' list.
    EXPECT_EQ(Battle::EffIdName(config->effID), "BUFF_AD_DEF");

    MouseAt({5, 3, 0});
    Step({Engine::Key::N});
    EXPECT_TRUE(buffs.empty());
    MouseAt({2, 0.4f, 0});
    Step({Engine::Key::N});
    EXPECT_EQ(buffs, (std::vector<Buff>{{"AE_KNIGHT_GUARD", "REDEDED_CLASSIC", unit},
                                        {"AE_PRIEST_HEAL", "REDEDED_CLASSIC", unit}}));
}

// The pickers over the screen: the family picker for a side (the fight paused while it is open),
// a family's unit picker, its add buttons filling the five user slots, and the background picker.
class TestBattlePickerWindows : public TestBattleScreen {
protected:
    template <class T>
    T* Top() {
        UI::ModalUI* top = hub->TopModal();
        return top != nullptr ? top->gameObject()->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> Labels(Engine::SceneObject& rows) {
        std::vector<std::string> labels;
        for (const auto& c : rows.children())
            labels.push_back(c->Find("ButtonPanel/Label")->GetComponent<Engine::Text>()->text);
        return labels;
    }
    void OpenPicker(const char* button) {
        ASSERT_TRUE(Press(Control(button)));
        Frame();
        AdvanceUnscaled(0.5f);  // the opening animation
    }
};

TEST_F(TestBattlePickerWindows, AFamilysAddButtonFillsTheFiveUserSlotsWhileTheFightWaits) {
    Open();
    IdleTornDown();
    time.rate = 2.0f;
    OpenPicker("UserUnitAddButton");
    auto* families = Top<Debug::TestBattle::TestBattleUnitFamilyUI>();
    ASSERT_NE(families, nullptr);
    EXPECT_EQ(families->_team, 0);
    EXPECT_EQ(time.rate, 0.0f) << "units added while the picker is open wait for it to close";
    Engine::SceneObject& rows = *families->gameObject()->Find("Window/UnitFamilyRows");
    const std::vector<std::string> ids = Debug::TestBattle::FamilyButtonIDs(*rig.holder);
    ASSERT_GT(ids.size(), 3u);
    const std::vector<std::string> labels = Labels(rows);
    ASSERT_EQ(labels.size(), ids.size());
    EXPECT_EQ(labels[0], "[BOSS] 보스 몬스터들");
    EXPECT_EQ(labels[1], "[ELITE] 엘리트 몬스터들");
    EXPECT_EQ(labels[2], "[NORMAL] 일반 몬스터들");
    EXPECT_EQ(labels[3].rfind("[" + ids[3] + "] ", 0), 0u) << labels[3];

    // A family's button opens its row of ownable units over the family picker.
    ASSERT_TRUE(Press(*rows.child(3)));
    Frame();
    AdvanceUnscaled(0.5f);
    auto* units = Top<Debug::TestBattle::TestBattleUnitUI>();
    ASSERT_NE(units, nullptr);
    Engine::SceneObject& row = *units->gameObject()->Find("Window/FamilyRows")->child(0);
    EXPECT_EQ(row.Find("FamilyID")->GetComponent<Engine::Text>()->text, ids[3]);
    Engine::SceneObject& buttons = *row.Find("UnitAddButtons");
    ASSERT_EQ(buttons.children().size(), Debug::TestBattle::RowUnits(*rig.holder, ids[3]).size());
    Engine::SceneObject& first = *buttons.child(0);
    const std::string unitID = first.GetComponent<Debug::TestBattle::TestBattleUnitAddButton>()->unit()->id;
    EXPECT_EQ(first.Find("UnitID")->GetComponent<Engine::Text>()->text, unitID);

    // Six presses: five units at level 1 in the first five slots, then the toast.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Press(*first.Find("AddButton")));
    for (std::size_t slot = 0; slot < 5; ++slot)
        EXPECT_EQ(UnitIn(UserParty(), slot), (std::pair<std::string, int32_t>{unitID, 1})) << slot;
    EXPECT_EQ(UnitIn(UserParty(), 5).first, "");
    EXPECT_EQ(Units(UserParty()).size(), 5u) << "the sixth is refused";
    EXPECT_NE(Top<Debug::TestBattle::TestBattleUnitUI>(), nullptr) << "the unit picker stays open";

    // Closing both pickers lets the fight run at its rate again.
    ASSERT_TRUE(Press(*units->gameObject()->Find("Window/CloseButton")));
    Frame();
    ASSERT_EQ(Top<Debug::TestBattle::TestBattleUnitFamilyUI>(), families);
    ASSERT_TRUE(Press(*families->gameObject()->Find("Window/CloseButton")));
    Frame();
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(time.rate, 2.0f);
}

TEST_F(TestBattlePickerWindows, TheEnemySidesNormalMonstersGoToTheEnemyParty) {
    Open();
    IdleTornDown();
    OpenPicker("EnemyUnitAddButton");
    auto* families = Top<Debug::TestBattle::TestBattleUnitFamilyUI>();
    ASSERT_NE(families, nullptr);
    EXPECT_EQ(families->_team, 1);
    ASSERT_TRUE(Press(*families->gameObject()->Find("Window/UnitFamilyRows")->child(2)));
    Frame();
    AdvanceUnscaled(0.5f);
    auto* units = Top<Debug::TestBattle::TestBattleUnitUI>();
    ASSERT_NE(units, nullptr);
    Engine::SceneObject& row = *units->gameObject()->Find("Window/FamilyRows")->child(0);
    EXPECT_EQ(row.Find("FamilyID")->GetComponent<Engine::Text>()->text, "[NORMAL]");
    const auto normals = Debug::TestBattle::RowUnits(*rig.holder, "normal");
    ASSERT_FALSE(normals.empty());
    ASSERT_TRUE(Press(*row.Find("UnitAddButtons")->child(0)->Find("AddButton")));
    EXPECT_EQ(Units(EnemyParty()), (std::vector<std::pair<std::string, int32_t>>{{normals.front()->id, 1}}));
    EXPECT_EQ(enemySpawner->battleUnitSpawnList().List.size(), 1u);
    EXPECT_TRUE(Units(UserParty()).empty());
}

TEST_F(TestBattlePickerWindows, ABackgroundReplacesTheOldOneAndClosesThePicker) {
    Open();
    IdleTornDown();
    BattleEntity* old = battle->CreateEntity();
    old->isBattleBackground(true);
    time.rate = 1.0f;
    OpenPicker("BGButton");
    auto* picker = Top<Debug::TestBattle::TestBattleBackgroundUI>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(time.rate, 1.0f) << "the background picker does not pause";
    Engine::SceneObject& rows = *picker->gameObject()->Find("Window/BGRows");
    ASSERT_EQ(Labels(rows).front().rfind("[BG_FOREST] ", 0), 0u) << Labels(rows).front();
    ASSERT_TRUE(Press(*rows.child(1)));
    EXPECT_TRUE(old->isBattleDestroyed());
    std::vector<std::string> shown;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleBackground()).GetEntities())
        if (!e->isBattleDestroyed()) shown.push_back(e->battleAsset().name);
    EXPECT_EQ(shown, std::vector<std::string>{"Backgrounds/arena"});
    Frame();
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
}  // namespace DebugTestBattleScreenTest
