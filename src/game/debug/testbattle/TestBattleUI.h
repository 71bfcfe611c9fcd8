#pragma once
// The test battle screen ("TestBattle/TestBattle"): the developer's screen over the battle
// "TestBattle", on which units are tried against each other. It feeds the battle units (one by
// one through the family picker, the scarecrow button, or a preset through a preset controller),
// starts and resets the fight, restarts it with the same units at level 1, pauses it, cycles the
// damage mode, refills the active skills' cooldowns of a team, fires the trigger-type passives by
// hand, changes the background, and runs the unattended test that puts every unit of the game
// data into the fight in turn. The battle itself runs on the ordinary battle systems.
//
// Opening: BeginTestBattle (the consoles' start step) seeds the battle's stream, records the
// test battle as the running entry battle, tears the idle battle down and, once it reports its
// teardown, switches the test battle on and pushes this screen. A screen pushed by its path while
// the test battle is not the running entry battle runs those steps itself (without a second push).
//
// Leaving: the give-up button removes the test battle's parties and passive effects, switches
// its contexts off and, 0.5 s of game time later, hands the field back to the idle battle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/debug/testbattle/TestBattleEvents.h"
#include "game/debug/testbattle/TestBattleHelper.h"
#include "game/debug/testbattle/TestBattlePreset.h"
#include "game/ui/battle/BattleUI.h"
#include "platform/engine/Services.h"

class BattleManagerContext;
namespace Views::Battle {
class TestBattleFieldTools;
}

namespace Debug::TestBattle {

inline constexpr const char* kScreenTemplate = "TestBattle/TestBattle";
inline constexpr const char* kFamilyPickerTemplate = "TestBattle/UnitFamily";
inline constexpr const char* kBackgroundPickerTemplate = "TestBattle/Background";
inline constexpr const char* kExitLoading = "testBattleExit";
// The light loading window of the console's start, closed when the idle battle hands over.
inline constexpr const char* kStartLoading = "testBattle/startBattle";
inline constexpr const char* kStatPanelName = "TestBattleStatPanel";
inline constexpr const char* kTestDummyID = "MON_TEST_DUMMY";
inline constexpr const char* kTest1Done = "유닛 테스트 종료";
inline constexpr float kRestartDelay = 0.5f;
inline constexpr float kExitDelay = 0.5f;
inline constexpr float kTest1UnitTime = 30.0f;
inline constexpr float kTest1Rate = 100.0f;

// The environment of the test battle's units as the client has it: its contexts, World services,
// the "TestBattle" Battle context, the spawn point of the test battle's geometry, the engine's
// general generator, the toast of the hub of `services` and the event bus.
HelperEnv ClientHelperEnv(Engine::ServiceSet* services);

// The consoles' start step: the test battle's stream seeded, the World's running entry battle
// set to the test battle, its party type set, the idle battle sent to its teardown; when the idle
// battle reports it, the test battle is switched on, its party stats are asked for and `pushScreen`
// runs (the test battle screen is pushed). False (nothing changed) without contexts, an idle
// battle or a test battle. The services are those of the hub the screen goes to.
bool BeginTestBattle(Engine::ServiceSet* services, bool pushScreen = true);

class TestBattleUI : public UI::BattleUIBase, public ITestBattleEventHandler, public ISkillTesterUIEventHandler {
public:
    // Authored: the texts the screen writes, and its buttons.
    Engine::ObjectRef battleButtonText, damageOnText, battleSpeedText, statusText, pauseButtonText, elapsedTimeText;
    Engine::ObjectRef BattleButton, RestartButton, Test1Button, PauseButton, DamageToggleButton,
        UserCooltimeResetButton, EnemyCooltimeResetButton, UserUnitAddButton, EnemyUnitAddButton, BGButton,
        ScarecrowButton, TriggerPassiveButton;

    TestBattleUI();
    TestBattleUI(const TestBattleUI& o);
    ~TestBattleUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleUI>(*this); }

    void SetUp() override;
    void TearDown() override;
    // Each time it is shown: the give-up button in its normal state, the damage mode's label.
    void OnEnable() override;
    void Update() override;
    // The back key does nothing here.
    void OnAndroidBackButton() override {}

    void OnClickBattleButton();
    void OnClickRestartButton();
    void OnClickTest1Button();
    void OnClickGiveUpButton() override;
    void OnClickPauseButton();
    void OnDamageToggleButton();
    void OnUserUnitCooltimeResetButton();
    void OnEnemyUnitCooltimeResetButton();
    void OnClickUserUnitAdd() { OpenFamilyPicker(GameEnums::TeamType::User); }
    void OnClickEnemyUnitAdd() { OpenFamilyPicker(GameEnums::TeamType::Enemy); }
    void OnBGButton();
    void OnClickAddScarecrowEnemyButton();

    void SpawnUnitByPreset(const TestBattlePresetSO& preset);
    void ActivateTriggerTypePassive();
    int32_t GetMaxLevel(const std::string& unitID) const;

    void UserUnitAdded() override { UpdateTestStatPanel(); }
    void OnDamageToggle(int32_t mode) override;

    void OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t, std::int32_t,
                         const std::shared_ptr<ZR::Res::WaveSpawn>&) override {}
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateDefeat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateRestart(BattleManagerEntity* entity) override;

    bool battleStarted() const { return _battleStarted; }
    bool isTesting1() const { return _isTesting1; }
    bool finalWaveVictory() const { return _finalWaveVictory; }
    float elapsedTime() const { return _elaspedTime; }
    const std::vector<std::string>& userUnitIDs() const { return _userUnitIDs; }
    const std::vector<std::string>& enemyUnitIDs() const { return _enemyUnitIDs; }
    // Whether the restart's or the exit's wait, or the unattended test, is running.
    bool RestartPending() const { return restart_.Running(); }
    bool ExitPending() const { return exit_.Running(); }
    // The field tools placed while the screen is open (the unit draggers, the attack-area
    // marks); none before its set-up or without a test battle.
    const Views::Battle::TestBattleFieldTools* fieldTools() const { return fieldTools_.get(); }

private:
    void StartBattle();
    void EndBattle();
    void EndTest1();
    void StepTest1();
    void ProcessRestart();
    void ExitBattle();
    void StopTasks();
    void Pause();
    void Unpause();
    void OpenFamilyPicker(GameEnums::TeamType team);
    void UpdateTestStatPanel();
    void UpdateDamageLabel(int32_t mode);
    void SetText(const Engine::ObjectRef& ref, const std::string& text) const;
    void BindButtons();
    BattleManagerContext* Manager() const;
    HelperEnv Units() const { return ClientHelperEnv(Engine::ServicesOf(*this)); }

    bool _battleStarted = false;
    bool _isTesting1 = false;
    bool _finalWaveVictory = false;
    std::vector<std::string> _userUnitIDs, _enemyUnitIDs;
    float _elaspedTime = 0.0f;
    std::weak_ptr<Engine::SceneObject> _testBattleStatPanel;

    bool bound_ = false;
    bool listening_ = false;
    bool closed_ = false;
    UI::ScreenDelay restart_, exit_, test1Wait_;
    std::vector<std::string> test1Units_;
    std::size_t test1Total_ = 0;
    std::unique_ptr<Views::Battle::TestBattleFieldTools> fieldTools_;
};

// Beside the screen: a prepared fight and three buttons that call into the screen (spawn the
// preset, start or end the fight, fire the trigger-type passives). The preset is authored inline
// (the preset document, see ReadPreset); `Label` names it on its button.
class TestBattleController : public Engine::Behaviour {
public:
    static constexpr const char* kNotConnected = "테스트 전투와 연결되지 않았습니다.";
    static constexpr const char* kNoPreset = "전투 프리셋을 설정 후 시작하셔야 합니다.";

    Engine::ObjectRef testBattleUI, SpawnButton, StartButton, TriggerButton, Label;
    std::shared_ptr<const TestBattlePresetSO> testBattlePreset;
    std::string presetDocument;  // the preset as authored (what the template writes back)
    std::string presetName;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleController>(*this); }
    void Start() override;
    void SpawnUnit();
    void StartBattle();
    void ActivateTriggerTypePassive();

private:
    TestBattleUI* Screen() const;
    bool bound_ = false;
};

}  // namespace Debug::TestBattle
